// VistaplexRemote [--port N] [--lan] [--new-token] [--osc-port N] [--osc-allow ADDRESS]... [--control-panel]: the
// controller's commands and the monitors' pictures for browsers on this computer or, when the
// window's switch allows it or --lan forces it, on the local network; and OSC over UDP for show
// control desks when switched on. --control-panel opens the page in this computer's browser, paired
// by a one-time code: the running remote's page when one runs, else this one's once it listens.
// The socket headers before anything that includes <windows.h>.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <windows.h>
#include <netioapi.h>

#include "common/Latin1Text.h"
#include "common/Raii.h"
#include "common/WinProduct.h"
#include "common/WinText.h"
#include "hostcontrol/LastResortFrame.h"
#include "l10n/Catalogues.h"
#include "l10n/Messages.h"
#include "l10n/UserMessages.h"
#include "remote/core/Options.h"
#include "remote/core/PageTexts.h"
#include "remote/core/RemoteMessages.h"
#include "remote/win/ControlPanel.h"
#include "remote/win/HttpServer.h"
#include "remote/win/OscServer.h"
#include "remote/win/OscSettingsStore.h"
#include "remote/win/MonitorSnapshot.h"
#include "remote/win/RemoteWindow.h"
#include "remote/win/PairingStore.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace vx::remote {
namespace {

// The IPv4 addresses of the interfaces that are up, loopback excluded.
std::vector<std::string> NetworkAddresses() {
    std::vector<std::string> addresses;
    ULONG size = 16 * 1024;
    std::vector<std::byte> buffer(size);
    const ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    ULONG result = ::GetAdaptersAddresses(AF_INET, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    if (result == ERROR_BUFFER_OVERFLOW) {
        buffer.resize(size);
        result = ::GetAdaptersAddresses(AF_INET, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (result != NO_ERROR) return addresses;
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter; adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
        for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(unicast->Address.lpSockaddr);
            if (!address || address->sin_family != AF_INET) continue;
            char text[INET_ADDRSTRLEN] = {};
            if (!::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) continue;
            const std::string value = text;
            if (value.rfind("127.", 0) == 0 || value.rfind("169.254.", 0) == 0) continue;
            if (std::find(addresses.begin(), addresses.end(), value) == addresses.end()) addresses.push_back(value);
        }
    }
    return addresses;
}

void CancelAddressNotice(HANDLE notice) noexcept { ::CancelMibChangeNotify2(notice); }
using UniqueAddressNotice = UniqueAny<NullIsInvalid<HANDLE, CancelAddressNotice>>;

// Tells the window when an address of the computer comes or goes (on a thread of the system's).
void CALLBACK AddressChanged(void* window, MIB_UNICASTIPADDRESS_ROW*, MIB_NOTIFICATION_TYPE) {
    ::PostMessageW(static_cast<HWND>(window), RemoteWindow::kNetworkChanged, 0, 0);
}

int RunRemote(std::span<const std::u16string> arguments) {
    l10n::LoadL10NResources(l10n::MessagesFolder());
    const auto parsed = ParseRemoteOptions(arguments);
    if (const l10n::Message* message = std::get_if<l10n::Message>(&parsed)) {
        l10n::ShowMessage(*message);
        return 0;
    }
    const RemoteOptions& options = std::get<RemoteOptions>(parsed);
    if (options.controlPanel && product::AskRunningRemoteForControlPanel()) return 0;
    const std::optional<PairingState> stored = ObtainPairing(options.newToken);
    if (!stored) {
        l10n::ShowMessage(TokenNotStoredMessage(PairingFile()));
        return 0;
    }
    RemoteWindow* window = nullptr;  // set before the server starts
    // One writer stores the pairing, off the network thread, in order: each write takes the state
    // as it is when it runs, so the last one written is the latest (a write still waiting covers
    // a change it could not queue).
    WorkerThread storeWriter(false, 1);
    Pairing pairing(*stored, SystemRandomBits, [&] {
        storeWriter.Submit([&] { StorePairing(pairing.State()); });
        if (window) window->DevicesChanged();
    });

    // --lan forces the network on; otherwise the window's remembered switch decides.
    std::atomic<bool> lan = options.lan || ReadAllowNetwork();
    const std::string port = std::to_string(options.port);
    const auto lookup = [](std::u16string_view key, std::u16string_view defaultText) {
        return l10n::UserText({std::u16string(key), std::u16string(defaultText)});
    };
    ServerSettings settings;
    settings.pairing = &pairing;
    settings.port = options.port;
    settings.lan = lan;
    settings.textsJson = PageTextsJson(lookup);
    settings.lockedPage = LockedPageHtml(lookup);

    const GdiplusSession gdiplus;
    HostCommands host;
    WorkerThread pictures(false, kMaxConnections + 1);  // room for a picture request per connection
    const auto commandDone = [&window](const std::u16string& command, const CommandOutcome& outcome) {
        window->SetLastCommand(command + u": " + (outcome.status == 200 ? l10n::UserText(CommandDoneText()) : outcome.message));
    };
    settings.commandDone = commandDone;
    settings.browsersChanged = [&window](std::size_t count) { window->SetBrowsers(count); };

    // OSC listens where the server does, when the stored switch is on or --osc-port asks for it;
    // the window's switch opens and closes it. The HTTP server's status answer reads it from its
    // own thread.
    OscControls oscControls(ReadOscSettings(), options);
    std::mutex oscMutex;
    std::shared_ptr<OscServer> osc;
    const auto currentOsc = [&] {
        const std::lock_guard lock(oscMutex);
        return osc;
    };
    const auto replaceOsc = [&](std::shared_ptr<OscServer> next) {
        std::shared_ptr<OscServer> previous;
        {
            const std::lock_guard lock(oscMutex);
            previous = std::exchange(osc, std::move(next));
        }
        if (previous) previous->Stop();  // closes its socket before another takes the port
    };
    const auto listenOsc = [&](const OscControls& controls, ListenFailure& failure) -> std::shared_ptr<OscServer> {
        OscSettings oscSettings;
        oscSettings.port = controls.Port();
        oscSettings.lan = lan;
        oscSettings.allowed = controls.Allowed();
        oscSettings.commandDone = commandDone;
        oscSettings.unknownSender = [&window](const std::string& sender, std::chrono::system_clock::time_point when) {
            if (window) window->SetUnknownSender(sender, when);
        };
        return OscServer::Listen(std::move(oscSettings), host, failure);
    };
    ListenFailure oscFailure = ListenFailure::None;
    if (oscControls.Enabled()) {
        osc = listenOsc(oscControls, oscFailure);
        // A port asked for on the command line must be had; a stored one is given up for this run.
        if (!osc && options.oscPort) {
            l10n::ShowMessage(PortInUseMessage(WidenLatin1(std::to_string(*options.oscPort))));
            return 0;
        }
    }

    settings.oscStatus = [&]() -> std::optional<OscStatus> {
        const std::shared_ptr<OscServer> server = currentOsc();
        if (!server) return std::nullopt;
        return server->Status();
    };

    ListenFailure failure = ListenFailure::None;
    std::unique_ptr<HttpServer> server = HttpServer::Listen(std::move(settings), host, pictures, failure);
    if (!server) {
        l10n::ShowMessage(PortInUseMessage(WidenLatin1(port)));
        return 0;
    }

    // The addresses the server answers at and the window shows: loopback, and on the network
    // the computer's addresses as they are now.
    const auto refresh = [&] {
        const std::vector<std::string> addresses = lan ? NetworkAddresses() : std::vector<std::string>();
        std::vector<std::string> names{"127.0.0.1"}, hosts{"127.0.0.1:" + port};
        for (const std::string& address : addresses) {
            names.push_back(address);
            hosts.push_back(address + ":" + port);
        }
        // Names other than these could be made to resolve elsewhere on the network (the
        // computer's own name among them): only what the window shows, and localhost.
        names.push_back("localhost");
        server->SetHostNames(std::move(names));
        window->SetHosts(std::move(hosts));
        window->SetAllowNetwork(lan, lan && addresses.empty());
    };
    RemoteWindowActions actions;
    actions.networkChanged = refresh;
    actions.allowNetwork = [&](bool allow) {
        if (const std::shared_ptr<OscServer> server = currentOsc()) server->SetLan(allow, nullptr);
        server->SetLan(allow, [&, allow](bool listening) {
            // On the network thread: the switch shows what the server does, and is remembered.
            if (listening) {
                lan = allow;
                WriteAllowNetwork(allow);
            }
            ::PostMessageW(window->get(), RemoteWindow::kNetworkChanged, 0, 0);
        });
    };
    // The window's OSC controls: the endpoint opened, moved to another port, closed or told its
    // senders as they say, and what they say stored once the endpoint does it.
    actions.oscChanged = [&](const OscControls& controls) -> std::optional<l10n::Message> {
        std::shared_ptr<OscServer> server = currentOsc();
        if (!controls.Enabled()) {
            replaceOsc(nullptr);
        } else if (!server || server->Status().port != controls.Port()) {
            ListenFailure failure = ListenFailure::None;
            server = listenOsc(controls, failure);
            if (!server) return OscPortTakenText(WidenLatin1(std::to_string(controls.Port())));
            server->Start();
            replaceOsc(server);
        } else {
            server->SetAllowed(controls.Allowed());
        }
        WriteOscSettings(controls.Stored());
        return std::nullopt;
    };
    RemoteWindow remoteWindow(pairing, lan, options.lan, oscControls, osc != nullptr, std::move(actions));
    if (!remoteWindow.get()) return 1;
    window = &remoteWindow;
    if (oscFailure != ListenFailure::None)
        remoteWindow.SetOscNote(l10n::UserText(OscPortTakenText(WidenLatin1(std::to_string(oscControls.Port())))));
    refresh();
    UniqueAddressNotice notice;
    {
        HANDLE handle = nullptr;
        if (::NotifyUnicastIpAddressChange(AF_INET, AddressChanged, remoteWindow.get(), FALSE, &handle) == NO_ERROR)
            notice.reset(handle);
    }
    ::ShowWindow(remoteWindow.get(), SW_SHOWNORMAL);
    server->Start();
    if (osc) osc->Start();
    // Without a browser the user learns how to open the page by hand (the one-time code died unused).
    const auto openControlPanel = [&] {
        if (!OpenControlPanel(pairing, options.port))
            l10n::ShowMessage(ControlPanelNotOpenedMessage(WidenLatin1(port)));
    };
    if (options.controlPanel) openControlPanel();

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == ControlPanelMessage() && msg.hwnd == remoteWindow.get()) {
            openControlPanel();
            continue;
        }
        if (::IsDialogMessageW(remoteWindow.get(), &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Stopped, the remote moves nothing more on stage: the commands still waiting never run.
    host.DropWaiting();
    notice.reset();
    server->Stop();
    replaceOsc(nullptr);
    window = nullptr;
    // A host call that never returns must not keep the program alive after its window closed.
    storeWriter.Stop(std::chrono::seconds(5));
    if (!host.Stop(std::chrono::seconds(5)) || !pictures.Stop(std::chrono::seconds(5))) ::ExitProcess(0);
    return 0;
}

}  // namespace
}  // namespace vx::remote

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return vx::hostcontrol::RunProgram(vx::remote::RunRemote); }
