#pragma once
// Rules of the file-system helpers on plain data: path texts, and the answers of the existence
// tests from what the system reported. No file-system access here; the caller supplies the
// readings and the actions.
#include <cstdint>
#include <string>
#include <vector>

namespace vx::files {

// The path without one trailing backslash, if it has one.
inline std::u16string WithoutTrailingBackslash(std::u16string path) {
    if (!path.empty() && path.back() == u'\\') path.pop_back();
    return path;
}

// The text up to and including the last backslash or colon; empty when there is neither.
inline std::u16string ParentPart(const std::u16string& path) {
    const auto last = path.find_last_of(u"\\:");
    return last == std::u16string::npos ? std::u16string{} : path.substr(0, last + 1);
}

// The folders that creating `path` with all its missing ancestors needs, outermost first.
// Walking up stops at a folder that exists, at a text shorter than three units (a drive such
// as "C:") and at a text that is its own parent part.
template <typename FolderExists>
std::vector<std::u16string> MissingFolders(const std::u16string& path, FolderExists&& folderExists) {
    std::vector<std::u16string> innermostFirst;
    std::u16string folder = WithoutTrailingBackslash(path);
    while (folder.size() >= 3 && !folderExists(folder)) {
        std::u16string parent = ParentPart(folder);
        if (parent == folder) break;
        innermostFirst.push_back(std::move(folder));
        folder = WithoutTrailingBackslash(std::move(parent));
    }
    return {innermostFirst.rbegin(), innermostFirst.rend()};
}

// Creates `path` and every missing folder above it, outermost first; a failed creation leaves
// the folders below it uncreated. Returns whether the whole chain was created.
template <typename FolderExists, typename CreateFolder>
bool ForceFolders(const std::u16string& path, FolderExists&& folderExists, CreateFolder&& createFolder) {
    for (const std::u16string& folder : MissingFolders(path, folderExists)) {
        if (!createFolder(folder)) return false;
    }
    return true;
}

// The system's attribute bits and error codes that the existence tests look at.
inline constexpr std::uint32_t kAttributeDirectory = 0x10;
inline constexpr std::uint32_t kAttributeReparsePoint = 0x400;
inline constexpr std::uint32_t kErrorFileNotFound = 2;
inline constexpr std::uint32_t kErrorPathNotFound = 3;
inline constexpr std::uint32_t kErrorSharingViolation = 32;
inline constexpr std::uint32_t kErrorBadNetPath = 53;
inline constexpr std::uint32_t kErrorInvalidName = 123;

// The attributes of a path, or the error that reading them gave.
struct AttributeReading {
    bool readable = false;
    std::uint32_t attributes = 0;
    std::uint32_t error = 0;

    bool Has(std::uint32_t flag) const { return (attributes & flag) != 0; }
};

// Whether a path names a folder. A link (symbolic link or junction) counts only when its target
// folder can be opened; a path whose attributes are refused for another reason than its absence
// (access denied, for instance) is taken to be there.
template <typename CanOpenFolder>
bool FolderExistsAnswer(const AttributeReading& reading, CanOpenFolder&& canOpenFolder) {
    if (!reading.readable) {
        return reading.error != kErrorFileNotFound && reading.error != kErrorPathNotFound &&
               reading.error != kErrorBadNetPath && reading.error != kErrorInvalidName;
    }
    if (!reading.Has(kAttributeReparsePoint)) return reading.Has(kAttributeDirectory);
    return reading.Has(kAttributeDirectory) && canOpenFolder();
}

// Whether a path names a file that is not a folder. A link to a file counts when its target
// opens for reading (`openTargetError` gives 0) or another process holds it (sharing violation);
// a path whose attributes are refused for another reason than its absence counts when a
// directory search lists it as a file (a locked file).
template <typename OpenTargetError, typename SearchFindsFile>
bool FileExistsAnswer(const AttributeReading& reading, OpenTargetError&& openTargetError,
                      SearchFindsFile&& searchFindsFile) {
    if (!reading.readable) {
        if (reading.error == kErrorFileNotFound || reading.error == kErrorPathNotFound ||
            reading.error == kErrorInvalidName)
            return false;
        return searchFindsFile();
    }
    if (!reading.Has(kAttributeReparsePoint)) return !reading.Has(kAttributeDirectory);
    if (reading.Has(kAttributeDirectory)) return false;  // a link to a folder
    const std::uint32_t error = openTargetError();
    return error == 0 || error == kErrorSharingViolation;
}

}  // namespace vx::files
