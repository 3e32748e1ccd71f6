#pragma once
// The control panel: the remote's page in this computer's default browser, paired at once by a
// one-time code in the address's fragment (as the QR code carries the token). The program makes
// the code and hands it to the browser itself, so no other program reads it.
#include "remote/core/Pairing.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace vx::remote {

// Posted to the running remote's window (by the add-in's ribbon or a second start with
// --control-panel): open the control panel.
UINT ControlPanelMessage();

// "http://127.0.0.1:<port>/#<code>": the address that pairs the browser with this code.
std::string ControlPanelAddress(std::uint16_t port, const std::string& code);

// Makes a fresh one-time code and opens its address with the shell. False when no code could
// be had or the shell could not open the address (the code then dies unused).
bool OpenControlPanel(Pairing& pairing, std::uint16_t port);

}  // namespace vx::remote
