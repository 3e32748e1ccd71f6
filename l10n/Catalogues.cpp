// The catalogue folder from the registry, and loading its catalogue files into the process's
// catalogue list.
#include "l10n/Catalogues.h"

#include "common/Raii.h"
#include "common/WinText.h"
#include "l10n/Localizer.h"

#include <windows.h>
#include <shlobj.h>

#include <climits>
#include <cwchar>
#include <new>
#include <string>

namespace vx::l10n {
namespace {

constexpr wchar_t kProductKey[] = L"Software\\Lumenwald\\Vistaplex";
constexpr wchar_t kInstallPathValue[] = L"InstallPath";
constexpr wchar_t kCatalogueExtension[] = L".lcl";

std::u16string DecodeAnsi(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

// Reads the whole file into `bytes`, opened for reading with others allowed to read but not to
// write; false when it cannot be opened or read. The caller's buffer is reused from file to
// file: fresh memory is what loading many catalogues costs most.
bool ReadWholeFile(const std::wstring& fileName, std::string& bytes) {
    UniqueFileHandle file(::CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > INT_MAX) return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &read, nullptr))
            return false;
        if (read == 0) break;  // the file became shorter while being read
        filled += read;
    }
    bytes.resize(filled);
    return true;
}

// "*.lcl" also matches longer extensions through short 8.3 names; only names that really end
// in ".lcl" are catalogues.
bool HasCatalogueExtension(const std::wstring& name) {
    const std::size_t length = std::wcslen(kCatalogueExtension);
    return name.size() >= length && _wcsicmp(name.c_str() + name.size() - length, kCatalogueExtension) == 0;
}

}  // namespace

std::u16string ReadInstallPath() {
    UniqueHkey key;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProductKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) return {};
    // The value may grow between asking for its size and reading it; ask again then.
    for (;;) {
        DWORD type = 0, size = 0;
        if (::RegQueryValueExW(key.get(), kInstallPathValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {};
        if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD readSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        const LSTATUS status = ::RegQueryValueExW(key.get(), kInstallPathValue, nullptr, &type,
                                                  reinterpret_cast<BYTE*>(data.data()), &readSize);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
        data.resize(readSize / sizeof(wchar_t));
        // Stored as written: no environment references expanded, cut at the first NUL.
        return FromWide(data.c_str());
    }
}

std::u16string MessagesFolder() { return CatalogueFolderOf(ReadInstallPath()); }

void LoadL10NResources(const std::u16string& folder) {
    if (folder.empty()) return;
    std::wstring prefix = ToWide(folder);
    if (prefix.back() != L'\\') prefix += L'\\';

    WIN32_FIND_DATAW found{};
    // FindFirstFile lists hidden, system and read-only files alike.
    UniqueFindHandle search(::FindFirstFileW((prefix + L"*.lcl").c_str(), &found));
    if (!search) return;
    std::string bytes;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring name = found.cFileName;
        const auto locale = LocaleFromFileName(FromWide(name));
        if (!HasCatalogueExtension(name) || !locale) continue;
        try {
            if (!ReadWholeFile(prefix + name, bytes)) continue;  // a catalogue that cannot be read is left out
            PL10NResource resource = ReadL10NResource(bytes, DecodeAnsi);
            resource->FLocale = *locale;
            L10NResources().push_back(std::move(resource));
        } catch (const std::bad_alloc&) {
            // A file too large to hold is left out like an unreadable one; loading goes on.
        }
    } while (::FindNextFileW(search.get(), &found));
}

void FreeL10NResources() { L10NResources().clear(); }

std::u16string AppDataFolder() {
    wchar_t path[2048] = {};
    if (!::SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE)) return {};
    std::u16string folder = FromWide(path);
    while (!folder.empty() && folder.back() == u'\\') folder.pop_back();
    return folder;
}

}  // namespace vx::l10n
