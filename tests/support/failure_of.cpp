// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure_of.h"

#include "car_error.h"

namespace qvtest {

// The system error number is dropped.
std::string FailureOf(const std::function<void()>& action) {
  return FailureWithNumberOf(action).message;
}

std::ostream& operator<<(std::ostream& out, const Failure& failure) {
  return out << "\"" << failure.message << "\" (" << failure.number << ")";
}

// Only CarError is caught; any other exception propagates, and no exception gives {"", 0}.
Failure FailureWithNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const qv::CarError& e) {
    // The system error number rides along with the message.
    return {e.message(), e.systemError()};
  }
  return {};
}

}  // namespace qvtest
