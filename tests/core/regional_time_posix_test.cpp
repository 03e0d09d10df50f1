// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX side of the regional settings and the clock: LC_TIME and TZ.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include "regional_time.h"

namespace qv {
namespace {

// The hour 14 brings out the twelve-hour form, and the one-digit month and minute show which
// fields are padded.
const LocalDateTime kAfternoon{2004, 8, 18, 14, 5, 9};

// Sets LC_TIME for one test and puts the previous one back.
class PinnedTimeLocale {
 public:
  // The previous name is copied into a string before the change, since the pointer setlocale
  // returns may be overwritten by the next call.
  explicit PinnedTimeLocale(const char* name) : previous_(std::setlocale(LC_TIME, nullptr)) {
    ok_ = std::setlocale(LC_TIME, name) != nullptr;
  }
  ~PinnedTimeLocale() { std::setlocale(LC_TIME, previous_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

TEST(RegionalTimeLocale, GermanLocale) {
  PinnedTimeLocale pin("de_DE.UTF-8");
  if (!pin.ok()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  const RegionalSettings region = RegionalSettingsFromLocale();
  EXPECT_EQ(region.shortDate, "dd.MM.yyyy");
  EXPECT_FALSE(region.twelveHour);
  EXPECT_EQ(FormatDateTime(kAfternoon, region), "18.08.2004 14:05:09");
}

TEST(RegionalTimeLocale, UsLocale) {
  PinnedTimeLocale pin("en_US.UTF-8");
  if (!pin.ok()) GTEST_SKIP() << "locale en_US.UTF-8 is not installed";
  const RegionalSettings region = RegionalSettingsFromLocale();
  EXPECT_EQ(region.shortDate, "M/d/yyyy");
  EXPECT_EQ(FormatDateTime(kAfternoon, region), "8/18/2004 2:05:09 PM");
  // Noon shows as 12 PM, not as 0.
  EXPECT_EQ(FormatDateTime({2004, 8, 18, 12, 0, 0}, region), "8/18/2004 12:00:00 PM");
}

TEST(RegionalTimeLocale, PlainCLocaleUsesFallback) {
  for (const char* name : {"C", "POSIX"}) {
    PinnedTimeLocale pin(name);
    ASSERT_TRUE(pin.ok()) << name;
    // With no usable regional pattern, the fallback uses a two-digit year and a lowercase pm.
    EXPECT_EQ(FormatDateTime(kAfternoon, RegionalSettingsFromLocale()), "8/18/04 2:05:09 pm")
        << name;
  }
}

TEST(RegionalTimeClock, LocalNowIsTheLocalTimeOfNow) {
  const char* previous = std::getenv("TZ");
  // The value is copied before setenv, which may invalidate the pointer getenv returned.
  const std::string saved = previous ? previous : "";
  // Five hours behind UTC all year round: a clock read as UTC shows up.
  setenv("TZ", "XYZ+5", 1);
  // tzset makes the C library read TZ again before LocalNow runs.
  tzset();
  const std::time_t before = std::time(nullptr);
  const LocalDateTime now = LocalNow();
  const std::time_t after = std::time(nullptr);
  // TZ is put back right after the reading, so the rest of the process keeps its own zone.
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();

  std::tm fields{};
  fields.tm_year = now.year - 1900;
  fields.tm_mon = now.month - 1;
  fields.tm_mday = now.day;
  fields.tm_hour = now.hour;
  fields.tm_min = now.minute;
  fields.tm_sec = now.second;
  // timegm reads the fields as UTC, and adding five hours turns XYZ local time into the epoch
  // second, which must lie between the two readings. A clock read as UTC would land five hours
  // past `after`.
  const std::time_t asUtc = timegm(&fields) + 5 * 3600;
  EXPECT_GE(asUtc, before);
  EXPECT_LE(asUtc, after);
}

}  // namespace
}  // namespace qv
