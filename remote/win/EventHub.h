#pragma once
// The event stream's listeners and what feeds them, on the network thread. While anyone listens,
// the host's state query runs on the host thread every kStatePollInterval (and at once after a
// command), and the monitors' picture versions are brought up to date on the picture thread
// every kPictureInterval; only changes go out. Nobody listening: nothing is asked or copied.
// Asio before anything that includes <windows.h>.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>

#include "remote/core/EventStream.h"
#include "remote/win/HostCommands.h"
#include "remote/win/SnapshotCache.h"

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace vx::remote {

class EventHub {
public:
    EventHub(boost::asio::any_io_executor network, HostCommands& host, WorkerThread& pictures, SnapshotCache& snapshots);
    EventHub(const EventHub&) = delete;
    EventHub& operator=(const EventHub&) = delete;

    // Answers the request with the stream's head and the current state, then keeps the
    // connection as a listener until it closes or stops taking frames. `keep` is held as long:
    // what counts the connection against the limits.
    // `stillAuthorised` is asked every second: a listener whose session or key was revoked, or
    // whose session a new pairing code ended, is let go.
    void Listen(boost::beast::tcp_stream stream, std::shared_ptr<void> keep, std::function<bool()> stillAuthorised);
    // GET /api/shows: the host is asked now; `answer` gets the status and the JSON, or 504 when
    // the host gives no answer within `wait`.
    void AskShows(std::function<void(unsigned status, std::string json)> answer, std::chrono::steady_clock::duration wait);
    // Ends the streams of listeners on other computers (the network switch was turned off).
    void CloseNonLoopback();
    // A command has run: its effect is asked for at once instead of at the next poll.
    void CommandRan();

private:
    struct Listener;
    void AskHost();
    void OnShows(QueryOutcome outcome);
    void SchedulePoll();
    void WatchPictures();
    void WaitForPictures();
    void Heartbeat();
    void Broadcast(const std::string& frame);
    void Send(const std::shared_ptr<Listener>& listener, std::string frame);
    void WriteNext(const std::shared_ptr<Listener>& listener);
    void WatchClose(const std::shared_ptr<Listener>& listener);
    void WatchCredentials();
    void WaitForShows();
    void AnswerLateShows();
    void Remove(const std::shared_ptr<Listener>& listener);

    boost::asio::any_io_executor network_;
    HostCommands& host_;
    WorkerThread& pictures_;
    SnapshotCache& snapshots_;
    EventFeed feed_;
    std::list<std::shared_ptr<Listener>> listeners_;
    struct ShowsRequest {
        std::chrono::steady_clock::time_point deadline;
        std::function<void(unsigned, std::string)> answer;
    };
    std::vector<ShowsRequest> waitingForShows_;  // in the order of their deadlines
    boost::asio::steady_timer pollTimer_;
    boost::asio::steady_timer pictureTimer_;
    boost::asio::steady_timer heartbeatTimer_;
    boost::asio::steady_timer credentialTimer_;
    boost::asio::steady_timer showsDeadline_;
    bool asking_ = false;       // a query is on the host thread
    bool askAgain_ = false;     // and another is due when it returns
    bool polling_ = false;      // the poll timer runs
    bool watching_ = false;     // the picture timer runs
    bool copying_ = false;      // the picture thread works for us
    bool beating_ = false;      // the heartbeat timer runs
    bool checking_ = false;     // the credential timer runs
    bool showsTimed_ = false;   // the shows deadline runs
    boost::asio::steady_timer::time_point nextPictures_{};
};

}  // namespace vx::remote
