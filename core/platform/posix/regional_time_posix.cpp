// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX side of the regional settings and the clock: the C library's LC_TIME
// locale and localtime_r.

#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <ctime>
#include <string_view>

#include "regional_time.h"

namespace qv {
namespace {

// A null name, "C", "POSIX" and names such as "C.UTF-8" count as the plain locale, which gets the
// fallback settings.
bool IsPlainCLocale(const char* name) {
  const std::string_view n = name == nullptr ? "C" : name;
  return n == "C" || n == "POSIX" || n.substr(0, 2) == "C.";
}

}  // namespace

RegionalSettings RegionalSettingsFromLocale() {
  const char* name = std::setlocale(LC_TIME, nullptr);
  if (IsPlainCLocale(name)) return FallbackRegionalSettings();
  // A separate locale object built from the LC_TIME name lets nl_langinfo_l read its formats
  // without changing the process's locale.
  const locale_t locale = ::newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return FallbackRegionalSettings();
  const LocaleTimeFormats formats{
      ::nl_langinfo_l(D_FMT, locale),      ::nl_langinfo_l(T_FMT, locale),
      ::nl_langinfo_l(T_FMT_AMPM, locale), ::nl_langinfo_l(AM_STR, locale),
      ::nl_langinfo_l(PM_STR, locale),
  };
  ::freelocale(locale);
  return RegionalSettingsFromFormats(formats);
}

LocalDateTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar numbering.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace qv
