// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended_decimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace qv {
namespace {

using Wide = unsigned __int128;

// A nonnegative integer in base 2^64, least significant limb first.
using BinaryInteger = std::vector<uint64_t>;

void MultiplyBy(BinaryInteger& x, uint64_t factor) {
  uint64_t carry = 0;
  for (uint64_t& limb : x) {
    const Wide product = Wide{limb} * factor + carry;
    limb = static_cast<uint64_t>(product);
    carry = static_cast<uint64_t>(product >> 64);
  }
  if (carry != 0) x.push_back(carry);
}

void MultiplyByPowerOfFive(BinaryInteger& x, int power) {
  constexpr uint64_t kFiveTo27 = 7450580596923828125u;  // the largest power of 5 below 2^64
  for (; power >= 27; power -= 27) MultiplyBy(x, kFiveTo27);
  uint64_t rest = 1;
  for (; power > 0; --power) rest *= 5;
  if (rest != 1) MultiplyBy(x, rest);
}

// x / 2^shift, which the caller knows to fit 128 bits; `inexact` tells whether bits were lost.
Wide ShiftedDown(const BinaryInteger& x, int shift, bool& inexact) {
  const auto word = static_cast<size_t>(shift / 64);
  const int bit = shift % 64;
  const auto at = [&](size_t i) { return i < x.size() ? x[i] : uint64_t{0}; };
  inexact = bit != 0 && at(word) << (64 - bit) != 0;
  for (size_t i = 0; i < word && i < x.size(); ++i) inexact = inexact || x[i] != 0;
  const auto part = [&](size_t i) {
    return bit == 0 ? at(i) : at(i) >> bit | at(i + 1) << (64 - bit);
  };
  return Wide{part(word)} | Wide{part(word + 1)} << 64;
}

BinaryInteger ShiftedUp(const BinaryInteger& x, int shift) {
  BinaryInteger result(static_cast<size_t>(shift / 64), 0);
  const int bit = shift % 64;
  uint64_t carry = 0;
  for (uint64_t limb : x) {
    result.push_back(bit == 0 ? limb : limb << bit | carry);
    carry = bit == 0 ? 0 : limb >> (64 - bit);
  }
  if (carry != 0) result.push_back(carry);
  return result;
}

void HalveInPlace(BinaryInteger& x) {
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = x[i] >> 1 | (i + 1 < x.size() ? x[i + 1] << 63 : 0);
  }
  if (!x.empty() && x.back() == 0) x.pop_back();
}

bool Less(const BinaryInteger& a, const BinaryInteger& b) {
  const auto at = [](const BinaryInteger& x, size_t i) { return i < x.size() ? x[i] : 0; };
  for (size_t i = std::max(a.size(), b.size()); i-- > 0;) {
    if (at(a, i) != at(b, i)) return at(a, i) < at(b, i);
  }
  return false;
}

// a -= b, where b <= a.
void Subtract(BinaryInteger& a, const BinaryInteger& b) {
  uint64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const uint64_t subtrahend = i < b.size() ? b[i] : 0;
    const uint64_t difference = a[i] - subtrahend - borrow;
    borrow = (a[i] < subtrahend || (a[i] == subtrahend && borrow != 0)) ? 1 : 0;
    a[i] = difference;
  }
}

// a / b by binary long division, for a quotient the caller knows to lie below 2^bits;
// `inexact` tells whether a remainder was left.
Wide Quotient(BinaryInteger a, const BinaryInteger& b, int bits, bool& inexact) {
  Wide quotient = 0;
  BinaryInteger shifted = ShiftedUp(b, bits - 1);
  for (int k = bits - 1; k >= 0; --k) {
    if (!Less(a, shifted)) {
      Subtract(a, shifted);
      quotient |= Wide{1} << k;
    }
    HalveInPlace(shifted);
  }
  inexact = std::any_of(a.begin(), a.end(), [](uint64_t limb) { return limb != 0; });
  return quotient;
}

std::string WideDigits(Wide x) {
  std::string text;
  for (; x != 0; x /= 10) text.insert(text.begin(), static_cast<char>('0' + x % 10));
  return text;
}

// floor(n x log10(2)) for |n| up to some 30,000.
int FloorLog10OfPowerOfTwo(int n) {
  const int64_t scaled = int64_t{n} * 301029995663981;  // log10(2) x 10^15, a little below
  return static_cast<int>(scaled >= 0 ? scaled / 1000000000000000
                                      : -((-scaled + 999999999999999) / 1000000000000000));
}

// Rounds the digits to `count`, to nearest, ties to even; `inexact` says that nonzero digits
// follow those given.
void RoundDigits(DecimalDigits& d, int count, bool inexact) {
  const auto size = static_cast<int>(d.digits.size());
  if (size <= count) {
    d.digits.append(count - size, '0');
    return;
  }
  const char first = d.digits[count];
  const bool beyondHalf =
      first > '5' || (first == '5' &&
                      (inexact || d.digits.find_first_not_of('0', count + 1) != std::string::npos));
  const bool tie = first == '5' && !beyondHalf;
  d.digits.resize(count);
  const bool up = beyondHalf || (tie && (d.digits.back() - '0') % 2 == 1);
  if (!up) return;
  int k = count - 1;
  for (; k >= 0 && d.digits[k] == '9'; --k) d.digits[k] = '0';
  if (k >= 0) {
    ++d.digits[k];
  } else {  // 99...9 became 100...0: one more place
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
  }
}

}  // namespace

DecimalDigits RoundedDecimal(Extended magnitude, int count) {
  uint64_t significand = magnitude.Significand();
  int exponent = magnitude.LastBitExponent();
  const int leading = std::countl_zero(significand);  // subnormals
  significand <<= leading;
  exponent -= leading;

  // The value m x 2^exponent lies from 2^(exponent + 63) to below twice that, so times
  // 10^scale it has 20 or 21 digits, below 2^72: enough to round to 19 digits, with a flag
  // for anything nonzero further down. m x 2^exponent x 10^scale is m x 5^scale shifted by
  // exponent + scale when the scale is positive, else m shifted, divided by 5^-scale.
  const int scale = 19 - FloorLog10OfPowerOfTwo(exponent + 63);
  bool inexact = false;
  Wide scaled = 0;
  BinaryInteger integer{significand};
  if (scale >= 0) {
    MultiplyByPowerOfFive(integer, scale);
    const int shift = exponent + scale;
    scaled = shift >= 0 ? ShiftedDown(ShiftedUp(integer, shift), 0, inexact)
                        : ShiftedDown(integer, -shift, inexact);
  } else {
    BinaryInteger divisor{1};
    MultiplyByPowerOfFive(divisor, -scale);
    scaled = Quotient(ShiftedUp(integer, exponent + scale), divisor, 72, inexact);
  }
  DecimalDigits result;
  result.digits = WideDigits(scaled);
  result.exponent = static_cast<int>(result.digits.size()) - scale;
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  RoundDigits(result, count, inexact);
  return result;
}

}  // namespace qv
