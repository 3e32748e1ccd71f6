#pragma once
// Message lookup: the catalogue text of a message key in a locale, or the English default,
// with escapes replaced and placeholders filled in. Portable core over the process's catalogues.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx::l10n {

inline constexpr std::u16string_view kMessageFormName = u"<SP>";

// The key of a library message number: its decimal text ("7", "-1").
std::u16string MessageKey(std::int32_t messageNumber);

inline constexpr std::u16string_view kFirstPlaceholder = u"%s1%";
inline constexpr std::u16string_view kSecondPlaceholder = u"%s2%";

// The message text: the entry "<SP>"/Key of the locale's catalogue, else the default text with
// its escapes replaced. An entry with an empty caption gives an empty text.
std::u16string GetLocaleCaption(std::int32_t locale, const std::u16string& key, std::u16string defaultText);

// GetLocaleCaption with "%s1%" replaced by Arg1, then "%s2%" by Arg2.
std::u16string FormatLocaleCaption(std::int32_t locale, const std::u16string& key, std::u16string defaultText,
                                   std::u16string_view arg1, std::u16string_view arg2);

// A message box that could not be created (its window fails to open for a moment on a busy
// desktop) reports 0, while a box that was shown reports the button that closed it. Show is
// tried up to kBoxAttempts times, with Pause() between tries; the last result is given.
inline constexpr int kBoxAttempts = 3;

template <typename Show, typename Pause>
int ShowUntilShown(Show&& show, Pause&& pause) {
    int result = show();
    for (int attempt = 1; result == 0 && attempt < kBoxAttempts; ++attempt) {
        pause();
        result = show();
    }
    return result;
}

}  // namespace vx::l10n
