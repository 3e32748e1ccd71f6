// The monitor order file reader on arbitrary bytes: decoding, parsing, every lookup the monitor
// table makes, and the integer syntax on whole values.
#include "library/monitors/MonitorOrder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = vx::monitors::DecodeProfileBytes(bytes);
    const vx::monitors::ProfileFile file = vx::monitors::ProfileFile::Parse(text);
    const vx::monitors::MonitorOrder order = vx::monitors::ReadMonitorOrder(file);
    if (order.Monitors.size() > static_cast<std::size_t>(vx::monitors::MaxMonitorOrderEntries)) __builtin_trap();
    if (!order.Monitors.empty()) {
        const std::size_t picked = vx::monitors::ClampMonitorNumber(order.VirtualWidth, order.Monitors.size());
        if (picked < 1 || picked > order.Monitors.size()) __builtin_trap();
    }
    vx::monitors::ParseProfileInteger(text);
    return 0;
}
