// Opens the tiled-wall dialog, prints what the system's DPI made of it and cancels it:
// "<dpi> <client width> <client height> <dialog font height>" in pixels.
#include "addin/dialogs/win/LaunchDialogs.h"
#include "common/Raii.h"
#include "support/FileDialogDriver.h"

#include <cstdio>

int wmain() {
    using namespace vx::support;
    int dpi = 0;
    RECT client{};
    LOGFONTW font{};
    {
        DialogScript script([&] {
            HWND dialog = WaitForDialog();
            if (!dialog) return;
            vx::UniqueWindowDc screen(nullptr);
            dpi = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
            ::GetClientRect(dialog, &client);
            ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
            Press(dialog, IDCANCEL);
            WaitForClose(dialog);
        });
        vx::addin::dialogs::RunTiledWallDialog({});
    }
    std::printf("%d %ld %ld %ld\n", dpi, client.right, client.bottom, font.lfHeight);
    return 0;
}
