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

  // A trackbar moved through the Value interface, as a screen reader or a switch
  // device moves it, is moved by the user: its handler rewrites the field and
  // the top speed, as for a step of a drag.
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
    QCOMPARE(value->currentValue().toInt(), 22);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 40);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    value->setCurrentValue(30);
    QCOMPARE(bar->value(), 30);
    QCOMPARE(a->text(QAccessible::Value), QStringLiteral("30"));
    QCOMPARE(field->text(), QStringLiteral("300"));
    QCOMPARE(f.Find<QLabel>("Label_TopSpeed")->text(), QStringLiteral("400"));
    // Beyond the scale the thumb stops at its end; the same position again still
    // rewrites the field, as the end of a drag does.
    value->setCurrentValue(99);
    QCOMPARE(bar->value(), 40);
    QCOMPARE(field->text(), QStringLiteral("400"));
    field->setText("junk");
    value->setCurrentValue(40);
    QCOMPARE(field->text(), QStringLiteral("400"));
    // Another trackbar, without a top speed of its own.
    auto* grip = f.Find<QSlider>("TrackBar_grip");
    QAccessible::queryAccessibleInterface(grip)->valueInterface()->setCurrentValue(7);
    QCOMPARE(grip->value(), 7);
    QCOMPARE(f.Find<qv::CarTextField>("Edit_grip")->text(), QStringLiteral("70"));
    QCOMPARE(f.Find<QLabel>("Label_TopSpeed")->text(), QStringLiteral("533,333333333333"));
    QVERIFY(f.dialogs.messages.isEmpty());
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
