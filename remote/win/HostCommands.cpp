#include "remote/win/HostCommands.h"

#include "common/Latin1Text.h"
#include "common/Raii.h"
#include "hostcontrol/ControllerCommands.h"
#include "l10n/UserMessages.h"

#include <exception>

namespace vx::remote {

WorkerThread::WorkerThread(bool comApartment, std::size_t maxPending, Hooks hooks)
    : maxPending_(maxPending),
      hooks_(std::move(hooks)),
      wake_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      thread_([this, comApartment] { Loop(comApartment); }) {}

WorkerThread::~WorkerThread() {
    Stop(std::chrono::milliseconds(5000));
    if (thread_.joinable()) {
        if (finished_) thread_.join();
        else thread_.detach();  // stuck in a call that never returns; the process is ending
    }
}

bool WorkerThread::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || jobs_.size() >= maxPending_) return false;
        jobs_.push_back(std::move(job));
    }
    ::SetEvent(wake_.get());
    return true;
}

void WorkerThread::Close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    ::SetEvent(wake_.get());
}  // the dropped jobs go outside the lock: what they hold may take it again

bool WorkerThread::Stop(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    ::SetEvent(wake_.get());
    if (!ended_.wait_for(lock, wait, [this] { return finished_; })) return false;
    lock.unlock();
    if (thread_.joinable()) thread_.join();
    return true;
}

void WorkerThread::Loop(bool comApartment) {
    std::optional<OleInitGuard> ole;
    if (comApartment) ole.emplace();
    bool idle = true;  // onIdle is due after the next job
    for (;;) {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            if (!jobs_.empty()) {
                job = std::move(jobs_.front());
                jobs_.pop_front();
            } else if (stopping_) {
                break;
            }
        }
        if (job) {
            // A job's error ends that job only: the thread serves the next one. Jobs that
            // answer a request catch their own errors to answer it.
            try {
                job();
            } catch (...) {
            }
            idle = false;
            continue;
        }
        HANDLE wakeHandle = wake_.get();
        const bool watchIdle = !idle && hooks_.onIdle;
        const DWORD wait = watchIdle ? static_cast<DWORD>(hooks_.idleTime.count()) : INFINITE;
        if (::MsgWaitForMultipleObjects(1, &wakeHandle, FALSE, wait, QS_ALLINPUT) == WAIT_TIMEOUT && watchIdle) {
            hooks_.onIdle();
            idle = true;
        }
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (hooks_.beforeEnd) hooks_.beforeEnd();
    ole.reset();
    std::lock_guard lock(mutex_);
    finished_ = true;
    ended_.notify_all();
}

namespace {

std::u16string WhatText(const std::exception& error) { return WidenLatin1(error.what()); }

}  // namespace

HostCommands::HostCommands()
    : thread_(true, kMaxWaiting,
              {[this] { runner_.reset(); }, std::chrono::duration_cast<std::chrono::milliseconds>(kKeepHost),
               [this] { runner_.reset(); }}) {}

void HostCommands::Learn(const std::optional<l10n::Message>& message) {
    if (!message) return addIn_.store(AddInState::Loaded);
    if (message->key == hostcontrol::VistaplexRegisteredNotLoadedMessage().key) return addIn_.store(AddInState::NotLoaded);
    if (message->key == hostcontrol::VistaplexNotLoadedMessage().key) return addIn_.store(AddInState::Missing);
    // Without a host nothing is known of the add-in any more.
    if (message->key == hostcontrol::PowerPointNotRunningMessage().key) addIn_.store(AddInState::Unknown);
}

bool HostCommands::Submit(hostcontrol::MacroCall call, std::shared_ptr<CommandClaim> claim,
                          std::function<void(CommandOutcome)> done) {
    return thread_.Submit([this, call = std::move(call), claim = std::move(claim), done = std::move(done)]() mutable {
        if (!claim->Start()) return;  // its request was answered already: too late to run
        CommandOutcome outcome;
        try {
            if (!runner_) runner_.emplace(hostcontrol::AddInCheck::ExplainsNotLoaded);
            const std::optional<l10n::Message> message = runner_->Run(call);
            Learn(message);
            if (message) outcome = {503, l10n::UserText(*message)};  // no host, or the add-in is not loaded
        } catch (const hostcontrol::ProgramError& error) {
            // What the controller's last-resort box would say.
            outcome = {502, hostcontrol::LastResortText(error.kind(), error.message())};
        } catch (const std::exception& error) {
            outcome = {502, hostcontrol::LastResortText(u"InternalError", WhatText(error))};
        }
        done(std::move(outcome));
    });
}

bool HostCommands::Query(std::u16string macro, std::function<void(QueryOutcome)> done) {
    return thread_.Submit([this, macro = std::move(macro), done = std::move(done)] {
        QueryOutcome outcome;
        try {
            if (!runner_) runner_.emplace(hostcontrol::AddInCheck::ExplainsNotLoaded);
            auto answer = runner_->Query(macro);
            if (auto* text = std::get_if<std::u16string>(&answer)) {
                Learn(std::nullopt);
                outcome.text = std::move(*text);
            } else {
                Learn(std::get<l10n::Message>(answer));
                outcome.message = l10n::UserText(std::get<l10n::Message>(answer));
            }
        } catch (const hostcontrol::ProgramError& error) {
            outcome.message = hostcontrol::LastResortText(error.kind(), error.message());
        } catch (const std::exception& error) {
            outcome.message = hostcontrol::LastResortText(u"InternalError", WhatText(error));
        }
        done(std::move(outcome));
    });
}

}  // namespace vx::remote
