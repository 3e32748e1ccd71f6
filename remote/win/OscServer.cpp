// Asio before anything that includes <windows.h>: it needs winsock2.h first.
#include <boost/asio.hpp>

#include "remote/win/OscServer.h"

#include "remote/win/Listening.h"

#include "common/Utf8.h"
#include "l10n/UserMessages.h"
#include "remote/core/EventStream.h"
#include "remote/core/OscAddresses.h"
#include "remote/core/OscCodec.h"
#include "remote/core/RemoteMessages.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace vx::remote {
namespace {

namespace asio = boost::asio;
using udp = asio::ip::udp;

// Bound and reading without blocking (the server drains what has arrived at once).
boost::system::error_code Open(udp::socket& socket, bool lan, std::uint16_t port) {
    return OpenExclusive(socket, ListeningEndpoint<udp>(lan, port),
                         [](udp::socket& bound, boost::system::error_code& error) { bound.non_blocking(true, error); });
}

constexpr int kDrainedAtOnce = 64;

// A command on its way to the host, and its time limit.
struct PendingCommand {
    explicit PendingCommand(asio::any_io_executor executor) : deadline(executor) {}
    asio::steady_timer deadline;
    std::shared_ptr<CommandClaim> claim = std::make_shared<CommandClaim>();
};

}  // namespace

struct OscServer::Impl : std::enable_shared_from_this<Impl> {
    Impl(OscSettings s, HostCommands& h)
        : settings(std::move(s)), host(h), socket(io), pollTimer(io), lan(settings.lan), allowed(settings.allowed) {}

    void Receive() {
        socket.async_receive_from(asio::buffer(buffer), sender, [this](boost::system::error_code error, std::size_t size) {
            if (error == asio::error::operation_aborted || !socket.is_open()) return;  // closed or being replaced
            if (!error) Handle(size);
            Drain();
            Receive();
        });
    }

    void Handle(std::size_t size) {
        try {
            OnPacket(size);
        } catch (...) {
            // That packet is lost; the server goes on reading.
        }
    }

    // What else has arrived is read at once, without waiting for a completion per datagram (a
    // flood of packets costs less that way), a bounded number at a time so that timers and the
    // host's answers keep their turn.
    void Drain() {
        for (int i = 0; i < kDrainedAtOnce; ++i) {
            boost::system::error_code error;
            const std::size_t size = socket.receive_from(asio::buffer(buffer), sender, 0, error);
            if (error == asio::error::would_block || error == asio::error::try_again || !socket.is_open()) return;
            if (!error) Handle(size);
        }
    }

    bool Allowed(const asio::ip::address& address) {
        const std::lock_guard lock(allowedMutex);
        return OscSenderAllowed(address.to_string(), allowed);
    }

    void Count(std::uint64_t OscStatus::*field) {
        const std::lock_guard lock(countsMutex);
        ++(counts.*field);
    }

    void OnPacket(std::size_t size) {
        Count(&OscStatus::received);
        if (!Allowed(sender.address())) {
            Count(&OscStatus::dropped);
            return Unknown(sender.address().to_string());
        }
        const auto decoded = osc::DecodePacket(std::span(buffer.data(), size));
        if (std::holds_alternative<osc::DecodeError>(decoded)) return Count(&OscStatus::dropped);
        // A packet counts as a whole: one refused message drops every message of it.
        std::vector<OscRequest> requests;
        for (const osc::Message& message : std::get<std::vector<osc::Message>>(decoded)) {
            requests.push_back(ReadOscRequest(message));
            if (std::holds_alternative<OscRefused>(requests.back())) return Count(&OscStatus::dropped);
        }
        for (OscRequest& request : requests) {
            if (auto* command = std::get_if<OscCommand>(&request)) Run(std::move(*command));
            else if (std::holds_alternative<OscSubscribe>(request)) Subscribe(sender);
        }
    }

    // Only the network thread tells of unknown senders: no lock needed for what it last told.
    void Unknown(const std::string& address) {
        if (!settings.unknownSender) return;
        const auto now = std::chrono::system_clock::now();
        if (address == lastUnknown && now - lastUnknownTold < std::chrono::seconds(1)) return;
        lastUnknown = address;
        lastUnknownTold = now;
        settings.unknownSender(address, now);
    }

    void Run(OscCommand command) {
        Count(&OscStatus::commands);
        auto pending = std::make_shared<PendingCommand>(io.get_executor());
        std::weak_ptr<Impl> weak = weak_from_this();
        const std::u16string label = command.label;
        const bool queued = host.Submit(std::move(command.call), pending->claim, [weak, pending, label](CommandOutcome outcome) {
            if (auto self = weak.lock())
                asio::post(self->io, [weak, pending, label, outcome = std::move(outcome)] {
                    if (auto self = weak.lock()) self->CommandDone(*pending, label, outcome);
                });
        });
        if (!queued) return CommandDone(*pending, label, CommandOutcome{503, l10n::UserText(HostBusyMessage())});
        pending->deadline.expires_after(kHostAnswerTime);
        pending->deadline.async_wait([this, pending, label](boost::system::error_code error) {
            if (error) return;
            // Not started by now, it never will be; started, it runs on and its outcome follows.
            CommandDone(*pending, label,
                        CommandOutcome{504, l10n::UserText(pending->claim->Abandon() ? CommandDroppedMessage() : HostTimeoutMessage())});
        });
    }

    // The window hears of every outcome, as of the HTTP server's commands.
    void CommandDone(PendingCommand& pending, const std::u16string& label, const CommandOutcome& outcome) {
        pending.deadline.cancel();
        if (settings.commandDone) settings.commandDone(label, outcome);
        if (!subscribers.empty()) AskHost();
    }

    void Subscribe(const udp::endpoint& endpoint) {
        const auto expires = std::chrono::steady_clock::now() + kOscSubscriptionTime;
        const auto found = subscribers.find(endpoint);
        if (found != subscribers.end()) {
            found->second.expires = expires;
            return;
        }
        if (subscribers.size() >= kMaxOscSubscribers) return;
        subscribers.emplace(endpoint, Subscriber{expires, std::nullopt});
        // The new subscriber hears everything at once when the state is known.
        if (states) Tell(subscribers.find(endpoint)->second, endpoint);
        AskHost();
    }

    void AskHost() {
        if (asking) {
            askAgain = true;
            return;
        }
        asking = true;
        std::weak_ptr<Impl> weak = weak_from_this();
        const bool queued = host.Query(std::u16string(kShowStatesMacro), [weak](QueryOutcome outcome) {
            if (auto self = weak.lock())
                asio::post(self->io, [weak, outcome = std::move(outcome)] {
                    if (auto self = weak.lock()) self->OnShows(outcome);
                });
        });
        if (!queued) {
            asking = false;
            SchedulePoll();
        }
    }

    void OnShows(const QueryOutcome& outcome) {
        asking = false;
        // No host or no add-in: the subscribers keep what they were told until it answers again.
        if (outcome.text)
            if (std::optional<ShowStates> read = ParseShowStates(Utf8FromUtf16(*outcome.text))) states = std::move(read);
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(subscribers, [now](const auto& entry) { return entry.second.expires <= now; });
        if (states)
            for (auto& [endpoint, subscriber] : subscribers) Tell(subscriber, endpoint);
        if (std::exchange(askAgain, false)) AskHost();
        else SchedulePoll();
    }

    void SchedulePoll() {
        if (polling || subscribers.empty()) return;
        polling = true;
        pollTimer.expires_after(kStatePollInterval);
        pollTimer.async_wait([this](boost::system::error_code error) {
            polling = false;
            if (!error && !subscribers.empty()) AskHost();
        });
    }

    struct Subscriber {
        std::chrono::steady_clock::time_point expires;
        std::optional<ShowStates> told;
    };

    void Tell(Subscriber& subscriber, const udp::endpoint& endpoint) {
        for (const osc::Message& message : OscFeedback(subscriber.told, *states)) {
            boost::system::error_code ignored;  // a subscriber that went away is not our fault
            socket.send_to(asio::buffer(osc::EncodeMessage(message)), endpoint, 0, ignored);
        }
        subscriber.told = states;
    }

    void Relisten(bool wanted, const std::function<void(bool)>& done) {
        if (wanted != lan) {
            if (Reopen(socket, lan, wanted, [this](udp::socket& reopened, bool on) { return Open(reopened, on, settings.port); }))
                lan = wanted;
            Receive();
        }
        if (done) done(lan == wanted);
    }

    asio::io_context io{1};
    OscSettings settings;
    HostCommands& host;
    udp::socket socket;
    asio::steady_timer pollTimer;
    // Room for the largest UDP datagram: one over the packet limit arrives whole and is refused
    // for its size. (A datagram cut off by a smaller buffer ends in an error that Wine's
    // completion port does not survive when several arrive in a row.)
    std::vector<std::byte> buffer = std::vector<std::byte>(65536);
    udp::endpoint sender;
    bool lan;  // network thread only
    std::map<udp::endpoint, Subscriber> subscribers;
    std::optional<ShowStates> states;
    bool asking = false, askAgain = false, polling = false;
    std::string lastUnknown;
    std::chrono::system_clock::time_point lastUnknownTold;

    mutable std::mutex allowedMutex;
    std::vector<std::string> allowed;
    mutable std::mutex countsMutex;
    OscStatus counts;
};

OscServer::OscServer(std::shared_ptr<Impl> impl) : impl_(std::move(impl)), thread_(impl_->io) {}

std::unique_ptr<OscServer> OscServer::Listen(OscSettings settings, HostCommands& host, ListenFailure& failure) {
    auto impl = std::make_shared<Impl>(std::move(settings), host);
    failure = ListenFailureOf(Open(impl->socket, impl->settings.lan, impl->settings.port));
    if (failure != ListenFailure::None) return nullptr;
    return std::unique_ptr<OscServer>(new OscServer(std::move(impl)));
}

OscServer::~OscServer() { Stop(); }

void OscServer::Start() {
    impl_->Receive();
    thread_.Start();
}

void OscServer::Stop() {
    thread_.Stop();
    // The port is free again at once, for the next endpoint or another program.
    boost::system::error_code ignored;
    impl_->socket.close(ignored);
}

void OscServer::SetAllowed(std::vector<std::string> senders) {
    const std::lock_guard lock(impl_->allowedMutex);
    impl_->allowed = std::move(senders);
}

void OscServer::SetLan(bool lan, std::function<void(bool listening)> done) {
    asio::post(impl_->io, [impl = impl_.get(), lan, done = std::move(done)] { impl->Relisten(lan, done); });
}

OscStatus OscServer::Status() const {
    const std::lock_guard lock(impl_->countsMutex);
    OscStatus status = impl_->counts;
    status.port = impl_->settings.port;
    return status;
}

}  // namespace vx::remote
