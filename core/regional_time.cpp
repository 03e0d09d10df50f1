// SPDX-License-Identifier: GPL-3.0-or-later
#include "regional_time.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace qv {
namespace {

std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Short date patterns in the Windows manner: runs of d, M and y are the day, month
// and year (one letter: no leading zero; two: two digits; yy: the year's last two
// digits; three or more y: the full year). Text in single quotes is literal.
std::string FormatDate(const LocalDateTime& when, const std::string& pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'') {
      // Quoted text is copied as it stands; two quotes in a row are one quote.
      const size_t close = pattern.find('\'', i + 1);
      const size_t end = close == std::string::npos ? pattern.size() : close;
      if (end == i + 1) out += '\'';
      out.append(pattern, i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == 'd') {
      out += Padded(when.day, run >= 2 ? 2 : 1);
    } else if (c == 'M') {
      out += Padded(when.month, run >= 2 ? 2 : 1);
    } else if (c == 'y') {
      out += run >= 3 ? Padded(when.year, 4) : Padded(when.year % 100, run);
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

std::string FormatTime(const LocalDateTime& when, const RegionalSettings& region) {
  int hour = when.hour;
  if (region.twelveHour) {
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  std::string time = Padded(hour, region.hourLeadingZero ? 2 : 1) + region.timeSeparator +
                     Padded(when.minute, 2) + region.timeSeparator + Padded(when.second, 2);
  if (!region.twelveHour) return time;
  const std::string& designator = when.hour < 12 ? region.am : region.pm;
  if (designator.empty()) return time;
  return region.designatorFirst ? designator + " " + time : time + " " + designator;
}

// One conversion of a POSIX date or time format, e.g. "%d", "%-m", "%EY".
struct Conversion {
  char letter = 0;      // the conversion letter, 0 for literal text
  char flag = 0;        // '-', '_', '0' or 0
  std::string literal;  // the text when letter is 0
};

constexpr std::string_view kDefaultAmPmFormat = "%I:%M:%S %p";

// Splits a format into conversions and literal runs, expanding the composite
// conversions into their parts so that only single fields remain.
std::vector<Conversion> Parse(std::string_view format, std::string_view ampmFormat) {
  std::vector<Conversion> out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      if (out.empty() || out.back().letter != 0) out.push_back({});
      out.back().literal += format[i];
      continue;
    }
    ++i;
    char flag = 0;
    if (format[i] == '-' || format[i] == '_' || format[i] == '0' || format[i] == '^' ||
        format[i] == '#') {
      flag = format[i++];
    }
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
    if (i >= format.size()) break;
    std::string_view expansion;
    switch (format[i]) {
      case 'D':
        expansion = "%m/%d/%y";
        break;
      case 'F':
        expansion = "%Y-%m-%d";
        break;
      case 'T':
        expansion = "%H:%M:%S";
        break;
      case 'R':
        expansion = "%H:%M";
        break;
      case 'r':
        expansion = ampmFormat.empty() ? kDefaultAmPmFormat : ampmFormat;
        break;
    }
    if (format[i] == '%') {
      if (out.empty() || out.back().letter != 0) out.push_back({});
      out.back().literal += '%';
    } else if (!expansion.empty()) {
      // The default stops a T_FMT_AMPM that names %r from expanding forever.
      for (auto& part : Parse(expansion, kDefaultAmPmFormat)) out.push_back(part);
    } else {
      out.push_back({format[i], flag, {}});
    }
  }
  return out;
}

bool Unpadded(const Conversion& c) { return c.flag == '-' || c.flag == '_'; }

// POSIX locales pad day, month and hour, but the United States writes 8/18/2004 and
// 2:05:09 PM. The rule: a locale whose short date begins with the month (month/day/
// year, the order of the US and the few regions that follow its conventions) shows
// no leading zeros in the date or on the hour. Any other locale takes them from its conversions:
// %d, %m, %H and %I pad; %e, %k, %l and the "-"/"_" flags do not.
bool MonthFirst(const std::vector<Conversion>& date) {
  for (const auto& c : date) {
    if (c.letter != 0) return c.letter == 'm';
  }
  return false;
}

// Quotes literal letters that the pattern would otherwise read as fields.
void AppendLiteral(std::string& pattern, const std::string& text) {
  for (char c : text) {
    if (c == '\'') {
      pattern += "''";
    } else if (c == 'd' || c == 'M' || c == 'y') {
      pattern += '\'';
      pattern += c;
      pattern += '\'';
    } else {
      pattern += c;
    }
  }
}

// Nothing but day, month, year and literal text fits a short date; a locale whose
// date needs more (month names, weekdays) keeps the fallback date.
std::string ShortDatePattern(const std::vector<Conversion>& date, bool usStyle) {
  std::string pattern;
  for (const auto& c : date) {
    const bool pad = !usStyle && !Unpadded(c);
    switch (c.letter) {
      case 0:
        AppendLiteral(pattern, c.literal);
        break;
      case 'd':
        pattern += pad ? "dd" : "d";
        break;
      case 'e':
        pattern += "d";
        break;
      case 'm':
        pattern += pad ? "MM" : "M";
        break;
      case 'Y':
        pattern += "yyyy";
        break;
      case 'y':
        pattern += "yy";
        break;
      default:
        return FallbackRegionalSettings().shortDate;
    }
  }
  return pattern.empty() ? FallbackRegionalSettings().shortDate : pattern;
}

// Takes the clock from the hour conversion (%H/%k: 24 hours, %I/%l: 12), the
// separator from the text between hour and minute, and the designator's place from
// whether %p comes before the hour. A time without an hour keeps the fallback.
void ReadTime(const std::vector<Conversion>& time, bool usStyle, RegionalSettings& region) {
  size_t hour = 0;
  while (hour < time.size() &&
         (time[hour].letter == 0 || !std::strchr("HIkl", time[hour].letter))) {
    ++hour;
  }
  if (hour == time.size()) return;
  const Conversion& h = time[hour];
  region.twelveHour = h.letter == 'I' || h.letter == 'l';
  region.hourLeadingZero = !usStyle && (h.letter == 'H' || h.letter == 'I') && !Unpadded(h);
  if (hour + 1 < time.size() && time[hour + 1].letter == 0) {
    region.timeSeparator = time[hour + 1].literal;
  }
  region.designatorFirst = false;
  for (size_t i = 0; i < hour; ++i) {
    if (time[i].letter == 'p' || time[i].letter == 'P') region.designatorFirst = true;
  }
}

}  // namespace

RegionalSettings FallbackRegionalSettings() {
  return RegionalSettings{"M/d/yy", ":", false, true, "am", "pm", false};
}

RegionalSettings RegionalSettingsFromFormats(const LocaleTimeFormats& formats) {
  const auto date = Parse(formats.dateFormat, formats.ampmFormat);
  const bool usStyle = MonthFirst(date);
  RegionalSettings region = FallbackRegionalSettings();
  region.shortDate = ShortDatePattern(date, usStyle);
  // An empty time format leaves the fallback clock in place.
  ReadTime(Parse(formats.timeFormat, formats.ampmFormat), usStyle, region);
  if (!formats.am.empty() && !formats.pm.empty()) {
    region.am = formats.am;
    region.pm = formats.pm;
  }
  return region;
}

std::string FormatDateTime(const LocalDateTime& when, const RegionalSettings& region) {
  return FormatDate(when, region.shortDate) + " " + FormatTime(when, region);
}

}  // namespace qv
