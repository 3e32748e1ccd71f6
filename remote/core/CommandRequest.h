#pragma once
// The body of POST /api/command: {"command":"next","row":2} with "index" for slideindex. The
// command word, row and index follow the controller's rules (Part of one command table); only
// the form differs: row and index must be JSON whole numbers in the 32-bit range.
#include "tools/ProgramCore.h"

#include <string>
#include <string_view>
#include <variant>

namespace vx::remote {

struct CommandRequest {
    std::u16string command;  // as the body gave it, for the window's "last command"
    std::int32_t row = 0;    // as given
    tools::MacroCall call;   // the controller's Run for it
};

// A refused body: status 400 with this message.
struct CommandRefusal {
    tools::Message message;
};

std::variant<CommandRequest, CommandRefusal> ParseCommandRequest(std::string_view body);

}  // namespace vx::remote
