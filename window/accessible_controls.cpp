#include "accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include "main_form.h"
#include "track_bar.h"

namespace qv {
namespace {

// Qt's own interface for sliders sets the value as a program step would, which
// reaches no handler; this one moves the trackbar as the user does.
class AccessibleTrackBar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleTrackBar(TrackBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {
    addControllingSignal(QStringLiteral("valueChanged(int)"));
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Value) return QString::number(bar()->value());
    return QAccessibleWidget::text(type);
  }

  QVariant currentValue() const override { return bar()->value(); }
  void setCurrentValue(const QVariant& value) override { bar()->MoveByUser(value.toInt()); }
  QVariant maximumValue() const override { return bar()->maximum(); }
  QVariant minimumValue() const override { return bar()->minimum(); }
  QVariant minimumStepSize() const override { return bar()->singleStep(); }

 private:
  TrackBar* bar() const { return static_cast<TrackBar*>(object()); }
};

QAccessibleInterface* EditorControls(const QString& className, QObject* object) {
  if (className == QLatin1String(TrackBar::staticMetaObject.className())) {
    return new AccessibleTrackBar(static_cast<TrackBar*>(object));
  }
  if (className == QLatin1String(TForm1::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  static const bool installed = [] {
    QAccessible::installFactory(EditorControls);
    return true;
  }();
  (void)installed;
}

}  // namespace qv
