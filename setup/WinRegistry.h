#pragma once
// The registry as the setup rules see it (UserRegistration.h): reading the values of a key and
// carrying out changes, always in the 64-bit view, which is the one 64-bit PowerPoint reads.
#include "setup/UserRegistration.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vx::setup {

// The values of kReadValueNames the key holds (text of REG_SZ and REG_EXPAND_SZ unexpanded,
// REG_DWORD numbers); nothing when the key cannot be opened.
KeyValues ReadKeyValues(HKEY root, const std::u16string& key);

// Carries the changes out in order; false when any of them failed (the rest are still tried).
bool ApplyChanges(HKEY root, const std::vector<RegistryChange>& changes);

// The names of the key's subkeys; empty when it cannot be opened.
std::vector<std::u16string> SubkeyNames(HKEY root, const std::u16string& key, REGSAM view = KEY_WOW64_64KEY);

// A text value (REG_SZ or REG_EXPAND_SZ, unexpanded) of a key in the given view.
std::optional<std::u16string> ReadTextValue(HKEY root, const std::u16string& key, const wchar_t* name,
                                            REGSAM view = KEY_WOW64_64KEY);

}  // namespace vx::setup
