// SPDX-License-Identifier: GPL-3.0-or-later
// Load Car: the four base cars and "Other Car..." with a file, a cancel and a
// missing file.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "car_text_box.h"
#include "car_text_field.h"
#include "window_test_support.h"

using qvtest::MessageKind;
using qvtest::WindowFixture;

namespace {

// Counts the entries the fixture reports for the description, as an int to compare with the int
// data column.
int DescriptionLines(const WindowFixture& f) { return static_cast<int>(f.Description().size()); }

// Everything a base car or a file replaces, set to something else; the author too,
// which nothing but typing changes.
void Scribble(WindowFixture& f) {
  // "9" is a value none of the loads below expect, so their checks show that the load wrote these
  // fields.
  for (const char* name : {"Edit_Name", "Edit_acceleration", "Edit_viscosity", "Edit_grip"}) {
    f.Find<qv::CarTextField>(name)->setText("9");
  }
  f.Find<qv::CarTextField>("Edit_Author")->setText("Me");
  // Eight lines match none of the line counts the loads below expect.
  f.Find<qv::CarTextBox>("Memo_Description")->setPlainText("1\n2\n3\n4\n5\n6\n7\n8");
  // All three flags set, a pattern no load below expects.
  for (int i = 1; i <= 3; ++i) {
    f.Find<QCheckBox>(QStringLiteral("CheckBox_antislide_%1").arg(i))->setChecked(true);
  }
  // The load that follows asks first; the scribble is thrown away.
  f.dialogs.answers.enqueue(qv::Answer::kDiscard);
}

// Whether the one question asked was the load's about unsaved changes; it is
// taken out of the messages, which then hold the load's own.
bool TookUnsavedQuestion(WindowFixture& f) {
  // True only when exactly one question was asked, it was of the unsaved kind, and the first
  // message shown is a question.
  if (f.dialogs.questions.size() != 1 ||
      f.dialogs.questions[0].kind != qv::Question::Kind::kUnsaved ||
      f.dialogs.messages.value(0).kind != MessageKind::kQuestion) {
    return false;
  }
  // Dropped so the checks that follow see only the load's own messages.
  f.dialogs.messages.removeFirst();
  return true;
}

const QByteArray kSpeedy =
    "# a comment line\r\n"
    "Car\r\n"
    "Speedy\r\n"
    "  description 2\r\n"
    "    Fast one.\r\n"
    "    Second line.\r\n"
    "  antislide 5\r\n"
    "  acceleration 300\r\n"
    "  enginefriction 0.25\r\n"
    "  viscosity 0.5\r\n"
    "  nonslidesector 0.35\r\n"
    "  slidebraking 10\r\n"
    "  slidedeceleration 20\r\n"
    "  braking 30\r\n"
    "  steering 1.5\r\n"
    "  elasticity 0.4\r\n"
    "  grip 100\r\n"
    "  weight 900\r\n"
    "  mask speedy-pat.png 1 2 30 31\r\n"
    "  image speedy.png 3 4 40 41 1.5\r\n"
    "  tire 10.5 20.5\r\n"
    "  tire 11.5 21.5\r\n"
    "  enginesample speedy.wav\r\n"
    "End\r\n";

}  // namespace

class LoadCarTest : public QObject {
  Q_OBJECT

 private slots:
  // Index 0 to 3 picks the base car; rows expect the form's texts, slider positions, a top speed
  // with a decimal comma, the three antislide flags and the description's line count.
  void baseCar_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("acceleration");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QList<int>>("positions");  // steering, grip, slidedeceleration, weight
    QTest::addColumn<QString>("topSpeed");
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<int>("lines");
    // Weight positions are the weight divided by 50: 1000 gives 20, 700 gives 14 and 500 gives 10.
    QTest::newRow("Tarvik") << 0 << "Tarvik"
                            << "125"
                            << "1000" << QList<int>{25, 25, 14, 20} << "208,333333333333"
                            << QList<bool>{true, true, false} << 6;
    QTest::newRow("Melbor") << 1 << "Melbor"
                            << "200"
                            << "1000" << QList<int>{25, 10, 4, 20} << "266,666666666667"
                            << QList<bool>{false, false, false} << 3;
    QTest::newRow("Glannet") << 2 << "Glannet"
                             << "220"
                             << "700" << QList<int>{25, 2, 0, 14} << "293,333333333333"
                             << QList<bool>{false, false, false} << 6;
    QTest::newRow("Oxtrel") << 3 << "Oxtrel"
                            << "250"
                            << "500" << QList<int>{18, 13, 20, 10} << "333,333333333333"
                            << QList<bool>{false, false, false} << 3;
  }

  // Loading a base car over changes asks once about them, shows nothing else and opens no file
  // dialog.
  void baseCar() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, acceleration);
    QFETCH(QString, weight);
    QFETCH(QList<int>, positions);
    QFETCH(QString, topSpeed);
    QFETCH(QList<bool>, flags);
    QFETCH(int, lines);
    WindowFixture f;
    f.Open();
    Scribble(f);
    f.LoadChoice(index);
    QVERIFY(TookUnsavedQuestion(f));
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.dialogs.openRequests.size(), 0);
    QCOMPARE(f.Text("Edit_Name"), name);
    QCOMPARE(f.Text("Edit_Author"), QStringLiteral("Me"));
    QCOMPARE(f.Text("Edit_acceleration"), acceleration);
    QCOMPARE(f.Text("Edit_weight"), weight);
    const QList<int> actual = {f.Position("steering"), f.Position("grip"),
                               f.Position("slidedeceleration"), f.Position("weight")};
    QCOMPARE(actual, positions);
    // Acceleration's position is its value divided by 10 in integer division, so 125 gives 12.
    QCOMPARE(f.Position("acceleration"), acceleration.toInt() / 10);
    QCOMPARE(f.TopSpeed(), topSpeed);
    QCOMPARE(f.Flags(), flags);
    QCOMPARE(DescriptionLines(f), lines);
  }

  void otherCarConfirmed() {
    WindowFixture f;
    f.Open();
    Scribble(f);
    const QString path = f.Path("Cars/speedy.car");
    qvtest::WriteBytes(path, kSpeedy);
    f.dialogs.openAnswers.enqueue(path);
    // Choice 4 is "Other Car..."; the dialog answers with the queued path.
    f.LoadChoice(4);

    QVERIFY(TookUnsavedQuestion(f));
    QCOMPARE(f.dialogs.Texts(), QStringList({"Program is trying to load now..." + path,
                                             "You have loaded speedy.car succesfully!"}));
    for (const qvtest::ShownMessage& m : f.dialogs.messages) {
      QCOMPARE(m.kind, MessageKind::kInformation);
      QCOMPARE(m.title, f.form().applicationTitle());
    }
    // The first time, the dialog offers no file name.
    QCOMPARE(f.dialogs.openRequests[0].title, QStringLiteral("Select a Quorvex Car"));
    QCOMPARE(f.dialogs.openRequests[0].fileName, QString());
    // The leave pass put commas into the five decimal parameters only.
    const std::pair<const char*, const char*> texts[] = {
        {"Edit_Name", "Speedy"},         {"Edit_Author", "Me"},
        {"Edit_enginefriction", "0,25"}, {"Edit_viscosity", "0,5"},
        {"Edit_nonslidesector", "0,35"}, {"Edit_steering", "1,5"},
        {"Edit_elasticity", "0,4"},      {"Edit_image_s", "1.5"},
        {"Edit_tire_y1x1", "10.5"},      {"Edit_mask_h", "31"},
    };
    for (const auto& [edit, text] : texts) QCOMPARE(f.Text(edit), QString::fromUtf8(text));
    const std::pair<const char*, int> positions[] = {
        {"acceleration", 30},  {"enginefriction", 5}, {"viscosity", 10},
        {"nonslidesector", 7}, {"slidebraking", 2},   {"slidedeceleration", 4},
        {"braking", 6},        {"steering", 15},      {"elasticity", 8},
        {"grip", 10},          {"weight", 18},
    };
    for (const auto& [parameter, position] : positions) {
      QCOMPARE(f.Position(parameter), position);
    }
    QCOMPARE(f.TopSpeed(), QStringLiteral("400"));
    // antislide 5 shows as the first and third flags set.
    QCOMPARE(f.Flags(), QList<bool>({true, false, true}));
    QCOMPARE(DescriptionLines(f), 2);

    // The next time, the dialog offers the file confirmed last.
    f.dialogs.openAnswers.enqueue(std::nullopt);
    f.Click("Button_Load");
    QCOMPARE(f.dialogs.openRequests[1].fileName, path);
  }

  // A load whose reader passed lines over says so after its two messages, with the
  // first few lines by number; the car is loaded all the same.
  void passedOverLinesAreTold() {
    WindowFixture f;
    f.Open();
    QByteArray car = kSpeedy;
    // A misspelled key and a tab-indented key are both unknown; the message shows the tab as the
    // U+2409 symbol.
    car.replace("  grip 100\r\n", "  gripp 100\r\n\tgrip 100\r\n");
    // Of two braking lines the later counts, so the field ends at 35.
    car.replace("  braking 30\r\n", "  braking 30\r\n  braking 35\r\n");
    car += "\r\nnotes of mine\r\nCar\r\nSecond\r\nEnd\r\n";
    const QString path = f.Path("Cars/speedy.car");
    qvtest::WriteBytes(path, car);
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.dialogs.messages.size(), 3);
    QCOMPARE(f.dialogs.messages[2].kind, MessageKind::kInformation);
    QCOMPARE(f.dialogs.messages[2].text,
             QString::fromUtf8(
                 "Loading speedy.car passed over what follows; it will not be saved:\n"
                 "line 15: a second \"braking\" line (the first is line 14); the later one "
                 "counts\n"
                 "line 18: \"  gripp 100\" is no key of the car format\n"
                 "line 19: \"\u2409grip 100\" is no key of the car format\n"
                 "line 28: \"notes of mine\" after \"End\" is not read"));
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Speedy"));
    QCOMPARE(f.Text("Edit_braking"), QStringLiteral("35"));
    QCOMPARE(f.Text("Edit_grip"), QStringLiteral("20"));  // Glannet's: no grip line counted

    // Past five, the rest are counted.
    QByteArray many = kSpeedy;
    // Each pass puts one more colour line before End, giving eight unknown lines at 24 to 31; five
    // are listed and three counted.
    for (int i = 0; i < 8; ++i) many.replace("End\r\n", "  colour red\r\nEnd\r\n");
    qvtest::WriteBytes(path, many);
    f.dialogs.messages.clear();
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.dialogs.messages.size(), 3);
    const QStringList lines = f.dialogs.messages[2].text.split(u'\n');
    // A heading, five listed lines and the count make seven.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[1], QStringLiteral("line 24: \"  colour red\" is no key of the car format"));
    QCOMPARE(lines[6], QStringLiteral("and 3 more."));
  }

  // Cancelling the file dialog loads nothing but still rewrites the decimal field with a comma and
  // updates its position and the top speed.
  void otherCarCancelledStillRunsTheLeavePass() {
    WindowFixture f;
    f.Open();
    f.Find<qv::CarTextField>("Edit_viscosity")->setText("0.5");
    f.dialogs.openAnswers.enqueue(std::nullopt);
    f.LoadChoice(4);
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0,5"));
    QCOMPARE(f.Position("viscosity"), 10);
    QCOMPARE(f.TopSpeed(), QStringLiteral("440"));

    // A field that is no number fails again on every pass.
    f.Find<qv::CarTextField>("Edit_acceleration")->setText("abc");
    f.Find<qv::CarTextField>("Edit_viscosity")->setText("0.25");
    // The pass stops at the first field that is no number and shows its error, leaving later
    // fields as typed.
    f.dialogs.openAnswers.enqueue(std::nullopt);
    f.Click("Button_Load");
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].kind, MessageKind::kError);
    QCOMPARE(f.dialogs.messages[0].title, f.form().applicationTitle());
    QCOMPARE(f.dialogs.messages[0].text, QString::fromUtf8("'abc' ist kein gültiger Integerwert."));
    // The pass ended at acceleration: viscosity was not reached.
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0.25"));
  }

  // A missing file keeps the loaded car's texts and description yet clears the antislide flags.
  void otherCarMissingFile() {
    WindowFixture f;
    f.Open();
    f.LoadChoice(0);  // Tarvik: two antislide flags set
    // No file is written at this path.
    const QString path = f.Path("Cars/none.car");
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.dialogs.Texts(), QStringList({"Program is trying to load now..." + path,
                                             QString::fromUtf8("Datei nicht gefunden.")}));
    QCOMPARE(f.dialogs.messages[1].kind, MessageKind::kError);
    QCOMPARE(f.Flags(), QList<bool>({false, false, false}));
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Tarvik"));
    QCOMPARE(f.Text("Edit_acceleration"), QStringLiteral("125"));
    QCOMPARE(DescriptionLines(f), 6);
  }

  // Enter presses the push button that has the focus, as Space does; with the
  // focus in a field it presses nothing.
  void enterPressesTheFocusedButton() {
    WindowFixture f;
    f.Show();
    f.Find<QRadioButton>("RadioGroup_Car_Item0")->setChecked(true);
    auto* name = f.Find<QWidget>("Edit_Name");
    name->setFocus();
    // Return in a field presses nothing, so the name keeps the Glannet the window opened with.
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Glannet"));
    auto* load = f.Find<QPushButton>("Button_Load");
    load->setFocus();
    // With the focus on Load, Return presses it and loads the checked Tarvik.
    QTest::keyClick(load, Qt::Key_Return);
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Tarvik"));
    f.Find<QRadioButton>("RadioGroup_Car_Item3")->setChecked(true);
    // Keypad Enter acts the same, here loading the checked Oxtrel.
    QTest::keyClick(load, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Oxtrel"));
    // No change was made, so no load asks about unsaved changes.
    QVERIFY(f.dialogs.messages.isEmpty());
  }
};

QV_WINDOW_TEST_MAIN(LoadCarTest)
#include "load_car_test.moc"
