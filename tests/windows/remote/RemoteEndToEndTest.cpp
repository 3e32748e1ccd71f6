// VistaplexRemote against the stand-in host: commands reach the host exactly as the controller
// sends them, failures come back with the controller's messages, every refusal has its status,
// many connections at once leave it answering, and snapshots show the monitors.
#include "RemoteFixture.h"

#include "common/GdiplusSession.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "remote/core/Access.h"
#include "remote/core/Answers.h"
#include "remote/win/RemoteWindow.h"
#include "remote/core/QrCode.h"

#include <shlobj.h>
#include <objidl.h>
#include <dpapi.h>
#include <gdiplus.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace vx::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

const std::string kOk = R"({"ok":true})";

std::string Failure(const std::string& message) { return R"({"ok":false,"message":")" + message + R"("})"; }

// ---- commands --------------------------------------------------------------------------------

struct CommandCase {
    const char* name;
    std::string body;               // what the page sends
    std::wstring controllerLine;    // the same command for VistaplexControl
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class RemoteCommands : public RemoteTest, public testing::WithParamInterface<CommandCase> {};

// The journal after the remote's command equals the journal after VistaplexControl's.
TEST_P(RemoteCommands, ReachTheHostAsTheControllersCommandDoes) {
    StartHost();
    StartRemote();
    ClearJournal();
    const ProgramResult controller = RunProgram(L"VistaplexControl.exe", GetParam().controllerLine);
    ASSERT_EQ(controller.exitCode, 0u);
    ASSERT_TRUE(controller.boxes.empty());
    const std::vector<std::string> expected = Calls();
    ASSERT_EQ(expected.size(), 4u) << "AddIns, Item, Version and Run";

    ClearJournal();
    const HttpAnswer answer = PostCommand(GetParam().body);
    EXPECT_EQ(answer.status, 200u);
    EXPECT_EQ(answer.body, kOk);
    EXPECT_EQ(answer.Header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(Calls(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, RemoteCommands,
    testing::Values(CommandCase{"first", R"({"command":"first","row":1})", L"first 1"},
                    CommandCase{"previous", R"({"command":"previous","row":2})", L"previous 2"},
                    CommandCase{"next", R"({"command":"next","row":2})", L"next 2"},
                    CommandCase{"next_upper", R"({"command":"NEXT","row":3})", L"NEXT 3"},
                    CommandCase{"last", R"({"command":"last","row":0})", L"last 0"},
                    CommandCase{"lastviewed", R"({"command":"lastviewed","row":1})", L"lastviewed 1"},
                    CommandCase{"slideindex", R"({"command":"slideindex","row":3,"index":7})", L"slideindex 3 7"},
                    CommandCase{"slideindex_first", R"({"command":"slideindex","row":1,"index":1})", L"slideindex 1 1"},
                    CommandCase{"black", R"({"command":"black","row":1})", L"black 1"},
                    CommandCase{"white", R"({"command":"white","row":0})", L"white 0"},
                    CommandCase{"normal", R"({"command":"normal","row":1})", L"normal 1"},
                    CommandCase{"pause", R"({"command":"pause","row":4})", L"pause 4"},
                    CommandCase{"resume", R"({"command":"resume","row":4})", L"resume 4"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// How the host fails, and what the remote answers; the message is the controller's own (for a
// failing Run: the text of the controller's last-resort box).
struct HostFailure {
    const char* name;
    bool hostRunning;
    const wchar_t* setting;  // a stand-in setting that makes it fail: text, or else number
    const wchar_t* text;
    DWORD number;
    unsigned status;
    std::string message;     // empty: what VistaplexControl's box says
    std::size_t calls;       // what reached the host
};

void PrintTo(const HostFailure& c, std::ostream* os) { *os << c.name; }

class RemoteHostFailures : public RemoteTest, public testing::WithParamInterface<HostFailure> {};

TEST_P(RemoteHostFailures, AnswerWithTheControllersMessage) {
    const HostFailure& failure = GetParam();
    if (failure.hostRunning) StartHost();
    if (failure.setting && failure.text) SetUserText(product::kStandInSettingsKey, failure.setting, failure.text);
    else if (failure.setting) SetUserNumber(product::kStandInSettingsKey, failure.setting, failure.number);
    StartRemote();
    std::string message = failure.message;
    if (message.empty()) {
        const ProgramResult controller = RunProgram(L"VistaplexControl.exe", L"next 1");
        ASSERT_EQ(controller.boxes.size(), 1u);
        EXPECT_EQ(controller.exitCode, 1u);
        message = Utf8(controller.boxes[0].text);
    }
    ClearJournal();
    const HttpAnswer answer = PostCommand(R"({"command":"next","row":1})");
    EXPECT_EQ(answer.status, failure.status);
    EXPECT_EQ(answer.body, Failure(message));
    EXPECT_EQ(Calls().size(), failure.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteHostFailures,
    testing::Values(HostFailure{"no_host", false, nullptr, nullptr, 0, 503, "Microsoft Office PowerPoint is not running.", 0},
                    HostFailure{"add_in_not_loaded", true, L"AddInLoaded", nullptr, 0, 503,
                                "Vistaplex is not loaded in Microsoft Office PowerPoint.", 2},  // AddIns and Item
                    HostFailure{"run_fails", true, L"RunFailure", L"0x80004005", 0, 502, "", 4},
                    // Run takes longer than the remote waits (20 s).
                    HostFailure{"host_too_slow", true, L"RunDelay", nullptr, 23000, 504,
                                "Microsoft Office PowerPoint did not answer in time.", 4}),
    [](const testing::TestParamInfo<HostFailure>& info) { return std::string(info.param.name); });

// The host ends and starts again between two commands: the remote attaches to the new one.
TEST_F(RemoteTest, AttachesAgainToAHostThatWasRestarted) {
    StartHost();
    StartRemote();
    EXPECT_EQ(PostCommand(R"({"command":"next","row":1})").status, 200u);
    ASSERT_EQ(support::RunToEnd(L"\"" + host_ + L"\" /stop"), 0u);
    EXPECT_EQ(PostCommand(R"({"command":"next","row":1})").status, 503u);
    StartHost();
    ClearJournal();
    EXPECT_EQ(PostCommand(R"({"command":"first","row":1})").body, kOk);
    EXPECT_EQ(Calls().size(), 4u);
}

struct BadBody {
    const char* name;
    std::string body;
    std::string message;
};

void PrintTo(const BadBody& c, std::ostream* os) { *os << c.name; }

class RemoteBadBodies : public RemoteTest, public testing::WithParamInterface<BadBody> {};

TEST_P(RemoteBadBodies, AreRefusedWith400AndAMessage) {
    StartHost();
    StartRemote();
    ClearJournal();
    const HttpAnswer answer = PostCommand(GetParam().body);
    EXPECT_EQ(answer.status, 400u);
    EXPECT_EQ(answer.body, Failure(GetParam().message));
    EXPECT_TRUE(Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteBadBodies,
    testing::Values(
        BadBody{"malformed", "next 1", R"(The request is not a command: a JSON object with \"command\" and \"row\" is expected.)"},
        BadBody{"unknown", R"({"command":"jump","row":1})", R"(There is no command \"jump\".)"},
        BadBody{"row_text", R"({"command":"next","row":"1"})", "The row and the slide number must be whole numbers."},
        BadBody{"index_fraction", R"({"command":"slideindex","row":1,"index":2.5})",
                "The row and the slide number must be whole numbers."},
        // A client's bug must not blank every show (row -1) or go to the first slide (index 0).
        BadBody{"row_below_zero", R"({"command":"black","row":-1})", "The row must be 0 or more."},
        BadBody{"index_zero", R"({"command":"slideindex","row":1,"index":0})", "The slide number must be 1 or more."}),
    [](const testing::TestParamInfo<BadBody>& info) { return std::string(info.param.name); });

// ---- access ----------------------------------------------------------------------------------

// The token goes in a POST body and comes back as a session of this browser's own: never the
// token, one per pairing, HttpOnly, SameSite=Strict, for 30 days.
TEST_F(RemoteTest, PairingGivesEachBrowserASessionOfItsOwn) {
    StartRemote();
    const HttpAnswer pair = Get("/", false);
    EXPECT_EQ(pair.status, 200u);
    EXPECT_EQ(pair.body, Get("/page/pair.html", false).body);
    const HttpAnswer queried = Get("/?token=" + token_, false);
    EXPECT_EQ(queried.body, pair.body) << "a token in the address is not taken";
    EXPECT_EQ(queried.Header("set-cookie"), "");

    const HttpAnswer paired = Pair(token_);
    EXPECT_EQ(paired.status, 200u);
    EXPECT_EQ(paired.body, R"({"ok":true})");
    const std::string cookie = SessionOf(paired);
    ASSERT_EQ(cookie.size(), std::string("vxremote=").size() + 32) << paired.Header("set-cookie");
    EXPECT_EQ(paired.Header("set-cookie"), cookie + "; Max-Age=2592000; HttpOnly; SameSite=Strict; Path=/");
    EXPECT_EQ(cookie.find(token_), std::string::npos) << "the session is not the token";
    EXPECT_NE(SessionOf(Pair(token_)), cookie) << "every pairing has its own session";

    HttpRequest withCookie;
    withCookie.headers["Cookie"] = cookie;
    const HttpAnswer index = Send(withCookie);
    EXPECT_EQ(index.status, 200u);
    EXPECT_EQ(index.body, Get("/page/index.html", false).body);
    EXPECT_NE(index.body, pair.body);
    EXPECT_EQ(index.Header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(index.Header("set-cookie"), "") << "a valid session keeps its cookie";
    withCookie.target = "/api/status";
    EXPECT_EQ(Send(withCookie).body, R"({"ok":true,"connections":1,"screenCopies":[],"addIn":"unknown"})")
        << "no picture asked for yet, nor the host";

    // A cookie that holds no session (the master token itself, say): the pairing page, and the
    // browser is told to drop it.
    HttpRequest tokenCookie;
    tokenCookie.headers["Cookie"] = "vxremote=" + token_;
    const HttpAnswer stale = Send(tokenCookie);
    EXPECT_EQ(stale.status, 200u);
    EXPECT_EQ(stale.body, pair.body);
    EXPECT_EQ(stale.Header("set-cookie"), "vxremote=; Max-Age=0; HttpOnly; SameSite=Strict; Path=/");
    tokenCookie.target = "/api/status";
    EXPECT_EQ(Send(tokenCookie).Header("set-cookie"), "vxremote=; Max-Age=0; HttpOnly; SameSite=Strict; Path=/");

    EXPECT_EQ(Pair("00000000000000000000000000000000").status, 401u);
    EXPECT_EQ(Pair(token_).status, 200u);
}

TEST_F(RemoteTest, EveryAnswerCarriesTheSecurityHeaders) {
    StartRemote();
    for (const HttpAnswer& answer : {Get("/", false), Get("/api/status"), Get("/api/status", false), Get("/api/texts", false)}) {
        EXPECT_EQ(answer.Header("cache-control"), "no-store");
        EXPECT_EQ(answer.Header("x-content-type-options"), "nosniff");
        EXPECT_EQ(answer.Header("x-frame-options"), "DENY");
        EXPECT_NE(answer.Header("content-security-policy").find("img-src 'self' data: blob:"), std::string::npos);
    }
    const HttpAnswer texts = Get("/api/texts", false);
    EXPECT_EQ(texts.status, 200u);
    EXPECT_EQ(texts.Header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(texts.body.front(), '{');
}

struct Refusal {
    const char* name;
    HttpRequest request;
    unsigned status;
    bool authorise = true;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RemoteRefusals : public RemoteTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RemoteRefusals, AnswerWithTheirStatus) {
    StartHost();
    StartRemote();
    ClearJournal();
    HttpRequest request = GetParam().request;
    if (GetParam().authorise && !request.headers.count("Authorization")) request.headers["Authorization"] = Bearer();
    for (auto& [name, value] : request.headers)
        if (value == "{own}") value = "http://" + HostHeader();
    for (std::string* text : {&request.target, &request.body})
        if (const std::size_t at = text->find("{token}"); at != std::string::npos) text->replace(at, 7, token_);
    const HttpAnswer answer = Send(request);
    EXPECT_EQ(answer.status, GetParam().status);
    if (answer.status >= 400) {
        EXPECT_TRUE(answer.body.empty() || answer.body.front() == '{') << "no detail";
    }
    EXPECT_TRUE(Calls().empty()) << "nothing reached the host";
}

HttpRequest Command(std::map<std::string, std::string> headers, std::string body = R"({"command":"next","row":1})") {
    headers.emplace("Content-Type", "application/json");
    return HttpRequest{"POST", "/api/command", std::move(headers), std::move(body)};
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteRefusals,
    testing::Values(
        Refusal{"no_token", Command({}), 401, false},
        Refusal{"wrong_token", Command({{"Authorization", "Bearer 00000000000000000000000000000000"}}), 401},
        Refusal{"wrong_cookie", Command({{"Cookie", "vxremote=00000000000000000000000000000000"}}), 401, false},
        Refusal{"foreign_host", Command({{"Host", "evil.example:80"}}), 421},
        Refusal{"no_host", Command({{"Host", ""}}), 421},
        Refusal{"foreign_origin", Command({{"Origin", "http://evil.example"}}), 403},
        Refusal{"own_origin_runs", Command({{"Origin", "{own}"}}, R"({"command":"jump","row":1})"), 400},
        Refusal{"headers_too_large", Command({{"X-Filler", std::string(9000, 'x')}}), 431},
        Refusal{"body_too_large", Command({}, std::string(5000, ' ') + R"({"command":"next","row":1})"), 413},
        Refusal{"no_monitor", HttpRequest{"GET", "/api/monitors/9/snapshot", {}, {}}, 404},
        // A command comes as JSON only: a form or text another page can post without asking is refused.
        Refusal{"command_as_text", Command({{"Content-Type", "text/plain"}}), 415},
        Refusal{"command_as_form", Command({{"Content-Type", "application/x-www-form-urlencoded"}}), 415},
        Refusal{"command_in_query_token", HttpRequest{"GET", "/api/status?token={token}", {}, {}}, 401, false},
        Refusal{"pair_from_another_site", HttpRequest{"POST", "/api/pair", {{"Origin", "http://evil.example"},
                                                                             {"Content-Type", "application/json"}},
                                                     R"({"token":"{token}"})"}, 403, false},
        Refusal{"pair_as_text", HttpRequest{"POST", "/api/pair", {{"Content-Type", "text/plain"}}, R"({"token":"{token}"})"},
                415, false},
        Refusal{"unknown_path", HttpRequest{"GET", "/api/nothing", {}, {}}, 404},
        Refusal{"command_by_get", HttpRequest{"GET", "/api/command", {}, {}}, 405}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(RemoteTest, TenWrongTokensLockTheAddressOutAndThePairingPageSaysSo) {
    StartRemote();
    HttpRequest wrong;
    wrong.target = "/api/status";
    wrong.headers["Authorization"] = "Bearer ffffffffffffffffffffffffffffffff";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Send(wrong).status, 401u) << i;
    EXPECT_EQ(Send(wrong).status, 429u);
    EXPECT_EQ(Get("/api/status").status, 429u) << "the right token too, for a minute";
    const HttpAnswer page = Get("/", false);
    EXPECT_EQ(page.status, 429u);
    EXPECT_EQ(page.Header("content-type"), "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("<html lang=\"en\">"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find(">Too many wrong tokens. Try again in a minute.</p>"), std::string::npos) << page.body;
    EXPECT_EQ(Get("/", false).status, 429u);
    EXPECT_EQ(Pair(token_).status, 429u) << "nor can it pair";
    HttpRequest elsewhere{"GET", "/", {}, {}, "127.0.0.44"};
    EXPECT_EQ(Send(elsewhere).status, 200u) << "other addresses go on";
}

// Another site's page that the phone's browser opens fires wrong pairings at the server, and
// a page of the same browser guesses too: the paired browser goes on, and the address is not
// locked out.
TEST_F(RemoteTest, WrongPairingsFromAnotherSiteOrBesideAPairedBrowserLockNothingOut) {
    StartRemote();
    const std::string phone = "127.0.0.21", stranger = "127.0.0.22";
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Pair("ffffffffffffffffffffffffffffffff", stranger, "cross-site").status, 403u) << "not even looked at";
        EXPECT_EQ(Pair(token_, stranger, "same-site").status, 403u) << "not even the right one";
        HttpRequest link{"GET", "/?token=ffffffffffffffffffffffffffffffff", {{"Sec-Fetch-Site", "cross-site"}}, {}, stranger};
        EXPECT_EQ(Send(link).status, 200u);
    }
    EXPECT_EQ(Pair(token_, stranger).status, 200u) << "another site's wrong pairings did not count";

    const std::string session = SessionOf(Pair(token_, phone));
    HttpRequest status{"GET", "/api/status", {{"Cookie", session}}, {}, phone};
    ASSERT_EQ(Send(status).status, 200u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Pair("ffffffffffffffffffffffffffffffff", phone).status, 401u);
    EXPECT_EQ(Send(status).status, 200u) << "the paired browser is not locked out";
    EXPECT_EQ(Send(HttpRequest{"GET", "/", {}, {}, phone}).status, 200u) << "nor is its pairing page";
}

// Before authentication nothing a client sends can make the server hold more than one request:
// transfer codings (and with them chunk extensions and trailers) are refused at the head,
// headers and bodies are bounded to the byte, and a malformed request line is refused.
struct RawRequest {
    const char* name;
    std::function<std::string(const std::string& host, const std::string& bearer)> bytes;
    unsigned status;
};

void PrintTo(const RawRequest& c, std::ostream* os) { *os << c.name; }

class RemoteRawRequests : public RemoteTest, public testing::WithParamInterface<RawRequest> {};

TEST_P(RemoteRawRequests, AreAnsweredAtOnceWithTheirStatus) {
    StartHost();
    StartRemote();
    ClearJournal();
    // Well within the request time: the server decides without waiting for more.
    const HttpAnswer answer = SendRaw(GetParam().bytes(HostHeader(), Bearer()), {}, std::chrono::seconds(5));
    EXPECT_EQ(answer.status, GetParam().status);
    if (GetParam().status != 200) {
        EXPECT_TRUE(Calls().empty()) << "nothing reached the host";
    }
    EXPECT_EQ(Get("/api/status").status, 200u) << "the server goes on";
}

std::string CommandHead(const std::string& host, const std::string& bearer) {
    return "POST /api/command HTTP/1.1\r\nHost: " + host + "\r\nAuthorization: " + bearer +
           "\r\nContent-Type: application/json\r\n";
}

// A command body of exactly `size` bytes (the command padded with spaces).
std::string CommandOfSize(const std::string& host, const std::string& bearer, std::size_t size) {
    std::string body = R"({"command":"next","row":1})";
    body += std::string(size - body.size(), ' ');
    return CommandHead(host, bearer) + "Content-Length: " + std::to_string(size) + "\r\n\r\n" + body;
}

// A request line and header fields of exactly `size` bytes after it, the blank line included
// (a filler header pads them).
std::string HeadWithFieldsOfSize(const std::string& host, const std::string& bearer, std::size_t size) {
    const std::string fields = "Host: " + host + "\r\nAuthorization: " + bearer + "\r\nX-Filler: ";
    return "GET /api/status HTTP/1.1\r\n" + fields + std::string(size - fields.size() - 4, 'x') + "\r\n\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteRawRequests,
    testing::Values(
        RawRequest{"chunked_command",
                   [](const std::string& host, const std::string& bearer) {
                       return CommandHead(host, bearer) + "Transfer-Encoding: chunked\r\n\r\n1a\r\n" +
                              R"({"command":"next","row":1})" + "\r\n0\r\n\r\n";
                   },
                   411},
        // A megabyte of chunk extension: refused at the head, never read in.
        RawRequest{"chunk_extension_flood",
                   [](const std::string& host, const std::string& bearer) {
                       return CommandHead(host, bearer) + "Transfer-Encoding: chunked\r\n\r\n1;" +
                              std::string(1024 * 1024, 'e');
                   },
                   411},
        RawRequest{"gzip_coding",
                   [](const std::string& host, const std::string& bearer) {
                       return CommandHead(host, bearer) + "Transfer-Encoding: gzip\r\nContent-Length: 2\r\n\r\n{}";
                   },
                   411},
        RawRequest{"body_at_limit",
                   [](const std::string& host, const std::string& bearer) { return CommandOfSize(host, bearer, 4096); }, 200},
        RawRequest{"body_over_limit",
                   [](const std::string& host, const std::string& bearer) { return CommandOfSize(host, bearer, 4097); }, 413},
        RawRequest{"head_at_limit",
                   [](const std::string& host, const std::string& bearer) { return HeadWithFieldsOfSize(host, bearer, 8192); },
                   200},
        RawRequest{"head_over_limit",
                   [](const std::string& host, const std::string& bearer) { return HeadWithFieldsOfSize(host, bearer, 8193); },
                   431},
        RawRequest{"request_line_over_limit",
                   [](const std::string& host, const std::string&) {
                       return "GET /" + std::string(8192, 'p') + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
                   },
                   431},
        RawRequest{"malformed_request_line",
                   [](const std::string& host, const std::string&) { return "GET/ HTTP/1.1\r\nHost: " + host + "\r\n\r\n"; },
                   400},
        RawRequest{"not_http",
                   [](const std::string&, const std::string&) { return std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 16); },
                   400}),
    [](const testing::TestParamInfo<RawRequest>& info) { return std::string(info.param.name); });

// A client that connects and sends nothing is dropped after the request time (ten seconds),
// with no answer: not before it, and not much after it.
TEST_F(RemoteTest, DropsAClientThatSendsNothingAfterTheRequestTime) {
    StartRemote();
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.socket().connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_));
    stream.expires_after(std::chrono::seconds(30));  // the client's own limit
    const auto start = std::chrono::steady_clock::now();
    char byte = 0;
    boost::system::error_code error;
    const std::size_t read = stream.read_some(asio::buffer(&byte, 1), error);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(error == asio::error::eof || error == asio::error::connection_reset) << error.message();
    EXPECT_GE(waited, std::chrono::milliseconds(9500)) << "dropped before the request time";
    EXPECT_LT(waited, std::chrono::seconds(15)) << "not dropped near the request time";
    EXPECT_EQ(Get("/api/status").status, 200u);
}

// A request head that comes in slow pieces, each well within the time limit, is still bounded by
// it as a whole: the connection is dropped about ten seconds after it opened.
TEST_F(RemoteTest, AHeadSentInSlowPiecesIsBoundedByTheRequestTime) {
    StartRemote();
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_));
    const auto start = std::chrono::steady_clock::now();
    boost::system::error_code error;
    asio::write(socket, asio::buffer(std::string("GET /api/status HTTP/1.1\r\nHost: ") + HostHeader() + "\r\n"), error);
    int pieces = 0;
    for (; !error && pieces < 30; ++pieces) {
        ::Sleep(1000);
        asio::write(socket, asio::buffer(std::string("X-Slow: ") + std::to_string(pieces) + "\r\n"), error);
        if (!error) {  // a dropped connection shows at the next write, or as the end of the stream
            socket.non_blocking(true);
            char byte = 0;
            socket.read_some(asio::buffer(&byte, 1), error);
            socket.non_blocking(false);
            if (error == asio::error::would_block) error.clear();
        }
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(error) << "still open after " << pieces << " pieces";
    EXPECT_GE(waited, std::chrono::milliseconds(9500)) << "dropped before the request time";
    EXPECT_LT(waited, std::chrono::seconds(15));
}

// A kept-alive connection of its own from `from` (to `to`), and the answers to requests on it.
struct HeldConnection {
    HeldConnection(std::uint16_t port, const std::string& from, const std::string& to = "127.0.0.1")
        : connection(to, port, from) {
        connection.Open();
    }
    // Without authorization when it is empty.
    unsigned Ask(const std::string& host, const std::string& authorization) {
        HttpRequest request{"GET", "/api/status", {{"Host", host}}, {}, {}};
        if (!authorization.empty()) request.headers["Authorization"] = authorization;
        return Exchange(request, std::chrono::seconds(5));  // a busy answer comes at once
    }
    unsigned Command(const std::string& host, const std::string& authorization, const std::string& body) {
        return Exchange({"POST", "/api/command",
                         {{"Host", host}, {"Authorization", authorization}, {"Content-Type", "application/json"}}, body, {}},
                        std::chrono::seconds(60));
    }
    // The status of the next answer on the connection (0: none within `wait`).
    unsigned Exchange(const HttpRequest& request, std::chrono::seconds wait) {
        const HttpAnswer answer = connection.Send(request, wait);
        if (answer.status) lastBody = answer.body;
        return answer.status;
    }
    HttpConnection connection;
    std::string lastBody;
};

// 32 connections held open, each answered: a 33rd is told at once that the server is busy, and
// when one of the 32 closes, the next is served.
TEST_F(RemoteTest, ThirtyTwoHeldConnectionsAndTheThirtyThirdIsBusyUntilOneCloses) {
    StartRemote();
    // Five addresses with a session: the places kept for sessions are theirs too.
    for (int address = 31; address <= 35; ++address)
        ASSERT_EQ(Send(HttpRequest{"GET", "/api/status", {{"Authorization", Bearer()}}, {}, "127.0.0." + std::to_string(address)}).status,
                  200u);
    std::vector<std::unique_ptr<HeldConnection>> held;
    for (int address = 0; address < 4; ++address)
        for (int i = 0; i < 8; ++i) {
            held.push_back(std::make_unique<HeldConnection>(port_, "127.0.0." + std::to_string(31 + address)));
            ASSERT_EQ(held.back()->Ask(HostHeader(), Bearer()), 200u) << held.size();
        }
    HeldConnection extra(port_, "127.0.0.35");
    EXPECT_EQ(extra.Ask(HostHeader(), Bearer()), 503u);
    EXPECT_EQ(extra.lastBody, "busy");
    held.front().reset();  // closes
    unsigned status = 0;
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        HeldConnection next(port_, "127.0.0.35");
        status = next.Ask(HostHeader(), Bearer());
        if (status != 200) ::Sleep(100);
    }
    EXPECT_EQ(status, 200u);
}

// A request without a valid credential gets its answer, and its connection ends: a stranger
// cannot hold a place with a kept-alive connection. A paired browser's connection stays.
TEST_F(RemoteTest, AConnectionEndsAfterAnAnswerToARequestWithoutAValidCredential) {
    StartRemote();
    const std::string bearer = Bearer();
    for (const std::string& authorization : {std::string(), std::string("Bearer ffffffffffffffffffffffffffffffff")}) {
        HeldConnection stranger(port_, "127.0.0.51");
        EXPECT_EQ(stranger.Ask(HostHeader(), authorization), 401u);
        EXPECT_EQ(stranger.Ask(HostHeader(), authorization), 0u) << "the connection ended";
    }
    HeldConnection paired(port_, "127.0.0.52");
    EXPECT_EQ(paired.Ask(HostHeader(), bearer), 200u);
    EXPECT_EQ(paired.Ask(HostHeader(), bearer), 200u) << "kept alive";
}

// Strangers holding every place they can get (connections that send nothing) leave room for a
// paired phone, even one that comes back on another address: its request takes the place of the
// oldest stranger. A stranger coming when all is full gets 503.
TEST_F(RemoteTest, APairedPhoneTakesTheOldestStrangersPlaceWhenTheServerIsFull) {
    StartRemote();
    const std::string session = SessionOf(Pair(token_, "127.0.0.41"));
    std::vector<std::unique_ptr<HttpConnection>> strangers;
    for (int i = 0; i < 40; ++i) {
        strangers.push_back(std::make_unique<HttpConnection>("127.0.0.1", port_, "127.0.0." + std::to_string(50 + i / 8)));
        strangers.back()->Open();
    }
    HeldConnection late(port_, "127.0.0.60");
    EXPECT_EQ(late.Ask(HostHeader(), ""), 503u) << "no place for another stranger";
    HeldConnection phone(port_, "127.0.0.42");  // the paired phone, back with a new address
    EXPECT_EQ(phone.Exchange({"GET", "/api/status", {{"Host", HostHeader()}, {"Cookie", session}}, {}, {}}, std::chrono::seconds(10)),
              200u)
        << "the paired phone gets in";
    EXPECT_EQ(phone.Exchange({"GET", "/api/status", {{"Host", HostHeader()}, {"Cookie", session}}, {}, {}}, std::chrono::seconds(10)),
              200u)
        << "and keeps its place";
}

// ---- the host's limits ---------------------------------------------------------------------------

bool IsRunCall(const std::string& line) { return line.rfind("call\tRun\t", 0) == 0; }

std::size_t RunCalls(const std::vector<std::string>& calls) {
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), IsRunCall));
}

// Waits (at most a minute) until the journal holds a line of that kind which `matches`.
bool JournalShows(const std::wstring& journal, const std::string& kind,
                  const std::function<bool(const std::string&)>& matches = [](const std::string&) { return true; }) {
    for (int attempt = 0; attempt < 600; ++attempt) {
        const std::vector<std::string> lines = JournalLines(journal, {kind});
        if (std::any_of(lines.begin(), lines.end(), matches)) return true;
        ::Sleep(100);
    }
    return false;
}

// The host's answer that comes after the request was answered 504 answers nothing: the next
// request on the same connection gets its own answer, and each command reached the host once.
TEST_F(RemoteTest, AHostAnswerAfterTheTimeLimitIsDropped) {
    StartHost();
    StartRemote();
    SetUserNumber(product::kStandInSettingsKey, L"RunDelay", 23000);  // longer than the remote waits (20 s)
    ClearJournal();
    HeldConnection connection(port_, "127.0.0.1");
    EXPECT_EQ(connection.Command(HostHeader(), Bearer(), R"({"command":"next","row":1})"), 504u);
    EXPECT_EQ(connection.lastBody, Failure("Microsoft Office PowerPoint did not answer in time."));

    // The macro runs once the delay is over, its settings read: the next Run fails.
    ASSERT_TRUE(JournalShows(journal_, "addin"));
    SetUserNumber(product::kStandInSettingsKey, L"RunDelay", 0);
    SetUserText(product::kStandInSettingsKey, L"RunFailure", L"0x80004005");
    EXPECT_EQ(connection.Command(HostHeader(), Bearer(), R"({"command":"first","row":1})"), 502u);
    EXPECT_NE(connection.lastBody, kOk) << "the late answer of the first command";
    EXPECT_EQ(RunCalls(Calls()), 2u);
    EXPECT_EQ(JournalLines(journal_, {"addin"}).size(), 1u);
}

// A command still waiting for the busy host at its time limit is dropped, never run: when the
// host is free again, the show does not jump to where a request long answered 504 would take it.
TEST_F(RemoteTest, ACommandNotStartedByItsTimeLimitNeverRuns) {
    StartHost();
    StartRemote();
    const std::string bearer = Bearer();
    SetUserNumber(product::kStandInSettingsKey, L"RunDelay", 26000);  // the first holds the host past the limit (20 s)
    ClearJournal();
    unsigned firstStatus = 0;
    std::string firstBody;
    std::thread first([&] {
        HeldConnection connection(port_, "127.0.0.1");
        firstStatus = connection.Command(HostHeader(), bearer, R"({"command":"next","row":1})");
        firstBody = connection.lastBody;
    });
    const bool running = JournalShows(journal_, "call", IsRunCall);
    HeldConnection waiting(port_, "127.0.0.2");
    const unsigned waitingStatus =
        running ? waiting.Command(HostHeader(), bearer, R"({"command":"slideindex","row":1,"index":5})") : 0;
    first.join();
    ASSERT_TRUE(running);
    EXPECT_EQ(waitingStatus, 504u);
    EXPECT_EQ(waiting.lastBody, Failure("Microsoft Office PowerPoint was busy for too long: the command was not carried out."));
    EXPECT_EQ(firstStatus, 504u);
    EXPECT_EQ(firstBody, Failure("Microsoft Office PowerPoint did not answer in time.")) << "it had started";

    // The next command waits for the first to end, and runs: the dropped one never reached the host.
    SetUserNumber(product::kStandInSettingsKey, L"RunDelay", 0);
    EXPECT_EQ(PostCommand(R"({"command":"first","row":1})").status, 200u);
    EXPECT_EQ(RunCalls(Calls()), 2u) << "the first and the last: slideindex never ran";
}

// Stop drops the commands that still wait for the host: nothing moves on stage after it.
TEST_F(RemoteTest, StopDropsTheCommandsThatStillWait) {
    StartHost();
    StartRemote();
    const std::string bearer = Bearer();
    SetUserNumber(product::kStandInSettingsKey, L"RunDelay", 6000);
    ClearJournal();
    std::vector<std::thread> senders;
    for (int i = 0; i < 3; ++i) {
        senders.emplace_back([&, i] {
            HeldConnection connection(port_, "127.0.0." + std::to_string(2 + i));
            connection.Command(HostHeader(), bearer, R"({"command":"next","row":1})");
        });
        if (i == 0) ASSERT_TRUE(JournalShows(journal_, "call", IsRunCall));
    }
    ::Sleep(1500);  // the other two reach the host's queue, and wait there for the first
    EXPECT_EQ(StopRemote(), 0u);
    for (std::thread& sender : senders) sender.join();
    EXPECT_EQ(RunCalls(Calls()), 1u) << "only the command that was running when Stop was pressed";
}

// Commands sent while the host is busy wait in a queue of 16; those beyond it are refused at once
// as busy and never reach the host, and the waiting ones run in turn.
TEST_F(RemoteTest, CommandsBeyondTheHostQueueAreRefusedAsBusy) {
    StartHost();
    StartRemote();
    SetUserNumber(product::kStandInSettingsKey, L"RunDelay", 10000);
    ClearJournal();
    const std::string bearer = Bearer();  // made once, before the senders share it
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<HttpAnswer> answers;
    std::vector<std::thread> senders;
    // Four connections from each of five addresses: within what strangers may hold.
    const auto send = [&](int number) {
        senders.emplace_back([&, number] {
            HttpRequest request{"POST", "/api/command", {{"Authorization", bearer}, {"Content-Type", "application/json"}},
                                R"({"command":"next","row":1})", "127.0.0." + std::to_string(60 + number / 4)};
            HttpAnswer answer = Send(request);
            std::lock_guard lock(mutex);
            answers.push_back(std::move(answer));
            answered.notify_all();
        });
    };
    send(0);  // runs, and holds the host for the delay
    const bool running = JournalShows(journal_, "call", IsRunCall);
    constexpr int kBeyond = 3;
    for (int number = 1; running && number <= 16 + kBeyond; ++number) send(number);
    {
        std::unique_lock lock(mutex);
        answered.wait_for(lock, std::chrono::seconds(60), [&] { return answers.size() >= kBeyond; });
    }
    SetUserNumber(product::kStandInSettingsKey, L"RunDelay", 0);  // the waiting commands run at once
    for (std::thread& sender : senders) sender.join();
    ASSERT_TRUE(running);

    const std::string busy = Failure("Too many commands are waiting for Microsoft Office PowerPoint. Try again.");
    std::size_t refused = 0, done = 0;
    for (const HttpAnswer& answer : answers) {
        if (answer.status == 503 && answer.body == busy) ++refused;
        else if (answer.status == 200 && answer.body == kOk) ++done;
        else ADD_FAILURE() << answer.status << " " << answer.body;
    }
    EXPECT_EQ(refused, static_cast<std::size_t>(kBeyond));
    EXPECT_EQ(done, 17u);
    EXPECT_EQ(RunCalls(Calls()), 17u) << "a refused command reaches the host";
}

// After a quiet while the remote lets the host go: a host started for a client then ends by
// itself, as it does when its user quits it.
TEST_F(RemoteTest, LetsTheHostGoAfterAQuietWhile) {
    StartRemote();
    const OleInitGuard ole;
    CLSID id{};
    ASSERT_TRUE(SUCCEEDED(::CLSIDFromProgID(vx::host::kProgId, &id)));
    ComPtr<IDispatch> started;
    ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, started.put_void())));
    EXPECT_EQ(PostCommand(R"({"command":"next","row":1})").status, 200u);
    started.reset();  // the remote alone holds it now
    EXPECT_TRUE(JournalShows(journal_, "host", [](const std::string& line) {
        return line == "host\tended\tno client and no show";
    })) << "the host was held on";
}

// ---- monitors and snapshots --------------------------------------------------------------------

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::optional<Picture> DecodePng(const std::string& bytes) {
    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.put()))) return std::nullopt;
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    Gdiplus::Bitmap bitmap(stream.get());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return std::nullopt;
    GUID format{};
    bitmap.GetRawFormat(&format);
    if (format != Gdiplus::ImageFormatPNG) return std::nullopt;
    Picture picture{static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight()), {}};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            Gdiplus::Color colour;
            bitmap.GetPixel(x, y, &colour);
            picture.pixels.push_back((std::uint32_t{colour.GetR()} << 16) | (colour.GetG() << 8) | colour.GetB());
        }
    return picture;
}

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 12) return false;
    return true;
}

class RemoteSnapshots : public RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        ASSERT_TRUE(gdiplus_);
    }
    const GdiplusSession gdiplus_;
};

// The monitors in the order of the user's monitor order file, numbered from 1, exactly as the
// file gives them (the file's order is not the system's).
TEST_F(RemoteSnapshots, ListsTheMonitorsInTheOrderFilesOrder) {
    ::SHCreateDirectoryExW(nullptr, MonitorOrderFile().substr(0, MonitorOrderFile().rfind(L'\\')).c_str(), nullptr);
    std::ofstream(std::filesystem::path(MonitorOrderFile()), std::ios::binary | std::ios::trunc)
        << "[Configuration]\r\nMonitorCount=3\r\nWidth=3104\r\nHeight=1024\r\n"
           "[Monitor1]\r\nLeft=1280\r\nTop=0\r\nWidth=800\r\nHeight=600\r\n"
           "[Monitor2]\r\nLeft=-1024\r\nTop=0\r\nWidth=1024\r\nHeight=768\r\n"
           "[Monitor3]\r\nLeft=0\r\nTop=0\r\nWidth=1280\r\nHeight=1024\r\n";
    StartRemote();
    const HttpAnswer answer = Get("/api/monitors");
    EXPECT_EQ(answer.status, 200u);
    EXPECT_EQ(answer.body,
              R"({"monitors":[{"number":1,"left":1280,"top":0,"width":800,"height":600},)"
              R"({"number":2,"left":-1024,"top":0,"width":1024,"height":768},)"
              R"({"number":3,"left":0,"top":0,"width":1280,"height":1024}]})");
    EXPECT_EQ(Get("/api/monitors/4/snapshot").status, 404u);
}

// A show on monitor 2: its snapshot is a PNG of the monitor's proportions in the slide's colour,
// and after "next" and "black" in the next slide's colour and black.
TEST_F(RemoteSnapshots, ShowWhatTheShowOnTheMonitorShows) {
    StartHost();
    StartRemote();
    const std::string monitors = Get("/api/monitors").body;
    ASSERT_NE(monitors.find(R"("number":2)"), std::string::npos) << "needs two monitors";
    LaunchShowOnMonitor2(L"snapshot.ppt");
    const std::size_t second = monitors.find(R"("number":2)");
    const auto field = [&](const char* key) {
        const std::size_t at = monitors.find(std::string("\"") + key + "\":", second) + std::strlen(key) + 3;
        return std::stoi(monitors.substr(at));
    };
    const int left = field("left"), top = field("top"), width = field("width"), height = field("height");

    const auto snapshot = [&]() -> std::optional<Picture> {
        ::Sleep(500);  // let the show paint
        const HttpAnswer answer = Get("/api/monitors/2/snapshot");
        EXPECT_EQ(answer.status, 200u);
        EXPECT_EQ(answer.Header("content-type"), "image/png");
        EXPECT_EQ(answer.Header("cache-control"), "no-store");
        return DecodePng(answer.body);
    };
    const auto topMiddle = [](const Picture& p) { return p.At(p.width / 2, p.height / 10); };

    const std::optional<Picture> first = snapshot();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, std::min(width, 480));
    EXPECT_EQ(first->height, (height * first->width + width / 2) / width);
    EXPECT_TRUE(Near(topMiddle(*first), 0x1F4E79)) << std::hex << topMiddle(*first);  // slide 1
    const std::vector<std::uint32_t> screen = ScreenPixels({left + width / 2, top + height / 10, left + width / 2 + 1, top + height / 10 + 1});
    EXPECT_TRUE(Near(topMiddle(*first), screen.at(0) & 0xFFFFFF)) << "what the screen shows there";

    ASSERT_EQ(PostCommand(R"({"command":"next","row":1})").body, kOk);
    const std::optional<Picture> second_ = snapshot();
    ASSERT_TRUE(second_);
    EXPECT_TRUE(Near(topMiddle(*second_), 0x2E7D32)) << std::hex << topMiddle(*second_);  // slide 2

    ASSERT_EQ(PostCommand(R"({"command":"black","row":1})").body, kOk);
    const std::optional<Picture> black = snapshot();
    ASSERT_TRUE(black);
    EXPECT_TRUE(Near(topMiddle(*black), 0x000000)) << std::hex << topMiddle(*black);
}

// ---- the program -------------------------------------------------------------------------------

// The control ids of the remote's window.
constexpr int kCopy = 100, kShow = 101, kAllowNetwork = 102, kRevoke = 103, kNewPairing = 104, kAddController = 105,
              kKeyDone = 106, kAddressList = 110, kDeviceList = 111, kCodeView = 112, kControllerName = 113, kKeyText = 114;
constexpr int kModule = 5;  // pixels per module of the window's QR code
const std::string kMask = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

std::vector<std::string> ShownPairingAddresses(HWND window) { return ListLines(window, kAddressList); }

// The QR code the window shows, read from the screen module by module: dark[y][x]; empty when
// nothing is drawn (all light).
std::vector<std::vector<bool>> ShownCode(HWND window, int size) {
    HWND view = ::GetDlgItem(window, kCodeView);
    ::SetForegroundWindow(window);
    ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT area{};
    ::GetWindowRect(view, &area);
    const std::vector<std::uint32_t> pixels = ScreenPixels(area);
    const int width = area.right - area.left, offset = (width - size * kModule) / 2;
    std::vector<std::vector<bool>> dark(static_cast<std::size_t>(size), std::vector<bool>(static_cast<std::size_t>(size)));
    bool any = false;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int px = offset + x * kModule + kModule / 2, py = offset + y * kModule + kModule / 2;
            const bool d = (pixels.at(static_cast<std::size_t>(py * width + px)) & 0xFFFFFF) == 0;
            dark[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = d;
            any = any || d;
        }
    if (!any) dark.clear();
    return dark;
}

std::vector<std::vector<bool>> Modules(const remote::QrCode& code) {
    std::vector<std::vector<bool>> dark(static_cast<std::size_t>(code.Size()));
    for (int y = 0; y < code.Size(); ++y)
        for (int x = 0; x < code.Size(); ++x) dark[static_cast<std::size_t>(y)].push_back(code.Dark(x, y));
    return dark;
}

// The token is masked (in the address and the QR code) until "Show" is pressed; then the
// chosen address shows in full and as its QR code; Copy copies it in full; Stop ends the server.
TEST_F(RemoteTest, WindowMasksTheTokenUntilShowAndThenShowsTheAddressAsAQrCode) {
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Vistaplex Remote");
    const std::string address = "http://127.0.0.1:" + std::to_string(port_) + "/#" + token_;
    const std::optional<remote::QrCode> code = remote::QrCode::Encode(address);
    ASSERT_TRUE(code);
    ASSERT_TRUE(Eventually([&] { return ShownPairingAddresses(window).size() == 1; }));
    EXPECT_EQ(ShownPairingAddresses(window)[0], "http://127.0.0.1:" + std::to_string(port_) + "/#" + kMask);
    EXPECT_TRUE(Eventually([&] { return ShownCode(window, code->Size()).empty(); })) << "no code while the token is masked";

    Press(window, kShow);
    EXPECT_EQ(ShownPairingAddresses(window), std::vector<std::string>{address});
    EXPECT_TRUE(Eventually([&] { return ShownCode(window, code->Size()) == Modules(*code); }));
    Press(window, kShow);
    EXPECT_EQ(ShownPairingAddresses(window)[0].find(token_), std::string::npos) << "masked again";
    EXPECT_TRUE(Eventually([&] { return ShownCode(window, code->Size()).empty(); }));

    // Copy puts the whole address on the clipboard.
    if (const OpenedClipboard clipboard(nullptr); clipboard) ::EmptyClipboard();
    Press(window, kCopy);
    std::wstring copied;
    std::map<std::wstring, std::optional<DWORD>> marks{
        {L"CanIncludeInClipboardHistory", {}}, {L"CanUploadToCloudClipboard", {}}, {L"ExcludeClipboardContentFromMonitorProcessing", {}}};
    if (const OpenedClipboard clipboard(nullptr); clipboard) {
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) copied = text;
            ::GlobalUnlock(data);
        }
        for (auto& [format, value] : marks)
            if (HANDLE data = ::GetClipboardData(::RegisterClipboardFormatW(format.c_str()))) {
                if (const auto* number = static_cast<const DWORD*>(::GlobalLock(data))) value = *number;
                ::GlobalUnlock(data);
            }
    }
    EXPECT_EQ(Utf8(copied), address);
    for (const auto& [format, value] : marks) EXPECT_EQ(value, std::optional<DWORD>(0)) << "kept out: " << Utf8(format);

    EXPECT_EQ(StopRemote(), 0u);
    asio::io_context io;
    tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_), error);
    EXPECT_TRUE(error) << "nothing listens any more";
}

// "Show" hides the token again by itself: once a browser paired with it, and two minutes after
// it was pressed.
TEST_F(RemoteTest, ShowTurnsItselfOffAfterAPairingAndAfterTwoMinutes) {
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    const std::string address = "http://127.0.0.1:" + std::to_string(port_) + "/#" + token_;
    const auto shown = [&] { return ShownPairingAddresses(window) == std::vector<std::string>{address}; };
    const auto pressed = [&] { return ::SendMessageW(::GetDlgItem(window, kShow), BM_GETCHECK, 0, 0) == BST_CHECKED; };
    ASSERT_TRUE(Eventually([&] { return ShownPairingAddresses(window).size() == 1; }));
    Press(window, kShow);
    ASSERT_TRUE(shown());
    ASSERT_EQ(Pair(token_).status, 200u);
    EXPECT_TRUE(Eventually([&] { return !shown(); })) << "hidden after the pairing";
    EXPECT_FALSE(pressed());

    Press(window, kShow);
    ASSERT_TRUE(shown());
    ::SendMessageW(window, WM_TIMER, remote::RemoteWindow::kHideAddressTimer, 0);  // the two minutes are up
    EXPECT_FALSE(shown());
    EXPECT_FALSE(pressed());
}

// While the window shows the pairing address as a QR code, the picture of the monitor it is on
// shows none of it: the window is covered, so no picture gives the token away.
TEST_F(RemoteSnapshots, NeverShowTheRemotesOwnWindow) {
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    const std::string bearer = Bearer();  // made first: a new key shows in the window too
    Press(window, kShow);
    const std::optional<remote::QrCode> code =
        remote::QrCode::Encode("http://127.0.0.1:" + std::to_string(port_) + "/#" + token_);
    ASSERT_TRUE(code);
    ASSERT_TRUE(Eventually([&] { return ShownCode(window, code->Size()) == Modules(*code); })) << "the code is on the screen";

    MONITORINFO info{sizeof info};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info));
    const RECT& m = info.rcMonitor;
    const std::string monitors = Get("/api/monitors").body;
    const std::size_t entry = monitors.find(R"("left":)" + std::to_string(m.left) + R"(,"top":)" + std::to_string(m.top) +
                                            R"(,"width":)" + std::to_string(m.right - m.left) + R"(,"height":)" +
                                            std::to_string(m.bottom - m.top) + "}");
    ASSERT_NE(entry, std::string::npos) << monitors;
    const std::size_t number = monitors.rfind(R"("number":)", entry);
    const std::string target = "/api/monitors/" + std::to_string(std::stoi(monitors.substr(number + 9))) + "/snapshot";
    const HttpAnswer answer = Send(HttpRequest{"GET", target, {{"Authorization", bearer}}, {}});
    ASSERT_EQ(answer.status, 200u);
    const std::optional<Picture> picture = DecodePng(answer.body);
    ASSERT_TRUE(picture);

    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    const std::optional<remote::Area> area = remote::AreaInPicture(
        {m.left, m.top, m.right, m.bottom}, {bounds.left, bounds.top, bounds.right, bounds.bottom},
        {picture->width, picture->height});
    ASSERT_TRUE(area);
    std::size_t shown = 0;
    for (int y = area->top; y < area->bottom; ++y)
        for (int x = area->left; x < area->right; ++x)
            if (picture->At(x, y) != 0x808080) ++shown;
    EXPECT_EQ(shown, 0u) << "pixels of the window in the picture";
}

// The window's labels follow the server: the browsers that asked for something in the last
// seconds, and the last command with its result.
TEST_F(RemoteTest, TheWindowShowsTheConnectedBrowsersAndTheLastCommand) {
    StartHost();
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    const auto labels = [&] {
        std::vector<std::string> texts;
        for (HWND child = ::FindWindowExW(window, nullptr, L"Static", nullptr); child;
             child = ::FindWindowExW(window, child, L"Static", nullptr)) {
            wchar_t text[256] = {};
            ::SendMessageW(child, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
            texts.push_back(Utf8(text));
        }
        return texts;
    };
    const auto shows = [&](const std::string& text) {
        const std::vector<std::string> texts = labels();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(Eventually([&] { return shows("Connected browsers: 0"); }));
    EXPECT_TRUE(shows("Last command: none yet"));
    ASSERT_EQ(PostCommand(R"({"command":"slideindex","row":1,"index":3})").status, 200u);
    HttpRequest other{"GET", "/api/status", {{"Authorization", Bearer()}}, {}, "127.0.0.71"};
    ASSERT_EQ(Send(other).status, 200u);
    EXPECT_TRUE(Eventually([&] { return shows("Last command: slideindex 1 3: done"); }));
    EXPECT_TRUE(Eventually([&] { return shows("Connected browsers: 2"); }));
    EXPECT_TRUE(Eventually([&] { return shows("Connected browsers: 0"); })) << "quiet browsers are no longer counted";
}

// Every paired browser is listed by name with "Revoke"; "New pairing code" revokes them all.
TEST_F(RemoteTest, TheWindowListsPairedDevicesAndRevokesOneOrAll) {
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    const std::string first = SessionOf(Pair(token_)), second = SessionOf(Pair(token_));
    ASSERT_TRUE(Eventually([&] { return ListLines(window, kDeviceList).size() == 2; }));
    for (const std::string& line : ListLines(window, kDeviceList)) EXPECT_EQ(line.rfind("Safari, iPhone  (", 0), 0u) << line;

    HttpRequest firstStatus{"GET", "/api/status", {{"Cookie", first}}, {}};
    HttpRequest secondStatus{"GET", "/api/status", {{"Cookie", second}}, {}};
    ::SendMessageW(::GetDlgItem(window, kDeviceList), LB_SETCURSEL, 0, 0);
    Press(window, kRevoke);
    EXPECT_TRUE(Eventually([&] { return ListLines(window, kDeviceList).size() == 1; }));
    const HttpAnswer revoked = Send(firstStatus);
    EXPECT_EQ(revoked.status, 401u);
    EXPECT_EQ(revoked.Header("set-cookie"), "vxremote=; Max-Age=0; HttpOnly; SameSite=Strict; Path=/");
    EXPECT_EQ(Send(secondStatus).status, 200u) << "the other device goes on";

    const std::string oldToken = token_;
    Press(window, kNewPairing);
    EXPECT_TRUE(Eventually([&] { return ListLines(window, kDeviceList).empty(); }));
    EXPECT_EQ(Send(secondStatus).status, 401u);
    EXPECT_TRUE(Eventually([&] { return StoredToken() != oldToken; }));
    EXPECT_EQ(Pair(oldToken).status, 401u);
    EXPECT_EQ(Pair(StoredToken()).status, 200u);
    Press(window, kShow);
    EXPECT_EQ(ShownPairingAddresses(window)[0], "http://127.0.0.1:" + std::to_string(port_) + "/#" + StoredToken());
}

// "Add a controller" makes a key for a script or control surface: shown this once, as text and
// as a QR code, listed with the devices and revoked the same way, kept sealed over a restart.
// The pairing token opens nothing but a browser's session.
TEST_F(RemoteTest, AControllersKeyIsMadeInTheWindowShownOnceAndRevokedLikeADevice) {
    StartRemote(L"");
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    const auto status = [&](const std::string& authorization) {
        return Send(HttpRequest{"GET", "/api/status", {{"Authorization", authorization}}, {}}).status;
    };
    EXPECT_EQ(status("Bearer " + token_), 401u) << "the pairing token is no key";
    const HttpRequest command{"POST", "/api/command", {{"Authorization", "Bearer " + token_}, {"Content-Type", "application/json"}},
                              R"({"command":"next","row":1})"};
    EXPECT_EQ(Send(command).status, 401u);

    // Another program's controls are read and written by message.
    const auto shownKey = [&] {
        wchar_t text[64] = {};
        ::SendMessageW(::GetDlgItem(window, kKeyText), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
        return Utf8(text);
    };
    ::SendMessageW(::GetDlgItem(window, kControllerName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Lighting desk"));
    Press(window, kAddController);
    const std::string key = shownKey();
    ASSERT_TRUE(remote::IsTokenText(key)) << key;
    EXPECT_NE(key, token_);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(window, kKeyText)));
    const std::optional<remote::QrCode> code = remote::QrCode::Encode(key);
    ASSERT_TRUE(code);
    EXPECT_TRUE(Eventually([&] { return ShownCode(window, code->Size()) == Modules(*code); })) << "the key as a QR code";
    EXPECT_EQ(status("Bearer " + key), 200u);
    ASSERT_TRUE(Eventually([&] { return ListLines(window, kDeviceList).size() == 1; }));
    EXPECT_EQ(ListLines(window, kDeviceList)[0].rfind("Lighting desk (controller key)  (", 0), 0u) << ListLines(window, kDeviceList)[0];
    EXPECT_TRUE(Eventually([&] { return StoredPairing().find("controller " + key + " 1") != std::string::npos; }));
    EXPECT_EQ(PairingFileBytes().find(key), std::string::npos) << "sealed";

    Press(window, kKeyDone);
    EXPECT_EQ(shownKey(), "") << "shown only once";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, kKeyText)));
    EXPECT_TRUE(Eventually([&] { return ShownCode(window, code->Size()).empty(); }));

    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"");
    window = FindRemoteWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(status("Bearer " + key), 200u) << "kept over a restart";
    ASSERT_TRUE(Eventually([&] { return ListLines(window, kDeviceList).size() == 1; }));
    ::SendMessageW(::GetDlgItem(window, kDeviceList), LB_SETCURSEL, 0, 0);
    Press(window, kRevoke);
    EXPECT_TRUE(Eventually([&] { return ListLines(window, kDeviceList).empty(); }));
    EXPECT_EQ(status("Bearer " + key), 401u);
}

// Paired browsers stay paired when the program starts again. The token and the sessions are
// kept on this computer only (the local application-data folder), sealed with the user's key.
TEST_F(RemoteTest, SessionsSurviveARestartAndAreKeptSealed) {
    StartRemote(L"");
    const std::string session = SessionOf(Pair(token_));
    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"");
    HttpRequest status{"GET", "/api/status", {{"Cookie", session}}, {}};
    EXPECT_EQ(Send(status).status, 200u);

    const std::string bytes = PairingFileBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(token_), std::string::npos) << "not in the clear";
    EXPECT_EQ(bytes.find(session.substr(9)), std::string::npos);
    EXPECT_NE(StoredPairing().find(session.substr(9)), std::string::npos);
    std::wstring local = PairingFile(), roaming = RemoteSettingsFile();
    const std::wstring settingsFolder = L"\\" + ToWide(product::kSettingsSubfolder);
    EXPECT_NE(local.substr(0, local.rfind(settingsFolder)), roaming.substr(0, roaming.rfind(settingsFolder)));
}

// What an earlier version or a damaged file left: a clear token in Remote.ini is taken over
// once; a malformed one, or a Remote.dat that cannot be unsealed, gives a new token.
struct StoredCase {
    const char* name;
    std::wstring iniToken;     // written to Remote.ini first; empty: none
    std::string storedBytes;   // written to Remote.dat first; empty: none
    bool takenOver;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class RemoteStoredToken : public RemoteTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(RemoteStoredToken, IsTakenOverOrReplaced) {
    ::DeleteFileW(PairingFile().c_str());
    if (!GetParam().storedBytes.empty()) {
        ::SHCreateDirectoryExW(nullptr, PairingFile().substr(0, PairingFile().rfind(L'\\')).c_str(), nullptr);
        std::ofstream(std::filesystem::path(PairingFile()), std::ios::binary) << GetParam().storedBytes;
    }
    if (!GetParam().iniToken.empty()) {
        ::SHCreateDirectoryExW(nullptr, RemoteSettingsFile().substr(0, RemoteSettingsFile().rfind(L'\\')).c_str(), nullptr);
        ::WritePrivateProfileStringW(L"Remote", L"Token", GetParam().iniToken.c_str(), RemoteSettingsFile().c_str());
    }
    StartRemote(L"");
    EXPECT_EQ(token_ == Utf8(GetParam().iniToken.c_str()), GetParam().takenOver) << token_;
    EXPECT_EQ(Get("/api/status").status, 200u);
    wchar_t left[64] = {};
    ::GetPrivateProfileStringW(L"Remote", L"Token", L"", left, 64, RemoteSettingsFile().c_str());
    if (GetParam().takenOver) {
        EXPECT_STREQ(left, L"") << "the clear copy is gone";
    }
    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"");
    EXPECT_EQ(StoredToken(), token_);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteStoredToken,
    testing::Values(StoredCase{"old_token", L"00112233445566778899aabbccddeeff", "", true},
                    StoredCase{"malformed_old_token", L"0011223344556677-not-a-token", "", false},
                    StoredCase{"upper_case_old_token", L"00112233445566778899AABBCCDDEEFF", "", false},
                    StoredCase{"unreadable_store", L"", "not sealed by this user", false}),
    [](const testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// A Remote.dat that cannot be read as a whole is refused, and the remote starts afresh: a new
// token, no device. One with more devices than the remote keeps is read up to the limit.
struct SealedCase {
    const char* name;
    std::function<std::string(const std::string& sealed)> bytes;  // from the sealed text below
    bool read;
};

void PrintTo(const SealedCase& c, std::ostream* os) { *os << c.name; }

class RemoteSealedStore : public RemoteTest, public testing::WithParamInterface<SealedCase> {};

constexpr char kStoredToken[] = "00112233445566778899aabbccddeeff";

// A session id of the stored text: 32 hexadecimal digits of the number.
std::string StoredSession(int number) {
    char text[33];
    std::snprintf(text, sizeof text, "%032x", number);
    return text;
}

std::string Sealed(const std::string& text) {
    DATA_BLOB in{static_cast<DWORD>(text.size()), reinterpret_cast<BYTE*>(const_cast<char*>(text.data()))};
    DATA_BLOB out{};
    if (!::CryptProtectData(&in, L"Vistaplex Remote", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return {};
    const UniqueHlocal sealed(out.pbData);
    return std::string(reinterpret_cast<const char*>(out.pbData), out.cbData);
}

TEST_P(RemoteSealedStore, IsReadWholeOrRefusedForAFreshStart) {
    // Sixty-five browsers paired an hour ago: one more than the remote keeps.
    const auto paired = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::system_clock::now().time_since_epoch()).count() - 3600);
    std::string text = std::string("token ") + kStoredToken + "\n";
    for (int i = 1; i <= 65; ++i) text += "session " + StoredSession(i) + " " + paired + " " + paired + " Firefox, Linux\n";
    const std::string sealed = Sealed(text);
    ASSERT_FALSE(sealed.empty());
    ::SHCreateDirectoryExW(nullptr, PairingFile().substr(0, PairingFile().rfind(L'\\')).c_str(), nullptr);
    std::ofstream(std::filesystem::path(PairingFile()), std::ios::binary | std::ios::trunc) << GetParam().bytes(sealed);
    ::WritePrivateProfileStringW(L"Remote", L"Token", nullptr, RemoteSettingsFile().c_str());

    StartRemote(L"");
    const auto status = [&](int session) {
        return Send(HttpRequest{"GET", "/api/status", {{"Cookie", "vxremote=" + StoredSession(session)}}, {}}).status;
    };
    if (GetParam().read) {
        EXPECT_EQ(token_, kStoredToken);
        EXPECT_EQ(status(1), 200u);
        EXPECT_EQ(status(64), 200u);
        EXPECT_EQ(status(65), 401u) << "the sixty-fifth is not kept";
    } else {
        EXPECT_NE(token_, kStoredToken) << "a new token";
        EXPECT_EQ(status(1), 401u) << "no device";
        EXPECT_EQ(Pair(token_).status, 200u) << "and pairing works";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteSealedStore,
    testing::Values(SealedCase{"sixty_five_devices", [](const std::string& sealed) { return sealed; }, true},
                    SealedCase{"cut_short", [](const std::string& sealed) { return sealed.substr(0, sealed.size() / 2); }, false},
                    SealedCase{"last_byte_missing", [](const std::string& sealed) { return sealed.substr(0, sealed.size() - 1); }, false},
                    SealedCase{"sealed_but_malformed", [](const std::string&) { return Sealed("token 0011\nsession x\n"); }, false},
                    SealedCase{"empty_file", [](const std::string&) { return std::string(); }, false}),
    [](const testing::TestParamInfo<SealedCase>& info) { return std::string(info.param.name); });

// With --lan: every address the window shows is served under its own name, the computer's name
// names the server too, and without --lan nothing answers at those addresses.
TEST_F(RemoteTest, OnTheLocalNetworkEveryShownAddressIsServed) {
    StartRemote(L"--new-token --lan");
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    const std::string port = std::to_string(port_);
    const std::string prefix = "http://", suffix = ":" + port + "/#" + kMask;
    std::vector<std::string> networkAddresses;
    for (const std::string& shown : ShownPairingAddresses(window)) {
        ASSERT_TRUE(shown.starts_with(prefix) && shown.ends_with(suffix)) << shown;
        const std::string address = shown.substr(prefix.size(), shown.size() - prefix.size() - suffix.size());
        HttpRequest status{"GET", "/api/status", {{"Host", address + ":" + port}, {"Authorization", Bearer()}}, {}};
        EXPECT_EQ(Send(status, address).status, 200u) << address;
        if (address != "127.0.0.1") networkAddresses.push_back(address);
    }

    wchar_t name[256] = {};
    DWORD size = 256;
    ASSERT_TRUE(::GetComputerNameExW(ComputerNameDnsHostname, name, &size));
    HttpRequest byName{"GET", "/api/status", {{"Host", Utf8(name) + ":" + port}, {"Authorization", Bearer()}}, {}};
    EXPECT_EQ(Send(byName).status, 421u) << Utf8(name) << ": only the addresses shown";

    if (networkAddresses.empty()) GTEST_SKIP() << "this computer has no network address besides loopback";
    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"");
    for (const std::string& address : networkAddresses) {
        const std::string host = address + ":" + std::to_string(port_);
        HttpRequest status{"GET", "/api/status", {{"Host", host}, {"Authorization", Bearer()}}, {}};
        EXPECT_EQ(Send(status, address).status, 0u) << "without --lan nothing listens at " << address;
        EXPECT_EQ(Send(status).status, 421u) << "nor is " << address << " a name of the server";
    }
}

// "Allow phones and tablets on this network": off at first (loopback only); turned on, the
// network addresses are served and shown, and the choice is remembered for the next start;
// turned off, nothing listens there any more. --lan keeps it on.
TEST_F(RemoteTest, TheNetworkSwitchLetsPhonesInAndIsRemembered) {
    const auto remembered = [] { return ::GetPrivateProfileIntW(L"Remote", L"AllowNetwork", -1, RemoteSettingsFile().c_str()); };
    const auto networkAddresses = [&](HWND window) {
        std::vector<std::string> addresses;
        for (const std::string& shown : ShownPairingAddresses(window)) {
            const std::string host = shown.substr(7, shown.find('/', 7) - 7);
            const std::string address = host.substr(0, host.find(':'));
            if (address != "127.0.0.1") addresses.push_back(address);
        }
        return addresses;
    };
    const auto served = [&](const std::string& address) {
        HttpRequest status{"GET", "/api/status", {{"Host", address + ":" + std::to_string(port_)}, {"Authorization", Bearer()}}, {}};
        return Send(status, address).status;
    };
    StartRemote(L"");
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    HWND allow = ::GetDlgItem(window, kAllowNetwork);
    EXPECT_EQ(::SendMessageW(allow, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(::IsWindowEnabled(allow));
    ASSERT_TRUE(Eventually([&] { return ShownPairingAddresses(window).size() == 1; }));

    Press(window, kAllowNetwork);
    EXPECT_TRUE(Eventually([&] { return remembered() == 1; }));
    EXPECT_EQ(::SendMessageW(allow, BM_GETCHECK, 0, 0), BST_CHECKED);
    const bool networked = Eventually([&] { return !networkAddresses(window).empty(); });
    const std::vector<std::string> addresses = networkAddresses(window);
    for (const std::string& address : addresses) EXPECT_EQ(served(address), 200u) << address;

    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"");
    window = FindRemoteWindow();
    ASSERT_TRUE(window);
    allow = ::GetDlgItem(window, kAllowNetwork);
    EXPECT_TRUE(Eventually([&] { return ::SendMessageW(allow, BM_GETCHECK, 0, 0) == BST_CHECKED; })) << "remembered";
    for (const std::string& address : addresses) EXPECT_EQ(served(address), 200u) << address;
    // A phone on the network with its connection open, and a browser on this computer.
    std::unique_ptr<HeldConnection> phone;
    const std::string bearer = Bearer();
    if (networked) {
        phone = std::make_unique<HeldConnection>(port_, "", addresses.front());
        EXPECT_EQ(phone->Ask(addresses.front() + ":" + std::to_string(port_), bearer), 200u);
    }
    HeldConnection local(port_, "127.0.0.1");
    EXPECT_EQ(local.Ask(HostHeader(), bearer), 200u);

    Press(window, kAllowNetwork);
    EXPECT_TRUE(Eventually([&] { return remembered() == 0; }));
    if (phone) EXPECT_EQ(phone->Ask(addresses.front() + ":" + std::to_string(port_), bearer), 0u) << "the phone's connection ended";
    EXPECT_EQ(local.Ask(HostHeader(), bearer), 200u) << "this computer's goes on";
    EXPECT_TRUE(Eventually([&] { return ShownPairingAddresses(window).size() == 1; }));
    for (const std::string& address : addresses) EXPECT_EQ(served(address), 0u) << "nothing listens at " << address;
    EXPECT_EQ(Get("/api/status").status, 200u) << "loopback goes on";

    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"--lan");
    window = FindRemoteWindow();
    ASSERT_TRUE(window);
    allow = ::GetDlgItem(window, kAllowNetwork);
    EXPECT_TRUE(Eventually([&] { return ::SendMessageW(allow, BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    EXPECT_FALSE(::IsWindowEnabled(allow)) << "--lan keeps it on";
    if (!networked) GTEST_SKIP() << "this computer has no network address besides loopback: only loopback was tried";
}

// A new token ends the browsers' sessions; a controller's key goes on.
TEST_F(RemoteTest, KeepsItsTokenUnlessToldToReplaceIt) {
    StartRemote(L"");
    const std::string first = token_;
    const std::string session = SessionOf(Pair(token_));
    EXPECT_EQ(Get("/api/status").status, 200u);
    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"");
    EXPECT_EQ(token_, first);
    const HttpRequest bySession{"GET", "/api/status", {{"Cookie", session}}, {}};
    EXPECT_EQ(Send(bySession).status, 200u);
    EXPECT_EQ(Get("/api/status").status, 200u);
    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"--new-token");
    EXPECT_NE(token_, first);
    EXPECT_EQ(Pair(first).status, 401u);
    EXPECT_EQ(Send(bySession).status, 401u);
    EXPECT_EQ(Get("/api/status").status, 200u) << "the key was never made from the token";
}

struct BoxCase {
    const char* name;
    std::wstring arguments;  // {port}: a port that is in use
    std::wstring text;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class RemoteArguments : public RemoteTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(RemoteArguments, GiveAMessageBoxAndEnd) {
    asio::io_context io;
    tcp::acceptor taken(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    const std::wstring port = std::to_wstring(taken.local_endpoint().port());
    std::wstring arguments = GetParam().arguments, text = GetParam().text;
    for (std::wstring* s : {&arguments, &text})
        if (const std::size_t at = s->find(L"{port}"); at != std::wstring::npos) s->replace(at, 6, port);
    const ProgramResult result = RunProgram(L"VistaplexRemote.exe", arguments);
    EXPECT_EQ(result.exitCode, 0u);
    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_EQ(result.boxes[0].caption, L"Vistaplex Remote");
    EXPECT_EQ(result.boxes[0].text, text);
}

constexpr wchar_t kUsage[] =
    L"Vistaplex Remote Usage:\r\n  VistaplexRemote [--port N] [--lan] [--new-token] [--osc-port N] [--osc-allow ADDRESS] [--control-panel]\r\n\r\n"
    L"  --port N\t - listen on port N (1 to 65535, default 8780).\r\n"
    L"  --lan\t\t - listen on every IPv4 network interface, not only on this computer.\r\n"
    L"  --new-token\t - replace the access token; paired browsers must pair again.\r\n"
    L"  --osc-port N\t - take OSC commands on UDP port N for this run.\r\n"
    L"  --osc-allow ADDRESS - take OSC from this IPv4 address too (repeatable).\r\n"
    L"  --control-panel - open the control panel in this computer's browser, paired for it.";

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteArguments,
    testing::Values(
        BoxCase{"port_zero", L"--port 0", L"The port 0 is not a number from 1 to 65535."},
        BoxCase{"port_too_high", L"--port 70000", L"The port 70000 is not a number from 1 to 65535."},
        BoxCase{"bad_argument", L"--bogus", kUsage},
        BoxCase{"osc_port_zero", L"--osc-port 0", L"The port 0 is not a number from 1 to 65535."},
        BoxCase{"osc_allow_not_an_address", L"--osc-allow desk.local", kUsage},
        BoxCase{"port_in_use", L"--port {port}",
                L"Port {port} is already in use. Close the program that uses it, or choose another port with --port."}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::test
