#pragma once
// The frame of every program that drives the host (the four command-line programs and the
// remote control): its arguments, and the last-resort box for an error its body does not handle.
#include <functional>
#include <span>
#include <string>

namespace vx::hostcontrol {

// Runs a program's body with its command-line arguments (program name excluded). An error the
// body does not handle is shown in the "Application Error" box and gives exit code 1.
int RunProgram(const std::function<int(std::span<const std::u16string>)>& body);

}  // namespace vx::hostcontrol
