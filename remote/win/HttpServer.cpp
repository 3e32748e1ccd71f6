// Asio before anything that includes <windows.h>: it needs winsock2.h first.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "remote/win/HttpServer.h"

#include "common/DecimalText.h"

#include "l10n/UserMessages.h"
#include "library/monitors/MonitorSources.h"
#include "remote/core/Answers.h"
#include "remote/core/ApiDescription.h"
#include "remote/core/CommandRequest.h"
#include "remote/core/PageFiles.h"
#include "remote/core/RemoteMessages.h"
#include "remote/core/SnapshotVersions.h"
#include "remote/win/EventHub.h"
#include "remote/win/Listening.h"
#include "remote/win/SnapshotCache.h"

#include <list>
#include <optional>

namespace vx::remote {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Response = http::response<http::string_body>;

class Connection;

// What every connection shares; held by the connections, so it outlives the last of them.
struct Shared {
    Shared(ServerSettings s, HostCommands& h, WorkerThread& p, asio::any_io_executor network)
        : settings(std::move(s)),
          router(*settings.pairing, settings.hostNames, settings.port),
          host(h),
          pictures(p),
          events(network, h, p, snapshots),
          postToNetwork([network](std::function<void()> release) { asio::post(network, std::move(release)); }) {}
    ServerSettings settings;
    Router router;  // used on the network thread only
    HostCommands& host;
    WorkerThread& pictures;
    SnapshotCache snapshots;      // used on the picture thread only
    EventHub events;              // used on the network thread only
    ConnectionCount connections;  // network thread only
    // Runs a connection's release on the network thread, where the count is kept (while the
    // thread runs, the server holds what every connection shares).
    ConnectionPlace::Post postToNetwork;
    std::list<std::weak_ptr<Connection>> open;  // the connections, oldest first; network thread only
    std::size_t waitingForPlace = 0;             // connections let in beyond the limits; network thread only
};

template <typename Name>
std::optional<std::string_view> Header(const http::request<http::string_body>& request, Name field) {
    const auto found = request.find(field);
    if (found == request.end()) return std::nullopt;
    return std::string_view(found->value().data(), found->value().size());
}

std::string PeerAddress(const tcp::socket& socket) {
    boost::system::error_code ignored;
    return socket.remote_endpoint(ignored).address().to_string();
}

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // `place`: the connection's place among the server's connections; none when it was refused,
    // or when it waits for one (`waiting`): the server is full, and only a request with a valid
    // session or key gets it, in the place of a stranger's connection.
    Connection(tcp::socket socket, std::shared_ptr<Shared> shared, std::string client, std::unique_ptr<ConnectionPlace> place,
               bool waiting = false)
        : stream_(std::move(socket)),
          shared_(std::move(shared)),
          hostDeadline_(stream_.get_executor()),
          client_(std::move(client)),
          place_(std::move(place)),
          waitingForPlace_(waiting) {
        if (waitingForPlace_) ++shared_->waitingForPlace;
    }
    ~Connection() {
        if (waitingForPlace_) --shared_->waitingForPlace;  // never given to a worker: gone on the network thread
    }

    void Start() {
        shared_->open.remove_if([](const std::weak_ptr<Connection>& c) { return c.expired(); });
        shared_->open.push_back(weak_from_this());
        ReadRequest();
    }

    // Ends a connection from another computer (the network switch was turned off); an event
    // stream's connection is the hub's to end.
    void CloseIfFromNetwork() {
        boost::system::error_code error;
        const asio::ip::address peer = asio::ip::make_address(client_, error);
        if (!streaming_ && (error || !peer.is_loopback())) Close();
    }

    // A connection let in beyond the limits that has not shown a credential yet: it makes way for
    // a newer one (whose request may come at once).
    bool Waiting() const { return waitingForPlace_; }
    void EndWaiting() {
        if (!std::exchange(waitingForPlace_, false)) return;
        --shared_->waitingForPlace;
        Close();
    }

    // A connection over the limits: told so at once and closed.
    void RefuseBusy() { Reply(Plain(503, "busy"), false); }

private:
    // Every completion runs through here: an error while handling a request answers 500 for
    // that request, and the server goes on serving.
    template <typename Work>
    void Guarded(Work&& work) {
        try {
            work();
        } catch (...) {
            if (answered_) return Close();
            waiting_ = 0;
            hostDeadline_.cancel();
            Reply(Plain(500, ""), false);
        }
    }

    void ReadRequest() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(kMaxHeaderBytes));
        parser_->body_limit(kMaxBodyBytes);
        answered_ = false;
        stream_.expires_after(kRequestTime);
        http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
            self->Guarded([&] { self->OnHeader(error, bytes); });
        });
    }

    // Nothing the page sends needs a transfer coding; refused before a byte of a chunked body
    // (its chunk extensions and trailers included) is read.
    void OnHeader(beast::error_code error, std::size_t bytes) {
        if (error) return OnReadError(error);
        // The parser's own limit is exact only when the head arrives at once: the fields are
        // measured here too ("METHOD SP target SP HTTP/1.1 CRLF" before them).
        const auto& head = parser_->get();
        const std::size_t requestLine = head.method_string().size() + head.target().size() + 12;
        if (bytes > requestLine + kMaxHeaderBytes) return Reply(Plain(431, ""), false);
        if (parser_->get().find(http::field::transfer_encoding) != parser_->get().end()) return Reply(Plain(411, ""), false);
        if (parser_->is_done()) return OnRequest();
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            self->Guarded([&] { error ? self->OnReadError(error) : self->OnRequest(); });
        });
    }

    void OnReadError(beast::error_code error) {
        if (error == http::error::header_limit || error == http::error::buffer_overflow) return Reply(Plain(431, ""), false);
        if (error == http::error::body_limit) return Reply(Plain(413, ""), false);
        // The end of the stream, the time limit or a malformed request: nothing more is read.
        if (error != http::error::end_of_stream && error != beast::error::timeout && error != asio::error::eof &&
            error != asio::error::connection_reset && error != asio::error::operation_aborted)
            return Reply(Plain(400, ""), false);
        Close();
    }

    void OnRequest() {
        request_ = parser_->release();
        Handle();
    }

    RequestHead Head() const {
        RequestHead head{std::string_view(request_.method_string().data(), request_.method_string().size()),
                         std::string_view(request_.target().data(), request_.target().size()),
                         Header(request_, http::field::host),
                         Header(request_, http::field::origin),
                         Header(request_, http::field::authorization),
                         Header(request_, http::field::cookie),
                         client_,
                         Header(request_, http::field::content_type),
                         Header(request_, "Sec-Fetch-Site")};
        return head;
    }

    void Handle() {
        bool authorised = false;
        const Route route = shared_->router.Decide(Head(), Clock::now(), authorised);
        authenticated_ = authenticated_ || authorised;
        if (std::exchange(waitingForPlace_, false)) {
            --shared_->waitingForPlace;
            if (!authorised || !TakeAStrangersPlace()) return Reply(Plain(503, "busy"), false);
        }
        // A request without a valid credential gets its answer and the connection ends: strangers
        // cannot hold places with kept-alive connections.
        const bool keepAlive = request_.keep_alive() && (authorised || route.action == Action::Pair);
        switch (route.action) {
            case Action::Refuse: return Reply(ClearingStaleSession(route, Plain(route.status, "")), false);
            case Action::PairPage: return Reply(ClearingStaleSession(route, File(route.status, kPairPage)), keepAlive);
            case Action::LockedPage: return Reply(Html(429, shared_->settings.lockedPage), false);
            case Action::IndexPage: return Reply(File(200, kIndexPage), keepAlive);
            case Action::PageFile: return Reply(File(200, route.file), keepAlive);
            case Action::Texts: return Reply(Json(200, shared_->settings.textsJson), keepAlive);
            case Action::ApiDescription: return Reply(Json(200, std::string(ApiDescription())), keepAlive);
            case Action::Pair: return Pair(keepAlive);
            case Action::Status:
                return Reply(Json(200, StatusJson(shared_->router.ConnectedBrowsers(Clock::now()),
                                                  shared_->snapshots.ScreenCopies(), shared_->host.AddIn(),
                                                  shared_->settings.oscStatus ? shared_->settings.oscStatus() : std::nullopt)),
                             keepAlive);
            case Action::Monitors: return Reply(Json(200, MonitorsJson(monitors::MonitorsInTableOrder())), keepAlive);
            case Action::Snapshot: return Snapshot(route.monitor, keepAlive);
            case Action::Command: return Command(keepAlive);
            case Action::Shows: return Shows(keepAlive);
            // The stream takes the connection over; this object stays, counting it, as long as the stream.
            case Action::Events: return Events();
        }
    }

    // Ends the oldest connection that never presented a valid credential, and takes its place.
    bool TakeAStrangersPlace() {
        for (const auto& weak : shared_->open) {
            const auto other = weak.lock();
            if (!other || other.get() == this || !other->place_ || other->authenticated_ || other->streaming_) continue;
            other->Close();
            shared_->connections.Take(client_);
            place_ = std::make_unique<ConnectionPlace>(shared_->connections, client_, shared_->postToNetwork);
            return true;
        }
        return false;
    }

    static Response ClearingStaleSession(const Route& route, Response response) {
        if (route.clearSession) response.set(http::field::set_cookie, ExpiredSessionCookie());
        return response;
    }

    void Pair(bool keepAlive) {
        const std::optional<std::string> token = PairRequestToken(request_.body());
        const auto agent = Header(request_, http::field::user_agent);
        const PairOutcome outcome = shared_->router.Pair(Head(), token, agent.value_or(""), Clock::now());
        if (outcome.status != 200) return Reply(Plain(outcome.status, ""), false);
        Response response = Json(200, OkJson());
        response.set(http::field::set_cookie, SessionCookie(outcome.session));
        Reply(std::move(response), keepAlive);
    }

    void Command(bool keepAlive) {
        auto parsed = ParseCommandRequest(request_.body());
        if (auto* refusal = std::get_if<CommandRefusal>(&parsed))
            return Reply(Json(400, FailureJson(l10n::UserText(refusal->message))), keepAlive);
        CommandRequest& command = std::get<CommandRequest>(parsed);
        std::u16string label = command.command + u" " + DecimalText(command.row);
        if (command.call.arguments.size() > 1 && command.call.arguments[1].kind == hostcontrol::MacroArgument::Kind::IntegerByReference)
            label += u" " + DecimalText(command.call.arguments[1].integer);

        auto self = shared_from_this();
        auto executor = stream_.get_executor();
        auto claim = std::make_shared<CommandClaim>();
        const std::uint64_t number = ++commands_;
        const bool queued =
            shared_->host.Submit(std::move(command.call), claim, [self, executor, number, label, keepAlive](CommandOutcome outcome) {
                asio::post(executor, [self, number, label, keepAlive, outcome = std::move(outcome)] {
                    self->Guarded([&] { self->CommandDone(number, label, outcome, keepAlive); });
                });
            });
        waiting_ = number;
        if (!queued) return CommandDone(number, label, CommandOutcome{503, l10n::UserText(HostBusyMessage())}, keepAlive);
        hostDeadline_.expires_after(kHostAnswerTime);
        hostDeadline_.async_wait([self, number, label, keepAlive, claim](beast::error_code error) {
            if (error) return;
            // Not started by now, it never will be; started, it runs on, its answer going to the window only.
            const CommandOutcome late{504, l10n::UserText(claim->Abandon() ? CommandDroppedMessage() : HostTimeoutMessage())};
            self->Guarded([&] { self->CommandDone(number, label, late, keepAlive); });
        });
    }

    // The window hears of every outcome; the request is answered with the first one of its own
    // command (the host's, or the time limit's): a late outcome never answers a later request.
    void CommandDone(std::uint64_t number, const std::u16string& label, const CommandOutcome& outcome, bool keepAlive) {
        if (shared_->settings.commandDone) shared_->settings.commandDone(label, outcome);
        shared_->events.CommandRan();
        if (waiting_ != number) return;
        waiting_ = 0;
        hostDeadline_.cancel();
        Reply(Json(outcome.status, outcome.status == 200 ? OkJson() : FailureJson(outcome.message)), keepAlive);
    }

    // The stream takes the connection over; this object stays, counting it, as long as the stream.
    void Events() {
        struct Credential {
            std::optional<std::string> authorization, cookie, host;
        };
        const auto copy = [](std::optional<std::string_view> value) {
            return value ? std::optional<std::string>(*value) : std::nullopt;
        };
        auto credential = std::make_shared<const Credential>(Credential{copy(Header(request_, http::field::authorization)),
                                                                        copy(Header(request_, http::field::cookie)),
                                                                        copy(Header(request_, http::field::host))});
        // The router lives in what every connection shares, which the stream's hub is part of.
        auto stillAuthorised = [router = &shared_->router, credential, client = client_] {
            RequestHead head{};
            head.authorization = credential->authorization;
            head.cookie = credential->cookie;
            head.host = credential->host;
            head.client = client;
            return router->StillAuthorised(head);
        };
        answered_ = true;
        streaming_ = true;
        shared_->events.Listen(std::move(stream_), shared_from_this(), std::move(stillAuthorised));
    }

    void Shows(bool keepAlive) {
        auto self = shared_from_this();
        shared_->events.AskShows(
            [self, keepAlive](unsigned status, std::string json) {
                self->Guarded([&] { self->Reply(self->Json(status, std::move(json)), keepAlive); });
            },
            kHostAnswerTime);
    }

    // The monitor's shared picture; 304 when the browser holds it already.
    void Snapshot(int number, bool keepAlive) {
        auto self = shared_from_this();
        auto executor = stream_.get_executor();
        std::string held(Header(request_, http::field::if_none_match).value_or(std::string_view()));
        const bool queued = shared_->pictures.Submit([self, executor, number, keepAlive, held = std::move(held)] {
            // On the picture thread: a failure there answers 500 like any other.
            bool failed = false;
            SnapshotCache::Picture picture;
            try {
                picture = self->shared_->snapshots.Get(number);
            } catch (...) {
                failed = true;
            }
            asio::post(executor, [self, keepAlive, held, failed, picture = std::move(picture)] {
                self->Guarded([&] {
                    if (failed) return self->Reply(self->Plain(500, ""), keepAlive);
                    if (!picture.exists) return self->Reply(self->Plain(404, ""), keepAlive);
                    if (!picture.png) return self->Reply(self->Plain(500, ""), keepAlive);
                    const bool unchanged = !held.empty() && IfNoneMatchNames(held, picture.etag);
                    Response response = self->Plain(unchanged ? 304 : 200, "");
                    response.set(http::field::etag, picture.etag);
                    if (!unchanged) {
                        response.set(http::field::content_type, "image/png");
                        response.body() = *picture.png;
                    }
                    self->Reply(std::move(response), keepAlive);
                });
            });
        });
        if (!queued) Reply(Plain(503, ""), keepAlive);
    }

    Response Plain(unsigned status, std::string body) const {
        Response response{static_cast<http::status>(status), 11};
        for (const HeaderField& field : kCommonHeaders)
            response.set(beast::string_view(field.name.data(), field.name.size()),
                         beast::string_view(field.value.data(), field.value.size()));
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.body() = std::move(body);
        return response;
    }

    Response Json(unsigned status, std::string body) const {
        Response response = Plain(status, std::move(body));
        response.set(http::field::content_type, beast::string_view(kJsonType.data(), kJsonType.size()));
        return response;
    }

    Response Html(unsigned status, std::string body) const {
        Response response = Plain(status, std::move(body));
        response.set(http::field::content_type, "text/html; charset=utf-8");
        return response;
    }

    Response File(unsigned status, std::string_view name) const {
        const PageFile* file = FindPageFile(name);
        if (!file) return Plain(404, "");
        Response response = Plain(status, std::string(file->bytes));
        const std::string_view type = ContentTypeFor(file->name);
        response.set(http::field::content_type, beast::string_view(type.data(), type.size()));
        return response;
    }

    void Reply(Response response, bool keepAlive) {
        answered_ = true;
        response.keep_alive(keepAlive);
        response.prepare_payload();
        response_ = std::make_shared<Response>(std::move(response));
        stream_.expires_after(kRequestTime);
        http::async_write(stream_, *response_, [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
            self->response_.reset();
            if (error || !keepAlive) return self->Close();
            self->Guarded([&] { self->ReadRequest(); });
        });
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    std::shared_ptr<Shared> shared_;
    asio::steady_timer hostDeadline_;
    // Holds at most one request: what a client sends beyond it is not read in.
    beast::flat_buffer buffer_{kMaxRequestBytes};
    std::optional<http::request_parser<http::string_body>> parser_;
    http::request<http::string_body> request_;
    std::shared_ptr<Response> response_;
    std::string client_;
    std::unique_ptr<ConnectionPlace> place_;
    bool waitingForPlace_ = false;
    bool authenticated_ = false;  // a request on it carried a valid session or key
    std::uint64_t commands_ = 0;  // the commands this connection sent, numbered from 1
    std::uint64_t waiting_ = 0;   // the number of the command whose answer the request waits for; 0: none
    bool answered_ = false;  // the current request's answer is on its way
    bool streaming_ = false;  // the event stream took the connection over
};

// Bound and listening for connections.
boost::system::error_code Open(tcp::acceptor& acceptor, bool lan, std::uint16_t port) {
    return OpenExclusive(acceptor, ListeningEndpoint<tcp>(lan, port), [](tcp::acceptor& bound, boost::system::error_code& error) {
        bound.listen(asio::socket_base::max_listen_connections, error);
    });
}

}  // namespace

struct HttpServer::Impl {
    Impl(ServerSettings settings, HostCommands& host, WorkerThread& pictures)
        : lan(settings.lan),
          port(settings.port),
          shared(std::make_shared<Shared>(std::move(settings), host, pictures, io.get_executor())),
          acceptor(io),
          browserCount(io) {}

    void Accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !acceptor.is_open()) return;  // closed or being replaced
            if (!error) {
                try {
                    socket.set_option(tcp::no_delay(true), error);
                    std::string client = PeerAddress(socket);
                    std::unique_ptr<ConnectionPlace> place;
                    if (shared->connections.Admit(client, shared->router.HasSession(client, Clock::now())))
                        place = std::make_unique<ConnectionPlace>(shared->connections, client, shared->postToNetwork);
                    // Full: a few may still show a session or key, and take a stranger's place.
                    const bool waiting = !place && !shared->connections.AddressFull(client);
                    if (waiting && shared->waitingForPlace >= kConnectionsKeptForSessions)
                        for (const auto& weak : shared->open)
                            if (const auto other = weak.lock(); other && other->Waiting()) {
                                other->EndWaiting();
                                break;
                            }
                    const bool admitted = place != nullptr;
                    auto connection =
                        std::make_shared<Connection>(std::move(socket), shared, std::move(client), std::move(place), waiting);
                    if (admitted || waiting) connection->Start();
                    else connection->RefuseBusy();
                } catch (...) {
                    // That connection is lost; the server goes on accepting.
                }
            }
            Accept();
        });
    }


    // The window's count of browsers, looked at once a second.
    void WatchBrowsers() {
        browserCount.expires_after(std::chrono::seconds(1));
        browserCount.async_wait([this](beast::error_code error) {
            if (error) return;
            WatchBrowsers();  // first: an error of this look does not end the watch
            const std::size_t count = shared->router.ConnectedBrowsers(Clock::now());
            if (count != lastBrowsers && shared->settings.browsersChanged) shared->settings.browsersChanged(count);
            lastBrowsers = count;
        });
    }

    void Relisten(bool wanted, const std::function<void(bool)>& done) {
        if (wanted != lan) {
            if (Reopen(acceptor, lan, wanted, [this](tcp::acceptor& reopened, bool on) { return Open(reopened, on, port); })) {
                lan = wanted;
                // Off: nobody on the network stays, connected before or not.
                if (!lan) {
                    for (const auto& weak : shared->open)
                        if (const auto connection = weak.lock()) connection->CloseIfFromNetwork();
                    shared->events.CloseNonLoopback();
                }
            }
            Accept();
        }
        if (done) done(lan == wanted);
    }

    asio::io_context io{1};
    bool lan;  // network thread only
    std::uint16_t port;
    std::shared_ptr<Shared> shared;
    tcp::acceptor acceptor;
    asio::steady_timer browserCount;
    std::size_t lastBrowsers = 0;
};

HttpServer::HttpServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)), thread_(impl_->io) {}

std::unique_ptr<HttpServer> HttpServer::Listen(ServerSettings settings, HostCommands& host, WorkerThread& pictures,
                                               ListenFailure& failure) {
    auto impl = std::make_unique<Impl>(std::move(settings), host, pictures);
    failure = ListenFailureOf(Open(impl->acceptor, impl->lan, impl->port));
    if (failure != ListenFailure::None) return nullptr;
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl)));
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
    impl_->Accept();
    impl_->WatchBrowsers();
    thread_.Start();
}

void HttpServer::Stop() { thread_.Stop(); }

void HttpServer::SetHostNames(std::vector<std::string> names) {
    asio::post(impl_->io, [impl = impl_.get(), names = std::move(names)]() mutable { impl->shared->router.SetNames(std::move(names)); });
}

void HttpServer::SetLan(bool lan, std::function<void(bool listening)> done) {
    asio::post(impl_->io, [impl = impl_.get(), lan, done = std::move(done)] { impl->Relisten(lan, done); });
}

}  // namespace vx::remote
