#pragma once

#include "../date/time_zone_scope.h"

namespace tavrin::test {

// Pins the process's local time zone (the TZ variable) for one test, so that
// local-time results do not depend on the machine.
using ScopedTimeZone = TimeZoneScope;

} // namespace tavrin::test
