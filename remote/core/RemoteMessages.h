#pragma once
// The remote control's own texts: its message boxes, the window's labels and the messages of
// refused commands. Looked up in the catalogue by key like every program's message.
#include "l10n/Message.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

inline constexpr std::u16string_view kRemoteTitle = u"Vistaplex Remote";

l10n::Message RemoteUsageMessage();                                 // a bad argument
l10n::Message PortOutOfRangeMessage(const std::u16string& port);    // --port outside 1..65535
l10n::Message PortInUseMessage(const std::u16string& port);         // the port is taken
l10n::Message TokenNotStoredMessage(const std::u16string& file);    // Remote.ini cannot be written
// --control-panel or the ribbon: no browser could be opened with the page; `port` is the server's.
l10n::Message ControlPanelNotOpenedMessage(const std::u16string& port);
l10n::Message MalformedCommandMessage();                            // 400: not a command object
l10n::Message UnknownCommandMessage(const std::u16string& command); // 400: no such command word
l10n::Message NotAWholeNumberMessage();                             // 400: row or index
l10n::Message RowBelowZeroMessage();                                // 400: row < 0
l10n::Message IndexBelowOneMessage();                               // 400: index < 1
l10n::Message HostTimeoutMessage();                                 // 504: the host did not answer in time
l10n::Message CommandDroppedMessage();                              // 504: the host was busy; the command did not run
l10n::Message HostBusyMessage();                                    // 503: too many commands waiting
l10n::Message StatesUnreadableMessage();                            // the add-in's state query gave no readable answer

// The window's texts.
l10n::Message AddressesLabel();
l10n::Message CopyButtonLabel();
l10n::Message ShowButtonLabel();      // shows the masked pairing address
l10n::Message AllowNetworkLabel();    // the switch for phones on the network
l10n::Message DevicesLabel();
l10n::Message RevokeButtonLabel();
l10n::Message NewPairingButtonLabel();
l10n::Message ControllerNameLabel();  // above the name of a controller to add
l10n::Message AddControllerButtonLabel();
l10n::Message NewKeyLabel();          // above a new key, shown this once
l10n::Message KeyDoneButtonLabel();   // hides the new key
l10n::Message DefaultControllerName();
l10n::Message ControllerLine(const std::u16string& name);  // a controller in the device list
l10n::Message NoNetworkAddressText(); // the switch is on, the computer has no network address
l10n::Message StopButtonLabel();
l10n::Message ConnectionsLabel(const std::u16string& count);
l10n::Message LastCommandLabel(const std::u16string& command);
l10n::Message NoCommandYetText();
l10n::Message CommandDoneText();
l10n::Message OscSwitchLabel();         // the switch that turns OSC over UDP on
l10n::Message OscPortLabel();           // beside the OSC port
l10n::Message OscSendersLabel();        // above the senders allowed besides loopback
l10n::Message OscAddressLabel();        // beside the address of a sender to add
l10n::Message OscAddButtonLabel();
l10n::Message OscRemoveButtonLabel();
l10n::Message OscUnknownSenderLabel(const std::u16string& sender);  // address and time, or NoCommandYetText
l10n::Message OscConfirmButtonLabel();  // allows the last unknown sender
l10n::Message OscRunOnlyLine(const std::u16string& address);        // a sender from --osc-allow
l10n::Message OscNotAnAddressText(const std::u16string& typed);
l10n::Message OscPortTakenText(const std::u16string& port);

// Every message above, for the catalogue checker's test.
std::vector<l10n::Message> RemoteMessages();

}  // namespace vx::remote
