// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "regional_time.h"

namespace qv::cli {

// When a written car says it was generated: now on the local clock, or, where the
// environment sets SOURCE_DATE_EPOCH (the reproducible-builds convention), that many
// seconds after 1970-01-01 00:00:00 UTC, so that the same input gives the same bytes.
// Throws UsageError when SOURCE_DATE_EPOCH is no whole number of seconds from 0 up to
// the end of the year 9999.
LocalDateTime SaveTime();

}  // namespace qv::cli
