#pragma once
// The product's identity as the code names it: the per-user settings folder below an
// application-data folder, the registry keys and values the deliverables read, and the stand-in
// host's settings key and running mutex. Portable (no <windows.h>): the Windows side, creating
// the settings folder and the stand-in's class identifier, is in WinProduct.h.
#include <string>

namespace vx::product {

// The settings folder's path below an application-data folder: the roaming one for what travels
// with the user (MonitorOrder.ini, Remote.ini), the local one for what belongs to this computer
// (Remote.dat).
inline constexpr char16_t kSettingsSubfolder[] = u"Lumenwald\\Vistaplex";

// "<base>\Lumenwald\Vistaplex", one backslash between them even when the base ends with one (a
// drive's root); empty when the base is empty, that is, unknown.
inline std::u16string SettingsFolderBelow(std::u16string base) {
    if (base.empty()) return base;
    if (base.back() != u'\\') base += u'\\';
    return base + kSettingsSubfolder;
}

// HKEY_LOCAL_MACHINE: the installation folder, written by the installer and only read here.
inline constexpr wchar_t kInstallKey[] = L"Software\\Lumenwald\\Vistaplex";
inline constexpr wchar_t kInstallPathValue[] = L"InstallPath";

// HKEY_CURRENT_USER: the stand-in host's settings, which tests and the demo set.
inline constexpr wchar_t kStandInSettingsKey[] = L"Software\\Lumenwald\\VistaplexStandIn";
// Held by the running stand-in host for its whole life; its /stop waits for it to be abandoned.
inline constexpr wchar_t kStandInRunningMutex[] = L"VistaplexStandInHostRunning";

// The remote control's main window class, by which the add-in and a second start of the remote
// find the running one.
inline constexpr wchar_t kRemoteWindowClass[] = L"VistaplexRemoteWindow";
// The window message, registered by this name, that asks the running remote control to open its
// control panel in the browser (posted by the add-in's ribbon and by a second start of the remote).
inline constexpr wchar_t kRemoteControlPanelMessage[] = L"VistaplexRemoteControlPanel";

}  // namespace vx::product
