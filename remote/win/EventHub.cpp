#include "remote/win/EventHub.h"

#include "common/Utf8.h"
#include "l10n/UserMessages.h"
#include "remote/core/Answers.h"
#include "remote/core/RemoteMessages.h"
#include "remote/core/Router.h"

#include <boost/beast/http.hpp>

#include <deque>

namespace vx::remote {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;

// A listener that falls this far behind (a phone that stopped reading) is let go.
constexpr std::size_t kMaxQueuedFrames = 64;
// What the system may hold for a listener that stopped reading before its frames wait in the
// queue: a few dozen frames. Left to itself, the system grows a connection's send buffer to
// megabytes, which a stream takes hours to fill, and neither the queue's bound nor the write
// deadline would ever come into play.
constexpr int kListenerSendBuffer = 4 * 1024;
// How often the listeners' credentials are checked again.
constexpr std::chrono::seconds kCredentialCheckInterval{1};

std::string StreamHead() {
    std::string head = "HTTP/1.1 200 OK\r\n";
    for (const HeaderField& field : kCommonHeaders) {
        head += field.name;
        head += ": ";
        head += field.value;
        head += "\r\n";
    }
    // The stream ends when the connection does.
    head += "Content-Type: text/event-stream; charset=utf-8\r\nConnection: close\r\n\r\n";
    head += kStreamOpening;
    return head;
}

}  // namespace

struct EventHub::Listener {
    Listener(asio::ip::tcp::socket s, std::shared_ptr<void> k, std::function<bool()> authorised)
        : socket(std::move(s)), writeDeadline(socket.get_executor()), keep(std::move(k)), stillAuthorised(std::move(authorised)) {}
    // The bare socket: the request's time limits end here, a write has a deadline of its own.
    asio::ip::tcp::socket socket;
    asio::steady_timer writeDeadline;
    std::shared_ptr<void> keep;
    std::function<bool()> stillAuthorised;
    std::deque<std::string> frames;
    bool writing = false;
    bool closed = false;
    std::array<char, 256> discard{};
};

EventHub::EventHub(asio::any_io_executor network, HostCommands& host, WorkerThread& pictures, SnapshotCache& snapshots)
    : network_(network),
      host_(host),
      pictures_(pictures),
      snapshots_(snapshots),
      pollTimer_(network),
      pictureTimer_(network),
      heartbeatTimer_(network),
      credentialTimer_(network),
      showsDeadline_(network) {}

void EventHub::Listen(beast::tcp_stream stream, std::shared_ptr<void> keep, std::function<bool()> stillAuthorised) {
    auto listener = std::make_shared<Listener>(stream.release_socket(), std::move(keep), std::move(stillAuthorised));
    beast::error_code ignored;  // without it, the system's own buffer size
    listener->socket.set_option(asio::socket_base::send_buffer_size(kListenerSendBuffer), ignored);
    listeners_.push_back(listener);
    std::string first = StreamHead();
    const auto now = EventFeed::Clock::now();
    if (feed_.HasShows()) first += feed_.ShowsFrame(now);
    if (feed_.HasPictures()) first += feed_.PicturesFrame();
    Send(listener, std::move(first));
    WatchClose(listener);
    AskHost();
    WatchPictures();
    Heartbeat();
    WatchCredentials();
}

void EventHub::AskShows(std::function<void(unsigned, std::string)> answer, std::chrono::steady_clock::duration wait) {
    waitingForShows_.push_back(ShowsRequest{std::chrono::steady_clock::now() + wait, std::move(answer)});
    WaitForShows();
    AskHost();
}

void EventHub::WaitForShows() {
    if (showsTimed_ || waitingForShows_.empty()) return;
    showsTimed_ = true;
    showsDeadline_.expires_at(waitingForShows_.front().deadline);
    showsDeadline_.async_wait([this](beast::error_code) {
        showsTimed_ = false;
        AnswerLateShows();
        WaitForShows();
    });
}

// The requests whose time is up are answered; the host's answer, when it comes, goes to the rest.
void EventHub::AnswerLateShows() {
    const auto now = std::chrono::steady_clock::now();
    const std::string late = FailureJson(l10n::UserText(HostTimeoutMessage()));
    while (!waitingForShows_.empty() && waitingForShows_.front().deadline <= now) {
        auto answer = std::move(waitingForShows_.front().answer);
        waitingForShows_.erase(waitingForShows_.begin());
        answer(504, late);
    }
}

void EventHub::CloseNonLoopback() {
    for (const auto& listener : std::list<std::shared_ptr<Listener>>(listeners_)) {
        beast::error_code error;
        const auto peer = listener->socket.remote_endpoint(error);
        if (error || !peer.address().is_loopback()) Remove(listener);
    }
}

// The browser of a revoked device is let go at once, whatever the host does; its page reconnects,
// is refused and pairs again.
void EventHub::WatchCredentials() {
    if (checking_ || listeners_.empty()) return;
    checking_ = true;
    credentialTimer_.expires_after(kCredentialCheckInterval);
    credentialTimer_.async_wait([this](beast::error_code) {
        checking_ = false;
        for (const auto& listener : std::list<std::shared_ptr<Listener>>(listeners_))
            if (!listener->stillAuthorised()) Remove(listener);
        WatchCredentials();
    });
}

void EventHub::CommandRan() {
    if (!listeners_.empty()) AskHost();
}

void EventHub::AskHost() {
    if (asking_) {
        askAgain_ = true;
        return;
    }
    asking_ = true;
    const bool queued = host_.Query(std::u16string(kShowStatesMacro), [this](QueryOutcome outcome) {
        asio::post(network_, [this, outcome = std::move(outcome)]() mutable { OnShows(std::move(outcome)); });
    });
    if (!queued) {
        // The host thread is full of commands: the answer waits for the next poll.
        asking_ = false;
        OnShows(QueryOutcome{std::nullopt, l10n::UserText(HostBusyMessage())});
    }
}

void EventHub::OnShows(QueryOutcome outcome) {
    asking_ = false;
    ShowsState state;
    if (outcome.text) {
        state.states = ParseShowStates(Utf8FromUtf16(*outcome.text));
        if (!state.states) state.message = l10n::UserText(StatesUnreadableMessage());
    } else {
        state.message = std::move(outcome.message);
    }
    const auto now = EventFeed::Clock::now();
    if (feed_.SetShows(std::move(state), now)) Broadcast(feed_.ShowsFrame(now));
    const std::string answer = feed_.ShowsAnswer(now);
    const unsigned status = feed_.ShowsKnown() ? 200 : 503;
    for (auto& waiting : std::exchange(waitingForShows_, {})) waiting.answer(status, answer);
    showsDeadline_.cancel();
    if (std::exchange(askAgain_, false)) AskHost();
    else SchedulePoll();
}

void EventHub::SchedulePoll() {
    if (polling_ || listeners_.empty()) return;
    polling_ = true;
    pollTimer_.expires_after(kStatePollInterval);
    // Cancelled when the last listener left; a listener that came since keeps the poll going.
    pollTimer_.async_wait([this](beast::error_code) {
        polling_ = false;
        if (!listeners_.empty()) AskHost();
    });
}

void EventHub::WatchPictures() {
    if (watching_ || copying_ || listeners_.empty()) return;
    copying_ = true;
    const bool queued = pictures_.Submit([this] {
        std::vector<std::uint64_t> versions = snapshots_.Versions();
        asio::post(network_, [this, versions = std::move(versions)]() mutable {
            copying_ = false;
            if (feed_.SetPictures(std::move(versions))) Broadcast(feed_.PicturesFrame());
            WaitForPictures();
        });
    });
    if (!queued) {
        copying_ = false;
        WaitForPictures();  // the picture thread is full: the next round
    }
}

void EventHub::WaitForPictures() {
    if (watching_ || listeners_.empty()) return;
    watching_ = true;
    // A steady beat, however long a copy took: two copies a second while anyone listens.
    const auto now = asio::steady_timer::clock_type::now();
    nextPictures_ = std::max(nextPictures_ + kPictureInterval, now);
    pictureTimer_.expires_at(nextPictures_);
    pictureTimer_.async_wait([this](beast::error_code) {
        watching_ = false;
        WatchPictures();
    });
}

void EventHub::Heartbeat() {
    if (beating_ || listeners_.empty()) return;
    beating_ = true;
    heartbeatTimer_.expires_after(kHeartbeatInterval);
    heartbeatTimer_.async_wait([this](beast::error_code error) {
        beating_ = false;
        if (!error) Broadcast(std::string(kHeartbeat));
        Heartbeat();
    });
}

void EventHub::Broadcast(const std::string& frame) {
    for (const auto& listener : std::list<std::shared_ptr<Listener>>(listeners_)) Send(listener, frame);
}

void EventHub::Send(const std::shared_ptr<Listener>& listener, std::string frame) {
    if (listener->closed) return;
    if (listener->frames.size() >= kMaxQueuedFrames) return Remove(listener);
    listener->frames.push_back(std::move(frame));
    if (!listener->writing) WriteNext(listener);
}

void EventHub::WriteNext(const std::shared_ptr<Listener>& listener) {
    if (listener->closed || listener->frames.empty()) {
        listener->writing = false;
        return;
    }
    listener->writing = true;
    // Each frame must be taken within the request time; a listener that cannot is gone.
    listener->writeDeadline.expires_after(kRequestTime);
    listener->writeDeadline.async_wait([this, listener](beast::error_code error) {
        if (!error) Remove(listener);
    });
    asio::async_write(listener->socket, asio::buffer(listener->frames.front()),
                      [this, listener](beast::error_code error, std::size_t) {
                          listener->writeDeadline.cancel();
                          if (listener->closed) return;
                          listener->frames.pop_front();
                          if (error) return Remove(listener);
                          WriteNext(listener);
                      });
}

// A listener sends nothing after its request; whatever it sends is dropped, and the end of the
// connection ends the listener.
void EventHub::WatchClose(const std::shared_ptr<Listener>& listener) {
    listener->socket.async_read_some(asio::buffer(listener->discard),
                                              [this, listener](beast::error_code error, std::size_t) {
                                                  if (listener->closed) return;
                                                  if (error) return Remove(listener);
                                                  WatchClose(listener);
                                              });
}

void EventHub::Remove(const std::shared_ptr<Listener>& listener) {
    if (std::exchange(listener->closed, true)) return;
    listeners_.remove(listener);
    beast::error_code ignored;
    listener->writeDeadline.cancel();
    listener->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    listener->socket.close(ignored);
    if (listeners_.empty()) {
        pollTimer_.cancel();
        pictureTimer_.cancel();
        heartbeatTimer_.cancel();
        credentialTimer_.cancel();
        // Browsers that only fetch pictures copy them again, at most twice a second.
        pictures_.Submit([this] { snapshots_.Unwatched(); });
    }
}

}  // namespace vx::remote
