// File-system helpers for the add-in: current folder, folder creation, existence tests that see
// through symbolic links and junctions, file deletion and empty UTF-16 INI files. Paths go to the
// system as given (no long-path prefix), so relative paths follow the process's current folder.
#include "library/VistaplxExports.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "library/files/FileHelpers.h"
#include "library/files/FileRules.h"
#include "library/files/PathExistence.h"

#include <windows.h>

using namespace vx;

namespace vx::files {
namespace {

// The current folder is read into 261 units: at most 260 and the NUL.
constexpr DWORD kCurrentFolderCapacity = MAX_PATH + 1;
// The longest path that an INI file is created under.
constexpr std::size_t kIniPathLimit = MAX_PATH - 1;

bool CreateFolder(const std::u16string& folder) { return ::CreateDirectoryW(AsWide(folder), nullptr) != FALSE; }

void DeleteFileOrFolderLink(const wchar_t* path) {
    if (::DeleteFileW(path)) return;
    // A symbolic link or junction to a folder is a folder entry: it goes with RemoveDirectory,
    // which removes the link and leaves the target alone.
    const AttributeReading reading = ReadAttributes(path);
    if (reading.readable && reading.Has(kAttributeReparsePoint) && reading.Has(kAttributeDirectory))
        ::RemoveDirectoryW(path);
}

void CreateEmptyUtf16IniFile(const std::u16string& path) {
    if (path.size() > kIniPathLimit) return;
    UniqueFileHandle file(::CreateFileW(AsWide(path), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    static constexpr BYTE kByteOrderMark[] = {0xFF, 0xFE};
    DWORD written = 0;
    ::WriteFile(file.get(), kByteOrderMark, sizeof kByteOrderMark, &written, nullptr);
}

Int32Result CopyCurrentFolder(wchar_t* buffer) {
    wchar_t folder[kCurrentFolderCapacity];
    const DWORD length = ::GetCurrentDirectoryW(kCurrentFolderCapacity, folder);
    // 0 is a failure; a result beyond the buffer is the size a longer folder would need.
    if (length == 0 || length >= kCurrentFolderCapacity) return Int32(0);
    return CopyTextResult(std::u16string(reinterpret_cast<const char16_t*>(folder), length), buffer);
}

}  // namespace

void ForceMkDir(const std::u16string& folder) {
    ForceFolders(folder, [](const std::u16string& path) { return FolderExists(AsWide(path)); }, CreateFolder);
}

}  // namespace vx::files

void vx::body::LChDir(const wchar_t* folder) {
    ::SetCurrentDirectoryW(AsWide(FromWide(folder)));
}

void vx::body::LMkDir(const wchar_t* folder) {
    ::CreateDirectoryW(AsWide(FromWide(folder)), nullptr);
}

void vx::body::LForceMkDir(const wchar_t* folder) {
    files::ForceMkDir(FromWide(folder));
}

Int32Result vx::body::LCurDir(wchar_t* buffer) {
    return files::CopyCurrentFolder(buffer);
}

Bool16Result vx::body::LFolderExists(const wchar_t* folder) {
    return Bool16(files::FolderExists(AsWide(FromWide(folder))));
}

Bool16Result vx::body::LFileExists(const wchar_t* fileName) {
    return Bool16(files::FileExists(AsWide(FromWide(fileName))));
}

void vx::body::LDeleteFile(const wchar_t* fileName) {
    files::DeleteFileOrFolderLink(AsWide(FromWide(fileName)));
}

void vx::body::CreateUnicodeIniFile(const wchar_t* fileName) {
    files::CreateEmptyUtf16IniFile(FromWide(fileName));
}
