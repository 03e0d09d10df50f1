// qvcar diff: the fields that differ between two loaded cars.

#include "qvcar_test_support.h"

namespace qvtest {
namespace {

TEST_F(QvcarTest, DiffListsTheFieldsThatDiffer) {
  WriteBytes(Path("a.car"), "Car\r\nA\r\n  description 1\r\n    one\r\n  grip 7\r\nEnd\r\n");
  WriteBytes(Path("b.car"),
             "Car\r\nB\r\n  description 2\r\n    one\r\n    tw\xF6\r\n  antislide 4\r\n"
             "  grip 7\r\n  viscosity 0.5\r\nEnd\r\n");
  WriteBytes(Path("c.car"), "Car\r\nA\r\n  description 1\r\n    one\r\n  grip 7,0\r\nEnd\r\n");
  const CommandCase cases[] = {
      {"the same car", {"diff", "a.car", "a.car"}, 0, ""},
      // Viscosity's comma and point are alike after the leave pass; a tire's are not.
      {"a car and the same car saved",
       {"diff", "Cars/umlaut.car", "Cars/saved/umlaut.car"},
       1,
       "tire_y1x1: 12,0 | 12.0\n"
       "tire_y1x2: 21,5 | 21.5\n"},
      {"name, a description line more, a flag, a value and the top speed",
       {"diff", "a.car", "b.car"},
       1,
       "name: A | B\n"
       "description: 1 | 2\n"
       "description 2:  | twö\n"
       "antislide when braking: off | on\n"
       "viscosity: 0,75 | 0,5\n"
       "top speed: 293,333333333333 | 440\n"},
      {"the other way round",
       {"diff", "b.car", "a.car"},
       1,
       "name: B | A\n"
       "description: 2 | 1\n"
       "description 2: twö | \n"
       "antislide when braking: on | off\n"
       "viscosity: 0,5 | 0,75\n"
       "top speed: 440 | 293,333333333333\n"},
      {"a failed leave pass is reported and its car compared as it stands",
       {"diff", "a.car", "c.car"},
       1,
       "c.car: '7,0' ist kein gültiger Integerwert.\n"
       "grip: 7 | 7,0\n"},
      {"a failed read leaves nothing to compare",
       {"diff", "Cars/antislide_fails.car", "a.car"},
       1,
       "Cars/antislide_fails.car: 'fünf' ist kein gültiger Integerwert.\n"},
  };
  std::filesystem::create_directory(Path("Cars/saved"));
  WriteBytes(Path("Cars/saved/umlaut.car"), Fixture("saved/umlaut.car"));
  ExpectRuns(cases);
}

}  // namespace
}  // namespace qvtest
