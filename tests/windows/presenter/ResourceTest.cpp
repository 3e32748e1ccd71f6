// Creating and destroying notes views and slide previews gives back every GDI and USER object.
#include "support/VistaplxApi.h"
#include "tests/windows/presenter/PresenterTestSupport.h"

#include <richedit.h>

#include <gtest/gtest.h>

using namespace vx::support;
using namespace vx::test;

namespace {

// One notes view through its whole life: created, titled, zoomed, coloured, perhaps shown and painted.
void NotesViewLifetime(VistaplxApi& api, bool paint) {
    const Handle view = api.CreateNotesView(10, 10, 700, 500);
    ASSERT_NE(view, 0u);
    HWND form = ThreadWindowsOfClass(L"TNotesForm").back();
    HWND panel = ::GetDlgItem(form, 2);
    api.SetNotesTitle(view, L"notes");
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(4, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(panel, 4)));
    ::SendMessageW(::GetDlgItem(panel, 5), CB_SETCURSEL, 9, 0);
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(5, CBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(panel, 5)));
    if (paint) {
        api.ShowNotesView(view);
        ::RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        api.HideNotesView(view);
    }
    api.DestroyNotesView(view);
}

// One slide preview through its whole life: created with a picture, perhaps painted.
void SlidePreviewLifetime(VistaplxApi& api, const std::filesystem::path& picture, bool paint) {
    const Handle preview = api.CreateSlidePreviewForm(10, 10, 400, 300);
    ASSERT_NE(preview, 0u);
    api.UpdateSlidePreviewForm(preview, L"slide", picture.c_str());
    if (paint)
        ::RedrawWindow(ThreadWindowsOfClass(L"TSlidePreviewForm").back(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    api.DestroySlidePreviewForm(preview);
}

TEST(PresenterResources, AThousandViewsAndPreviewsLeaveTheObjectCountsWhereTheyStarted) {
    VistaplxApi api;
    ScratchFolder folder;
    const auto picture = folder / L"slide.png";
    {
        GdiplusForTests gdiplus;
        WriteSolidPicture(picture, L"image/png", 64, 48, 0x3366CC);
    }
    // A first round loads what stays loaded for the process: libraries, classes, font caches.
    NotesViewLifetime(api, true);
    SlidePreviewLifetime(api, picture, true);
    PumpMessages(100);
    const std::size_t gdi = GdiObjectCount(), user = UserObjectCount();

    // 500 of each: a thousand windows of the library made and freed. Every 25th is also shown
    // and painted, so the drawing paths are part of the count.
    for (int i = 0; i < 500; ++i) {
        NotesViewLifetime(api, i % 25 == 0);
        SlidePreviewLifetime(api, picture, i % 25 == 0);
        if (HasFatalFailure()) return;
    }
    PumpMessages(100);
    EXPECT_EQ(GdiObjectCount(), gdi);
    EXPECT_EQ(UserObjectCount(), user);
}

TEST(PresenterResources, ObjectCountsSeeWhatAViewHolds) {
    // The counts are not blind: a live view and a live preview show up in both.
    VistaplxApi api;
    const std::size_t gdi = GdiObjectCount(), user = UserObjectCount();
    const Handle view = api.CreateNotesView(10, 10, 700, 500);
    const Handle preview = api.CreateSlidePreviewForm(10, 10, 400, 300);
    EXPECT_GT(GdiObjectCount(), gdi);
    EXPECT_GE(UserObjectCount(), user + 9) << "the form, the panel, the text box and six controls on the panel";
    api.DestroyNotesView(view);
    api.DestroySlidePreviewForm(preview);
}

}  // namespace
