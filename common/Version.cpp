#include "common/Version.h"

namespace vx {
const char* ProductVersion() noexcept { return VX_VERSION; }
}  // namespace vx
