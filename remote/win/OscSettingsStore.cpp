#include "remote/win/OscSettingsStore.h"

#include "common/Latin1Text.h"
#include "common/ShellFolders.h"
#include "common/WinProduct.h"
#include "common/WinText.h"
#include "remote/core/Options.h"
#include "remote/win/PairingStore.h"

#include <windows.h>

namespace vx::remote {
namespace {

constexpr wchar_t kSection[] = L"Osc";

}  // namespace

StoredOsc ReadOscSettings() {
    StoredOsc settings;
    const std::u16string file = RemoteSettingsFile();
    if (file.empty()) return settings;
    settings.enabled = ::GetPrivateProfileIntW(kSection, L"Enabled", 0, AsWide(file)) == 1;
    const UINT port = ::GetPrivateProfileIntW(kSection, L"Port", settings.port, AsWide(file));
    if (port >= 1 && port <= 65535) settings.port = static_cast<std::uint16_t>(port);
    wchar_t list[4096] = {};
    ::GetPrivateProfileStringW(kSection, L"Allowed", L"", list, 4096, AsWide(file));
    const std::u16string text = FromWide(list);
    std::u16string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(u',');
        if (const std::optional<std::string> address = Ipv4Address(rest.substr(0, comma))) settings.allowed.push_back(*address);
        rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
    }
    return settings;
}

void WriteOscSettings(const StoredOsc& settings) {
    const std::u16string file = RemoteSettingsFile();
    if (file.empty()) return;
    product::CreateSettingsFolder(AppDataFolder());
    std::u16string list;
    for (const std::string& address : settings.allowed) list += (list.empty() ? u"" : u",") + WidenLatin1(address);
    ::WritePrivateProfileStringW(kSection, L"Enabled", settings.enabled ? L"1" : L"0", AsWide(file));
    ::WritePrivateProfileStringW(kSection, L"Port", AsWide(WidenLatin1(std::to_string(settings.port))), AsWide(file));
    ::WritePrivateProfileStringW(kSection, L"Allowed", AsWide(list), AsWide(file));
}

}  // namespace vx::remote
