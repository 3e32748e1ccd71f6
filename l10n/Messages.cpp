// Message lookup over the loaded catalogues.
#include "l10n/Messages.h"

#include "l10n/Localizer.h"

namespace vx::l10n {

std::u16string MessageKey(std::int32_t messageNumber) {
    // Through 64 bits so that the most negative number has a magnitude.
    const std::int64_t number = messageNumber;
    std::uint64_t magnitude = number < 0 ? static_cast<std::uint64_t>(-number) : static_cast<std::uint64_t>(number);
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return number < 0 ? u"-" + digits : digits;
}

std::u16string GetLocaleCaption(std::int32_t locale, const std::u16string& key, std::u16string defaultText) {
    ApplyReplacePatterns(defaultText);
    const TL10NResource* catalogue = FindL10NResource(locale);
    if (!catalogue) return defaultText;
    std::u16string caption, hint;
    if (catalogue->FindStringResource(std::u16string(kMessageFormName), key, caption, hint)) return caption;
    return defaultText;
}

std::u16string FormatLocaleCaption(std::int32_t locale, const std::u16string& key, std::u16string defaultText,
                                   std::u16string_view arg1, std::u16string_view arg2) {
    std::u16string text = GetLocaleCaption(locale, key, std::move(defaultText));
    ReplaceAll(text, kFirstPlaceholder, arg1);
    ReplaceAll(text, kSecondPlaceholder, arg2);
    return text;
}

}  // namespace vx::l10n
