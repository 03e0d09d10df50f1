#include "shown_fields.h"

#include "number_rules.h"

namespace qv::cli {
namespace {

using Member = std::string CarDefinition::*;

struct Flag {
  const char* label;  // the check box's caption
  bool CarDefinition::*member;
};
constexpr Flag kFlags[] = {
    {"antislide when nothing...", &CarDefinition::antislide_1},
    {"antislide when accelerating", &CarDefinition::antislide_2},
    {"antislide when braking", &CarDefinition::antislide_3},
};

// The fields below the parameters, named like their window controls.
struct Named {
  const char* label;
  Member member;
};
constexpr Named kPictureFields[] = {
    {"mask", &CarDefinition::mask},           {"mask_x", &CarDefinition::mask_x},
    {"mask_y", &CarDefinition::mask_y},       {"mask_w", &CarDefinition::mask_w},
    {"mask_h", &CarDefinition::mask_h},       {"image", &CarDefinition::image},
    {"image_x", &CarDefinition::image_x},     {"image_y", &CarDefinition::image_y},
    {"image_w", &CarDefinition::image_w},     {"image_h", &CarDefinition::image_h},
    {"image_s", &CarDefinition::image_s},     {"tire_y1x1", &CarDefinition::tire_y1x1},
    {"tire_y1x2", &CarDefinition::tire_y1x2}, {"tire_y2x1", &CarDefinition::tire_y2x1},
    {"tire_y2x2", &CarDefinition::tire_y2x2}, {"enginesample", &CarDefinition::enginesample},
};

}  // namespace

ShownFieldList ShownFields(const EditorState& state) {
  const CarDefinition& car = state.car;
  ShownFieldList list;
  std::vector<ShownField>* fields = &list.beforeLines;
  const auto shown = [&fields](std::string label, std::string_view text) {
    fields->push_back({std::move(label), true, text, {}});
  };
  const auto made = [&fields](std::string label, std::string text) {
    fields->push_back({std::move(label), false, {}, std::move(text)});
  };
  shown("name", car.Name);
  shown("author", car.Author);
  made("description", FormatInteger(static_cast<int64_t>(car.Description.size())));
  fields = &list.afterLines;
  for (const Flag& flag : kFlags) made(flag.label, car.*flag.member ? "on" : "off");
  for (const ParameterInfo& info : kParameters) {
    shown(info.name, car.*info.field);
    fields->back().position = state.positions[static_cast<int>(info.id)];
  }
  for (const Named& field : kPictureFields) shown(field.label, car.*field.member);
  shown("top speed", state.topSpeed);
  return list;
}

std::string DescriptionLineLabel(size_t number) { return "description " + std::to_string(number); }

}  // namespace qv::cli
