#include "translations/checker/KnownTexts.h"

#include "remote/core/PageTexts.h"

#include <array>
#include <vector>

namespace vx::lclcheck {

namespace {

constexpr std::array kMessages{
    KnownMessage{u"VistaplexOSSupport", MessageUse::Plain, u"the three launchers",
                 u"Vistaplex is supported on Microsoft Windows 7, Microsoft Windows Vista, Microsoft Windows XP, "
                 u"Microsoft Windows 2000 and Microsoft Windows 98."},
    KnownMessage{u"FileNotFound", MessageUse::WithValue, u"the three launchers; %s1% is the file name",
                 u"File \"%s1%\" does not exist"},
    KnownMessage{u"PowerPointRequired", MessageUse::WithValue, u"the three launchers; %s1% is the program's title",
                 u"A valid installation of PowerPoint is required to run %s1%."},
    KnownMessage{u"UnableToStartSession", MessageUse::WithValue,
                 u"the three launchers; %s1% is the session's title",
                 u"Unable to start %s1%.<1310><1310>Please make sure that Vistaplex addin has been loaded "
                 u"successfully."},
    KnownMessage{u"PowerPointNotRunning", MessageUse::Plain, u"VistaplexControl",
                 u"Microsoft Office PowerPoint is not running."},
    KnownMessage{u"VistaplexNotLoaded", MessageUse::Plain, u"VistaplexControl",
                 u"Vistaplex is not loaded in Microsoft Office PowerPoint."},
    KnownMessage{u"VistaplexControlUsage", MessageUse::Plain,
                 u"VistaplexControl; the command words must stay as they are",
                 u"Vistaplex Controller Usage:<1310>  VistaplexControl <command> <params><1310><1310>Commands:<1310>"
                 u"  first <row><9><9> - goto first slide.<1310>"
                 u"  previous <row><9><9> - goto previous slide.<1310>"
                 u"  next <row><9><9> - goto next slide.<1310>"
                 u"  last <row><9><9> - goto last slide.<1310>"
                 u"  lastviewed <row><9><9> - goto last viewed slide.<1310>"
                 u"  slideindex <row> <index><9> - goto slide by index.<1310>"
                 u"  black <row><9><9> - pause and show black screen.<1310>"
                 u"  white <row><9><9> - pause and show white screen.<1310>"
                 u"  normal <row><9><9> - resume normal slide show.<1310>"
                 u"  pause <row><9><9> - pause slide show.<1310>"
                 u"  resume <row><9><9> - resume normal slide show."},
    KnownMessage{u"LaunchVistaplexUsage", MessageUse::Plain, u"LaunchVistaplex; the options must stay as they are",
                 u"Vistaplex Launcher Usage:<1310><1310>"
                 u"LaunchVistaplex \"filename.ppt\" [-m<from_monitor>] [-c<monitor_count>] [-s] [-e]<1310>"
                 u"LaunchVistaplex \"filename.vxs\" [-s] [-e]<1310>"
                 u"LaunchVistaplex -e<1310><1310>"
                 u"filename.ppt<9><9>The PowerPoint presentation file name<1310>"
                 u"filename.vxs<9><9>The Vistaplex Session Settings file name<1310>"
                 u"-c<monitor_count><9><9>Span show across these many monitors<1310>"
                 u"-e<9><9><9>Exit the running Vistaplex Session<1310>"
                 u"-m<from_monitor><9><9>Start the show from this monitor<1310>"
                 u"-s<9><9><9>Show Vistaplex settings dialog"},
    KnownMessage{u"LaunchCrawlmarkUsage", MessageUse::Plain, u"LaunchCrawlmark; the options must stay as they are",
                 u"Crawlmark Launcher Usage:<1310><1310>"
                 u"LaunchCrawlmark \"layout.ppt\" [-m<monitor>]<1310>"
                 u"LaunchCrawlmark -e<1310><1310>"
                 u"layout.ppt<9><9>The presentation file name for Crawlmark layout<1310>"
                 u"-m<monitor><9>Start Crawlmark on this monitor<1310>"
                 u"-e<9><9>Exits the running Crawlmark Session"},
    KnownMessage{u"LaunchTiledWallUsage", MessageUse::Plain, u"LaunchTiledWall; the options must stay as they are",
                 u"Tiled Wall Show Launcher Usage:<1310><1310>"
                 u"LaunchTiledWall \"filename.ppt\" [-x<monitor_count>] [-y<monitor_count>]<1310><1310>"
                 u"-x<monitor_count><9><9>Span show across these many monitors wide<1310>"
                 u"-y<monitor_count><9><9>Span show across these many monitors in height"},
};

constexpr std::array kControls{
    KnownControl{u"NotesForm", kFormItself, ControlKind::Form, u"Notes",
                 u"title of the notes view until the add-in sets its own"},
    KnownControl{u"NotesForm", u"ControlPanel", ControlKind::Captioned, u"",
                 u"the panel that holds the controls below; it shows no text"},
    KnownControl{u"NotesForm", u"Label1", ControlKind::Captioned, u"Background:", u"label of the colour box"},
    KnownControl{u"NotesForm", u"ZoomOutButton", ControlKind::Captioned, u"Zoom out", u"button"},
    KnownControl{u"NotesForm", u"ZoomLabel", ControlKind::Captioned, u"100%",
                 u"replaced by the zoom value at the first zoom change"},
    KnownControl{u"NotesForm", u"ZoomInButton", ControlKind::Captioned, u"Zoom in", u"button"},
    KnownControl{u"NotesForm", u"BackgroundColorBox", ControlKind::NoText, u"", u"colour box; takes no text"},
    KnownControl{u"NotesForm", u"Bevel1", ControlKind::NoText, u"", u"bevel; takes no text"},
    KnownControl{u"NotesForm", u"RichNotesText", ControlKind::NoText, u"", u"notes text; takes no text"},
};

}  // namespace

std::span<const KnownMessage> KnownMessages() {
    // The remote control's page texts are messages too; the page puts a number in for "%s1%".
    static const std::vector<KnownMessage> messages = [] {
        std::vector<KnownMessage> all(kMessages.begin(), kMessages.end());
        for (const auto& text : remote::PageTexts()) {
            const bool withValue = text.defaultText.find(u"%s1%") != std::u16string_view::npos;
            all.push_back({text.key, withValue ? MessageUse::WithValue : MessageUse::Plain,
                           withValue ? u"VistaplexRemote's page in the browser; %s1% is a number"
                                     : u"VistaplexRemote's page in the browser",
                           text.defaultText});
        }
        return all;
    }();
    return messages;
}
std::span<const KnownControl> KnownControls() { return kControls; }

}  // namespace vx::lclcheck
