// A text field of the window never holds a character that would change the lines of
// a car file (CR, LF, Ctrl-Z), whichever way the text comes in; the description
// takes a line break as the end of a line.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include "car_text_field.h"
#include "cp1252_input.h"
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
    QCOMPARE(f.dialogs.messages[0].kind, qvtest::MessageKind::Information);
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
