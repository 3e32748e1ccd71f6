#pragma once
// VistaplexRemote run for one test on a free port of its own, with the stand-in host beside it,
// and an HTTP client (Boost.Beast) that talks to it.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "tests/windows/tools/ProgramRun.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx::test {

struct HttpAnswer {
    unsigned status = 0;  // 0: no answer (the connection ended first)
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

struct HttpRequest {
    std::string method = "GET";
    std::string target = "/";
    std::map<std::string, std::string> headers;  // Host is added unless given
    std::string body;
};

class RemoteTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The remote control on a free port; waits until it answers. Extra arguments after --port.
    void StartRemote(const std::wstring& arguments = L"--new-token");
    // Closes the remote's window with its Stop button and waits for its exit code.
    DWORD StopRemote();
    void StartHost() { ASSERT_TRUE(StartHostByHand(host_)); }

    // Over a connection to the given IPv4 address of this computer (loopback unless given).
    HttpAnswer Send(const HttpRequest& request, const std::string& address = "127.0.0.1") const;
    HttpAnswer Get(const std::string& target, bool authorised = true) const;
    HttpAnswer PostCommand(const std::string& body) const;
    std::string Bearer() const { return "Bearer " + token_; }
    std::string HostHeader() const { return "127.0.0.1:" + std::to_string(port_); }

    std::vector<std::string> Calls() const { return JournalLines(journal_, {"call"}); }
    void ClearJournal() const { ::DeleteFileW(journal_.c_str()); }

    std::wstring host_;
    std::wstring journal_;
    // The user's Remote.ini (and its folders) as they were before the test, put back after it:
    // the folder is the monitor order file's too, and other tests expect to find it as they left it.
    std::optional<std::string> savedSettings_;
    bool folderExisted_ = false, parentExisted_ = false;
    std::uint16_t port_ = 0;
    std::string token_;
    PROCESS_INFORMATION remote_{};
};

// A port that nothing listens on now (the system's choice for a socket bound to port 0).
std::uint16_t FreePort();
// The token that Remote.ini holds.
std::string StoredToken();

}  // namespace vx::test
