// Every export called with what a careless or broken caller might pass: null where a null is
// allowed, handles that name no window or no library object, 1 MB texts and lone surrogates. The
// process must survive, the results must be the neutral ones, and the library must still work.
#include "tests/support/SlideShowWindows.h"
#include "support/VistaplxApi.h"
#include "tests/windows/robustness/Hostile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace vx::support;
using namespace vx::test;

namespace {

class Hostile : public ::testing::Test {
protected:
    VistaplxApi api;

    // The library still does its work after the hostile calls: it takes a slide-show window under
    // the guard and gives it back.
    void ExpectStillWorking() {
        TestWindows shows;
        HWND wnd = shows.Create();
        api.StartVistaplexSession();
        EXPECT_EQ(api.RegisterSlideShowWindow(wnd), 0xFFFFu);
        TestWindows::Reset(wnd);
        ::SendMessageW(wnd, WM_SETFOCUS, 0, 0);
        EXPECT_EQ(::SendMessageW(wnd, kEchoMessage, 0, 0), 4242);
        EXPECT_EQ(TestWindows::Log(wnd).Count(WM_SETFOCUS), 0);
        EXPECT_EQ(api.DeregisterSlideShowWindow(wnd), 0xFFFFFFFFu);
        api.EndVistaplexSession();
    }
};

std::vector<HWND> DeadWindows() { return {nullptr, GarbageWindow(), DestroyedWindow(), reinterpret_cast<HWND>(-1)}; }

TEST_F(Hostile, GuardExportsRefuseWindowsThatDoNotExist) {
    for (int session = 0; session < 2; ++session) {
        if (session == 1) api.StartVistaplexSession();
        for (HWND wnd : DeadWindows()) {
            EXPECT_EQ(api.RegisterSlideShowWindow(wnd), 0u) << wnd;
            EXPECT_EQ(api.DeregisterSlideShowWindow(wnd), 0u) << wnd;
            api.SwitchToWindow(wnd);
        }
        EXPECT_NE(api.VistaplexSlideShowStarted(), 0u) << "no slide-show window exists to be taken";
        api.VistaplexSlideShowsTerminated();
    }
    api.EndVistaplexSession();
    api.EndVistaplexSession();
    api.VistaplexSlideShowsTerminated();
    api.InitializeVistaplex();
    api.ShutdownVistaplex();
    api.ShutdownVistaplex();
    ExpectStillWorking();
}

TEST_F(Hostile, GuardedWindowDestroyedInsideTheSession) {
    TestWindows shows;
    HWND doomed = shows.Create();
    HWND survivor = shows.Create(250, 0);
    api.StartVistaplexSession();
    ASSERT_EQ(api.RegisterSlideShowWindow(doomed), 0xFFFFu);
    ASSERT_EQ(api.RegisterSlideShowWindow(survivor), 0xFFFFu);
    ::DestroyWindow(doomed);  // its last messages pass through the guard

    EXPECT_EQ(::SendMessageW(survivor, kEchoMessage, 0, 0), 4242);
    api.VistaplexSlideShowsTerminated();  // restores a procedure on a window that is gone
    EXPECT_EQ(api.DeregisterSlideShowWindow(doomed), 0xFFFFFFFFu) << "the entry is kept until deregistered";
    EXPECT_EQ(api.DeregisterSlideShowWindow(doomed), 0u);
    api.EndVistaplexSession();
    EXPECT_EQ(::SendMessageW(survivor, kEchoMessage, 0, 0), 4242);
}

TEST_F(Hostile, SessionReplacedWhileWindowsAreGuarded) {
    TestWindows shows;
    HWND wnd = shows.Create();
    api.StartVistaplexSession();
    ASSERT_EQ(api.RegisterSlideShowWindow(wnd), 0xFFFFu);
    api.StartVistaplexSession();  // a second session replaces the first
    api.EndVistaplexSession();
    TestWindows::Reset(wnd);
    EXPECT_EQ(::SendMessageW(wnd, kEchoMessage, 0, 0), 4242) << "the window no longer reaches its own procedure";
    ::SendMessageW(wnd, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(TestWindows::Log(wnd).Count(kEchoMessage), 1);
}

TEST_F(Hostile, VariantsThatHoldNoSlideShowWindow) {
    std::vector<VARIANT> variants(6);
    for (VARIANT& v : variants) ::VariantInit(&v);
    variants[1].vt = VT_NULL;
    variants[2].vt = VT_I4;
    variants[2].lVal = 0x12345;
    const vx::UniqueBstr text(::SysAllocString(L"not a window"));
    variants[3].vt = VT_BSTR;
    variants[3].bstrVal = text.get();
    variants[4].vt = VT_DISPATCH;  // a null object reference
    variants[4].pdispVal = nullptr;
    IDispatch* nothing = nullptr;
    variants[5].vt = VT_DISPATCH | VT_BYREF;
    variants[5].ppdispVal = &nothing;

    for (VARIANT& v : variants) {
        VARIANT copy = v;
        EXPECT_EQ(api.GetSSWHandle(&copy), 0u) << "variant type " << v.vt;
        copy = v;
        api.SetVistaplexExtents(&copy, 0, 0, 100, 100);
        copy = v;
        api.SetVistaplexExtents(&copy, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -5, -5);
    }
    EXPECT_STREQ(variants[3].bstrVal, L"not a window") << "the caller's variant was changed";
    ExpectStillWorking();
}

TEST_F(Hostile, FittingDegenerateSizes) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    constexpr float most = std::numeric_limits<float>::max(), least = std::numeric_limits<float>::denorm_min();
    struct Case {
        float wc, hc, wb, hb, width, height;
    };
    // A size that is zero, negative, infinite or not a number fits to nothing; finite extremes
    // fit without overflow or a division by zero reaching the result.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {4, 3, 0, 0, 0, 0},
        {0, 0, 1280, 1024, 0, 0},
        {-0.0f, 3, 1280, 1024, 0, 0},
        {-4, 3, 1280, 1024, 0, 0},
        {4, 3, 1280, -1024, 0, 0},
        {nan, 3, 1280, 1024, 0, 0},
        {4, nan, 1280, 1024, 0, 0},
        {4, 3, nan, 1024, 0, 0},
        {4, 3, 1280, nan, 0, 0},
        {inf, inf, 1280, 1024, 0, 0},
        {4, 3, inf, 1024, 0, 0},
        {4, 3, 1280, -inf, 0, 0},
        {least, least, 1280, 1024, 1024, 1024},  // the smallest square still fills the box's height
        {most, most, 1280, 1024, 1024, 1024},
        {most, 1, most, 1, most, 1},             // the box's own shape fills it exactly
        {most, least, 1280, 1024, 1280, 0},      // too flat to keep a pixel of height
    };
    for (const Case& c : cases) {
        float width = 7, height = 7;
        api.FitInBox(c.wc, c.hc, c.wb, c.hb, &width, &height);
        EXPECT_EQ(width, c.width) << c.wc << "x" << c.hc << " into " << c.wb << "x" << c.hb;
        EXPECT_EQ(height, c.height) << c.wc << "x" << c.hc << " into " << c.wb << "x" << c.hb;
    }
    ExpectStillWorking();
}

TEST_F(Hostile, TextWidthOfHostileTextsAndFonts) {
    EXPECT_EQ(api.GetTextWidth(nullptr, nullptr, 12), 0u);
    EXPECT_EQ(api.GetTextWidth(nullptr, L"Arial", 12), 0u);
    EXPECT_EQ(api.GetTextWidth(L"", L"Arial", 12), 0u);
    const std::wstring huge = HugeText();
    const std::wstring& lone = LoneSurrogates();
    for (int size : {0, -12, 12, 100000, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        for (const wchar_t* text : {L"Vistaplex", lone.c_str(), huge.c_str()}) {
            const auto width = api.GetTextWidth(text, huge.c_str(), size);  // a 1 MB face name
            EXPECT_LE(width, 0xFFFFFFFFu) << "a 32-bit result was not zero-extended";
            EXPECT_LE(api.GetTextWidth(text, lone.c_str(), size), 0xFFFFFFFFu);
        }
    }
    EXPECT_GT(api.GetTextWidth(L"Vistaplex", L"Arial", 12), 0u);
    EXPECT_GT(api.GetTextWidth(lone.c_str(), L"Arial", 12), 0u) << "lone surrogates are measured like any unit";
    ExpectStillWorking();
}

TEST_F(Hostile, MonitorExportsWithExtremeNumbers) {
    const auto count = static_cast<int>(api.GetMonitorCount());
    struct Rect {
        int l = -77, t = -77, w = -77, h = -77;
        bool operator==(const Rect&) const = default;
    };
    auto info = [&](int number) {
        Rect r;
        api.GetMonitorInfo(number, &r.l, &r.t, &r.w, &r.h);
        return r;
    };
    EXPECT_TRUE(info(std::numeric_limits<int>::min()) == info(1));
    EXPECT_TRUE(info(0) == info(1));
    EXPECT_TRUE(info(std::numeric_limits<int>::max()) == info(count > 0 ? count : 1));
    EXPECT_EQ(api.GetMonitorCount(), static_cast<unsigned>(count));

    const ULONGLONG start = ::GetTickCount64();
    api.ShowMonitorNumbers(std::numeric_limits<int>::min());
    api.ShowMonitorNumbers(-1);
    api.ShowMonitorNumbers(0);
    EXPECT_LT(::GetTickCount64() - start, 20000u) << "zero and negative seconds wait for no tick";
}

TEST_F(Hostile, MessageTextsWithNullsHugeTextsAndLoneSurrogates) {
    EXPECT_EQ(api.GetLocaleCaptionWS(0, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(api.FormatLocaleCaptionWS(0, 0, nullptr, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(api.GetLocaleCaptionWS(0, 987654, L"default", nullptr), 7u) << "no entry: the default text";

    wchar_t small[4] = {L'q', L'q', L'q', L'q'};
    EXPECT_EQ(api.GetLocaleCaptionWS(-1, std::numeric_limits<int>::min(), nullptr, small), 0u);
    EXPECT_EQ(small[0], L'\0') << "an empty text is written as a lone NUL";
    EXPECT_EQ(small[1], L'q');

    const std::wstring& lone = LoneSurrogates();
    std::wstring buffer(lone.size() + 1, L'?');
    EXPECT_EQ(api.GetLocaleCaptionWS(0x7FFF, 987654, lone.c_str(), buffer.data()), lone.size());
    EXPECT_EQ(buffer, lone + L'\0') << "lone surrogates pass unchanged";

    const std::wstring huge = HugeText();
    std::vector<wchar_t> big(2 * kHugeLength + 2, L'?');
    EXPECT_EQ(api.GetLocaleCaptionWS(0x0409, 987654, huge.c_str(), nullptr), kHugeLength);
    EXPECT_EQ(api.GetLocaleCaptionWS(0x0409, 987654, huge.c_str(), big.data()), kHugeLength);
    EXPECT_EQ(std::wstring(big.data()), huge);
    EXPECT_EQ(api.FormatLocaleCaptionWS(0x0409, 987654, L"%s1%%s2%", big.data(), huge.c_str(), huge.c_str()),
              2 * kHugeLength);
    EXPECT_EQ(big[2 * kHugeLength], L'\0');
    EXPECT_EQ(big[2 * kHugeLength + 1], L'?') << "written past the text's NUL";
}

TEST_F(Hostile, MessageBoxesWithHostileOwnersAndTexts) {
    BoxCloser closer;
    EXPECT_EQ(api.ShowMessageDialog(0x0409, nullptr, L"text", L"caption", 1, MB_OK), static_cast<unsigned>(IDOK));
    const std::wstring& lone = LoneSurrogates();
    for (HWND owner : {GarbageWindow(), DestroyedWindow(), reinterpret_cast<HWND>(-1)}) {
        const auto result = api.ShowMessageDialog(0x0409, owner, L"text", L"caption", 1, MB_OK);
        EXPECT_TRUE(result == 0u || result == IDOK) << "result " << result << " for owner " << owner;
    }
    EXPECT_EQ(api.ShowMessageDialog(0x0409, nullptr, nullptr, nullptr, 1, MB_OK), static_cast<unsigned>(IDOK));
    EXPECT_EQ(api.ShowMessageDialog(0x0409, nullptr, lone.c_str(), lone.c_str(), 1, MB_OK), static_cast<unsigned>(IDOK));
    EXPECT_EQ(api.FormatMessageDialog(0x0409, nullptr, nullptr, nullptr, nullptr, 1, MB_OK), static_cast<unsigned>(IDOK));
    EXPECT_EQ(api.FormatMessageDialog(0x0409, nullptr, L"%s1%", lone.c_str(), lone.c_str(), 1, MB_OK),
              static_cast<unsigned>(IDOK));
}

TEST_F(Hostile, FolderExportsWithHugeTextsAndLoneSurrogates) {
    std::vector<wchar_t> buffer(2 * kHugeLength + 16, L'?');
    ASSERT_EQ(api.RelativePath(L"C:\\a\\b.txt", L"C:\\A\\c.txt", buffer.data()), 5u);
    EXPECT_STREQ(buffer.data(), L"c.txt");
    const std::wstring huge = HugePath();
    const auto length = api.RelativePath(huge.c_str(), huge.c_str(), buffer.data());
    ASSERT_LE(length, buffer.size() - 1);
    EXPECT_EQ(buffer[length], L'\0');
    const auto nulls = api.RelativePath(nullptr, nullptr, buffer.data());
    EXPECT_EQ(nulls, 0u);
    const std::wstring& lone = LoneSurrogates();
    api.RelativePath(lone.c_str(), lone.c_str(), buffer.data());
    EXPECT_LE(api.GetMessagesFolder(buffer.data()), 0xFFFFFFFFu);
    EXPECT_LE(api.UserAppDataFolder(buffer.data()), 0xFFFFFFFFu);
    ExpectStillWorking();
}

TEST_F(Hostile, FileExportsWithHugeAndBrokenPaths) {
    wchar_t before[MAX_PATH + 1];
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH + 1, before), 0u);
    const std::wstring huge = HugePath();
    const std::wstring& lone = LoneSurrogates();
    // LForceMkDir walks up a missing path one folder at a time; under Wine a path of some thousand
    // units costs tens of milliseconds per level in the system's own path handling, so the long
    // paths go to every export but that one.
    const std::wstring longest = huge.substr(0, 32767);
    for (const wchar_t* path : {static_cast<const wchar_t*>(nullptr), L"", huge.c_str(), longest.c_str(), L"\\\\?\\",
                                L"::::", L"C:\\vx<bad>|name\\x"}) {
        api.LChDir(path);
        api.LMkDir(path);
        if (path != huge.c_str() && path != longest.c_str()) api.LForceMkDir(path);
        EXPECT_EQ(api.LFolderExists(path), 0u);
        EXPECT_EQ(api.LFileExists(path), 0u);
        api.LDeleteFile(path);
        api.CreateUnicodeIniFile(path);
    }
    wchar_t now[MAX_PATH + 1];
    ::GetCurrentDirectoryW(MAX_PATH + 1, now);
    EXPECT_STREQ(now, before) << "a broken path changed the current folder";

    // A file name with lone surrogates is created, found and deleted under the same name where the
    // file system takes such a name from the system's own call, and no file is made under another
    // name (lone surrogates turned into replacement characters) where it does not.
    wchar_t temp[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring probe = std::wstring(temp) + L"vx-probe-" + lone + L".ini";
    bool takesTheName = static_cast<bool>(
        vx::UniqueFileHandle(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)));
    takesTheName = takesTheName && ::DeleteFileW(probe.c_str());
    const std::wstring pattern = std::wstring(temp) + L"vx-hostile-*.ini";
    auto matching = [&pattern] {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        const vx::UniqueFindHandle find(::FindFirstFileW(pattern.c_str(), &found));
        if (find) {
            do names.emplace_back(found.cFileName);
            while (::FindNextFileW(find.get(), &found));
        }
        return names;
    };
    const std::vector<std::wstring> alreadyThere = matching();
    const std::wstring name = std::wstring(temp) + L"vx-hostile-" + lone + L".ini";
    api.CreateUnicodeIniFile(name.c_str());
    if (takesTheName) {
        EXPECT_EQ(api.LFileExists(name.c_str()), 0xFFFFu) << "not created under the name given";
        api.LDeleteFile(name.c_str());
    }
    EXPECT_EQ(api.LFileExists(name.c_str()), 0u);
    EXPECT_EQ(matching(), alreadyThere) << "a file was made under another name";
    ExpectStillWorking();
}

TEST_F(Hostile, PresenterExportsWithHandlesNeverCreated) {
    const std::wstring huge = HugeText();
    const std::wstring& lone = LoneSurrogates();
    for (std::uint64_t handle : kGarbageHandles) {
        api.SetNotesTitle(handle, L"title");
        api.SetNotesText(handle, huge.c_str());
        api.ShowNotesView(handle);
        api.HideNotesView(handle);
        api.DestroyNotesView(handle);
        api.UpdateSlidePreviewForm(handle, lone.c_str(), L"C:\\none.png");
        api.DestroySlidePreviewForm(handle);
    }
    for (auto call : {api.SetNotesTitle, api.SetNotesText}) call(0, L"zero");
    api.ShowNotesView(0);
    api.HideNotesView(0);
    api.DestroyNotesView(0);
    api.UpdateSlidePreviewForm(0, nullptr, nullptr);
    api.DestroySlidePreviewForm(0);
    ExpectStillWorking();
}

TEST_F(Hostile, PresenterExportsWithDestroyedHandlesAndHugeTexts) {
    const std::wstring huge = HugeText();
    const std::wstring& lone = LoneSurrogates();
    const auto notes = api.CreateNotesView(0, 0, 400, 300);
    const auto preview = api.CreateSlidePreviewForm(0, 0, 400, 300);
    ASSERT_NE(notes, 0u);
    ASSERT_NE(preview, 0u);
    api.SetNotesTitle(notes, huge.c_str());
    api.SetNotesTitle(notes, lone.c_str());
    api.SetNotesTitle(notes, nullptr);
    api.SetNotesText(notes, nullptr);
    api.ShowNotesView(notes);
    api.HideNotesView(notes);
    api.DestroyNotesView(notes);
    api.UpdateSlidePreviewForm(preview, huge.c_str(), huge.c_str());
    api.UpdateSlidePreviewForm(preview, lone.c_str(), lone.c_str());
    api.UpdateSlidePreviewForm(preview, nullptr, nullptr);
    api.DestroySlidePreviewForm(preview);
    // The same handles again, now that their objects are gone.
    api.SetNotesTitle(notes, L"late");
    api.SetNotesText(notes, L"late");
    api.ShowNotesView(notes);
    api.HideNotesView(notes);
    api.DestroyNotesView(notes);
    api.UpdateSlidePreviewForm(preview, L"late", nullptr);
    api.DestroySlidePreviewForm(preview);
    ExpectStillWorking();
}

}  // namespace
