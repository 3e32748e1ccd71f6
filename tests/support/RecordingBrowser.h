#pragma once
// Makes url_recorder.exe (beside the tests) this user's browser for http addresses while it
// lives, so that a test reads the addresses a program opened with the shell; the association as
// it was is put back afterwards.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vx::test {

class RecordingBrowser {
public:
    // `recorder`: the full path of url_recorder.exe; `file`: where it writes (emptied now).
    RecordingBrowser(const std::wstring& recorder, std::wstring file) : file_(std::move(file)) {
        ::DeleteFileW(file_.c_str());
        saved_ = Command();
        SetCommand(L"\"" + recorder + L"\" \"" + file_ + L"\" \"%1\"");
    }
    RecordingBrowser(const RecordingBrowser&) = delete;
    RecordingBrowser& operator=(const RecordingBrowser&) = delete;
    ~RecordingBrowser() {
        if (saved_) SetCommand(*saved_);
        else ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command");
        ::DeleteFileW(file_.c_str());
    }

    // Every address opened so far, in order.
    std::vector<std::string> Addresses() const {
        std::ifstream in(std::filesystem::path(file_), std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    static constexpr wchar_t kKey[] = L"http\\shell\\open\\command";
    static std::optional<std::wstring> Command() {
        wchar_t value[1024] = {};
        DWORD size = sizeof value;
        if (::RegGetValueW(HKEY_CLASSES_ROOT, kKey, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(value);
    }
    static void SetCommand(const std::wstring& command) {
        ::RegSetKeyValueW(HKEY_CLASSES_ROOT, kKey, nullptr, REG_SZ, command.c_str(),
                          static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    }
    std::wstring file_;
    std::optional<std::wstring> saved_;
};

}  // namespace vx::test
