#pragma once
// Starting programs and waiting for their end, for the tests, the benchmarks and the demo (this
// folder holds what all three share; no part of it goes into the product). Windows only.
#include "common/Raii.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace vx::support {

// The handles a child gets as its standard input and output (its errors go to the output too).
struct StandardHandles {
    HANDLE input = nullptr;
    HANDLE output = nullptr;
};

namespace detail {

// Whether the system took the command line; the process handle goes to `process` where there is
// one (Wine gives none for a Unix program, which it does not wait for).
inline bool Start(const std::wstring& commandLine, const std::wstring& workingFolder, const StandardHandles* io,
                  UniqueHandle& process) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (io) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = io->input;
        si.hStdOutput = io->output;
        si.hStdError = io->output;
    }
    PROCESS_INFORMATION pi{};
    std::wstring mutableLine = commandLine;  // CreateProcessW may write into the line
    if (!::CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, io ? TRUE : FALSE, 0, nullptr,
                          workingFolder.empty() ? nullptr : workingFolder.c_str(), &si, &pi))
        return false;
    const UniqueHandle thread(pi.hThread);
    process.reset(pi.hProcess);
    return true;
}

}  // namespace detail

// Starts the command line, in `workingFolder` when one is given; the process, or an empty
// handle when it could not be started. With `io` the child inherits those two handles.
inline UniqueHandle StartProgram(const std::wstring& commandLine, const std::wstring& workingFolder = {},
                                 const StandardHandles* io = nullptr) {
    UniqueHandle process;
    detail::Start(commandLine, workingFolder, io, process);
    return process;
}

// Starts the command line and lets it run on its own: whether it started. For the Unix programs
// that tests start under Wine, which have no process handle to wait on.
inline bool StartDetached(const std::wstring& commandLine, const std::wstring& workingFolder = {}) {
    UniqueHandle process;
    return detail::Start(commandLine, workingFolder, nullptr, process);
}

// Waits up to `timeoutMs` for the process to end: its exit code, or nothing when it is still
// running, in which case it is terminated (with `terminationCode`) so that it leaves nothing behind.
inline std::optional<DWORD> WaitForExit(HANDLE process, DWORD timeoutMs, DWORD terminationCode = 1) {
    if (::WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(process, terminationCode);
        ::WaitForSingleObject(process, 5000);
        return std::nullopt;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process, &code);
    return code;
}

// Runs the command line to its end: its exit code, or nothing when it did not start or did not
// end within `timeoutMs`.
inline std::optional<DWORD> RunToEnd(const std::wstring& commandLine, DWORD timeoutMs = 60000,
                                     const std::wstring& workingFolder = {}) {
    const UniqueHandle process = StartProgram(commandLine, workingFolder);
    if (!process) return std::nullopt;
    return WaitForExit(process.get(), timeoutMs);
}

// A child process whose output is read line by line; it ends when its input is closed (or is
// terminated when the owner goes).
class ChildProcess {
public:
    explicit ChildProcess(const std::wstring& commandLine) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE outRead = nullptr, outWrite = nullptr, inRead = nullptr, inWrite = nullptr;
        if (!::CreatePipe(&outRead, &outWrite, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
        outRead_.reset(outRead);
        const UniqueHandle childOut(outWrite);
        if (!::CreatePipe(&inRead, &inWrite, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
        inWrite_.reset(inWrite);
        const UniqueHandle childIn(inRead);
        // Only the child's ends are inherited, so the child sees its input end when ours closes.
        ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
        const StandardHandles io{inRead, outWrite};
        process_ = StartProgram(commandLine, {}, &io);
        if (!process_) throw std::runtime_error("CreateProcess failed");
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        inWrite_.reset();
        WaitForExit(process_.get(), 5000);
    }

    // The next line of output without its line end; empty at the end of the output.
    std::string ReadLine() {
        std::string line;
        char c;
        DWORD read = 0;
        while (::ReadFile(outRead_.get(), &c, 1, &read, nullptr) && read == 1 && c != '\n')
            if (c != '\r') line += c;
        return line;
    }

    // Closes the child's input and waits for its exit code; 999 when it did not end in time
    // (it is then terminated).
    DWORD Finish(DWORD timeoutMs = 30000) {
        inWrite_.reset();
        return WaitForExit(process_.get(), timeoutMs, 999).value_or(999);
    }

    HANDLE handle() const { return process_.get(); }

private:
    UniqueHandle outRead_;
    UniqueHandle inWrite_;
    UniqueHandle process_;
};

}  // namespace vx::support
