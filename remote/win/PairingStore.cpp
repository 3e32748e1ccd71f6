#include "remote/win/PairingStore.h"

#include "common/Raii.h"
#include "common/ShellFolders.h"
#include "common/WinFile.h"
#include "common/WinProduct.h"
#include "common/WinText.h"

#include <windows.h>
#include <bcrypt.h>
#include <dpapi.h>

#include <algorithm>
#include <iterator>

namespace vx::remote {
namespace {

constexpr wchar_t kSection[] = L"Remote";
constexpr wchar_t kTokenKey[] = L"Token";
constexpr wchar_t kAllowNetworkKey[] = L"AllowNetwork";

void LocalFreeQuietly(BYTE* memory) noexcept { ::LocalFree(memory); }
// What the DPAPI functions allocate.
using UniqueLocalBytes = UniqueAny<NullIsInvalid<BYTE*, LocalFreeQuietly>>;

std::optional<std::string> Seal(const std::string& text) {
    DATA_BLOB in{static_cast<DWORD>(text.size()), reinterpret_cast<BYTE*>(const_cast<char*>(text.data()))};
    DATA_BLOB out{};
    const bool sealed =
        ::CryptProtectData(&in, L"Vistaplex Remote", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out) != FALSE;
    const UniqueLocalBytes owned(out.pbData);
    if (!sealed) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.pbData), out.cbData);
}

std::optional<std::string> Unseal(const std::string& bytes) {
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
    DATA_BLOB out{};
    const bool unsealed =
        ::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out) != FALSE;
    const UniqueLocalBytes owned(out.pbData);
    if (!unsealed) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.pbData), out.cbData);
}

std::optional<PairingState> StoredPairing() {
    std::string bytes;
    if (!ReadWholeFile(AsWide(PairingFile()), FILE_SHARE_READ, bytes)) return std::nullopt;
    const std::optional<std::string> text = Unseal(bytes);
    return text ? ParsePairing(*text) : std::nullopt;
}

// The token an earlier version left in Remote.ini, in the clear.
std::optional<std::string> OldToken() {
    wchar_t text[64] = {};
    ::GetPrivateProfileStringW(kSection, kTokenKey, L"", text, 64, AsWide(RemoteSettingsFile()));
    std::string token;
    for (const wchar_t* c = text; *c; ++c) token += *c < 0x80 ? static_cast<char>(*c) : '?';
    if (!IsTokenText(token)) return std::nullopt;
    return token;
}

bool WriteWholeFile(const std::u16string& path, const std::string& bytes) {
    const std::u16string temporary = path + u".new";
    {
        UniqueFileHandle file(::CreateFileW(AsWide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (!file || !::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size() || !::FlushFileBuffers(file.get()))
            return false;
    }
    return ::MoveFileExW(AsWide(temporary), AsWide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

std::u16string PairingFile() {
    const std::u16string folder = product::SettingsFolderBelow(LocalAppDataFolder());
    return folder.empty() ? folder : folder + u"\\Remote.dat";
}

std::u16string RemoteSettingsFile() {
    const std::u16string folder = product::SettingsFolderBelow(AppDataFolder());
    return folder.empty() ? folder : folder + u"\\Remote.ini";
}

std::optional<Pairing::Bits> SystemRandomBits() {
    Pairing::Bits bits{};
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, bits.data(), static_cast<ULONG>(bits.size()),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return std::nullopt;
    return bits;
}

bool StorePairing(const PairingState& state) {
    const std::u16string file = PairingFile();
    if (file.empty()) return false;
    product::CreateSettingsFolder(LocalAppDataFolder());
    const std::optional<std::string> sealed = Seal(SerializePairing(state));
    return sealed && WriteWholeFile(file, *sealed) && StoredPairing() == state;
}

std::optional<PairingState> ObtainPairing(bool renew) {
    if (PairingFile().empty()) return std::nullopt;
    std::optional<PairingState> stored = StoredPairing();
    if (stored && !renew) return stored;
    PairingState state;
    // A new token ends the browsers' sessions; the controllers' keys were never made from it.
    if (stored)
        std::copy_if(stored->devices.begin(), stored->devices.end(), std::back_inserter(state.devices),
                     [](const Device& device) { return device.kind == DeviceKind::Controller; });
    if (const std::optional<std::string> old = renew ? std::nullopt : OldToken()) {
        state.token = *old;
    } else {
        const std::optional<Pairing::Bits> bits = SystemRandomBits();
        if (!bits) return std::nullopt;
        state.token = TokenText(*bits);
    }
    if (!StorePairing(state)) return std::nullopt;
    // Only now, with the token sealed, does the clear copy go (a renewed one must go too).
    if (!RemoteSettingsFile().empty()) ::WritePrivateProfileStringW(kSection, kTokenKey, nullptr, AsWide(RemoteSettingsFile()));
    return state;
}

bool ReadAllowNetwork() {
    if (RemoteSettingsFile().empty()) return false;
    return ::GetPrivateProfileIntW(kSection, kAllowNetworkKey, 0, AsWide(RemoteSettingsFile())) == 1;
}

void WriteAllowNetwork(bool allow) {
    const std::u16string file = RemoteSettingsFile();
    if (file.empty()) return;
    product::CreateSettingsFolder(AppDataFolder());
    ::WritePrivateProfileStringW(kSection, kAllowNetworkKey, allow ? L"1" : L"0", AsWide(file));
}

}  // namespace vx::remote
