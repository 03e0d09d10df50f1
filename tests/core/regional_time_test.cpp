#include "regional_time.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

namespace qv {
namespace {

const LocalDateTime kAfternoon{2004, 8, 18, 14, 5, 9};

RegionalSettings German() { return {"dd.MM.yyyy", ":", true, false, "", "", false}; }
RegionalSettings Us() { return {"M/d/yyyy", ":", false, true, "AM", "PM", false}; }

struct FormatCase {
  const char* name;
  RegionalSettings region;
  LocalDateTime when;
  const char* expected;
};

TEST(RegionalTimeFormat, WritesDateBlankTime) {
  const RegionalSettings designatorFirst{"yyyy-MM-dd", ":", true, true, "AM", "PM", true};
  const RegionalSettings dotted{"d.M.yy", ".", false, false, "", "", false};
  const FormatCase cases[] = {
      {"german", German(), kAfternoon, "18.08.2004 14:05:09"},
      {"german early", German(), {2004, 2, 1, 1, 2, 3}, "01.02.2004 01:02:03"},
      {"us", Us(), kAfternoon, "8/18/2004 2:05:09 PM"},
      {"fallback", FallbackRegionalSettings(), kAfternoon, "8/18/04 2:05:09 pm"},
      {"midnight", FallbackRegionalSettings(), {2004, 8, 18, 0, 0, 0}, "8/18/04 12:00:00 am"},
      {"noon", FallbackRegionalSettings(), {2004, 8, 18, 12, 0, 7}, "8/18/04 12:00:07 pm"},
      {"last am minute", Us(), {2004, 8, 18, 11, 59, 59}, "8/18/2004 11:59:59 AM"},
      {"designator first", designatorFirst, kAfternoon, "2004-08-18 PM 02:05:09"},
      {"designator first am", designatorFirst, {2004, 8, 18, 9, 5, 9}, "2004-08-18 AM 09:05:09"},
      {"other separator, no zeros", dotted, {2009, 3, 4, 9, 5, 9}, "4.3.09 9.05.09"},
      {"quoted letters",
       {"d 'de' M 'y' yyyy", ":", true, false, "", "", false},
       kAfternoon,
       "18 de 8 y 2004 14:05:09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.when, c.region), c.expected) << c.name;
  }
}

struct DeriveCase {
  const char* name;
  LocaleTimeFormats formats;
  LocalDateTime when;
  const char* expected;
};

// The derivation on the LC_TIME items of locales, installed here or not.
TEST(RegionalTimeDerive, FromLocaleFormats) {
  const DeriveCase cases[] = {
      {"de_DE", {"%d.%m.%Y", "%T", "", "", ""}, kAfternoon, "18.08.2004 14:05:09"},
      {"en_US", {"%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM"}, kAfternoon, "8/18/2004 2:05:09 PM"},
      {"en_US morning",
       {"%m/%d/%Y", "%r", "%I:%M:%S %p", "AM", "PM"},
       {2004, 1, 2, 0, 5, 9},
       "1/2/2004 12:05:09 AM"},
      {"month first, 24 hours",
       {"%D", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM"},
       {2004, 8, 18, 9, 5, 9},
       "8/18/04 9:05:09"},
      {"iso date", {"%F", "%R", "", "", ""}, {2004, 8, 1, 9, 5, 9}, "2004-08-01 09:05:09"},
      {"unpadded conversions",
       {"%e.%-m.%Y", "%k.%M.%S", "", "", ""},
       {2004, 8, 1, 9, 5, 9},
       "1.8.2004 9.05.09"},
      {"designator before the hour",
       {"%Y-%m-%d", "%p %I:%M:%S", "", "vorm.", "nachm."},
       kAfternoon,
       "2004-08-18 nachm. 02:05:09"},
      {"letters in the date",
       {"%d de %m de %Y", "%T", "", "", ""},
       kAfternoon,
       "18 de 08 de 2004 14:05:09"},
      {"month name: fallback date", {"%d %b %Y", "%T", "", "", ""}, kAfternoon, "8/18/04 14:05:09"},
      {"no time format: fallback clock",
       {"%d.%m.%Y", "", "", "", ""},
       kAfternoon,
       "18.08.2004 2:05:09 pm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(c.when, RegionalSettingsFromFormats(c.formats)), c.expected) << c.name;
  }
}

// Sets LC_TIME for one test and puts the previous one back.
class PinnedTimeLocale {
 public:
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
  EXPECT_EQ(FormatDateTime({2004, 8, 18, 12, 0, 0}, region), "8/18/2004 12:00:00 PM");
}

TEST(RegionalTimeLocale, PlainCLocaleUsesFallback) {
  for (const char* name : {"C", "POSIX"}) {
    PinnedTimeLocale pin(name);
    ASSERT_TRUE(pin.ok()) << name;
    EXPECT_EQ(FormatDateTime(kAfternoon, RegionalSettingsFromLocale()), "8/18/04 2:05:09 pm")
        << name;
  }
}

TEST(RegionalTimeClock, LocalNowIsTheLocalTimeOfNow) {
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  // Five hours behind UTC all year round: a clock read as UTC shows up.
  setenv("TZ", "XYZ+5", 1);
  tzset();
  const std::time_t before = std::time(nullptr);
  const LocalDateTime now = LocalNow();
  const std::time_t after = std::time(nullptr);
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
  const std::time_t asUtc = timegm(&fields) + 5 * 3600;
  EXPECT_GE(asUtc, before);
  EXPECT_LE(asUtc, after);
}

}  // namespace
}  // namespace qv
