#pragma once
// Every text of the remote control's two browser pages (the control page and the pairing page),
// by catalogue key with its English default. The pages hold no text of their own: they ask for
// this table, looked up in the user's language, as one JSON object and fill it in by key.
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vx::remote {

struct PageText {
    std::u16string_view key;          // a message key of the catalogue (form "<SP>")
    std::u16string_view defaultText;  // English; "%s1%" is replaced by the page (a number)
};

std::span<const PageText> PageTexts();

// A UTF-8 JSON object of every key of PageTexts() and the text `lookup` gives for it, in the
// table's order. Texts are escaped for JSON; a lone surrogate becomes U+FFFD.
std::string PageTextsJson(
    const std::function<std::u16string(std::u16string_view key, std::u16string_view defaultText)>& lookup);

// The page a locked-out address gets for "/" (status 429): the lock-out said in the user's
// language, with the language in <html lang>. Self-contained: a locked-out address gets no other
// file of the page either.
std::string LockedPageHtml(
    const std::function<std::u16string(std::u16string_view key, std::u16string_view defaultText)>& lookup);

}  // namespace vx::remote
