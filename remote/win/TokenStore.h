#pragma once
// The access token, kept per user in %APPDATA%\Lumenwald\Vistaplex\Remote.ini ([Remote] Token=).
#include <optional>
#include <string>

namespace vx::remote {

// The settings file's path; empty when the application-data folder is unknown.
std::u16string RemoteSettingsFile();

// The stored token, or a new one (128 bits from the system's cryptographic generator) stored
// first when there is none, the stored one is malformed, or `replace` asks for it. Nothing when
// a new token cannot be made or stored.
std::optional<std::string> ObtainToken(bool replace);

}  // namespace vx::remote
