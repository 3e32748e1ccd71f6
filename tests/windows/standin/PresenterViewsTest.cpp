// The presenter's notes view and slide preview opened from the ribbon follow the first show as
// VistaplexControl moves it: the notes of the current slide, copied from the host with their
// formatting, and a picture of the next slide that the host exported.
#include "common/Latin1Text.h"
#include "support/ForeignDialogs.h"
#include "tests/windows/standin/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace vx::support;
using namespace vx::test;

namespace {

// The text of the notes view's rich-edit box, its paragraphs joined with "|".
std::wstring NotesText(HWND notes) {
    HWND box = nullptr;
    for (HWND child = ::GetWindow(notes, GW_CHILD); child && !box; child = ::GetWindow(child, GW_HWNDNEXT))
        if (::_wcsnicmp(ClassOf(child).c_str(), L"RichEdit", 8) == 0) box = child;
    std::wstring text = ForeignText(box);
    std::wstring joined;
    for (wchar_t c : text) {
        if (c == L'\n') continue;
        joined += c == L'\r' ? L'|' : c;
    }
    while (!joined.empty() && joined.back() == L'|') joined.pop_back();
    return joined;
}

std::string Narrow(const std::wstring& text) { return vx::NarrowToAscii(text, '?'); }

using PresenterViews = HostTest;

TEST_F(PresenterViews, NotesAndPreviewFollowTheSlideChangesOfTheController) {
    const std::wstring deck = Deck(L"Presenter.pptx");
    ASSERT_EQ(RunMacro(L"VistaplexLaunchShow", {Arg::TextRef(deck), Arg::IntRef(2), Arg::IntRef(1), Arg::BoolRef(true)}), S_OK);
    ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK);
    ASSERT_EQ(Press(L"OnSlidePreview", L"VistaplexSlidePreview"), S_OK);
    HWND notes = nullptr, preview = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (notes = ForeignWindowOfClass(L"TNotesForm")) != nullptr; }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return (preview = ForeignWindowOfClass(L"TSlidePreviewForm")) != nullptr; }, 10000));

    const struct {
        const wchar_t* command;  // VistaplexControl's arguments; null: the show as it started
        int slide;
    } steps[] = {{nullptr, 1}, {L"next 1", 2}, {L"next 1", 3}, {L"slideindex 1 7", 7}, {L"last 1", 10}, {L"first 1", 1}};
    for (const auto& step : steps) {
        if (step.command) {
            ASSERT_EQ(RunProgram(L"\"" + BinFolder() + L"VistaplexControl.exe\" " + step.command), 0u);
        }
        const std::wstring slide = std::to_wstring(step.slide);
        const std::wstring next = std::to_wstring(std::min(step.slide + 1, 10));
        const std::wstring notesTitle = L"Presenter - " + slide + L" / 10";
        const std::wstring notesText = L"Notes of slide " + slide + L"|Speaker notes for \u201CPresenter\u201D.";
        const std::wstring previewTitle = L"Presenter - " + next + L" / 10";
        EXPECT_TRUE(WaitUntil(
            [&] { return ForeignText(notes) == notesTitle && NotesText(notes) == notesText && ForeignText(preview) == previewTitle; },
            5000))
            << "slide " << step.slide << ": notes \"" << Narrow(ForeignText(notes)) << "\" \"" << Narrow(NotesText(notes))
            << "\", preview \"" << Narrow(ForeignText(preview)) << "\"";
    }
    // The notes came through the host's notes page and clipboard; the preview from its export.
    EXPECT_TRUE(JournalHas("model\tSlide.NotesPage\tMETHOD|PROPERTYGET"));
    EXPECT_TRUE(JournalHas("model\tTextRange.Copy\tMETHOD"));
    bool exported = false;
    for (const std::string& line : Journal())
        exported = exported || (line.rfind("model\tSlide.Export\tMETHOD\tBSTR=", 0) == 0 &&
                                line.find("\tBSTR=\"BMP\"\tI4=640\tI4=480") != std::string::npos);
    EXPECT_TRUE(exported);

    // Pressed again, each closes.
    ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK);
    ASSERT_EQ(Press(L"OnSlidePreview", L"VistaplexSlidePreview"), S_OK);
    EXPECT_TRUE(WaitUntil([] { return !ForeignWindowOfClass(L"TNotesForm") && !ForeignWindowOfClass(L"TSlidePreviewForm"); }, 5000));
    EXPECT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
}

// The toggle buttons' getPressed says whether each view is open: not before, pressed once
// opened, not after closing; a press that asks for the state the view already has changes nothing.
TEST_F(PresenterViews, TheTogglesPressedStateSaysWhetherTheViewIsOpen) {
    const std::wstring deck = Deck(L"Presenter.pptx");
    ASSERT_EQ(RunMacro(L"VistaplexLaunchShow", {Arg::TextRef(deck), Arg::IntRef(2), Arg::IntRef(1), Arg::BoolRef(true)}), S_OK);
    struct Look {
        std::optional<bool> notes, preview;
        bool notesWindow = false;
    };
    auto look = [&] {
        return Look{Pressed(L"GetPresenterNotesPressed", L"VistaplexPresenterNotes"),
                    Pressed(L"GetSlidePreviewPressed", L"VistaplexSlidePreview"),
                    ForeignWindowOfClass(L"TNotesForm") != nullptr};
    };
    std::vector<Look> seen{look()};
    ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK);
    seen.push_back(look());
    ASSERT_EQ(Press(L"OnSlidePreview", L"VistaplexSlidePreview"), S_OK);
    ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK);
    seen.push_back(look());
    ASSERT_EQ(Press(L"OnSlidePreview", L"VistaplexSlidePreview"), S_OK);
    seen.push_back(look());
    ASSERT_EQ(seen.size(), 4u);
    const std::vector<std::optional<bool>> notes{seen[0].notes, seen[1].notes, seen[2].notes, seen[3].notes};
    const std::vector<std::optional<bool>> preview{seen[0].preview, seen[1].preview, seen[2].preview, seen[3].preview};
    EXPECT_EQ(notes, (std::vector<std::optional<bool>>{false, true, false, false}));
    EXPECT_EQ(preview, (std::vector<std::optional<bool>>{false, false, true, false}));
    EXPECT_TRUE(seen[1].notesWindow);
    EXPECT_FALSE(seen[3].notesWindow);
    EXPECT_TRUE(JournalHas("ribbon\tOnPresenterNotes\t\"VistaplexPresenterNotes\"\t-1"));
    EXPECT_TRUE(JournalHas("ribbon\tGetPresenterNotesPressed\t\"VistaplexPresenterNotes\"\t-1"));
    EXPECT_TRUE(JournalHas("ribbon\tOnPresenterNotes\t\"VistaplexPresenterNotes\"\t0"));
}

// The ribbon keeps a toggle's getPressed answer until the add-in invalidates the button through the
// IRibbonUI that onLoad gave it: once when a view opens, once when it closes, whether through the
// button or because the user closed its window (the button then comes up).
TEST_F(PresenterViews, EveryOpeningAndClosingInvalidatesTheToggleButton) {
    const std::wstring deck = Deck(L"Presenter.pptx");
    ASSERT_EQ(RunMacro(L"VistaplexLaunchShow", {Arg::TextRef(deck), Arg::IntRef(2), Arg::IntRef(1), Arg::BoolRef(true)}), S_OK);
    EXPECT_TRUE(JournalHas("ribbon\tOnRibbonLoad"));
    const auto invalidations = [&](const char* id) {
        // "model" within a call into the add-in, "call" from its timer, which the host's loop runs.
        const std::string call = std::string("\tIRibbonUI.InvalidateControl\tMETHOD\tBSTR=\"") + id + "\"";
        const std::vector<std::string> lines = Journal();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line == "model" + call || line == "call" + call; });
    };
    EXPECT_EQ(invalidations("VistaplexPresenterNotes"), 0) << "nothing opened or closed yet";

    struct Step {
        const char* what;
        std::function<void()> act;
        bool pressed;
        long notesInvalidated, previewInvalidated;
    } const steps[] = {
        {"notes opened", [&] { ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK); }, true, 1, 0},
        {"notes closed by the button", [&] { ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK); }, false, 2, 0},
        {"notes opened again", [&] { ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK); }, true, 3, 0},
        {"notes window closed by the user",
         [&] {
             HWND notes = nullptr;
             ASSERT_TRUE(WaitUntil([&] { return (notes = ForeignWindowOfClass(L"TNotesForm")) != nullptr; }, 10000));
             ::PostMessageW(notes, WM_CLOSE, 0, 0);
             ASSERT_TRUE(WaitUntil([&] { return invalidations("VistaplexPresenterNotes") == 4; }, 10000));
         },
         false, 4, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(invalidations("VistaplexPresenterNotes"), step.notesInvalidated) << step.what;
        EXPECT_EQ(invalidations("VistaplexSlidePreview"), step.previewInvalidated) << step.what;
        EXPECT_EQ(Pressed(L"GetPresenterNotesPressed", L"VistaplexPresenterNotes"), step.pressed) << step.what;
    }
    ASSERT_EQ(Press(L"OnSlidePreview", L"VistaplexSlidePreview"), S_OK);
    EXPECT_EQ(invalidations("VistaplexSlidePreview"), 1);
    ASSERT_EQ(Press(L"OnSlidePreview", L"VistaplexSlidePreview"), S_OK);
    EXPECT_EQ(invalidations("VistaplexSlidePreview"), 2);
    EXPECT_EQ(Pressed(L"GetSlidePreviewPressed", L"VistaplexSlidePreview"), false);
    EXPECT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
}

// With two shows running, the notes view asks which row to follow. Chosen row 2, it follows row 2
// while row 1 moves and row 2 does not, then row 2's move; when row 2's show ends, it says so.
TEST_F(PresenterViews, NotesFollowTheRowChosenAndSayWhenItsShowEnds) {
    const std::wstring first = Deck(L"Presenter.pptx"), second = Deck(L"Second.pptx");
    ASSERT_EQ(RunMacro(L"VistaplexLaunchShow", {Arg::TextRef(first), Arg::IntRef(2), Arg::IntRef(1), Arg::BoolRef(true)}), S_OK);
    ASSERT_EQ(RunMacro(L"VistaplexLaunchShow", {Arg::TextRef(second), Arg::IntRef(3), Arg::IntRef(1), Arg::BoolRef(true)}), S_OK);
    std::wstring choiceTitle;
    {
        ForeignDialogScript answer(L"Presenter Views", [&](HWND dialog) {
            choiceTitle = ForeignText(dialog);
            Keyboard(dialog).Tap(VK_DOWN).Tap(VK_RETURN);  // row 2
        });
        ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK);
    }
    EXPECT_EQ(choiceTitle, L"Presenter Views");
    HWND notes = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (notes = ForeignWindowOfClass(L"TNotesForm")) != nullptr; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return ForeignText(notes) == L"Second - 1 / 10"; }, 5000)) << Narrow(ForeignText(notes));

    ASSERT_EQ(RunProgram(L"\"" + BinFolder() + L"VistaplexControl.exe\" next 1"), 0u);
    ASSERT_EQ(RunProgram(L"\"" + BinFolder() + L"VistaplexControl.exe\" next 1"), 0u);
    ASSERT_EQ(RunProgram(L"\"" + BinFolder() + L"VistaplexControl.exe\" next 2"), 0u);
    // Row 1 is on slide 3 by now; the view shows row 2's second slide and never row 1's.
    EXPECT_TRUE(WaitUntil([&] { return ForeignText(notes) == L"Second - 2 / 10"; }, 5000)) << Narrow(ForeignText(notes));
    EXPECT_TRUE(JournalHas("ribbon\tOnPresenterNotes\t\"VistaplexPresenterNotes\"\t-1"));

    // The presenter ends row 2's show.
    const auto windows = LinesStartingWith(Status(), "status\twindow\trow=2\t");
    ASSERT_EQ(windows.size(), 1u);
    ::PostMessageW(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(Field(windows[0], "hwnd"), nullptr, 16))),
                   WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return ForeignText(notes) == L"The show of row 2 has ended."; }, 5000))
        << Narrow(ForeignText(notes));
    ASSERT_EQ(Press(L"OnPresenterNotes", L"VistaplexPresenterNotes"), S_OK);
}

}  // namespace
