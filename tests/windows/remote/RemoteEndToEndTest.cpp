// VistaplexRemote against the stand-in host: commands reach the host exactly as the controller
// sends them, failures come back with the controller's messages, every refusal has its status,
// many connections at once leave it answering, and snapshots show the monitors.
#include "RemoteFixture.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <thread>

namespace vx::test {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

constexpr wchar_t kSettings[] = L"Software\\Lumenwald\\VistaplexStandIn";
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
                    CommandCase{"next_upper_negative", R"({"command":"NEXT","row":-3})", L"NEXT -3"},
                    CommandCase{"last", R"({"command":"last","row":0})", L"last 0"},
                    CommandCase{"lastviewed", R"({"command":"lastviewed","row":1})", L"lastviewed 1"},
                    CommandCase{"slideindex", R"({"command":"slideindex","row":3,"index":7})", L"slideindex 3 7"},
                    CommandCase{"slideindex_low", R"({"command":"slideindex","row":1,"index":-5})", L"slideindex 1 -5"},
                    CommandCase{"black", R"({"command":"black","row":1})", L"black 1"},
                    CommandCase{"white", R"({"command":"white","row":0})", L"white 0"},
                    CommandCase{"normal", R"({"command":"normal","row":1})", L"normal 1"},
                    CommandCase{"pause", R"({"command":"pause","row":4})", L"pause 4"},
                    CommandCase{"resume", R"({"command":"resume","row":4})", L"resume 4"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteTest, ReportsThatNoHostIsRunning) {
    StartRemote();
    const HttpAnswer answer = PostCommand(R"({"command":"next","row":1})");
    EXPECT_EQ(answer.status, 503u);
    EXPECT_EQ(answer.body, Failure("Microsoft Office PowerPoint is not running."));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RemoteTest, ReportsAnAddInThatIsNotLoaded) {
    StartHost();
    SetUserNumber(kSettings, L"AddInLoaded", 0);
    StartRemote();
    ClearJournal();
    const HttpAnswer answer = PostCommand(R"({"command":"next","row":1})");
    EXPECT_EQ(answer.status, 503u);
    EXPECT_EQ(answer.body, Failure("Vistaplex is not loaded in Microsoft Office PowerPoint."));
    EXPECT_EQ(Calls().size(), 2u) << "AddIns and Item only";
}

// A failing Run: the message is what the controller's last-resort box says.
TEST_F(RemoteTest, ReportsAFailingRunWithTheControllersText) {
    StartHost();
    SetUserText(kSettings, L"RunFailure", L"0x80004005");
    StartRemote();
    const ProgramResult controller = RunProgram(L"VistaplexControl.exe", L"next 1");
    ASSERT_EQ(controller.boxes.size(), 1u);
    EXPECT_EQ(controller.exitCode, 1u);
    const HttpAnswer answer = PostCommand(R"({"command":"next","row":1})");
    EXPECT_EQ(answer.status, 502u);
    EXPECT_EQ(answer.body, Failure(Utf8(controller.boxes[0].text)));
}

// The host ends and starts again between two commands: the remote attaches to the new one.
TEST_F(RemoteTest, AttachesAgainToAHostThatWasRestarted) {
    StartHost();
    StartRemote();
    EXPECT_EQ(PostCommand(R"({"command":"next","row":1})").status, 200u);
    ASSERT_EQ(RunAndWait(L"\"" + host_ + L"\" /stop"), 0u);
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
                "The row and the slide number must be whole numbers."}),
    [](const testing::TestParamInfo<BadBody>& info) { return std::string(info.param.name); });

// ---- access ----------------------------------------------------------------------------------

TEST_F(RemoteTest, PairingSetsTheCookieAndTakesTheTokenOutOfTheAddress) {
    StartRemote();
    const HttpAnswer pair = Get("/", false);
    EXPECT_EQ(pair.status, 200u);
    EXPECT_EQ(pair.body, Get("/page/pair.html", false).body);

    const HttpAnswer paired = Get("/?token=" + token_, false);
    EXPECT_EQ(paired.status, 303u);
    EXPECT_EQ(paired.Header("location"), "/");
    EXPECT_EQ(paired.Header("set-cookie"), "vxremote=" + token_ + "; HttpOnly; SameSite=Strict; Path=/");

    HttpRequest withCookie;
    withCookie.headers["Cookie"] = "vxremote=" + token_;
    const HttpAnswer index = Send(withCookie);
    EXPECT_EQ(index.status, 200u);
    EXPECT_EQ(index.body, Get("/page/index.html", false).body);
    EXPECT_NE(index.body, pair.body);
    EXPECT_EQ(index.Header("content-type"), "text/html; charset=utf-8");
    withCookie.target = "/api/status";
    EXPECT_EQ(Send(withCookie).body, R"({"ok":true,"connections":1})");

    // The cookie of an earlier token: the pairing page, and the browser is told to drop it.
    HttpRequest staleCookie;
    staleCookie.headers["Cookie"] = "vxremote=00000000000000000000000000000000";
    const HttpAnswer stale = Send(staleCookie);
    EXPECT_EQ(stale.status, 200u);
    EXPECT_EQ(stale.body, pair.body);
    EXPECT_EQ(stale.Header("set-cookie"), "vxremote=; Max-Age=0; HttpOnly; SameSite=Strict; Path=/");
    EXPECT_EQ(index.Header("set-cookie"), "") << "a valid session keeps its cookie";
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
    const HttpAnswer answer = Send(request);
    EXPECT_EQ(answer.status, GetParam().status);
    if (answer.status >= 400) EXPECT_TRUE(answer.body.empty() || answer.body.front() == '{') << "no detail";
    EXPECT_TRUE(Calls().empty()) << "nothing reached the host";
}

HttpRequest Command(std::map<std::string, std::string> headers, std::string body = R"({"command":"next","row":1})") {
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
        Refusal{"unknown_path", HttpRequest{"GET", "/api/nothing", {}, {}}, 404},
        Refusal{"command_by_get", HttpRequest{"GET", "/api/command", {}, {}}, 405}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(RemoteTest, TenWrongTokensLockTheAddressOut) {
    StartRemote();
    HttpRequest wrong;
    wrong.target = "/api/status";
    wrong.headers["Authorization"] = "Bearer ffffffffffffffffffffffffffffffff";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Send(wrong).status, 401u) << i;
    EXPECT_EQ(Send(wrong).status, 429u);
    EXPECT_EQ(Get("/api/status").status, 429u) << "the right token too, for a minute";
}

// A client that connects and sends nothing is dropped after the request time, with no answer.
TEST_F(RemoteTest, DropsAClientThatSendsNothing) {
    StartRemote();
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_));
    char byte = 0;
    boost::system::error_code error;
    const std::size_t read = socket.read_some(asio::buffer(&byte, 1), error);
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(error == asio::error::eof || error == asio::error::connection_reset) << error.message();
    EXPECT_EQ(Get("/api/status").status, 200u);
}

// 100 connections at once: 32 are served, the others told at once that the server is busy, and
// the server answers afterwards.
TEST_F(RemoteTest, HundredConnectionsAtOnceLeaveTheServerAnswering) {
    StartRemote();
    asio::io_context io;
    std::vector<tcp::socket> sockets;
    for (int i = 0; i < 100; ++i) {
        sockets.emplace_back(io);
        sockets.back().connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_));
    }
    const std::string request = "GET /api/status HTTP/1.1\r\nHost: " + HostHeader() + "\r\nAuthorization: " + Bearer() + "\r\n\r\n";
    for (tcp::socket& socket : sockets) {
        boost::system::error_code ignored;
        asio::write(socket, asio::buffer(request), ignored);
    }
    int served = 0, busy = 0, dropped = 0;
    for (tcp::socket& socket : sockets) {
        std::string answer;
        boost::system::error_code error;
        char chunk[512];
        while (answer.find("\r\n\r\n") == std::string::npos || answer.find("}") == std::string::npos) {
            const std::size_t n = socket.read_some(asio::buffer(chunk), error);
            if (error) break;
            answer.append(chunk, n);
            if (answer.rfind("HTTP/1.1 503", 0) == 0 && answer.find("busy") != std::string::npos) break;
        }
        if (answer.rfind("HTTP/1.1 200", 0) == 0) ++served;
        else if (answer.rfind("HTTP/1.1 503", 0) == 0) ++busy;
        else ++dropped;
    }
    EXPECT_LE(served, 32);
    EXPECT_GE(served, 1);
    EXPECT_EQ(served + busy + dropped, 100);
    EXPECT_GE(busy + dropped, 68);
    sockets.clear();
    EXPECT_EQ(Get("/api/status").status, 200u);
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
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&gdiplus_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override {
        RemoteTest::TearDown();
        Gdiplus::GdiplusShutdown(gdiplus_);
    }
    ULONG_PTR gdiplus_ = 0;
};

// The library's monitor order, numbered from 1, as the add-in sees it.
TEST_F(RemoteSnapshots, ListsTheMonitorsInTheLibrarysOrder) {
    StartRemote();
    UniqueModule library(::LoadLibraryW((BinaryFolder() + L"\\Vistaplx.dll").c_str()));
    ASSERT_TRUE(library);
    using CountFn = std::int64_t (*)();
    using InfoFn = void (*)(std::int32_t, std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*);
    const auto count = reinterpret_cast<CountFn>(reinterpret_cast<void*>(::GetProcAddress(library.get(), "GetMonitorCount")));
    const auto info = reinterpret_cast<InfoFn>(reinterpret_cast<void*>(::GetProcAddress(library.get(), "GetMonitorInfo")));
    ASSERT_TRUE(count && info);
    std::string expected = R"({"monitors":[)";
    const auto monitors = static_cast<std::int32_t>(count());
    for (std::int32_t n = 1; n <= monitors; ++n) {
        std::int32_t left = 0, top = 0, width = 0, height = 0;
        info(n, &left, &top, &width, &height);
        expected += (n > 1 ? "," : "") + std::string(R"({"number":)") + std::to_string(n) + R"(,"left":)" +
                    std::to_string(left) + R"(,"top":)" + std::to_string(top) + R"(,"width":)" + std::to_string(width) +
                    R"(,"height":)" + std::to_string(height) + "}";
    }
    expected += "]}";
    const HttpAnswer answer = Get("/api/monitors");
    EXPECT_EQ(answer.status, 200u);
    EXPECT_EQ(answer.body, expected);
    EXPECT_EQ(Get("/api/monitors/" + std::to_string(monitors + 1) + "/snapshot").status, 404u);
}

// A show on monitor 2: its snapshot is a PNG of the monitor's proportions in the slide's colour,
// and after "next" and "black" in the next slide's colour and black.
TEST_F(RemoteSnapshots, ShowWhatTheShowOnTheMonitorShows) {
    StartHost();
    StartRemote();
    const std::string monitors = Get("/api/monitors").body;
    ASSERT_NE(monitors.find(R"("number":2)"), std::string::npos) << "needs two monitors";
    {
        ::CoInitialize(nullptr);
        CLSID id{};
        ASSERT_HRESULT_SUCCEEDED(::CLSIDFromProgID(L"PowerPoint.Application", &id));
        ComPtr<IUnknown> running;
        ASSERT_HRESULT_SUCCEEDED(::GetActiveObject(id, nullptr, running.put()));
        ComPtr<IDispatch> host;
        ASSERT_HRESULT_SUCCEEDED(running.query(IID_IDispatch, host));
        LPOLESTR name = const_cast<LPOLESTR>(L"Run");
        DISPID dispid = 0;
        ASSERT_HRESULT_SUCCEEDED(host->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid));
        UniqueBstr macro(::SysAllocString(L"Vistaplex.ppam!VistaplexLaunchShow"));
        // The host opens the presentation: a file beside this test program.
        wchar_t path[MAX_PATH];
        std::wstring deck(path, ::GetModuleFileNameW(nullptr, path, MAX_PATH));
        deck.resize(deck.find_last_of(L'\\') + 1);
        deck += L"snapshot.ppt";
        {
            UniqueFileHandle created(::CreateFileW(deck.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
            ASSERT_TRUE(created);
        }
        UniqueBstr file(::SysAllocString(deck.c_str()));
        VARIANTARG arguments[5];  // reversed: skip settings, count, from, file, macro
        for (VARIANTARG& a : arguments) ::VariantInit(&a);
        arguments[0].vt = VT_BOOL;
        arguments[0].boolVal = VARIANT_TRUE;
        arguments[1].vt = VT_I4;
        arguments[1].lVal = 1;
        arguments[2].vt = VT_I4;
        arguments[2].lVal = 2;
        arguments[3].vt = VT_BSTR;
        arguments[3].bstrVal = file.get();
        arguments[4].vt = VT_BSTR;
        arguments[4].bstrVal = macro.get();
        DISPPARAMS parameters{arguments, nullptr, 5, 0};
        UniqueVariant result;
        ASSERT_HRESULT_SUCCEEDED(host->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &parameters, result.put(), nullptr, nullptr));
        host.reset();
        running.reset();
        ::CoUninitialize();
    }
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

HWND FindRemoteWindow() {
    HWND window = nullptr;
    for (int attempt = 0; attempt < 100 && !window; ++attempt) {
        window = ::FindWindowW(L"VistaplexRemoteWindow", nullptr);
        if (!window) ::Sleep(50);
    }
    return window;
}

// The pairing addresses the window shows, in its order.
std::vector<std::string> ShownPairingAddresses(HWND window) {
    std::vector<std::string> addresses;
    for (HWND child = ::FindWindowExW(window, nullptr, L"Edit", nullptr); child;
         child = ::FindWindowExW(window, child, L"Edit", nullptr)) {
        wchar_t text[256] = {};
        ::SendMessageW(child, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
        addresses.push_back(Utf8(text));
    }
    return addresses;
}

TEST_F(RemoteTest, WindowShowsThePairingAddressAndStopEndsTheServer) {
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Vistaplex Remote");
    const std::vector<std::string> edits = ShownPairingAddresses(window);
    const std::string address = "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token_;
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0], address);

    // Copy puts the same address on the clipboard.
    if (const OpenedClipboard clipboard(nullptr); clipboard) ::EmptyClipboard();
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), 0);
    std::wstring copied;
    if (const OpenedClipboard clipboard(nullptr); clipboard)
        if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) copied = text;
            ::GlobalUnlock(data);
        }
    EXPECT_EQ(Utf8(copied), address);

    EXPECT_EQ(StopRemote(), 0u);
    asio::io_context io;
    tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_), error);
    EXPECT_TRUE(error) << "nothing listens any more";
}

// With --lan: every address the window shows is served under its own name, the computer's name
// names the server too, and without --lan nothing answers at those addresses.
TEST_F(RemoteTest, OnTheLocalNetworkEveryShownAddressIsServed) {
    StartRemote(L"--new-token --lan");
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    const std::string port = std::to_string(port_);
    const std::string prefix = "http://", suffix = ":" + port + "/?token=" + token_;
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
    EXPECT_EQ(Send(byName).status, 200u) << Utf8(name);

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

TEST_F(RemoteTest, KeepsItsTokenUnlessToldToReplaceIt) {
    StartRemote(L"");
    const std::string first = token_;
    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"");
    EXPECT_EQ(token_, first);
    EXPECT_EQ(Get("/api/status").status, 200u);
    EXPECT_EQ(StopRemote(), 0u);
    StartRemote(L"--new-token");
    EXPECT_NE(token_, first);
    HttpRequest old;
    old.target = "/api/status";
    old.headers["Authorization"] = "Bearer " + first;
    EXPECT_EQ(Send(old).status, 401u);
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

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteArguments,
    testing::Values(
        BoxCase{"port_zero", L"--port 0", L"The port 0 is not a number from 1 to 65535."},
        BoxCase{"port_too_high", L"--port 70000", L"The port 70000 is not a number from 1 to 65535."},
        BoxCase{"bad_argument", L"--bogus",
                L"Vistaplex Remote Usage:\r\n  VistaplexRemote [--port N] [--lan] [--new-token]\r\n\r\n"
                L"  --port N\t - listen on port N (1 to 65535, default 8780).\r\n"
                L"  --lan\t\t - listen on every IPv4 network interface, not only on this computer.\r\n"
                L"  --new-token\t - replace the access token; paired browsers must pair again."},
        BoxCase{"port_in_use", L"--port {port}",
                L"Port {port} is already in use. Close the program that uses it, or choose another port with --port."}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::test
