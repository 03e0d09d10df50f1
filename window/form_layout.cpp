#include "form_layout.h"

namespace qv {
namespace {

using K = ControlKind;
using P = ControlParent;

constexpr ControlSpec kControls[] = {
    {"GroupBox_Create", K::GroupBox, P::Content, 8, 8, 417, 537, "Create Car"},
    {"GroupBox_Options", K::GroupBox, P::Content, 432, 8, 305, 161, "Options"},
    {"GroupBox_Help", K::GroupBox, P::Content, 432, 176, 305, 369, "Help"},

    {"Label_Name", K::Label, P::Create, 16, 24, 28, 13, "Name"},
    {"Edit_Name", K::Edit, P::Create, 104, 24, 113, 21, "New_Car"},
    {"Label_Author", K::Label, P::Create, 240, 24, 31, 13, "Author"},
    {"Edit_Author", K::Edit, P::Create, 288, 24, 113, 21, "Unknown"},
    {"Label_Description", K::Label, P::Create, 16, 48, 53, 13, "Description"},
    {"Memo_Description", K::Memo, P::Create, 104, 48, 297, 57,
     "New_Car is currently a copy of the basic car Glannet.\n"
     "This car is made by <an unknown author> at the date \n"
     "2004.mm.dd.\n"
     "The car was created with the help of Dravek's QV Car \n"
     "Creation Tool."},
    {"Label_antislide", K::Label, P::Create, 16, 112, 39, 13, "Antislide"},
    {"CheckBox_antislide_1", K::CheckBox, P::Create, 104, 112, 97, 17, "when nothing..."},
    {"CheckBox_antislide_2", K::CheckBox, P::Create, 200, 112, 113, 17, "when accelerating"},
    {"CheckBox_antislide_3", K::CheckBox, P::Create, 312, 112, 89, 17, "when braking"},

    {"Label_mask", K::Label, P::Create, 16, 400, 26, 13, "Mask"},
    {"Edit_mask", K::Edit, P::Create, 104, 400, 113, 21, "Zembra-pat.png"},
    {"Edit_mask_x", K::Edit, P::Create, 224, 400, 33, 21, "0"},
    {"Edit_mask_y", K::Edit, P::Create, 256, 400, 33, 21, "0"},
    {"Edit_mask_w", K::Edit, P::Create, 296, 400, 33, 21, "32"},
    {"Edit_mask_h", K::Edit, P::Create, 328, 400, 33, 21, "32"},
    {"Label_image", K::Label, P::Create, 16, 424, 29, 13, "Image"},
    {"Edit_image", K::Edit, P::Create, 104, 424, 113, 21, "Zembra.png"},
    {"Edit_image_x", K::Edit, P::Create, 224, 424, 33, 21, "0"},
    {"Edit_image_y", K::Edit, P::Create, 256, 424, 33, 21, "0"},
    {"Edit_image_w", K::Edit, P::Create, 296, 424, 33, 21, "52"},
    {"Edit_image_h", K::Edit, P::Create, 328, 424, 33, 21, "31"},
    {"Edit_image_s", K::Edit, P::Create, 368, 424, 33, 21, "2"},
    {"Label6", K::Label, P::Create, 224, 448, 7, 13, "X"},
    {"Label7", K::Label, P::Create, 256, 448, 7, 13, "Y"},
    {"Label4", K::Label, P::Create, 296, 448, 28, 13, "Width"},
    {"Label5", K::Label, P::Create, 328, 448, 31, 13, "Height"},
    {"Label8", K::Label, P::Create, 368, 448, 27, 13, "Scale"},
    {"Label2", K::Label, P::Create, 16, 448, 18, 13, "Tire"},
    {"Edit_tire_y1x1", K::Edit, P::Create, 104, 448, 33, 21, "11,5"},
    {"Edit_tire_y1x2", K::Edit, P::Create, 136, 448, 33, 21, "22,0"},
    {"Edit_tire_y2x1", K::Edit, P::Create, 104, 472, 33, 21, "20,5"},
    {"Edit_tire_y2x2", K::Edit, P::Create, 136, 472, 33, 21, "22,0"},
    {"Label9", K::Label, P::Create, 224, 472, 56, 13, "Top Speed:"},
    {"Label_TopSpeed", K::Label, P::Create, 296, 472, 105, 13, "acc. / (visc. + eng. fr.)"},
    {"Label3", K::Label, P::Create, 16, 496, 66, 13, "Enginesample"},
    {"Edit_enginesample", K::Edit, P::Create, 104, 496, 169, 21, "engine.wav"},
    {"Button_Save", K::Button, P::Create, 280, 496, 121, 25, "Save Car"},

    {"Button_Load", K::Button, P::Options, 16, 24, 121, 25, "Load Car"},
    {"RadioGroup_Car", K::RadioGroup, P::Options, 16, 56, 121, 89, "Car"},
    {"Button_Exit", K::Button, P::Options, 144, 24, 145, 25, "Exit"},
    {"Button_StartGraphic", K::DisabledButton, P::Options, 144, 56, 145, 25, "Start Graphic Tool"},
    {"Button_StartAudio", K::DisabledButton, P::Options, 144, 88, 145, 25, "Start Audio Tool"},
    {"Button_StartGame", K::DisabledButton, P::Options, 144, 120, 145, 25, "Start Quorvex"},

    {"Memo_Help", K::HelpMemo, P::Help, 16, 24, 273, 329, ""},
};

constexpr AccessibleLabel kAccessibleLabels[] = {
    {"Edit_Name", "Label_Name", "Name"},
    {"Edit_Author", "Label_Author", "Author"},
    {"Memo_Description", "Label_Description", "Description"},
    {"CheckBox_antislide_1", "", "Antislide when nothing..."},
    {"CheckBox_antislide_2", "", "Antislide when accelerating"},
    {"CheckBox_antislide_3", "", "Antislide when braking"},
    {"Edit_mask", "Label_mask", "Mask"},
    {"Edit_mask_x", "", "Mask X"},
    {"Edit_mask_y", "", "Mask Y"},
    {"Edit_mask_w", "", "Mask Width"},
    {"Edit_mask_h", "", "Mask Height"},
    {"Edit_image", "Label_image", "Image"},
    {"Edit_image_x", "", "Image X"},
    {"Edit_image_y", "", "Image Y"},
    {"Edit_image_w", "", "Image Width"},
    {"Edit_image_h", "", "Image Height"},
    {"Edit_image_s", "", "Image Scale"},
    {"Edit_tire_y1x1", "", "Tire 1, first number"},
    {"Edit_tire_y1x2", "", "Tire 1, second number"},
    {"Edit_tire_y2x1", "", "Tire 2, first number"},
    {"Edit_tire_y2x2", "", "Tire 2, second number"},
    {"Edit_enginesample", "Label3", "Enginesample"},
    {"Memo_Help", "", "Help"},
};

constexpr ParameterRowSpec kParameterRows[] = {
    {"Label_acceleration", "Acceleration", 59, "200", 20},
    {"Label_enginefriction", "Enginefriction", 64, "0", 0},
    {"Label_viscosity", "Viscosity", 41, "0,6", 12},
    {"Label_nonslidesector", "Nonslidesector", 70, "0,2", 4},
    {"Label_slidebraking", "Slidebraking", 58, "40", 8},
    {"Label_slidedeceleration", "Slidedeceleration", 81, "70", 14},
    {"Label1", "Braking", 36, "80", 16},
    {"Label20", "Steering", 39, "2,5", 25},
    {"Label_elasticity", "Elasticity", 41, "0,8", 8},
    {"Label_grip", "Grip", 19, "250", 25},
    {"Labell_weight", "Weight", 34, "1000", 20},
};

constexpr const char* kCarChoices[] = {"Tarvik", "Melbor", "Glannet", "Oxtrel", "Other Car..."};

constexpr const char* kTabOrder[] = {
    "Edit_Name",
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
    "TrackBar_acceleration",
    "TrackBar_enginefriction",
    "TrackBar_viscosity",
    "TrackBar_nonslidesector",
    "TrackBar_slidebraking",
    "TrackBar_slidedeceleration",
    "TrackBar_braking",
    "TrackBar_steering",
    "TrackBar_elasticity",
    "TrackBar_grip",
    "TrackBar_weight",
    "Edit_Author",
    "Button_Load",
    "RadioGroup_Car_Item0",
    "RadioGroup_Car_Item1",
    "RadioGroup_Car_Item2",
    "RadioGroup_Car_Item3",
    "RadioGroup_Car_Item4",
    "Button_Exit",
    "Button_StartGame",
    "Button_StartAudio",
    "Button_StartGraphic",
    "Memo_Help",
};

}  // namespace

std::span<const ControlSpec> LayoutControls() { return kControls; }
std::span<const AccessibleLabel> AccessibleLabels() { return kAccessibleLabels; }

std::span<const ParameterRowSpec> ParameterRows() { return kParameterRows; }
std::span<const char* const> CarChoices() { return kCarChoices; }
std::span<const char* const> TabOrder() { return kTabOrder; }

}  // namespace qv
