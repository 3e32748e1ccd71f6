#include "remote/win/HostCommands.h"

#include "common/Latin1Text.h"
#include "hostcontrol/ControllerCommands.h"
#include "l10n/UserMessages.h"

#include <exception>

namespace vx::remote {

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
