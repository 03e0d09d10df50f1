// What a screen reader finds: every control a user can reach carries a name
// taken from its label, and the text of every field and box can be read.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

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
