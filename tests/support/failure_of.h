// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an action that may fail ended with: the core's CarError, caught.

#include <functional>
#include <ostream>
#include <string>

namespace qvtest {

// The message of the CarError that `action` throws; "" when it throws none.
std::string FailureOf(const std::function<void()>& action);

// The message and the system's error number behind it; {"", 0} when nothing failed.
struct Failure {
  std::string message;
  int number = 0;
  bool operator==(const Failure&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Failure& failure);

Failure FailureWithNumberOf(const std::function<void()>& action);

}  // namespace qvtest
