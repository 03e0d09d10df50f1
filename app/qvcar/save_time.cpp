// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_time.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "command_line.h"

namespace qv::cli {
namespace {

// SaveTime rejects any epoch above this bound before UtcDateTime sees it.
constexpr long long kLastSecondOf9999 = 253402300799;

LocalDateTime UtcDateTime(long long seconds) {
  using namespace std::chrono;
  // Splits the seconds into a whole UTC day and the time within it, with no time zone applied:
  // 86399 gives 1970-01-01 23:59:59, and 86400 gives 1970-01-02 00:00:00.
  const sys_seconds when{std::chrono::seconds(seconds)};
  const sys_days day = floor<days>(when);
  const year_month_day date(day);
  const hh_mm_ss time(when - day);
  return LocalDateTime{static_cast<int>(date.year()),
                       static_cast<int>(unsigned(date.month())),
                       static_cast<int>(unsigned(date.day())),
                       static_cast<int>(time.hours().count()),
                       static_cast<int>(time.minutes().count()),
                       static_cast<int>(time.seconds().count())};
}

}  // namespace

LocalDateTime SaveTime() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  // Only an unset variable falls back to the local clock; one set to an empty string fails the
  // check below.
  if (epoch == nullptr) return LocalNow();
  const std::string_view text = epoch;
  long long seconds = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars rejects a leading '+' or space and reports overflow as an error; '12s' leaves end
  // short of the text's end, and '-5' parses but fails the sign test.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0 ||
      seconds > kLastSecondOf9999) {
    throw UsageError("SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not '" +
                     std::string(text) + "'");
  }
  return UtcDateTime(seconds);
}

}  // namespace qv::cli
