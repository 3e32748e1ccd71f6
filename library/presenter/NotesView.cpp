// The notes view: a form with a colour choice and zoom buttons on a panel above a read-only
// rich-text box, which shows the notes that the caller put on the clipboard.
#include "library/VistaplxExports.h"
#include "common/Raii.h"
#include "common/WinText.h"
#include "l10n/Localizer.h"
#include "l10n/UserMessages.h"
#include "library/presenter/PresenterRules.h"
#include "library/presenter/PresenterWindows.h"
#include "library/presenter/FormHelpers.h"

#include <richedit.h>

namespace vx::presenter {
namespace {

constexpr int DesignClientWidth = 688;
constexpr int DesignClientHeight = 453;
constexpr int PanelHeight = 41;

// The form's controls at their design places, in tab order within each parent.
const std::vector<ControlLayout>& NotesLayout() {
    static const std::vector<ControlLayout> layout{
        {u"RichNotesText", ControlKind::RichEdit, u"", 0, PanelHeight, DesignClientWidth, DesignClientHeight - PanelHeight, u"", u""},
        {u"ControlPanel", ControlKind::Panel, u"", 0, 0, DesignClientWidth, PanelHeight, u"", u""},
        {u"ZoomOutButton", ControlKind::Button, u"ControlPanel", 247, 10, 90, 25, u"Zoom out", u""},
        {u"ZoomInButton", ControlKind::Button, u"ControlPanel", 422, 10, 90, 25, u"Zoom in", u""},
        {u"BackgroundColorBox", ControlKind::ColorBox, u"ControlPanel", 87, 13, 145, 22, u"", u""},
        {u"Label1", ControlKind::Label, u"ControlPanel", 8, 16, 72, 17, u"Background:", u""},
        {u"Bevel1", ControlKind::Bevel, u"ControlPanel", 238, 1, 5, 40, u"", u""},
        {u"ZoomLabel", ControlKind::Label, u"ControlPanel", 343, 10, 73, 25, u"100%", u""},
    };
    return layout;
}

// The system's rich-edit control: the newer library where there is one.
struct RichEditLibrary {
    UniqueModule module;
    const wchar_t* className = nullptr;

    RichEditLibrary() {
        module.reset(::LoadLibraryW(L"msftedit.dll"));
        if (module) {
            className = MSFTEDIT_CLASS;
            return;
        }
        module.reset(::LoadLibraryW(L"riched20.dll"));
        if (module) className = RICHEDIT_CLASSW;
    }
};

std::vector<ChildWindowClass> NotesWindowClasses(const wchar_t* richEditClass, const wchar_t* panelClass, Panel& panel) {
    return {
        {richEditClass, WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
         WS_EX_CLIENTEDGE},
        {panelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 0, &panel},
        {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0},
        {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0},
        {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 300},
        {L"STATIC", SS_LEFT, 0},
        {L"STATIC", SS_OWNERDRAW, 0},  // drawn by the form: one line at its left edge
        {L"STATIC", SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0},
    };
}

COLORREF ColorOf(const NamedColor& color) {
    return color.isSystem ? ::GetSysColor(static_cast<int>(color.value)) : static_cast<COLORREF>(color.value);
}

class TNotesForm {
public:
    TNotesForm(const wchar_t* className, const wchar_t* panelClassName)
        : model_(u"NotesForm", u"Notes", NotesLayout()),
          textFont_(::CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Segoe UI")) {
        if (!richEdit_.className) return;
        window_ = CreateFormWindow(className, model_.form().caption, DesignClientWidth, DesignClientHeight, this);
        if (!window_) return;
        controls_.Create(window_.get(), model_, NotesLayout(), NotesWindowClasses(richEdit_.className, panelClassName, panel_));
        FormCreate();
    }
    TNotesForm(const TNotesForm&) = delete;
    TNotesForm& operator=(const TNotesForm&) = delete;

    bool Created() const noexcept { return window_ && RichNotesText() && ColorBox(); }
    HWND Window() const noexcept { return window_.get(); }

    void SetTitle(const std::u16string& title) {
        model_.form().caption = title;
        ::SetWindowTextW(window_.get(), AsWide(title));
    }

    // The notes come from the clipboard, with their formatting; the clipboard is emptied after.
    void SetText() {
        HWND text = RichNotesText();
        ::SendMessageW(text, EM_SETREADONLY, FALSE, 0);
        ::SendMessageW(text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        ::SendMessageW(text, WM_PASTE, 0, 0);
        ApplyZoom();
        ::SendMessageW(text, EM_SETREADONLY, TRUE, 0);
        if (const OpenedClipboard clipboard(window_.get()); clipboard) ::EmptyClipboard();
    }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_SIZE:
                AlignControls(LOWORD(lParam), HIWORD(lParam));
                return 0;
            case WM_ERASEBKGND:
                PaintBackground(window, reinterpret_cast<HDC>(wParam));
                return 1;
            case WM_COMMAND:
                OnCommand(LOWORD(wParam), HIWORD(wParam));
                return 0;
            case WM_DRAWITEM:
                OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            case WM_ACTIVATE:
                OnActivate(LOWORD(wParam));
                return ::DefWindowProcW(window, message, wParam, lParam);
            case WM_SETFOCUS:
                OnSetFocus();
                return 0;
            default:
                return ::DefWindowProcW(window, message, wParam, lParam);
        }
    }

private:
    // Leaving the form remembers which of its controls had the focus.
    void OnActivate(WORD state) {
        if (state != WA_INACTIVE) return;
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(window_.get(), focus)) focusedControl_ = focus;
    }

    // The form passes the focus on to its control: the one that had it last, else the text box
    // (first in the tab order), so the keys scroll the notes without a click first.
    void OnSetFocus() {
        const bool remembered = focusedControl_ && ::IsChild(window_.get(), focusedControl_);
        ::SetFocus(remembered ? focusedControl_ : RichNotesText());
    }

    HWND ControlWindow(const char16_t* name) const { return controls_.Window(model_, name); }
    HWND RichNotesText() const { return ControlWindow(u"RichNotesText"); }
    HWND ColorBox() const { return ControlWindow(u"BackgroundColorBox"); }
    int IdOf(const char16_t* name) const { return ControlWindows::IdOf(*model_.find(name)); }

    void FormCreate() {
        zoom_ = NotesZoom{};
        controls_.SetFont(AssignIconTitleFont(formFont_), model_, u"ControlPanel");
        HWND text = RichNotesText();
        ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(textFont_.get()), FALSE);
        ::SendMessageW(text, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 255));  // the form's colour until one is chosen
        FillColorBox();
        LocalizeForm(model_, l10n::FindL10NResource(l10n::UserLocale()));
        controls_.ShowCaptions(window_.get(), model_);
    }

    void FillColorBox() {
        HWND box = ColorBox();
        const auto colors = ColorBoxColors();
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const auto index = ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colors[i].name));
            ::SendMessageW(box, CB_SETITEMDATA, index, static_cast<LPARAM>(i));
            if (!colors[i].isSystem && colors[i].value == RGB(255, 255, 255)) ::SendMessageW(box, CB_SETCURSEL, index, 0);
        }
        ::SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16);  // the closed box is 22 high
    }

    // The panel keeps the top edge at full width; the text box fills what is left.
    void AlignControls(int width, int height) {
        ::MoveWindow(ControlWindow(u"ControlPanel"), 0, 0, width, PanelHeight, TRUE);
        ::MoveWindow(RichNotesText(), 0, PanelHeight, width, height > PanelHeight ? height - PanelHeight : 0, TRUE);
    }

    static void PaintBackground(HWND window, HDC dc) {
        RECT client{};
        ::GetClientRect(window, &client);
        ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }

    void OnCommand(int id, int notification) {
        if (id == IdOf(u"ZoomInButton") && notification == BN_CLICKED) ZoomInButtonClick();
        if (id == IdOf(u"ZoomOutButton") && notification == BN_CLICKED) ZoomOutButtonClick();
        if (id == IdOf(u"BackgroundColorBox") && notification == CBN_SELCHANGE) BackgroundColorBoxChange();
    }

    void ZoomInButtonClick() {
        if (zoom_.ZoomIn()) ShowZoom();
    }
    void ZoomOutButtonClick() {
        if (zoom_.ZoomOut()) ShowZoom();
    }

    void ShowZoom() {
        Control& label = *model_.find(u"ZoomLabel");
        label.caption = zoom_.LabelText();
        ::SetWindowTextW(ControlWindow(u"ZoomLabel"), AsWide(label.caption));
        ApplyZoom();
    }

    void ApplyZoom() { ::SendMessageW(RichNotesText(), EM_SETZOOM, zoom_.FN, zoom_.FD); }

    // Only the text box takes the colour; the panel keeps its own.
    void BackgroundColorBoxChange() {
        const auto selected = ::SendMessageW(ColorBox(), CB_GETCURSEL, 0, 0);
        if (selected == CB_ERR) return;
        const auto colorIndex = static_cast<std::size_t>(::SendMessageW(ColorBox(), CB_GETITEMDATA, selected, 0));
        const auto colors = ColorBoxColors();
        if (colorIndex >= colors.size()) return;
        HWND text = RichNotesText();
        ::SendMessageW(text, EM_SETREADONLY, FALSE, 0);
        ::SendMessageW(text, EM_SETBKGNDCOLOR, 0, ColorOf(colors[colorIndex]));
        ::SendMessageW(text, EM_SETREADONLY, TRUE, 0);
    }

    void OnDrawItem(const DRAWITEMSTRUCT& item) const {
        if (item.CtlID == static_cast<UINT>(IdOf(u"BackgroundColorBox"))) DrawColorItem(item);
        if (item.CtlID == static_cast<UINT>(IdOf(u"Bevel1"))) DrawBevel(item);
    }

    // The separator: a single etched vertical line at its left edge.
    static void DrawBevel(const DRAWITEMSTRUCT& item) {
        RECT area = item.rcItem;
        ::DrawEdge(item.hDC, &area, EDGE_ETCHED, BF_LEFT);
    }

    // An entry of the colour box: a swatch of the colour, then its name.
    static void DrawColorItem(const DRAWITEMSTRUCT& item) {
        if (item.itemID == static_cast<UINT>(-1)) return;
        const auto colors = ColorBoxColors();
        const auto colorIndex = static_cast<std::size_t>(item.itemData);
        if (colorIndex >= colors.size()) return;
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        HDC dc = item.hDC;
        ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const int swatchHeight = item.rcItem.bottom - item.rcItem.top - 4;
        RECT swatch{item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + 2 + swatchHeight * 3 / 2,
                    item.rcItem.bottom - 2};
        UniqueHbrush brush(::CreateSolidBrush(ColorOf(colors[colorIndex])));
        ::FillRect(dc, &swatch, brush.get());
        ::FrameRect(dc, &swatch, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        RECT textArea = item.rcItem;
        textArea.left = swatch.right + 4;
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::DrawTextW(dc, AsWide(std::u16string(colors[colorIndex].name)), -1, &textArea,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &item.rcItem);
    }

    RichEditLibrary richEdit_;
    FormModel model_;
    NotesZoom zoom_;
    UniqueHfont formFont_;  // the icon-title font, when the system gave one
    UniqueHfont textFont_;
    Panel panel_;
    ControlWindows controls_;
    HWND focusedControl_ = nullptr;  // the control that had the focus when the form was left
    UniqueHwnd window_;  // last: destroyed first, while everything its messages use still exists
};

// Module state of this file: the window classes, then the live views (destroyed before the classes).
ModuleWindowClass PanelClass(L"TNotesPanel", RoutedWindowProc<Panel>, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
ModuleWindowClass NotesFormClass(L"TNotesForm", RoutedWindowProc<TNotesForm>, nullptr);
LiveForms<TNotesForm> NotesViews;

}  // namespace
}  // namespace vx::presenter

using namespace vx;
using namespace vx::presenter;

ObjectHandleResult vx::body::CreateNotesView(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    auto form = std::make_unique<TNotesForm>(NotesFormClass.Name(), PanelClass.Name());
    if (!form->Created()) return ObjectHandle(0);
    SetFormBounds(form->Window(), left, top, width, height);
    return ObjectHandle(NotesViews.Add(std::move(form)));
}

void vx::body::DestroyNotesView(std::uint64_t view) {
    NotesViews.Destroy(view);
}

void vx::body::SetNotesTitle(std::uint64_t view, const wchar_t* title) {
    if (TNotesForm* form = NotesViews.Find(view)) form->SetTitle(FromWide(title));
}

// The notes travel on the clipboard; the text argument is not shown.
void vx::body::SetNotesText(std::uint64_t view, const wchar_t*) {
    if (TNotesForm* form = NotesViews.Find(view)) form->SetText();
}

void vx::body::ShowNotesView(std::uint64_t view) {
    if (TNotesForm* form = NotesViews.Find(view)) ::ShowWindow(form->Window(), SW_SHOW);
}

void vx::body::HideNotesView(std::uint64_t view) {
    if (TNotesForm* form = NotesViews.Find(view)) ::ShowWindow(form->Window(), SW_HIDE);
}
