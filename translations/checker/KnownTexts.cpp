#include "translations/checker/KnownTexts.h"

#include "addin/core/AddInMessages.h"
#include "addin/core/RibbonTexts.h"
#include "addin/dialogs/core/DialogForms.h"
#include "hostcontrol/ControllerCommands.h"
#include "remote/core/PageTexts.h"
#include "setup/SelfCheck.h"
#include "tools/ProgramRules.h"

#include <array>
#include <string>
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
    KnownMessage{u"VistaplexRegisteredNotLoaded", MessageUse::Plain,
                 u"VistaplexRemote and the self-check: PowerPoint lists the add-in but has not loaded it",
                 u"Vistaplex is registered in Microsoft Office PowerPoint but not loaded. Macros may be disabled "
                 u"(File > Options > Trust Center), or the Vistaplex add-in is unticked in PowerPoint's add-in "
                 u"list (File > Options > Add-ins, Manage: PowerPoint Add-ins)."},
    KnownMessage{u"VistaplexControlUsage", MessageUse::Plain,
                 u"VistaplexControl; the command words must stay as they are",
                 {}},  // made from the controller's command table: see KnownMessages()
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
    KnownMessage{u"VistaplexRemoteUsage", MessageUse::Plain, u"VistaplexRemote; the options must stay as they are",
                 u"Vistaplex Remote Usage:<1310>  VistaplexRemote [--port N] [--lan] [--new-token] [--osc-port N] [--osc-allow ADDRESS] [--control-panel]<1310><1310>"
                 u"  --port N<9> - listen on port N (1 to 65535, default 8780).<1310>"
                 u"  --lan<9><9> - listen on every IPv4 network interface, not only on this computer.<1310>"
                 u"  --new-token<9> - replace the access token; paired browsers must pair again.<1310>"
                 u"  --osc-port N<9> - take OSC commands on UDP port N for this run.<1310>"
                 u"  --osc-allow ADDRESS - take OSC from this IPv4 address too (repeatable).<1310>"
                 u"  --control-panel - open the control panel in this computer's browser, paired for it."},
    KnownMessage{u"RemotePortOutOfRange", MessageUse::WithValue, u"VistaplexRemote; %s1% is the port as typed",
                 u"The port %s1% is not a number from 1 to 65535."},
    KnownMessage{u"RemotePortInUse", MessageUse::WithValue, u"VistaplexRemote; %s1% is the port number",
                 u"Port %s1% is already in use. Close the program that uses it, or choose another port with --port."},
    KnownMessage{u"RemoteTokenNotStored", MessageUse::WithValue, u"VistaplexRemote; %s1% is the settings file",
                 u"The access token could not be stored in \"%s1%\"."},
    KnownMessage{u"RemoteControlPanelNotOpened", MessageUse::WithValue,
                 u"VistaplexRemote, when no browser opens the control panel; %s1% is the port number; Copy is the "
                 u"window's button of that name",
                 u"The browser could not be opened for the control panel. In the Vistaplex Remote window, choose the address http://127.0.0.1:%s1%/, press Copy and paste it into the address bar of a browser on this computer: the page opens paired."},
    KnownMessage{u"RemoteMalformedCommand", MessageUse::Plain, u"VistaplexRemote, shown on the control page",
                 u"The request is not a command: a JSON object with \"command\" and \"row\" is expected."},
    KnownMessage{u"RemoteUnknownCommand", MessageUse::WithValue,
                 u"VistaplexRemote, shown on the control page; %s1% is the command word sent",
                 u"There is no command \"%s1%\"."},
    KnownMessage{u"RemoteNotAWholeNumber", MessageUse::Plain, u"VistaplexRemote, shown on the control page",
                 u"The row and the slide number must be whole numbers."},
    KnownMessage{u"RemoteRowBelowZero", MessageUse::Plain, u"VistaplexRemote, shown on the control page",
                 u"The row must be 0 or more."},
    KnownMessage{u"RemoteIndexBelowOne", MessageUse::Plain, u"VistaplexRemote, shown on the control page",
                 u"The slide number must be 1 or more."},
    KnownMessage{u"RemoteHostTimeout", MessageUse::Plain, u"VistaplexRemote, shown on the control page",
                 u"Microsoft Office PowerPoint did not answer in time."},
    KnownMessage{u"RemoteCommandDropped", MessageUse::Plain, u"VistaplexRemote, shown on the control page",
                 u"Microsoft Office PowerPoint was busy for too long: the command was not carried out."},
    KnownMessage{u"RemoteHostBusy", MessageUse::Plain, u"VistaplexRemote, shown on the control page",
                 u"Too many commands are waiting for Microsoft Office PowerPoint. Try again."},
    KnownMessage{u"RemoteStatesUnreadable", MessageUse::Plain, u"VistaplexRemote, shown on the control page",
                 u"The Vistaplex add-in did not report the state of its shows in a form this remote control reads."},
    KnownMessage{u"RemoteAddressesLabel", MessageUse::Plain, u"VistaplexRemote window: above the pairing addresses",
                 u"Scan the code with the phone's camera, or open this address in its browser:"},
    KnownMessage{u"RemoteCopyButton", MessageUse::Plain, u"VistaplexRemote window: button beside each address", u"Copy"},
    KnownMessage{u"RemoteShowButton", MessageUse::Plain,
                 u"VistaplexRemote window: button that shows the masked pairing address", u"Show"},
    KnownMessage{u"RemoteAllowNetwork", MessageUse::Plain,
                 u"VistaplexRemote window: switch that lets devices of the local network in",
                 u"Allow phones and tablets on this network"},
    KnownMessage{u"RemoteDevicesLabel", MessageUse::Plain, u"VistaplexRemote window: above the list of paired devices",
                 u"Paired devices (last seen):"},
    KnownMessage{u"RemoteRevokeButton", MessageUse::Plain,
                 u"VistaplexRemote window: button that revokes the selected device", u"Revoke"},
    KnownMessage{u"RemoteNewPairingButton", MessageUse::Plain,
                 u"VistaplexRemote window: button that makes a new token and revokes every paired browser", u"New pairing code"},
    KnownMessage{u"RemoteControllerNameLabel", MessageUse::Plain,
                 u"VistaplexRemote window: above the name of a script or control surface to add",
                 u"Name of a controller to add:"},
    KnownMessage{u"RemoteAddControllerButton", MessageUse::Plain,
                 u"VistaplexRemote window: button that makes a key for a script or control surface", u"Add a controller"},
    KnownMessage{u"RemoteNewKeyLabel", MessageUse::Plain, u"VistaplexRemote window: above a new controller's key",
                 u"Its key, shown only now: scan the code or type the key into the controller."},
    KnownMessage{u"RemoteKeyDoneButton", MessageUse::Plain, u"VistaplexRemote window: button that hides the new key",
                 u"Done"},
    KnownMessage{u"RemoteDefaultControllerName", MessageUse::Plain,
                 u"VistaplexRemote window: the name of a controller added without one", u"Controller"},
    KnownMessage{u"RemoteControllerLine", MessageUse::WithValue,
                 u"VistaplexRemote window: a controller in the device list; %s1% is its name", u"%s1% (controller key)"},
    KnownMessage{u"RemoteNoNetworkAddress", MessageUse::Plain,
                 u"VistaplexRemote window: the switch is on and there is no network address",
                 u"This computer is not connected to a network."},
    KnownMessage{u"RemoteStopButton", MessageUse::Plain, u"VistaplexRemote window: button that ends the server", u"Stop"},
    KnownMessage{u"RemoteConnectionsLabel", MessageUse::WithValue,
                 u"VistaplexRemote window; %s1% is the number of browsers", u"Connected browsers: %s1%"},
    KnownMessage{u"RemoteLastCommandLabel", MessageUse::WithValue,
                 u"VistaplexRemote window; %s1% is the command and its result", u"Last command: %s1%"},
    KnownMessage{u"RemoteNoCommandYet", MessageUse::Plain, u"VistaplexRemote window: before the first command",
                 u"none yet"},
    KnownMessage{u"RemoteCommandDone", MessageUse::Plain, u"VistaplexRemote window: result of a command that ran",
                 u"done"},
    KnownMessage{u"RemoteOscSwitch", MessageUse::Plain, u"VistaplexRemote window: switch that turns OSC over UDP on",
                 u"Take OSC commands over UDP"},
    KnownMessage{u"RemoteOscPortLabel", MessageUse::Plain, u"VistaplexRemote window: beside the UDP port of OSC",
                 u"OSC port:"},
    KnownMessage{u"RemoteOscSendersLabel", MessageUse::Plain,
                 u"VistaplexRemote window: above the list of OSC senders allowed besides this computer",
                 u"OSC senders allowed besides this computer:"},
    KnownMessage{u"RemoteOscAddressLabel", MessageUse::Plain,
                 u"VistaplexRemote window: beside the field for the address of an OSC sender to allow",
                 u"Address of a sender to allow:"},
    KnownMessage{u"RemoteOscAddButton", MessageUse::Plain,
                 u"VistaplexRemote window: button that adds the typed OSC sender to the list", u"Add sender"},
    KnownMessage{u"RemoteOscRemoveButton", MessageUse::Plain,
                 u"VistaplexRemote window: button that removes the selected OSC sender", u"Remove"},
    KnownMessage{u"RemoteOscUnknownSender", MessageUse::WithValue,
                 u"VistaplexRemote window; %s1% is the address and time of the last sender whose OSC packets were "
                 u"dropped, or the text for none yet",
                 u"Last unknown sender: %s1%"},
    KnownMessage{u"RemoteOscConfirmButton", MessageUse::Plain,
                 u"VistaplexRemote window: button that adds the last unknown OSC sender to the list",
                 u"Allow this sender"},
    KnownMessage{u"RemoteOscRunOnlyLine", MessageUse::WithValue,
                 u"VistaplexRemote window: an OSC sender given with --osc-allow; %s1% is its address",
                 u"%s1% (this run only)"},
    KnownMessage{u"RemoteOscNotAnAddress", MessageUse::WithValue,
                 u"VistaplexRemote window; %s1% is the text typed as a sender's address",
                 u"%s1% is not an IPv4 address such as 192.168.1.20; OSC takes IPv4 senders only."},
    KnownMessage{u"RemoteOscPortTaken", MessageUse::WithValue, u"VistaplexRemote window; %s1% is the OSC port",
                 u"OSC port %s1% is in use by another program: choose another port."},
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

namespace {

// A program's text as a catalogue line holds it: line breaks and tabs as escapes.
std::u16string CatalogueEscaped(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += u"<1310>";
            ++i;
        } else if (text[i] == u'\r') {
            out += u"<13>";
        } else if (text[i] == u'\n') {
            out += u"<10>";
        } else if (text[i] == u'\t') {
            out += u"<9>";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::span<const KnownMessage> KnownMessages() {
    // The controller's usage text follows its command table, so a new command needs no second copy here.
    static const std::u16string controllerUsage = CatalogueEscaped(hostcontrol::ControllerUsageText());
    static const std::vector<KnownMessage> messages = [] {
        std::vector<KnownMessage> all(kMessages.begin(), kMessages.end());
        for (KnownMessage& message : all)
            if (message.key == tools::ControllerIdentity().usageKey) message.defaultText = controllerUsage;
        // The remote control's page texts are messages too; the page puts a number in for "%s1%".
        for (const auto& text : remote::PageTexts()) {
            const bool withValue = text.defaultText.find(u"%s1%") != std::u16string_view::npos;
            all.push_back({text.key, withValue ? MessageUse::WithValue : MessageUse::Plain,
                           withValue ? u"VistaplexRemote's page in the browser; %s1% is a number"
                                     : u"VistaplexRemote's page in the browser",
                           text.defaultText});
        }
        const auto useOf = [](int values) {
            return values == 2 ? MessageUse::WithTwoValues : values == 1 ? MessageUse::WithValue : MessageUse::Plain;
        };
        // The add-in's launch dialogs: their messages, and their forms below.
        for (const auto& message : addin::dialogs::DialogMessages())
            all.push_back({message.key, useOf(message.values), message.note, message.defaultText});
        // The add-in's macros report their failures with messages of their own.
        for (const addin::AddInMessage& message : addin::kAddInMessages)
            all.push_back({message.key, useOf(message.values), message.note, message.defaultText});
        // The self-check's report.
        for (const setup::CheckText* text : setup::kCheckTexts)
            all.push_back({text->key, useOf(text->values), text->note, text->defaultText});
        // The add-in's ribbon: every control's label and tips.
        for (const addin::RibbonText& text : addin::kRibbonTexts)
            all.push_back({text.message.key, MessageUse::Plain, text.message.note, text.message.defaultText});
        return all;
    }();
    return messages;
}

std::span<const KnownControl> KnownControls() {
    static const std::vector<KnownControl> controls = [] {
        std::vector<KnownControl> all(kControls.begin(), kControls.end());
        for (const addin::dialogs::DialogForm* form : addin::dialogs::DialogForms()) {
            all.push_back({form->name, kFormItself, ControlKind::Form, form->title, form->note});
            for (const addin::dialogs::DialogItem& item : form->items) {
                const bool captioned = presenter::TakesCaption(item.layout.kind) && !item.layout.caption.empty();
                all.push_back({form->name, item.layout.name, captioned ? ControlKind::Captioned : ControlKind::NoText,
                               item.layout.caption, item.note});
            }
        }
        return all;
    }();
    return controls;
}

}  // namespace vx::lclcheck
