#pragma once
// A fresh folder under the temporary folder for one test, removed with everything in it when
// the test ends. Links inside it are removed as links; their targets are not followed.
#include "common/Latin1Text.h"
#include "common/Raii.h"
#include "support/ProcessRunner.h"

#include <string>

namespace vx::test {

// The long-path form, so that folders deeper than 260 units can be made and removed.
inline std::wstring LongForm(const std::wstring& path) { return L"\\\\?\\" + path; }

inline void RemoveTree(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(LongForm(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::SetFileAttributesW(LongForm(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(LongForm(path).c_str());
        return;
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW entry{};
        UniqueFindHandle search(::FindFirstFileW(LongForm(path + L"\\*").c_str(), &entry));
        if (search) {
            do {
                const std::wstring name = entry.cFileName;
                if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
            } while (::FindNextFileW(search.get(), &entry));
        }
    }
    ::RemoveDirectoryW(LongForm(path).c_str());
}

// Wine removes no link to a folder (its RemoveDirectoryW follows the link), so whatever is left
// goes by the Unix rm, where the system is Wine.
inline void RemoveLeftoversThroughUnix(const std::wstring& path) {
    using UnixFileName = char*(__cdecl*)(const wchar_t*);
    auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return;
    char* unixName = toUnix(path.c_str());
    if (!unixName) return;
    const std::wstring command = L"/bin/rm -rf \"" + vx::WidenLatin1<wchar_t>(unixName) + L"\"";
    ::HeapFree(::GetProcessHeap(), 0, unixName);
    vx::support::StartDetached(command);
}

class ScratchFolder {
public:
    ScratchFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        ::GetTempPathW(MAX_PATH + 1, temp);
        static unsigned counter = 0;
        for (;;) {
            path_ = std::wstring(temp) + L"vxfiles-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(++counter);
            if (::CreateDirectoryW(path_.c_str(), nullptr)) break;
        }
        wchar_t original[MAX_PATH + 1] = {};
        ::GetCurrentDirectoryW(MAX_PATH + 1, original);
        originalCurrentFolder_ = original;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // The folder cannot go while it is the current folder.
        ::SetCurrentDirectoryW(originalCurrentFolder_.c_str());
        RemoveTree(path_);
        if (::GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES) RemoveLeftoversThroughUnix(path_);
    }

    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
    std::wstring originalCurrentFolder_;
};

}  // namespace vx::test
