// SPDX-License-Identifier: GPL-3.0-or-later
#include "extended_operands.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "car_error.h"
#include "long_double_rules.h"

namespace qv::differential {
namespace {

using Pair = std::pair<Extended, Extended>;
using Wide = unsigned __int128;

constexpr int kBias = Extended::kBias;
constexpr int kMaxBiased = 0x7FFE;
constexpr uint64_t kTop = uint64_t{1} << 63;
// The value of significand bit 0 at biased exponent 0 and 1: 2^-16445.
constexpr int kLowestBit = 1 - kBias - 63;

bool Coin(Random& r) { return r() & 1; }
int Uniform(Random& r, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(r);
}
// A random number below 2^n.
uint64_t Bits(Random& r, int n) { return n <= 0 ? 0 : n >= 64 ? r() : r() >> (64 - n); }
// A random odd number of exactly n bits.
uint64_t OddOfLength(Random& r, int n) {
  return n <= 1 ? 1 : Bits(r, n) | 1 | uint64_t{1} << (n - 1);
}
uint16_t Sign(bool negative) { return negative ? 0x8000 : 0; }
uint16_t Sign(Random& r) { return Sign(Coin(r)); }
Extended Number(uint16_t sign, int biased, uint64_t significand) {
  return Extended::FromBits(static_cast<uint16_t>(sign | biased), significand);
}
Extended Nudged(Extended x, int64_t ulps) {
  return Extended::FromBits(x.SignExponent(), x.Significand() + static_cast<uint64_t>(ulps));
}

// m x 2^e exactly, or nothing when that is out of range or would lose bits.
std::optional<Extended> Compose(bool negative, long e, uint64_t m) {
  if (m == 0) return Number(Sign(negative), 0, 0);
  const int shift = std::countl_zero(m);
  m <<= shift;
  const long biased = e - shift + 63 + kBias;
  if (biased > kMaxBiased) return std::nullopt;
  if (biased >= 1) return Number(Sign(negative), static_cast<int>(biased), m);
  const long right = 1 - biased;
  if (right >= 64 || (m & ((uint64_t{1} << right) - 1)) != 0) return std::nullopt;
  return Number(Sign(negative), 0, m >> right);
}

// A result magnitude 2^t for operands shaped to meet at t: mostly ordinary, often at the
// edges of overflow and of underflow (down to where everything rounds to zero).
int TargetExponent(Random& r) {
  switch (r() % 4) {
    case 0:
      return Uniform(r, 16384 - 24, 16384 + 2);
    case 1:
      return Uniform(r, -16382 - 70, -16382 + 4);
    default:
      return Uniform(r, -100, 100);
  }
}

std::string Digits(Random& r, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + r() % 10);
  return digits;
}

// ---- single operands ----

Extended RandomEncoding(Random& r) {
  const uint16_t sign = Sign(r);
  switch (r() % 16) {
    case 0:
      return Number(sign, 0, 0);
    case 1:
      return Number(sign, 0, r() >> Uniform(r, 1, 63));
    case 2:
      return Number(sign, 0x7FFF, kTop);
    case 3:  // quiet NaN
      return Number(sign, 0x7FFF, kTop | uint64_t{1} << 62 | Bits(r, Uniform(r, 0, 62)));
    case 4:  // signalling NaN
      return Number(sign, 0x7FFF, kTop | std::max<uint64_t>(Bits(r, Uniform(r, 1, 62)), 1));
    default:
      return Number(sign, Uniform(r, 1, kMaxBiased), kTop | r());
  }
}

uint64_t EdgeSignificand(Random& r) {
  switch (r() % 3) {
    case 0:
      return kTop | Bits(r, Uniform(r, 0, 8));
    case 1:
      return ~Bits(r, Uniform(r, 0, 8));
    default:
      return kTop | r();
  }
}

Extended NearEdge(Random& r) {
  const uint16_t sign = Sign(r);
  switch (r() % 3) {
    case 0:
      return Number(sign, Uniform(r, 1, 66), EdgeSignificand(r));
    case 1:
      return Number(sign, Uniform(r, kMaxBiased - 66, kMaxBiased), EdgeSignificand(r));
    default:
      return Number(sign, 0, EdgeSignificand(r) >> Uniform(r, 1, 63));
  }
}

Extended NearPowerOfTwo(Random& r) {
  const int biased = Coin(r) ? Uniform(r, kBias - 70, kBias + 70) : Uniform(r, 1, kMaxBiased);
  const uint64_t significand =
      Coin(r) ? kTop + Bits(r, Uniform(r, 0, 6)) : ~Bits(r, Uniform(r, 0, 6));
  return Number(Sign(r), biased, significand);
}

Extended SmallInteger(Random& r) {
  return FromLongDouble(static_cast<long double>(Uniform(r, -1000, 1000)));
}

// What the decimal rules produce: a parsed text (its gathered digits scaled by a power
// of ten), or a trackbar position times a step.
Extended RuleValue(Random& r) {
  if (r() % 4 == 0) return FromLongDouble(Uniform(r, 0, 40) * (Coin(r) ? 0.05L : 0.1L));
  std::string text = Digits(r, r() % 8 == 0 ? Uniform(r, 20, 30) : Uniform(r, 1, 19));
  text.insert(r() % (text.size() + 1), 1, ',');
  switch (r() % 10) {
    case 0:
      text += "E" + std::to_string(Uniform(r, -4960, 4940));
      break;
    case 1:
    case 2:
    case 3:
      text += "E" + std::to_string(Uniform(r, -40, 40));
      break;
  }
  if (Coin(r)) text.insert(0, 1, '-');
  try {
    return FromLongDouble(reference::ParseDecimal(text));
  } catch (const CarError&) {  // beyond the range
    return SmallInteger(r);
  }
}

Extended Special(Random& r) {
  static constexpr Extended kSpecials[] = {
      Extended::FromBits(0, 0),                        // 0
      Extended::FromBits(0x7FFF, kTop),                // infinity
      Extended::FromBits(0xFFFF, 0xC000000000000000),  // the default NaN
      Extended::FromBits(0x7FFF, 0xC000000000000001),  // a quiet NaN
      Extended::FromBits(0x7FFF, 0x8000000000000001),  // a signalling NaN
      Extended::FromBits(0x7FFE, ~uint64_t{0}),        // the largest finite number
      Extended::FromBits(0x0001, kTop),                // the smallest normal number
      Extended::FromBits(0x0000, 0x7FFFFFFFFFFFFFFF),  // the largest subnormal number
      Extended::FromBits(0x0000, 1),                   // the smallest subnormal number
      Extended::FromBits(0x3FFF, kTop),                // 1
      Extended::FromBits(0x3FFE, kTop),                // 0.5
      Extended::FromBits(0x4000, kTop),                // 2
  };
  const Extended x = kSpecials[r() % std::size(kSpecials)];
  return Coin(r) ? -x : x;
}

// ---- pairs for the binary operations ----

std::optional<Pair> Independent(Random& r) { return Pair{AnyOperand(r), AnyOperand(r)}; }

// Equal, opposite, neighbouring or of the same size: cancellation and comparisons.
std::optional<Pair> Related(Random& r) {
  const Extended a = AnyOperand(r);
  Extended b;
  switch (r() % 6) {
    case 0:
      b = a;
      break;
    case 1:
      b = -a;
      break;
    case 2:
      b = Nudged(Coin(r) ? a : -a, Coin(r) ? 1 + r() % 4 : -1 - int64_t(r() % 4));
      break;
    case 3:
      b = Number(Sign(r), std::clamp(a.BiasedExponent() + Uniform(r, -70, 70), 1, kMaxBiased),
                 kTop | r());
      break;
    case 4:
      b = Number(Sign(r), 0, 0);
      break;
    default:
      b = Number(Sign(r), a.BiasedExponent(), AnyOperand(r).Significand());
      break;
  }
  return Coin(r) ? Pair{a, b} : Pair{b, a};
}

// b brings exactly half an ulp of a (its lowest bit sits just below a's last place), or
// a hair more or less: the sum or difference is a tie or next to one.
std::optional<Pair> SumTie(Random& r) {
  const int biased =
      r() % 4 == 0 ? Uniform(r, 1, kMaxBiased) : Uniform(r, kBias - 100, kBias + 100);
  const Extended a = Number(Sign(r), biased, kTop | r());
  std::optional<Extended> b =
      Compose(Coin(r), a.LastBitExponent() - 1, OddOfLength(r, Uniform(r, 1, 64)));
  if (!b) return std::nullopt;
  if (r() % 3 == 0) b = Nudged(*b, Coin(r) ? 1 : -1);
  return Coin(r) ? Pair{a, *b} : Pair{*b, a};
}

std::optional<Pair> BothNearEdge(Random& r) { return Pair{NearEdge(r), NearEdge(r)}; }

// The inverse of an odd number modulo 2^128 (Newton's iteration doubles the correct bits).
Wide Inverse(Wide odd) {
  Wide x = odd;
  for (int i = 0; i < 6; ++i) x *= 2 - odd * x;
  return x;
}

int BitLength(Wide x) {
  const auto high = static_cast<uint64_t>(x >> 64);
  return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<uint64_t>(x));
}

// a = ma 2^ea and b = mb 2^eb with a random ea and eb such that the product's (or the
// quotient's) top bit is about 2^TargetExponent.
std::optional<Pair> Placed(Random& r, uint64_t ma, uint64_t mb, bool quotient) {
  const int top = TargetExponent(r);
  const long ea = Uniform(r, -16300, 16300);
  const long eb = quotient ? ea + BitLength(ma) - BitLength(mb) - top
                           : top - (BitLength(Wide{ma} * mb) - 1) - ea;
  const auto a = Compose(Coin(r), ea, ma);
  const auto b = Compose(Coin(r), eb, mb);
  if (!a || !b) return std::nullopt;
  return Pair{*a, *b};
}

// Odd factors whose product has exactly 65 bits: a tie at full precision, placed from
// overflow down to deep underflow.
std::optional<Pair> ProductTie(Random& r) {
  const int bu = Uniform(r, 2, 64);
  const int bv = 65 - bu + (Coin(r) ? 1 : 0);
  if (bv < 2 || bv > 64) return std::nullopt;
  const uint64_t u = OddOfLength(r, bu);
  const uint64_t v = OddOfLength(r, bv);
  if (Wide{u} * v >> 64 != 1) return std::nullopt;
  return Placed(r, u, v, false);
}

// Odd factors meeting at 2^-16446, half the smallest subnormal: every such product is a
// tie between two subnormal numbers.
std::optional<Pair> SubnormalProductTie(Random& r) {
  const int bu = Uniform(r, 1, 63);
  const uint64_t u = OddOfLength(r, bu);
  const uint64_t v = OddOfLength(r, Uniform(r, 1, 64 - bu));
  const long eu = Uniform(r, -16400, -50);
  const auto a = Compose(Coin(r), eu, u);
  const auto b = Compose(Coin(r), kLowestBit - 1 - eu, v);
  if (!a || !b) return std::nullopt;
  return Pair{*a, *b};
}

// u v = 2^63 + t (mod 2^64) for a small t: the low half of the 128-bit product, which
// rounding drops, is a hair from half (or, for a 127-bit product, from nothing).
std::optional<Pair> ProductNearTie(Random& r) {
  const uint64_t u = kTop | r() | 1;
  const auto t = static_cast<uint64_t>(Uniform(r, -64, 64));
  const auto v = static_cast<uint64_t>((kTop + t) * Inverse(u));
  if (v == 0) return std::nullopt;
  return Placed(r, u, v, false);
}

// a 2^65 = (2Q + 1) b - t for a small odd t: a / b = (Q + 1/2) / 2^64 - t / (b 2^65), a
// hair from halfway between two neighbours. An exact tie cannot happen at full precision.
std::optional<Pair> QuotientNearTie(Random& r) {
  const uint64_t b = (kTop >> 1) | Bits(r, 62) | 1;
  const auto t = static_cast<Wide>(static_cast<__int128>(2 * Uniform(r, -32, 31) + 1));
  const Wide twiceQPlusOne = (t * Inverse(b)) & ((Wide{1} << 65) - 1);
  if (twiceQPlusOne >> 64 == 0) return std::nullopt;  // Q below 2^63: fewer quotient bits
  const auto a = static_cast<uint64_t>((twiceQPlusOne * b - t) >> 65);
  if (a == 0) return std::nullopt;
  return Placed(r, a, b, true);
}

// Quotients W x 2^-16446 with W odd: ties between two subnormal numbers.
std::optional<Pair> SubnormalQuotientTie(Random& r) {
  const int bv = Uniform(r, 1, 20);
  const uint64_t v = OddOfLength(r, bv);
  const uint64_t w = OddOfLength(r, Uniform(r, 2, 64 - bv));
  const long eb = Uniform(r, 1, 300);
  const auto a = Compose(Coin(r), eb + kLowestBit - 1, w * v);
  const auto b = Compose(Coin(r), eb, v);
  if (!a || !b) return std::nullopt;
  return Pair{*a, *b};
}

// Random significands at exponents that put the product or quotient at an edge.
std::optional<Pair> AtEdge(Random& r, bool quotient) {
  const int target = TargetExponent(r) + kBias;  // the result's biased exponent, roughly
  const int ba = Uniform(r, 1, kMaxBiased);
  const int bb = quotient ? ba - target + kBias : target - ba + kBias;
  if (bb < 1 || bb > kMaxBiased) return std::nullopt;
  return Pair{Number(Sign(r), ba, EdgeSignificand(r)), Number(Sign(r), bb, EdgeSignificand(r))};
}
std::optional<Pair> ProductAtEdge(Random& r) { return AtEdge(r, false); }
std::optional<Pair> QuotientAtEdge(Random& r) { return AtEdge(r, true); }

Extended PowerOfTen(Random& r) {
  return FromLongDouble(reference::ParseDecimal("1E" + std::to_string(Uniform(r, -4950, 4931))));
}

// The operations of the rules: value / step, position x step, gathering digits
// (m x 10 + d), scaling by powers of ten, viscosity + enginefriction, a / sum.
std::optional<Pair> RuleArithmetic(Random& r) {
  switch (r() % 4) {
    case 0:
      return Pair{RuleValue(r), FromLongDouble(Coin(r) ? 0.05L : 0.1L)};
    case 1: {
      const auto m = static_cast<long double>(Bits(r, Uniform(r, 1, 64)));
      return Pair{FromLongDouble(m), Coin(r) ? FromLongDouble(10.0L) : SmallInteger(r)};
    }
    case 2:
      return Pair{RuleValue(r), PowerOfTen(r)};
    default:
      return Pair{RuleValue(r), RuleValue(r)};
  }
}

using PairShape = std::optional<Pair> (*)(Random&);
constexpr PairShape kSumShapes[] = {Independent, Related,      SumTie,
                                    SumTie,      BothNearEdge, RuleArithmetic};
constexpr PairShape kProductShapes[] = {
    Independent,         Related,       ProductTie,    ProductNearTie,
    SubnormalProductTie, ProductAtEdge, RuleArithmetic};
constexpr PairShape kQuotientShapes[] = {
    Independent,          Related,        QuotientNearTie, QuotientNearTie,
    SubnormalQuotientTie, QuotientAtEdge, RuleArithmetic};
constexpr PairShape kComparisonShapes[] = {Independent, Related, Related};

template <size_t N>
std::optional<Pair> PairFrom(const PairShape (&shapes)[N], Random& r) {
  return shapes[r() % N](r);
}

// ---- single-operand operations ----

Extended ForRounding(Random& r) {
  switch (r() % 4) {
    case 0:
      return AnyOperand(r);
    case 1: {  // k + 1/2, or a hair beside it
      const auto half = Compose(Coin(r), -1, 2 * Bits(r, Uniform(r, 0, 62)) + 1);
      return r() % 3 == 0 ? Nudged(*half, Coin(r) ? 1 : -1) : *half;
    }
    case 2:  // an integer part and a fraction
      return Number(Sign(r), Uniform(r, kBias - 3, kBias + 64), kTop | r());
    default:  // below 1
      return Number(Sign(r), Uniform(r, kBias - 70, kBias - 1), EdgeSignificand(r));
  }
}

int64_t AnyInteger(Random& r) {
  switch (r() % 16) {
    case 0:
      return INT64_MIN;
    case 1:
      return INT64_MAX;
    default: {
      const auto magnitude = static_cast<int64_t>(Bits(r, Uniform(r, 0, 63)));
      return Coin(r) ? -magnitude : magnitude;
    }
  }
}

Extended ForToInt64(Random& r) {
  if (Coin(r)) return FromLongDouble(static_cast<long double>(AnyInteger(r)));
  const long double x = ToLongDouble(Number(Sign(r), Uniform(r, kBias, kBias + 62), kTop | r()));
  return FromLongDouble(std::nearbyint(x));
}

// m x 2^-k whose decimal digits (m x 5^k, k of them after the point) are `count` digits
// followed by a 5: a tie when rounded to `count` digits.
std::optional<Extended> DecimalTie(Random& r, int count) {
  Wide low = 1;
  for (int i = 0; i < count; ++i) low *= 10;
  const Wide high = low * 10 - 1;
  const int k = Uniform(r, 0, 54);
  Wide five = 1;
  for (int i = 0; i < k; ++i) five *= 5;
  const Wide mLow = (low + five - 1) / five;
  const Wide mHigh = std::min<Wide>(high / five, ~uint64_t{0});
  if (mLow > mHigh) return std::nullopt;
  const Wide span = mHigh - mLow + 1;
  const Wide random = (Wide{r()} << 64 | r()) % span;
  auto m = static_cast<uint64_t>(mLow + random);
  m = k == 0 ? m / 10 * 10 + 5 : m | 1;
  if (m < mLow || m > mHigh) return std::nullopt;
  return Compose(Coin(r), -k, m);
}

Extended ForDecimal(Random& r, int count) {
  switch (r() % 4) {
    case 0: {
      const auto tie = DecimalTie(r, count);
      if (tie) return r() % 3 == 0 ? Nudged(*tie, Coin(r) ? 1 : -1) : *tie;
      return AnyOperand(r);
    }
    case 1:
      return RuleValue(r);
    default:
      return AnyOperand(r);
  }
}

int DigitCount(Random& r) {
  static constexpr int kCounts[] = {1, 2, 3, 6, 9, 15, 16, 17, kMaxDigitCount};
  return r() % 5 < 3 ? 18 : kCounts[r() % std::size(kCounts)];
}

}  // namespace

Extended AnyOperand(Random& r) {
  static constexpr struct {
    Extended (*make)(Random&);
    int weight;
  } kShapes[] = {{RandomEncoding, 6}, {NearEdge, 2},  {NearPowerOfTwo, 2},
                 {SmallInteger, 2},   {RuleValue, 5}, {Special, 3}};
  int pick = static_cast<int>(r() % 20);
  for (const auto& shape : kShapes) {
    if (pick < shape.weight) return shape.make(r);
    pick -= shape.weight;
  }
  return Special(r);
}

Case MakeCase(Operation operation, Random& r) {
  for (;;) {
    Case c;
    c.operation = operation;
    std::optional<Pair> pair;
    switch (operation) {
      case Operation::kAdd:
      case Operation::kSubtract:
        pair = PairFrom(kSumShapes, r);
        break;
      case Operation::kMultiply:
        pair = PairFrom(kProductShapes, r);
        break;
      case Operation::kDivide:
        pair = PairFrom(kQuotientShapes, r);
        break;
      case Operation::kEqual:
      case Operation::kLess:
        pair = PairFrom(kComparisonShapes, r);
        break;
      case Operation::kRoundedToInteger:
        c.a = ForRounding(r);
        break;
      case Operation::kToInt64:
        c.a = ForToInt64(r);
        break;
      case Operation::kFromInteger:
        c.integer = AnyInteger(r);
        break;
      case Operation::kRoundedDecimal:
        c.digitCount = DigitCount(r);
        c.a = ForDecimal(r, c.digitCount);
        break;
    }
    if (pair) std::tie(c.a, c.b) = *pair;
    const bool binary = operation <= Operation::kLess;
    if ((!binary || pair) && Admissible(c)) return c;
  }
}

}  // namespace qv::differential
