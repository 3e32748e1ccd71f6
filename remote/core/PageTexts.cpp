#include "remote/core/PageTexts.h"

#include "common/Utf8.h"

#include <boost/json.hpp>

#include <array>

namespace vx::remote {

namespace {

constexpr std::array kPageTexts{
    // Both pages
    PageText{u"RemoteTitle", u"Vistaplex Remote"},
    PageText{u"RemoteLanguage", u"en"},  // the language of these texts: <html lang>
    PageText{u"RemoteNoAnswer", u"The PC does not answer."},
    // The pairing page
    PageText{u"RemotePairIntro",
             u"Scan the code in the Vistaplex Remote window on the PC with this device's camera, or enter the token or the "
             u"pairing address shown there."},
    PageText{u"RemotePairField", u"Token or pairing address"},
    PageText{u"RemotePairConnect", u"Connect"},
    PageText{u"RemotePairNotAToken", u"This is neither a token nor a pairing address."},
    PageText{u"RemotePairRefused", u"The PC did not accept this token. Check it in the Vistaplex Remote window."},
    PageText{u"RemotePairLocked", u"Too many wrong tokens. Try again in a minute."},
    // The control page
    PageText{u"RemoteMonitors", u"Monitors"},
    PageText{u"RemoteMonitor", u"Monitor %s1%"},
    PageText{u"RemoteAllShows", u"All shows"},
    PageText{u"RemoteRow", u"Row %s1%"},
    PageText{u"RemoteAddRow", u"Add a row"},
    PageText{u"RemoteRemoveRow", u"Remove this row"},
    PageText{u"RemoteKeysActive", u"Keys act here"},
    PageText{u"RemoteKeysHelp",
             u"Keys and presentation clickers: Right, Down, Page Down or Space next slide; Left, Up or Page Up previous; Home"
             u" first, End last, B black, W white (again: normal), P pause or resume. Space on a focused button presses it. T"
             u"hey act on the highlighted row; tap or click a row to choose it."},
    PageText{u"RemoteFirst", u"First"},
    PageText{u"RemotePrevious", u"Previous"},
    PageText{u"RemoteNext", u"Next"},
    PageText{u"RemoteLast", u"Last"},
    PageText{u"RemoteLastViewed", u"Last viewed"},
    PageText{u"RemoteSlideNumber", u"Slide number"},
    PageText{u"RemoteSlideIndex", u"Go to slide"},
    PageText{u"RemoteSlideNumberMissing", u"Enter a slide number first."},
    PageText{u"RemoteBlack", u"Black"},
    PageText{u"RemoteWhite", u"White"},
    PageText{u"RemoteNormal", u"Normal"},
    PageText{u"RemotePause", u"Pause"},
    PageText{u"RemoteResume", u"Resume"},
    PageText{u"RemoteSending", u"Sending..."},
    PageText{u"RemoteDone", u"Done"},
    PageText{u"RemoteRefused", u"The PC refused the command (HTTP status %s1%)."},
    PageText{u"RemoteSlideOf", u"Slide %s1%"},
    PageText{u"RemoteNoShow", u"No show in this row"},
    PageText{u"RemoteModeRunning", u"Running"},
    PageText{u"RemoteModeBlack", u"Black screen"},
    PageText{u"RemoteModeWhite", u"White screen"},
    PageText{u"RemoteModePaused", u"Paused"},
    PageText{u"RemoteModeEnded", u"Ended"},
    PageText{u"RemoteElapsed", u"Elapsed %s1%"},  // beside the mode word, so it does not say "Running" again
    PageText{u"RemoteClock", u"Time of day"},
    PageText{u"RemotePresenter", u"Presenter mode"},
    PageText{u"RemotePresenterLeave", u"Leave presenter mode"},
    PageText{u"RemoteMore", u"More"},
    PageText{u"RemoteDropped", u"Not sent: the PC could not be reached within 2 seconds."},
    PageText{u"RemoteNoConnection", u"No connection to the PC. Commands are not sent until it is back."},
};

}  // namespace

std::span<const PageText> PageTexts() { return kPageTexts; }

namespace {

std::string HtmlEscaped(std::u16string_view text) {
    std::string out;
    for (char c : Utf8FromUtf16(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string LockedPageHtml(
    const std::function<std::u16string(std::u16string_view key, std::u16string_view defaultText)>& lookup) {
    const auto text = [&](std::u16string_view key) {
        for (const PageText& entry : kPageTexts)
            if (entry.key == key) return HtmlEscaped(lookup(entry.key, entry.defaultText));
        return std::string();
    };
    const std::string title = text(u"RemoteTitle");
    return "<!DOCTYPE html>\n<html lang=\"" + text(u"RemoteLanguage") +
           "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" + title + "</title>\n</head>\n"
           "<body class=\"pairing\">\n<main class=\"pair-box\">\n<h1>" + title +
           "</h1>\n<p class=\"pair-message\" role=\"alert\">" + text(u"RemotePairLocked") + "</p>\n</main>\n</body>\n</html>\n";
}

std::string PageTextsJson(
    const std::function<std::u16string(std::u16string_view key, std::u16string_view defaultText)>& lookup) {
    boost::json::object texts;
    for (const PageText& text : kPageTexts) texts[Utf8FromUtf16(text.key)] = Utf8FromUtf16(lookup(text.key, text.defaultText));
    return boost::json::serialize(texts);
}

}  // namespace vx::remote
