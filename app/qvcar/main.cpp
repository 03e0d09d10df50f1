// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar: the car editor's loading, checking and saving of .car files, without a window.

#include <clocale>
#include <span>

#include "program.h"

int main(int argc, char** argv) {
  // Only the date line of a written car follows the user's region, as in the editor;
  // numbers, messages and everything else stay as they are everywhere.
  std::setlocale(LC_TIME, "");
  return qv::cli::RunProgram(std::span<const char* const>(argv + 1, argc - 1));
}
