#pragma once
// The remote control's host commands. They run on one thread in a single-threaded apartment,
// one at a time and in order, through the controller's own command code.
#include "hostcontrol/AddInMacros.h"
#include "hostcontrol/HostCommand.h"
#include "remote/core/Answers.h"
#include "remote/win/WorkerThread.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vx::remote {

// What a command came to: the HTTP status, and the message for the page and the window (empty
// when it ran).
struct CommandOutcome {
    unsigned status = 200;
    std::u16string message;
};

// What a query of the add-in came to: its text, or the message why there is none.
struct QueryOutcome {
    std::optional<std::u16string> text;
    std::u16string message;
};

// Whether a queued command may still start. The request's deadline and the host thread race
// for it and exactly one wins: a command not started by its deadline never runs.
class CommandClaim {
public:
    bool Start() { return Take(kStarted); }      // on the host thread; false: abandoned
    bool Abandon() { return Take(kAbandoned); }  // at the deadline; false: started already

private:
    static constexpr int kWaiting = 0, kStarted = 1, kAbandoned = 2;
    bool Take(int to) {
        int expected = kWaiting;
        return state_.compare_exchange_strong(expected, to);
    }
    std::atomic<int> state_{kWaiting};
};

// Runs controller commands on the host thread. The attached host is kept between commands, and
// let go after a quiet while: a held reference would keep the host running (hidden) after its
// user quits it. It is released on the host thread before that thread ends.
class HostCommands {
public:
    static constexpr std::size_t kMaxWaiting = 16;
    static constexpr std::chrono::seconds kKeepHost{15};
    HostCommands();
    // False when too many commands wait; otherwise `done` is called on the host thread with the
    // command's outcome, unless the claim was abandoned before the command started: then it is
    // dropped, unrun, and `done` is not called.
    bool Submit(hostcontrol::MacroCall call, std::shared_ptr<CommandClaim> claim, std::function<void(CommandOutcome)> done);
    // The same for a query macro of the add-in, whose text is read.
    bool Query(std::u16string macro, std::function<void(QueryOutcome)> done);
    // From any thread, at once: the add-in as the commands and queries so far found it.
    AddInState AddIn() const { return addIn_.load(); }
    // Drops the commands that wait: a user who stopped the remote expects nothing more on stage.
    void DropWaiting() { thread_.Close(); }
    bool Stop(std::chrono::milliseconds wait) {
        thread_.Close();
        return thread_.Stop(wait);
    }

private:
    // What a command or query that came to `message` (nothing: it ran) shows of the add-in.
    void Learn(const std::optional<l10n::Message>& message);

    std::optional<hostcontrol::HostCommandRunner> runner_;  // used on the host thread only
    std::atomic<AddInState> addIn_{AddInState::Unknown};
    WorkerThread thread_;
};

}  // namespace vx::remote
