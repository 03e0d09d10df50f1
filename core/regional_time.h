// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qv {

struct LocalDateTime {
  int year, month, day;      // 2004, 8, 18
  int hour, minute, second;  // 0..23
};

// How the user's region writes a short date and a time.
struct RegionalSettings {
  // Short date pattern in the Windows manner: d, dd, M, MM, yy, yyyy and literal
  // text, e.g. "dd.MM.yyyy" or "M/d/yyyy".
  std::string shortDate;
  std::string timeSeparator;
  bool hourLeadingZero;
  bool twelveHour;
  std::string am, pm;
  bool designatorFirst;  // "PM 2:05:09" rather than "2:05:09 PM"
};

// M/d/yy, ":", no leading zero, 12-hour clock with "am"/"pm" after the time:
// used where LC_TIME is the C/POSIX locale or a setting cannot be read.
RegionalSettings FallbackRegionalSettings();
// Reads the user's settings: on POSIX the current LC_TIME locale, on Windows the
// user's locale with the changes made to it in the regional settings
// (regional_time_posix.cpp, regional_time_windows.cpp).
RegionalSettings RegionalSettingsFromLocale();

// The LC_TIME items a POSIX locale describes its dates and times with
// (nl_langinfo D_FMT, T_FMT, T_FMT_AMPM, AM_STR, PM_STR).
struct LocaleTimeFormats {
  std::string dateFormat, timeFormat, ampmFormat, am, pm;
};
// What RegionalSettingsFromLocale derives from those items.
RegionalSettings RegionalSettingsFromFormats(const LocaleTimeFormats& formats);
// The local clock now.
LocalDateTime LocalNow();

// "18.08.2004 14:05:09", "8/18/2004 2:05:09 PM": date, one blank, time.
std::string FormatDateTime(const LocalDateTime& when, const RegionalSettings& region);

}  // namespace qv
