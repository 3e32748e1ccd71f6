// VistaplexRemote as a live view: the monitors' pictures are copied once for every browser and
// answered 304 when unchanged, GET /api/shows gives the add-in's state or the controller's
// messages, and GET /api/events pushes changes, stays open beyond the per-request time limit and
// counts against the connection limit.
#include "RemoteFixture.h"
#include "remote/core/Access.h"
#include "remote/win/RemoteWindow.h"

#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <deque>
#include <optional>
#include <thread>

namespace vx::test {
namespace {

namespace asio = boost::asio;
namespace json = boost::json;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;


json::value Parsed(const std::string& text) {
    boost::system::error_code error;
    json::value value = json::parse(text, error);
    return error ? json::value() : value;
}

std::vector<std::uint64_t> ScreenCopies(const json::value& status) {
    std::vector<std::uint64_t> copies;
    if (const auto* list = status.is_object() ? status.as_object().if_contains("screenCopies") : nullptr)
        for (const auto& each : list->as_array()) copies.push_back(each.to_number<std::uint64_t>());
    return copies;
}

using Event = ServerEvent;

// A raw connection reading GET /api/events as a browser's EventSource does.
class EventStream {
public:
    // `credential`: the value of the header `field` that carries it.
    EventStream(std::uint16_t port, const std::string& credential, const std::string& field = "Authorization") : socket_(io_) {
        boost::system::error_code error;
        socket_.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
        if (error) return;
        const std::string request = "GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                    "\r\n" + field + ": " + credential + "\r\nAccept: text/event-stream\r\n\r\n";
        asio::write(socket_, asio::buffer(request), error);
        connected_ = !error;
    }

    // The answer's head (status line and headers), read within `wait`.
    std::string Head(std::chrono::milliseconds wait = 5s) {
        ReadUntil([this] { return received_.find("\r\n\r\n") != std::string::npos; }, wait);
        const std::size_t end = received_.find("\r\n\r\n");
        if (end == std::string::npos) return {};
        std::string head = received_.substr(0, end);
        received_.erase(0, end + 4);
        return head;
    }

    // The next event called `name` (others are skipped), or nothing within `wait`.
    // The next event called `name`, or nothing within `wait`; events of other names stay for
    // their own turn.
    std::optional<Event> Next(const std::string& name, std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        for (;;) {
            while (auto event = TakeServerEvent(received_)) events_.push_back(std::move(*event));
            for (auto each = events_.begin(); each != events_.end(); ++each)
                if (each->name == name) {
                    Event found = std::move(*each);
                    events_.erase(each);
                    return found;
                }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left <= 0ms || closed_) return std::nullopt;
            ReadSome(left);
        }
    }

    // Everything received so far, unread.
    const std::string& Pending() { return received_; }
    bool Connected() const { return connected_; }
    // Whether the server has closed the connection within `wait`.
    bool ClosedWithin(std::chrono::milliseconds wait) {
        ReadUntil([] { return false; }, wait);
        return closed_;
    }
    void ReadFor(std::chrono::milliseconds wait) { ReadUntil([] { return false; }, wait); }

private:
    template <typename Done>
    void ReadUntil(Done done, std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (!done() && !closed_) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left <= 0ms) return;
            ReadSome(left);
        }
    }

    void ReadSome(std::chrono::milliseconds wait) {
        bool done = false;
        socket_.async_read_some(asio::buffer(chunk_), [&](boost::system::error_code error, std::size_t n) {
            done = true;
            if (error && error != asio::error::operation_aborted) closed_ = true;  // not our own cancel
            else received_.append(chunk_.data(), n);
        });
        io_.restart();
        io_.run_for(wait);
        if (!done) {
            socket_.cancel();
            io_.restart();
            io_.run();
        }
    }

    asio::io_context io_;
    tcp::socket socket_;
    std::array<char, 4096> chunk_{};
    std::string received_;
    std::deque<Event> events_;  // read, not asked for yet
    bool connected_ = false;
    bool closed_ = false;
};

// Monitor 2's picture version in a pictures event.
std::uint64_t SecondVersion(const Event& pictures) {
    return Parsed(pictures.data).at("pictures").at(1).at("version").to_number<std::uint64_t>();
}

// Whether a pictures event within `wait` gives monitor 2 a version above `version` (events that
// report other monitors' changes, such as the remote's own window appearing, are passed over).
bool SecondPictureChanges(EventStream& stream, std::uint64_t version, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left <= 0ms) return false;
        const std::optional<Event> event = stream.Next("pictures", left);
        if (!event) return false;
        if (SecondVersion(*event) > version) return true;
    }
}

// The remote's own fixture under a name of its own, so that these tests can be picked out.
class RemoteLiveView : public RemoteTest {};

// ---- shared pictures -----------------------------------------------------------------------

// Six browsers (from one address, within its connection limit) asking for monitor 1 as fast as
// they can for two seconds cost at most two screen copies per second; monitor 2, which nobody watches, is not copied; the same picture is
// answered 304 with its tag.
TEST_F(RemoteLiveView, PicturesAreCopiedOnceForEveryBrowserAndAnswered304WhenUnchanged) {
    StartRemote();
    const HttpAnswer first = Get("/api/monitors/1/snapshot");
    ASSERT_EQ(first.status, 200u);
    const std::string tag = first.Header("etag");
    ASSERT_EQ(tag.size(), 18u) << tag;

    HttpRequest again;
    again.target = "/api/monitors/1/snapshot";
    again.headers["Authorization"] = Bearer();
    again.headers["If-None-Match"] = tag;
    const HttpAnswer unchanged = Send(again);
    EXPECT_EQ(unchanged.status, 304u);
    EXPECT_EQ(unchanged.Header("etag"), tag);
    EXPECT_TRUE(unchanged.body.empty());
    again.headers["If-None-Match"] = "\"0000000000000000\"";
    EXPECT_EQ(Send(again).status, 200u) << "another tag gets the picture";

    const std::vector<std::uint64_t> before = ScreenCopies(Parsed(Get("/api/status").body));
    ASSERT_GE(before.size(), 2u);
    std::atomic<int> answered{0}, failed{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> browsers;
    for (int i = 0; i < 6; ++i)
        browsers.emplace_back([&] {
            while (std::chrono::steady_clock::now() - start < 2s) {
                const unsigned status = Get("/api/monitors/1/snapshot").status;
                (status == 200 ? answered : failed)++;
            }
        });
    for (std::thread& browser : browsers) browser.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<std::uint64_t> after = ScreenCopies(Parsed(Get("/api/status").body));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(failed, 0);
    EXPECT_GE(answered, 20) << "every browser was served";
    EXPECT_LE(after[0] - before[0], static_cast<std::uint64_t>(seconds * 2) + 1) << answered << " answers";
    EXPECT_EQ(after[1], before[1]) << "monitor 2 was not watched";
}

// ---- the shows' state ----------------------------------------------------------------------

// Without the add-in's answer the page gets the controller's messages, and nothing else.
TEST_F(RemoteLiveView, ShowsAnswerWithTheControllersMessagesWhenHostOrAddInIsAbsent) {
    StartRemote();
    HttpAnswer answer = Get("/api/shows");
    EXPECT_EQ(answer.status, 503u);
    EXPECT_EQ(answer.body, R"({"ok":false,"message":"Microsoft Office PowerPoint is not running."})");
    EXPECT_EQ(Get("/api/shows", false).status, 401u);

    StartHost();
    SetUserNumber(product::kStandInSettingsKey, L"AddInLoaded", 0);
    answer = Get("/api/shows");
    EXPECT_EQ(answer.status, 503u);
    EXPECT_EQ(answer.body, R"({"ok":false,"message":"Vistaplex is not loaded in Microsoft Office PowerPoint."})");
    for (const std::string& line : Calls()) EXPECT_EQ(line.find("Run"), std::string::npos) << line;
}

// An add-in that the host lists but has not loaded (macros disabled, or unticked in the host's
// add-in list) is told apart from a missing one: once a Run has failed the remote reads the
// add-in's Loaded property and names the likely causes, for the shows and for commands. The
// controller keeps its own calls and its own box.
TEST_F(RemoteLiveView, TellsAnAddInRegisteredButNotLoadedApartAndNamesTheLikelyCauses) {
    const std::string notLoaded =
        R"({"ok":false,"message":"Vistaplex is registered in Microsoft Office PowerPoint but not loaded. Macros may be )"
        R"(disabled (File > Options > Trust Center), or the Vistaplex add-in is unticked in PowerPoint's add-in list )"
        R"((File > Options > Add-ins, Manage: PowerPoint Add-ins)."})";
    const auto readsLoaded = [this] {
        const auto calls = Calls();
        return std::count(calls.begin(), calls.end(), "call\tLoaded\tMETHOD|PROPERTYGET");
    };
    StartHost();
    SetUserNumber(product::kStandInSettingsKey, L"AddInUnloaded", 1);
    StartRemote();

    ClearJournal();
    const ProgramResult controller = RunProgram(L"VistaplexControl.exe", L"next 1");
    EXPECT_EQ(controller.exitCode, 1u);
    EXPECT_EQ(controller.boxes.size(), 1u);
    EXPECT_EQ(Calls().size(), 4u) << "AddIns, Item, Version and Run, as ever";
    EXPECT_EQ(readsLoaded(), 0);

    ClearJournal();
    HttpAnswer answer = Get("/api/shows");
    EXPECT_EQ(answer.status, 503u);
    EXPECT_EQ(answer.body, notLoaded);
    EXPECT_EQ(readsLoaded(), 1);
    answer = PostCommand(R"({"command":"next","row":1})");
    EXPECT_EQ(answer.status, 503u);
    EXPECT_EQ(answer.body, notLoaded);

    // Loaded again, the shows come back.
    SetUserNumber(product::kStandInSettingsKey, L"AddInUnloaded", 0);
    EXPECT_EQ(Get("/api/shows").status, 200u);
}

// GET /api/status names the add-in's state as the last look at the host found it, and answers
// from what the remote knows without asking the host.
TEST_F(RemoteLiveView, StatusTellsTheAddInsStateAsTheHostLastShowedIt) {
    const auto addInInStatus = [this] {
        ClearJournal();
        const HttpAnswer status = Get("/api/status");
        EXPECT_TRUE(Calls().empty()) << "the status asked the host";
        const json::value parsed = Parsed(status.body);
        const json::value* addIn = parsed.is_object() ? parsed.as_object().if_contains("addIn") : nullptr;
        return addIn && addIn->is_string() ? std::string(addIn->as_string()) : "absent from " + status.body;
    };
    StartHost();
    StartRemote();
    EXPECT_EQ(addInInStatus(), "unknown") << "before the host was asked";

    const struct {
        const wchar_t* setting;
        DWORD value;
        unsigned showsStatus;
        std::string addIn;
    } cases[] = {
        {L"AddInUnloaded", 1, 503, "notLoaded"},
        {L"AddInUnloaded", 0, 200, "loaded"},
        {L"AddInLoaded", 0, 503, "missing"},
        {L"AddInLoaded", 1, 200, "loaded"},
        {L"AddInUnloaded", 1, 503, "notLoaded"},
    };
    for (const auto& c : cases) {
        SetUserNumber(product::kStandInSettingsKey, c.setting, c.value);
        const HttpAnswer shows = Get("/api/shows");
        EXPECT_EQ(shows.status, c.showsStatus) << shows.body;
        EXPECT_EQ(addInInStatus(), c.addIn) << "after /api/shows with " << c.setting << " " << c.value;
    }
}

// The state query is one Run of the add-in's query macro whose text is read.
TEST_F(RemoteLiveView, ShowsComeFromTheAddInsStateQuery) {
    StartHost();
    LaunchShowOnMonitor2(L"live.ppt");
    StartRemote();
    ClearJournal();
    const HttpAnswer answer = Get("/api/shows");
    bool queried = false;
    std::string calls;
    for (const std::string& line : Calls()) {
        queried = queried || line.find("\"Vistaplex.ppam!VistaplexShowStates\"") != std::string::npos;
        calls += line + "\n";
    }
    EXPECT_TRUE(queried) << "the remote ran the query macro; the host's calls:\n" << calls;
    ASSERT_EQ(answer.status, 200u) << answer.body;
    const json::value shows = Parsed(answer.body);
    ASSERT_TRUE(shows.is_object()) << answer.body;
    EXPECT_EQ(shows.at("session"), "open");
    const json::object& row = shows.at("rows").at(0).as_object();
    EXPECT_EQ(row.at("row"), 1);
    EXPECT_EQ(row.at("slide"), 1);
    EXPECT_EQ(row.at("mode"), "running");
    EXPECT_EQ(row.at("monitors").at(0), 2);
}

// ---- the event stream ----------------------------------------------------------------------

// A slide change and a blank made by VistaplexControl reach the stream by themselves, and so
// does the new picture of the monitor.
TEST_F(RemoteLiveView, EventsPushChangesMadeByTheControllerWithoutBeingAsked) {
    StartHost();
    LaunchShowOnMonitor2(L"live.ppt");
    StartRemote();
    EventStream stream(port_, Bearer());
    ASSERT_TRUE(stream.Connected());
    const std::string head = stream.Head();
    EXPECT_EQ(head.rfind("HTTP/1.1 200", 0), 0u) << head;
    EXPECT_NE(head.find("Content-Type: text/event-stream"), std::string::npos) << head;
    EXPECT_NE(head.find("Cache-Control: no-store"), std::string::npos) << head;

    const std::optional<Event> pictures = stream.Next("pictures", 5s);
    ASSERT_TRUE(pictures) << stream.Pending();
    const std::uint64_t version = SecondVersion(*pictures);
    std::optional<Event> shows = stream.Next("shows", 5s);
    ASSERT_TRUE(shows) << stream.Pending();
    ASSERT_EQ(Parsed(shows->data).at("ok"), true) << shows->data;
    ASSERT_EQ(Parsed(shows->data).at("rows").at(0).at("slide"), 1) << shows->data;

    ASSERT_EQ(RunProgram(L"VistaplexControl.exe", L"next 1").exitCode, 0u);
    shows = stream.Next("shows", 2s);
    ASSERT_TRUE(shows) << "the slide change reached the stream";
    EXPECT_EQ(Parsed(shows->data).at("rows").at(0).at("slide"), 2) << shows->data;
    EXPECT_TRUE(SecondPictureChanges(stream, version, 10s)) << "the next slide's picture";

    ASSERT_EQ(RunProgram(L"VistaplexControl.exe", L"black 1").exitCode, 0u);
    shows = stream.Next("shows", 2s);
    ASSERT_TRUE(shows);
    EXPECT_EQ(Parsed(shows->data).at("rows").at(0).at("mode"), "black") << shows->data;
}

// Without the add-in's answer, the stream says why; a picture that changes reaches it even so.
TEST_F(RemoteLiveView, EventsTellWhyThereAreNoShowsAndPushNewPictures) {
    StartHost();
    SetUserNumber(product::kStandInSettingsKey, L"AddInLoaded", 0);
    StartRemote();
    EventStream stream(port_, Bearer());
    ASSERT_EQ(stream.Head().rfind("HTTP/1.1 200", 0), 0u);
    const std::optional<Event> shows = stream.Next("shows", 5s);
    ASSERT_TRUE(shows) << stream.Pending();
    EXPECT_EQ(shows->data, R"({"ok":false,"message":"Vistaplex is not loaded in Microsoft Office PowerPoint."})");
    const std::optional<Event> pictures = stream.Next("pictures", 5s);
    ASSERT_TRUE(pictures);
    const std::uint64_t version = SecondVersion(*pictures);

    SetUserNumber(product::kStandInSettingsKey, L"AddInLoaded", 1);
    LaunchShowOnMonitor2(L"live.ppt");
    EXPECT_TRUE(SecondPictureChanges(stream, version, 10s)) << "the show's picture";
}

// A stream lives past the per-request time limit and hears a heartbeat; without a session there
// is none.
TEST_F(RemoteLiveView, EventsOutliveTheRequestTimeLimitWithHeartbeats) {
    StartRemote();
    EventStream refused(port_, "Bearer 00000000000000000000000000000000");
    EXPECT_EQ(refused.Head().rfind("HTTP/1.1 401", 0), 0u);

    EventStream stream(port_, Bearer());
    ASSERT_EQ(stream.Head().rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_TRUE(stream.Next("(comment)", 20s)) << "a heartbeat within 15 s and a bit";
    EXPECT_FALSE(stream.ClosedWithin(100ms));
}

// Streams count like any connection: past the limit of one address a browser is told the server
// is busy, and closing streams makes room again.
TEST_F(RemoteLiveView, EventsCountAgainstTheConnectionLimit) {
    StartRemote();
    const std::string bearer = Bearer();
    std::vector<std::unique_ptr<EventStream>> streams;
    int open = 0, refused = 0;
    for (int i = 0; i < 40; ++i) {
        auto stream = std::make_unique<EventStream>(port_, bearer);
        const std::string head = stream->Head(3s);
        if (head.rfind("HTTP/1.1 200", 0) == 0) ++open;
        else ++refused;
        streams.push_back(std::move(stream));
    }
    EXPECT_EQ(open, static_cast<int>(remote::kMaxConnectionsPerAddress)) << "all from one address";
    EXPECT_EQ(refused, 40 - static_cast<int>(remote::kMaxConnectionsPerAddress));
    streams.clear();
    ::Sleep(500);
    EXPECT_EQ(Get("/api/status").status, 200u) << "room again after the streams closed";
}

// Revoking a device ends its open stream at once, even while the host is busy and answers no
// query; a new pairing code ends the browsers' streams, a controller's goes on.
TEST_F(RemoteLiveView, RevokeAndANewPairingCodeEndOpenStreamsAtOnce) {
    using remote::RemoteWindow;
    StartHost();
    StartRemote();
    HWND window = FindRemoteWindow();
    ASSERT_TRUE(window);
    const std::string bearer = Bearer();  // the first in the device list
    const std::string first = SessionOf(Pair(token_)), second = SessionOf(Pair(token_));
    EventStream firstStream(port_, first, "Cookie"), secondStream(port_, second, "Cookie"), keyStream(port_, bearer);
    for (EventStream* stream : {&firstStream, &secondStream, &keyStream}) ASSERT_EQ(stream->Head().rfind("HTTP/1.1 200", 0), 0u);

    // The host thread busy for a while: no state query comes back meanwhile.
    SetUserNumber(product::kStandInSettingsKey, L"RunDelay", 15000);
    std::thread busy([&] { PostCommand(R"({"command":"next","row":1})"); });
    ::Sleep(1000);
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kDeviceList), LB_SETCURSEL, 1, 0);
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kRevoke), BM_CLICK, 0, 0);
    EXPECT_TRUE(firstStream.ClosedWithin(5s)) << "the revoked device's stream";
    EXPECT_FALSE(secondStream.ClosedWithin(100ms));
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kNewPairing), BM_CLICK, 0, 0);
    EXPECT_TRUE(secondStream.ClosedWithin(5s)) << "a new pairing code ends the browsers' sessions";
    EXPECT_FALSE(keyStream.ClosedWithin(2s)) << "a controller's key goes on";
    busy.join();
}

// ---- a reader that stops reading ------------------------------------------------------------

// An event stream whose reader stops reading: its receive buffer as small as the system allows,
// set before connecting so that the window it offers stays that small.
class StalledStream {
public:
    StalledStream(std::uint16_t port, const std::string& bearer) : socket_(io_) {
        socket_.open(tcp::v4());
        socket_.set_option(asio::socket_base::receive_buffer_size(1));
        socket_.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
        asio::write(socket_, asio::buffer("GET /api/events HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                          "\r\nAuthorization: " + bearer + "\r\nAccept: text/event-stream\r\n\r\n"));
    }

    // Reads again: whether the server had ended the stream, seen as the end of the connection
    // within `wait` after what it had sent; a stream still kept goes on with heartbeats. The
    // events received are counted. (After a long closed window the sender offers its data at
    // growing intervals: what it held can take seconds to arrive.)
    bool EndedOnceRead(std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        bool ended = false;
        while (!ended && std::chrono::steady_clock::now() < until) {
            socket_.async_read_some(asio::buffer(chunk_), [&](boost::system::error_code error, std::size_t n) {
                if (error && error != asio::error::operation_aborted) ended = true;
                received_.append(chunk_.data(), n);
            });
            io_.restart();
            io_.run_for(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
            if (!io_.stopped()) {
                socket_.cancel();
                io_.restart();
                io_.run();
            }
        }
        return ended;
    }

    std::size_t Bytes() const { return received_.size(); }
    // The events received, each ended by an empty line.
    std::size_t Events() const {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = received_.find("\n\n", at)) != std::string::npos; at += 2) ++count;
        return count;
    }

private:
    asio::io_context io_;
    tcp::socket socket_;
    std::array<char, 4096> chunk_{};
    std::string received_;
};

class StalledReader : public RemoteLiveView {
protected:
    void SetUp() override {
        RemoteLiveView::SetUp();
        StartHost();
        // A long title makes every shows frame long: fewer of them fill the socket's buffers.
        LaunchShowOnMonitor2((std::wstring(150, L'x') + L".ppt").c_str());
        StartRemote();
        bearer_ = Bearer();
    }

    // A show change per command, next and previous in turn: `count` of them, or as many as go
    // within `within`. The commands sent.
    int ChangeSlides(int count, std::chrono::steady_clock::duration within = std::chrono::hours(1)) {
        const auto until = std::chrono::steady_clock::now() + within;
        int sent = 0;
        for (; sent < count && std::chrono::steady_clock::now() < until; ++sent)
            EXPECT_EQ(PostCommand(sent % 2 ? R"({"command":"previous","row":1})" : R"({"command":"next","row":1})").status, 200u);
        return sent;
    }

    // A stalled stream given show changes for `within`, then read again: the events that reached
    // it (what the socket's buffers held) once it was dropped, or nothing when it was not.
    std::optional<std::size_t> Dropped(int changes, std::chrono::steady_clock::duration within) {
        StalledStream stream(port_, bearer_);
        const int sent = ChangeSlides(changes, within);
        if (!stream.EndedOnceRead(20s)) {
            ADD_FAILURE() << "still listening after " << sent << " show changes; "
                          << stream.Events() << " events, " << stream.Bytes() << " bytes";
            return std::nullopt;
        }
        return stream.Events();
    }

    std::string bearer_;
};

// Frames for a reader that stopped reading queue up once the socket's buffers are full; at 64
// waiting frames the stream is let go, before any frame's write deadline could: the commands that
// filled the buffers and the queue all went within less than that deadline.
// The first write that stalls starts its deadline after the first change: read again before the
// deadline from then, a dropped stream was dropped by the queue's bound.
TEST_F(StalledReader, IsDroppedAtSixtyFourQueuedFrames) { EXPECT_TRUE(Dropped(100000, remote::kRequestTime - 1s)); }

// A reader that stopped reading with fewer than 64 frames waiting is let go when the frame being
// written is not taken within the write deadline. How many frames the socket's buffers hold is
// learnt first from a stream given far more (what reached it before it was dropped); the second
// stream gets as many show changes and 24 more, enough to stall its writes, and then no more.
TEST_F(StalledReader, IsDroppedAtTheWriteDeadline) {
    const std::optional<std::size_t> buffered = Dropped(250, std::chrono::minutes(5));
    ASSERT_TRUE(buffered);
    StalledStream stream(port_, bearer_);
    ChangeSlides(static_cast<int>(*buffered) + 24);
    // Only heartbeats come now, one every 15 s: the queue stays far from 64.
    ::Sleep(static_cast<DWORD>(std::chrono::milliseconds(remote::kRequestTime + 5s).count()));
    EXPECT_TRUE(stream.EndedOnceRead(20s)) << "a stalled write must end the stream (" << *buffered
                                          << " events filled the buffers of the first one); " << stream.Bytes() << " bytes";
    EXPECT_GT(stream.Events(), *buffered / 2) << "its writes did stall: the buffers were full again";
}

}  // namespace
}  // namespace vx::test
