#include "addin/dialogs/win/RowChoiceDialog.h"

#include "addin/dialogs/win/DialogTemplate.h"
#include "common/WinText.h"
#include "common/WindowRouting.h"

namespace vx::addin::dialogs {
namespace {

constexpr int kWidth = 200, kHeight = 110;  // dialog units
constexpr int kListId = 100;

class RowChoiceDialog {
public:
    RowChoiceDialog(const RowChoiceTexts& texts, const std::vector<std::u16string>& lines, std::size_t selected)
        : texts_(texts), lines_(lines), selected_(selected) {}

    std::optional<std::size_t> Run(HWND owner) {
        const std::vector<WORD> words = DialogTemplate(texts_.title, kWidth, kHeight);
        const INT_PTR result =
            ::DialogBoxIndirectParamW(ThisModule(), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
                                      RoutedDialogProc<RowChoiceDialog>, reinterpret_cast<LPARAM>(this));
        if (result != IDOK) return std::nullopt;
        return chosen_;
    }

    INT_PTR HandleDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                dialog_ = dialog;
                Init();
                return FALSE;  // the focus is set
            case WM_COMMAND:
                if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK)) Choose();
                if (LOWORD(wParam) == IDCANCEL) ::EndDialog(dialog_, IDCANCEL);
                return TRUE;
            default:
                return FALSE;
        }
    }

private:
    HWND Control(const wchar_t* className, const std::u16string& text, DWORD style, DWORD exStyle, int id, RECT place) {
        ::MapDialogRect(dialog_, &place);
        HWND window = ::CreateWindowExW(exStyle, className, AsWide(text), WS_CHILD | WS_VISIBLE | style, place.left,
                                        place.top, place.right - place.left, place.bottom - place.top, dialog_,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
        ::SendMessageW(window, WM_SETFONT, ::SendMessageW(dialog_, WM_GETFONT, 0, 0), FALSE);
        return window;
    }

    void Init() {
        Control(L"STATIC", texts_.prompt, SS_LEFT, 0, -1, {7, 7, kWidth - 7, 16});
        HWND list = Control(L"LISTBOX", u"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE,
                            kListId, {7, 18, kWidth - 7, 80});
        Control(L"BUTTON", texts_.choose, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, {kWidth - 113, 88, kWidth - 63, 102});
        Control(L"BUTTON", texts_.cancel, WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, {kWidth - 57, 88, kWidth - 7, 102});
        for (const std::u16string& line : lines_) ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AsWide(line)));
        ::SendMessageW(list, LB_SETCURSEL, selected_ < lines_.size() ? selected_ : 0, 0);
        ::SendMessageW(dialog_, DM_SETDEFID, IDOK, 0);
        // The shows fill their monitors and stay on top of the host: the choice must not open behind them.
        ::SetWindowPos(dialog_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(dialog_);
        ::SetFocus(list);
    }

    void Choose() {
        const LRESULT selected = ::SendDlgItemMessageW(dialog_, kListId, LB_GETCURSEL, 0, 0);
        if (selected == LB_ERR) return;
        chosen_ = static_cast<std::size_t>(selected);
        ::EndDialog(dialog_, IDOK);
    }

    const RowChoiceTexts& texts_;
    const std::vector<std::u16string>& lines_;
    std::size_t selected_;
    HWND dialog_ = nullptr;
    std::size_t chosen_ = 0;
};

}  // namespace

std::optional<std::size_t> RunRowChoiceDialog(HWND owner, const RowChoiceTexts& texts, const std::vector<std::u16string>& lines,
                                              std::size_t selected) {
    try {
        if (lines.empty()) return std::nullopt;
        return RowChoiceDialog(texts, lines, selected).Run(owner);
    } catch (...) {
        return std::nullopt;  // nothing chosen from a dialog that failed
    }
}

}  // namespace vx::addin::dialogs
