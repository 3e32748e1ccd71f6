#pragma once
// What the presenter is told when something fails: a catalogue message in a box, and the guard
// that turns every failure of an export's work into one.
#include "addin/core/AddInMessages.h"
#include "addin/win/ObjectModel.h"

#include <string>

namespace vx::addin {

// A failure the presenter is told about: the message (addin/core/AddInMessages.h) and the
// values of its placeholders.
struct UserMessage {
    AddInMessage message;
    std::u16string first;
    std::u16string second;
};
// Shows the message in a box (catalogue text, English default otherwise); never throws.
void ShowUserMessage(const UserMessage& message) noexcept;
// The message's text in the user's language (English when no catalogue has it).
std::u16string AddInText(const UserMessage& message);
// Runs `work`: every failure becomes a message box, and no exception leaves it. Whether the work
// was done.
template <typename Work>
bool Guarded(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (const UserMessage& message) {
        ShowUserMessage(message);
    } catch (const ObjectModelError& error) {
        ShowUserMessage({kCommandFailed, error.member() + u": " + error.description(), {}});
    } catch (...) {
        ShowUserMessage({kUnexpectedError, {}, {}});
    }
    return false;
}

// Reads the catalogues of the installation's Messages folder once, for the boxes and dialogs.
void LoadCataloguesOnce();

}  // namespace vx::addin
