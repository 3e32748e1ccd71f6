#pragma once
// The OSC switch, port and allowed senders as the window leaves them, in the remote control's
// settings file (Remote.ini, section [Osc]: Enabled=1, Port=8781, Allowed=192.168.1.20,10.0.0.5).
#include "remote/core/OscControls.h"

namespace vx::remote {

// What is stored; the defaults where nothing (or nothing readable) is. An entry of the list that
// is not an IPv4 address is left out.
StoredOsc ReadOscSettings();
void WriteOscSettings(const StoredOsc& settings);

}  // namespace vx::remote
