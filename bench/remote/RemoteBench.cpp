// The remote control, side by side with what it replaces:
//  - a command through the remote (HTTP round trip on a kept-alive connection until the host has
//    run the macro) vs "VistaplexControl next 1" from process start to exit;
//  - a snapshot of monitor 2 through the remote (the shared picture, copied at most twice a
//    second) vs a bare copy of the same monitor from the screen plus a PNG encode by GDI+, in this
//    process;
//  - browsers watching (an event stream each, fetching a picture when its version changes, as the
//    page does) while the show changes slide every 400 ms: screen copies of monitor 2 per second
//    and the remote's processor time with 10 browsers vs with 1;
//  - from a command's answer to the shows event that reports its effect vs the command's round
//    trip.
// All against the stand-in host running a show on monitor 2.
// Asio's headers go before anything that includes windows.h.
#include "tests/support/HttpClient.h"

#include "bench/support/BenchReport.h"
#include "bench/support/WinClock.h"
#include "common/GdiplusSession.h"
#include "common/HostAutomation.h"
#include "common/Product.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "hostcontrol/HostCommand.h"
#include "remote/core/CommandRequest.h"
#include "support/ProcessRunner.h"
#include "tests/support/RemoteShow.h"

#include <objidl.h>
#include <gdiplus.h>
#include <shlobj.h>
#include <dpapi.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace {

using namespace vx;
using namespace vx::bench;
using test::FreePort;
using namespace vx::support;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

constexpr int kRuns = 7;
constexpr char kCommandFigure[] = "remote: command over HTTP / VistaplexControl next 1";
constexpr char kSnapshotFigure[] = "remote: snapshot / screen copy + GDI+ PNG";
constexpr char kCopiesFigure[] = "remote: screen copies per monitor per second, 10 watching browsers / 1";
constexpr char kCpuFigure[] = "remote: processor time, 10 watching browsers / 1";
constexpr char kResidentFigure[] = "remote: command over HTTP / resident client's Run next 1";
constexpr char kEventFigure[] = "remote: command's answer to its shows event / command round trip";
constexpr std::pair<const char*, const char*> kLiveViewFigures[] = {
    {kCopiesFigure, "<= 1.0"}, {kCpuFigure, "<= 1.5"}, {kEventFigure, "<= 1.2"}};

ComPtr<IDispatch> RunningHost() {
    CLSID clsid{};
    return SUCCEEDED(::CLSIDFromProgID(host::kProgId, &clsid)) ? RunningObject(clsid) : ComPtr<IDispatch>();
}

// A show on monitor 2, so that commands and pictures have something to work on.
bool LaunchShow(IDispatch* host) {
    try {
        return test::LaunchShowOnMonitor2(AutomationClient(ComPtr<IDispatch>(host)), L"bench.ppt");
    } catch (const AutomationCallError&) {
        return false;
    }
}

std::wstring PairingFile() {
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return ToWide(product::SettingsFolderBelow(FromWide(folder))) + L"\\Remote.dat";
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
    const vx::UniqueHlocal unsealed(out.pbData);
    const std::string text(reinterpret_cast<const char*>(out.pbData), out.cbData);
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
    // `cookie`: the paired browser's "vxremote=<session>". `source`: the loopback address the
    // connection comes from (a browser of its own, counted apart under the server's limits per
    // address).
    Client(std::uint16_t port, std::string cookie, std::string source = "127.0.0.1")
        : connection_("127.0.0.1", port, std::move(source)), cookie_(std::move(cookie)) {}

    // The status of the answer, 0 when there was none; the body in `body`.
    unsigned Send(const std::string& method, const std::string& target, const std::string& content, std::string& body) {
        test::HttpRequest request{method, target, {{"Cookie", cookie_}}, content, {}};
        if (!content.empty()) request.headers["Content-Type"] = "application/json";
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!connection_.IsOpen() && !connection_.Open()) continue;
            test::HttpAnswer answer = connection_.Send(request);
            if (answer.status) {
                body = std::move(answer.body);
                return answer.status;
            }
        }
        return 0;
    }

private:
    test::HttpConnection connection_;
    std::string cookie_;
};

// Pairs as the page does with the token: the session's "vxremote=<session>", empty when refused.
std::string PairedCookie(std::uint16_t port, const std::string& token) {
    const test::HttpAnswer answer = test::SendOnce(
        "127.0.0.1", port,
        {"POST", "/api/pair", {{"Content-Type", "application/json"}}, R"({"token":")" + token + R"("})", {}});
    const std::string cookie = answer.status == 200 ? answer.Header("set-cookie") : std::string();
    return cookie.substr(0, cookie.find(';'));
}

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

// GET /api/events read on a thread of its own; every event is kept with the time it arrived.
class EventStreamReader {
public:
    struct Event {
        std::string name, data;
        std::chrono::steady_clock::time_point at;
    };

    EventStreamReader(std::uint16_t port, const std::string& cookie, const std::string& source = "127.0.0.1") : socket_(io_) {
        if (!test::ConnectFrom(socket_, asio::ip::address_v4::loopback(), port, source)) return;
        const std::string request = "GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                    "\r\nCookie: " + cookie + "\r\n\r\n";
        boost::system::error_code error;
        asio::write(socket_, asio::buffer(request), error);
        if (!error) reader_ = std::thread([this] { Read(); });
    }
    ~EventStreamReader() {
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        if (reader_.joinable()) reader_.join();
    }

    // The next event of that name (older events of other names are dropped), or nothing in time.
    std::optional<Event> Next(const std::string& name, std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex_);
        const auto until = std::chrono::steady_clock::now() + wait;
        for (;;) {
            while (!events_.empty()) {
                Event event = std::move(events_.front());
                events_.pop_front();
                if (event.name == name) return event;
            }
            if (arrived_.wait_until(lock, until) == std::cv_status::timeout && events_.empty()) return std::nullopt;
        }
    }

private:
    void Read() {
        std::string received;
        char chunk[4096];
        for (;;) {
            boost::system::error_code error;
            const std::size_t n = socket_.read_some(asio::buffer(chunk), error);
            if (error) return;
            received.append(chunk, n);
            while (std::optional<test::ServerEvent> taken = test::TakeServerEvent(received)) {
                Event event{std::move(taken->name), std::move(taken->data), std::chrono::steady_clock::now()};
                std::lock_guard lock(mutex_);
                events_.push_back(std::move(event));
                arrived_.notify_all();
            }
        }
    }

    asio::io_context io_;
    tcp::socket socket_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Event> events_;
    std::thread reader_;
};

// A browser watching the page: its event stream, and a fetch of every picture whose version
// changed (with the tag it holds, as the page sends it).
class WatchingBrowser {
public:
    WatchingBrowser(std::uint16_t port, const std::string& cookie, const std::string& source)
        : events_(port, cookie, source), pictures_(port, cookie, source), thread_([this] { Watch(); }) {}
    ~WatchingBrowser() {
        stop_ = true;
        thread_.join();
    }

private:
    void Watch() {
        std::vector<std::uint64_t> held;
        while (!stop_) {
            const auto event = events_.Next("pictures", std::chrono::milliseconds(100));
            if (!event) continue;
            std::vector<std::uint64_t> versions;
            for (std::size_t at = 0; (at = event->data.find("\"version\":", at)) != std::string::npos; at += 10)
                versions.push_back(std::stoull(event->data.substr(at + 10)));
            held.resize(versions.size());
            for (std::size_t i = 0; i < versions.size(); ++i) {
                if (versions[i] == held[i]) continue;
                std::string body;
                pictures_.Send("GET", "/api/monitors/" + std::to_string(i + 1) + "/snapshot", {}, body);
                held[i] = versions[i];
            }
        }
    }

    EventStreamReader events_;
    Client pictures_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Screen copies of monitor 2 so far, from /api/status.
std::optional<std::uint64_t> CopiesOfMonitor2(Client& client) {
    std::string status;
    if (client.Send("GET", "/api/status", {}, status) != 200) return std::nullopt;
    const std::size_t list = status.find("\"screenCopies\":[");
    const std::size_t comma = list == std::string::npos ? list : status.find(',', list);
    if (comma == std::string::npos) return std::nullopt;
    return std::stoull(status.substr(comma + 1));
}

// The remote's processor time as Linux counts it for the process Wine runs it in (Wine reports
// none for another process): utime and stime of /proc/<pid>/stat, read through drive Z:. The
// process is found once by its command line, whose port is this run's own.
class RemoteProcessorTime {
public:
    explicit RemoteProcessorTime(std::uint16_t port) {
        // Arguments are NUL-separated in /proc, or one line when Wine keeps the Windows command line.
        const std::string port_ = std::to_string(port);
        const auto names = [&port_](const std::string& line) {
            const std::size_t at = line.find("--port");
            return at != std::string::npos && line.compare(at + 7, port_.size(), port_) == 0 &&
                   (at + 7 + port_.size() == line.size() || line[at + 7 + port_.size()] == '\0' ||
                    line[at + 7 + port_.size()] == ' ');
        };
        WIN32_FIND_DATAW found{};
        UniqueFindHandle search(::FindFirstFileW(L"Z:\\proc\\*", &found));
        if (!search) return;
        do {
            const std::wstring name = found.cFileName;
            if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
            const std::string line = ReadAll(L"Z:\\proc\\" + name + L"\\cmdline");
            if (line.find("VistaplexRemote.exe") != std::string::npos && names(line))
                stat_ = L"Z:\\proc\\" + name + L"\\stat";
        } while (stat_.empty() && ::FindNextFileW(search.get(), &found));
    }
    explicit operator bool() const { return !stat_.empty(); }

    double Seconds() const {
        const std::string stat = ReadAll(stat_);
        const std::size_t end = stat.rfind(')');  // after the command name, which may hold spaces
        if (end == std::string::npos) return 0;
        std::vector<std::string> fields;
        std::size_t at = end + 2;
        while (at < stat.size() && fields.size() < 13) {
            const std::size_t space = std::min(stat.find(' ', at), stat.size());
            fields.push_back(stat.substr(at, space - at));
            at = space + 1;
        }
        if (fields.size() < 13) return 0;
        return (std::stod(fields[11]) + std::stod(fields[12])) / 100.0;  // utime, stime in ticks of 1/100 s
    }

private:
    static std::string ReadAll(const std::wstring& path) {
        UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
        std::string text;
        if (!file || file.get() == INVALID_HANDLE_VALUE) return text;
        char chunk[4096];
        DWORD read = 0;
        while (::ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
        return text;
    }
    std::wstring stat_;
};

struct Watched {
    double copies = 0;
    double seconds = 0;
    double processorSeconds = 0;
};

// `browsers` watch for about three seconds while the show on monitor 2 changes slide every 400 ms (back and forth).
std::optional<Watched> Watch(int browsers, std::uint16_t port, const std::string& cookie, Client& client,
                              const RemoteProcessorTime& remote) {
    std::vector<std::unique_ptr<WatchingBrowser>> watching;
    for (int i = 0; i < browsers; ++i)
        watching.push_back(std::make_unique<WatchingBrowser>(port, cookie, "127.0.0." + std::to_string(10 + i)));
    ::Sleep(300);  // connected, first pictures fetched
    const std::optional<std::uint64_t> before = CopiesOfMonitor2(client);
    const double cpuBefore = remote.Seconds();
    Stopwatch watch;
    for (int change = 0; change < 8; ++change) {
        std::string body;
        client.Send("POST", "/api/command",
                    change % 2 ? R"({"command":"next","row":1})" : R"({"command":"previous","row":1})", body);
        ::Sleep(400);
    }
    const double seconds = watch.Seconds();
    const std::optional<std::uint64_t> after = CopiesOfMonitor2(client);
    const double cpu = remote.Seconds() - cpuBefore;
    watching.clear();
    if (!before || !after) return std::nullopt;
    return Watched{static_cast<double>(*after - *before), seconds, cpu};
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
            PrintPending(kResidentFigure, "<= 1.5", "the programs or the stand-in host are not built");
            PrintPending(kSnapshotFigure, "<= 1.2", "the programs or the stand-in host are not built");
        for (const auto& [figure, goal] : kLiveViewFigures) PrintPending(figure, goal, "the programs or the stand-in host are not built");
            return 0;
        }
    const OleInitGuard ole;
    const SavedToken savedToken;
    const GdiplusSession gdiplus;
    const std::optional<CLSID> png = PngEncoder();

    RunToEnd(L"VistaplexHost.exe /regserver");
    UniqueHandle host = StartProgram(L"VistaplexHost.exe /automation");
    ComPtr<IDispatch> hostObject;
    for (int i = 0; i < 200 && !(hostObject = RunningHost()); ++i) ::Sleep(100);
    const std::uint16_t port = FreePort();
    UniqueHandle remote = StartProgram(L"VistaplexRemote.exe --new-token --port " + std::to_wstring(port));
    std::string ignored, cookie;
    std::optional<Client> client;
    for (int i = 0; i < 200 && !client; ++i) {
        ::Sleep(100);
        if (cookie.empty()) cookie = PairedCookie(port, StoredToken());
        client.emplace(port, cookie);
        if (client->Send("GET", "/api/status", {}, ignored) != 200) client.reset();
    }
    if (!host || !hostObject || !remote || !client || !png || !LaunchShow(hostObject.get())) {
        PrintPending(kCommandFigure, "<= 0.25", "the stand-in host, the remote or the show did not start");
        PrintPending(kResidentFigure, "<= 1.5", "the stand-in host, the remote or the show did not start");
        PrintPending(kSnapshotFigure, "<= 1.2", "the stand-in host, the remote or the show did not start");
        for (const auto& [figure, goal] : kLiveViewFigures) PrintPending(figure, goal, "the stand-in host, the remote or the show did not start");
        if (remote) StopRemote(remote.get());
        RunToEnd(L"VistaplexHost.exe /stop");
        return 0;
    }
    hostObject.reset();

    std::string monitors;
    client->Send("GET", "/api/monitors", {}, monitors);
    const std::optional<RECT> monitor = SecondMonitor(monitors);

    long failures = 0;
    // A client that stays attached to the host, as the remote does, and runs the same command
    // through the controller's code: what the remote adds is HTTP and the hop to its host thread.
    hostcontrol::HostCommandRunner resident;
    const auto residentRun = [&] {
        auto parsed = remote::ParseCommandRequest(R"({"command":"next","row":1})");
        auto* request = std::get_if<remote::CommandRequest>(&parsed);
        try {
            return request && !resident.Run(request->call);
        } catch (...) {
            return false;
        }
    };
    std::vector<Contender> commands{
        {"remote: POST /api/command next 1", [&] {
             Stopwatch watch;
             std::string body;
             if (client->Send("POST", "/api/command", R"({"command":"next","row":1})", body) != 200) ++failures;
             return watch.Seconds();
         }, {}},
        {"VistaplexControl next 1", [&] {
             Stopwatch watch;
             if (RunToEnd(L"VistaplexControl.exe next 1") != 0) ++failures;
             return watch.Seconds();
         }, {}},
        {"resident client: Run next 1", [&] {
             Stopwatch watch;
             if (!residentRun()) ++failures;
             return watch.Seconds();
         }, {}},
        // HTTP alone: the same connection, a request the server answers without the host.
        {"remote: GET /api/status", [&] {
             Stopwatch watch;
             std::string body;
             if (client->Send("GET", "/api/status", {}, body) != 200) ++failures;
             return watch.Seconds();
         }, {}},
    };
    std::printf("command round trip: %d runs of 2 commands each, interleaved\n", kRuns);
    RunInterleaved(commands, kRuns, 2);
    PrintTimes(commands, 2 * 1e6, "ms/command");
    // Where the remote's time goes: HTTP (the status request), the host's Run over COM (the
    // resident client's), and what is left: the queue and the hop to the host thread and back.
    const auto perCommand = [&](std::size_t which) { return commands[which].median() / 2 * 1e3; };  // ms; 2 a run
    std::printf("  remote command %.2f ms = HTTP %.2f ms + Run over COM %.2f ms + queue and thread hops %.2f ms\n",
                perCommand(0), perCommand(3), perCommand(2), perCommand(0) - perCommand(3) - perCommand(2));

    std::vector<Contender> pictures;
    if (monitor) {
        pictures = {
            {"remote: GET /api/monitors/2/snapshot", [&] {
                 Stopwatch watch;
                 std::string body;
                 if (client->Send("GET", "/api/monitors/2/snapshot", {}, body) != 200) ++failures;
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

    // Watching browsers, 10 against 1, alternating which goes first.
    const RemoteProcessorTime remoteTime(port);
    // Copies are whole numbers over a few seconds: the rates are taken over all runs together.
    double copies[2] = {0, 0}, watchedSeconds[2] = {0, 0};
    std::vector<double> cpu[2];
    bool watchedAll = true;
    std::printf("watching browsers: %d runs of 10 and of 1, alternating\n", kRuns);
    for (int run = 0; run < kRuns && watchedAll; ++run)
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (run + turn) % 2;  // 0: ten browsers, 1: one
            const std::optional<Watched> watched = Watch(which == 0 ? 10 : 1, port, cookie, *client, remoteTime);
            if (!watched) {
                watchedAll = false;
                break;
            }
            copies[which] += watched->copies;
            watchedSeconds[which] += watched->seconds;
            cpu[which].push_back(watched->processorSeconds);
        }
    if (watchedAll)
        std::printf("  copies of monitor 2 per second: 10 browsers %.2f, 1 browser %.2f; processor time per run: %.3f s, %.3f s\n",
                    copies[0] / watchedSeconds[0], copies[1] / watchedSeconds[1], Median(cpu[0]), Median(cpu[1]));

    // A command's effect on the stream: from its answer to the shows event that differs.
    std::vector<double> afterAnswer, roundTrip;
    {
        EventStreamReader stream(port, cookie);
        std::optional<EventStreamReader::Event> last = stream.Next("shows", std::chrono::seconds(5));
        for (int i = 0; i < 3 * kRuns && last; ++i) {
            const auto sent = std::chrono::steady_clock::now();
            std::string body;
            // Back and forth, so that every command changes the slide wherever the show stands.
            const std::string command = i % 2 ? R"({"command":"next","row":1})" : R"({"command":"previous","row":1})";
            if (client->Send("POST", "/api/command", command, body) != 200) ++failures;
            const auto answered = std::chrono::steady_clock::now();
            std::optional<EventStreamReader::Event> event;
            while ((event = stream.Next("shows", std::chrono::seconds(2))) && event->data == last->data) {}
            if (!event || event->data.find("\"ok\":true") == std::string::npos) break;
            afterAnswer.push_back(std::chrono::duration<double>(event->at - answered).count());
            roundTrip.push_back(std::chrono::duration<double>(answered - sent).count());
            last = event;
        }
    }
    if (!afterAnswer.empty())
        std::printf("  command round trip %.1f ms, then its shows event %.1f ms after the answer (%zu commands)\n",
                    Median(roundTrip) * 1e3, Median(afterAnswer) * 1e3, afterAnswer.size());
    if (failures) std::printf("  %ld requests or program runs failed\n", failures);

    client.reset();
    StopRemote(remote.get());
    RunToEnd(L"VistaplexHost.exe /stop");
    if (failures) {
        PrintPending(kCommandFigure, "<= 0.25", "a request or program run failed");
        PrintPending(kResidentFigure, "<= 1.5", "a request or program run failed");
        PrintPending(kSnapshotFigure, "<= 1.2", "a request or program run failed");
        PrintPending(kCopiesFigure, "<= 1.0", "a request or program run failed");
        PrintPending(kCpuFigure, "<= 1.5", "a request or program run failed");
        PrintPending(kEventFigure, "<= 1.2", "a request or program run failed");
        return 0;
    }
    PrintRatio(kCommandFigure, commands[0].median() / commands[1].median(), "<= 0.25");
    PrintRatio(kResidentFigure, commands[0].median() / commands[2].median(), "<= 1.5");
    if (monitor) PrintRatio(kSnapshotFigure, pictures[0].median() / pictures[1].median(), "<= 1.2");
    else PrintPending(kSnapshotFigure, "<= 1.2", "fewer than two monitors");
    if (!watchedAll) {
        PrintPending(kCopiesFigure, "<= 1.0", "the remote's status gave no screen copies");
        PrintPending(kCpuFigure, "<= 1.5", "the remote's status gave no screen copies");
    } else {
        PrintRatio(kCopiesFigure, (copies[0] / watchedSeconds[0]) / (copies[1] / watchedSeconds[1]), "<= 1.0");
        if (remoteTime && Median(cpu[1]) > 0) PrintRatio(kCpuFigure, Median(cpu[0]) / Median(cpu[1]), "<= 1.5");
        else PrintPending(kCpuFigure, "<= 1.5", "the remote's process was not found under /proc");
    }
    if (!afterAnswer.empty()) PrintRatio(kEventFigure, Median(afterAnswer) / Median(roundTrip), "<= 1.2");
    else PrintPending(kEventFigure, "<= 1.2", "no shows event reported a command's effect (the host answers no state query)");
    return 0;
}
