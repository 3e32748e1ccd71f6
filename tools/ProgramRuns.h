#pragma once
// The run order the four programs share: catalogues, command line, message boxes, and the
// launchers' guarded run. They run inside RunProgram (hostcontrol/LastResortFrame.h).
#include "tools/CommandLines.h"

#include <span>
#include <string>

namespace vx::tools {

// VistaplexControl: attaches to the running host and runs one command's macro.
int RunController(std::span<const std::u16string> arguments);

using LauncherGrammar = CommandLineOutcome (*)(std::span<const std::u16string>, const FileExists&);

// The launchers: operating-system check, their grammar, then create the host, make it visible
// and run the macros inside the guard.
int RunLauncher(const ProgramIdentity& program, LauncherGrammar grammar, std::span<const std::u16string> arguments);

}  // namespace vx::tools
