// The command body of POST /api/command on arbitrary bytes: it is refused with a catalogue
// message, or it becomes a controller command whose macro and arguments keep the controller's
// limits (row 0 or more, index 1 or more) and whose word names a command of the table.
#include "remote/core/CommandRequest.h"
#include "hostcontrol/ControllerCommands.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = vx::remote::ParseCommandRequest(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* refusal = std::get_if<vx::remote::CommandRefusal>(&result)) {
        Require(!refusal->message.key.empty() && !refusal->message.defaultText.empty());
        if (refusal->message.value) Require(refusal->message.value->size() <= 40);
        return 0;
    }
    const auto& request = std::get<vx::remote::CommandRequest>(result);
    if (request.call.macro == vx::remote::kExitSessionMacro) {
        Require(request.call.arguments.empty() && request.row >= 0);
        return 0;
    }
    const vx::hostcontrol::TVistaplexCommandEntry* command = vx::hostcontrol::FindControllerCommand(request.command);
    Require(command != nullptr && request.call.macro == command->Macro);
    Require(!request.call.arguments.empty() && request.call.arguments.size() <= 2);
    Require(request.call.arguments[0].integer >= 0);
    if (command->Arguments == vx::hostcontrol::CommandArguments::RowAndIndex) Require(request.call.arguments[1].integer >= 1);
    return 0;
}
