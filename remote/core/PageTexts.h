#pragma once
// The control page's texts: key and English default, looked up in the user's catalogue and
// handed to the page as one JSON object (GET /api/texts). Portable.
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vx::remote {

struct PageText {
    std::u16string_view key;
    std::u16string_view defaultText;
};

std::span<const PageText> PageTexts();

// UTF-8 JSON object of key -> text, each text given by lookup(key, defaultText).
std::string PageTextsJson(const std::function<std::u16string(std::u16string_view key, std::u16string_view defaultText)>& lookup);

}  // namespace vx::remote
