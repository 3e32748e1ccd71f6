#include "tools/IntegerText.h"

#include "common/IntegerSyntax.h"

namespace vx::tools {

std::optional<std::int32_t> TextToInteger(std::u16string_view text) {
    return ParseInteger(text, kProgramIntegerSyntax);
}

}  // namespace vx::tools
