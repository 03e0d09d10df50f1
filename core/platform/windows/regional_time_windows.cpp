// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the regional settings and the clock: the user's locale as the
// regional settings show it (GetLocaleInfoEx, which includes the user's own changes)
// and the local time of the system clock.

#include <windows.h>

#include <optional>
#include <string>

#include "regional_time.h"

namespace qv {
namespace {

// The text of one locale item in Windows-1252, the car file's code page (a character
// it lacks becomes "?"); nothing when the item cannot be read.
std::optional<std::string> LocaleItem(LCTYPE item) {
  wchar_t wide[128];
  const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, wide, 128);
  if (length <= 0) return std::nullopt;
  char bytes[512];
  const int size =
      ::WideCharToMultiByte(1252, 0, wide, length - 1, bytes, sizeof bytes, nullptr, nullptr);
  if (size < 0 || (size == 0 && length > 1)) return std::nullopt;
  return std::string(bytes, static_cast<size_t>(size));
}

// "0" or "1" items; `fallback` where the item cannot be read.
bool LocaleFlag(LCTYPE item, bool fallback) {
  const auto text = LocaleItem(item);
  return text && !text->empty() ? *text != "0" : fallback;
}

}  // namespace

RegionalSettings RegionalSettingsFromLocale() {
  RegionalSettings region = FallbackRegionalSettings();
  if (auto date = LocaleItem(LOCALE_SSHORTDATE); date && !date->empty()) region.shortDate = *date;
  if (auto separator = LocaleItem(LOCALE_STIME)) region.timeSeparator = *separator;
  region.hourLeadingZero = LocaleFlag(LOCALE_ITLZERO, region.hourLeadingZero);
  // LOCALE_ITIME is "1" for the 24-hour clock.
  region.twelveHour = !LocaleFlag(LOCALE_ITIME, !region.twelveHour);
  region.designatorFirst = LocaleFlag(LOCALE_ITIMEMARKPOSN, region.designatorFirst);
  const auto am = LocaleItem(LOCALE_S1159), pm = LocaleItem(LOCALE_S2359);
  if (am && pm) {
    region.am = *am;
    region.pm = *pm;
  }
  return region;
}

LocalDateTime LocalNow() {
  SYSTEMTIME local;
  ::GetLocalTime(&local);
  return LocalDateTime{local.wYear, local.wMonth,  local.wDay,
                       local.wHour, local.wMinute, local.wSecond};
}

}  // namespace qv
