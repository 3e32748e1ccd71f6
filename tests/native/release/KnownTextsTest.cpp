// The checker's and the template's table of program messages is the programs' own (and the
// remote control page's, the add-in's and its dialogs'): the same keys, the same English texts
// (after the catalogue escapes), and as many placeholders replaced as the messages are shown with values.
#include "addin/core/AddInMessages.h"
#include "addin/core/RibbonTexts.h"
#include "addin/dialogs/core/LaunchChoices.h"
#include "remote/core/PageTexts.h"
#include "remote/core/RemoteMessages.h"
#include "setup/SelfCheck.h"
#include "hostcontrol/ControllerCommands.h"
#include "tools/ProgramRules.h"
#include "translations/checker/KnownTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using vx::lclcheck::KnownMessages;
using vx::lclcheck::MessageUse;
using vx::l10n::Message;

// A default text as the programs' lookup uses it: the catalogue escapes replaced.
std::u16string WithEscapesReplaced(std::u16string_view text) {
    std::u16string out(text);
    for (const auto& [escape, replacement] : {std::pair<std::u16string_view, std::u16string_view>{u"<1310>", u"\r\n"},
                                              {u"<13>", u"\r"}, {u"<10>", u"\n"}, {u"<9>", u"\t"}}) {
        for (std::size_t at = 0; (at = out.find(escape, at)) != std::u16string::npos; at += replacement.size())
            out.replace(at, escape.size(), replacement);
    }
    return out;
}

struct ProgramText {
    std::u16string text;
    int values;  // placeholders replaced: "%s1%", then "%s2%"
    bool operator==(const ProgramText&) const = default;
};

void PrintTo(const ProgramText& t, std::ostream* os) {
    *os << "(" << t.values << " values) ";
    for (char16_t c : t.text) *os << (c < 0x80 ? static_cast<char>(c) : '?');
}

std::map<std::u16string, ProgramText> ProgramsMessages() {
    using namespace vx::tools;
    using namespace vx::hostcontrol;
    std::map<std::u16string, ProgramText> out;
    auto add = [&](const Message& m) { out[m.key] = {WithEscapesReplaced(m.defaultText), m.value.has_value() ? 1 : 0}; };
    for (const auto* program : {&ControllerIdentity(), &ShowLauncherIdentity(), &TickerLauncherIdentity(),
                                &TiledWallLauncherIdentity()}) {
        add(UsageMessage(*program));
    }
    const auto& launcher = ShowLauncherIdentity();
    add(OperatingSystemMessage(launcher));
    add(FileNotFoundMessage(launcher, u"show.ppt"));
    add(PowerPointRequiredMessage(launcher));
    add(*StartFailureMessage(launcher, kAddInNotLoadedCode));
    add(PowerPointNotRunningMessage());
    add(VistaplexNotLoadedMessage());
    add(VistaplexRegisteredNotLoadedMessage());
    for (const Message& message : vx::remote::RemoteMessages()) add(message);
    for (const auto& text : vx::remote::PageTexts())
        out[std::u16string(text.key)] = {std::u16string(text.defaultText),
                                         text.defaultText.find(u"%s1%") != std::u16string_view::npos ? 1 : 0};
    for (const vx::addin::AddInMessage& message : vx::addin::kAddInMessages)
        out[std::u16string(message.key)] = {WithEscapesReplaced(message.defaultText), message.values};
    for (const vx::addin::RibbonText& text : vx::addin::kRibbonTexts)
        out[std::u16string(text.message.key)] = {WithEscapesReplaced(text.message.defaultText), 0};
    for (const auto& message : vx::addin::dialogs::DialogMessages())
        out[std::u16string(message.key)] = {WithEscapesReplaced(message.defaultText), message.values};
    for (const vx::setup::CheckText* text : vx::setup::kCheckTexts)
        out[std::u16string(text->key)] = {WithEscapesReplaced(text->defaultText), text->values};
    return out;
}

TEST(KnownTexts, MatchTheProgramsMessages) {
    std::map<std::u16string, ProgramText> known;
    for (const auto& m : KnownMessages())
        known[std::u16string(m.key)] = {WithEscapesReplaced(m.defaultText), m.use == MessageUse::WithTwoValues ? 2
                                                                             : m.use == MessageUse::WithValue   ? 1
                                                                                                                : 0};
    const auto programs = ProgramsMessages();
    ASSERT_EQ(known.size(), programs.size());
    for (const auto& [key, text] : programs) {
        const auto found = known.find(key);
        ASSERT_NE(found, known.end()) << "the checker does not know a key of the programs";
        EXPECT_EQ(found->second, text);
    }
}

}  // namespace
