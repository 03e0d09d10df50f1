// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 between the widgets and the bytes of .car files: every byte a
// file holds comes back unchanged, and nothing the code page lacks gets in.
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolTip>
#include <stdexcept>

#include "car_text_box.h"
#include "car_text_field.h"
#include "heard_events.h"
#include "storable_input.h"
#include "window_test_support.h"
#include "windows_1252_qstring.h"

using qvtest::WindowFixture;

namespace {

// Every byte value a line of a .car file can hold: all but NUL, LF, CR and the
// Ctrl-Z that ends a file.
QByteArray EveryLineByte() {
  QByteArray bytes;
  for (int b = 1; b < 256; ++b) {
    if (b != 10 && b != 13 && b != 26) bytes.append(static_cast<char>(b));
  }
  return bytes;
}

void Paste(QWidget* widget, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

// Drags `text` from outside the window onto `target` at `at` and drops it there.
void Drop(QWidget* target, const QString& text, QPoint at) {
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

void Commit(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

// Pastes through the right-click menu: the menu opens at the caret, and its
// Paste item is clicked as a user clicks it.
void PasteFromMenu(QWidget* widget, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  auto* field = qobject_cast<QLineEdit*>(widget);
  auto* memo = qobject_cast<QPlainTextEdit*>(widget);
  QWidget* target = field ? widget : memo->viewport();
  const QPoint at =
      field ? QPoint(field->width() - 4, field->height() / 2) : memo->cursorRect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
  QMenu* menu = nullptr;
  QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().remove(u'&').startsWith("Paste")) paste = action;
  }
  QVERIFY(paste);
  QVERIFY(paste->isEnabled());
  const QPoint item = menu->actionGeometry(paste).center();
  QTest::mouseMove(menu, item);
  QTest::mouseClick(menu, Qt::LeftButton, {}, item);
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

QAccessibleEditableTextInterface* EditableText(QWidget* widget) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
  return a ? a->editableTextInterface() : nullptr;
}

}  // namespace

class EncodingTest : public QObject {
  Q_OBJECT

 private slots:
  void everyByteSurvivesTheCodePage() {
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const QString text = qv::Cp1252ToQString(byte);
      QCOMPARE(text.size(), 1);
      QCOMPARE(qv::QStringToCp1252(text), byte);
    }
  }

  void codePageCharacters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("euro") << 0x80 << 0x20AC;
    QTest::newRow("unassigned 81") << 0x81 << 0x81;
    QTest::newRow("S caron") << 0x8A << 0x160;
    QTest::newRow("unassigned 9D") << 0x9D << 0x9D;
    QTest::newRow("Y diaeresis") << 0x9F << 0x178;
    QTest::newRow("no-break space") << 0xA0 << 0xA0;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
  }

  void codePageCharacters() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(qv::Cp1252ToQString(std::string(1, static_cast<char>(byte))).at(0).unicode(), unicode);
  }

  void charactersOutsideTheCodePageAreNoBytes() {
    const char16_t outside[] = {0x80, 0x9F, 0x100, 0x105, 0x20AD, 0xFFFD, 0xD83D};
    for (char16_t u : outside) {
      QVERIFY2(!qv::IsCp1252(QChar(u)), qPrintable(QString::number(u, 16)));
      QVERIFY_THROWS_EXCEPTION(std::range_error, qv::QStringToCp1252(QString(QChar(u))));
    }
  }

  void fileWithEveryByteSavesBackByteForByte() {
    WindowFixture f;
    f.Open();
    const QByteArray file = qvtest::SavedCarFile(EveryLineByte(), {EveryLineByte(), ""});
    qvtest::WriteBytes(f.Path("Cars/every.car"), file);
    f.dialogs.openAnswers.enqueue(f.Path("Cars/every.car"));
    f.LoadChoice(4);
    QCOMPARE(f.dialogs.messages.size(), 2);
    f.dialogs.saveAnswers.enqueue(f.Path("Cars/again.car"));
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.messages.size(), 3);
    QCOMPARE(qvtest::WithoutLine(qvtest::ReadBytes(f.Path("Cars/again.car")), 3),
             qvtest::WithoutLine(file, 3));
  }

  // Every way text comes in keeps what the code page holds, refuses the rest and
  // says which characters were refused, at the field.
  void inputKeepsTheCodePageAndRefusesTheRest_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("refused");
    const QString mixed = QString::fromUtf8("x\u0105y\u20AC\u0436\u0105\U0001F697");
    const QString kept = QString::fromUtf8("xy\u20AC");
    const QString refused = QString::fromUtf8("\u0105\u0436\U0001F697");
    for (const char* control : {"Edit_Name", "Memo_Description"}) {
      for (const char* way : {"paste", "commit", "drop"}) {
        QTest::addRow("%s, %s", control, way) << control << way << mixed << kept << refused;
      }
      QTest::addRow("%s, typed", control)
          << control << "type" << QString::fromUtf8("\u00E9\u0142") << QString::fromUtf8("\u00E9")
          << QString::fromUtf8("\u0142");
      QTest::addRow("%s, nothing kept", control)
          << control << "paste" << QString::fromUtf8("\u0142") << QString()
          << QString::fromUtf8("\u0142");
    }
  }

  void inputKeepsTheCodePageAndRefusesTheRest() {
    QFETCH(QString, control);
    QFETCH(QString, way);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    QFETCH(QString, refused);
    WindowFixture f;
    f.Show();
    QWidget* widget = f.Find<QWidget>(control);
    auto* field = qobject_cast<QLineEdit*>(widget);
    auto* memo = qobject_cast<QPlainTextEdit*>(widget);
    QWidget* target = field ? widget : memo->viewport();
    widget->setFocus();
    if (field) {
      field->end(false);
    } else {
      memo->moveCursor(QTextCursor::End);
    }
    const auto text = [&] { return field ? field->text() : memo->toPlainText(); };
    const QString before = text();
    QSignalSpy told(widget, SIGNAL(refused(QString)));
    qvtest::HeardEvents heard;

    if (way == "type") {
      qvtest::TypeText(widget, input);
    } else if (way == "paste") {
      Paste(widget, input);
    } else if (way == "commit") {
      Commit(widget, input);
    } else {
      // At the end of the text: the right end of the field, the caret in the box.
      Drop(target, input,
           field ? QPoint(field->width() - 4, field->height() / 2) : memo->cursorRect().center());
    }

    QCOMPARE(text(), before + kept);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toString(), refused);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), qv::RefusalText(refused));
    QVERIFY(QToolTip::text().startsWith(refused.left(1) + " "));
    QVERIFY(QToolTip::text().contains("cannot be stored in a car file"));
    // A screen reader, which is not told of the tool tip, says the same words.
    QCoreApplication::processEvents();
    QCOMPARE(heard.Announcements(), QStringList{qv::RefusalText(refused)});
    // The kept part is one step of the undo history, as any paste.
    if (!kept.isEmpty() && way != "drop") {
      QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(text(), before);
    }
  }

  // The ways that go round the keyboard refuse the same way and tell the user:
  // the right-click menu's Paste, and text put in by assistive technology.
  void everyOtherWayRefusesAndTells_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("way");
    for (const char* control : {"Edit_Name", "Memo_Description"}) {
      for (const char* way :
           {"menu paste", "accessible insert", "accessible replace", "accessible value"}) {
        QTest::addRow("%s, %s", control, way) << control << way;
      }
    }
  }

  void everyOtherWayRefusesAndTells() {
    QFETCH(QString, control);
    QFETCH(QString, way);
    WindowFixture f;
    f.Show();
    QWidget* widget = f.Find<QWidget>(control);
    auto* field = qobject_cast<QLineEdit*>(widget);
    auto* memo = qobject_cast<QPlainTextEdit*>(widget);
    const auto text = [&] { return field ? field->text() : memo->toPlainText(); };
    widget->setFocus();
    if (field) {
      field->end(false);
    } else {
      memo->moveCursor(QTextCursor::End);
    }
    const QString before = text();
    const QString input = QString::fromUtf8("x\u0105y\u20AC\U0001F697");
    const QString kept = QString::fromUtf8("xy\u20AC");
    const QString refused = QString::fromUtf8("\u0105\U0001F697");
    QSignalSpy told(widget, SIGNAL(refused(QString)));
    QToolTip::hideText();
    qvtest::HeardEvents heard;

    if (way == "menu paste") {
      PasteFromMenu(widget, input);
    } else if (way == "accessible value") {
      QAccessible::queryAccessibleInterface(widget)->setText(QAccessible::Value, before + input);
    } else {
      QAccessibleEditableTextInterface* editable = EditableText(widget);
      QVERIFY(editable);
      if (way == "accessible insert") {
        editable->insertText(int(before.size()), input);
      } else {
        editable->replaceText(int(before.size()), int(before.size()), input);
      }
    }

    QTRY_COMPARE(text(), before + kept);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toString(), refused);
    if (way == "menu paste") {
      // As the menu goes, the pointer crosses into the window: every tool tip
      // shown before then is hidden. The refusal is told after it.
      for (const char* over : {"Edit_Author", "Memo_Help", "Button_Load"}) {
        QWidget* under = f.Find<QWidget>(over);
        QTest::mouseMove(under, under->rect().center());
      }
      QTest::qWait(700);  // longer than the refusal waits for the menu to go
    }
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), qv::RefusalText(refused));
    QCoreApplication::processEvents();
    QCOMPARE(heard.Announcements(), QStringList{qv::RefusalText(refused)});
    // The car can be saved: nothing the code page lacks is left anywhere.
    f.dialogs.saveAnswers.enqueue(f.Path("Cars/saved.car"));
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.Texts(), QStringList{"You have saved saved.car succesfully!"});
  }

  // Shift+Enter starts a new line of the description, as Enter does; the box
  // never holds a line separator of its own, which no car file can store.
  void shiftEnterStartsANewLine() {
    WindowFixture f;
    f.Show();
    auto* memo = f.Find<qv::CarTextBox>("Memo_Description");
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, "one");
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(memo, "two");
    QCOMPARE(memo->Lines(), (qv::TextLines{"one", "two"}));
    QVERIFY(!memo->toPlainText().contains(QChar::LineSeparator));
    f.dialogs.saveAnswers.enqueue(f.Path("Cars/saved.car"));
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.Texts(), QStringList{"You have saved saved.car succesfully!"});
    QVERIFY(qvtest::ReadBytes(f.Path("Cars/saved.car"))
                .contains("  description 2\r\n    one\r\n    two\r\n"));
  }

  // A paste over a selection replaces it with what was kept, where it stood.
  void refusedPasteReplacesTheSelectionInPlace() {
    WindowFixture f;
    f.Show();
    auto* name = f.Find<qv::CarTextField>("Edit_Name");
    name->setFocus();
    name->setSelection(1, 3);  // "lan" of "Glannet"
    Paste(name, QString::fromUtf8("\u0142ON\u0142"));
    QCOMPARE(name->text(), QStringLiteral("GONnet"));
    QCOMPARE(name->cursorPosition(), 3);
  }

  // What was accepted reaches the file as Windows-1252 bytes.
  void acceptedCharactersAreSavedAsCodePageBytes() {
    WindowFixture f;
    f.Show();
    auto* name = f.Find<qv::CarTextField>("Edit_Name");
    name->setFocus();
    name->end(false);
    qvtest::TypeText(name, QString::fromUtf8("\u00E9\u20AC\u0142"));
    Paste(name, QString(QChar(0x160)));
    auto* memo = f.Find<qv::CarTextBox>("Memo_Description");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    qvtest::TypeText(memo, QString::fromUtf8("\u20AC"));
    f.dialogs.saveAnswers.enqueue(f.Path("Cars/typed.car"));
    f.Click("Button_Save");
    const QByteArray bytes = qvtest::ReadBytes(f.Path("Cars/typed.car"));
    QVERIFY(bytes.contains("\r\nCar\r\nGlannet\xE9\x80\x8A\r\n"));
    QVERIFY(bytes.contains(" the hovercraft like controls.\x80\r\n"));
  }
};

QV_WINDOW_TEST_MAIN(EncodingTest)
#include "encoding_test.moc"
