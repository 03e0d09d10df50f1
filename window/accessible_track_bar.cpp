// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_track_bar.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "car_error.h"
#include "car_text_field.h"
#include "editor_state.h"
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
Value PositionValue(const ParameterInfo& info, int position) {
  EditorState scratch;
  MoveTrackbar(scratch, info.id, position);
  const std::string text = scratch.car.*info.field;
  return {QString::fromLatin1(text), ToDouble(text).value_or(0)};
}

// The number a field's text stands for, read as leaving the field reads it.
std::optional<double> FieldNumber(const ParameterInfo& info, const std::string& text) {
  try {
    if (info.kind == ParameterKind::Integer) return ParseInteger(text);
    return ToDouble(FormatDecimal(ParseDecimal(text)));
  } catch (const CarError&) {
    return std::nullopt;
  }
}

const ParameterInfo* ParameterOf(const TrackBar& bar) {
  for (const ParameterInfo& info : kParameters) {
    if (bar.objectName() == kTrackBarPrefix + QLatin1String(info.name)) return &info;
  }
  return nullptr;
}

const CarTextField* FieldOf(const TrackBar& bar, const ParameterInfo& info) {
  if (!bar.parentWidget()) return nullptr;
  return bar.parentWidget()->findChild<CarTextField*>(kFieldPrefix + QLatin1String(info.name),
                                                      Qt::FindDirectChildrenOnly);
}

Value CurrentValue(const TrackBar& bar, const ParameterInfo& info) {
  if (const CarTextField* field = FieldOf(bar, info)) {
    const std::string text = field->CarText();
    if (const std::optional<double> number = FieldNumber(info, text)) {
      return {Cp1252ToQString(text), *number};
    }
  }
  return PositionValue(info, bar.value());
}

double StepSize(const ParameterInfo& info) { return PositionValue(info, 1).number; }

}  // namespace

AccessibleTrackBar::AccessibleTrackBar(TrackBar* bar)
    : QAccessibleWidget(bar, QAccessible::Slider) {
  addControllingSignal(QStringLiteral("valueChanged(int)"));
}

TrackBar* AccessibleTrackBar::bar() const { return static_cast<TrackBar*>(object()); }

void* AccessibleTrackBar::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleTrackBar::text(QAccessible::Text type) const {
  if (type != QAccessible::Value) return QAccessibleWidget::text(type);
  const ParameterInfo* info = ParameterOf(*bar());
  return info ? CurrentValue(*bar(), *info).text : QString::number(bar()->value());
}

QVariant AccessibleTrackBar::currentValue() const {
  const ParameterInfo* info = ParameterOf(*bar());
  if (!info) return bar()->value();
  return CurrentValue(*bar(), *info).number;
}

void AccessibleTrackBar::setCurrentValue(const QVariant& value) {
  const ParameterInfo* info = ParameterOf(*bar());
  if (!info) {
    bar()->MoveByUser(value.toInt());
    return;
  }
  const double steps = value.toDouble() / StepSize(*info);
  if (!std::isfinite(steps)) return;
  bar()->MoveByUser(
      static_cast<int>(std::clamp<double>(std::round(steps), bar()->minimum(), bar()->maximum())));
}

QVariant AccessibleTrackBar::maximumValue() const {
  const ParameterInfo* info = ParameterOf(*bar());
  if (!info) return bar()->maximum();
  return PositionValue(*info, bar()->maximum()).number;
}

QVariant AccessibleTrackBar::minimumValue() const {
  const ParameterInfo* info = ParameterOf(*bar());
  if (!info) return bar()->minimum();
  return PositionValue(*info, bar()->minimum()).number;
}

QVariant AccessibleTrackBar::minimumStepSize() const {
  const ParameterInfo* info = ParameterOf(*bar());
  if (!info) return bar()->singleStep();
  return StepSize(*info);
}

}  // namespace qv
