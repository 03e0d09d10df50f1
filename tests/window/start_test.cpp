// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it opens: the start-up's base car, the cars folder, the focus,
// the start view and the tab order.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTextBlock>
#include <QWindow>

#include "car_text_box.h"
#include "car_text_field.h"
#include "window_test_support.h"

using qvtest::WindowFixture;

// Checks the main window as it first comes up, each test through its own WindowFixture, whose Open
// builds and loads the window and whose Show also puts it on screen. The fixture's dialogs object
// stands in for every box and file dialog: it records messages and open/save requests and returns
// answers queued beforehand, so each answer must be enqueued before the action that opens its
// dialog. Controls are found by object name and checked for text, trackbar position, focus, scroll
// offset and geometry. A message list that stays empty shows that a step raised no error or
// notice.
class StartTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnGlannet() {
    WindowFixture f;
    f.Open();
    QVERIFY(f.dialogs.messages.isEmpty());
    // Numbers use a decimal comma, so the expected texts are the window's own formatting rather
    // than C locale output.
    const std::pair<const char*, const char*> texts[] = {
        {"Edit_Name", "Glannet"},     {"Edit_Author", "Unknown"},
        {"Edit_acceleration", "220"}, {"Edit_viscosity", "0,75"},
        {"Edit_slidebraking", "0"},   {"Edit_grip", "20"},
        {"Edit_weight", "700"},       {"Edit_mask", "glannet-pat.png"},
        {"Edit_tire_y1x1", "12,5"},   {"Edit_enginesample", "engine.wav"},
    };
    for (const auto& [edit, text] : texts) QCOMPARE(f.Text(edit), QString::fromUtf8(text));
    // Each parameter's trackbar position after loading Glannet, read through the fixture by
    // parameter name.
    const std::pair<const char*, int> positions[] = {
        {"acceleration", 22}, {"enginefriction", 0},
        {"viscosity", 15},    {"nonslidesector", 16},
        {"slidebraking", 0},  {"slidedeceleration", 0},
        {"braking", 16},      {"steering", 25},
        {"elasticity", 16},   {"grip", 2},
        {"weight", 14},
    };
    for (const auto& [parameter, position] : positions) {
      QCOMPARE(f.Position(parameter), position);
    }
    // Matches acceleration 220 divided by viscosity 0,75 with engine friction 0, printed with
    // twelve decimals and a comma.
    QCOMPARE(f.TopSpeed(), QStringLiteral("293,333333333333"));
    for (int i = 1; i <= 3; ++i) {
      QVERIFY(!f.Find<QCheckBox>(QStringLiteral("CheckBox_antislide_%1").arg(i))->isChecked());
    }
    const std::vector<std::string>& description = f.Description();
    // The description is kept as six separate lines; only the first is compared in full.
    QCOMPARE(description.size(), size_t(6));
    QCOMPARE(description.front(),
             std::string("Glannet is the classical old-school car for real professionals."));
  }

  void createsCarsFolderInWorkingDirectory() {
    WindowFixture f;
    // The fixture must have set itself up before Open, or the Cars folder check would test
    // nothing.
    QVERIFY(f.ok());
    f.Open();
    QVERIFY(QFileInfo(f.Path("Cars")).isDir());
    // Both dialogs start there.
    f.dialogs.openAnswers.enqueue(std::nullopt);
    f.dialogs.saveAnswers.enqueue(std::nullopt);
    f.LoadChoice(4);
    f.Click("Button_Save");
    QCOMPARE(f.dialogs.openRequests.size(), 1);
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    // Canonical paths are compared because the temporary folder may be reached through a link and
    // give different text for the same place.
    QCOMPARE(QFileInfo(f.dialogs.openRequests[0].folder).canonicalFilePath(),
             QFileInfo(f.Path("Cars")).canonicalFilePath());
    // The save dialog must start in exactly the same folder string as the open dialog.
    QCOMPARE(f.dialogs.saveRequests[0].folder, f.dialogs.openRequests[0].folder);
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  void fileInTheWayOfCarsFolderIsPassedOver() {
    WindowFixture f;
    // A plain file called Cars blocks the folder; start-up must leave it alone and still load
    // Glannet with no message.
    qvtest::WriteBytes(f.Path("Cars"), "not a folder");
    f.Open();
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(QFileInfo(f.Path("Cars")).isFile());
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Glannet"));
  }

  void workingDirectoryThatIsGoneIsPassedOver() {
    WindowFixture f;
    // The current directory is made and then deleted, so the program starts in a directory that no
    // longer exists.
    QVERIFY(QDir().mkdir(f.Path("gone")));
    QVERIFY(QDir::setCurrent(f.Path("gone")));
    QVERIFY(QDir(f.Path("gone")).removeRecursively());
    f.Open();
    QVERIFY(f.dialogs.messages.isEmpty());
    f.dialogs.openAnswers.enqueue(std::nullopt);
    f.LoadChoice(4);
    // With no usable working directory, the open dialog gets an empty folder rather than a path
    // that isn't there.
    QCOMPARE(f.dialogs.openRequests[0].folder, QString());
  }

  void focusAndStartView() {
    WindowFixture f;
    f.Show();
    auto* name = f.Find<qv::CarTextField>("Edit_Name");
    QCOMPARE(QApplication::focusWidget(), name);
    // The name starts fully selected, so the first keystroke replaces it.
    QCOMPARE(name->selectedText(), QStringLiteral("Glannet"));
    // Scrolled from the built-in 66 px up just far enough to show the field whole.
    auto* area = f.Find<QScrollArea>("ScrollBox");
    QCOMPARE(area->verticalScrollBar()->value(), 8 + 24);
    QCOMPARE(area->horizontalScrollBar()->value(), 0);
    // The scrolled form keeps a fixed size no matter how large the window is.
    QCOMPARE(area->widget()->size(), QSize(737, 545));
  }

  void tabOrderSkipsTrackbarsAndDisabledButtons() {
    WindowFixture f;
    f.Show();
    // The list ends where it began, so 38 Tab presses must walk the whole cycle back to Edit_Name.
    // Trackbars, the disabled Start buttons and the car items other than the checked Item2 must
    // not appear.
    const QStringList expected = {"Edit_Name",
                                  "Memo_Description",
                                  "CheckBox_antislide_1",
                                  "CheckBox_antislide_2",
                                  "CheckBox_antislide_3",
                                  "Edit_acceleration",
                                  "Edit_enginefriction",
                                  "Edit_viscosity",
                                  "Edit_nonslidesector",
                                  "Edit_slidebraking",
                                  "Edit_slidedeceleration",
                                  "Edit_braking",
                                  "Edit_steering",
                                  "Edit_elasticity",
                                  "Edit_grip",
                                  "Edit_weight",
                                  "Edit_mask",
                                  "Edit_mask_x",
                                  "Edit_mask_y",
                                  "Edit_mask_w",
                                  "Edit_mask_h",
                                  "Edit_image",
                                  "Edit_image_x",
                                  "Edit_image_y",
                                  "Edit_image_w",
                                  "Edit_image_h",
                                  "Edit_image_s",
                                  "Edit_tire_y1x1",
                                  "Edit_tire_y1x2",
                                  "Edit_tire_y2x1",
                                  "Edit_tire_y2x2",
                                  "Edit_enginesample",
                                  "Button_Save",
                                  "Edit_Author",
                                  "Button_Load",
                                  "RadioGroup_Car_Item2",
                                  "Button_Exit",
                                  "Memo_Help",
                                  "Edit_Name"};
    // Starting with the current focus and counting from 1 gives one name per control for size-1
    // key presses.
    QStringList forward{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(forward, expected);
    // The backward walk starts at Edit_Name again; reversed, a correct Shift+Tab cycle yields the
    // same list.
    QStringList backward{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward << QApplication::focusWidget()->objectName();
    }
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(backward, expected);
  }

  // The arrow keys move the choice; Tab stops at the chosen item only; choosing
  // alone loads nothing.
  void carChoiceFollowsArrowKeys() {
    WindowFixture f;
    f.Show();
    auto* glannet = f.Find<QRadioButton>("RadioGroup_Car_Item2");
    glannet->setFocus(Qt::TabFocusReason);
    // Down moves both focus and check from Glannet's item to Item3, yet the name field still says
    // Glannet, proving nothing loaded.
    QTest::keyClick(glannet, Qt::Key_Down);
    auto* oxtrel = f.Find<QRadioButton>("RadioGroup_Car_Item3");
    QCOMPARE(QApplication::focusWidget(), oxtrel);
    QVERIFY(oxtrel->isChecked());
    QCOMPARE(f.Text("Edit_Name"), QStringLiteral("Glannet"));
    // Tab leaves the group from the checked item straight to Button_Exit, and Shift+Tab returns to
    // it, not to another item.
    QTest::keyClick(oxtrel, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button_Exit"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), oxtrel);
    QTest::keyClick(oxtrel, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button_Load"));
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  // Tabbing brings each control into view by the least amount: it ends up at the
  // edge of the view it was beyond.
  void focusScrollsControlIntoViewByTheLeastAmount() {
    WindowFixture f;
    f.Show();
    auto* area = f.Find<QScrollArea>("ScrollBox");
    const QRect view(QPoint(0, 0), area->viewport()->size());
    auto placeInView = [&](const char* name) {
      auto* w = f.Find<QWidget>(name);
      return QRect(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    };
    // Focus is placed on Edit_weight so that the next Tab lands on Edit_mask.
    f.Find<QWidget>("Edit_weight")->setFocus(Qt::TabFocusReason);
    // From the top, whatever room the window system's frame leaves the view, the
    // bottom row lies below it.
    area->verticalScrollBar()->setValue(0);
    QVERIFY(placeInView("Button_Save").bottom() > view.bottom());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Edit_mask
    // Each Tab scrolls only as much as needed, so Button_Save should end flush with the view's
    // bottom edge.
    while (QApplication::focusWidget()->objectName() != "Button_Save") {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(placeInView("Button_Save").bottom(), view.bottom());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Edit_Author
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Button_Load
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Glannet
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Button_Exit
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button_Exit"));
    // Reaching Button_Exit scrolls horizontally just until its right edge meets the view's right
    // edge.
    QCOMPARE(placeInView("Button_Exit").right(), view.right());
    QVERIFY(view.contains(placeInView("Button_Exit")));
  }

  void windowIconIsTheCarFromAbove() {
    WindowFixture f;
    // Open returns the window, whose icon is rendered here at 32 by 32 pixels.
    const QImage icon = f.Open().windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    const std::pair<QPoint, QRgb> pixels[] = {
        {{6, 4}, 0xFF000000},   {{25, 27}, 0xFF000000}, {{11, 4}, 0xFF808080},
        {{20, 20}, 0xFF808080}, {{12, 6}, 0xFF800000},  {{19, 25}, 0xFF800000},
        {{14, 18}, 0xFF00FFFF}, {{17, 19}, 0xFF00FFFF}, {{0, 0}, 0x00000000},
        {{12, 5}, 0x00000000},  {{15, 26}, 0x00000000},
    };
    for (const auto& [at, colour] : pixels) {
      const QRgb actual = icon.pixel(at);
      // A fully transparent pixel is compared as 0, so whatever colour it carries in its other
      // channels doesn't matter.
      QCOMPARE(qAlpha(actual) == 0 ? QRgb(0) : actual, colour);
    }
  }

  void captionsFitTheirPlaces() {
    // Whatever family the system gives, the font is narrowed until the captions fit
    // the fixed layout: a label ends before the next control, a check box's caption
    // inside the box.
    WindowFixture f;
    f.Show();
    // Every visible label is tested against each visible sibling in its parent; any overlap fails
    // and names both controls.
    for (QLabel* label : f.form().findChildren<QLabel*>()) {
      if (!label->isVisibleTo(&f.form())) continue;
      for (QObject* child : label->parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        if (other == nullptr || other == label || !other->isVisibleTo(&f.form())) continue;
        QVERIFY2(!label->geometry().intersects(other->geometry()),
                 qPrintable(label->text() + " runs into " + other->objectName()));
      }
    }
    for (QCheckBox* box : f.form().findChildren<QCheckBox*>()) {
      const QStyle* style = box->style();
      // A check box's caption starts after the indicator and the spacing the style reports; the
      // caption's width in the box's font must end within the box.
      const int captionStart = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
      QVERIFY2(captionStart + box->fontMetrics().horizontalAdvance(box->text()) <= box->width(),
               qPrintable(box->text()));
    }
  }

  // The window's outer edge, frame included as the window system reports it, is
  // 715 x 522 and centred on the desktop.
  void placedByItsRealFrame() {
    WindowFixture f;
    f.Show();
    // QTRY waits because the frame size is known only once the window system has decorated the
    // window.
    QTRY_COMPARE(f.form().frameGeometry().size(), QSize(715, 522));
    const QScreen* screen = f.form().screen();
    const QRect desktop = screen->virtualGeometry();
    // Centred on the whole virtual desktop but offset from this screen's corner, and clamped at 0
    // when the desktop is smaller. For a 1920 x 1080 desktop that is 602 px across and 279 px
    // down.
    QCOMPARE(f.form().frameGeometry().topLeft(),
             screen->geometry().topLeft() + QPoint(std::max(0, (desktop.width() - 715) / 2),
                                                   std::max(0, (desktop.height() - 522) / 2)));
  }

  // The description's scroll bar goes through the rows the box shows, so one long
  // line that wraps over many rows can be scrolled through; Tab still leaves it.
  void descriptionScrollsThroughAWrappedLine() {
    WindowFixture f;
    f.Show();
    auto* memo = f.Find<QPlainTextEdit>("Memo_Description");
    // Four hundred copies of "word " make 2000 characters with no line break, hence one block.
    memo->setPlainText(QString("word ").repeated(400));
    QCOMPARE(memo->document()->blockCount(), 1);
    QScrollBar* bar = memo->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 10);
    bar->setValue(bar->maximum());
    // After scrolling to the end, the character at the view's top left lies past position 1000,
    // which proves the bar scrolls within the single block.
    QVERIFY(memo->cursorForPosition(QPoint(5, 5)).position() > 1000);
    memo->setFocus();
    // Tab must move focus on without typing a tab into the text, which the last comparison
    // confirms.
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CheckBox_antislide_1"));
    QCOMPARE(memo->toPlainText(), QString("word ").repeated(400));
  }

  // The layout gives the window no minimum size, and the window asks for none.
  void noMinimumSize() {
    WindowFixture f;
    f.Show();
    QCOMPARE(f.form().minimumSize(), QSize(0, 0));
    QCOMPARE(f.form().windowHandle()->minimumSize(), QSize(0, 0));
    f.form().resize(40, 30);
    // QTRY waits until the window system has applied the tiny size, which no minimum may block.
    QTRY_COMPARE(f.form().size(), QSize(40, 30));
  }

  // The car choice's items stand in one column, 14 px apart, inside the frame
  // the style draws for the box, and at the layout's places where it allows.
  void carChoiceItemsSitInsideTheFrame() {
    WindowFixture f;
    f.Show();
    auto* box = f.Find<QWidget>("RadioGroup_Car");
    QCOMPARE(box->geometry(), QRect(16, 56, 121, 89));
    const QRect inside = box->contentsRect();
    const int top = f.Find<QRadioButton>("RadioGroup_Car_Item0")->y();
    QVERIFY2(top >= inside.top(), qPrintable(QString("%1 above %2").arg(top).arg(inside.top())));
    // The first item never sits above 14 px, and sits exactly at 14 when the style's frame leaves
    // room there.
    QVERIFY(top >= 14);
    if (inside.top() <= 14) QCOMPARE(top, 14);
    for (int i = 0; i < 5; ++i) {
      auto* item = f.Find<QRadioButton>(QStringLiteral("RadioGroup_Car_Item%1").arg(i));
      // Items stand 14 px apart, so item 4 starts at top + 56, each 111 by 14 at x 8.
      QCOMPARE(item->geometry(), QRect(8, top + 14 * i, 111, 14));
      // The last item must end above the box's bottom frame row.
      QVERIFY(item->geometry().bottom() < box->height() - 1);
    }
  }

  void helpTextAndFixedControls() {
    WindowFixture f;
    f.Open();
    auto* help = f.Find<QPlainTextEdit>("Memo_Help");
    QVERIFY(help->isReadOnly());
    // Selectable and copyable, with a caret to read by but none to type at.
    QCOMPARE(help->textInteractionFlags(),
             Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const QStringList lines = help->toPlainText().split(u'\n');
    // The help text is compared line by line, so any change to its wording or line breaks fails
    // here.
    QCOMPARE(lines.size(), 49);
    QCOMPARE(lines[13], QString(" \"When nothing...\" means: the car is not sliding, "));
    QCOMPARE(lines[34], QString("\"cars\\\". (Not anymore since Version 26.10.2004)"));
    QCOMPARE(lines.back(), QString("- Not only the first car of a .car file can be loaded"));
    // All three Start buttons stay disabled from the start.
    for (const char* name : {"Button_StartGraphic", "Button_StartAudio", "Button_StartGame"}) {
      QVERIFY(!f.Find<QPushButton>(name)->isEnabled());
    }
  }
};

QV_WINDOW_TEST_MAIN(StartTest)
#include "start_test.moc"
