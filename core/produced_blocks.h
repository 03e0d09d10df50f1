// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "replace_file.h"

namespace qv {

// Output goes to the system one block at a time: one write per full block and a last
// one for the rest. Both sides of the save write this way.
inline constexpr size_t kWriteBlockSize = 64 * 1024;

using Producer = std::function<void(const ByteSink&)>;

// Gathers the pieces `produce` hands over into full blocks and gives each to `write`,
// then the rest (possibly empty): the system sees the same writes as for bytes given
// whole.
void WriteInBlocks(const Producer& produce, const std::function<void(std::string_view)>& write);

// How many bytes `produce` hands over, counted without keeping them: an in-place save
// reserves the room before it changes a byte.
size_t ProducedSize(const Producer& produce);

}  // namespace qv
