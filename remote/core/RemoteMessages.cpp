#include "remote/core/RemoteMessages.h"

namespace vx::remote {
namespace {

using l10n::Message;
using l10n::MessageIcon;

Message Text(std::u16string_view key, std::u16string_view text, MessageIcon icon = MessageIcon::Information) {
    return Message{std::u16string(key), std::u16string(text), std::u16string(kRemoteTitle), std::nullopt, icon};
}

Message WithValue(std::u16string_view key, std::u16string_view text, const std::u16string& value,
                  MessageIcon icon = MessageIcon::Information) {
    return Message{std::u16string(key), std::u16string(text), std::u16string(kRemoteTitle), value, icon};
}

}  // namespace

Message RemoteUsageMessage() {
    return Text(u"VistaplexRemoteUsage",
                u"Vistaplex Remote Usage:\r\n  VistaplexRemote [--port N] [--lan] [--new-token] [--osc-port N] [--osc-allow ADDRESS] [--control-panel]\r\n\r\n"
                u"  --port N\t - listen on port N (1 to 65535, default 8780).\r\n"
                u"  --lan\t\t - listen on every IPv4 network interface, not only on this computer.\r\n"
                u"  --new-token\t - replace the access token; paired browsers must pair again.\r\n"
                u"  --osc-port N\t - take OSC commands on UDP port N for this run.\r\n"
                u"  --osc-allow ADDRESS - take OSC from this IPv4 address too (repeatable).\r\n"
                u"  --control-panel - open the control panel in this computer's browser, paired for it.");
}

Message PortOutOfRangeMessage(const std::u16string& port) {
    return WithValue(u"RemotePortOutOfRange", u"The port %s1% is not a number from 1 to 65535.", port, MessageIcon::Error);
}

Message PortInUseMessage(const std::u16string& port) {
    return WithValue(u"RemotePortInUse",
                     u"Port %s1% is already in use. Close the program that uses it, or choose another port with --port.",
                     port, MessageIcon::Error);
}

Message TokenNotStoredMessage(const std::u16string& file) {
    return WithValue(u"RemoteTokenNotStored", u"The access token could not be stored in \"%s1%\".", file,
                     MessageIcon::Error);
}

Message ControlPanelNotOpenedMessage(const std::u16string& port) {
    return WithValue(u"RemoteControlPanelNotOpened",
                     u"The browser could not be opened for the control panel. In the Vistaplex Remote window, choose the "
                     u"address http://127.0.0.1:%s1%/, press Copy and paste it into the address bar of a browser on this "
                     u"computer: the page opens paired.",
                     port, MessageIcon::Error);
}

Message MalformedCommandMessage() {
    return Text(u"RemoteMalformedCommand",
                u"The request is not a command: a JSON object with \"command\" and \"row\" is expected.");
}

Message UnknownCommandMessage(const std::u16string& command) {
    return WithValue(u"RemoteUnknownCommand", u"There is no command \"%s1%\".", command);
}

Message NotAWholeNumberMessage() {
    return Text(u"RemoteNotAWholeNumber", u"The row and the slide number must be whole numbers.");
}

Message RowBelowZeroMessage() { return Text(u"RemoteRowBelowZero", u"The row must be 0 or more."); }
Message IndexBelowOneMessage() { return Text(u"RemoteIndexBelowOne", u"The slide number must be 1 or more."); }

Message HostTimeoutMessage() {
    return Text(u"RemoteHostTimeout", u"Microsoft Office PowerPoint did not answer in time.");
}

Message CommandDroppedMessage() {
    return Text(u"RemoteCommandDropped",
                u"Microsoft Office PowerPoint was busy for too long: the command was not carried out.");
}

Message HostBusyMessage() {
    return Text(u"RemoteHostBusy", u"Too many commands are waiting for Microsoft Office PowerPoint. Try again.");
}

Message StatesUnreadableMessage() {
    return Text(u"RemoteStatesUnreadable",
                u"The Vistaplex add-in did not report the state of its shows in a form this remote control reads.");
}

Message AddressesLabel() {
    return Text(u"RemoteAddressesLabel", u"Scan the code with the phone's camera, or open this address in its browser:");
}

Message ShowButtonLabel() { return Text(u"RemoteShowButton", u"Show"); }
Message AllowNetworkLabel() { return Text(u"RemoteAllowNetwork", u"Allow phones and tablets on this network"); }
Message DevicesLabel() { return Text(u"RemoteDevicesLabel", u"Paired devices (last seen):"); }
Message RevokeButtonLabel() { return Text(u"RemoteRevokeButton", u"Revoke"); }
Message NewPairingButtonLabel() { return Text(u"RemoteNewPairingButton", u"New pairing code"); }
Message ControllerNameLabel() { return Text(u"RemoteControllerNameLabel", u"Name of a controller to add:"); }
Message AddControllerButtonLabel() { return Text(u"RemoteAddControllerButton", u"Add a controller"); }
Message NewKeyLabel() {
    return Text(u"RemoteNewKeyLabel", u"Its key, shown only now: scan the code or type the key into the controller.");
}
Message KeyDoneButtonLabel() { return Text(u"RemoteKeyDoneButton", u"Done"); }
Message DefaultControllerName() { return Text(u"RemoteDefaultControllerName", u"Controller"); }
Message ControllerLine(const std::u16string& name) {
    return WithValue(u"RemoteControllerLine", u"%s1% (controller key)", name);
}

Message NoNetworkAddressText() {
    return Text(u"RemoteNoNetworkAddress", u"This computer is not connected to a network.");
}

Message CopyButtonLabel() { return Text(u"RemoteCopyButton", u"Copy"); }
Message StopButtonLabel() { return Text(u"RemoteStopButton", u"Stop"); }

Message ConnectionsLabel(const std::u16string& count) {
    return WithValue(u"RemoteConnectionsLabel", u"Connected browsers: %s1%", count);
}

Message LastCommandLabel(const std::u16string& command) {
    return WithValue(u"RemoteLastCommandLabel", u"Last command: %s1%", command);
}

Message NoCommandYetText() { return Text(u"RemoteNoCommandYet", u"none yet"); }
Message CommandDoneText() { return Text(u"RemoteCommandDone", u"done"); }

Message OscSwitchLabel() { return Text(u"RemoteOscSwitch", u"Take OSC commands over UDP"); }
Message OscPortLabel() { return Text(u"RemoteOscPortLabel", u"OSC port:"); }
Message OscSendersLabel() { return Text(u"RemoteOscSendersLabel", u"OSC senders allowed besides this computer:"); }
Message OscAddressLabel() { return Text(u"RemoteOscAddressLabel", u"Address of a sender to allow:"); }
Message OscAddButtonLabel() { return Text(u"RemoteOscAddButton", u"Add sender"); }
Message OscRemoveButtonLabel() { return Text(u"RemoteOscRemoveButton", u"Remove"); }
Message OscUnknownSenderLabel(const std::u16string& sender) {
    return WithValue(u"RemoteOscUnknownSender", u"Last unknown sender: %s1%", sender);
}
Message OscConfirmButtonLabel() { return Text(u"RemoteOscConfirmButton", u"Allow this sender"); }
Message OscRunOnlyLine(const std::u16string& address) {
    return WithValue(u"RemoteOscRunOnlyLine", u"%s1% (this run only)", address);
}
Message OscNotAnAddressText(const std::u16string& typed) {
    return WithValue(u"RemoteOscNotAnAddress", u"%s1% is not an IPv4 address such as 192.168.1.20; OSC takes IPv4 senders only.",
                     typed);
}
Message OscPortTakenText(const std::u16string& port) {
    return WithValue(u"RemoteOscPortTaken", u"OSC port %s1% is in use by another program: choose another port.", port);
}

std::vector<Message> RemoteMessages() {
    return {RemoteUsageMessage(),       PortOutOfRangeMessage(u"0"),   PortInUseMessage(u"8780"),
            TokenNotStoredMessage(u"x"), ControlPanelNotOpenedMessage(u"8780"), MalformedCommandMessage(),     UnknownCommandMessage(u"x"),
            NotAWholeNumberMessage(),   RowBelowZeroMessage(),         IndexBelowOneMessage(),
            HostTimeoutMessage(),       CommandDroppedMessage(),       HostBusyMessage(),
            StatesUnreadableMessage(),
            AddressesLabel(),           CopyButtonLabel(),             StopButtonLabel(),
            ShowButtonLabel(),          AllowNetworkLabel(),           DevicesLabel(),
            RevokeButtonLabel(),        NewPairingButtonLabel(),       NoNetworkAddressText(),
            ControllerNameLabel(),      AddControllerButtonLabel(),    NewKeyLabel(),
            KeyDoneButtonLabel(),       DefaultControllerName(),       ControllerLine(u"x"),
            ConnectionsLabel(u"0"),     LastCommandLabel(u"x"),        NoCommandYetText(),
            CommandDoneText(),          OscSwitchLabel(),              OscPortLabel(),
            OscSendersLabel(),          OscAddressLabel(),             OscAddButtonLabel(),
            OscRemoveButtonLabel(),     OscUnknownSenderLabel(u"x"),   OscConfirmButtonLabel(),
            OscRunOnlyLine(u"x"),       OscNotAnAddressText(u"x"),     OscPortTakenText(u"8781")};
}

}  // namespace vx::remote
