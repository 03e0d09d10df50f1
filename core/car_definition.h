// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "packed_text_lines.h"

namespace qv {

// Everything that describes one car while it is edited. Every value but the three
// flags is a byte string held exactly as the window shows it: never parsed, trimmed
// or converted between character sets when stored. Fields are in window order,
// which is also the order the writer emits them in.
struct CarDefinition {
  std::string Name = "New_Car";
  std::string Author = "Unknown";
  // The lines as the user typed them.
  TextLines Description = {
      "New_Car is currently a copy of the basic car Glannet.",
      "This car is made by <an unknown author> at the date ",
      "2004.mm.dd.",
      "The car was created with the help of Dravek's QV Car ",
      "Creation Tool.",
  };
  bool antislide_1 = true;
  bool antislide_2 = true;
  bool antislide_3 = true;

  std::string acceleration = "200";
  std::string enginefriction = "0";
  std::string viscosity = "0,6";
  std::string nonslidesector = "0,2";
  std::string slidebraking = "40";
  std::string slidedeceleration = "70";
  std::string braking = "80";
  std::string steering = "2,5";
  std::string elasticity = "0,8";
  std::string grip = "250";
  std::string weight = "1000";

  std::string mask = "Zembra-pat.png";
  std::string mask_x = "0";
  std::string mask_y = "0";
  std::string mask_w = "32";
  std::string mask_h = "32";

  std::string image = "Zembra.png";
  std::string image_x = "0";
  std::string image_y = "0";
  std::string image_w = "52";
  std::string image_h = "31";
  std::string image_s = "2";

  std::string tire_y1x1 = "11,5";
  std::string tire_y1x2 = "22,0";
  std::string tire_y2x1 = "20,5";
  std::string tire_y2x2 = "22,0";

  std::string enginesample = "engine.wav";

  bool operator==(const CarDefinition&) const = default;
};

}  // namespace qv
