// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The temporary files of a save all follow one pattern, ".qvcar-" with eight letters
// or digits and ".tmp", and each is locked by the save that made it while that runs.
// A temporary left by a save that was killed is then recognised and, once no process
// holds it, removed by the next save in its folder.

#include <string>

namespace qv {

// A fresh name of the pattern, after `prefix` ("dir/" or nothing). It does not grow
// with the target's name, so a target near the length limit still gets a temporary.
std::string TemporaryName(const std::string& prefix);
// The same with ".old" in place of ".tmp": where a save keeps the old car aside for a
// moment. No later save takes it for a leftover: where it stays, it is the old car.
std::string AsideName(const std::string& prefix);
bool IsTemporaryName(const std::string& name);
// Removes the temporaries in `folder` (the folder part of a target's path, with or
// without its separator) that no process holds. Only a
// tidying: what cannot be removed now stays for a later save.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace qv
