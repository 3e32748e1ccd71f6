#pragma once
// A child process whose first line of output the test reads; it ends when the test closes its
// input (or is terminated when the test ends).
#include "common/Raii.h"

#include <stdexcept>
#include <string>

namespace vx::test {

class ChildProcess {
public:
    explicit ChildProcess(const std::wstring& commandLine) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE outRead = nullptr, outWrite = nullptr, inRead = nullptr, inWrite = nullptr;
        if (!::CreatePipe(&outRead, &outWrite, &inherit, 0) || !::CreatePipe(&inRead, &inWrite, &inherit, 0))
            throw std::runtime_error("CreatePipe failed");
        outRead_.reset(outRead);
        inWrite_.reset(inWrite);
        UniqueHandle childOut(outWrite), childIn(inRead);
        ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = outWrite;
        si.hStdError = outWrite;
        si.hStdInput = inRead;
        PROCESS_INFORMATION pi{};
        std::wstring mutableLine = commandLine;
        if (!::CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
            throw std::runtime_error("CreateProcess failed");
        process_.reset(pi.hProcess);
        UniqueHandle thread(pi.hThread);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        inWrite_.reset();
        if (::WaitForSingleObject(process_.get(), 5000) != WAIT_OBJECT_0) ::TerminateProcess(process_.get(), 1);
    }

    std::string ReadLine() {
        std::string line;
        char c;
        DWORD read = 0;
        while (::ReadFile(outRead_.get(), &c, 1, &read, nullptr) && read == 1 && c != '\n')
            if (c != '\r') line += c;
        return line;
    }

    // Closes the child's input and waits for its exit code.
    DWORD Finish(DWORD timeoutMs = 30000) {
        inWrite_.reset();
        if (::WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) {
            ::TerminateProcess(process_.get(), 999);
            return 999;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(process_.get(), &code);
        return code;
    }

    HANDLE handle() const { return process_.get(); }

private:
    UniqueHandle process_;
    UniqueHandle outRead_;
    UniqueHandle inWrite_;
};

}  // namespace vx::test
