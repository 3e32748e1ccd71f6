#include "addin/core/ExportTexts.h"

#include "common/Latin1Text.h"
#include "common/Version.h"

#include <algorithm>

namespace vx::addin {

std::int32_t CopyTextFitting(std::u16string_view text, char16_t* buffer, std::int32_t capacity) {
    if (buffer && capacity > 0) {
        const std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity) - 1);
        std::copy_n(text.begin(), copied, buffer);
        buffer[copied] = u'\0';
    }
    return static_cast<std::int32_t>(text.size());
}

std::u16string AddInVersion() {
    return WidenLatin1(ProductVersion());  // digits and dots
}

std::int32_t CopyWholeText(std::u16string_view text, char16_t* buffer, std::int32_t capacity) {
    if (!buffer || capacity < 1 || text.size() >= static_cast<std::size_t>(capacity)) return 0;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
    return static_cast<std::int32_t>(text.size());
}

}  // namespace vx::addin
