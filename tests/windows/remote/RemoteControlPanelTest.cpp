// The control panel: VistaplexRemote --control-panel opens its page in this computer's browser
// (here url_recorder.exe, which writes the address down) with a one-time pairing code in the
// fragment. The code pairs once and never again, is neither the token nor stored, and a second
// start asks the running remote for a fresh one. Without a browser, a box says how to open the page
// by hand.
#include "RemoteFixture.h"

#include "NoBrowser.h"
#include "tests/support/RecordingBrowser.h"

#include <regex>
#include <thread>

namespace vx::test {
namespace {

class RemoteControlPanel : public RemoteTest {
protected:
    // The addresses the browser was asked to open, once there are `count` of them (within a minute).
    std::vector<std::string> Opened(std::size_t count) const {
        for (int attempt = 0; attempt < 600; ++attempt) {
            std::vector<std::string> addresses = browser_.Addresses();
            if (addresses.size() >= count) return addresses;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return browser_.Addresses();
    }
    // The one-time code of an opened address of this remote; empty when it is not one.
    std::string CodeOf(const std::string& address) const {
        const std::regex form("http://127\\.0\\.0\\.1:" + std::to_string(port_) + "/#([0-9a-f]{32})");
        std::smatch match;
        return std::regex_match(address, match, form) ? match[1].str() : std::string();
    }
    // Whether the session of a pairing answer opens the control page.
    bool OpensThePage(const HttpAnswer& paired) const {
        HttpRequest withCookie;
        withCookie.headers["Cookie"] = SessionOf(paired);
        return Send(withCookie).body == Get("/page/index.html", false).body;
    }

    RecordingBrowser browser_{BinaryFolder() + L"\\url_recorder.exe",
                              TempFolder() + L"\\vx-opened-" + std::to_wstring(::GetCurrentProcessId()) + L".txt"};
};

TEST_F(RemoteControlPanel, OpensThePagePairedByAOneTimeCodeThatWorksOnceAndNeverAgain) {
    StartRemote(L"--new-token --control-panel");
    const std::vector<std::string> opened = Opened(1);
    ASSERT_EQ(opened.size(), 1u);
    const std::string code = CodeOf(opened[0]);
    ASSERT_FALSE(code.empty()) << opened[0];
    EXPECT_NE(code, token_);
    EXPECT_EQ(StoredPairing().find(code), std::string::npos) << "the code is never stored";

    const HttpAnswer paired = Pair(code);
    ASSERT_EQ(paired.status, 200u);
    EXPECT_TRUE(OpensThePage(paired));
    EXPECT_EQ(Pair(code).status, 401u) << "used up";
    EXPECT_EQ(Pair(code, "127.0.0.9").status, 401u) << "from anywhere";
    EXPECT_EQ(Pair(token_).status, 200u) << "the QR code's token still pairs";
}

TEST_F(RemoteControlPanel, ASecondStartAsksTheRunningRemoteForAFreshCode) {
    StartRemote(L"--new-token");
    ASSERT_TRUE(FindRemoteWindow()) << "the server answers before the window is made";
    EXPECT_TRUE(browser_.Addresses().empty()) << "no browser without --control-panel";
    for (std::size_t times = 1; times <= 2; ++times) {
        // Another port: were it a remote of its own, its address would name that port.
        const ProgramResult second =
            RunProgram(L"VistaplexRemote.exe", L"--port " + std::to_wstring(FreePort()) + L" --control-panel", 30000);
        EXPECT_EQ(second.exitCode, 0u);
        EXPECT_TRUE(second.boxes.empty());
        const std::vector<std::string> opened = Opened(times);
        ASSERT_EQ(opened.size(), times);
        const std::string code = CodeOf(opened.back());
        ASSERT_FALSE(code.empty()) << opened.back() << " names the running remote's port";
        if (times == 2) EXPECT_NE(code, CodeOf(opened.front()));
        const HttpAnswer paired = Pair(code);
        ASSERT_EQ(paired.status, 200u);
        EXPECT_TRUE(OpensThePage(paired));
        EXPECT_EQ(Pair(code).status, 401u);
    }
}

class RemoteWithoutBrowser : public RemoteTest {
protected:
    NoBrowser browser_;
};

TEST_F(RemoteWithoutBrowser, SaysHowToOpenThePageByHandWithoutTheCode) {
    StartRemote(L"--new-token --control-panel");
    const std::optional<MessageBoxContent> box = CloseBoxOf(remote_.get());
    ASSERT_TRUE(box) << "no box when the browser could not be opened";
    EXPECT_EQ(box->caption, L"Vistaplex Remote");
    EXPECT_EQ(box->text, L"The browser could not be opened for the control panel. In the Vistaplex Remote window, choose "
                         L"the address http://127.0.0.1:" + std::to_wstring(port_) +
                         L"/, press Copy and paste it into the address bar of a browser on this computer: the page "
                         L"opens paired.");
    EXPECT_EQ(box->icon, MessageBoxIcon::Error);
    EXPECT_EQ(box->ButtonIds(), std::vector<int>{IDOK});
    // The remote goes on, and its own address still pairs.
    EXPECT_EQ(Pair(token_).status, 200u);
    EXPECT_EQ(StopRemote(), 0u);
}

}  // namespace
}  // namespace vx::test
