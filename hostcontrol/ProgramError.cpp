#include "hostcontrol/ProgramError.h"

namespace vx::hostcontrol {

std::u16string LastResortText(const std::u16string& kind, const std::u16string& message) {
    return kind + u": " + message;
}

}  // namespace vx::hostcontrol
