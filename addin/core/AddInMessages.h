#pragma once
// The add-in's messages: catalogue key, how many placeholders the add-in fills in ("%s1%", then
// "%s2%"), a note for translators and the English default. The add-in shows them from here, and
// the catalogue checker knows them from here.
#include <array>
#include <string_view>

namespace vx::addin {

struct AddInMessage {
    std::u16string_view key;
    int values;
    std::u16string_view note;
    std::u16string_view defaultText;
};

inline constexpr AddInMessage kPresentationNotOpened{
    u"AddInPresentationNotOpened", 2, u"the add-in, a launch; %s1% is the presentation's file name, %s2% the host's error",
    u"The presentation \"%s1%\" could not be opened.<1310><1310>%s2%"};
inline constexpr AddInMessage kShowNotStarted{
    u"AddInShowNotStarted", 2, u"the add-in, a launch that failed after the presentation opened; %s1% is the file name, %s2% the host's error",
    u"The slide show of \"%s1%\" could not be started.<1310><1310>%s2%"};
inline constexpr AddInMessage kTickerNotStarted{
    u"AddInTickerNotStarted", 2, u"the add-in, the ticker; %s1% is the layout presentation's file name, %s2% the host's error",
    u"The ticker laid out by \"%s1%\" could not be started.<1310><1310>%s2%"};
inline constexpr AddInMessage kSessionNotRead{u"AddInSessionNotRead", 1, u"the add-in, a session; %s1% is the session file's name",
                                              u"The session file \"%s1%\" could not be read."};
inline constexpr AddInMessage kSessionLinesSkipped{
    u"AddInSessionLinesSkipped", 2, u"the add-in, a session; %s1% is the session file's name, %s2% the skipped lines, each on a line of its own",
    u"These lines of the session file \"%s1%\" were skipped:%s2%"};
inline constexpr AddInMessage kSessionNotSaved{u"AddInSessionNotSaved", 1, u"the add-in, saving the session; %s1% is the file name",
                                               u"The session could not be saved as \"%s1%\"."};
inline constexpr AddInMessage kEngineMissing{
    u"AddInEngineMissing", 0, u"the add-in, every macro",
    u"The Vistaplex engine library Vistaplx.dll could not be loaded from the add-in's folder."};
inline constexpr AddInMessage kCommandFailed{u"AddInCommandFailed", 1, u"the add-in, a slide command; %s1% is the host's error",
                                             u"The host could not carry out the command.<1310><1310>%s1%"};
inline constexpr AddInMessage kUnexpectedError{u"AddInUnexpectedError", 0, u"the add-in, any other failure",
                                               u"An unexpected error occurred in the Vistaplex add-in."};
inline constexpr AddInMessage kRemoteNotStarted{
    u"AddInRemoteNotStarted", 1, u"the add-in, the Remote control button; %s1% is the program's full path",
    u"The remote control \"%s1%\" could not be started."};
inline constexpr AddInMessage kRowChoiceTitle{u"AddInRowChoiceTitle", 0,
                                             u"the add-in, title of the choice of the show the presenter views follow",
                                             u"Presenter Views"};
inline constexpr AddInMessage kRowChoicePrompt{u"AddInRowChoicePrompt", 0,
                                              u"the add-in, above the list of running shows the presenter views can follow",
                                              u"Follow the show of row:"};
inline constexpr AddInMessage kRowChoiceLine{u"AddInRowChoiceLine", 2,
                                            u"the add-in, a running show in that list; %s1% is its row, %s2% its title",
                                            u"Row %s1%: %s2%"};
inline constexpr AddInMessage kRowChoiceFollow{u"AddInRowChoiceFollow", 0, u"the add-in, the list's default button",
                                              u"Follow"};
inline constexpr AddInMessage kRowChoiceCancel{u"AddInRowChoiceCancel", 0, u"the add-in, the list's cancel button",
                                              u"Cancel"};
inline constexpr AddInMessage kRowEnded{u"AddInRowEnded", 1,
                                       u"the add-in, a presenter view whose show ended; %s1% is the show's row",
                                       u"The show of row %s1% has ended."};

inline constexpr std::array kAddInMessages{kPresentationNotOpened, kShowNotStarted, kTickerNotStarted,
                                           kSessionNotRead,        kSessionLinesSkipped, kSessionNotSaved,
                                           kEngineMissing,         kCommandFailed,  kUnexpectedError,
                                           kRemoteNotStarted,      kRowChoiceTitle, kRowChoicePrompt,
                                           kRowChoiceLine,         kRowChoiceFollow, kRowChoiceCancel,
                                           kRowEnded};

}  // namespace vx::addin
