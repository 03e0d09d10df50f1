/*
 * Holds the editor window's fixed layout as constant tables: the controls of the three group
 * boxes, the eleven parameter-row labels and the items of the car choice. Each table entry is
 * built at compile time by a small helper that fills only the members its kind uses and leaves the
 * rest at their defaults. The accessors at the end hand the arrays out as spans. Entries are meant
 * to be created in table order, so each group box comes before the controls placed in it, and a
 * label comes right before the field it names.
 */
#include "form_layout.h"

namespace qv {
namespace {

using K = ControlKind;
using P = ControlParent;
using Car = CarDefinition;

// A group box always sits on the window's content area; `holds` names the parent its own controls
// are placed in, which is how the Create, Options and Help groups get their contents.
constexpr PlacedControl Group(const char* name, P holds, Place place, const char* caption,
                              int tab) {
  return {.kind = K::GroupBox,
          .parent = P::Content,
          .place = place,
          .name = name,
          .caption = caption,
          .tab = tab,
          .holds = holds};
}

// Labels always go into the Create Car group and keep the default tab of -1, so they take no tab
// stop.
constexpr PlacedControl Label(const char* name, Place place, const char* caption) {
  return {.kind = K::Label, .parent = P::Create, .place = place, .name = name, .caption = caption};
}

// A text field named after the label made just before it.
constexpr PlacedControl LabelledField(std::string Car::*text, Place place, int tab) {
  // No object name or caption is set here: `labelled` makes the label created just before it the
  // field's name, so in kControls such a field must follow its label directly.
  return {.kind = K::TextField,
          .parent = P::Create,
          .place = place,
          .tab = tab,
          .labelled = true,
          .text = text};
}

// A text field that no single label names: its label's text and the column heading.
constexpr PlacedControl Field(std::string Car::*text, Place place, int tab,
                              const char* accessibleName) {
  // Used for the coordinate, size and tire fields, whose single shared label or column headings
  // name none of them alone, so each spells its own accessible name.
  return {.kind = K::TextField,
          .parent = P::Create,
          .place = place,
          .tab = tab,
          .accessibleName = accessibleName,
          .text = text};
}

constexpr PlacedControl Antislide(bool Car::*flag, const char* name, Place place,
                                  const char* caption, int tab, const char* accessibleName) {
  // The check box is bound to a bool member of the car; its caption is only the tail of a phrase,
  // so the accessible name repeats the shared "Antislide" label's word.
  return {.kind = K::AntislideBox,
          .parent = P::Create,
          .place = place,
          .name = name,
          .caption = caption,
          .tab = tab,
          .accessibleName = accessibleName,
          .flag = flag};
}

constexpr PlacedControl Button(P parent, const char* name, Place place, const char* caption,
                               int tab, Command command) {
  // The parent is a parameter because buttons sit in both the Create and the Options group; a
  // button left at Command::None is disabled, as for the three Start buttons below.
  return {.kind = K::Button,
          .parent = parent,
          .place = place,
          .name = name,
          .caption = caption,
          .tab = tab,
          .command = command};
}

// The Create group's tab numbers leave gaps for the parameter rows made elsewhere: with
// kFirstParameterTab at 5 their eleven fields take 5 to 15, and with kFirstTrackBarTab at 33 their
// trackbars take 33 to 43, so the Author field's 44 puts it after all of them. The description,
// top speed label, car choice and help box are written out in full because no helper covers their
// kinds.
constexpr PlacedControl kControls[] = {
    Group("GroupBox_Create", P::Create, {8, 8, 417, 537}, "Create Car", 0),
    Group("GroupBox_Options", P::Options, {432, 8, 305, 161}, "Options", 1),
    Group("GroupBox_Help", P::Help, {432, 176, 305, 369}, "Help", 2),

    Label("Label_Name", {16, 24, 28, 13}, "Name"),
    LabelledField(&Car::Name, {104, 24, 113, 21}, 0),
    Label("Label_Author", {240, 24, 31, 13}, "Author"),
    LabelledField(&Car::Author, {288, 24, 113, 21}, 44),
    Label("Label_Description", {16, 48, 53, 13}, "Description"),
    {.kind = K::Description,
     .parent = P::Create,
     .place = {104, 48, 297, 57},
     .name = "Memo_Description",
     .tab = 1,
     .labelled = true},
    Label("Label_antislide", {16, 112, 39, 13}, "Antislide"),
    Antislide(&Car::antislide_1, "CheckBox_antislide_1", {104, 112, 97, 17}, "when nothing...", 2,
              "Antislide when nothing..."),
    Antislide(&Car::antislide_2, "CheckBox_antislide_2", {200, 112, 113, 17}, "when accelerating",
              3, "Antislide when accelerating"),
    Antislide(&Car::antislide_3, "CheckBox_antislide_3", {312, 112, 89, 17}, "when braking", 4,
              "Antislide when braking"),

    Label("Label_mask", {16, 400, 26, 13}, "Mask"),
    LabelledField(&Car::mask, {104, 400, 113, 21}, 16),
    Field(&Car::mask_x, {224, 400, 33, 21}, 17, "Mask X"),
    Field(&Car::mask_y, {256, 400, 33, 21}, 18, "Mask Y"),
    Field(&Car::mask_w, {296, 400, 33, 21}, 19, "Mask Width"),
    Field(&Car::mask_h, {328, 400, 33, 21}, 20, "Mask Height"),
    Label("Label_image", {16, 424, 29, 13}, "Image"),
    LabelledField(&Car::image, {104, 424, 113, 21}, 21),
    Field(&Car::image_x, {224, 424, 33, 21}, 22, "Image X"),
    Field(&Car::image_y, {256, 424, 33, 21}, 23, "Image Y"),
    Field(&Car::image_w, {296, 424, 33, 21}, 24, "Image Width"),
    Field(&Car::image_h, {328, 424, 33, 21}, 25, "Image Height"),
    Field(&Car::image_s, {368, 424, 33, 21}, 26, "Image Scale"),
    Label("Label6", {224, 448, 7, 13}, "X"),
    Label("Label7", {256, 448, 7, 13}, "Y"),
    Label("Label4", {296, 448, 28, 13}, "Width"),
    Label("Label5", {328, 448, 31, 13}, "Height"),
    Label("Label8", {368, 448, 27, 13}, "Scale"),
    Label("Label2", {16, 448, 18, 13}, "Tire"),
    Field(&Car::tire_y1x1, {104, 448, 33, 21}, 27, "Tire 1, first number"),
    Field(&Car::tire_y1x2, {136, 448, 33, 21}, 28, "Tire 1, second number"),
    Field(&Car::tire_y2x1, {104, 472, 33, 21}, 29, "Tire 2, first number"),
    Field(&Car::tire_y2x2, {136, 472, 33, 21}, 30, "Tire 2, second number"),
    Label("Label9", {224, 472, 56, 13}, "Top Speed:"),
    {.kind = K::TopSpeedLabel,
     .parent = P::Create,
     .place = {296, 472, 105, 13},
     .name = "Label_TopSpeed",
     .caption = "acc. / (visc. + eng. fr.)"},
    Label("Label3", {16, 496, 66, 13}, "Enginesample"),
    LabelledField(&Car::enginesample, {104, 496, 169, 21}, 31),
    Button(P::Create, "Button_Save", {280, 496, 121, 25}, "Save Car", 32, Command::SaveCar),

    Button(P::Options, "Button_Load", {16, 24, 121, 25}, "Load Car", 0, Command::LoadCar),
    {.kind = K::CarChoice,
     .parent = P::Options,
     .place = {16, 56, 121, 89},
     .name = "RadioGroup_Car",
     .caption = "Car",
     .tab = 1},
    Button(P::Options, "Button_Exit", {144, 24, 145, 25}, "Exit", 2, Command::Exit),
    Button(P::Options, "Button_StartGraphic", {144, 56, 145, 25}, "Start Graphic Tool", 5,
           Command::None),
    Button(P::Options, "Button_StartAudio", {144, 88, 145, 25}, "Start Audio Tool", 4,
           Command::None),
    Button(P::Options, "Button_StartGame", {144, 120, 145, 25}, "Start Quorvex", 3, Command::None),

    {.kind = K::Help,
     .parent = P::Help,
     .place = {16, 24, 273, 329},
     .name = "Memo_Help",
     .tab = 0,
     .accessibleName = "Help"},
};

// Eleven rows, in the car's parameter order; each width is that label's own width in pixels, and
// the row's field and trackbar take their accessible names from the caption.
constexpr ParameterRowLabel kParameterRowLabels[] = {
    {"Label_acceleration", "Acceleration", 59},
    {"Label_enginefriction", "Enginefriction", 64},
    {"Label_viscosity", "Viscosity", 41},
    {"Label_nonslidesector", "Nonslidesector", 70},
    {"Label_slidebraking", "Slidebraking", 58},
    {"Label_slidedeceleration", "Slidedeceleration", 81},
    {"Label1", "Braking", 36},
    {"Label20", "Steering", 39},
    {"Label_elasticity", "Elasticity", 41},
    {"Label_grip", "Grip", 19},
    {"Labell_weight", "Weight", 34},
};

// The index into this array is the car choice, so "Other Car..." is choice 4.
constexpr const char* kCarChoices[] = {"Tarvik", "Melbor", "Glannet", "Oxtrel", "Other Car..."};

}  // namespace

// Each span views a static constexpr array, so it stays valid for the whole run and copies
// nothing.
std::span<const PlacedControl> LayoutControls() { return kControls; }
std::span<const ParameterRowLabel> ParameterRowLabels() { return kParameterRowLabels; }
std::span<const char* const> CarChoices() { return kCarChoices; }

}  // namespace qv
