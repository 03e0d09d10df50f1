// The description and help box: wrapping, editing, undo, the caret's moves and
// the view of very long texts.
#include "text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "text_wrap.h"
#include "window_test_support.h"

using qv::TextBox;
using Lines = std::vector<std::string>;
using Rows = std::vector<size_t>;

// Registers the vector of row starts as a metatype so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Rows)

namespace {

// A box shown on its own, with the focus.
struct Shown {
  QWidget window;
  // Members are built in declaration order, so the window exists before it becomes the box's
  // parent; the window owns the box and deletes it.
  TextBox* box = new TextBox(&window);
  // The box fills the window exactly. It gets the focus only after the window has been made
  // active, so key clicks reach it. A failed exposure wait is recorded as a test failure, but it
  // returns only from this constructor.
  explicit Shown(const Lines& lines, QSize size = {300, 120}) {
    window.resize(size);
    box->setGeometry(QRect(QPoint(), size));
    box->setLines(lines);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }
  void Type(const QString& text) { qvtest::TypeText(box, text); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(box, key, modifiers);
  }
  // This is a y inside display row `row`, below the 4-pixel offset. With a font height of 16, row
  // 1 gives 4 + 16 + 2 = 22.
  int RowY(int row) const { return 4 + box->fontMetrics().height() * row + 2; }
};

}  // namespace

class TextBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Every byte is 1 wide, so a width counts bytes, and the rows are the byte offsets where the
  // displayed rows start. "a bcdefg" at width 3 breaks after the blank at 2, then inside the word
  // at 5. "ab cd   ef" at width 5 lets the three blanks hang past the edge, so the next row starts
  // at 8. A width of 0.5 still puts one byte on each row. An empty line still has its one row.
  void wrapsAtBlanksElseAnywhere_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("width");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("empty") << "" << 3.0 << Rows{0};
    QTest::newRow("fits exactly") << "abc" << 3.0 << Rows{0};
    QTest::newRow("no blank: anywhere") << "abcdefgh" << 3.0 << Rows{0, 3, 6};
    QTest::newRow("after the last blank that fits") << "abc defgh" << 6.0 << Rows{0, 4};
    QTest::newRow("blanks at the edge hang over") << "ab cd   ef" << 5.0 << Rows{0, 8};
    QTest::newRow("a word longer than the row") << "a bcdefg" << 3.0 << Rows{0, 2, 5};
    QTest::newRow("narrower than one character") << "ab" << 0.5 << Rows{0, 1};
  }

  void wrapsAtBlanksElseAnywhere() {
    QFETCH(QString, line);
    QFETCH(double, width);
    QFETCH(Rows, rows);
    const qv::ByteWidths ones([](unsigned char) { return 1.0; });
    QCOMPARE(qv::WrapRows(line.toStdString(), ones, width), rows);
  }

  // 'a' is 2 wide, so "aab" measures 2 + 2 + 1 = 5 with only two calls. In "ab ab" at width 3,
  // "ab" fills the row and the blank hangs over, so row 2 starts at 3. Only the blank needed a new
  // measurement, so widths are kept between calls.
  void measuresEachByteOnceWhenFirstNeeded() {
    int calls = 0;
    const qv::ByteWidths widths([&](unsigned char byte) {
      ++calls;
      return byte == 'a' ? 2.0 : 1.0;
    });
    QCOMPARE(qv::TextWidth("aab", 0, 3, widths), 5.0);
    QCOMPARE(calls, 2);
    QCOMPARE(qv::WrapRows("ab ab", widths, 3.0), (Rows{0, 3}));
    QCOMPARE(calls, 3);  // only the blank was new
  }

  // Backspace at a line's start and Delete at its end each remove the line break. Ctrl+Home puts
  // the caret at the very start, where Backspace changes nothing.
  void typingSplittingAndJoiningLines() {
    Shown s({"ab", "cd"});
    s.Key(Qt::Key_End);
    s.Type("x");
    s.Key(Qt::Key_Return);
    s.Type("y");
    QCOMPARE(s.box->lines(), (Lines{"abx", "y", "cd"}));
    s.Key(Qt::Key_Home);
    s.Key(Qt::Key_Backspace);  // joins with the line above
    QCOMPARE(s.box->lines(), (Lines{"abxy", "cd"}));
    s.Key(Qt::Key_End);
    s.Key(Qt::Key_Delete);  // joins the line below
    QCOMPARE(s.box->lines(), (Lines{"abxycd"}));
    s.Key(Qt::Key_Home, Qt::ControlModifier);
    s.Key(Qt::Key_Backspace);  // nothing before the start
    s.Key(Qt::Key_Right, Qt::ShiftModifier);
    s.Key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(s.box->selectedText(), QStringLiteral("ab"));
    s.Type("Z");  // replaces the selection
    QCOMPARE(s.box->lines(), (Lines{"Zxycd"}));
  }

  // Right puts the caret after 'o', and two Shift+Down moves extend the selection to column 1 of
  // "three". Cutting leaves "o" joined to "hree". Pasting "1\r\n2\r3" shows that both CRLF and a
  // lone CR become breaks.
  void selectionAcrossLinesCutAndPaste() {
    Shown s({"one", "two", "three"});
    s.Key(Qt::Key_Right);
    s.Key(Qt::Key_Down, Qt::ShiftModifier);
    s.Key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(s.box->selectedText(), QStringLiteral("ne\ntwo\nt"));
    s.Key(Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"ohree"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ne\ntwo\nt"));
    s.Key(Qt::Key_End);
    s.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"ohreene", "two", "t"}));
    // Line ends of other systems arrive as line breaks.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r3"));
    s.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"ohreene", "two", "t1", "2", "3"}));
  }

  // Typing "def" is one undo step, Return is another and "g" a third, so three undos reach "abc".
  // The count of 11 is 5 typed keys + 3 undos + 2 redos + 1 Delete. The undo with nothing left and
  // the redo after the new edit emit nothing.
  void undoAndRedo() {
    Shown s({"abc"});
    QSignalSpy edited(s.box, &TextBox::textEdited);
    s.Key(Qt::Key_End);
    s.Type("def");  // one step
    s.Key(Qt::Key_Return);
    s.Type("g");
    QCOMPARE(s.box->lines(), (Lines{"abcdef", "g"}));
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"abcdef", ""}));
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"abcdef"}));
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"abc"}));
    s.Key(Qt::Key_Z, Qt::ControlModifier);  // nothing left to undo
    QCOMPARE(s.box->lines(), (Lines{"abc"}));
    s.Key(Qt::Key_Y, Qt::ControlModifier);
    s.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"abcdef", ""}));
    s.Key(Qt::Key_Home, Qt::ControlModifier);
    s.Key(Qt::Key_Delete);  // a new edit ends the redo
    s.Key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"bcdef", ""}));
    QCOMPARE(edited.count(), 11);
    s.box->setLines({"new"});  // loading is no edit and cannot be undone
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.box->lines(), (Lines{"new"}));
    QCOMPARE(edited.count(), 11);
  }

  // "Ω" is refused when typed. The pasted "aΩ" is refused whole, so its 'a' is not inserted
  // either. lines() holds one byte per character, while toPlainText gives the characters back.
  void refusesWhatTheCodePageCannotHold() {
    Shown s({""});
    s.Type(QString::fromUtf8("é€"));
    s.Type(QString::fromUtf8("Ω"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("aΩ"));
    s.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.box->toPlainText(), QString::fromUtf8("é€"));
    QCOMPARE(s.box->lines(), (Lines{"\xE9\x80"}));
  }

  // In a 60-pixel box, End stops at the end of the displayed row, not the line. Down from the
  // row's start lands on the next row of the same line, one past rowEnd, after the blank where it
  // broke. From {1,0}, Ctrl+Left crosses the line break in a single step to {0,19}, and the next
  // step goes to the start of "dddd" at 15.
  void caretMovesByDisplayedRows() {
    // A narrow box: one line shows as several rows.
    Shown s({"aaaa bbbb cccc dddd", "e"}, {60, 120});
    QVERIFY(qv::WrapRows(s.box->lines()[0], qv::FontByteWidths(s.box->font()),
                         s.box->viewport()->width() - 8)
                .size() > 1);
    s.Key(Qt::Key_End);
    const size_t rowEnd = s.box->cursorPosition().column;
    QVERIFY(rowEnd > 0 && rowEnd < 19);
    s.Key(Qt::Key_Home);
    s.Key(Qt::Key_Down);
    QCOMPARE(s.box->cursorPosition().line, size_t(0));  // the next row of the same line
    QCOMPARE(s.box->cursorPosition().column, rowEnd + 1);
    s.Key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(s.box->cursorPosition(), (TextBox::Position{1, 1}));
    s.Key(Qt::Key_Left, Qt::ControlModifier);
    s.Key(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(s.box->cursorPosition(), (TextBox::Position{0, 19}));
    s.Key(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(s.box->cursorPosition(), (TextBox::Position{0, 15}));
  }

  // A click below the last row puts the caret at the end of the text: column 16 is the length of
  // "second word here". The double-click x falls just after the 'w', inside "word".
  void mouseSetsCaretAndSelectsWords() {
    Shown s({"first line", "second word here"});
    QTest::mouseClick(s.box->viewport(), Qt::LeftButton, {}, QPoint(2, s.RowY(1)));
    QCOMPARE(s.box->cursorPosition(), (TextBox::Position{1, 0}));
    QTest::mouseClick(s.box->viewport(), Qt::LeftButton, {}, QPoint(2, s.RowY(5)));
    QCOMPARE(s.box->cursorPosition(), (TextBox::Position{1, 16}));  // below the text: its end
    const int x = 4 + s.box->fontMetrics().horizontalAdvance("second w");
    QTest::mouseDClick(s.box->viewport(), Qt::LeftButton, {}, QPoint(x, s.RowY(1)));
    QCOMPARE(s.box->selectedText(), QStringLiteral("word"));
  }

  // Typing, Return and Delete change nothing, but Select All and Copy still work.
  void readOnlyBoxSelectsAndCopiesOnly() {
    Shown s({"help text"});
    s.box->setReadOnly(true);
    s.Type("x");
    s.Key(Qt::Key_Return);
    s.Key(Qt::Key_Delete);
    QCOMPARE(s.box->lines(), (Lines{"help text"}));
    s.Key(Qt::Key_A, Qt::ControlModifier);
    s.Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("help text"));
  }

  // Tab moves the focus on instead of inserting a character.
  void tabLeavesTheBox() {
    Shown s({"a"});
    auto* next = new QWidget(&s.window);
    next->setFocusPolicy(Qt::StrongFocus);
    next->show();
    s.Key(Qt::Key_Tab);
    QCOMPARE(s.box->lines(), (Lines{"a"}));
    QVERIFY(next->hasFocus());
  }

  // A million lines: loading, jumping to the end, typing there and scrolling take
  // no longer than a glance.
  void millionLinesStayQuick() {
    Lines lines;
    for (int i = 0; i < 1000000; ++i) lines.push_back("line " + std::to_string(i));
    QElapsedTimer clock;
    clock.start();
    // The clock starts after the million lines are built. It times showing the box, the edits, the
    // scrolling and the clicks together.
    Shown s(lines);
    s.Key(Qt::Key_End, Qt::ControlModifier);
    s.Type("!");
    QScrollBar* bar = s.box->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(bar->maximum() > 999990);
    s.Key(Qt::Key_PageUp);
    QVERIFY(bar->value() < bar->maximum());
    bar->setValue(500000);
    QTest::mouseClick(s.box->viewport(), Qt::LeftButton, {}, QPoint(2, s.RowY(0)));
    s.Type("?");
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed()) + " ms"));
    QCOMPARE(s.box->lines()[999999], std::string("line 999999!"));
    QCOMPARE(s.box->lines()[500000], std::string("?line 500000"));
  }
};

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
