// The single-line field: editing keys, undo, the clipboard, refusal of characters a
// car file cannot hold, focus, mouse, painting, and the cost of a huge text.
#include "line_field.h"

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using qv::LineField;

namespace {

// One step of a script: a key (with modifiers), or a text typed as one key press.
struct Press {
  // Sent as a key code with its modifiers only when text is empty; Run ignores it otherwise.
  QKeyCombination key;
  // Non-empty text replaces the key: Run sends it as one event, so a multi-character text such as
  // "bΩ" reaches the field as a single key press.
  QString text;
};
using Script = QList<Press>;

// One press of a key code; the text stays empty, so Run sends it through QTest::keyClick with the
// modifiers.
Script Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return {{QKeyCombination(mods, key), {}}};
}

// Takes the first key combination the platform binds to a standard action, so Undo, Paste and the
// rest follow the platform's own shortcuts instead of fixed keys.
Script Std(QKeySequence::StandardKey key) { return {{QKeySequence(key)[0], {}}}; }

// Each character is its own key press, as a keyboard delivers it.
Script Type(const QString& text) {
  // Iterating QChar units splits a character outside the Basic Multilingual Plane into two
  // presses, one per surrogate.
  Script script;
  for (QChar c : text) script.append({QKeyCombination(Qt::Key_unknown), QString(c)});
  return script;
}

// Concatenates a script with itself; a count of zero or less gives an empty script, and
// Key(Qt::Key_Left, Qt::ShiftModifier) * 2 is two Shift+Left presses.
Script operator*(const Script& a, int times) {
  Script script;
  for (int i = 0; i < times; ++i) script.append(a);
  return script;
}

// Sends every press in order and synchronously, so the field's state can be checked as soon as Run
// returns.
void Run(QWidget* widget, const Script& script) {
  for (const Press& p : script) {
    // toLatin1 yields 0 for characters beyond Latin-1, so only a single printable ASCII character
    // passes the range test below; "€", "\x7f" and two-character texts all fall to the last
    // branch.
    const char ascii = p.text.size() == 1 ? p.text[0].toLatin1() : 0;
    if (p.text.isEmpty()) {
      QTest::keyClick(widget, p.key.key(), p.key.keyboardModifiers());
    } else if (ascii >= 0x20 && ascii < 0x7F) {
      QTest::keyClick(widget, ascii);
    } else {
      // Key_unknown with the whole text makes the field judge the press by its text alone; this
      // carries control characters, non-ASCII characters and multi-character texts.
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, p.text, Qt::NoModifier);
    }
  }
}

// Two fields in a shown window, the first with the focus.
struct Window {
  // The focus is set only once the window is active, so each test begins with the first field
  // holding the focus in an active window.
  Window() {
    auto* layout = new QHBoxLayout(&top);
    first = new LineField(QString(), &top);
    second = new LineField(QStringLiteral("second"), &top);
    layout->addWidget(first);
    layout->addWidget(second);
    top.show();
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    first->setFocus(Qt::OtherFocusReason);
  }
  // Owns the layout and both fields through parenting, so first and second are never deleted on
  // their own.
  QWidget top;
  LineField* first = nullptr;
  LineField* second = nullptr;
};

// Moves the caret, then reads the x of the cursor rectangle the field reports to the input method,
// giving the pixel where a click lands on that position; the caret stays moved, so callers reset
// it where it matters.
int CaretX(LineField* field, int position) {
  field->setCursorPosition(position);
  return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// ru_maxrss is the process's peak resident size, in kilobytes on Linux, and a peak never falls, so
// the difference of two readings shows only growth beyond every earlier peak.
long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

#if defined(__SANITIZE_ADDRESS__)
// True under AddressSanitizer, detected through GCC's macro or Clang's __has_feature; the nested
// test is needed because __has_feature may only be used where it is defined.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

// Registers Script with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Script)

class LineFieldTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row starts from a text and a caret, runs a script, and expects the text, the caret and
  // the selected text afterwards.
  void editing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<QString>("expectedSelection");
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    QTest::newRow("type at the end") << "ab" << 2 << Type("cd") << "abcd" << 4 << "";
    QTest::newRow("type inside") << "ab" << 1 << Type("X") << "aXb" << 2 << "";
    // Ctrl+Shift+Right from 0 selects "hello " with its trailing blank, so typing X leaves
    // "Xworld" with the caret after the X.
    QTest::newRow("typing replaces the selection")
        << "hello world" << 0 << Key(Qt::Key_Right, ctrl | shift) + Type("X") << "Xworld" << 1
        << "";
    QTest::newRow("Backspace at the start")
        << "ab" << 0 << Key(Qt::Key_Backspace) << "ab" << 0 << "";
    QTest::newRow("Backspace inside") << "abc" << 2 << Key(Qt::Key_Backspace) << "ac" << 1 << "";
    QTest::newRow("Delete at the end") << "ab" << 2 << Key(Qt::Key_Delete) << "ab" << 2 << "";
    QTest::newRow("Delete inside") << "abc" << 1 << Key(Qt::Key_Delete) << "ac" << 1 << "";
    // From 1, two Shift+Right presses select "bc"; Backspace removes them and the caret stays at
    // 1.
    QTest::newRow("Backspace takes the selection")
        << "abcd" << 1
        << Key(Qt::Key_Right, shift) + Key(Qt::Key_Right, shift) + Key(Qt::Key_Backspace) << "ad"
        << 1 << "";
    QTest::newRow("Delete takes the selection")
        << "abcd" << 3 << Key(Qt::Key_Left, shift) + Key(Qt::Key_Left, shift) + Key(Qt::Key_Delete)
        << "ad" << 1 << "";
    // The word before the caret goes but the blank in front of it stays: "one two" at 7 becomes
    // "one " at 4.
    QTest::newRow("Ctrl+Backspace takes a word")
        << "one two" << 7 << Key(Qt::Key_Backspace, ctrl) << "one " << 4 << "";
    QTest::newRow("Ctrl+Right skips word and blanks")
        << "one two.three" << 0 << Key(Qt::Key_Right, ctrl) << "one two.three" << 4 << "";
    // Two presses from 4 end at 8, just past the dot, so the dot is a stop of its own between
    // "two" and "three".
    QTest::newRow("Ctrl+Right stops at punctuation")
        << "one two.three" << 4 << Key(Qt::Key_Right, ctrl) + Key(Qt::Key_Right, ctrl)
        << "one two.three" << 8 << "";
    QTest::newRow("Ctrl+Right at the end")
        << "ab" << 2 << Key(Qt::Key_Right, ctrl) << "ab" << 2 << "";
    // From 8 the first press goes to 5, the start of "two", and the second passes both blanks and
    // "one" to reach 0.
    QTest::newRow("Ctrl+Left skips blanks and word")
        << "one  two" << 8 << Key(Qt::Key_Left, ctrl) + Key(Qt::Key_Left, ctrl) << "one  two" << 0
        << "";
    QTest::newRow("Ctrl+Shift+Left selects a word")
        << "one two" << 7 << Key(Qt::Key_Left, ctrl | shift) << "one two" << 4 << "two";
    QTest::newRow("Home") << "abc" << 2 << Key(Qt::Key_Home) << "abc" << 0 << "";
    QTest::newRow("End") << "abc" << 1 << Key(Qt::Key_End) << "abc" << 3 << "";
    QTest::newRow("Shift+Home") << "abc" << 2 << Key(Qt::Key_Home, shift) << "abc" << 0 << "ab";
    QTest::newRow("Shift+End") << "abc" << 1 << Key(Qt::Key_End, shift) << "abc" << 3 << "bc";
    // Shift+Home from 1 anchors the selection at 1, so Shift+End then swings the caret to 3 and
    // selects "bc", not "abc".
    QTest::newRow("Shift+Home then Shift+End swings the selection")
        << "abc" << 1 << Key(Qt::Key_Home, shift) + Key(Qt::Key_End, shift) << "abc" << 3 << "bc";
    // With a selection, Left collapses it to its left edge instead of moving one step left of the
    // caret.
    QTest::newRow("Left ends a selection at its start")
        << "abcd" << 1 << Key(Qt::Key_Right, shift) + Key(Qt::Key_Right, shift) + Key(Qt::Key_Left)
        << "abcd" << 1 << "";
    QTest::newRow("Right ends a selection at its end")
        << "abcd" << 3 << Key(Qt::Key_Left, shift) + Key(Qt::Key_Left, shift) + Key(Qt::Key_Right)
        << "abcd" << 3 << "";
    QTest::newRow("select all, then type")
        << "abc" << 1 << Std(QKeySequence::SelectAll) + Type("z") << "z" << 1 << "";
    QTest::newRow("euro sign is taken") << "a" << 1 << Type("€") << "a€" << 2 << "";
    QTest::newRow("omega is refused") << "a" << 1 << Type("Ω") << "a" << 1 << "";
    // A single event whose text is "bΩ" is refused as a whole: not even the b is inserted.
    QTest::newRow("a key typing a letter and an omega is refused whole")
        << "a" << 1 << Script{{QKeyCombination(Qt::Key_unknown), "bΩ"}} << "a" << 1 << "";
    QTest::newRow("control characters are not typed")
        << "a" << 1 << Type(QStringLiteral("\x01\x1b\x7f")) << "a" << 1 << "";
    QTest::newRow("Return and Escape type nothing")
        << "a" << 1 << Key(Qt::Key_Return) + Key(Qt::Key_Escape) << "a" << 1 << "";
  }

  // A new window per row keeps focus, history and selection from carrying over between rows.
  void editing() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(Script, script);
    Window w;
    w.first->setText(text);
    w.first->setCursorPosition(caret);
    Run(w.first, script);
    QTEST(w.first->text(), "expected");
    QTEST(w.first->cursorPosition(), "expectedCaret");
    QTEST(w.first->selectedText(), "expectedSelection");
  }

  // As editing_data, plus the clipboard text set before the script and the one expected after it.
  void undoAndClipboard_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::addColumn<QString>("expectedSelection");
    QTest::addColumn<QString>("expectedClipboard");
    const Script undo = Std(QKeySequence::Undo);
    const Script redo = Std(QKeySequence::Redo);
    const Script paste = Std(QKeySequence::Paste);
    // With the caret at 5 in "hello" this selects "lo".
    const Script selectTwoBack = Key(Qt::Key_Left, Qt::ShiftModifier) * 2;
    QTest::newRow("a typed run undoes in one step")
        << "x" << 1 << "" << Type("abc") + undo << "x" << 1 << ""
        << "";
    QTest::newRow("and redoes in one step")
        << "x" << 1 << "" << Type("abc") + undo + redo << "xabc" << 4 << ""
        << "";
    // Left and Right close the typed run "ab", so undo takes out only the "c", leaving "xab" with
    // the caret at 3.
    QTest::newRow("a caret move ends the run")
        << "x" << 1 << "" << Type("ab") + Key(Qt::Key_Left) + Key(Qt::Key_Right) + Type("c") + undo
        << "xab" << 3 << ""
        << "";
    // Undo puts "hello" back and selects it again, with the caret at 0 where the Shift+Home
    // selection had left it.
    QTest::newRow("undo brings back the replaced selection")
        << "hello" << 5 << "" << Key(Qt::Key_Home, Qt::ShiftModifier) + Type("j") + undo << "hello"
        << 0 << "hello"
        << "";
    QTest::newRow("undo of Backspace")
        << "abc" << 3 << "" << Key(Qt::Key_Backspace) + undo << "abc" << 3 << ""
        << "";
    // Typing b after the undo drops the redo step, so redo changes nothing and the text stays
    // "xb".
    QTest::newRow("an edit after undo drops the redo")
        << "x" << 1 << "" << Type("a") + undo + Type("b") + redo << "xb" << 2 << ""
        << "";
    QTest::newRow("undo with nothing done") << "x" << 1 << "" << undo << "x" << 1 << ""
                                            << "";
    // The clipboard starts as "old" here, so a copy that did nothing would show.
    QTest::newRow("copy") << "hello" << 5 << "old" << selectTwoBack + Std(QKeySequence::Copy)
                          << "hello" << 3 << "lo"
                          << "lo";
    QTest::newRow("cut") << "hello" << 5 << "old" << selectTwoBack + Std(QKeySequence::Cut) << "hel"
                         << 3 << ""
                         << "lo";
    QTest::newRow("cut undone") << "hello" << 5 << "old"
                                << selectTwoBack + Std(QKeySequence::Cut) + undo << "hello" << 3
                                << "lo"
                                << "lo";
    QTest::newRow("paste replaces the selection")
        << "hello" << 0 << "J" << Key(Qt::Key_Right, Qt::ShiftModifier) + paste << "Jello" << 1
        << ""
        << "J";
    // Undo restores the "h" the paste replaced and selects it again.
    QTest::newRow("paste undone") << "hello" << 0 << "J"
                                  << Key(Qt::Key_Right, Qt::ShiftModifier) + paste + undo << "hello"
                                  << 1 << "h"
                                  << "J";
    QTest::newRow("paste redone") << "hello" << 0 << "J"
                                  << Key(Qt::Key_Right, Qt::ShiftModifier) + paste + undo + redo
                                  << "Jello" << 1 << ""
                                  << "J";
    // Only the text before the first line break is pasted, so "x" lands between a and b.
    QTest::newRow("paste keeps the first line") << "ab" << 1 << "x\ny" << paste << "axb" << 2 << ""
                                                << "x\ny";
    QTest::newRow("paste stops at a carriage return")
        << "" << 0 << "one\r\ntwo" << paste << "one" << 3 << ""
        << "one\r\ntwo";
    // A clipboard text holding a refused character is refused whole, so its "a" is not pasted
    // either.
    QTest::newRow("paste with an omega is refused") << "ab" << 2 << "aΩ" << paste << "ab" << 2 << ""
                                                    << "aΩ";
    QTest::newRow("paste of Windows-1252 punctuation")
        << "" << 0 << "„€“" << paste << "„€“" << 3 << ""
        << "„€“";
  }

  void undoAndClipboard() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, clipboard);
    QFETCH(Script, script);
    Window w;
    // The clipboard is shared state, so each row sets it before the script runs.
    QGuiApplication::clipboard()->setText(clipboard);
    w.first->setText(text);
    w.first->setCursorPosition(caret);
    Run(w.first, script);
    QTEST(w.first->text(), "expected");
    QTEST(w.first->cursorPosition(), "expectedCaret");
    QTEST(w.first->selectedText(), "expectedSelection");
    QTEST(QGuiApplication::clipboard()->text(), "expectedClipboard");
  }

  // Typing "ab" emits textEdited twice; setText must put the caret at the end, clear the selection
  // and the undo history, and emit nothing, so the count stays 2.
  void setTextIsNoEdit() {
    Window w;
    QSignalSpy edited(w.first, &LineField::textEdited);
    Run(w.first, Type("ab"));
    w.first->setText(QStringLiteral("new"));
    QCOMPARE(w.first->cursorPosition(), 3);
    QVERIFY(!w.first->hasSelectedText());
    // The history went with the old text.
    Run(w.first, Std(QKeySequence::Undo));
    QCOMPARE(w.first->text(), QStringLiteral("new"));
    QCOMPARE(edited.size(), 2);
  }

  // setText, caret moves, select all and a refused Ω emit nothing; afterwards each accepted edit,
  // undo included, emits once with the new text.
  void textEditedOnlyForUserEdits() {
    Window w;
    QSignalSpy edited(w.first, &LineField::textEdited);
    w.first->setText(QStringLiteral("abc"));
    w.first->setCursorPosition(1);
    w.first->selectAll();
    Run(w.first, Key(Qt::Key_End) + Key(Qt::Key_Left) + Type("Ω"));
    QCOMPARE(edited.size(), 0);

    // After End and Left the caret is at 2: x gives "abxc", Delete takes "c", Undo brings it back,
    // Backspace takes the x.
    const QStringList expected = {"abxc", "abx", "abxc", "abc"};
    Run(w.first,
        Type("x") + Key(Qt::Key_Delete) + Std(QKeySequence::Undo) + Key(Qt::Key_Backspace));
    QCOMPARE(edited.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
      QCOMPARE(edited.at(i).at(0).toString(), expected[i]);
    }
  }

  void readOnlyStillNavigatesAndCopies() {
    Window w;
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    w.first->setText(QStringLiteral("fixed text"));
    w.first->setReadOnly(true);
    // While read-only, the field tells the input method it takes no input.
    QVERIFY(!w.first->inputMethodQuery(Qt::ImEnabled).toBool());
    Run(w.first, Type("x") + Key(Qt::Key_Backspace) + Key(Qt::Key_Home) + Key(Qt::Key_Delete) +
                     Std(QKeySequence::Paste));
    QCOMPARE(w.first->text(), QStringLiteral("fixed text"));
    QCOMPARE(w.first->cursorPosition(), 0);
    Run(w.first,
        Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier) + Std(QKeySequence::Cut));
    QCOMPARE(w.first->text(), QStringLiteral("fixed text"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
    Run(w.first, Std(QKeySequence::Copy));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fixed "));
  }

  // Entering a field by Tab or Backtab selects its whole text; entering it by a click places the
  // caret and selects nothing.
  void keyboardFocusSelectsAll() {
    Window w;
    w.first->setText(QStringLiteral("one"));
    w.first->setCursorPosition(1);
    QTest::keyClick(w.first, Qt::Key_Tab);
    QVERIFY(w.second->hasFocus());
    QCOMPARE(w.second->selectedText(), QStringLiteral("second"));
    QVERIFY(!w.first->hasSelectedText());
    QTest::keyClick(w.second, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(w.first->hasFocus());
    QCOMPARE(w.first->selectedText(), QStringLiteral("one"));
    // A click places the caret instead.
    const int x = CaretX(w.second, 2);
    // The caret is moved away first, so the check below proves the click put it at 2.
    w.second->setCursorPosition(5);
    QTest::mouseClick(w.second, Qt::LeftButton, {}, QPoint(x, 5));
    QVERIFY(w.second->hasFocus());
    QVERIFY(!w.second->hasSelectedText());
    QCOMPARE(w.second->cursorPosition(), 2);
  }

  // Each click starts from the caret at 7 and must land on the position whose caret x it uses, the
  // end at 13 included.
  void mouse() {
    Window w;
    LineField* f = w.first;
    f->setText(QStringLiteral("one two three"));
    const int y = f->height() / 2;
    for (int position : {0, 1, 5, 13}) {
      const int x = CaretX(f, position);
      f->setCursorPosition(7);
      QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(x, y));
      QCOMPARE(f->cursorPosition(), position);
    }
    // Shift+click extends from the caret.
    const QPoint at4(CaretX(f, 4), y);
    const QPoint at7(CaretX(f, 7), y);
    QTest::mouseClick(f, Qt::LeftButton, {}, at4);
    QTest::mouseClick(f, Qt::LeftButton, Qt::ShiftModifier, at7);
    QCOMPARE(f->selectedText(), QStringLiteral("two"));
    // A drag selects from the press to the release.
    const QPoint from(CaretX(f, 8), y);
    const QPoint to(CaretX(f, 2), y);
    QTest::mousePress(f, Qt::LeftButton, {}, from);
    // Sent directly with the left button in the buttons state, so the field takes it as a drag
    // between the press and the release.
    QMouseEvent move(QEvent::MouseMove, to, f->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f, &move);
    QTest::mouseRelease(f, Qt::LeftButton, {}, to);
    // The drag from 8 back to 2 selects "e two " and leaves the caret at the release point.
    QCOMPARE(f->selectedText(), QStringLiteral("e two "));
    QCOMPARE(f->cursorPosition(), 2);
    // A double click selects the word under the pointer.
    const QPoint inTwo((CaretX(f, 5) + CaretX(f, 6)) / 2, y);
    QTest::mouseDClick(f, Qt::LeftButton, {}, inTwo);
    QCOMPARE(f->selectedText(), QStringLiteral("two"));
  }

  // The field keeps the caret in view and hands the input method only what it shows.
  void longTextScrolls() {
    Window w;
    LineField* f = w.first;
    f->setFixedWidth(60);
    QString text;
    // A hundred digits cannot all show in a field 60 pixels wide.
    for (int i = 0; i < 100; ++i) text += QString::number(i % 10);
    f->setText(text);
    // Lets pending events run before the field is queried.
    QTest::qWait(0);
    const QRect inside = f->rect();
    const QString atEnd = f->inputMethodQuery(Qt::ImSurroundingText).toString();
    // The surrounding text holds only what shows, a short tail of the digits ending where the text
    // ends.
    QVERIFY2(atEnd.size() < 30, qPrintable(atEnd));
    QVERIFY(text.endsWith(atEnd));
    QVERIFY(inside.contains(f->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft()));
    // The caret sits at the end of what shows, so its place in the surrounding text equals that
    // text's length.
    QCOMPARE(f->inputMethodQuery(Qt::ImCursorPosition).toInt(), atEnd.size());

    Run(f, Key(Qt::Key_Home));
    const QString atStart = f->inputMethodQuery(Qt::ImSurroundingText).toString();
    QVERIFY(text.startsWith(atStart));
    QVERIFY(atStart.size() < 30);
    QCOMPARE(f->inputMethodQuery(Qt::ImCursorPosition).toInt(), 0);

    // Deleting at the end pulls hidden text back in rather than leave a gap.
    Run(f, Key(Qt::Key_End) + Key(Qt::Key_Backspace) * 5);
    const QString shrunk = f->inputMethodQuery(Qt::ImSurroundingText).toString();
    // After five deletions at the end the field shows as many characters as before, taken from the
    // hidden text before them.
    QCOMPARE(shrunk.size(), atEnd.size());
  }

  // The highlight and the caret fall where the measured widths say.
  void paintsSelectionWhereMeasured() {
    Window w;
    LineField* f = w.first;
    // Wide W and narrow i make any wrong width measure move the band's edges visibly.
    f->setText(QStringLiteral("WWiiWW"));
    const int left = CaretX(f, 2);
    const int right = CaretX(f, 4);
    f->setCursorPosition(2);
    // From 2, two Shift+Right presses select "ii", between the carets measured at 2 and 4.
    Run(f, Key(Qt::Key_Right, Qt::ShiftModifier) * 2);
    const QImage image = f->grab().toImage();
    const QColor highlight = f->palette().color(QPalette::Active, QPalette::Highlight);
    // The bottom of the band lies below these glyphs, which have no descenders.
    const int y = f->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottom();
    int first = -1;
    int last = -1;
    // Scans one pixel row for the exact highlight color and keeps the leftmost and rightmost hits.
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != highlight) continue;
      if (first < 0) first = x;
      last = x;
    }
    QVERIFY2(first >= 0, "no highlight painted");
    const QString where = QStringLiteral("highlight %1..%2, carets at %3 and %4")
                              .arg(first)
                              .arg(last)
                              .arg(left)
                              .arg(right);
    // last is the last highlighted pixel, so last + 1 is the band's right edge; each edge may be
    // off by one pixel.
    QVERIFY2(std::abs(first - left) <= 1 && std::abs(last + 1 - right) <= 1, qPrintable(where));
  }

  // Frame, background, margins and the text's place as a QLineEdit paints them.
  void looksLikeALineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("selected");
    QTest::newRow("short") << "New_Car" << true << false << false;
    QTest::newRow("focused, caret at the start") << "New_Car" << true << true << false;
    QTest::newRow("focused, all selected") << "New_Car" << true << true << true;
    QTest::newRow("disabled") << "Zembra-pat.png" << false << false << false;
    QTest::newRow("wider than the field")
        << "engine_sample_with_a_long_name.wav" << true << false << false;
  }

  // Compares the field with a QLineEdit pixel for pixel at the same size, text, enabled state,
  // focus and selection.
  void looksLikeALineEdit() {
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, focused);
    QFETCH(bool, selected);
    QWidget top;
    // A third edit takes the focus first, so both compared widgets start without it.
    auto* elsewhere = new QLineEdit(&top);
    auto* field = new LineField(text, &top);
    auto* edit = new QLineEdit(text, &top);
    elsewhere->setGeometry(0, 60, 113, 21);
    field->setGeometry(0, 0, 113, 21);
    edit->setGeometry(0, 30, 113, 21);
    field->setEnabled(enabled);
    edit->setEnabled(enabled);
    top.show();
    top.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&top));
    elsewhere->setFocus();
    edit->setCursorPosition(0);
    field->setCursorPosition(0);
    if (selected) {
      field->selectAll();
      edit->selectAll();
    }
    // Grabbed at once after the focus moves, before either caret blinks.
    if (focused) field->setFocus();
    const QImage fieldLook = field->grab().toImage();
    // Only one widget holds the focus at a time, so each is grabbed while it has it.
    if (focused) edit->setFocus();
    QCOMPARE(fieldLook, edit->grab().toImage());
  }

  // Both are default-constructed, so the hints are compared with no text.
  void sizedLikeALineEdit() {
    LineField field;
    QLineEdit edit;
    QCOMPARE(field.sizeHint(), edit.sizeHint());
    QCOMPARE(field.minimumSizeHint(), edit.minimumSizeHint());
    QCOMPARE(field.sizePolicy(), edit.sizePolicy());
  }

  // The enabled entries, mnemonics included, as the menu shows them after "abc" is typed and "c"
  // selected.
  void contextMenu_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QStringList>("enabled");
    // Undo is there because "abc" was typed; Redo is not, since nothing was undone.
    QTest::newRow("editable") << false << QStringList{"&Undo",  "Cu&t",   "&Copy",
                                                      "&Paste", "Delete", "Select All"};
    QTest::newRow("read-only") << true << QStringList{"&Copy", "Select All"};
  }

  void contextMenu() {
    QFETCH(bool, readOnly);
    QFETCH(QStringList, enabled);
    Window w;
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    Run(w.first, Type("abc") + Key(Qt::Key_Left, Qt::ShiftModifier));
    w.first->setReadOnly(readOnly);
    QStringList seen;
    // Runs from the event loop once the menu is up: it records the enabled entries without their
    // shortcut text, triggers Cut and closes the menu; if no popup is active when it fires,
    // nothing is recorded and the comparison below fails.
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* a : menu->actions()) {
        if (a->isEnabled() && !a->isSeparator()) seen << a->text().section(u'\t', 0, 0);
      }
      for (QAction* a : menu->actions()) {
        // In the read-only row Cut is disabled, so triggering it does nothing.
        if (a->text().startsWith(QStringLiteral("Cu&t"))) a->trigger();
      }
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            w.first->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w.first, &event);
    QCOMPARE(seen, enabled);
    // The menu keeps the selection it acts on; Cut works only where editing does.
    QCOMPARE(w.first->text(), readOnly ? QStringLiteral("abc") : QStringLiteral("ab"));
  }

  // A commit string is inserted at the caret, which setText left at the end.
  void inputMethodCommit() {
    Window w;
    w.first->setText(QStringLiteral("ab"));
    QInputMethodEvent accent;
    accent.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(w.first, &accent);
    QCOMPARE(w.first->text(), QStringLiteral("abé"));
    QInputMethodEvent replace;
    // Replacing from -1 with length 1 takes the é before the caret and puts ä in its place.
    replace.setCommitString(QStringLiteral("ä"), -1, 1);
    QApplication::sendEvent(w.first, &replace);
    QCOMPARE(w.first->text(), QStringLiteral("abä"));
    QInputMethodEvent refused;
    // This commit is refused as a whole; no part of it lands.
    refused.setCommitString(QStringLiteral("ž漢"));
    QApplication::sendEvent(w.first, &refused);
    QCOMPARE(w.first->text(), QStringLiteral("abä"));
  }

  // Run in a child of its own, so the peak memory is this text's and not an earlier test's.
  void hugeText() {
    // The same binary started with this variable set runs only the measurement.
    if (qEnvironmentVariableIsSet("LINE_FIELD_HUGE_CHILD")) return HugeTextInChild();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LINE_FIELD_HUGE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Naming the test function makes the child run this one alone.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("hugeText")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    qInfo().noquote() << output.trimmed();
    // QTest's exit code is nonzero when any test fails, so a failure in the child fails this test,
    // with its output as the message.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
  }

 private:
  void HugeTextInChild() {
    constexpr int kSize = 10'000'000;
    // Built before the baseline reading, so the text's own memory, about 20 MB at two bytes per
    // UTF-16 unit, is not counted as growth.
    QString huge(kSize, QLatin1Char('a'));
    huge[kSize / 2] = QChar(0x20AC);
    Window w;
    // Lets the window finish showing before the baseline is read.
    QTest::qWait(0);
    const long before = PeakRssKb();
    QElapsedTimer clock;
    clock.start();
    // The timing covers setting the text, two paints, one typed key and reading the text back.
    w.first->setText(huge);
    w.first->repaint();
    // setText left the caret at the end, so the z is appended: 10,000,001 characters ending in z.
    QTest::keyClick(w.first, 'z');
    w.first->repaint();
    const QString back = w.first->text();
    const qint64 ms = clock.elapsed();
    // Both readings are in kilobytes, so dividing by 1024 gives megabytes.
    const long grownMb = (PeakRssKb() - before) / 1024;
    qInfo("10M characters: %lld ms, peak RSS grew by %ld MB", ms, grownMb);

    QCOMPARE(back.size(), kSize + 1);
    QVERIFY(back.startsWith(huge));
    QCOMPARE(back.back(), QLatin1Char('z'));
    // The input method sees only the shown tail, which must end with the new z.
    QVERIFY(w.first->inputMethodQuery(Qt::ImSurroundingText).toString().endsWith(u'z'));
    // The results are checked first, so sanitized builds still run those checks; only the memory
    // and time limits are skipped.
    if (kSanitized) QSKIP("the sanitizer's own memory and pace make the limits meaningless");
    QVERIFY2(grownMb < 60, qPrintable(QString::number(grownMb)));
    QVERIFY2(ms < 2000, qPrintable(QString::number(ms)));
  }
};

// Creates the application and runs every private slot; in the child, the argument limits the run
// to hugeText.
QTEST_MAIN(LineFieldTest)
#include "line_field_test.moc"
