#pragma once
// The controller's command table. One row per command word: the macro it runs, the arguments
// that follow the macro text, and its line of the usage text. Parsing, the usage box and the
// remote control's commands are all made from it.
#include "hostcontrol/AddInMacros.h"
#include "l10n/Message.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx::hostcontrol {

inline constexpr std::u16string_view kControllerTitle = u"Vistaplex Controller";

// What follows the macro text in Run: the row, then the index or a boolean by value.
enum class CommandArguments : std::uint8_t { Row, RowAndIndex, RowAndOn, RowAndOff };

struct TVistaplexCommandEntry {
    std::u16string_view Cmd;        // the command word, lower case
    std::u16string_view Macro;      // the macro literal, beginning with "!"
    CommandArguments Arguments;
    std::u16string_view UsageLine;  // the usage line after "  <Cmd> ": parameters, tabs, description
};

inline constexpr std::array VistaplexCommands{
    TVistaplexCommandEntry{u"first", u"!GotoFirstSlide", CommandArguments::Row, u"<row>\t\t - goto first slide."},
    TVistaplexCommandEntry{u"previous", u"!GotoPreviousSlide", CommandArguments::Row, u"<row>\t\t - goto previous slide."},
    TVistaplexCommandEntry{u"next", u"!GotoNextSlide", CommandArguments::Row, u"<row>\t\t - goto next slide."},
    TVistaplexCommandEntry{u"last", u"!GotoLastSlide", CommandArguments::Row, u"<row>\t\t - goto last slide."},
    TVistaplexCommandEntry{u"lastviewed", u"!GotoLastViewedSlide", CommandArguments::Row,
                           u"<row>\t\t - goto last viewed slide."},
    TVistaplexCommandEntry{u"slideindex", u"!GotoSlideIndex", CommandArguments::RowAndIndex,
                           u"<row> <index>\t - goto slide by index."},
    TVistaplexCommandEntry{u"black", u"!ChangeSlideToBlack", CommandArguments::RowAndOn,
                           u"<row>\t\t - pause and show black screen."},
    TVistaplexCommandEntry{u"white", u"!ChangeSlideToWhite", CommandArguments::RowAndOn,
                           u"<row>\t\t - pause and show white screen."},
    TVistaplexCommandEntry{u"normal", u"!ChangeSlideToBlack", CommandArguments::RowAndOff,
                           u"<row>\t\t - resume normal slide show."},
    TVistaplexCommandEntry{u"pause", u"!PauseResumeSlideShow", CommandArguments::RowAndOn,
                           u"<row>\t\t - pause slide show."},
    TVistaplexCommandEntry{u"resume", u"!PauseResumeSlideShow", CommandArguments::RowAndOff,
                           u"<row>\t\t - resume normal slide show."},
};

// The first row whose command word equals the word with its ASCII letters lowered; nothing
// when there is none.
const TVistaplexCommandEntry* FindControllerCommand(std::u16string_view word);

// The Run of a command: a negative row becomes 0; a missing index or one below 1 becomes 1
// (the index is used only by the commands that take one).
MacroCall ControllerMacroCall(const TVistaplexCommandEntry& command, std::int32_t row,
                              std::optional<std::int32_t> index);

// The usage box's default text: a fixed head and one line per row.
const std::u16string& ControllerUsageText();

// What a command comes to when it cannot run: no host runs, or the add-in is not loaded in it.
l10n::Message PowerPointNotRunningMessage();
l10n::Message VistaplexNotLoadedMessage();
// Not the controller's: the remote control and the self-check, for an add-in that the host lists
// but has not loaded, with the likely causes.
l10n::Message VistaplexRegisteredNotLoadedMessage();

}  // namespace vx::hostcontrol
