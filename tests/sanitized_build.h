// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Under AddressSanitizer a process's peak memory is mostly the sanitizer's own
// bookkeeping (quarantine, shadow memory), so time and memory bounds are measured
// only in the plain build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif
