#pragma once
// The library's monitor table, as the overlay reads it: both calls build the table first when
// it is empty.
#include "library/monitors/MonitorOrder.h"

#include <cstdint>
#include <optional>

namespace vx::monitors {

std::int32_t MonitorCount();
// The entry at a clamped 1-based number; nothing when the table is empty.
std::optional<MonitorEntry> MonitorAt(std::int32_t number);

}  // namespace vx::monitors
