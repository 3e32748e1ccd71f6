#include "remote/core/CommandRequest.h"

#include "remote/core/RemoteMessages.h"
#include "common/AsciiCase.h"
#include "common/Utf8.h"
#include "hostcontrol/ControllerCommands.h"

#include <boost/json.hpp>

#include <limits>
#include <optional>

namespace vx::remote {
namespace {

// A whole number of the 32-bit range; 2.0, "2" and 3000000000 are not.
std::optional<std::int32_t> WholeNumber(const boost::json::value& value) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min(), kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_int64() && value.get_int64() >= kMin && value.get_int64() <= kMax)
        return static_cast<std::int32_t>(value.get_int64());
    if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(kMax))
        return static_cast<std::int32_t>(value.get_uint64());
    return std::nullopt;
}

// Shown back in the message of an unknown command: at most this many characters.
constexpr std::size_t kShownCommandLength = 40;

}  // namespace

std::variant<CommandRequest, CommandRefusal> ParseCommandRequest(std::string_view body) {
    boost::json::parse_options options;
    options.max_depth = 4;
    boost::system::error_code error;
    const boost::json::value document = boost::json::parse(body, error, {}, options);
    if (error || !document.is_object()) return CommandRefusal{MalformedCommandMessage()};
    const boost::json::object& object = document.get_object();
    const boost::json::value* command = object.if_contains("command");
    if (!command || !command->is_string()) return CommandRefusal{MalformedCommandMessage()};

    const boost::json::string& word = command->get_string();
    const std::u16string commandText = Utf16FromUtf8(std::string_view(word.data(), word.size()));
    const hostcontrol::TVistaplexCommandEntry* entry = hostcontrol::FindControllerCommand(commandText);
    const bool endSession = AsciiLower(commandText) == kEndSessionCommand;
    if (!entry && !endSession) return CommandRefusal{UnknownCommandMessage(commandText.substr(0, kShownCommandLength))};

    const boost::json::value* rowValue = object.if_contains("row");
    const std::optional<std::int32_t> row = rowValue ? WholeNumber(*rowValue) : std::nullopt;
    if (!row) return CommandRefusal{NotAWholeNumberMessage()};
    // The page never sends these: a client bug must not reach every show or the wrong slide.
    if (*row < 0) return CommandRefusal{RowBelowZeroMessage()};
    if (endSession) return CommandRequest{commandText, *row, hostcontrol::MacroCall{std::u16string(kExitSessionMacro), true, {}}};
    std::optional<std::int32_t> index;
    if (const boost::json::value* indexValue = object.if_contains("index"); indexValue && !indexValue->is_null()) {
        index = WholeNumber(*indexValue);
        if (!index) return CommandRefusal{NotAWholeNumberMessage()};
        if (*index < 1) return CommandRefusal{IndexBelowOneMessage()};
    }
    return CommandRequest{commandText, *row, hostcontrol::ControllerMacroCall(*entry, *row, index)};
}

}  // namespace vx::remote

namespace vx::remote {

std::optional<std::string> PairRequestToken(std::string_view body) {
    boost::json::parse_options options;
    options.max_depth = 2;
    boost::system::error_code error;
    const boost::json::value document = boost::json::parse(body, error, {}, options);
    if (error || !document.is_object()) return std::nullopt;
    const boost::json::value* token = document.get_object().if_contains("token");
    if (!token || !token->is_string()) return std::nullopt;
    return std::string(token->get_string().data(), token->get_string().size());
}

}  // namespace vx::remote
