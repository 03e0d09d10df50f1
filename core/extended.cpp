// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended.h"

#include <algorithm>
#include <bit>

namespace qv {
namespace {

using Wide = unsigned __int128;

constexpr int kBias = Extended::kBias;
constexpr int kMaxBiased = 0x7FFF;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kQuietBit = uint64_t{1} << 62;
// The weight of a subnormal number's last significand bit, 2^-16445: the smallest step the
// format has.
constexpr int kMinLsbExponent = 1 - kBias - 63;
// What x87 hardware gives for an invalid operation ("real indefinite").
constexpr Extended kDefaultNan = Extended::FromBits(0xFFFF, 0xC000000000000000);

uint16_t SignBit(bool negative) { return negative ? 0x8000 : 0; }

Extended Infinity(bool negative) {
  return Extended::FromBits(SignBit(negative) | kMaxBiased, kIntegerBit);
}
Extended Zero(bool negative) { return Extended::FromBits(SignBit(negative), 0); }
Extended WithSign(Extended x, bool negative) { return negative != x.IsNegative() ? -x : x; }

// A finite value as significand x 2^exponent, the exponent being that of the last bit.
struct Unpacked {
  bool negative;
  int exponent;
  uint64_t significand;
};

Unpacked Unpack(Extended x) { return {x.IsNegative(), x.LastBitExponent(), x.Significand()}; }

// Shifts a nonzero (subnormal) significand up until its integer bit is set.
void Normalise(Unpacked& u) {
  const int shift = std::countl_zero(u.significand);
  u.significand <<= shift;
  u.exponent -= shift;
}

int HighestBit(Wide x) {
  const auto high = static_cast<uint64_t>(x >> 64);
  return high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<uint64_t>(x));
}

// The value significand x 2^exponent, plus something below its last bit when `sticky`,
// rounded to the format: to nearest, ties to even, to a subnormal number or zero below the
// normal range and to infinity above it. With `sticky` the caller gives at least 66
// significant bits, so the bits it stands for always fall below the rounding position.
Extended RoundAndPack(bool negative, int exponent, Wide significand, bool sticky) {
  if (significand == 0) return Zero(negative);
  int lsb = std::max(exponent + HighestBit(significand) - 63, kMinLsbExponent);
  const int shift = lsb - exponent;
  if (shift <= 0) {
    significand <<= -shift;  // exact: fewer than 64 bits were given
  } else {
    bool half = false;
    bool rest = sticky;
    if (shift > 128) {
      significand = 0;  // less than half the smallest step away from zero
    } else {
      half = (significand >> (shift - 1) & 1) != 0;
      if (shift > 1) rest = rest || (significand << (129 - shift)) != 0;
      significand = shift == 128 ? 0 : significand >> shift;
    }
    if (half && (rest || (significand & 1) != 0)) ++significand;
    if (significand >> 64 != 0) {  // rounded up to the next power of two
      significand >>= 1;
      ++lsb;
    }
  }
  const auto bits = static_cast<uint64_t>(significand);
  // A subnormal that rounded up to 2^63 becomes the smallest normal number here.
  const int biased = (bits & kIntegerBit) != 0 ? lsb + 63 + kBias : 0;
  if (biased >= kMaxBiased) return Infinity(negative);
  return Extended::FromBits(static_cast<uint16_t>(SignBit(negative) | biased), bits);
}

Extended Quietened(Extended x) {
  return Extended::FromBits(x.SignExponent(), x.Significand() | kQuietBit);
}
bool IsSignalling(Extended x) { return x.IsNan() && (x.Significand() & kQuietBit) == 0; }

// x87's choice between NaN operands: a quiet one over a signalling one, else the larger
// significand, else the positive one; always returned quiet.
Extended NanResult(Extended a, Extended b) {
  if (!a.IsNan()) return Quietened(b);
  if (!b.IsNan()) return Quietened(a);
  if (IsSignalling(a) != IsSignalling(b)) return Quietened(IsSignalling(a) ? b : a);
  if (a.Significand() != b.Significand()) {
    return Quietened(a.Significand() > b.Significand() ? a : b);
  }
  return Quietened(a.SignExponent() < b.SignExponent() ? a : b);
}

Extended Sum(Extended a, Extended b, bool subtract) {
  if (a.IsNan() || b.IsNan()) return NanResult(a, b);
  const bool bNegative = b.IsNegative() != subtract;
  if (a.IsInf() || b.IsInf()) {
    if (a.IsInf() && b.IsInf() && a.IsNegative() != bNegative) return kDefaultNan;
    return a.IsInf() ? a : Infinity(bNegative);
  }
  if (b.IsZero()) {
    // -0 + -0 is -0; any other sum of zeros is +0.
    return a.IsZero() ? Zero(a.IsNegative() && bNegative) : a;
  }
  if (a.IsZero()) return WithSign(b, bNegative);

  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  y.negative = bNegative;
  if (x.exponent < y.exponent) std::swap(x, y);
  // 62 spare bits below the larger operand: the smaller one's bits beyond them can only
  // decide a rounding, so they are kept as `sticky`. Two bits stay free above for the carry.
  constexpr int kSpare = 62;
  const Wide big = Wide{x.significand} << kSpare;
  Wide small = Wide{y.significand} << kSpare;
  const int distance = x.exponent - y.exponent;
  bool sticky = false;
  if (distance >= 128) {
    sticky = small != 0;
    small = 0;
  } else if (distance > 0) {
    sticky = (small << (128 - distance)) != 0;
    small >>= distance;
  }
  const int exponent = x.exponent - kSpare;
  if (x.negative == y.negative) return RoundAndPack(x.negative, exponent, big + small, sticky);
  // Only operands of equal exponent can cancel, and they leave no sticky bits.
  if (big >= small) {
    if (big == small) return Zero(false);  // x - x is +0 when rounding to nearest
    // The smaller operand is a little more than `small`: borrow one and keep the rest sticky.
    return RoundAndPack(x.negative, exponent, big - small - (sticky ? 1 : 0), sticky);
  }
  return RoundAndPack(y.negative, exponent, small - big, false);
}

}  // namespace

Extended Extended::FromInteger(int64_t value) {
  if (value == 0) return Extended();
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
  return RoundAndPack(negative, 0, magnitude, false);
}

Extended operator+(Extended a, Extended b) { return Sum(a, b, false); }
Extended operator-(Extended a, Extended b) { return Sum(a, b, true); }

Extended operator*(Extended a, Extended b) {
  if (a.IsNan() || b.IsNan()) return NanResult(a, b);
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsInf() || b.IsInf()) return a.IsZero() || b.IsZero() ? kDefaultNan : Infinity(negative);
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  return RoundAndPack(negative, x.exponent + y.exponent, Wide{x.significand} * y.significand,
                      false);
}

Extended operator/(Extended a, Extended b) {
  if (a.IsNan() || b.IsNan()) return NanResult(a, b);
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsInf()) return b.IsInf() ? kDefaultNan : Infinity(negative);
  if (b.IsInf()) return Zero(negative);
  if (b.IsZero()) return a.IsZero() ? kDefaultNan : Infinity(negative);
  if (a.IsZero()) return Zero(negative);
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  Normalise(x);
  Normalise(y);
  // Both significands lie in [2^63, 2^64), so the quotient of the shifted dividend has 64
  // or 65 bits; two more from the remainder make at least 66, and what remains is sticky.
  const Wide dividend = Wide{x.significand} << 64;
  Wide quotient = dividend / y.significand;
  Wide remainder = dividend % y.significand;
  for (int i = 0; i < 2; ++i) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= y.significand) {
      remainder -= y.significand;
      quotient |= 1;
    }
  }
  return RoundAndPack(negative, x.exponent - 64 - y.exponent - 2, quotient, remainder != 0);
}

bool operator==(Extended a, Extended b) {
  if (a.IsNan() || b.IsNan()) return false;
  if (a.IsZero() && b.IsZero()) return true;
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

bool operator<(Extended a, Extended b) {
  if (a.IsNan() || b.IsNan()) return false;
  if (a.IsZero() && b.IsZero()) return false;
  if (a.IsNegative() != b.IsNegative()) return a.IsNegative();
  // Within one sign the encoding orders the magnitudes: exponent first, then significand.
  const auto magnitudeLess = [](Extended x, Extended y) {
    return x.BiasedExponent() != y.BiasedExponent() ? x.BiasedExponent() < y.BiasedExponent()
                                                    : x.Significand() < y.Significand();
  };
  return a.IsNegative() ? magnitudeLess(b, a) : magnitudeLess(a, b);
}

Extended Extended::RoundedToInteger() const {
  if (IsNan()) return Quietened(*this);
  if (IsInf() || IsZero()) return *this;
  const Unpacked u = Unpack(*this);
  if (u.exponent >= 0) return *this;  // no bits below the units
  const int fractionBits = -u.exponent;
  if (fractionBits > 64) return Zero(u.negative);  // below one half
  const bool half = (u.significand >> (fractionBits - 1) & 1) != 0;
  const bool rest = fractionBits > 1 && (u.significand << (65 - fractionBits)) != 0;
  uint64_t integer = fractionBits == 64 ? 0 : u.significand >> fractionBits;
  if (half && (rest || (integer & 1) != 0)) ++integer;
  return RoundAndPack(u.negative, 0, integer, false);
}

int64_t Extended::ToInt64() const {
  if (!IsNormal()) return 0;
  const Unpacked u = Unpack(*this);
  const uint64_t magnitude = u.exponent >= 0 ? u.significand : u.significand >> -u.exponent;
  return static_cast<int64_t>(u.negative ? 0 - magnitude : magnitude);
}

}  // namespace qv
