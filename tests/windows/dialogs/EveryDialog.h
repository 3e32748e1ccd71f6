#pragma once
// Each launch dialog opened in turn, as a user sees it, and closed with Esc.
#include "addin/dialogs/win/LaunchDialogs.h"
#include "support/KeyboardDriver.h"

#include <string>
#include <vector>

namespace vx::test {

// The texts that do not fit their controls in each dialog: Start shows (two lines), the settings
// of one show, tiled wall and ticker, in that order.
inline std::vector<std::vector<std::wstring>> TextsCutOffInEveryDialog(const addin::dialogs::DialogHost& host) {
    std::vector<std::vector<std::wstring>> cut;
    auto look = [&] {
        return support::DialogScript([&] {
            HWND dialog = support::WaitForDialog();
            if (!dialog) return;
            cut.push_back(support::TextsCutOff(dialog));
            support::Keyboard(dialog).Tap(VK_ESCAPE);
            support::WaitForClose(dialog);
        });
    };
    {
        auto script = look();
        RunStartShowsDialog(host, {addin::dialogs::ShowChoice{}, addin::dialogs::ShowChoice{}});
    }
    {
        auto script = look();
        RunShowSettingsDialog(host, {});
    }
    {
        auto script = look();
        RunTiledWallDialog(host);
    }
    {
        auto script = look();
        RunTickerDialog(host);
    }
    return cut;
}

}  // namespace vx::test
