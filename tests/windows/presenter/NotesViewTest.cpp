// The notes view under Wine: its windows, zoom, paste from the clipboard and background colour.
#include "support/Clipboard.h"
#include "tests/support/MessageBoxWatcher.h"
#include "support/VistaplxApi.h"
#include "tests/windows/presenter/PresenterTestSupport.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace vx::support;
using namespace vx::test;

namespace {

// Control identifiers: the rows of the form's layout table, counted from 1.
enum NotesControlId {
    RichNotesTextId = 1,
    ControlPanelId,
    ZoomOutButtonId,
    ZoomInButtonId,
    BackgroundColorBoxId,
    Label1Id,
    Bevel1Id,
    ZoomLabelId,
};

RECT RectInParent(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class NotesView : public testing::Test {
protected:
    void SetUp() override {
        view_ = api_.CreateNotesView(120, 60, 700, 500);
        ASSERT_NE(view_, 0u);
        auto windows = ThreadWindowsOfClass(L"TNotesForm");
        ASSERT_EQ(windows.size(), 1u);
        form_ = windows.front();
        panel_ = ::GetDlgItem(form_, ControlPanelId);
        text_ = ::GetDlgItem(form_, RichNotesTextId);
        ASSERT_TRUE(panel_ && text_);
    }
    void TearDown() override { api_.DestroyNotesView(view_); }

    HWND OnPanel(int id) const { return ::GetDlgItem(panel_, id); }
    std::wstring ZoomLabel() const { return WindowText(OnPanel(ZoomLabelId)); }
    // A click as the button reports it to its parent.
    void Click(int buttonId, int times = 1) {
        for (int i = 0; i < times; ++i)
            ::SendMessageW(panel_, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(OnPanel(buttonId)));
    }
    std::pair<int, int> Zoom() const {
        int numerator = -1, denominator = -1;
        ::SendMessageW(text_, EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator), reinterpret_cast<LPARAM>(&denominator));
        return {numerator, denominator};
    }
    bool ReadOnly() const { return (::GetWindowLongW(text_, GWL_STYLE) & ES_READONLY) != 0; }
    void ChooseColor(const wchar_t* name) {
        HWND box = OnPanel(BackgroundColorBoxId);
        const auto index = ::SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
        ASSERT_NE(index, CB_ERR) << "no colour named so";
        ::SendMessageW(box, CB_SETCURSEL, index, 0);
        ::SendMessageW(panel_, WM_COMMAND, MAKEWPARAM(BackgroundColorBoxId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    }
    // The text box's background, read back through the message that sets it.
    COLORREF TextBackground() const {
        const auto previous = static_cast<COLORREF>(::SendMessageW(text_, EM_SETBKGNDCOLOR, 0, RGB(1, 2, 3)));
        ::SendMessageW(text_, EM_SETBKGNDCOLOR, 0, previous);
        return previous;
    }
    std::wstring Text() const {
        std::wstring text(4096, L'\0');
        text.resize(::GetWindowTextW(text_, text.data(), 4096));
        return text;
    }

    VistaplxApi api_;
    Handle view_ = 0;
    HWND form_ = nullptr, panel_ = nullptr, text_ = nullptr;
};

TEST_F(NotesView, CreatedHiddenWithoutOwnerAtTheOuterBounds) {
    EXPECT_FALSE(::IsWindowVisible(form_));
    EXPECT_EQ(::GetWindow(form_, GW_OWNER), nullptr);
    RECT outer{};
    ::GetWindowRect(form_, &outer);
    EXPECT_EQ(outer.left, 120);
    EXPECT_EQ(outer.top, 60);
    EXPECT_EQ(outer.right - outer.left, 700);
    EXPECT_EQ(outer.bottom - outer.top, 500);
    const LONG style = ::GetWindowLongW(form_, GWL_STYLE);
    EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_SYSMENU) << "no system menu, so no caption buttons";
    EXPECT_FALSE(style & WS_THICKFRAME) << "fixed single border";
}

TEST_F(NotesView, ControlsAtTheirPlacesWithTheirTexts) {
    EXPECT_EQ(WindowText(form_), L"Notes");
    RECT client{};
    ::GetClientRect(form_, &client);
    const RECT panel = RectInParent(panel_);
    EXPECT_EQ(panel.left, 0);
    EXPECT_EQ(panel.top, 0);
    EXPECT_EQ(panel.right, client.right) << "full width";
    EXPECT_EQ(panel.bottom, 41);
    const RECT text = RectInParent(text_);
    EXPECT_EQ(text.left, 0);
    EXPECT_EQ(text.top, 41);
    EXPECT_EQ(text.right, client.right);
    EXPECT_EQ(text.bottom, client.bottom) << "fills the rest";

    struct Place { int id; int left, top, width, height; const wchar_t* text; };
    for (const Place& p : {Place{Label1Id, 8, 16, 72, 17, L"Background:"}, Place{ZoomOutButtonId, 247, 10, 90, 25, L"Zoom out"},
                           Place{ZoomLabelId, 343, 10, 73, 25, L"100%"}, Place{ZoomInButtonId, 422, 10, 90, 25, L"Zoom in"},
                           Place{Bevel1Id, 238, 1, 5, 40, L""}}) {
        HWND control = OnPanel(p.id);
        ASSERT_TRUE(control) << p.id;
        const RECT r = RectInParent(control);
        EXPECT_EQ(r.left, p.left) << p.id;
        EXPECT_EQ(r.top, p.top) << p.id;
        EXPECT_EQ(r.right - r.left, p.width) << p.id;
        EXPECT_EQ(r.bottom - r.top, p.height) << p.id;
        EXPECT_EQ(WindowText(control), p.text);
    }
    const RECT box = RectInParent(OnPanel(BackgroundColorBoxId));
    EXPECT_EQ(box.left, 87);
    EXPECT_EQ(box.top, 13);
    EXPECT_EQ(box.right - box.left, 145);

    const LONG zoomLabel = ::GetWindowLongW(OnPanel(ZoomLabelId), GWL_STYLE);
    EXPECT_EQ(zoomLabel & SS_TYPEMASK, SS_CENTER);
    EXPECT_TRUE(zoomLabel & SS_CENTERIMAGE);
    EXPECT_TRUE(zoomLabel & SS_NOPREFIX);
}

TEST_F(NotesView, TabOrder) {
    // Within the form the text box comes first; within the panel: zoom out, zoom in, colour box.
    EXPECT_EQ(::GetWindow(form_, GW_CHILD), text_);
    HWND first = ::GetWindow(panel_, GW_CHILD);
    EXPECT_EQ(first, OnPanel(ZoomOutButtonId));
    EXPECT_EQ(::GetWindow(first, GW_HWNDNEXT), OnPanel(ZoomInButtonId));
    EXPECT_EQ(::GetWindow(OnPanel(ZoomInButtonId), GW_HWNDNEXT), OnPanel(BackgroundColorBoxId));
    EXPECT_EQ(::GetNextDlgTabItem(form_, OnPanel(ZoomOutButtonId), FALSE), OnPanel(ZoomInButtonId));
    EXPECT_EQ(::GetNextDlgTabItem(form_, OnPanel(ZoomInButtonId), FALSE), OnPanel(BackgroundColorBoxId));
    for (int id : {ZoomOutButtonId, ZoomInButtonId, BackgroundColorBoxId})
        EXPECT_TRUE(::GetWindowLongW(OnPanel(id), GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(::GetWindowLongW(text_, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(NotesView, FontsOfThePanelAndTheTextBox) {
    LOGFONTW iconTitle{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof iconTitle, &iconTitle, 0));
    for (int id : {Label1Id, ZoomOutButtonId, ZoomLabelId, ZoomInButtonId, BackgroundColorBoxId}) {
        auto font = reinterpret_cast<HFONT>(::SendMessageW(OnPanel(id), WM_GETFONT, 0, 0));
        ASSERT_TRUE(font) << id;
        LOGFONTW used{};
        ASSERT_TRUE(::GetObjectW(font, sizeof used, &used));
        EXPECT_EQ(std::wstring(used.lfFaceName), iconTitle.lfFaceName) << id;
        EXPECT_EQ(used.lfHeight, iconTitle.lfHeight) << id;
    }
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    ::SendMessageW(text_, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(std::wstring(format.szFaceName), L"Segoe UI");
    EXPECT_EQ(format.yHeight, 13 * 1440 / 96) << "13 pixels in twips";
    EXPECT_TRUE(format.dwEffects & CFE_AUTOCOLOR) << "window-text colour";
}

TEST_F(NotesView, TextBoxStartsWritableWhiteWithAVerticalScrollBarOnly) {
    wchar_t className[64] = {};
    ::GetClassNameW(text_, className, 64);
    EXPECT_TRUE(::lstrcmpiW(className, L"RICHEDIT50W") == 0 || ::lstrcmpiW(className, L"RichEdit20W") == 0) << className;
    EXPECT_FALSE(ReadOnly());
    EXPECT_EQ(TextBackground(), RGB(255, 255, 255));
    std::wstring lines;
    for (int i = 0; i < 200; ++i) lines += L"a long line of notes that fills the box from side to side " + std::to_wstring(i) + L"\r\n";
    ::SetWindowTextW(text_, lines.c_str());
    PumpMessages(100);
    const LONG style = ::GetWindowLongW(text_, GWL_STYLE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_TRUE(style & ES_MULTILINE);
}

TEST_F(NotesView, TheTabKeyInsertsATab) {
    EXPECT_TRUE(::SendMessageW(text_, WM_GETDLGCODE, VK_TAB, 0) & (DLGC_WANTTAB | DLGC_WANTALLKEYS))
        << "the box keeps the Tab key instead of moving on";
    ::SendMessageW(text_, WM_CHAR, L'a', 0);
    ::SendMessageW(text_, WM_CHAR, L'\t', 0);
    ::SendMessageW(text_, WM_CHAR, L'b', 0);
    EXPECT_EQ(Text(), L"a\tb");
}

TEST_F(NotesView, TheTextBoxHasTheFocusWhenTheViewIsActivatedAndTheLastControlAfterThat) {
    api_.ShowNotesView(view_);
    ::SetActiveWindow(form_);
    EXPECT_EQ(::GetFocus(), text_) << "the keys go to the notes without a click";

    HWND box = OnPanel(BackgroundColorBoxId);
    ::SetFocus(box);
    vx::UniqueHwnd other(::CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                           nullptr, nullptr, nullptr, nullptr));
    ::SetActiveWindow(other.get());
    ASSERT_NE(::GetActiveWindow(), form_);
    ::SetActiveWindow(form_);
    EXPECT_EQ(::GetFocus(), box) << "coming back, the control used last has the focus again";
}

// Pixels of the panel's own painting that differ from its background.
int PanelCaptionPixels(HWND panel) {
    RECT client{};
    ::GetClientRect(panel, &client);
    const auto pixels = vx::test::PixelsOf(client.right, client.bottom, [&](HDC dc) {
        ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        ::SendMessageW(panel, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        return true;
    });
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const std::uint32_t background = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p != background; }));
}

TEST_F(NotesView, APanelCaptionIsDrawnInThePanelsFont) {
    EXPECT_EQ(PanelCaptionPixels(panel_), 0) << "no caption, nothing drawn";
    ::SetWindowTextW(panel_, L"Panel caption");
    EXPECT_GT(PanelCaptionPixels(panel_), 20);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(panel_, WM_GETFONT, 0, 0));
    EXPECT_NE(font, nullptr);
    EXPECT_EQ(font, reinterpret_cast<HFONT>(::SendMessageW(OnPanel(ZoomInButtonId), WM_GETFONT, 0, 0)))
        << "the panel and its controls share the form's font";
}

TEST_F(NotesView, ZoomStepsAndLimits) {
    Click(ZoomOutButtonId, 3);
    EXPECT_EQ(ZoomLabel(), L"70%");
    EXPECT_EQ(Zoom(), std::make_pair(7, 10)) << "drawn at 7/10 of its size";
    Click(ZoomInButtonId, 12);
    EXPECT_EQ(ZoomLabel(), L"190%");
    EXPECT_EQ(Zoom(), std::make_pair(19, 10));
    Click(ZoomInButtonId, 611);
    EXPECT_EQ(ZoomLabel(), L"6300%");
    EXPECT_EQ(Zoom(), std::make_pair(630, 10));
    Click(ZoomInButtonId);
    EXPECT_EQ(ZoomLabel(), L"6300%") << "no step beyond 6300%";
    EXPECT_EQ(Zoom(), std::make_pair(630, 10));
    Click(ZoomOutButtonId, 629);
    EXPECT_EQ(ZoomLabel(), L"10%");
    EXPECT_EQ(Zoom(), std::make_pair(1, 10));
    Click(ZoomOutButtonId);
    EXPECT_EQ(ZoomLabel(), L"10%") << "no step below 10%";
    EXPECT_EQ(Zoom(), std::make_pair(1, 10));
}

TEST_F(NotesView, RealButtonClicksZoom) {
    api_.ShowNotesView(view_);
    PumpMessages(100);
    ::SendMessageW(OnPanel(ZoomInButtonId), BM_CLICK, 0, 0);
    EXPECT_EQ(ZoomLabel(), L"110%");
    ::SendMessageW(OnPanel(ZoomOutButtonId), BM_CLICK, 0, 0);
    ::SendMessageW(OnPanel(ZoomOutButtonId), BM_CLICK, 0, 0);
    EXPECT_EQ(ZoomLabel(), L"90%");
}

class NotesViewPaste : public NotesView {
protected:
    vx::OleInitGuard ole_;  // the host is an OLE application; the rich-edit paste goes through OLE
};

TEST_F(NotesViewPaste, PastesTheFormattedClipboardNotTheArgumentAndEmptiesTheClipboard) {
    ASSERT_TRUE(vx::support::PutNotesOnClipboard(form_, "{\\rtf1\\ansi {\\b Bold} plain}", L"plain text only"));
    api_.SetNotesText(view_, L"the argument is not shown");
    EXPECT_EQ(Text(), L"Bold plain");
    ::SendMessageW(text_, EM_SETSEL, 0, 4);
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_BOLD;
    ::SendMessageW(text_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_TRUE(format.dwEffects & CFE_BOLD) << "the pasted text keeps its formatting";
    EXPECT_EQ(::CountClipboardFormats(), 0) << "the clipboard is emptied";
    EXPECT_TRUE(ReadOnly());
}

TEST_F(NotesViewPaste, NewNotesReplaceTheOldAndKeepTheZoom) {
    Click(ZoomOutButtonId, 3);
    ASSERT_TRUE(vx::support::PutNotesOnClipboard(form_, "{\\rtf1\\ansi first}", L""));
    api_.SetNotesText(view_, L"");
    ASSERT_TRUE(vx::support::PutNotesOnClipboard(form_, "", L"second"));
    api_.SetNotesText(view_, L"");
    EXPECT_EQ(Text(), L"second");
    EXPECT_EQ(Zoom(), std::make_pair(7, 10));
    EXPECT_EQ(ZoomLabel(), L"70%");
    EXPECT_TRUE(ReadOnly());
}

TEST_F(NotesViewPaste, AnEmptyClipboardLeavesTheBoxEmptyAndReadOnly) {
    ASSERT_TRUE(vx::support::PutNotesOnClipboard(form_, "{\\rtf1\\ansi old}", L""));
    api_.SetNotesText(view_, L"");
    ASSERT_EQ(Text(), L"old");
    ASSERT_TRUE(vx::support::PutNotesOnClipboard(form_, "", L""));
    api_.SetNotesText(view_, L"text argument");
    EXPECT_EQ(Text(), L"");
    EXPECT_TRUE(ReadOnly());
}

TEST_F(NotesView, ColourBoxListsPlainNamesWithWhiteChosen) {
    HWND box = OnPanel(BackgroundColorBoxId);
    EXPECT_TRUE(::GetWindowLongW(box, GWL_STYLE) & CBS_OWNERDRAWFIXED);
    EXPECT_EQ(::SendMessageW(box, CB_GETCOUNT, 0, 0), 50);
    auto item = [&](WPARAM index) {
        wchar_t name[64] = {};
        ::SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(name));
        return std::wstring(name);
    };
    EXPECT_EQ(item(0), L"Black");
    EXPECT_EQ(item(16), L"Money Green");
    EXPECT_EQ(item(20), L"Scroll Bar");
    EXPECT_EQ(item(::SendMessageW(box, CB_GETCURSEL, 0, 0)), L"White");
}

TEST_F(NotesView, ChosenColourChangesOnlyTheTextBoxAndLeavesItReadOnly) {
    ChooseColor(L"Red");
    EXPECT_TRUE(ReadOnly()) << "even before any text was set";
    EXPECT_EQ(TextBackground(), RGB(255, 0, 0));

    api_.ShowNotesView(view_);
    ScreenCapture capture(form_);
    RECT text = RectInParent(text_);
    EXPECT_EQ(capture.At(text.left + 40, text.top + 60), 0xFF0000u) << "text box in the colour";
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const std::uint32_t faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    EXPECT_EQ(capture.At(2, 2), faceRgb) << "the panel keeps its own colour";
    EXPECT_EQ(capture.At(600, 38), faceRgb);
    // The closed colour box shows the chosen colour's swatch.
    const RECT box = RectInParent(OnPanel(BackgroundColorBoxId));
    EXPECT_EQ(capture.At(box.left + 8, (box.top + box.bottom) / 2), 0xFF0000u);
}

TEST_F(NotesView, SystemColoursAreReadFromTheSystem) {
    ChooseColor(L"Button Face");
    EXPECT_EQ(TextBackground(), ::GetSysColor(COLOR_BTNFACE));
    ChooseColor(L"Info Background");
    EXPECT_EQ(TextBackground(), ::GetSysColor(COLOR_INFOBK));
}

TEST_F(NotesView, TitleShowAndHideKeepTheState) {
    api_.SetNotesTitle(view_, L"Slide 3 of 12");
    EXPECT_EQ(WindowText(form_), L"Slide 3 of 12");
    Click(ZoomInButtonId, 2);
    ChooseColor(L"Yellow");
    api_.ShowNotesView(view_);
    EXPECT_TRUE(::IsWindowVisible(form_));
    api_.HideNotesView(view_);
    EXPECT_FALSE(::IsWindowVisible(form_));
    api_.ShowNotesView(view_);
    EXPECT_TRUE(::IsWindowVisible(form_));
    EXPECT_EQ(ZoomLabel(), L"120%");
    EXPECT_EQ(TextBackground(), RGB(255, 255, 0));
    EXPECT_EQ(WindowText(form_), L"Slide 3 of 12");
}

TEST(NotesViewHandles, ZeroUnknownAndDestroyedHandlesDoNothing) {
    VistaplxApi api;
    api.DestroyNotesView(0);
    api.SetNotesTitle(0, L"x");
    api.ShowNotesView(0);
    const Handle view = api.CreateNotesView(0, 0, 700, 500);
    ASSERT_NE(view, 0u);
    HWND form = ThreadWindowsOfClass(L"TNotesForm").at(0);
    for (Handle other : {view + 1, view - 1, static_cast<Handle>(reinterpret_cast<std::uintptr_t>(form))}) {
        api.SetNotesTitle(other, L"not mine");
        api.ShowNotesView(other);
        api.SetNotesText(other, L"");
        api.DestroyNotesView(other);
    }
    EXPECT_EQ(WindowText(form), L"Notes");
    EXPECT_FALSE(::IsWindowVisible(form));
    api.DestroyNotesView(view);
    EXPECT_FALSE(::IsWindow(form));
    api.SetNotesTitle(view, L"destroyed");
    api.ShowNotesView(view);
    api.HideNotesView(view);
    api.DestroyNotesView(view);
    EXPECT_TRUE(ThreadWindowsOfClass(L"TNotesForm").empty());
}

TEST(NotesViewHandles, SeveralViewsAreIndependent) {
    VistaplxApi api;
    const Handle a = api.CreateNotesView(0, 0, 700, 500), b = api.CreateNotesView(100, 100, 700, 500);
    ASSERT_NE(a, b);
    api.SetNotesTitle(a, L"first");
    api.SetNotesTitle(b, L"second");
    api.DestroyNotesView(a);
    auto windows = ThreadWindowsOfClass(L"TNotesForm");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(WindowText(windows[0]), L"second");
    api.DestroyNotesView(b);
}

}  // namespace
