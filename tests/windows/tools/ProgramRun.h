#pragma once
// Runs one of the command-line programs beside the test and the stand-in host it drives: the
// host's settings and journal, the message boxes the program shows (read back from the screen
// and pressed away) and its exit code.
#include "common/HostAutomation.h"
#include "common/Product.h"
#include "common/Raii.h"
#include "support/ProcessRunner.h"
#include "tests/support/MessageBoxWatcher.h"

#include <objbase.h>
#include <oleauto.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

inline std::wstring BinaryFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

inline bool FileExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The folder of the programs under test: VX_PROGRAMS_DIR when set (the 32-bit builds; "/" may
// stand for "\"), else the folder of this test, where the 64-bit builds are.
inline std::wstring ProgramsFolder() {
    const DWORD size = ::GetEnvironmentVariableW(L"VX_PROGRAMS_DIR", nullptr, 0);
    if (size == 0) return BinaryFolder();
    std::wstring path(size, L'\0');
    path.resize(::GetEnvironmentVariableW(L"VX_PROGRAMS_DIR", path.data(), size));
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

// Whether the program is a 32-bit build: it then reads the 32-bit registry view.
inline bool Is32BitProgram(const std::wstring& program) {
    DWORD type = 0;
    return ::GetBinaryTypeW((ProgramsFolder() + L"\\" + program).c_str(), &type) && type == SCS_32BIT_BINARY;
}

inline std::wstring TempFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, path);
    std::wstring folder = path;
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

struct ProgramResult {
    DWORD exitCode = 0;
    std::vector<MessageBoxContent> boxes;  // every box the program showed, in order
};

// Starts the program with the command-line tail, presses OK on every box it shows and waits for
// its end (generous limit: the machine is shared and COM servers start slowly under Wine).
inline ProgramResult RunProgram(const std::wstring& program, const std::wstring& arguments, DWORD timeoutMs = 90000) {
    std::wstring commandLine = L"\"" + ProgramsFolder() + L"\\" + program + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    ProgramResult result;
    const UniqueHandle process = support::StartProgram(commandLine);
    if (!process) {
        result.exitCode = 0xDEAD;
        return result;
    }
    const DWORD processId = ::GetProcessId(process.get());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (::WaitForSingleObject(process.get(), 50) == WAIT_TIMEOUT && std::chrono::steady_clock::now() <= deadline) {
        for (HWND box : FindMessageBoxes({processId, std::nullopt})) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the first paint happen
            result.boxes.push_back(ReadMessageBox(box));
            PressButton(box, IDOK);
        }
    }
    result.exitCode = support::WaitForExit(process.get(), 0, 0xDEAD).value_or(0xDEAD);
    return result;
}

// Starts the stand-in host by hand (/automation), as the controller expects to find it, and
// waits until it is registered as the running object; false when it never was.
inline bool StartHostByHand(const std::wstring& host) {
    if (!support::StartProgram(L"\"" + host + L"\" /automation")) return false;
    const OleInitGuard ole;
    CLSID id{};
    bool running = false;
    if (SUCCEEDED(::CLSIDFromProgID(vx::host::kProgId, &id))) {
        for (int attempt = 0; attempt < 600 && !running; ++attempt) {
            ComPtr<IUnknown> object;
            running = SUCCEEDED(::GetActiveObject(id, nullptr, object.put())) && object;
            if (!running) ::Sleep(100);
        }
    }
    return running;
}

inline void SetUserText(const wchar_t* key, const wchar_t* name, const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

inline void SetUserNumber(const wchar_t* key, const wchar_t* name, DWORD value) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value);
}

// A journal value as the host writes it: in double quotes with \ " CR LF TAB escaped.
inline std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\', out += c;
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

inline std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// The journal's lines that begin with one of the kinds, e.g. "call" and "fail".
inline std::vector<std::string> JournalLines(const std::wstring& path, const std::vector<std::string>& kinds) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const std::string& kind : kinds)
            if (line.rfind(kind + "\t", 0) == 0) lines.push_back(line);
    }
    return lines;
}

}  // namespace vx::test
