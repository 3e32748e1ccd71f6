#pragma once
// The user's monitor order file, written by a test and removed again when the test ends.
#include "common/Product.h"
#include "common/Raii.h"
#include "common/WinText.h"

#include <shlobj.h>

#include <string>

namespace vx::test {

inline std::wstring MonitorOrderFolderPath() {
    wchar_t appData[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return ToWide(product::SettingsFolderBelow(FromWide(appData)));
}

inline std::wstring MonitorOrderFilePath() { return MonitorOrderFolderPath() + L"\\MonitorOrder.ini"; }

class MonitorOrderFixture {
public:
    MonitorOrderFixture() { ::DeleteFileW(MonitorOrderFilePath().c_str()); }
    MonitorOrderFixture(const MonitorOrderFixture&) = delete;
    MonitorOrderFixture& operator=(const MonitorOrderFixture&) = delete;
    ~MonitorOrderFixture() { ::DeleteFileW(MonitorOrderFilePath().c_str()); }

    // Writes the bytes as they are: the test chooses the encoding.
    void Write(const std::string& bytes) const {
        ::SHCreateDirectoryExW(nullptr, MonitorOrderFolderPath().c_str(), nullptr);
        UniqueFileHandle file(::CreateFileW(MonitorOrderFilePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }

    void WriteUtf16(const std::wstring& text) const {
        std::string bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        Write(bytes);
    }
};

}  // namespace vx::test
