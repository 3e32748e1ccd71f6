#pragma once
// The bodies of the API's POSTs. POST /api/command: {"command":"next","row":2} with "index" for
// slideindex. The command word is looked up as the controller looks it up; the form is stricter:
// row and index must be JSON whole numbers, the row 0 or more and the index 1 or more (the
// controller's command line turns such values into 0 and 1; here they are a client's fault).
// Besides the controller's words, "endsession" ends every show and the session (its row is read
// as any other and not used). POST /api/pair: {"token":"..."}.
#include "hostcontrol/AddInMacros.h"
#include "l10n/Message.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vx::remote {

inline constexpr std::u16string_view kExitSessionMacro = u"!ExitVistaplexSession";
inline constexpr std::u16string_view kEndSessionCommand = u"endsession";

struct CommandRequest {
    std::u16string command;  // as the body gave it, for the window's "last command"
    std::int32_t row = 0;    // as given
    hostcontrol::MacroCall call;   // the controller's Run for it
};

// A refused body: status 400 with this message.
struct CommandRefusal {
    l10n::Message message;
};

std::variant<CommandRequest, CommandRefusal> ParseCommandRequest(std::string_view body);

// The token of a pairing request; nothing for any other body.
std::optional<std::string> PairRequestToken(std::string_view body);

}  // namespace vx::remote
