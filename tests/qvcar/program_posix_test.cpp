// SPDX-License-Identifier: GPL-3.0-or-later
// qvcar on POSIX is built on the core alone: no Qt library in its dynamic section.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace qvtest {
namespace {

// The libraries the program names itself, read from its dynamic section: readelf reads a
// program built for any processor, where ldd would have to run it.
TEST(QvcarProgram, LinksNoQtLibrary) {
  std::unique_ptr<FILE, int (*)(FILE*)> readelf(::popen("readelf -d '" QV_QVCAR_PATH "' 2>&1", "r"),
                                                ::pclose);
  ASSERT_TRUE(readelf);
  std::string libraries;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, readelf.get())) > 0;) {
    libraries.append(buffer, n);
  }
  EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

}  // namespace
}  // namespace qvtest
