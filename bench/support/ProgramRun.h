#pragma once
// Starting the programs under measurement and running them to their end (Windows benchmarks).
#include "common/Raii.h"

#include <string>

namespace vx::bench {

// The started process; empty when it could not be started.
inline UniqueHandle StartProgram(const std::wstring& commandLine) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring line = commandLine;
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return {};
    UniqueHandle thread(pi.hThread);
    return UniqueHandle(pi.hProcess);
}

// Runs a program to its end; its exit code, or -1 when it did not start or end within 60 s.
inline long RunToEnd(const std::wstring& commandLine) {
    UniqueHandle process = StartProgram(commandLine);
    if (!process) return -1;
    if (::WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.get(), 1);
        return -1;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process.get(), &code);
    return static_cast<long>(code);
}

}  // namespace vx::bench
