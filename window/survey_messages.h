// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "car_survey.h"

namespace qv {

// The error box's text for a file in which the reader finds no line of a car.
QString NotACarText(const QString& fileName);

// How many of the reader's passed-over lines the message lists by number.
constexpr size_t kListedNotes = 5;

// The information message after a load whose reader passed lines over: the first
// kListedNotes of `notes` with their line numbers, and how many more there are.
QString PassedOverText(const QString& fileName, const std::vector<SurveyNote>& notes);

}  // namespace qv
