// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "car_error.h"

namespace qv {

// The caption of every message box: the program file's name without its folder,
// cut before its first ".", every letter after the first in lower case.
QString ApplicationTitle(const QString& programPath);

// The error box shows a failure's message with a "." appended when the message
// is not empty and its last character sorts after ".".
QString ErrorBoxText(const QString& message);

// A message box lays out its whole text, which for a hostile file's line quoted
// by a conversion message takes minutes (8 s for 1 MB). Longer than
// kShownMessageLength, a message is shown by its start and its end around " … ".
constexpr qsizetype kShownMessageLength = 1000;
QString ShownMessage(const QString& message);

// A core failure's message as the window shows it (see FailureTextUtf8). Of a
// message of more than 64 KiB only the start and the end are kept: what
// ShownMessage shows of it is the same.
QString CoreMessageText(const CarError& error);

}  // namespace qv
