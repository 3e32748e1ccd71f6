// The library's folder exports: the catalogue folder, the user's application-data folder and a
// file's path relative to another file's folder. Without a buffer each returns the length and
// copies nothing.
#include "library/VistaplxExports.h"
#include "common/ShellFolders.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "l10n/RelativePath.h"

#include <windows.h>

using namespace vx;

namespace {

// Lower case by the system's rules, as the shell compares file names.
std::u16string SystemLowerCase(std::u16string_view text) {
    std::wstring lower(reinterpret_cast<const wchar_t*>(text.data()), text.size());
    if (!lower.empty()) ::CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return FromWide(lower);
}

}  // namespace

Int32Result vx::body::GetMessagesFolder(wchar_t* buffer) {
    // The registry is read anew on every call, not taken from start-up.
    return CopyTextResult(l10n::MessagesFolder(), buffer);
}

Int32Result vx::body::UserAppDataFolder(wchar_t* buffer) {
    return CopyTextResult(AppDataFolder(), buffer);
}

Int32Result vx::body::RelativePath(const wchar_t* baseName, const wchar_t* destName, wchar_t* buffer) {
    return CopyTextResult(l10n::RelativePath(FromWide(baseName), FromWide(destName), SystemLowerCase), buffer);
}
