// The existence tests on the file system, shared by the library's exports and the programs:
// they see through symbolic links and junctions, and count what others hold open.
#include "library/files/PathExistence.h"

#include "common/Raii.h"

#include <windows.h>

namespace vx::files {
namespace {

// The error of opening the path for reading, 0 when it opened.
DWORD OpenForReadingError(const wchar_t* path, DWORD flags) {
    UniqueFileHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, flags, nullptr));
    return file ? ERROR_SUCCESS : ::GetLastError();
}

}  // namespace

AttributeReading ReadAttributes(const wchar_t* path) {
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return {false, 0, ::GetLastError()};
    return {true, attributes, 0};
}

bool FolderExists(const wchar_t* path) {
    return FolderExistsAnswer(ReadAttributes(path), [&] {
        // Folders open only with backup semantics.
        return OpenForReadingError(path, FILE_FLAG_BACKUP_SEMANTICS) == ERROR_SUCCESS;
    });
}

bool FileExists(const wchar_t* path) {
    return FileExistsAnswer(
        ReadAttributes(path), [&] { return OpenForReadingError(path, FILE_ATTRIBUTE_NORMAL); },
        [&] {
            WIN32_FIND_DATAW entry{};
            UniqueFindHandle search(::FindFirstFileW(path, &entry));
            return search && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        });
}

}  // namespace vx::files
