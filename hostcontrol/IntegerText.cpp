#include "hostcontrol/IntegerText.h"

#include "common/IntegerSyntax.h"

namespace vx::hostcontrol {

std::optional<std::int32_t> TextToInteger(std::u16string_view text) {
    return ParseInteger(text, kProgramIntegerSyntax);
}

}  // namespace vx::hostcontrol
