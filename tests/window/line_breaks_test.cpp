// SPDX-License-Identifier: GPL-3.0-or-later
// A text field of the window never holds a character that would change the lines of
// a car file (CR, LF, Ctrl-Z), whichever way the text comes in; the description
// takes a line break as the end of a line. A field whose value shares its line with
// others refuses a blank as well, which would split it in two.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include "car_text_field.h"
#include "storable_input.h"
#include "window_test_support.h"

using qvtest::WindowFixture;

namespace {

const QString kBreaking = QString::fromLatin1(
    "a\nb\rc\x1a"
    "d\r\ne");

bool HoldsLineBreak(const QString& text) {
  return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0x1a));
}

}  // namespace

class LineBreaksTest : public QObject {
  Q_OBJECT

 private slots:
  void fieldsNeverHoldALineBreak() {
    WindowFixture f;
    f.Show();
    const QList<qv::CarTextField*> fields = f.form().findChildren<qv::CarTextField*>();
    QVERIFY(fields.size() >= 28);
    for (qv::CarTextField* field : fields) {
      if (field->isReadOnly()) continue;
      const QByteArray name = field->objectName().toUtf8();
      field->setFocus();
      field->clear();
      QGuiApplication::clipboard()->setText(kBreaking);
      QSignalSpy told(field, &qv::CarTextField::refused);
      field->paste();
      QVERIFY2(!HoldsLineBreak(field->text()), name + " after a paste");
      QVERIFY2(field->text() == "abcde", name + " did not keep the rest");
      QVERIFY2(told.size() == 1 && told[0][0].toString() == QString::fromLatin1("\n\r\x1a"),
               name + " did not say what it refused");
      field->clear();
      field->insert(kBreaking);
      QVERIFY2(!HoldsLineBreak(field->text()), name + " after an insert");
      field->clear();
      if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field)) {
        if (QAccessibleEditableTextInterface* edit = a->editableTextInterface()) {
          edit->insertText(0, kBreaking);
          QVERIFY2(!HoldsLineBreak(field->text()), name + " after accessibility's insert");
        }
      }
      field->setText("1");
    }
    // What the fields hold is saved without a failure. (Leaving a parameter field
    // that holds no number showed error boxes on the way: not what this is about.)
    f.dialogs.messages.clear();
    const QString path = f.Path("Cars/plain.car");
    f.dialogs.saveAnswers.enqueue(path);
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.Texts(), QStringList{"You have saved plain.car succesfully!"});
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages[0].kind, qvtest::MessageKind::kInformation);
  }

  void fieldsThatShareALineRefuseABlank() {
    WindowFixture f;
    f.Show();
    const QStringList sharing = {
        "Edit_mask",    "Edit_mask_x",    "Edit_mask_y",    "Edit_mask_w",    "Edit_mask_h",
        "Edit_image",   "Edit_image_x",   "Edit_image_y",   "Edit_image_w",   "Edit_image_h",
        "Edit_image_s", "Edit_tire_y1x1", "Edit_tire_y1x2", "Edit_tire_y2x1", "Edit_tire_y2x2"};
    for (qv::CarTextField* field : f.form().findChildren<qv::CarTextField*>()) {
      const QByteArray name = field->objectName().toUtf8();
      field->setFocus();
      field->clear();
      QSignalSpy told(field, &qv::CarTextField::refused);
      qvtest::TypeText(field, "my mask.png");
      QGuiApplication::clipboard()->setText(" 2");
      field->paste();
      if (sharing.contains(field->objectName())) {
        QVERIFY2(field->text() == "mymask.png2", name);
        QVERIFY2(told.size() == 2 && told[0][0].toString() == " ", name);
      } else {
        QVERIFY2(field->text() == "my mask.png 2", name);
        QVERIFY2(told.isEmpty(), name);
        field->setText("1");
      }
    }
    QCOMPARE(qv::RefusalText(" "),
             QStringLiteral("A blank would split this value in two on its line of the car file: "
                            "it cannot be stored"));
    // What was kept loads back whole, into the field it was typed in.
    f.Find<qv::CarTextField>("Edit_Name")->setText("Masked");
    f.Find<qv::CarTextField>("Edit_enginesample")->setText("my engine.wav");
    f.dialogs.messages.clear();
    const QString path = f.Path("Cars/masked.car");
    f.dialogs.saveAnswers.enqueue(path);
    f.Click("Button_Save");
    QVERIFY(qvtest::ReadBytes(path).contains("  mask mymask.png2 mymask.png2 "));
    f.dialogs.openAnswers.enqueue(path);
    f.LoadChoice(4);
    QCOMPARE(f.Text("Edit_mask"), QStringLiteral("mymask.png2"));
    QCOMPARE(f.Text("Edit_image_s"), QStringLiteral("mymask.png2"));
    QCOMPARE(f.Text("Edit_tire_y2x2"), QStringLiteral("mymask.png2"));
    QCOMPARE(f.Text("Edit_enginesample"), QStringLiteral("my engine.wav"));
  }

  void refusalNamesTheLineBreaks() {
    QCOMPARE(qv::RefusalText(QString::fromUtf8("\n\u0142")),
             QString::fromUtf8("\u0142 cannot be stored in a car file: it holds Windows-1252 text "
                               "only\nA line feed would break the car file's lines: it cannot be "
                               "stored"));
  }
};

QV_WINDOW_TEST_MAIN(LineBreaksTest)
#include "line_breaks_test.moc"
