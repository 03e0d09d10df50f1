// SPDX-License-Identifier: GPL-3.0-or-later
// The 80-bit arithmetic gives the x87 hardware's bits on every processor. A digest folds
// the results of many operations on varied operands into one number, recorded from x86-64
// hardware; every build checks it, the arm64 one included. On x86-64 the same digest is
// also computed in long double, so the recorded figure is the hardware's own.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "extended.h"

#if defined(__x86_64__)
#include "extended_vs_long_double.h"
#endif

namespace qv {
namespace {

// Recorded from long double on x86-64; the test below recomputes it there.
constexpr uint64_t kHardwareDigest = 0xC1FB77B938CA7884;
constexpr int kCases = 200'000;

// splitmix64: the same sequence on every processor and library, unlike std's distributions.
uint64_t Next(uint64_t& state) {
  uint64_t z = state += 0x9E3779B97F4A7C15;
  z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
  z = (z ^ z >> 27) * 0x94D049BB133111EB;
  return z ^ z >> 31;
}

constexpr uint64_t kTop = uint64_t{1} << 63;

// A valid encoding of some shape: subnormal or zero, near the bottom or the top of the
// range, short significands (whose sums and products tie), infinity or NaN, ordinary.
Extended Operand(uint64_t& state) {
  const uint64_t pick = Next(state);
  uint64_t significand = Next(state);
  const auto sign = static_cast<uint16_t>(pick & 1 ? 0x8000 : 0);
  const auto spread = static_cast<int>(pick >> 16 & 0xFFFF);
  int exponent = Extended::kBias - 300 + spread % 600;
  switch (pick >> 8 & 7) {
    case 0:
      return Extended::FromBits(sign, significand >> (1 + spread % 63));
    case 1:
      exponent = 1 + spread % 64;
      break;
    case 2:
      exponent = 0x7FFE - spread % 64;
      break;
    case 3:
      exponent = Extended::kBias - 4 + spread % 70;
      significand &= ~uint64_t{0} << (40 + spread % 24);
      break;
    case 4:
      // Infinity, or a quiet or signalling NaN.
      if (spread % 3 == 0) return Extended::FromBits(sign | 0x7FFF, kTop);
      return Extended::FromBits(sign | 0x7FFF, kTop | (significand >> 1) | 1);
    default:
      break;
  }
  return Extended::FromBits(static_cast<uint16_t>(sign | exponent), significand | kTop);
}

struct Digest {
  uint64_t value = 0xCBF29CE484222325;
  void Add(uint64_t word) { value = (value ^ word) * 0x100000001B3; }
  void Add(Extended x) {
    Add(x.SignExponent());
    Add(x.Significand());
  }
};

// The results of + - * /, rounding to an integer and the comparisons for every case.
template <class Operations>
uint64_t DigestOf(Operations&& operations) {
  uint64_t state = 0x5EED;
  Digest digest;
  for (int i = 0; i < kCases; ++i) {
    const Extended a = Operand(state);
    const Extended b = i % 5 == 0 ? Operand(state).Abs() : Operand(state);
    operations(a, b, digest);
  }
  return digest.value;
}

uint64_t ExtendedDigest() {
  return DigestOf([](Extended a, Extended b, Digest& digest) {
    for (Extended r : {a + b, a - b, a * b, a / b, a.RoundedToInteger()}) digest.Add(r);
    digest.Add(uint64_t{a == b} | uint64_t{a < b} << 1);
  });
}

TEST(ExtendedDigest, ManyResultsMatchTheRecordedHardwareBits) {
  EXPECT_EQ(ExtendedDigest(), kHardwareDigest);
}

#if defined(__x86_64__)
TEST(ExtendedDigest, TheRecordedDigestIsTheHardwares) {
  using differential::FromLongDouble;
  using differential::ToLongDouble;
  const uint64_t hardware = DigestOf([](Extended a, Extended b, Digest& digest) {
    const long double x = ToLongDouble(a);
    const long double y = ToLongDouble(b);
    for (long double r : {x + y, x - y, x * y, x / y, std::nearbyint(x)}) {
      digest.Add(FromLongDouble(r));
    }
    digest.Add(uint64_t{x == y} | uint64_t{x < y} << 1);
  });
  EXPECT_EQ(hardware, kHardwareDigest);
}
#endif

}  // namespace
}  // namespace qv
