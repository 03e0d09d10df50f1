// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional_time.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// An afternoon hour, so 12-hour settings must turn 14 into 2 and choose the PM designator.
const LocalDateTime kAfternoon{2004, 8, 18, 14, 5, 9};

// Going by the cases below, the fields after the separator are: zero-padded hour, 12-hour clock,
// AM and PM designators, and designator before the time.
RegionalSettings German() { return {"dd.MM.yyyy", ":", true, false, "", "", false}; }
// Unpadded 12-hour clock with the designator after the time, so 14:05:09 prints as "2:05:09 PM".
RegionalSettings Us() { return {"M/d/yyyy", ":", false, true, "AM", "PM", false}; }

struct FormatCase {
  const char* name;
  RegionalSettings region;
  LocalDateTime when;
  const char* expected;
};

// The hour 0 prints as 12 am and 12 as 12 pm, while 11:59:59 stays AM. Quoted words in a date
// pattern are copied literally rather than read as fields.
TEST(RegionalTimeFormat, WritesDateBlankTime) {
  const RegionalSettings designatorFirst{"yyyy-MM-dd", ":", true, true, "AM", "PM", true};
  const RegionalSettings dotted{"d.M.yy", ".", false, false, "", "", false};
  const FormatCase cases[] = {
      {"german", German(), kAfternoon, "18.08.2004 14:05:09"},
      {"german early", German(), {2004, 2, 1, 1, 2, 3}, "01.02.2004 01:02:03"},
      {"us", Us(), kAfternoon, "8/18/2004 2:05:09 PM"},
      {"fallback", FallbackRegionalSettings(), kAfternoon, "8/18/04 2:05:09 pm"},
      {"midnight", FallbackRegionalSettings(), {2004, 8, 18, 0, 0, 0}, "8/18/04 12:00:00 am"},
      {"noon", FallbackRegionalSettings(), {2004, 8, 18, 12, 0, 7}, "8/18/04 12:00:07 pm"},
      {"last am minute", Us(), {2004, 8, 18, 11, 59, 59}, "8/18/2004 11:59:59 AM"},
      {"designator first", designatorFirst, kAfternoon, "2004-08-18 PM 02:05:09"},
      {"designator first am", designatorFirst, {2004, 8, 18, 9, 5, 9}, "2004-08-18 AM 09:05:09"},
      {"other separator, no zeros", dotted, {2009, 3, 4, 9, 5, 9}, "4.3.09 9.05.09"},
      {"quoted letters",
       {"d 'de' M 'y' yyyy", ":", true, false, "", "", false},
       kAfternoon,
       "18 de 8 y 2004 14:05:09"},
  };
  // The case name is streamed into each failure so a mismatch names its row.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.when, c.region), c.expected) << c.name;
  }
}

struct DeriveCase {
  const char* name;
  LocaleTimeFormats formats;
  LocalDateTime when;
  const char* expected;
};

// The derivation on the LC_TIME items of locales, installed here or not.
TEST(RegionalTimeDerive, FromLocaleFormats) {
  // Formats are given directly instead of being read from installed locales, so results do not
  // depend on the machine. A month-name conversion falls back to the fallback date, and an empty
  // time format falls back to the lowercase 12-hour clock.
  const DeriveCase cases[] = {
      {"de_DE", {"%d.%m.%Y", "%T", "", "", ""}, kAfternoon, "18.08.2004 14:05:09"},
      {"en_US", {"%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM"}, kAfternoon, "8/18/2004 2:05:09 PM"},
      {"en_US morning",
       {"%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM"},
       {2004, 1, 2, 0, 5, 9},
       "1/2/2004 12:05:09 AM"},
      {"month first, 24 hours",
       {"%D", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM"},
       {2004, 8, 18, 9, 5, 9},
       "8/18/04 9:05:09"},
      {"iso date", {"%F", "%R", "", "", ""}, {2004, 8, 1, 9, 5, 9}, "2004-08-01 09:05:09"},
      {"unpadded conversions",
       {"%e.%-m.%Y", "%k.%M.%S", "", "", ""},
       {2004, 8, 1, 9, 5, 9},
       "1.8.2004 9.05.09"},
      {"designator before the hour",
       {"%Y-%m-%d", "%p %I:%M:%S", "", "vorm.", "nachm."},
       kAfternoon,
       "2004-08-18 nachm. 02:05:09"},
      {"letters in the date",
       {"%d de %m de %Y", "%T", "", "", ""},
       kAfternoon,
       "18 de 08 de 2004 14:05:09"},
      {"month name: fallback date", {"%d %b %Y", "%T", "", "", ""}, kAfternoon, "8/18/04 14:05:09"},
      {"no time format: fallback clock",
       {"%d.%m.%Y", "", "", "", ""},
       kAfternoon,
       "18.08.2004 2:05:09 pm"},
  };
  for (const auto& c : cases) {
    // Derivation is checked only through the formatted text, not through the derived settings'
    // fields.
    EXPECT_EQ(FormatDateTime(c.when, RegionalSettingsFromFormats(c.formats)), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace qv
