#pragma once
// Where the remote control keeps its secrets and settings, per user:
// - the token, the paired browsers and the controllers' keys in %LOCALAPPDATA%\Lumenwald\Vistaplex\Remote.dat, sealed
//   with the user's DPAPI key (the file is of no use to another user or on another computer, and
//   being local it does not travel with a roaming profile);
// - the switch for phones on the network in %APPDATA%\Lumenwald\Vistaplex\Remote.ini
//   ([Remote] AllowNetwork=1), where earlier versions kept the token in the clear.
#include "remote/core/Pairing.h"

#include <optional>
#include <string>

namespace vx::remote {

std::u16string PairingFile();         // empty when the folder is unknown
std::u16string RemoteSettingsFile();  // likewise

// 128 bits from the system's cryptographic generator.
std::optional<Pairing::Bits> SystemRandomBits();

// The stored token and devices. Without a readable Remote.dat (missing, cut short, not sealed
// by this user or not what SerializePairing writes), a token that Remote.ini still holds is
// taken over once (and removed from it), else a new token is made and no device is paired;
// `renew` makes a new token and forgets the browsers (the controllers keep their keys). What is
// returned has been stored; nothing when it cannot be.
std::optional<PairingState> ObtainPairing(bool renew);
// Seals and stores the state (replacing the file whole); false when it cannot.
bool StorePairing(const PairingState& state);

bool ReadAllowNetwork();
void WriteAllowNetwork(bool allow);

}  // namespace vx::remote
