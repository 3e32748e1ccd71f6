#pragma once
// The controller's command against the running host, shared by VistaplexControl and the remote
// control: attach, the add-in check, the version's package file and the Run of the command.
#include "hostcontrol/AutomationBridge.h"
#include "l10n/Message.h"

#include <optional>
#include <string>
#include <variant>

namespace vx::hostcontrol {

// The host's Version text.
std::u16string HostVersion(AutomationObject& host);

// How a runner tells whether the add-in is there. The controller's check is AddIns.Item alone,
// which finds an add-in "either loaded or not loaded". The remote control's also explains a Run
// that failed because the host found no such macro: it reads the add-in's Loaded property then,
// and an add-in listed but not loaded (macros disabled, or unticked in the host's add-in list)
// gets a message that says so.
enum class AddInCheck { Listed, ExplainsNotLoaded };

// Runs controller commands on the calling thread (a single-threaded apartment). The host it
// attached to is kept for the next command; a kept host that has gone away is attached anew
// before the add-in check, never after a Run has been tried.
class HostCommandRunner {
public:
    explicit HostCommandRunner(AddInCheck check = AddInCheck::Listed) : check_(check) {}

    // Nothing when the macro ran; the controller's message when no host runs or the add-in is
    // not loaded. Failing automation calls throw as they do in the controller (AutomationError,
    // UnknownMemberError).
    std::optional<l10n::Message> Run(MacroCall& call);
    // Runs a query macro of the add-in (no arguments) and gives the text it returns, or the
    // controller's message when no host runs or the add-in is not loaded. Asked many times a
    // second while a browser listens, so a kept host gets the Run alone: the add-in check and the
    // version are made when attaching and again only when that Run fails.
    std::variant<std::u16string, l10n::Message> Query(std::u16string_view macro);

private:
    // Whether the add-in answers AddIns.Item("Vistaplex") with an object.
    static bool AddInLoaded(AutomationObject& host);
    // With AddInCheck::ExplainsNotLoaded, the message for a Run that failed with `error` (the
    // host's "macro not found") because the add-in is absent or listed with Loaded false;
    // nothing otherwise.
    std::optional<l10n::Message> ExplainRunFailure(const AutomationError& error);

    std::u16string QueryText(std::u16string_view macro);
    std::variant<std::u16string, l10n::Message> QueryExplained(std::u16string_view macro);

    AddInCheck check_;

    std::optional<AutomationObject> host_;
    std::u16string packageFile_;  // of the kept host, for queries
};

}  // namespace vx::hostcontrol
