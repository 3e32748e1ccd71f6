#include "remote/win/TokenStore.h"

#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "library/monitors/MonitorOrder.h"
#include "remote/core/Access.h"

#include <windows.h>
#include <bcrypt.h>
#include <shlobj.h>

#include <array>

namespace vx::remote {
namespace {

constexpr wchar_t kSection[] = L"Remote";
constexpr wchar_t kKey[] = L"Token";

std::optional<std::string> NewToken() {
    std::array<std::uint8_t, kTokenBytes> bits{};
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, bits.data(), static_cast<ULONG>(bits.size()),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return std::nullopt;
    return TokenText(bits);
}

std::string StoredToken(const std::u16string& file) {
    wchar_t text[64] = {};
    ::GetPrivateProfileStringW(kSection, kKey, L"", text, 64, AsWide(file));
    std::string token;
    for (const wchar_t* c = text; *c; ++c) token += *c < 0x80 ? static_cast<char>(*c) : '?';
    return token;
}

}  // namespace

std::u16string RemoteSettingsFile() {
    const std::u16string folder = monitors::MonitorOrderFolder(l10n::AppDataFolder());
    return folder.empty() ? folder : folder + u"\\Remote.ini";
}

std::optional<std::string> ObtainToken(bool replace) {
    const std::u16string file = RemoteSettingsFile();
    if (file.empty()) return std::nullopt;
    if (!replace) {
        std::string stored = StoredToken(file);
        if (IsTokenText(stored)) return stored;
    }
    std::optional<std::string> token = NewToken();
    if (!token) return std::nullopt;
    const std::u16string folder = monitors::MonitorOrderFolder(l10n::AppDataFolder());
    ::SHCreateDirectoryExW(nullptr, AsWide(folder), nullptr);
    const std::wstring wide(token->begin(), token->end());
    if (!::WritePrivateProfileStringW(kSection, kKey, wide.c_str(), AsWide(file))) return std::nullopt;
    // Read back: what the next start will find.
    if (StoredToken(file) != *token) return std::nullopt;
    return token;
}

}  // namespace vx::remote
