#include "remote/win/RemoteWindow.h"

#include "common/DecimalText.h"
#include "common/Latin1Text.h"
#include "common/Utf8.h"
#include "common/Trim.h"
#include "common/WinText.h"
#include "common/WindowRouting.h"
#include "l10n/UserMessages.h"
#include "remote/core/QrCode.h"
#include "remote/core/RemoteMessages.h"
#include "remote/win/HostCommands.h"

#include <algorithm>
#include <cstring>

namespace vx::remote {
namespace {

constexpr int kMargin = 12, kRow = 26, kButton = 150, kWideButton = 170;
constexpr int kCodeSide = (4 * QrCode::kMaxVersion + 17 + 2 * RemoteWindow::kQuietZone) * RemoteWindow::kModule;
constexpr int kAddressRows = 4, kDeviceRows = 5, kOscSenderRows = 3;
constexpr int kLeftWidth = 600, kRightWidth = 410;
// The left column is the taller: its addresses, code and a new controller with its key.
constexpr int kHeight = kMargin + 2 * kRow + kRow * kAddressRows + kMargin + kCodeSide + kMargin + 5 * kRow + kMargin +
                        kMargin;

// A column of the window: a list or field with a button at its right end, or a control across it.
struct Column {
    int x, width;
    int ListWidth() const { return width - kMargin - kButton; }
    int ButtonX() const { return x + width - kButton; }
};
constexpr char16_t kMask[] = u"\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

// "  (date time)" in the user's formats; empty when the time cannot be shown.
std::u16string TimeSuffix(WallClock::time_point when, DWORD timeFlags) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    // FILETIME counts 100-nanosecond steps from 1601.
    const ULONGLONG ticks = (static_cast<ULONGLONG>(seconds) + 11644473600ULL) * 10000000ULL;
    const FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    FILETIME local{};
    SYSTEMTIME time{};
    if (!::FileTimeToLocalFileTime(&utc, &local) || !::FileTimeToSystemTime(&local, &time)) return {};
    wchar_t date[64] = {}, clock[64] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 64);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, timeFlags, &time, nullptr, clock, 64);
    return u"  (" + FromWide(date) + u" " + FromWide(clock) + u")";
}

// "name  (date time)" in the user's formats.
std::u16string DeviceLine(const Device& device) {
    const std::u16string name = Utf16FromUtf8(device.name);
    return (device.kind == DeviceKind::Controller ? l10n::UserText(ControllerLine(name)) : name) +
           TimeSuffix(device.lastSeen, TIME_NOSECONDS);
}

std::u16string WindowText(HWND control) {
    const int length = ::GetWindowTextLengthW(control);
    std::wstring typed(static_cast<std::size_t>(length) + 1, L'\0');
    typed.resize(static_cast<std::size_t>(::GetWindowTextW(control, typed.data(), length + 1)));
    return FromWide(typed.c_str());
}

}  // namespace

namespace {

// Puts a DWORD under a registered clipboard format; false when it cannot.
bool SetClipboardNumber(const wchar_t* format, DWORD value) {
    UniqueHglobal memory(::GlobalAlloc(GMEM_MOVEABLE, sizeof value));
    void* target = memory ? ::GlobalLock(memory.get()) : nullptr;
    if (!target) return false;
    std::memcpy(target, &value, sizeof value);
    ::GlobalUnlock(memory.get());
    const UINT id = ::RegisterClipboardFormatW(format);
    if (!id || !::SetClipboardData(id, memory.get())) return false;
    memory.release();  // the clipboard owns it now
    return true;
}

}  // namespace

bool CopyToClipboard(HWND owner, const std::u16string& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    UniqueHglobal memory(::GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory) return false;
    void* target = ::GlobalLock(memory.get());
    if (!target) return false;
    std::memcpy(target, text.c_str(), bytes);
    ::GlobalUnlock(memory.get());
    const OpenedClipboard clipboard(owner);
    if (!clipboard || !::EmptyClipboard() || !::SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
    memory.release();  // the clipboard owns it now
    // The address holds the token: kept out of the clipboard's history, the cloud clipboard and
    // clipboard monitors.
    return SetClipboardNumber(L"ExcludeClipboardContentFromMonitorProcessing", 0) &&
           SetClipboardNumber(L"CanIncludeInClipboardHistory", 0) && SetClipboardNumber(L"CanUploadToCloudClipboard", 0);
}

RemoteWindow::RemoteWindow(Pairing& pairing, bool allowNetwork, bool allowForced, OscControls osc, bool oscListening,
                           RemoteWindowActions actions)
    : pairing_(pairing),
      allowForced_(allowForced),
      actions_(std::move(actions)),
      class_(WindowClassOf(kClassName, RoutedWindowProc<RemoteWindow>, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))),
      osc_(std::move(osc)),
      oscListening_(oscListening),
      allowNetwork_(allowNetwork || allowForced) {
    RECT bounds{0, 0, kLeftWidth + kRightWidth, kHeight};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    ::AdjustWindowRectEx(&bounds, style, FALSE, 0);
    window_.reset(::CreateWindowExW(0, kClassName, AsWide(std::u16string(kRemoteTitle)), style, CW_USEDEFAULT,
                                    CW_USEDEFAULT, bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr,
                                    nullptr, ThisModule(), this));
}

void RemoteWindow::SetHosts(std::vector<std::string> hosts) {
    {
        std::lock_guard lock(mutex_);
        hosts_ = std::move(hosts);
    }
    ::PostMessageW(wnd_, kStateChanged, 0, 0);
}

void RemoteWindow::SetBrowsers(std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        browsers_ = count;
    }
    ::PostMessageW(wnd_, kStateChanged, 0, 0);
}

void RemoteWindow::SetLastCommand(std::u16string text) {
    {
        std::lock_guard lock(mutex_);
        lastCommand_ = std::move(text);
    }
    ::PostMessageW(wnd_, kStateChanged, 0, 0);
}

void RemoteWindow::SetUnknownSender(std::string address, std::chrono::system_clock::time_point when) {
    {
        std::lock_guard lock(mutex_);
        unknownSender_ = std::move(address);
        unknownSenderTime_ = when;
    }
    ::PostMessageW(wnd_, kStateChanged, 0, 0);
}

void RemoteWindow::DevicesChanged() { ::PostMessageW(wnd_, kStateChanged, 0, 0); }

void RemoteWindow::SetAllowNetwork(bool allow, bool noNetworkAddress) {
    {
        std::lock_guard lock(mutex_);
        allowNetwork_ = allow;
        noNetworkAddress_ = noNetworkAddress;
    }
    ::PostMessageW(wnd_, kStateChanged, 0, 0);
}

LRESULT RemoteWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            wnd_ = window;
            OnCreate();
            return 0;
        case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_DRAWITEM:
            if (wParam != kCodeView) return ::DefWindowProcW(window, message, wParam, lParam);
            DrawCode(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case kStateChanged: OnStateChanged(); return 0;
        case WM_TIMER:
            if (wParam == kHideAddressTimer) ShowAddress(false);
            else if (wParam == kHideKeyTimer) ShowKey({});
            return 0;
        case kNetworkChanged:
            if (actions_.networkChanged) actions_.networkChanged();
            return 0;
        case WM_DESTROY: ::PostQuitMessage(0); return 0;
        case WM_NCDESTROY:
            window_.release();  // gone already; nothing left to destroy
            return ::DefWindowProcW(window, message, wParam, lParam);
        default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND RemoteWindow::AddControl(const wchar_t* className, const std::u16string& text, DWORD style, int x, int y,
                              int width, int height, int id) {
    HWND control = ::CreateWindowExW(0, className, AsWide(text), WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                     wnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

void RemoteWindow::OnCreate() {
    // Left out of screen copies where the system can (Windows 10 2004 and later; before, copied
    // black); the pictures this program serves cover the window in any case.
    if (!::SetWindowDisplayAffinity(wnd_, WDA_EXCLUDEFROMCAPTURE)) ::SetWindowDisplayAffinity(wnd_, WDA_MONITOR);
    // Two columns, so that the window fits a 1024 x 768 screen with its taskbar: pairing and
    // controllers on the left, the connections, the paired devices and OSC on the right. Made in
    // that order, which is the tab order.
    const Column left{kMargin, kLeftWidth - 2 * kMargin}, right{kLeftWidth + kMargin, kRightWidth - 2 * kMargin};
    int y = kMargin;
    AddControl(L"STATIC", l10n::UserText(AddressesLabel()), SS_LEFT, left.x, y, left.width, 2 * kRow - 6, -1);
    y += 2 * kRow;
    addressList_ = AddControl(L"LISTBOX", u"", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, left.x, y, left.ListWidth(),
                              kRow * kAddressRows, kAddressList);
    AddControl(L"BUTTON", l10n::UserText(CopyButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, left.ButtonX(), y, kButton, kRow - 4,
               kCopy);
    // A push-like check box: pressed, the token shows (in the addresses and as the QR code).
    showButton_ = AddControl(L"BUTTON", l10n::UserText(ShowButtonLabel()), BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP,
                             left.ButtonX(), y + kRow, kButton, kRow - 4, kShow);
    y += kRow * kAddressRows + kMargin;
    codeView_ = AddControl(L"STATIC", u"", SS_OWNERDRAW, left.x, y, kCodeSide, kCodeSide, kCodeView);
    const int besideCode = left.x + kCodeSide + kMargin, besideWidth = left.x + left.width - besideCode;
    allowSwitch_ = AddControl(L"BUTTON", l10n::UserText(AllowNetworkLabel()), BS_AUTOCHECKBOX | WS_TABSTOP | BS_MULTILINE,
                              besideCode, y, besideWidth, kRow * 2, kAllowNetwork);
    networkNote_ = AddControl(L"STATIC", l10n::UserText(NoNetworkAddressText()), SS_LEFT, besideCode, y + 2 * kRow,
                              besideWidth, kRow * 2, -1);
    y += kCodeSide + kMargin;
    AddControl(L"STATIC", l10n::UserText(ControllerNameLabel()), SS_LEFT, left.x, y, left.width, kRow - 6, -1);
    y += kRow;
    controllerName_ = AddControl(L"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, left.x, y, left.ListWidth(),
                                 kRow - 4, kControllerName);
    ::SendMessageW(controllerName_, EM_LIMITTEXT, 64, 0);
    AddControl(L"BUTTON", l10n::UserText(AddControllerButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, left.ButtonX(), y,
               kButton, kRow - 4, kAddController);
    y += kRow + kMargin;
    keyLabel_ = AddControl(L"STATIC", l10n::UserText(NewKeyLabel()), SS_LEFT, left.x, y, left.width, 2 * kRow - 6, -1);
    y += 2 * kRow;
    keyText_ = AddControl(L"EDIT", u"", WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, left.x, y, left.ListWidth(), kRow - 4,
                          kKeyText);
    keyDone_ = AddControl(L"BUTTON", l10n::UserText(KeyDoneButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, left.ButtonX(), y,
                          kButton, kRow - 4, kKeyDone);
    ShowKey({});

    y = kMargin;
    browsersLabel_ = AddControl(L"STATIC", u"", SS_LEFT, right.x, y, right.width, kRow - 6, -1);
    y += kRow;
    commandLabel_ = AddControl(L"STATIC", u"", SS_LEFT | SS_ENDELLIPSIS, right.x, y, right.width, kRow - 6, -1);
    y += kRow;
    AddControl(L"STATIC", l10n::UserText(DevicesLabel()), SS_LEFT, right.x, y, right.width, kRow - 6, -1);
    y += kRow;
    // The devices' lines are long (name and time): the list takes the column's width.
    deviceList_ = AddControl(L"LISTBOX", u"", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, right.x, y, right.width,
                             kRow * kDeviceRows, kDeviceList);
    y += kRow * kDeviceRows;
    AddControl(L"BUTTON", l10n::UserText(RevokeButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, right.ButtonX() - kMargin - kButton,
               y, kButton, kRow - 4, kRevoke);
    AddControl(L"BUTTON", l10n::UserText(NewPairingButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, right.ButtonX(), y, kButton,
               kRow - 4, kNewPairing);
    y += kRow + kMargin;
    // OSC: the switch and its port, the senders besides this computer, the last unknown sender.
    oscSwitch_ = AddControl(L"BUTTON", l10n::UserText(OscSwitchLabel()), BS_AUTOCHECKBOX | WS_TABSTOP, right.x, y,
                            right.ListWidth(), kRow - 4, kOscSwitch);
    y += kRow;
    AddControl(L"STATIC", l10n::UserText(OscPortLabel()), SS_LEFT, right.x, y + 3, right.ListWidth(), kRow - 6, -1);
    oscPort_ = AddControl(L"EDIT", WidenLatin1(std::to_string(osc_.Port())), WS_BORDER | ES_NUMBER | WS_TABSTOP,
                          right.ButtonX(), y, kButton, kRow - 4, kOscPort);
    ::SendMessageW(oscPort_, EM_LIMITTEXT, 5, 0);
    y += kRow;
    AddControl(L"STATIC", l10n::UserText(OscSendersLabel()), SS_LEFT, right.x, y, right.width, kRow - 6, -1);
    y += kRow;
    oscSenders_ = AddControl(L"LISTBOX", u"", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, right.x, y, right.ListWidth(),
                             kRow * kOscSenderRows, kOscSenderList);
    AddControl(L"BUTTON", l10n::UserText(OscRemoveButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, right.ButtonX(), y, kButton,
               kRow - 4, kOscRemove);
    y += kRow * kOscSenderRows;
    AddControl(L"STATIC", l10n::UserText(OscAddressLabel()), SS_LEFT, right.x, y, right.width, kRow - 6, -1);
    y += kRow;
    oscAddress_ = AddControl(L"EDIT", u"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, right.x, y, right.ListWidth(), kRow - 4,
                             kOscAddress);
    ::SendMessageW(oscAddress_, EM_LIMITTEXT, 64, 0);
    AddControl(L"BUTTON", l10n::UserText(OscAddButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, right.ButtonX(), y, kButton,
               kRow - 4, kOscAdd);
    y += kRow;
    oscUnknown_ = AddControl(L"STATIC", u"", SS_LEFT | SS_ENDELLIPSIS, right.x, y, right.width, kRow - 6, kOscUnknownSender);
    y += kRow;
    oscConfirm_ = AddControl(L"BUTTON", l10n::UserText(OscConfirmButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP,
                             right.x + right.width - kWideButton, y, kWideButton, kRow - 4, kOscConfirm);
    y += kRow;
    oscNote_ = AddControl(L"STATIC", u"", SS_LEFT | SS_ENDELLIPSIS, right.x, y, right.width, 2 * kRow - 6, kOscNote);
    FillOscSenders();
    AddControl(L"BUTTON", l10n::UserText(StopButtonLabel()), BS_PUSHBUTTON | WS_TABSTOP, right.ButtonX(),
               kHeight - kMargin - kRow, kButton, kRow, kStop);
    OnStateChanged();
}

std::u16string RemoteWindow::PairingAddress(std::size_t index) const {
    return WidenLatin1("http://" + shownHosts_.at(index) + "/#") + (shown_ ? WidenLatin1(shownToken_) : std::u16string(kMask));
}

void RemoteWindow::FillAddresses() {
    const LRESULT selected = ::SendMessageW(addressList_, LB_GETCURSEL, 0, 0);
    ::SendMessageW(addressList_, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < shownHosts_.size(); ++i)
        ::SendMessageW(addressList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AsWide(PairingAddress(i))));
    // A phone reaches the computer at a network address: the first of those is chosen at first.
    const LRESULT choice = selected != LB_ERR && static_cast<std::size_t>(selected) < shownHosts_.size()
                               ? selected
                               : (shownHosts_.size() > 1 ? 1 : 0);
    ::SendMessageW(addressList_, LB_SETCURSEL, static_cast<WPARAM>(choice), 0);
    ::InvalidateRect(codeView_, nullptr, FALSE);
}

void RemoteWindow::FillDevices(std::vector<Device> devices) {
    // The chosen device stays chosen while the list changes around it.
    const LRESULT selected = ::SendMessageW(deviceList_, LB_GETCURSEL, 0, 0);
    const std::string chosen = selected != LB_ERR && static_cast<std::size_t>(selected) < shownDevices_.size()
                                   ? shownDevices_[static_cast<std::size_t>(selected)].secret
                                   : std::string();
    shownDevices_ = std::move(devices);
    ::SendMessageW(deviceList_, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < shownDevices_.size(); ++i) {
        ::SendMessageW(deviceList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AsWide(DeviceLine(shownDevices_[i]))));
        if (shownDevices_[i].secret == chosen) ::SendMessageW(deviceList_, LB_SETCURSEL, i, 0);
    }
}

void RemoteWindow::OnCommand(int id, int code) {
    switch (id) {
        case kStop: ::DestroyWindow(wnd_); return;
        case kCopy: {
            const LRESULT selected = ::SendMessageW(addressList_, LB_GETCURSEL, 0, 0);
            if (selected == LB_ERR || static_cast<std::size_t>(selected) >= shownHosts_.size()) return;
            const bool shown = std::exchange(shown_, true);  // the copy always holds the token
            CopyToClipboard(wnd_, PairingAddress(static_cast<std::size_t>(selected)));
            shown_ = shown;
            return;
        }
        case kShow: ShowAddress(::SendMessageW(showButton_, BM_GETCHECK, 0, 0) == BST_CHECKED); return;
        case kAddressList:
            if (code == LBN_SELCHANGE) ::InvalidateRect(codeView_, nullptr, FALSE);
            return;
        case kAllowNetwork:
            if (actions_.allowNetwork) actions_.allowNetwork(::SendMessageW(allowSwitch_, BM_GETCHECK, 0, 0) == BST_CHECKED);
            return;
        case kRevoke: {
            const LRESULT selected = ::SendMessageW(deviceList_, LB_GETCURSEL, 0, 0);
            if (selected != LB_ERR && static_cast<std::size_t>(selected) < shownDevices_.size())
                pairing_.Revoke(shownDevices_[static_cast<std::size_t>(selected)].secret);
            return;
        }
        case kNewPairing: pairing_.Renew(); return;
        case kAddController: AddController(); return;
        case kKeyDone: ShowKey({}); return;
        case kOscSwitch: OnOscSwitch(); return;
        case kOscAdd: AddOscSender(WindowText(oscAddress_)); return;
        case kOscRemove: RemoveOscSender(); return;
        case kOscConfirm: {
            std::string unknown;
            {
                std::lock_guard lock(mutex_);
                unknown = unknownSender_;
            }
            if (!unknown.empty()) AddOscSender(WidenLatin1(unknown));
            return;
        }
        default: return;
    }
}

void RemoteWindow::OnStateChanged() {
    std::vector<std::string> hosts;
    std::size_t browsers;
    std::u16string command;
    bool allow, noAddress;
    std::string unknown;
    WallClock::time_point unknownTime;
    {
        std::lock_guard lock(mutex_);
        hosts = hosts_;
        browsers = browsers_;
        command = lastCommand_;
        allow = allowNetwork_;
        noAddress = noNetworkAddress_;
        unknown = unknownSender_;
        unknownTime = unknownSenderTime_;
    }
    const PairingState pairing = pairing_.State();
    if (hosts != shownHosts_ || pairing.token != shownToken_) {
        shownHosts_ = std::move(hosts);
        shownToken_ = pairing.token;
        FillAddresses();
    }
    if (pairing.devices != shownDevices_) {
        // A browser paired: the address it paired with has done its work.
        const bool paired = std::any_of(pairing.devices.begin(), pairing.devices.end(), [&](const Device& device) {
            return device.kind == DeviceKind::Browser &&
                   std::none_of(shownDevices_.begin(), shownDevices_.end(),
                                [&](const Device& shown) { return shown.secret == device.secret; });
        });
        FillDevices(pairing.devices);
        if (paired && shown_) ShowAddress(false);
    }
    ::SendMessageW(allowSwitch_, BM_SETCHECK, allow ? BST_CHECKED : BST_UNCHECKED, 0);
    ::EnableWindow(allowSwitch_, !allowForced_);
    ::ShowWindow(networkNote_, allow && noAddress ? SW_SHOW : SW_HIDE);
    ::SetWindowTextW(browsersLabel_, AsWide(l10n::UserText(ConnectionsLabel(DecimalText(static_cast<std::int64_t>(browsers))))));
    ::SetWindowTextW(commandLabel_,
                     AsWide(l10n::UserText(LastCommandLabel(command.empty() ? l10n::UserText(NoCommandYetText()) : command))));
    shownUnknown_ = unknown;
    ::SetWindowTextW(oscUnknown_, AsWide(l10n::UserText(OscUnknownSenderLabel(
                                      unknown.empty() ? l10n::UserText(NoCommandYetText())
                                                      : WidenLatin1(unknown) + TimeSuffix(unknownTime, 0)))));
    ShowOscState();
}

void RemoteWindow::SetOscNote(const std::u16string& text) { ::SetWindowTextW(oscNote_, AsWide(text)); }

void RemoteWindow::FillOscSenders() {
    const LRESULT selected = ::SendMessageW(oscSenders_, LB_GETCURSEL, 0, 0);
    ::SendMessageW(oscSenders_, LB_RESETCONTENT, 0, 0);
    for (const OscSender& sender : osc_.Senders()) {
        const std::u16string address = WidenLatin1(sender.address);
        const std::u16string line = sender.thisRunOnly ? l10n::UserText(OscRunOnlyLine(address)) : address;
        ::SendMessageW(oscSenders_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AsWide(line)));
    }
    const auto count = static_cast<LRESULT>(osc_.Senders().size());
    if (selected != LB_ERR && count > 0) ::SendMessageW(oscSenders_, LB_SETCURSEL, static_cast<WPARAM>(std::min(selected, count - 1)), 0);
    ShowOscState();
}

// The switch shows whether the endpoint listens; the port can be changed while it does not; the
// last unknown sender can be allowed while it is not listed.
void RemoteWindow::ShowOscState() {
    ::SendMessageW(oscSwitch_, BM_SETCHECK, oscListening_ ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessageW(oscPort_, EM_SETREADONLY, oscListening_, 0);
    const auto& senders = osc_.Senders();
    const bool listed = std::any_of(senders.begin(), senders.end(), [&](const OscSender& s) { return s.address == shownUnknown_ && !s.thisRunOnly; });
    ::EnableWindow(oscConfirm_, !shownUnknown_.empty() && !listed);
}

void RemoteWindow::OnOscSwitch() {
    const OscControls before = osc_;
    if (::SendMessageW(oscSwitch_, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        const std::u16string typed = WindowText(oscPort_);
        const std::optional<std::uint16_t> port = PortNumber(typed);
        if (!port) {
            SetOscNote(l10n::UserText(PortOutOfRangeMessage(typed)));
            ShowOscState();
            return;
        }
        osc_.SwitchOn(*port);
    } else {
        osc_.SwitchOff();
    }
    ApplyOsc(before);
}

void RemoteWindow::ApplyOsc(const OscControls& before) {
    std::optional<l10n::Message> failure;
    if (actions_.oscChanged) failure = actions_.oscChanged(osc_);
    if (failure) osc_ = before;
    else oscListening_ = osc_.Enabled();
    SetOscNote(failure ? l10n::UserText(*failure) : std::u16string());
    FillOscSenders();
}

void RemoteWindow::AddOscSender(const std::u16string& typed) {
    const OscControls before = osc_;
    switch (osc_.Add(typed)) {
        case SenderAdded::NotAnAddress: SetOscNote(l10n::UserText(OscNotAnAddressText(typed))); return;
        case SenderAdded::AlreadyListed: SetOscNote({}); break;
        case SenderAdded::Added:
            ::SetWindowTextW(oscAddress_, L"");
            ApplyOsc(before);
            break;
    }
    // The sender is chosen in the list, where it can be removed again.
    const auto address = Ipv4Address(TrimLineBlanks(typed));
    const auto& senders = osc_.Senders();
    for (std::size_t i = 0; address && i < senders.size(); ++i)
        if (senders[i].address == *address) ::SendMessageW(oscSenders_, LB_SETCURSEL, i, 0);
}

void RemoteWindow::RemoveOscSender() {
    const LRESULT selected = ::SendMessageW(oscSenders_, LB_GETCURSEL, 0, 0);
    const OscControls before = osc_;
    if (selected != LB_ERR && osc_.Remove(static_cast<std::size_t>(selected))) ApplyOsc(before);
}

void RemoteWindow::ShowAddress(bool shown) {
    // The token shows for a while only: it is hidden again after a pairing or when the time is up.
    shown_ = shown;
    ::SendMessageW(showButton_, BM_SETCHECK, shown ? BST_CHECKED : BST_UNCHECKED, 0);
    if (shown) ::SetTimer(wnd_, kHideAddressTimer, kShownTime, nullptr);
    else ::KillTimer(wnd_, kHideAddressTimer);
    FillAddresses();
}

void RemoteWindow::AddController() {
    const std::string name = ControllerName(WindowText(controllerName_), Utf8FromUtf16(l10n::UserText(DefaultControllerName())));
    std::optional<std::string> key = pairing_.AddController(name, WallClock::now());
    if (!key) return;
    ::SetWindowTextW(controllerName_, L"");
    ShowKey(std::move(*key));
}

void RemoteWindow::ShowKey(std::string key) {
    // The key is kept nowhere else in the window: once hidden, it cannot be shown again.
    newKey_ = std::move(key);
    const int show = newKey_.empty() ? SW_HIDE : SW_SHOW;
    ::SetWindowTextW(keyText_, AsWide(WidenLatin1(newKey_)));
    for (HWND control : {keyLabel_, keyText_, keyDone_}) ::ShowWindow(control, show);
    if (newKey_.empty()) ::KillTimer(wnd_, kHideKeyTimer);
    else ::SetTimer(wnd_, kHideKeyTimer, kShownTime, nullptr);
    ::InvalidateRect(codeView_, nullptr, FALSE);
}

void RemoteWindow::DrawCode(const DRAWITEMSTRUCT& item) {
    const RECT& area = item.rcItem;
    ::FillRect(item.hDC, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    const LRESULT selected = ::SendMessageW(addressList_, LB_GETCURSEL, 0, 0);
    // A new key shows instead of the address while it is there.
    std::string text = newKey_;
    if (text.empty() && shown_ && selected != LB_ERR && static_cast<std::size_t>(selected) < shownHosts_.size())
        text = NarrowToAscii(PairingAddress(static_cast<std::size_t>(selected)), '?');  // the address is ASCII
    // Masked, the code is not drawn either: it holds the token.
    if (text.empty()) {
        ::FrameRect(item.hDC, &area, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        return;
    }
    const std::optional<QrCode> code = QrCode::Encode(text);
    if (!code) return;
    const int offset = (area.right - area.left - code->Size() * kModule) / 2;
    const HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    for (int y = 0; y < code->Size(); ++y)
        for (int x = 0; x < code->Size(); ++x)
            if (code->Dark(x, y)) {
                const RECT module{area.left + offset + x * kModule, area.top + offset + y * kModule,
                                  area.left + offset + (x + 1) * kModule, area.top + offset + (y + 1) * kModule};
                ::FillRect(item.hDC, &module, black);
            }
}

}  // namespace vx::remote
