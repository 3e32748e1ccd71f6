#pragma once
// The remote control's own texts: its message boxes, the window's labels and the messages of
// refused commands. Looked up in the catalogue by key like every program's message.
#include "tools/ProgramCore.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx::remote {

inline constexpr std::u16string_view kRemoteTitle = u"Vistaplex Remote";

tools::Message RemoteUsageMessage();                                 // a bad argument
tools::Message PortOutOfRangeMessage(const std::u16string& port);    // --port outside 1..65535
tools::Message PortInUseMessage(const std::u16string& port);         // the port is taken
tools::Message TokenNotStoredMessage(const std::u16string& file);    // Remote.ini cannot be written
tools::Message MalformedCommandMessage();                            // 400: not a command object
tools::Message UnknownCommandMessage(const std::u16string& command); // 400: no such command word
tools::Message NotAWholeNumberMessage();                             // 400: row or index
tools::Message RowBelowZeroMessage();                                // 400: row < 0
tools::Message IndexBelowOneMessage();                               // 400: index < 1
tools::Message HostTimeoutMessage();                                 // 504: the host did not answer in time
tools::Message HostBusyMessage();                                    // 503: too many commands waiting
tools::Message StatesUnreadableMessage();                            // the add-in's state query gave no readable answer

// The window's texts.
tools::Message AddressesLabel();
tools::Message CopyButtonLabel();
tools::Message ShowButtonLabel();      // shows the masked pairing address
tools::Message AllowNetworkLabel();    // the switch for phones on the network
tools::Message DevicesLabel();
tools::Message RevokeButtonLabel();
tools::Message NewPairingButtonLabel();
tools::Message NoNetworkAddressText(); // the switch is on, the computer has no network address
tools::Message StopButtonLabel();
tools::Message ConnectionsLabel(const std::u16string& count);
tools::Message LastCommandLabel(const std::u16string& command);
tools::Message NoCommandYetText();
tools::Message CommandDoneText();

// Every message above, for the catalogue checker's test.
std::vector<tools::Message> RemoteMessages();

}  // namespace vx::remote
