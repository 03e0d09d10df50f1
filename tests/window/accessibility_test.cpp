// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds: every control a user can reach carries a name
// taken from its label, and the text of every field and box can be read.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QSlider>

#include "car_text_field.h"
#include "heard_events.h"
#include "window_test_support.h"

using qvtest::WindowFixture;

namespace {

QString AccessibleName(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The nearest label left of `w` in its row, if any.
QLabel* RowLabel(QWidget* w) {
  QLabel* found = nullptr;
  for (QLabel* label : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->y() == w->y() && label->x() < w->x() && (!found || label->x() > found->x())) {
      found = label;
    }
  }
  return found;
}

// The column heading standing under `w`, in the row of headings below the
// mask and image rows.
QLabel* ColumnHeading(QWidget* w) {
  for (QLabel* label : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->x() == w->x() && label->y() == 448 && w->y() < 448) return label;
  }
  return nullptr;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void everyControlIsNamedAfterItsLabel() {
    WindowFixture f;
    f.Show();
    int edits = 0, sliders = 0;
    for (QWidget* w : f.form().findChildren<QWidget*>()) {
      const bool isEdit = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
      const bool isSlider = qobject_cast<QSlider*>(w) != nullptr;
      if (!isEdit && !isSlider && !qobject_cast<QAbstractButton*>(w)) continue;
      edits += isEdit;
      sliders += isSlider;
      const QString name = AccessibleName(w);
      const QByteArray what = w->objectName().toUtf8() + " is called \"" + name.toUtf8() + "\"";
      QVERIFY2(!name.isEmpty(), what);
      if (isEdit || isSlider || w->inherits("QCheckBox")) {
        if (QLabel* label = RowLabel(w)) QVERIFY2(name.startsWith(label->text()), what);
      }
      if (QLabel* heading = ColumnHeading(w)) QVERIFY2(name.endsWith(heading->text()), what);
    }
    // The 29 fields, the two boxes and the eleven trackbars were all looked at.
    QCOMPARE(edits, 31);
    QCOMPARE(sliders, 11);
  }

  void parameterFieldAndTrackbarShareTheRowCaption() {
    WindowFixture f;
    f.Open();
    QCOMPARE(AccessibleName(f.Find<QWidget>("Edit_slidedeceleration")), "Slidedeceleration");
    QCOMPARE(AccessibleName(f.Find<QWidget>("TrackBar_slidedeceleration")), "Slidedeceleration");
    QCOMPARE(AccessibleName(f.Find<QWidget>("Edit_tire_y2x1")), "Tire 2, first number");
  }

  // The car choice is named by its own caption, not by the group around it; the
  // window is a window; each scroll bar says whose it is.
  void carChoiceWindowAndScrollBarsAreNamed() {
    WindowFixture f;
    f.Show();
    QCOMPARE(AccessibleName(f.Find<QWidget>("RadioGroup_Car")), QStringLiteral("Car"));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&f.form());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quorvex Car Editor"));
    QSet<QString> names;
    const QList<QScrollBar*> bars = f.form().findChildren<QScrollBar*>();
    QCOMPARE(bars.size(), 6);
    for (QScrollBar* bar : bars) {
      const QString name = AccessibleName(bar);
      QVERIFY2(!name.isEmpty(), qPrintable(bar->parentWidget()->parentWidget()->objectName()));
      names.insert(name);
    }
    QCOMPARE(names.size(), 6);
    QVERIFY(names.contains("Description, vertical scroll bar"));
  }

  // A trackbar's value is its parameter's, the number in its field, not the
  // position of its thumb; where the field holds no number, the thumb's.
  void aTrackbarReportsItsParametersValue_data() {
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::newRow("integer") << "acceleration"
                             << "270" << 270.0 << "270" << 400.0 << 10.0;
    QTest::newRow("between two steps") << "acceleration"
                                       << "275" << 275.0 << "275" << 400.0 << 10.0;
    QTest::newRow("hexadecimal") << "grip"
                                 << "$64" << 100.0 << "$64" << 400.0 << 10.0;
    QTest::newRow("weight") << "weight"
                            << "1000" << 1000.0 << "1000" << 2000.0 << 50.0;
    QTest::newRow("decimal") << "viscosity"
                             << "0,7" << 0.7 << "0,7" << 1.0 << 0.05;
    QTest::newRow("tenths") << "steering"
                            << "2,5" << 2.5 << "2,5" << 4.0 << 0.1;
    QTest::newRow("exponent") << "elasticity"
                              << "5E-1" << 0.5 << "5E-1" << 1.0 << 0.05;
    QTest::newRow("beyond the scale") << "grip"
                                      << "999" << 999.0 << "999" << 400.0 << 10.0;
    // Glannet's viscosity, 0,75, put the thumb at 15.
    QTest::newRow("no number") << "viscosity"
                               << "junk" << 0.75 << "0,75" << 1.0 << 0.05;
  }

  void aTrackbarReportsItsParametersValue() {
    QFETCH(QString, parameter);
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, text);
    QFETCH(double, maximum);
    QFETCH(double, step);
    WindowFixture f;
    f.Show();
    f.Find<qv::CarTextField>("Edit_" + parameter)->setText(field);
    QAccessibleInterface* a =
        QAccessible::queryAccessibleInterface(f.Find<QSlider>("TrackBar_" + parameter));
    QVERIFY(a);
    QAccessibleValueInterface* v = a->valueInterface();
    QVERIFY(v);
    QCOMPARE(v->currentValue().toDouble(), value);
    QCOMPARE(a->text(QAccessible::Value), text);
    QCOMPARE(v->minimumValue().toDouble(), 0.0);
    QCOMPARE(v->maximumValue().toDouble(), maximum);
    QCOMPARE(v->minimumStepSize().toDouble(), step);
  }

  // A moved trackbar tells that its value changed; the value asked for then is
  // the one the move wrote into the field.
  void aMovedTrackbarReportsTheNewValue() {
    WindowFixture f;
    f.Show();
    auto* bar = f.Find<QSlider>("TrackBar_viscosity");
    bar->setFocus(Qt::MouseFocusReason);
    qvtest::HeardEvents heard;
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(heard.Of(QAccessible::ValueChanged, bar).size(), 1);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(a->valueInterface()->currentValue().toDouble(), 0.7);
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("0,7"));
    QCOMPARE(f.Text("Edit_viscosity"), QStringLiteral("0,7"));
  }

  // A trackbar moved through the Value interface, as a screen reader or a switch
  // device moves it, is moved by the user to the position nearest the value: its
  // handler rewrites the field and the top speed, as for a step of a drag.
  void aValueSetThroughTheValueInterfaceRunsTheHandler() {
    WindowFixture f;
    f.Show();
    auto* bar = f.Find<QSlider>("TrackBar_acceleration");
    auto* field = f.Find<qv::CarTextField>("Edit_acceleration");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Slider);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Acceleration"));
    QAccessibleValueInterface* value = a->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), 220.0);
    value->setCurrentValue(300);
    QCOMPARE(bar->value(), 30);
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("300"));
    QCOMPARE(field->text(), QStringLiteral("300"));
    QCOMPARE(f.Find<QLabel>("Label_TopSpeed")->text(), QStringLiteral("400"));
    // Between two steps the nearer one is taken.
    value->setCurrentValue(286);
    QCOMPARE(field->text(), QStringLiteral("290"));
    // Beyond the scale the thumb stops at its end; the same position again still
    // rewrites the field, as the end of a drag does.
    value->setCurrentValue(9990);
    QCOMPARE(bar->value(), 40);
    QCOMPARE(field->text(), QStringLiteral("400"));
    field->setText("junk");
    value->setCurrentValue(400);
    QCOMPARE(field->text(), QStringLiteral("400"));
    // A decimal parameter, without a top speed of its own.
    auto* steering = f.Find<QSlider>("TrackBar_steering");
    QAccessible::queryAccessibleInterface(steering)->valueInterface()->setCurrentValue(1.24);
    QCOMPARE(steering->value(), 12);
    QCOMPARE(f.Find<qv::CarTextField>("Edit_steering")->text(), QStringLiteral("1,2"));
    QCOMPARE(f.Find<QLabel>("Label_TopSpeed")->text(), QStringLiteral("533,333333333333"));
    QVERIFY(f.dialogs.messages.isEmpty());
  }

  // Read-only, the help box still has a caret for the keyboard: the arrow keys
  // move it line by line, and each move tells where it went.
  void theHelpBoxIsReadLineByLine() {
    WindowFixture f;
    f.Show();
    auto* help = f.Find<QPlainTextEdit>("Memo_Help");
    help->setFocus(Qt::TabFocusReason);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(help)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->cursorPosition(), 0);
    qvtest::HeardEvents heard;
    const auto line = [&] {
      int start = 0, end = 0;
      return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    };
    QTest::keyClick(help, Qt::Key_Down);
    QTest::keyClick(help, Qt::Key_Down);
    QCOMPARE(line().trimmed(), QStringLiteral("1. Create a Car"));
    QTest::keyClick(help, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(text->cursorPosition(), text->characterCount());
    const QList<qvtest::HeardEvents::Event> moves = heard.Of(QAccessible::TextCaretMoved, help);
    QCOMPARE(moves.size(), 3);
    QCOMPARE(moves.back().cursor, text->characterCount());
    QTest::keyClick(help, Qt::Key_Up);
    QCOMPARE(line().trimmed(), QStringLiteral("- More Cars can be saved in one file"));
    // Still nothing to type at.
    const QString before = help->toPlainText();
    qvtest::TypeText(help, "x");
    QTest::keyClick(help, Qt::Key_Backspace);
    QCOMPARE(help->toPlainText(), before);
  }

  // Qt's text boxes let assistive technology edit them even when read-only; the
  // help text stays as it is.
  void readOnlyBoxesStayUnchanged() {
    WindowFixture f;
    f.Show();
    auto* help = f.Find<QPlainTextEdit>("Memo_Help");
    const QString text = help->toPlainText();
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(help)->editableTextInterface();
    QVERIFY(editable);
    editable->insertText(0, QString::fromUtf8("X\u0142"));
    QCOMPARE(help->toPlainText(), text);
    editable->deleteText(0, 10);
    QCOMPARE(help->toPlainText(), text);
  }

  void everyTextCanBeRead() {
    WindowFixture f;
    f.Show();
    for (QWidget* w : f.form().findChildren<QWidget*>()) {
      auto* field = qobject_cast<QLineEdit*>(w);
      auto* box = qobject_cast<QPlainTextEdit*>(w);
      if (!field && !box) continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      QVERIFY(a);
      QAccessibleTextInterface* text = a->textInterface();
      QVERIFY2(text, qPrintable(w->objectName()));
      QCOMPARE(text->text(0, text->characterCount()), field ? field->text() : box->toPlainText());
      QVERIFY2(field ? field->text().size() > 0 : box->toPlainText().size() > 10,
               qPrintable(w->objectName()));
      // Editable for assistive technology where the user may edit.
      QCOMPARE(a->state().readOnly, field ? field->isReadOnly() : box->isReadOnly());
    }
  }
};

QV_WINDOW_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
