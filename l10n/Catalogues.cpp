// The catalogue folder from the registry, and loading its catalogue files into the process's
// catalogue list.
#include "l10n/Catalogues.h"

#include "common/Product.h"
#include "common/Raii.h"
#include "common/WinFile.h"
#include "common/WinText.h"
#include "l10n/Localizer.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <new>
#include <string>

namespace vx::l10n {
namespace {

constexpr wchar_t kCatalogueExtension[] = L".lcl";

// "*.lcl" also matches longer extensions through short 8.3 names; only names that really end
// in ".lcl" are catalogues.
bool HasCatalogueExtension(const std::wstring& name) {
    const std::size_t length = std::wcslen(kCatalogueExtension);
    return name.size() >= length && _wcsicmp(name.c_str() + name.size() - length, kCatalogueExtension) == 0;
}

}  // namespace

std::u16string ReadInstallPath() {
    UniqueHkey key;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, product::kInstallKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return {};
    // The value may grow between asking for its size and reading it; ask again then.
    for (;;) {
        DWORD type = 0, size = 0;
        if (::RegQueryValueExW(key.get(), product::kInstallPathValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {};
        if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD readSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        const LSTATUS status = ::RegQueryValueExW(key.get(), product::kInstallPathValue, nullptr, &type,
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
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring name = found.cFileName;
        const auto locale = LocaleFromFileName(FromWide(name));
        if (!HasCatalogueExtension(name) || !locale) continue;
        try {
            // A catalogue that cannot be read is left out. What is read now is what the catalogue
            // holds from now on; it is parsed when a lookup first needs it.
            std::string bytes;
            if (!ReadWholeFile((prefix + name).c_str(), FILE_SHARE_READ, bytes)) continue;
            PL10NResource resource = DeferL10NResource(std::move(bytes), DecodeAnsiCodePage);
            resource->FLocale = *locale;
            L10NResources().push_back(std::move(resource));
        } catch (const std::bad_alloc&) {
            // A file too large to hold is left out like an unreadable one; loading goes on.
        }
    } while (::FindNextFileW(search.get(), &found));
}

void FreeL10NResources() { L10NResources().clear(); }

}  // namespace vx::l10n
