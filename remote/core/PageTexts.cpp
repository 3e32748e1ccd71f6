#include "remote/core/PageTexts.h"

#include "remote/core/Utf8.h"

#include <boost/json.hpp>

#include <array>

namespace vx::remote {

std::span<const PageText> PageTexts() {
    static constexpr std::array kTexts{
        PageText{u"RemotePageTitle", u"Vistaplex Remote"},
        PageText{u"RemotePairPrompt", u"Enter the access token shown in the Vistaplex Remote window."},
    };
    return kTexts;
}

std::string PageTextsJson(const std::function<std::u16string(std::u16string_view key, std::u16string_view defaultText)>& lookup) {
    boost::json::object texts;
    for (const PageText& text : PageTexts())
        texts[ToUtf8(text.key)] = ToUtf8(lookup(text.key, text.defaultText));
    return boost::json::serialize(texts);
}

}  // namespace vx::remote
