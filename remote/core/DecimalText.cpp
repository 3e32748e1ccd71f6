#include "remote/core/DecimalText.h"

#include "common/Latin1Text.h"

namespace vx::remote {

std::u16string DecimalText(std::int64_t value) {
    return WidenLatin1(std::to_string(value));
}

}  // namespace vx::remote
