// SPDX-License-Identifier: GPL-3.0-or-later
// The date line follows the user's regional settings as the registry holds them
// (HKCU\Control Panel\International, where the regional settings dialog and
// "reg add" put them). Each test runs in a process of its own and changes the
// settings before anything reads them: the system reads them once per process.

#include <windows.h>

#include <optional>
#include <regex>

#include "car_definition.h"
#include "car_file.h"
#include "windows_test_support.h"

namespace qvtest {
namespace {

// One value of the user's regional settings, changed for a test and put back after.
class RegionalValue {
 public:
  RegionalValue(const wchar_t* name, const std::wstring& value) : name_(name) {
    ok_ = ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0,
                          KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) == ERROR_SUCCESS;
    if (!ok_) return;
    wchar_t old[256];
    DWORD size = sizeof old;
    DWORD type = 0;
    if (::RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(old), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ) {
      old_ = std::wstring(old, size / sizeof(wchar_t)).c_str();
    }
    ok_ = Set(value);
  }
  ~RegionalValue() {
    if (key_ == nullptr) return;
    if (old_) {
      Set(*old_);
    } else {
      ::RegDeleteValueW(key_, name_);
    }
    ::RegCloseKey(key_);
  }
  bool ok() const { return ok_; }

 private:
  bool Set(const std::wstring& value) {
    return ::RegSetValueExW(key_, name_, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
  }

  HKEY key_ = nullptr;
  const wchar_t* name_;
  std::optional<std::wstring> old_;
  bool ok_ = false;
};

class WindowsRegionalSettings : public WindowsFolderTest {};

TEST_F(WindowsRegionalSettings, TwelveHourClockWithTheDesignatorFirst) {
  const RegionalValue date(L"sShortDate", L"yyyy-MM-dd");
  const RegionalValue time(L"sTimeFormat", L"tt hh.mm.ss");
  const RegionalValue am(L"s1159", L"vorm.");
  const RegionalValue pm(L"s2359", L"nachm.");
  ASSERT_TRUE(date.ok() && time.ok() && am.ok() && pm.ok());

  const qv::RegionalSettings region = qv::RegionalSettingsFromLocale();
  EXPECT_EQ(qv::FormatDateTime(kWhen, region), "2004-08-18 nachm. 02.05.09");
  EXPECT_EQ(qv::FormatDateTime({2004, 8, 18, 0, 5, 9}, region), "2004-08-18 vorm. 12.05.09");

  // The save reads them and the clock itself.
  qv::WriteCarFile(qv::CarDefinition(), In("now.car"));
  const std::string bytes = ReadBytes(dir_ / "now.car");
  EXPECT_TRUE(std::regex_search(
      bytes, std::regex("\r\n# Generated at: 20\\d\\d-\\d\\d-\\d\\d (vorm|nachm)\\. "
                        "(0\\d|1[0-2])\\.[0-5]\\d\\.[0-5]\\d\r\n\r\nCar\r\n")))
      << bytes.substr(0, 160);
}

TEST_F(WindowsRegionalSettings, TwentyFourHourClockWithoutLeadingZero) {
  const RegionalValue date(L"sShortDate", L"d/M/yy");
  const RegionalValue time(L"sTimeFormat", L"H:mm:ss");
  ASSERT_TRUE(date.ok() && time.ok());

  const qv::RegionalSettings region = qv::RegionalSettingsFromLocale();
  EXPECT_EQ(qv::FormatDateTime({2004, 8, 8, 9, 5, 9}, region), "8/8/04 9:05:09");
  EXPECT_EQ(qv::FormatDateTime(kWhen, region), "18/8/04 14:05:09");
}

}  // namespace
}  // namespace qvtest
