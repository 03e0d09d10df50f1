// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "car_survey.h"

namespace qv::cli {

// "line 23: "  gripp 300" is no key of the car format; grip keeps Glannet's 20": a
// note of the survey as qvcar tells it, in UTF-8 (not yet escaped for the terminal). A
// line passed over that looks like a key tells what that key's field holds instead:
// the starting car's value, where no other line gave it one.
std::string NoteUtf8(const SurveyNote& note);

// Why a file is no car, as check and write tell it.
inline constexpr char kNotACar[] = "not a car: no line has a key of the car format or \"End\"";

// Each note on standard error as "SHOWN: warning: NOTE", `shown` the file's name as
// the terminal shows it.
void PrintWarnings(std::string_view shown, const std::vector<SurveyNote>& notes);

}  // namespace qv::cli
