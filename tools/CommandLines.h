#pragma once
// The four programs' command-line grammars. Arguments exclude the program name.
#include "hostcontrol/ControllerCommands.h"
#include "tools/ProgramRules.h"

#include <array>
#include <functional>
#include <span>
#include <string>

namespace vx::tools {

// command row [index]. A row that is not an integer throws ConversionError, before the command
// is looked up.
CommandLineOutcome ParseControllerCommandLine(std::span<const std::u16string> arguments);

// Whether a file of that name exists (links followed, folders excluded).
using FileExists = std::function<bool(const std::u16string&)>;

// Launcher options: the letter after "-" and whether a value follows it in the same argument.
enum class OptionKind : std::uint8_t { Value, Flag };
struct LauncherOption {
    char16_t letter;
    OptionKind kind;
};
struct OptionSetting {
    char16_t letter;
    std::int32_t value;  // 0 for a flag; an invalid number also gives 0
    bool operator==(const OptionSetting&) const = default;
};

// Reads arguments 2 onward against the allowed options; nothing when one of them is not
// acceptable (the usage box follows).
std::optional<std::vector<OptionSetting>> ReadLauncherOptions(std::span<const std::u16string> options,
                                                              std::span<const LauncherOption> allowed);

// The show launcher's test for a session file: the extension, from the last "." not followed by
// "\" or ":", is ".vxs" once ASCII-lowered.
bool IsSessionFile(std::u16string_view fileName);

CommandLineOutcome ParseShowLauncherCommandLine(std::span<const std::u16string> arguments, const FileExists& fileExists);
CommandLineOutcome ParseTickerLauncherCommandLine(std::span<const std::u16string> arguments, const FileExists& fileExists);
CommandLineOutcome ParseTiledWallCommandLine(std::span<const std::u16string> arguments, const FileExists& fileExists);

}  // namespace vx::tools
