// The remote control, side by side with what it replaces:
//  - a command through the remote (HTTP round trip on a kept-alive connection until the host has
//    run the macro) vs "VistaplexControl next 1" from process start to exit;
//  - a snapshot of monitor 2 through the remote vs a bare copy of the same monitor from the
//    screen plus a PNG encode by GDI+, in this process.
// Both against the stand-in host running a show on monitor 2.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "bench/support/BenchReport.h"
#include "bench/support/ProgramRun.h"
#include "bench/support/WinClock.h"
#include "common/HostAutomation.h"
#include "common/Raii.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlobj.h>
#include <dpapi.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vx;
using namespace vx::bench;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr int kRuns = 7;
constexpr char kCommandFigure[] = "remote: command over HTTP / VistaplexControl next 1";
constexpr char kSnapshotFigure[] = "remote: snapshot / screen copy + GDI+ PNG";

ComPtr<IDispatch> RunningHost() {
    CLSID clsid{};
    ComPtr<IUnknown> running;
    ComPtr<IDispatch> host;
    if (SUCCEEDED(::CLSIDFromProgID(host::kProgId, &clsid)) &&
        SUCCEEDED(::GetActiveObject(clsid, nullptr, running.put())))
        running.query(IID_IDispatch, host);
    return host;
}

// A show on monitor 2, so that commands and pictures have something to work on.
bool LaunchShow(IDispatch* host) {
    LPOLESTR name = const_cast<LPOLESTR>(L"Run");
    DISPID id = 0;
    if (FAILED(host->GetIDsOfNames(IID_NULL, &name, 1, 0, &id))) return false;
    UniqueBstr macro(::SysAllocString(L"Vistaplex.ppam!VistaplexLaunchShow"));
    UniqueBstr file(::SysAllocString(L"C:\\bench.ppt"));
    VARIANTARG all[5];  // reversed: skip settings, count, from, file, then the macro text
    for (VARIANTARG& a : all) ::VariantInit(&a);
    all[0].vt = VT_BOOL;
    all[0].boolVal = VARIANT_TRUE;
    all[1].vt = VT_I4;
    all[1].lVal = 1;
    all[2].vt = VT_I4;
    all[2].lVal = 2;
    all[3].vt = VT_BSTR;
    all[3].bstrVal = file.get();
    all[4].vt = VT_BSTR;
    all[4].bstrVal = macro.get();
    DISPPARAMS parameters{all, nullptr, 5, 0};
    UniqueVariant result;
    return SUCCEEDED(host->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, result.put(), nullptr, nullptr));
}

std::uint16_t FreePort() {
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

std::wstring PairingFile() {
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::wstring(folder) + L"\\Lumenwald\\Vistaplex\\Remote.dat";
}

std::string FileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The token of Remote.dat, unsealed with the user's key.
std::string StoredToken() {
    const std::string bytes = FileBytes(PairingFile());
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
    DATA_BLOB out{};
    if (bytes.empty() || !::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) return {};
    const std::string text(reinterpret_cast<const char*>(out.pbData), out.cbData);
    ::LocalFree(out.pbData);
    return text.rfind("token ", 0) == 0 ? text.substr(6, text.find('\n') - 6) : std::string();
}

// The user's token and paired devices are put back after the run (the benchmark replaces the
// token to know it).
class SavedToken {
public:
    SavedToken() : bytes_(FileBytes(PairingFile())) {}
    ~SavedToken() {
        if (bytes_.empty()) ::DeleteFileW(PairingFile().c_str());
        else std::ofstream(std::filesystem::path(PairingFile()), std::ios::binary | std::ios::trunc) << bytes_;
    }
    SavedToken(const SavedToken&) = delete;
    SavedToken& operator=(const SavedToken&) = delete;

private:
    std::string bytes_;
};

// A browser's connection: kept alive between requests, opened again when the server closed it.
class Client {
public:
    Client(std::uint16_t port, std::string token) : port_(port), token_(std::move(token)), stream_(io_) {}

    // The status of the answer, 0 when there was none; the body in `body`.
    unsigned Send(http::verb verb, const std::string& target, const std::string& content, std::string& body) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!connected_) Connect();
            http::request<http::string_body> request{verb, target, 11};
            request.set(http::field::host, "127.0.0.1:" + std::to_string(port_));
            request.set(http::field::authorization, "Bearer " + token_);
            if (!content.empty()) request.set(http::field::content_type, "application/json");
            request.body() = content;
            request.prepare_payload();
            beast::error_code error;
            http::write(stream_, request, error);
            http::response<http::string_body> response;
            if (!error) http::read(stream_, buffer_, response, error);
            if (!error) {
                body = std::move(response.body());
                return response.result_int();
            }
            connected_ = false;
            stream_.close();
        }
        return 0;
    }

private:
    void Connect() {
        beast::error_code error;
        stream_.socket().connect(tcp::endpoint(asio::ip::address_v4::loopback(), port_), error);
        if (!error) stream_.socket().set_option(tcp::no_delay(true), error);
        connected_ = !error;
    }

    std::uint16_t port_;
    std::string token_;
    asio::io_context io_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    bool connected_ = false;
};

std::optional<CLSID> PngEncoder() {
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<std::byte> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (size == 0 || Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return std::nullopt;
    for (UINT i = 0; i < count; ++i)
        if (std::wstring_view(encoders[i].MimeType) == L"image/png") return encoders[i].Clsid;
    return std::nullopt;
}

// The baseline: the monitor copied from the screen as it is and encoded as PNG; its size in bytes.
std::size_t ScreenCopyPng(const RECT& monitor, const CLSID& png) {
    const int width = monitor.right - monitor.left, height = monitor.bottom - monitor.top;
    UniqueWindowDc screen(nullptr);
    UniqueMemoryDc memory(::CreateCompatibleDC(screen.get()));
    UniqueHbitmap bitmap(::CreateCompatibleBitmap(screen.get(), width, height));
    {
        SelectedObject selected(memory.get(), bitmap.get());
        ::BitBlt(memory.get(), 0, 0, width, height, screen.get(), monitor.left, monitor.top, SRCCOPY);
    }
    ComPtr<IStream> stream;
    ::CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    Gdiplus::Bitmap picture(bitmap.get(), nullptr);
    picture.Save(stream.get(), &png, nullptr);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    return static_cast<std::size_t>(stat.cbSize.QuadPart);
}

// The second monitor of the library's order as the remote lists it: "left", "top", ... of number 2.
std::optional<RECT> SecondMonitor(const std::string& monitors) {
    const std::size_t second = monitors.find(R"("number":2)");
    if (second == std::string::npos) return std::nullopt;
    const auto field = [&](const char* key) {
        const std::string name = std::string("\"") + key + "\":";
        return std::stoi(monitors.substr(monitors.find(name, second) + name.size()));
    };
    const int left = field("left"), top = field("top");
    return RECT{left, top, left + field("width"), top + field("height")};
}

void StopRemote(HANDLE process) {
    for (HWND w = ::FindWindowW(L"VistaplexRemoteWindow", nullptr); w; w = ::FindWindowExW(nullptr, w, L"VistaplexRemoteWindow", nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(w, &owner);
        if (owner == ::GetProcessId(process)) ::PostMessageW(w, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), 0);
    }
    if (::WaitForSingleObject(process, 20000) != WAIT_OBJECT_0) ::TerminateProcess(process, 1);
}

}  // namespace

int main() {
    for (const wchar_t* program : {L"VistaplexRemote.exe", L"VistaplexControl.exe", L"VistaplexHost.exe"})
        if (::GetFileAttributesW(program) == INVALID_FILE_ATTRIBUTES) {
            PrintPending(kCommandFigure, "<= 0.25", "the programs or the stand-in host are not built");
            PrintPending(kSnapshotFigure, "<= 1.2", "the programs or the stand-in host are not built");
            return 0;
        }
    const OleInitGuard ole;
    const SavedToken savedToken;
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartup(&gdiplus, &gdiplusInput, nullptr);
    const std::optional<CLSID> png = PngEncoder();

    RunToEnd(L"VistaplexHost.exe /regserver");
    UniqueHandle host = StartProgram(L"VistaplexHost.exe /automation");
    ComPtr<IDispatch> hostObject;
    for (int i = 0; i < 200 && !(hostObject = RunningHost()); ++i) ::Sleep(100);
    const std::uint16_t port = FreePort();
    UniqueHandle remote = StartProgram(L"VistaplexRemote.exe --new-token --port " + std::to_wstring(port));
    std::string ignored;
    std::optional<Client> client;
    for (int i = 0; i < 200 && !client; ++i) {
        ::Sleep(100);
        client.emplace(port, StoredToken());
        if (client->Send(http::verb::get, "/api/status", {}, ignored) != 200) client.reset();
    }
    if (!host || !hostObject || !remote || !client || !png || !LaunchShow(hostObject.get())) {
        PrintPending(kCommandFigure, "<= 0.25", "the stand-in host, the remote or the show did not start");
        PrintPending(kSnapshotFigure, "<= 1.2", "the stand-in host, the remote or the show did not start");
        if (remote) StopRemote(remote.get());
        RunToEnd(L"VistaplexHost.exe /stop");
        return 0;
    }
    hostObject.reset();

    std::string monitors;
    client->Send(http::verb::get, "/api/monitors", {}, monitors);
    const std::optional<RECT> monitor = SecondMonitor(monitors);

    long failures = 0;
    std::vector<Contender> commands{
        {"remote: POST /api/command next 1", [&] {
             Stopwatch watch;
             std::string body;
             if (client->Send(http::verb::post, "/api/command", R"({"command":"next","row":1})", body) != 200) ++failures;
             return watch.Seconds();
         }, {}},
        {"VistaplexControl next 1", [&] {
             Stopwatch watch;
             if (RunToEnd(L"VistaplexControl.exe next 1") != 0) ++failures;
             return watch.Seconds();
         }, {}},
    };
    std::printf("command round trip: %d runs of 2 commands each, interleaved\n", kRuns);
    RunInterleaved(commands, kRuns, 2);
    PrintTimes(commands, 2 * 1e6, "ms/command");

    std::vector<Contender> pictures;
    if (monitor) {
        pictures = {
            {"remote: GET /api/monitors/2/snapshot", [&] {
                 Stopwatch watch;
                 std::string body;
                 if (client->Send(http::verb::get, "/api/monitors/2/snapshot", {}, body) != 200) ++failures;
                 return watch.Seconds();
             }, {}},
            {"screen copy + GDI+ PNG (same monitor)", [&] {
                 Stopwatch watch;
                 if (ScreenCopyPng(*monitor, *png) == 0) ++failures;
                 return watch.Seconds();
             }, {}},
        };
        std::printf("snapshot of monitor 2 (%ldx%ld): %d runs of 5 pictures each, interleaved\n",
                    monitor->right - monitor->left, monitor->bottom - monitor->top, kRuns);
        RunInterleaved(pictures, kRuns, 5);
        PrintTimes(pictures, 5 * 1e6, "ms/picture");
    }
    if (failures) std::printf("  %ld requests or program runs failed\n", failures);

    client.reset();
    StopRemote(remote.get());
    RunToEnd(L"VistaplexHost.exe /stop");
    Gdiplus::GdiplusShutdown(gdiplus);
    if (failures) {
        PrintPending(kCommandFigure, "<= 0.25", "a request or program run failed");
        PrintPending(kSnapshotFigure, "<= 1.2", "a request or program run failed");
        return 0;
    }
    PrintRatio(kCommandFigure, commands[0].median() / commands[1].median(), "<= 0.25");
    if (monitor) PrintRatio(kSnapshotFigure, pictures[0].median() / pictures[1].median(), "<= 1.2");
    else PrintPending(kSnapshotFigure, "<= 1.2", "fewer than two monitors");
    return 0;
}
