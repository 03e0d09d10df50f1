// SPDX-License-Identifier: GPL-3.0-or-later
// Two raw 80-bit operands and an operation: qv::Extended must give exactly what the x87
// hardware gives, bit for bit. Input: one byte choosing the operation, ten bytes for
// each operand (significand little-endian, then sign and exponent) and one byte for the
// digit count of RoundedDecimal; missing bytes read as zero.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "extended_vs_long_double.h"
#include "fuzz_support.h"

namespace qv {
namespace {

using differential::Case;
using differential::Operation;

// Raw bytes as an operand the hardware accepts: the integer bit is set to match the
// exponent, since unnormals and pseudo-denormals are no valid input.
Extended Operand(const uint8_t* bytes) {
  uint64_t significand;
  uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
  if ((signExponent & 0x7FFF) == 0) {
    significand &= ~kIntegerBit;
  } else {
    significand |= kIntegerBit;
  }
  return Extended::FromBits(signExponent, significand);
}

}  // namespace
}  // namespace qv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  uint8_t bytes[22] = {};
  std::memcpy(bytes, data, std::min(size, sizeof bytes));

  Case c;
  c.operation = static_cast<Operation>(bytes[0] % differential::kOperationCount);
  c.a = Operand(bytes + 1);
  c.b = Operand(bytes + 11);
  std::memcpy(&c.integer, bytes + 1, 8);
  c.digitCount = 1 + bytes[21] % differential::kMaxDigitCount;
  // ToInt64 wants an integral value: the operand rounded by the hardware.
  if (c.operation == Operation::kToInt64) {
    c.a = differential::FromLongDouble(std::nearbyint(differential::ToLongDouble(c.a)));
  }
  if (!differential::Admissible(c)) return 0;
  const std::string mismatch = differential::Mismatch(c);
  if (!mismatch.empty()) Broken("Extended differs from the x87 hardware", mismatch);
  return 0;
}
