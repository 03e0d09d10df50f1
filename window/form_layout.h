#pragma once

#include <span>
#include <string>

#include "car_definition.h"

namespace qv {

enum class ControlKind {
  GroupBox,
  Label,
  TopSpeedLabel,  // the label the top speed is written to
  TextField,      // a single-line field showing one of the car's texts
  Description,    // the description box
  Help,           // the read-only help box
  AntislideBox,   // a check box showing one of the antislide flags
  Button,         // a push button; without a command it is disabled
  CarChoice,      // the radio group of cars to load
};

// The parent a control's position is relative to.
enum class ControlParent { Content, Create, Options, Help };

// What a button does when clicked.
enum class Command { None, LoadCar, SaveCar, Exit };

struct Place {
  int x, y, w, h;
};

// One control of the fixed layout, placed relative to its parent's outer edge, in
// pixels. A text field's object name is "Edit_" followed by its car field's name;
// its initial text, like the description's lines and the flags, is the car
// definition's own.
struct PlacedControl {
  ControlKind kind;
  ControlParent parent;
  Place place;
  const char* name = "";     // the Qt object name
  const char* caption = "";  // a label's, box's or button's caption
  int tab = -1;              // its place in its group's tab order; -1 for none
  // What assistive technology calls it; empty for the caption, or for the label
  // made just before it when `labelled`.
  const char* accessibleName = "";
  bool labelled = false;                         // the label made just before is its label
  std::string CarDefinition::*text = nullptr;    // a text field's car text
  bool CarDefinition::*flag = nullptr;           // a check box's flag
  ControlParent holds = ControlParent::Content;  // a group box: the parent it is to its controls
  Command command = Command::None;               // a button's
};

// The eleven parameter rows of the Create Car group, in parameter order. Each row
// is a label, a text field "Edit_<parameter>" and a trackbar "TrackBar_<parameter>",
// both named after the label's caption for assistive technology.
struct ParameterRowLabel {
  const char* name;
  const char* caption;
  int width;
};

constexpr int kContentWidth = 737;
constexpr int kContentHeight = 545;
constexpr int kParameterRowTop = 136;
constexpr int kParameterRowPitch = 24;
constexpr int kLabelX = 16, kLabelHeight = 13;
constexpr int kParameterEditX = 104, kParameterEditWidth = 33, kEditHeight = 21;
constexpr int kTrackBarX = 136, kTrackBarWidth = 265, kTrackBarHeight = 25;
// The places of the parameter rows' fields and trackbars in the Create Car group's
// tab order: the fields after the antislide boxes, the trackbars (no tab stops)
// after Save Car.
constexpr int kFirstParameterTab = 5, kFirstTrackBarTab = 33;

// Every control but the parameter rows, in creation order (later ones are drawn
// on top), group boxes before their contents.
std::span<const PlacedControl> LayoutControls();
std::span<const ParameterRowLabel> ParameterRowLabels();

// The items of RadioGroup_Car; the index is the car choice.
std::span<const char* const> CarChoices();
constexpr int kRadioItemX = 8, kRadioItemTop = 14, kRadioItemPitch = 14;
constexpr int kRadioItemWidth = 111, kRadioItemHeight = 14;
// Object name of radio item i: this prefix followed by i.
constexpr const char* kRadioItemPrefix = "RadioGroup_Car_Item";

}  // namespace qv
