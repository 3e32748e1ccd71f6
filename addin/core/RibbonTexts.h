#pragma once
// The texts of the add-in's ribbon (customUI14.xml): each control's label, screen tip and super
// tip as a catalogue message, which the ribbon's getLabel, getScreentip and getSupertip callbacks
// give in the user's language. The catalogue checker knows them from here. Portable.
#include "addin/core/AddInMessages.h"

#include <array>
#include <string_view>

namespace vx::addin {

enum class RibbonTextKind { Label, Screentip, Supertip };

struct RibbonText {
    std::u16string_view control;  // the control's id in customUI14.xml
    RibbonTextKind kind;
    AddInMessage message;
};

namespace detail {
constexpr RibbonText Label(std::u16string_view control, std::u16string_view key, std::u16string_view what,
                           std::u16string_view text) {
    return {control, RibbonTextKind::Label, {key, 0, what, text}};
}
constexpr RibbonText Screentip(std::u16string_view control, std::u16string_view key, std::u16string_view what,
                               std::u16string_view text) {
    return {control, RibbonTextKind::Screentip, {key, 0, what, text}};
}
constexpr RibbonText Supertip(std::u16string_view control, std::u16string_view key, std::u16string_view what,
                              std::u16string_view text) {
    return {control, RibbonTextKind::Supertip, {key, 0, what, text}};
}
}  // namespace detail

inline constexpr std::array kRibbonTexts{
    detail::Label(u"VistaplexMonitorsGroup", u"RibbonMonitorsGroupLabel", u"the ribbon: a group's name", u"Monitors"),
    detail::Label(u"VistaplexShowsGroup", u"RibbonShowsGroupLabel", u"the ribbon: a group's name", u"Shows"),
    detail::Label(u"VistaplexSessionGroup", u"RibbonSessionGroupLabel", u"the ribbon: a group's name", u"Session"),
    detail::Label(u"VistaplexPresenterGroup", u"RibbonPresenterGroupLabel", u"the ribbon: a group's name", u"Presenter"),

    detail::Label(u"VistaplexMonitorNumbers", u"RibbonMonitorNumbersLabel", u"the ribbon: a button", u"Monitor numbers"),
    detail::Screentip(u"VistaplexMonitorNumbers", u"RibbonMonitorNumbersScreentip", u"the ribbon: a button's tip title",
                      u"Monitor numbers"),
    detail::Supertip(u"VistaplexMonitorNumbers", u"RibbonMonitorNumbersSupertip", u"the ribbon: a button's tip",
                     u"Shows each monitor's number on that monitor for a few seconds."),

    detail::Label(u"VistaplexStartShows", u"RibbonStartShowsLabel", u"the ribbon: a button that opens a dialog", u"Start shows..."),
    detail::Screentip(u"VistaplexStartShows", u"RibbonStartShowsScreentip", u"the ribbon: a button's tip title", u"Start shows"),
    detail::Supertip(u"VistaplexStartShows", u"RibbonStartShowsSupertip", u"the ribbon: a button's tip",
                     u"Starts one or more presentations, each on its own monitors."),

    detail::Label(u"VistaplexTiledWall", u"RibbonTiledWallLabel", u"the ribbon: a button that opens a dialog", u"Tiled wall..."),
    detail::Screentip(u"VistaplexTiledWall", u"RibbonTiledWallScreentip", u"the ribbon: a button's tip title", u"Tiled wall"),
    detail::Supertip(u"VistaplexTiledWall", u"RibbonTiledWallSupertip", u"the ribbon: a button's tip",
                     u"Starts one presentation over a block of monitors."),

    detail::Label(u"VistaplexTicker", u"RibbonTickerLabel", u"the ribbon: a button that opens a dialog", u"Ticker..."),
    detail::Screentip(u"VistaplexTicker", u"RibbonTickerScreentip", u"the ribbon: a button's tip title", u"Ticker"),
    detail::Supertip(u"VistaplexTicker", u"RibbonTickerSupertip", u"the ribbon: a button's tip",
                     u"Runs a ticker laid out by a presentation along the bottom of a monitor."),

    detail::Label(u"VistaplexEndSession", u"RibbonEndSessionLabel", u"the ribbon: a button", u"End session"),
    detail::Screentip(u"VistaplexEndSession", u"RibbonEndSessionScreentip", u"the ribbon: a button's tip title", u"End session"),
    detail::Supertip(u"VistaplexEndSession", u"RibbonEndSessionSupertip", u"the ribbon: a button's tip",
                     u"Ends every show and ticker that Vistaplex started."),

    detail::Label(u"VistaplexOpenSession", u"RibbonOpenSessionLabel", u"the ribbon: a button that opens a dialog", u"Open session..."),
    detail::Screentip(u"VistaplexOpenSession", u"RibbonOpenSessionScreentip", u"the ribbon: a button's tip title", u"Open session"),
    detail::Supertip(u"VistaplexOpenSession", u"RibbonOpenSessionSupertip", u"the ribbon: a button's tip",
                     u"Starts every show, tiled wall and ticker of a session file."),

    detail::Label(u"VistaplexSaveSession", u"RibbonSaveSessionLabel", u"the ribbon: a button that opens a dialog", u"Save session..."),
    detail::Screentip(u"VistaplexSaveSession", u"RibbonSaveSessionScreentip", u"the ribbon: a button's tip title", u"Save session"),
    detail::Supertip(u"VistaplexSaveSession", u"RibbonSaveSessionSupertip", u"the ribbon: a button's tip",
                     u"Saves the running shows, tiled walls and tickers as a session file."),

    detail::Label(u"VistaplexPresenterNotes", u"RibbonPresenterNotesLabel", u"the ribbon: a button", u"Presenter notes"),
    detail::Screentip(u"VistaplexPresenterNotes", u"RibbonPresenterNotesScreentip", u"the ribbon: a button's tip title",
                      u"Presenter notes"),
    detail::Supertip(u"VistaplexPresenterNotes", u"RibbonPresenterNotesSupertip", u"the ribbon: a button's tip",
                     u"Shows the notes of the current slide of the show you choose, and follows it. Press again to close."),

    detail::Label(u"VistaplexSlidePreview", u"RibbonSlidePreviewLabel", u"the ribbon: a button", u"Slide preview"),
    detail::Screentip(u"VistaplexSlidePreview", u"RibbonSlidePreviewScreentip", u"the ribbon: a button's tip title", u"Slide preview"),
    detail::Supertip(u"VistaplexSlidePreview", u"RibbonSlidePreviewSupertip", u"the ribbon: a button's tip",
                     u"Shows the next slide of the show you choose, and follows it. Press again to close."),

    detail::Label(u"VistaplexRemoteControl", u"RibbonRemoteControlLabel", u"the ribbon: a button", u"Remote control"),
    detail::Screentip(u"VistaplexRemoteControl", u"RibbonRemoteControlScreentip", u"the ribbon: a button's tip title",
                      u"Remote control"),
    detail::Supertip(u"VistaplexRemoteControl", u"RibbonRemoteControlSupertip", u"the ribbon: a button's tip",
                     u"Opens the Vistaplex remote control, which serves the shows to phones and browsers."),

    detail::Label(u"VistaplexControlPanel", u"RibbonControlPanelLabel", u"the ribbon: a button", u"Control panel"),
    detail::Screentip(u"VistaplexControlPanel", u"RibbonControlPanelScreentip", u"the ribbon: a button's tip title",
                      u"Control panel"),
    detail::Supertip(u"VistaplexControlPanel", u"RibbonControlPanelSupertip", u"the ribbon: a button's tip",
                     u"Opens the remote control's page in this computer's browser, already paired: every show's slide, mode and monitor pictures, and its buttons."),
};

// The message of that text of the control, or null when the control has no such text.
constexpr const AddInMessage* FindRibbonText(std::u16string_view control, RibbonTextKind kind) {
    for (const RibbonText& text : kRibbonTexts)
        if (text.control == control && text.kind == kind) return &text.message;
    return nullptr;
}

}  // namespace vx::addin
