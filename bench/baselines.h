// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plainest ways to do what the reader and the writer do with the same bytes.
// The benchmarks divide the editor's throughput by these.

#include <cstddef>
#include <string>
#include <vector>

namespace qv::bench {

// Reads the file in blocks the size the reader uses and cuts it into lines at every
// line feed, each line gathered into one reused string: what any line reader must do
// at least. Returns the number of lines.
size_t SplitLines(const std::string& path);

// The same, keeping every line in a vector (the line feed dropped): what splitting
// costs when the lines are stored, as the reader stores description lines.
std::vector<std::string> KeepLines(const std::string& path);

// Maps `bytes` of new memory, writes one byte into every page and unmaps it: the
// least that storing that many bytes costs a process on this machine.
void TouchFreshMemory(size_t bytes);

// Replaces the file at `path` the way the writer does it, with nothing else: a new
// file beside it, all bytes in one write call, fsync, close, rename over the target.
void PlainReplace(const std::string& path, const std::string& bytes);

}  // namespace qv::bench
