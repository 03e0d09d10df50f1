// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace qv {

// An 80-bit extended-precision number, the format the car editor's decimal rules are
// defined in: sign, 15-bit biased exponent and a 64-bit significand whose top bit is the
// integer bit (set for normal numbers, clear for zero and subnormals). Every operation is
// done in integer arithmetic and rounded to nearest, ties to even, as x87 hardware does
// with its default control word, so the digits are the same on every processor.
//
// Special values follow the hardware too: an overflow gives an infinity, an invalid
// operation (inf - inf, 0 * inf, 0 / 0, inf / inf) gives the default NaN (negative, quiet,
// significand 0xC000000000000000), a NaN operand passes through quietened, and an
// underflow gives a subnormal number or zero without any error.
class Extended {
 public:
  static constexpr int kBias = 16383;  // of the exponent

  constexpr Extended() = default;  // +0

  // The raw encoding: bit 15 of signExponent is the sign, bits 0..14 the biased exponent.
  // Encodings x87 hardware refuses (an exponent without the integer bit) are not made by
  // any operation here and must not be passed in.
  static constexpr Extended FromBits(uint16_t signExponent, uint64_t significand) {
    Extended x;
    x.signExponent_ = signExponent;
    x.significand_ = significand;
    return x;
  }
  // Every 64-bit integer is exact in 64 significand bits.
  static Extended FromInteger(int64_t value);

  constexpr uint16_t SignExponent() const { return signExponent_; }
  constexpr uint64_t Significand() const { return significand_; }

  constexpr bool IsNegative() const { return (signExponent_ & 0x8000) != 0; }  // -0 too
  constexpr int BiasedExponent() const { return signExponent_ & 0x7FFF; }
  // For a finite value, the weight of the significand's last bit: the value is
  // Significand() x 2^LastBitExponent(). Subnormals share the smallest normal exponent.
  constexpr int LastBitExponent() const {
    return (BiasedExponent() == 0 ? 1 : BiasedExponent()) - kBias - 63;
  }
  constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
  constexpr bool IsInf() const {
    return BiasedExponent() == 0x7FFF && significand_ == uint64_t{1} << 63;
  }
  constexpr bool IsNan() const {
    return BiasedExponent() == 0x7FFF && significand_ != uint64_t{1} << 63;
  }
  // Zero and subnormal numbers are not normal, nor are infinities and NaNs.
  constexpr bool IsNormal() const { return BiasedExponent() != 0 && BiasedExponent() != 0x7FFF; }

  constexpr Extended operator-() const {
    return FromBits(static_cast<uint16_t>(signExponent_ ^ 0x8000), significand_);
  }
  constexpr Extended Abs() const {
    return FromBits(static_cast<uint16_t>(signExponent_ & 0x7FFF), significand_);
  }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);

  // IEEE comparison: -0 equals +0, a NaN is unordered (every comparison false but !=).
  friend bool operator==(Extended a, Extended b);
  friend bool operator<(Extended a, Extended b);
  friend bool operator!=(Extended a, Extended b) { return !(a == b); }
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator<=(Extended a, Extended b) { return a < b || a == b; }
  friend bool operator>=(Extended a, Extended b) { return b < a || a == b; }

  // The nearest integer, halfway going to the even one; the sign stays (-0,4 gives -0).
  // Infinities and NaNs come back as they are (a NaN quietened).
  Extended RoundedToInteger() const;
  // The integer this value holds. Only for an integral value from -2^63 to below 2^63.
  int64_t ToInt64() const;

 private:
  uint16_t signExponent_ = 0;
  uint64_t significand_ = 0;
};

}  // namespace qv
