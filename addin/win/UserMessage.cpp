#include "addin/win/UserMessage.h"

#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "l10n/Messages.h"
#include "l10n/UserMessages.h"

namespace vx::addin {
namespace {

constexpr char16_t kCaption[] = u"Vistaplex";

}  // namespace

void LoadCataloguesOnce() {
    static const bool loaded = [] {
        l10n::LoadL10NResources(l10n::MessagesFolder());
        return true;
    }();
    (void)loaded;
}

std::u16string AddInText(const UserMessage& message) {
    LoadCataloguesOnce();
    return l10n::FormatLocaleCaption(l10n::UserLocale(), std::u16string(message.message.key),
                                     std::u16string(message.message.defaultText), message.first, message.second);
}

void ShowUserMessage(const UserMessage& message) noexcept {
    try {
        const std::u16string text = AddInText(message);
        // Topmost: the box must not open behind the full-screen shows.
        l10n::ShowMessageBox(text, kCaption, MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
    } catch (...) {
        ::MessageBoxW(nullptr, L"An unexpected error occurred in the Vistaplex add-in.", AsWide(std::u16string(kCaption)),
                      MB_ICONERROR | MB_TOPMOST);
    }
}

}  // namespace vx::addin
