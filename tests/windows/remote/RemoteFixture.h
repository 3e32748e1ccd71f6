#pragma once
// VistaplexRemote run for one test on a free port of its own, with the stand-in host beside it,
// and the HTTP client that talks to it.
#include "tests/support/HttpClient.h"
#include "tests/windows/tools/ProgramRun.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vx::test {

class RemoteTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The remote control on a free port; waits until it answers. Extra arguments after --port.
    void StartRemote(const std::wstring& arguments = L"--new-token");
    // Closes the remote's window with its Stop button and waits for its exit code.
    DWORD StopRemote();
    // The window of the remote that StartRemote started, once it is shown; null when none is.
    HWND FindRemoteWindow() const;
    void StartHost() { ASSERT_TRUE(StartHostByHand(host_)); }

    // Over a connection to the given IPv4 address of this computer (loopback unless given).
    HttpAnswer Send(const HttpRequest& request, const std::string& address = "127.0.0.1") const;
    // These bytes as they are, from the given loopback address; the answer read within `wait`.
    HttpAnswer SendRaw(const std::string& bytes, const std::string& from = {},
                       std::chrono::seconds wait = std::chrono::seconds(60)) const;
    HttpAnswer Get(const std::string& target, bool authorised = true) const;
    HttpAnswer PostCommand(const std::string& body) const;
    // Pairs as the page does (from the given loopback address): the answer, whose cookie holds
    // the new session.
    HttpAnswer Pair(const std::string& token, const std::string& from = {}, const std::string& fetchSite = {}) const;
    // The "vxremote=<session>" of a pairing answer's Set-Cookie.
    static std::string SessionOf(const HttpAnswer& paired);
    // "Bearer <key>" with a controller's key, made in the window the first time it is asked for.
    std::string Bearer() const;
    // A new controller's key made in the window as a user does ("Add a controller"), read from
    // where the window shows it, which is then hidden; empty when there is no window.
    std::string MakeKey(const std::string& name) const;
    std::string HostHeader() const { return "127.0.0.1:" + std::to_string(port_); }

    std::vector<std::string> Calls() const { return JournalLines(journal_, {"call"}); }
    void ClearJournal() const { ::DeleteFileW(journal_.c_str()); }

    std::wstring host_;
    std::wstring journal_;
    // The user's Remote.ini, Remote.dat and MonitorOrder.ini (and their folders) as they were
    // before the test,
    // put back after it: the roaming folder is the monitor order file's too, and other tests
    // expect to find it as they left it.
    struct SavedFile {
        std::wstring path;
        std::optional<std::string> bytes;
        bool folderExisted = false, parentExisted = false;
    };
    std::vector<SavedFile> saved_;
    std::uint16_t port_ = 0;
    std::string token_;
    mutable std::string key_;  // made by Bearer(); kept while the stored pairing is
    UniqueHandle remote_;
};

// The roaming Remote.ini and the local Remote.dat of this user.
std::wstring RemoteSettingsFile();
std::wstring PairingFile();
std::wstring MonitorOrderFile();  // beside Remote.ini
// The bytes of Remote.dat as they are, sealed.
std::string PairingFileBytes();
// What Remote.dat holds, unsealed with the user's key; empty when it cannot be read.
std::string StoredPairing();
// The token that Remote.dat holds.
std::string StoredToken();

// The lines of one of the window's list boxes, in its order.
std::vector<std::string> ListLines(HWND window, int id);
// The text of one of the window's controls.
std::string ControlText(HWND window, int id);
// Presses one of the window's buttons.
void Press(HWND window, int id);

// Waits (generously: the machine is shared) until the condition holds.
template <typename Condition>
bool Eventually(Condition condition) {
    for (int i = 0; i < 200 && !condition(); ++i) ::Sleep(50);
    return condition();
}

// A show of ten slides on monitor 2, started through the host's Run as the launcher does, of a
// presentation of that name made beside the test program.
void LaunchShowOnMonitor2(const wchar_t* presentation);

}  // namespace vx::test
