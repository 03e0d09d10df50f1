// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_track_bar.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "car_error.h"
#include "car_format.h"
#include "car_text_field.h"
#include "number_rules.h"
#include "parameters.h"
#include "track_bar.h"
#include "windows_1252_qstring.h"

namespace qv {
namespace {

const QString kTrackBarPrefix = QStringLiteral("TrackBar_");
const QString kFieldPrefix = QStringLiteral("Edit_");

// A number as the window writes it ("0,7", "1E-5"), as a double.
std::optional<double> ToDouble(const std::string& windowText) {
  bool ok = false;
  const double number = QString::fromLatin1(windowText).replace(u',', u'.').toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

struct Value {
  QString text;
  double number;
};

// The value moving the thumb to `position` writes into the field.
Value PositionValue(Parameter p, int position) {
  // A position whose text does not parse counts as 0.
  const std::string text = TextFor(p, position);
  return {QString::fromLatin1(text), ToDouble(text).value_or(0)};
}

// The number a field's text stands for, read as leaving the field reads it.
std::optional<double> FieldNumber(Parameter p, const std::string& text) {
  // A decimal is parsed and formatted back before it is read, so the number is the one the
  // normalised text holds; a text that cannot be parsed throws CarError and gives no number, which
  // sends CurrentValue back to the thumb.
  try {
    if (FieldOf(p).scale.kind == ParameterKind::kInteger) return ParseInteger(text);
    return ToDouble(FormatDecimal(ParseDecimal(text)));
  } catch (const CarError&) {
    return std::nullopt;
  }
}

// The parameter whose trackbar `bar` is, by its object name.
std::optional<Parameter> ParameterOfBar(const TrackBar& bar) {
  // Searched on every call; a bar whose name matches no parameter gets none, and every value
  // method then reports raw positions.
  for (Parameter p : kAllParameters) {
    if (bar.objectName() == kTrackBarPrefix + QLatin1String(FieldOf(p).name)) return p;
  }
  return std::nullopt;
}

const CarTextField* FieldControlOf(const TrackBar& bar, Parameter p) {
  if (!bar.parentWidget()) return nullptr;
  return bar.parentWidget()->findChild<CarTextField*>(kFieldPrefix + QLatin1String(FieldOf(p).name),
                                                      Qt::FindDirectChildrenOnly);
}

Value CurrentValue(const TrackBar& bar, Parameter p) {
  // The text said is the field's own, as typed, while the number is the normalised one.
  if (const CarTextField* field = FieldControlOf(bar, p)) {
    const std::string text = field->CarText();
    if (const std::optional<double> number = FieldNumber(p, text)) {
      return {Cp1252ToQString(text), *number};
    }
  }
  return PositionValue(p, bar.value());
}

// setCurrentValue divides by this value, taking values as proportional to positions: with a step
// of 10, a value of 270 is position 27; with 0.05, 0.7 is position 14.
double StepSize(Parameter p) { return PositionValue(p, 1).number; }

}  // namespace

AccessibleTrackBar::AccessibleTrackBar(TrackBar* bar)
    : QAccessibleWidget(bar, QAccessible::Slider) {
  // Lists valueChanged(int) among the signals by which the bar controls other objects, for the
  // accessible relations Qt reports.
  addControllingSignal(QStringLiteral("valueChanged(int)"));
}

TrackBar* AccessibleTrackBar::bar() const { return static_cast<TrackBar*>(object()); }

void* AccessibleTrackBar::interface_cast(QAccessible::InterfaceType type) {
  // The Value interface is this object itself; every other type goes to QAccessibleWidget.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleTrackBar::text(QAccessible::Text type) const {
  if (type != QAccessible::Value) return QAccessibleWidget::text(type);
  const std::optional<Parameter> p = ParameterOfBar(*bar());
  // Without a parameter the value said is the thumb's raw position.
  return p ? CurrentValue(*bar(), *p).text : QString::number(bar()->value());
}

QVariant AccessibleTrackBar::currentValue() const {
  const std::optional<Parameter> p = ParameterOfBar(*bar());
  if (!p) return bar()->value();
  return CurrentValue(*bar(), *p).number;
}

void AccessibleTrackBar::setCurrentValue(const QVariant& value) {
  const std::optional<Parameter> p = ParameterOfBar(*bar());
  if (!p) {
    // Without a parameter the value is taken as the position itself.
    bar()->MoveByUser(value.toInt());
    return;
  }
  // A step of 0 makes the quotient infinite or NaN, and then nothing moves.
  const double steps = value.toDouble() / StepSize(*p);
  if (!std::isfinite(steps)) return;
  // Rounded to the nearest position and clamped into the bar's range: a value past the top moves
  // the thumb to the maximum.
  bar()->MoveByUser(
      static_cast<int>(std::clamp<double>(std::round(steps), bar()->minimum(), bar()->maximum())));
}

QVariant AccessibleTrackBar::maximumValue() const {
  const std::optional<Parameter> p = ParameterOfBar(*bar());
  if (!p) return bar()->maximum();
  // The range ends are the values of the bar's end positions, not what the field may hold.
  return PositionValue(*p, bar()->maximum()).number;
}

QVariant AccessibleTrackBar::minimumValue() const {
  const std::optional<Parameter> p = ParameterOfBar(*bar());
  if (!p) return bar()->minimum();
  return PositionValue(*p, bar()->minimum()).number;
}

QVariant AccessibleTrackBar::minimumStepSize() const {
  const std::optional<Parameter> p = ParameterOfBar(*bar());
  if (!p) return bar()->singleStep();
  return StepSize(*p);
}

}  // namespace qv
