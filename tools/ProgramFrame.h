#pragma once
// The frame the four programs share: run order, message boxes, the launchers' guarded run and
// the last-resort handler.
#include "tools/CommandLines.h"

#include <functional>
#include <span>
#include <string>

namespace vx::tools {

// Shows one of the programs' message boxes: catalogue text by key in the user's language, the
// default text otherwise, "%s1%" replaced when the message carries a value.
void ShowProgramMessage(const Message& message);

// VistaplexControl: attaches to the running host and runs one command's macro.
int RunController(std::span<const std::u16string> arguments);

using LauncherGrammar = CommandLineOutcome (*)(std::span<const std::u16string>, const FileExists&);

// The launchers: operating-system check, their grammar, then create the host, make it visible
// and run the macros inside the guard.
int RunLauncher(const ProgramIdentity& program, LauncherGrammar grammar, std::span<const std::u16string> arguments);

// Runs a program's body with its command-line arguments (program name excluded). An error the
// body does not handle is shown in the "Application Error" box and gives exit code 1.
int RunProgram(const std::function<int(std::span<const std::u16string>)>& body);

}  // namespace vx::tools
