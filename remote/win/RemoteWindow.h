#pragma once
// The remote control's window: the pairing addresses (the token masked until "Show" is
// pressed) with the chosen one as a QR code and a Copy button, the switch that lets phones and
// tablets of the network in, "Add a controller" (a key for a script or control surface, shown
// once as a QR code and as text), the number of connected browsers, the last command and its
// result, the paired devices and controllers with "Revoke" and "New pairing code", the OSC
// switch with its port, the senders it takes packets from besides this computer (added by address
// or by confirming the last unknown sender, removed), and Stop. Closing it (or Stop) ends the
// message loop and with it the server.
#include "common/Product.h"
#include "common/Raii.h"
#include "l10n/Message.h"
#include "remote/core/OscControls.h"
#include "remote/core/Pairing.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

namespace vx::remote {

// What the window asks of the program, on the window's thread.
struct RemoteWindowActions {
    std::function<void(bool allow)> allowNetwork;  // the switch was turned
    std::function<void()> networkChanged;          // the computer's addresses may have changed
    // The OSC switch was turned or the senders changed: the program listens as the controls say
    // now and stores them; a message when it cannot listen as they say (the port is taken).
    std::function<std::optional<l10n::Message>(const OscControls& controls)> oscChanged;
};

class RemoteWindow {
public:
    static constexpr const wchar_t* kClassName = product::kRemoteWindowClass;
    // Control ids, also for tests that press the buttons.
    static constexpr int kStop = 2, kCopy = 100, kShow = 101, kAllowNetwork = 102, kRevoke = 103, kNewPairing = 104,
                         kAddController = 105, kKeyDone = 106, kAddressList = 110, kDeviceList = 111, kCodeView = 112,
                         kControllerName = 113, kKeyText = 114, kOscSwitch = 120, kOscPort = 121, kOscSenderList = 122,
                         kOscRemove = 123, kOscAddress = 124, kOscAdd = 125, kOscUnknownSender = 126, kOscConfirm = 127,
                         kOscNote = 128;
    // The QR code's picture: modules of kModule pixels, centred in the code view with at least
    // kQuietZone light modules around them.
    static constexpr int kModule = 5, kQuietZone = 4;

    // Posted by the system's notification of address changes.
    static constexpr UINT kNetworkChanged = WM_APP + 2;
    // The timers that hide the pairing address and a new key again, kShownTime after they showed.
    static constexpr UINT_PTR kHideAddressTimer = 1, kHideKeyTimer = 2;
    static constexpr UINT kShownTime = 2 * 60 * 1000;

    // `allowForced`: --lan keeps the switch on. `pairing` outlives the window. `osc`: the OSC
    // controls as stored and given for this run; `oscListening`: whether the endpoint listens.
    RemoteWindow(Pairing& pairing, bool allowNetwork, bool allowForced, OscControls osc, bool oscListening,
                 RemoteWindowActions actions);
    HWND get() const noexcept { return window_.get(); }

    // From any thread: the window shows the new state soon after.
    void SetHosts(std::vector<std::string> hosts);  // "<address>:<port>", loopback first
    void SetBrowsers(std::size_t count);
    void SetLastCommand(std::u16string text);
    void DevicesChanged();  // the token or the paired devices changed
    void SetAllowNetwork(bool allow, bool noNetworkAddress);
    // A packet from a sender not listed was dropped.
    void SetUnknownSender(std::string address, std::chrono::system_clock::time_point when);
    // The note under the OSC controls (empty: none); on the window's thread.
    void SetOscNote(const std::u16string& text);

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static constexpr UINT kStateChanged = WM_APP + 1;

    void OnCreate();
    void OnCommand(int id, int code);
    void OnStateChanged();
    void DrawCode(const DRAWITEMSTRUCT& item);
    void AddController();
    void ShowAddress(bool shown);
    void ShowKey(std::string key);  // empty: hides it for good
    void FillAddresses();
    void FillDevices(std::vector<Device> devices);
    void FillOscSenders();
    void ShowOscState();
    void OnOscSwitch();
    void AddOscSender(const std::u16string& typed);
    void RemoveOscSender();
    // Asks the program to listen as the controls now say; back to `before` when it cannot.
    void ApplyOsc(const OscControls& before);
    std::u16string PairingAddress(std::size_t index) const;
    HWND AddControl(const wchar_t* className, const std::u16string& text, DWORD style, int x, int y, int width,
                    int height, int id);

    Pairing& pairing_;
    bool allowForced_;
    RemoteWindowActions actions_;
    UniqueWindowClass class_;
    HWND wnd_ = nullptr;  // set at WM_CREATE, before window_ holds it
    HWND addressList_ = nullptr, deviceList_ = nullptr, browsersLabel_ = nullptr, commandLabel_ = nullptr,
         allowSwitch_ = nullptr, networkNote_ = nullptr, showButton_ = nullptr, codeView_ = nullptr,
         controllerName_ = nullptr, keyLabel_ = nullptr, keyText_ = nullptr, keyDone_ = nullptr, oscSwitch_ = nullptr,
         oscPort_ = nullptr, oscSenders_ = nullptr, oscAddress_ = nullptr, oscUnknown_ = nullptr, oscConfirm_ = nullptr,
         oscNote_ = nullptr;
    OscControls osc_;  // window thread only
    bool oscListening_;
    std::string shownUnknown_;  // the last unknown sender as shown
    bool shown_ = false;  // the token is shown
    std::vector<std::string> shownHosts_;
    std::string shownToken_;
    std::string newKey_;  // a controller's key while it is shown, its only time
    std::vector<Device> shownDevices_;  // in the device list's order
    std::mutex mutex_;    // guards the fields below
    std::vector<std::string> hosts_;
    std::size_t browsers_ = 0;
    std::u16string lastCommand_;
    bool allowNetwork_ = false, noNetworkAddress_ = false;
    std::string unknownSender_;
    std::chrono::system_clock::time_point unknownSenderTime_;
    UniqueHwnd window_;
};

// Puts the text on the clipboard, marked to be kept out of the clipboard's history and the cloud;
// false when the clipboard cannot be had.
bool CopyToClipboard(HWND owner, const std::u16string& text);

}  // namespace vx::remote
