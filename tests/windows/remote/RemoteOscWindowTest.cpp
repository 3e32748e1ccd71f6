// The window's OSC controls against the real program and real UDP: the switch opens and closes
// the port, a sender not listed is dropped and shown until the user allows it, and what the user
// chose is kept for the next start while the command line's choices last one run.
#include "RemoteFixture.h"

#include "remote/core/OscCodec.h"
#include "remote/win/RemoteWindow.h"

#include <boost/json.hpp>

#include <optional>

namespace vx::test {
namespace {

namespace asio = boost::asio;
namespace json = boost::json;
using udp = asio::ip::udp;
using remote::RemoteWindow;

// Whether another socket can have the port on that address: not while the endpoint holds it.
bool PortFree(const std::string& address, std::uint16_t port) {
    asio::io_context io;
    udp::socket socket(io);
    boost::system::error_code error;
    socket.open(udp::v4(), error);
    if (!error) socket.bind(udp::endpoint(asio::ip::make_address(address), port), error);
    return !error;
}

std::uint16_t FreeUdpPort(const std::string& address) {
    asio::io_context io;
    udp::socket socket(io, udp::endpoint(asio::ip::make_address(address), 0));
    return socket.local_endpoint().port();
}

// One OSC message with no arguments, sent from `from` to `to`.
void SendOsc(const std::string& from, const std::string& to, std::uint16_t port, const std::string& address) {
    asio::io_context io;
    udp::socket socket(io, udp::endpoint(asio::ip::make_address(from), 0));
    socket.send_to(asio::buffer(remote::osc::EncodeMessage(remote::osc::Message{address, {}})),
                   udp::endpoint(asio::ip::make_address(to), port));
}

int StoredInt(const wchar_t* name) { return ::GetPrivateProfileIntW(L"Osc", name, -1, RemoteSettingsFile().c_str()); }

std::string StoredText(const wchar_t* name) {
    wchar_t text[512] = {};
    ::GetPrivateProfileStringW(L"Osc", name, L"-", text, 512, RemoteSettingsFile().c_str());
    return Utf8(text);
}

bool Checked(HWND window, int id) { return ::SendMessageW(::GetDlgItem(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Type(HWND window, int id, const std::wstring& text) {
    ::SendMessageW(::GetDlgItem(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The first network address the window shows (the remote listens there with --lan); none when
// the computer has none besides loopback.
std::optional<std::string> NetworkAddress(HWND window) {
    for (const std::string& shown : ListLines(window, RemoteWindow::kAddressList)) {
        const std::string host = shown.substr(7, shown.find('/', 7) - 7);
        const std::string address = host.substr(0, host.find(':'));
        if (address != "127.0.0.1") return address;
    }
    return std::nullopt;
}

class RemoteOscWindow : public RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        // OSC off, no senders: as on a computer where nobody switched it on yet.
        ::WritePrivateProfileStringW(L"Osc", nullptr, nullptr, RemoteSettingsFile().c_str());
    }

    // The slide of row 1 as the remote reports it; 0 when it cannot be read.
    std::int64_t Slide() const {
        const HttpAnswer answer = Get("/api/shows");
        boost::system::error_code error;
        const json::value shows = json::parse(answer.body, error);
        if (error || !shows.is_object()) return 0;
        const json::array* rows = shows.as_object().at("rows").if_array();
        if (!rows || rows->empty()) return 0;
        return rows->at(0).at("slide").to_number<std::int64_t>();
    }

    // Switches OSC on in the window at that port.
    void SwitchOn(HWND window, std::uint16_t port) {
        ASSERT_FALSE(Checked(window, RemoteWindow::kOscSwitch));
        Type(window, RemoteWindow::kOscPort, std::to_wstring(port));
        Press(window, RemoteWindow::kOscSwitch);
        ASSERT_TRUE(Checked(window, RemoteWindow::kOscSwitch)) << ControlText(window, RemoteWindow::kOscNote);
    }
};

TEST_F(RemoteOscWindow, TheSwitchOpensThePortForLoopbackCommandsAndClosesIt) {
    StartHost();
    LaunchShowOnMonitor2(L"osc.ppt");
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(Checked(window, RemoteWindow::kOscSwitch)) << "off until switched on";
    EXPECT_EQ(ControlText(window, RemoteWindow::kOscPort), "8781") << "the default port";
    ASSERT_TRUE(Eventually([&] { return Slide() == 1; }));
    const std::uint16_t port = FreeUdpPort("127.0.0.1");

    SwitchOn(window, port);
    EXPECT_FALSE(PortFree("127.0.0.1", port)) << "the endpoint holds the port";
    EXPECT_EQ(StoredInt(L"Enabled"), 1);
    EXPECT_EQ(StoredInt(L"Port"), port);
    SendOsc("127.0.0.1", "127.0.0.1", port, "/vistaplex/row/1/next");
    EXPECT_TRUE(Eventually([&] { return Slide() == 2; })) << "the loopback command moved the show";

    Press(window, RemoteWindow::kOscSwitch);
    EXPECT_FALSE(Checked(window, RemoteWindow::kOscSwitch));
    EXPECT_TRUE(PortFree("127.0.0.1", port)) << "switched off, the socket is closed";
    EXPECT_EQ(StoredInt(L"Enabled"), 0);

    // A port outside 1..65535 is refused where it was typed; the switch stays off.
    Type(window, RemoteWindow::kOscPort, L"70000");
    Press(window, RemoteWindow::kOscSwitch);
    EXPECT_FALSE(Checked(window, RemoteWindow::kOscSwitch));
    EXPECT_EQ(ControlText(window, RemoteWindow::kOscNote), "The port 70000 is not a number from 1 to 65535.");
    EXPECT_EQ(StopRemote(), 0u);
}

TEST_F(RemoteOscWindow, AnUnknownSenderIsDroppedShownAndTakenOnceConfirmed) {
    StartHost();
    LaunchShowOnMonitor2(L"osc.ppt");
    StartRemote(L"--new-token --lan");
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Eventually([&] { return NetworkAddress(window).has_value(); }))
        << "this computer has no network address besides loopback";
    // A sender of the network: a socket bound to the computer's own network address, whose
    // packets arrive from that address, not from loopback.
    const std::string lanAddress = *NetworkAddress(window);
    EXPECT_EQ(ControlText(window, RemoteWindow::kOscUnknownSender), "Last unknown sender: none yet");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, RemoteWindow::kOscConfirm)));
    ASSERT_TRUE(Eventually([&] { return Slide() == 1; }));
    const std::uint16_t port = FreeUdpPort("0.0.0.0");
    SwitchOn(window, port);

    SendOsc(lanAddress, lanAddress, port, "/vistaplex/row/1/next");
    ASSERT_TRUE(Eventually([&] {
        return ControlText(window, RemoteWindow::kOscUnknownSender).starts_with("Last unknown sender: " + lanAddress + "  (");
    })) << ControlText(window, RemoteWindow::kOscUnknownSender);
    EXPECT_EQ(Slide(), 1) << "the unknown sender's command was dropped";
    EXPECT_TRUE(ListLines(window, RemoteWindow::kOscSenderList).empty());

    ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(window, RemoteWindow::kOscConfirm)));
    Press(window, RemoteWindow::kOscConfirm);
    EXPECT_EQ(ListLines(window, RemoteWindow::kOscSenderList), std::vector<std::string>{lanAddress});
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, RemoteWindow::kOscConfirm))) << "listed now";
    EXPECT_EQ(StoredText(L"Allowed"), lanAddress);
    SendOsc(lanAddress, lanAddress, port, "/vistaplex/row/1/next");
    EXPECT_TRUE(Eventually([&] { return Slide() == 2; })) << "the confirmed sender's command was taken";

    // Removed again, its packets are dropped again.
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kOscSenderList), LB_SETCURSEL, 0, 0);
    Press(window, RemoteWindow::kOscRemove);
    EXPECT_TRUE(ListLines(window, RemoteWindow::kOscSenderList).empty());
    EXPECT_EQ(StoredText(L"Allowed"), "");
    SendOsc(lanAddress, lanAddress, port, "/vistaplex/row/1/next");
    SendOsc("127.0.0.1", lanAddress, port, "/vistaplex/row/1/previous");  // after the dropped one
    EXPECT_TRUE(Eventually([&] { return Slide() == 1; }));
    ::Sleep(500);
    EXPECT_EQ(Slide(), 1) << "only loopback's command moved the show";
    EXPECT_EQ(StopRemote(), 0u);
}

TEST_F(RemoteOscWindow, PortAndSendersAreKeptAcrossARestartButNotTheCommandLines) {
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    struct AddCase {
        std::wstring typed;
        std::string note;
    };
    const AddCase cases[] = {
        {L"desk.local", "desk.local is not an IPv4 address such as 192.168.1.20; OSC takes IPv4 senders only."},
        {L"fe80::1", "fe80::1 is not an IPv4 address such as 192.168.1.20; OSC takes IPv4 senders only."},
        {L"10.1.2.300", "10.1.2.300 is not an IPv4 address such as 192.168.1.20; OSC takes IPv4 senders only."},
        {L"10.1.2.3", ""},
        {L" 192.168.7.8 ", ""},
        {L"10.1.2.3", ""},
    };
    for (const AddCase& c : cases) {
        Type(window, RemoteWindow::kOscAddress, c.typed);
        Press(window, RemoteWindow::kOscAdd);
        EXPECT_EQ(ControlText(window, RemoteWindow::kOscNote), c.note) << Utf8(c.typed);
    }
    EXPECT_EQ(ListLines(window, RemoteWindow::kOscSenderList), (std::vector<std::string>{"10.1.2.3", "192.168.7.8"}));
    const std::uint16_t port = FreeUdpPort("127.0.0.1");
    SwitchOn(window, port);
    EXPECT_EQ(StopRemote(), 0u);

    StartRemote();
    window = FindRemoteWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(Checked(window, RemoteWindow::kOscSwitch));
    EXPECT_EQ(ControlText(window, RemoteWindow::kOscPort), std::to_string(port));
    EXPECT_EQ(ListLines(window, RemoteWindow::kOscSenderList), (std::vector<std::string>{"10.1.2.3", "192.168.7.8"}));
    EXPECT_FALSE(PortFree("127.0.0.1", port)) << "on again at the stored port";
    EXPECT_EQ(StopRemote(), 0u);

    // --osc-port and --osc-allow: in force and shown for this run, never stored.
    ::WritePrivateProfileStringW(L"Osc", L"Enabled", L"0", RemoteSettingsFile().c_str());
    const std::uint16_t runPort = FreeUdpPort("127.0.0.1");
    StartRemote(L"--osc-port " + std::to_wstring(runPort) + L" --osc-allow 10.9.9.9");
    window = FindRemoteWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(Checked(window, RemoteWindow::kOscSwitch));
    EXPECT_EQ(ControlText(window, RemoteWindow::kOscPort), std::to_string(runPort));
    EXPECT_EQ(ListLines(window, RemoteWindow::kOscSenderList),
              (std::vector<std::string>{"10.1.2.3", "192.168.7.8", "10.9.9.9 (this run only)"}));
    EXPECT_FALSE(PortFree("127.0.0.1", runPort));
    // A change in the window stores what the user chose, still without the run's choices.
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kOscSenderList), LB_SETCURSEL, 0, 0);
    Press(window, RemoteWindow::kOscRemove);
    EXPECT_EQ(StopRemote(), 0u);
    EXPECT_EQ(StoredInt(L"Enabled"), 0);
    EXPECT_EQ(StoredInt(L"Port"), port);
    EXPECT_EQ(StoredText(L"Allowed"), "192.168.7.8");
}

}  // namespace
}  // namespace vx::test
