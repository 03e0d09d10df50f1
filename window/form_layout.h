#pragma once

#include <span>

namespace qv {

enum class ControlKind {
  GroupBox,
  Label,
  Edit,  // single-line text field
  Memo,  // multi-line text box
  HelpMemo,
  CheckBox,  // starts ticked
  Button,
  DisabledButton,
  RadioGroup,
};

// The parent a control's position is relative to.
enum class ControlParent { Content, Create, Options, Help };

// One control of the fixed layout: position relative to its parent's outer edge,
// sizes in pixels. `text` is the caption or the initial text.
struct ControlSpec {
  const char* name;
  ControlKind kind;
  ControlParent parent;
  int x, y, w, h;
  const char* text;
};

// The eleven parameter rows of the Create Car group, in parameter order. Each row
// is a label, a text field "Edit_<parameter>" and a trackbar "TrackBar_<parameter>".
struct ParameterRowSpec {
  const char* labelName;
  const char* caption;
  int labelWidth;
  const char* text;  // the field's initial text
  int position;      // the trackbar's initial position
};

constexpr int kContentWidth = 737;
constexpr int kContentHeight = 545;
constexpr int kParameterRowTop = 136;
constexpr int kParameterRowPitch = 24;
constexpr int kLabelX = 16, kLabelHeight = 13;
constexpr int kParameterEditX = 104, kParameterEditWidth = 33, kEditHeight = 21;
constexpr int kTrackBarX = 136, kTrackBarWidth = 265, kTrackBarHeight = 25;

// Every control but the parameter rows, in creation order (later ones are drawn
// on top), group boxes before their contents.
std::span<const ControlSpec> LayoutControls();
std::span<const ParameterRowSpec> ParameterRows();

// The items of RadioGroup_Car; the index is the car choice.
std::span<const char* const> CarChoices();
constexpr int kRadioItemX = 8, kRadioItemTop = 14, kRadioItemPitch = 14;
constexpr int kRadioItemWidth = 111, kRadioItemHeight = 14;
// Object name of radio item i: this prefix followed by i.
constexpr const char* kRadioItemPrefix = "RadioGroup_Car_Item";

// What assistive technology calls a control that has no caption of its own, or
// whose caption means little alone: its label's text, and for the frame and tire
// numbers the column heading as well. `label` is the label standing for the
// control, "" where several do. The parameter rows name their field and trackbar
// after the row's label.
struct AccessibleLabel {
  const char* control;
  const char* label;
  const char* name;
};
std::span<const AccessibleLabel> AccessibleLabels();

// Object names in Tab order. Trackbars and the disabled buttons keep their
// places but are no tab stops; the radio items stand where the group stands.
std::span<const char* const> TabOrder();

}  // namespace qv
