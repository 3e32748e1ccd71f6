// The stand-in host through COM automation, as the programs and script clients reach it.
#include "common/WinFile.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/SlideShowWindows.h"
#include "support/VistaplxApi.h"
#include "tests/windows/standin/HostFixture.h"

#include <gtest/gtest.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

using namespace vx::support;
using namespace vx::test;

namespace {

struct Bounds {
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};

std::vector<Bounds> MonitorTable() {
    VistaplxApi api;
    std::vector<Bounds> monitors;
    const int count = static_cast<int>(api.GetMonitorCount());
    for (int n = 1; n <= count; ++n) {
        Bounds b{};
        api.GetMonitorInfo(n, &b.left, &b.top, &b.width, &b.height);
        monitors.push_back(b);
    }
    return monitors;
}

Bounds WindowBounds(HWND wnd) {
    RECT r{};
    ::GetWindowRect(wnd, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Top-level windows of a class that belong to another process than this one.
std::vector<HWND> ForeignWindowsOfClass(const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    ::EnumWindows(
        [](HWND wnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[130];
            DWORD process = 0;
            ::GetWindowThreadProcessId(wnd, &process);
            if (::GetClassNameW(wnd, name, 130) && ::wcscmp(name, s->className) == 0 && process != ::GetCurrentProcessId())
                s->found.push_back(wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND HandleOf(const std::string& statusLine) {
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(std::stoull(Field(statusLine, "hwnd"), nullptr, 16)));
}

// The most memory the stand-in host's process has held at once, in bytes; 0 when it is not found.
std::uint64_t HostPeakWorkingSet() {
    vx::UniqueHandle processes(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{sizeof entry};
    for (BOOL more = ::Process32FirstW(processes.get(), &entry); more; more = ::Process32NextW(processes.get(), &entry)) {
        if (::_wcsicmp(entry.szExeFile, L"VistaplexHost.exe") != 0) continue;
        vx::UniqueHandle host(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        PROCESS_MEMORY_COUNTERS counters{};
        if (host && ::K32GetProcessMemoryInfo(host.get(), &counters, sizeof counters)) return counters.PeakWorkingSetSize;
    }
    return 0;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() > end) return false;
        PumpFor(100);
    }
    return true;
}

TEST_F(HostTest, AnswersVersionVisibleAndAddInsByNameAndJournalsEachCall) {
    host_ = CreateHost();
    ASSERT_TRUE(host_);
    CallResult version;
    Call(host_.get(), L"Version", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, version);
    ASSERT_EQ(version.hr, S_OK);
    ASSERT_EQ(version.result.get()->vt, VT_BSTR);
    EXPECT_STREQ(version.result.get()->bstrVal, L"16.0");

    CallResult visible;
    Call(host_.get(), L"Visible", DISPATCH_PROPERTYPUT, {Arg::Bool(true)}, visible);
    EXPECT_EQ(visible.hr, S_OK);
    CallResult readVisible;
    Call(host_.get(), L"Visible", DISPATCH_PROPERTYGET, {}, readVisible);
    EXPECT_EQ(readVisible.result.get()->vt, VT_BOOL);
    EXPECT_EQ(readVisible.result.get()->boolVal, VARIANT_TRUE);

    CallResult addIns;
    Call(host_.get(), L"AddIns", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, addIns);
    ASSERT_EQ(addIns.result.get()->vt, VT_DISPATCH);
    CallResult item;
    Call(addIns.result.get()->pdispVal, L"Item", DISPATCH_METHOD, {Arg::Text(L"Vistaplex")}, item);
    ASSERT_EQ(item.hr, S_OK);
    ASSERT_EQ(item.result.get()->vt, VT_DISPATCH);
    EXPECT_NE(item.result.get()->pdispVal, nullptr);

    // Names are matched without regard to case; unknown ones fail and are journalled.
    CallResult lower;
    Call(host_.get(), L"version", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, lower);
    EXPECT_EQ(lower.hr, S_OK);
    CallResult unknown;
    Call(host_.get(), L"ActiveWindow", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, unknown);
    EXPECT_EQ(unknown.hr, DISP_E_UNKNOWNNAME);

    EXPECT_TRUE(JournalHas("host\tstarted\t-Embedding"));
    EXPECT_TRUE(JournalHas("call\tVersion\tMETHOD|PROPERTYGET"));
    EXPECT_TRUE(JournalHas("call\tVisible\tPROPERTYPUT\tBOOL=-1"));
    EXPECT_TRUE(JournalHas("call\tVisible\tPROPERTYGET"));
    EXPECT_TRUE(JournalHas("call\tAddIns\tMETHOD|PROPERTYGET"));
    EXPECT_TRUE(JournalHas("call\tItem\tMETHOD\tBSTR=\"Vistaplex\""));
    EXPECT_TRUE(JournalHas("fail\tActiveWindow\t0x80020006"));
}

// A put must name its value DISPID_PROPERTYPUT and nothing else may name an argument, as real
// automation servers insist, so a program that gets this wrong fails against the stand-in too.
TEST_F(HostTest, RefusesAPutWithoutItsNamedValueAndNamedArgumentsElsewhere) {
    host_ = CreateHost();
    ASSERT_TRUE(host_);
    auto invoke = [&](const wchar_t* member, WORD flags, DISPID* named, UINT namedCount) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR name = const_cast<LPOLESTR>(member);
        EXPECT_EQ(host_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        VARIANT value;
        ::VariantInit(&value);
        value.vt = VT_BOOL;
        value.boolVal = VARIANT_TRUE;
        DISPPARAMS params{&value, named, 1, namedCount};
        vx::UniqueVariant result;
        return host_->Invoke(id, IID_NULL, 0, flags, &params, result.put(), nullptr, nullptr);
    };
    DISPID put = DISPID_PROPERTYPUT, first = 0;
    EXPECT_EQ(invoke(L"Visible", DISPATCH_PROPERTYPUT, nullptr, 0), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(invoke(L"Visible", DISPATCH_PROPERTYPUT, &first, 1), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(invoke(L"Visible", DISPATCH_PROPERTYPUT, &put, 1), S_OK);
    EXPECT_EQ(invoke(L"Quit", DISPATCH_METHOD, &first, 1), DISP_E_NONAMEDARGS);
}

TEST_F(HostTest, JournalsEveryArgumentEncodingOfRun) {
    host_ = CreateHost();
    ASSERT_TRUE(host_);
    // The controller: macro text and row by reference, the flag by value.
    CallResult controller;
    Call(host_.get(), L"Run", DISPATCH_METHOD,
         {Arg::TextRef(L"Vistaplex.ppam!ChangeSlideToBlack"), Arg::IntRef(2), Arg::Bool(false)}, controller);
    EXPECT_EQ(controller.hr, S_OK);
    EXPECT_TRUE(JournalHas("call\tRun\tMETHOD\tBSTR|BYREF=\"Vistaplex.ppam!ChangeSlideToBlack\"\tI4|BYREF=2\tBOOL=0"));
    // The add-in's export receives the row by reference and the flag by value, converted.
    EXPECT_TRUE(JournalHas("addin\tChangeSlideToBlack\t2\t0"));

    CallResult index;
    Call(host_.get(), L"Run", DISPATCH_METHOD, {Arg::TextRef(L"Vistaplex.ppam!GotoSlideIndex"), Arg::IntRef(3), Arg::IntRef(7)},
         index);
    EXPECT_EQ(index.hr, S_OK);
    EXPECT_TRUE(JournalHas("call\tRun\tMETHOD\tBSTR|BYREF=\"Vistaplex.ppam!GotoSlideIndex\"\tI4|BYREF=3\tI4|BYREF=7"));

    // A script client: every argument a reference to a variant.
    CallResult script;
    Call(host_.get(), L"Run", DISPATCH_METHOD,
         {Arg::Text(L"Vistaplex.ppam!PauseResumeSlideShow"), Arg::ScriptRef(Arg::Int(1)), Arg::ScriptRef(Arg::Bool(true))},
         script);
    EXPECT_EQ(script.hr, S_OK);
    EXPECT_TRUE(JournalHas("call\tRun\tMETHOD\tBSTR=\"Vistaplex.ppam!PauseResumeSlideShow\"\tVARIANT|BYREF:I4=1\tVARIANT|BYREF:BOOL=-1"));
    EXPECT_TRUE(JournalHas("addin\tPauseResumeSlideShow\t1\t-1"));

    // A launcher: macro text by value, file by reference, numbers by reference, flag by reference;
    // the file name's quote, backslash and tab are escaped. No such file can exist: the add-in
    // tells the presenter in a box, and Run itself succeeds, as the package's macro does.
    CallResult launch;
    {
        vx::test::MessageBoxWatcher box({.caption = L"Vistaplex"}, IDOK);
        Call(host_.get(), L"Run", DISPATCH_METHOD,
             {Arg::Text(L"Vistaplex.ppam!VistaplexLaunchShow"), Arg::TextRef(L"C:\\decks\\\"Q3\"\tplan.pptx"), Arg::IntRef(1),
              Arg::IntRef(1), Arg::BoolRef(true)},
             launch);
        ASSERT_TRUE(box.Result());
        EXPECT_EQ(box.Result()->text.rfind(L"The presentation \"C:\\decks\\\"Q3\"\tplan.pptx\" could not be opened.", 0), 0u)
            << std::string(box.Result()->text.begin(), box.Result()->text.end());
    }
    EXPECT_EQ(launch.hr, S_OK);
    EXPECT_TRUE(JournalHas("model-fail\tPresentations.Open\t0x80004005"));
    EXPECT_TRUE(JournalHas("call\tRun\tMETHOD\tBSTR=\"Vistaplex.ppam!VistaplexLaunchShow\"\tBSTR|BYREF=\"C:\\\\decks\\\\\\\"Q3\\\"\\tplan.pptx\"\t"
                           "I4|BYREF=1\tI4|BYREF=1\tBOOL|BYREF=-1"));

    CallResult quit;
    Call(host_.get(), L"Quit", DISPATCH_METHOD, {}, quit);
    EXPECT_EQ(quit.hr, S_OK);
    EXPECT_TRUE(JournalHas("call\tQuit\tMETHOD"));
}

TEST_F(HostTest, IsOneSharedInstanceFoundByGetActiveObject) {
    host_ = CreateHost();
    ASSERT_TRUE(host_);
    vx::ComPtr<IUnknown> running;
    ASSERT_EQ(::GetActiveObject(vx::product::kStandInClsid, nullptr, running.put()), S_OK);
    vx::ComPtr<IUnknown> created, second;
    ASSERT_EQ(host_.query(IID_IUnknown, created), S_OK);
    vx::ComPtr<IDispatch> again = CreateHost();
    ASSERT_EQ(again.query(IID_IUnknown, second), S_OK);
    // COM identity: the same object answers all three.
    EXPECT_EQ(running.get(), created.get());
    EXPECT_EQ(second.get(), created.get());
    // Only one host was started.
    int started = 0;
    for (const std::string& line : Journal()) started += line.rfind("host\tstarted", 0) == 0;
    EXPECT_EQ(started, 1);
}

TEST_F(HostTest, SettingsChangeVersionAddInPresenceAndRunFailures) {
    host_ = CreateHost();
    ASSERT_TRUE(host_);

    // A host before 12.0 loads the older package; macros of the other package do not exist.
    SetSetting(L"Version", L"11.0");
    CallResult version;
    Call(host_.get(), L"Version", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, version);
    EXPECT_STREQ(version.result.get()->bstrVal, L"11.0");
    CallResult oldPackage;
    Call(host_.get(), L"Run", DISPATCH_METHOD, {Arg::Text(L"Vistaplex.ppa!GotoFirstSlide"), Arg::IntRef(1)}, oldPackage);
    EXPECT_EQ(oldPackage.hr, S_OK);
    EXPECT_EQ(RunMacro(L"GotoFirstSlide", {Arg::IntRef(1)}), DISP_E_EXCEPTION);
    SetSetting(L"Version", L"16.0");

    // The add-in absent: AddIns.Item gives an empty variant and its macros cannot be run.
    SetSetting(L"AddInLoaded", 0u);
    CallResult addIns;
    Call(host_.get(), L"AddIns", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, addIns);
    CallResult item;
    Call(addIns.result.get()->pdispVal, L"Item", DISPATCH_METHOD, {Arg::Text(L"Vistaplex")}, item);
    EXPECT_EQ(item.hr, S_OK);
    EXPECT_EQ(item.result.get()->vt, VT_EMPTY);
    CallResult absent;
    Call(host_.get(), L"Run", DISPATCH_METHOD, {Arg::Text(L"Vistaplex.ppam!ExitVistaplexSession")}, absent);
    EXPECT_EQ(absent.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(absent.exception.scode, vx::host::kMacroNotFound);
    SetSetting(L"AddInLoaded", 1u);

    // Run failing with a given code, carried in the exception information with a description.
    const struct {
        const wchar_t* setting;
        HRESULT scode;
        const char* journalled;
    } failures[] = {{L"0x80048240", vx::host::kMacroNotFound, "fail\tRun\t0x80048240"},
                    {L"0x80004005", E_FAIL, "fail\tRun\t0x80004005"}};
    for (const auto& failure : failures) {
        SetSetting(L"RunFailure", failure.setting);
        CallResult run;
        Call(host_.get(), L"Run", DISPATCH_METHOD, {Arg::Text(L"Vistaplex.ppam!ExitVistaplexSession")}, run);
        EXPECT_EQ(run.hr, DISP_E_EXCEPTION);
        EXPECT_EQ(run.exception.scode, failure.scode);
        ASSERT_NE(run.exception.bstrDescription, nullptr);
        EXPECT_GT(::SysStringLen(run.exception.bstrDescription), 0u);
        EXPECT_TRUE(JournalHas(failure.journalled));
    }
    SetSetting(L"RunFailure", L"");
    CallResult works;
    Call(host_.get(), L"Run", DISPATCH_METHOD, {Arg::Text(L"Vistaplex.ppam!ExitVistaplexSession")}, works);
    EXPECT_EQ(works.hr, S_OK);
}

// The add-in as an item of AddIns: Loaded, AutoLoad and Registered read and write MsoTriState
// values (msoTrue -1, msoFalse 0). Registered but not loaded, it is still an item, and neither
// its macros nor its ribbon are there.
class AddInItemTest : public HostTest {
protected:
    static constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    vx::ComPtr<IDispatch> AddIn() {
        CallResult item;
        Call(host_.get(), L"AddIns", kGet, {Arg::Text(L"vistaplex")}, item);
        if (FAILED(item.hr) || item.result.get()->vt != VT_DISPATCH || !item.result.get()->pdispVal) return {};
        return vx::ComPtr<IDispatch>(item.result.get()->pdispVal);
    }
    // The property's value, or a marker when it is not an MsoTriState.
    long Read(const wchar_t* property) {
        vx::ComPtr<IDispatch> addIn = AddIn();
        if (!addIn) return 999;
        CallResult value;
        Call(addIn.get(), property, DISPATCH_PROPERTYGET, {}, value);
        return value.hr == S_OK && value.result.get()->vt == VT_I4 ? value.result.get()->lVal : 999;
    }
    HRESULT Put(const wchar_t* property, std::int32_t value) {
        vx::ComPtr<IDispatch> addIn = AddIn();
        if (!addIn) return E_POINTER;
        CallResult put;
        Call(addIn.get(), property, DISPATCH_PROPERTYPUT, {Arg::Int(value)}, put);
        return put.hr;
    }
};

TEST_F(AddInItemTest, LoadedAutoLoadAndRegisteredAreTriStatesThatKeepWhatIsPut) {
    host_ = CreateHost();
    ASSERT_TRUE(host_);
    EXPECT_EQ(Read(L"Loaded"), -1);
    EXPECT_EQ(Read(L"AutoLoad"), -1);
    EXPECT_EQ(Read(L"Registered"), -1);

    // Registered but not loaded: listed, Loaded msoFalse, no macro and no ribbon.
    SetSetting(L"AddInUnloaded", 1u);
    ASSERT_TRUE(AddIn());
    CallResult count;
    Call(host_.get(), L"AddIns", kGet, {}, count);
    CallResult counted;
    Call(count.result.get()->pdispVal, L"Count", kGet, {}, counted);
    EXPECT_EQ(counted.result.get()->lVal, 1);
    EXPECT_EQ(Read(L"Loaded"), 0);
    EXPECT_EQ(Read(L"Registered"), -1);
    CallResult run;
    Call(host_.get(), L"Run", DISPATCH_METHOD, {Arg::Text(L"Vistaplex.ppam!ExitVistaplexSession")}, run);
    EXPECT_EQ(run.hr, DISP_E_EXCEPTION);
    EXPECT_EQ(run.exception.scode, vx::host::kMacroNotFound);
    EXPECT_NE(Press(L"OnEndSession", L"EndSession"), S_OK);

    // Loading it again by its property makes its macros runnable.
    EXPECT_EQ(Put(L"Loaded", -1), S_OK);
    EXPECT_EQ(Read(L"Loaded"), -1);
    EXPECT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);

    // Each put is kept; AutoLoad msoTrue registers the add-in as well.
    const struct {
        const wchar_t* property;
        std::int32_t value;
        long autoLoad, registered;
    } puts[] = {{L"Registered", 0, -1, 0}, {L"AutoLoad", 0, 0, 0}, {L"AutoLoad", -1, -1, -1}, {L"Registered", 0, -1, 0}};
    for (const auto& put : puts) {
        EXPECT_EQ(Put(put.property, put.value), S_OK);
        EXPECT_EQ(Read(L"AutoLoad"), put.autoLoad);
        EXPECT_EQ(Read(L"Registered"), put.registered);
    }
    EXPECT_TRUE(JournalHas("call\tAddIns\tMETHOD|PROPERTYGET\tBSTR=\"vistaplex\""));
    EXPECT_TRUE(JournalHas("call\tLoaded\tPROPERTYPUT\tI4=-1"));
}

TEST_F(HostTest, CreationIsRefusedWhenNotRegisteredAndNoRunningHostIsFound) {
    vx::ComPtr<IUnknown> running;
    EXPECT_NE(::GetActiveObject(vx::product::kStandInClsid, nullptr, running.put()), S_OK);
    ASSERT_EQ(RunHost(L"/unregserver"), 0u);
    CLSID clsid{};
    EXPECT_NE(::CLSIDFromProgID(vx::host::kProgId, &clsid), S_OK);
    vx::ComPtr<IDispatch> refused;
    EXPECT_NE(::CoCreateInstance(vx::product::kStandInClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, refused.put_void()), S_OK);
    EXPECT_FALSE(refused);
    ASSERT_EQ(RunHost(L"/regserver"), 0u);
    EXPECT_TRUE(CreateHost());
}

TEST_F(HostTest, EndsByItselfWhenNoClientHoldsItAndNoShowRuns) {
    host_ = CreateHost();
    ASSERT_TRUE(host_);
    CallResult version;
    Call(host_.get(), L"Version", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, version);
    vx::UniqueHandle running(::OpenMutexW(SYNCHRONIZE, FALSE, vx::product::kStandInRunningMutex));
    ASSERT_TRUE(running);
    host_.reset();
    const DWORD waited = ::WaitForSingleObject(running.get(), 20000);
    EXPECT_TRUE(waited == WAIT_ABANDONED || waited == WAIT_OBJECT_0);
    EXPECT_TRUE(JournalHas("host\tended\tno client and no show"));
}

class ShowTest : public HostTest {
protected:
    std::vector<Bounds> monitors_ = MonitorTable();

    HRESULT LaunchShow(const std::wstring& file, int from, int count) {
        std::vector<Arg> arguments;
        arguments.push_back(Arg::TextRef(file));
        arguments.push_back(Arg::IntRef(from));
        arguments.push_back(Arg::IntRef(count));
        arguments.push_back(Arg::BoolRef(true));
        return RunMacro(L"VistaplexLaunchShow", std::move(arguments));
    }
    HRESULT RowMacro(const std::wstring& macro, int row) {
        std::vector<Arg> arguments;
        arguments.push_back(Arg::IntRef(row));
        return RunMacro(macro, std::move(arguments));
    }
    HRESULT RowMacro(const std::wstring& macro, int row, bool flag) {
        std::vector<Arg> arguments;
        arguments.push_back(Arg::IntRef(row));
        arguments.push_back(Arg::Bool(flag));
        return RunMacro(macro, std::move(arguments));
    }
};

TEST_F(ShowTest, LaunchedShowPutsOneScreenClassWindowOfTheHostOnEachMonitorAndExitRemovesThem) {
    ASSERT_GE(monitors_.size(), 1u);
    const int count = static_cast<int>(monitors_.size());
    const std::wstring deck = Deck(L"Opening.pptx");
    ASSERT_EQ(LaunchShow(deck, 1, count), S_OK);

    const auto windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), monitors_.size());
    std::vector<Bounds> placed;
    for (const std::string& line : windows) {
        HWND wnd = HandleOf(line);
        wchar_t name[130];
        ASSERT_GT(::GetClassNameW(wnd, name, 130), 0);
        EXPECT_STREQ(name, L"screenClass");
        DWORD process = 0;
        ::GetWindowThreadProcessId(wnd, &process);
        EXPECT_NE(process, ::GetCurrentProcessId());
        EXPECT_EQ(Field(line, "row"), "1");
        placed.push_back(WindowBounds(wnd));
    }
    EXPECT_EQ(placed, monitors_);
    EXPECT_EQ(ForeignWindowsOfClass(L"screenClass").size(), monitors_.size());
    EXPECT_TRUE(JournalHas("addin\tVistaplexLaunchShow\t" + Quoted(deck) + "\t1\t" + std::to_string(count) + "\t-1"));
    // One presentation per monitor: opened read-only, untitled and without a window, its show
    // run from the first to the last slide, its window read by the library.
    int opened = 0, run = 0, handles = 0;
    for (const std::string& line : Journal()) {
        opened += line == "model\tPresentations.Open\tMETHOD\tBSTR=" + Quoted(deck) + "\tI4=-1\tI4=-1\tI4=0";
        run += line == "model\tSlideShowSettings.Run\tMETHOD";
        handles += line == "model\tSlideShowWindow.HWND\tVTABLE";
    }
    EXPECT_EQ(opened, count);
    EXPECT_EQ(run, count);
    EXPECT_GE(handles, count);

    ASSERT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
    EXPECT_TRUE(WaitUntil([] { return ForeignWindowsOfClass(L"screenClass").empty(); }));
    EXPECT_TRUE(JournalHas("model\tSlideShowView.Exit\tMETHOD"));
    EXPECT_TRUE(JournalHas("model\tPresentation.Close\tMETHOD"));
    EXPECT_EQ(LinesStartingWith(Status(), "status\tsession\tclosed").size(), 1u);
}

TEST_F(ShowTest, GuardKeepsActivationAndFocusFromTheShowWindowsWhileAnotherWindowIsActive) {
    ASSERT_EQ(LaunchShow(Deck(L"Guarded.pptx"), 1, static_cast<int>(monitors_.size())), S_OK);
    const auto before = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_FALSE(before.empty());
    for (const std::string& line : before) {
        // Putting the window under the guard told it once that it has the focus.
        EXPECT_GE(std::stoi(Field(line, "setfocus")), 1) << line;
    }

    // Another window becomes active and takes the focus; the focus pulse ticks meanwhile.
    TestWindows others(L"StandInTestOther");
    HWND other = others.Create(100, 100, 300, 200);
    ::SetForegroundWindow(other);
    ::SetActiveWindow(other);
    ::SetFocus(other);
    PumpFor(2500);
    ASSERT_EQ(::GetForegroundWindow(), other);
    ::ShowWindow(other, SW_HIDE);
    PumpFor(300);

    const auto after = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        for (const char* key : {"activate", "setfocus", "killfocus"})
            EXPECT_EQ(Field(after[i], key), Field(before[i], key)) << key << " of " << after[i];
}

TEST_F(ShowTest, SlideMacrosChangeWhatTheShowOfTheRowDisplays) {
    ASSERT_EQ(LaunchShow(Deck(L"First.pptx"), 1, 1), S_OK);
    ASSERT_EQ(LaunchShow(Deck(L"Second.pptx"), 1, 1), S_OK);
    const struct {
        std::wstring macro;
        int row;
        int flag;  // -1: no flag argument
        std::string slide, mode;
    } steps[] = {
        {L"GotoNextSlide", 2, -1, "2", "normal"},      {L"GotoLastSlide", 2, -1, "10", "normal"},
        {L"GotoPreviousSlide", 2, -1, "9", "normal"},  {L"GotoLastViewedSlide", 2, -1, "10", "normal"},
        {L"GotoFirstSlide", 2, -1, "1", "normal"},     {L"ChangeSlideToBlack", 2, 1, "1", "black"},
        {L"ChangeSlideToBlack", 2, 0, "1", "normal"},  {L"ChangeSlideToWhite", 2, 1, "1", "white"},
        {L"PauseResumeSlideShow", 2, 1, "1", "paused"}, {L"PauseResumeSlideShow", 2, 0, "1", "normal"},
    };
    for (const auto& step : steps) {
        const HRESULT hr = step.flag < 0 ? RowMacro(step.macro, step.row) : RowMacro(step.macro, step.row, step.flag != 0);
        ASSERT_EQ(hr, S_OK);
        const auto shows = LinesStartingWith(Status(), "status\tshow\t");
        ASSERT_EQ(shows.size(), 2u);
        EXPECT_EQ(Field(shows[1], "slide"), step.slide) << std::string(step.macro.begin(), step.macro.end());
        EXPECT_EQ(Field(shows[1], "mode"), step.mode) << std::string(step.macro.begin(), step.macro.end());
        EXPECT_EQ(Field(shows[0], "slide"), "1");  // row 1 is left alone
        EXPECT_EQ(Field(shows[0], "mode"), "normal");
    }
    std::vector<Arg> index;
    index.push_back(Arg::IntRef(2));
    index.push_back(Arg::IntRef(7));
    ASSERT_EQ(RunMacro(L"GotoSlideIndex", std::move(index)), S_OK);
    EXPECT_EQ(Field(LinesStartingWith(Status(), "status\tshow\t")[1], "slide"), "7");

    // Row 0 reaches every show; a row with no show changes nothing.
    ASSERT_EQ(RowMacro(L"ChangeSlideToWhite", 0, true), S_OK);
    for (const std::string& show : LinesStartingWith(Status(), "status\tshow\t")) EXPECT_EQ(Field(show, "mode"), "white");
    const std::size_t before = Journal().size();
    ASSERT_EQ(RowMacro(L"GotoNextSlide", 3), S_OK);
    const auto after = Journal();
    ASSERT_GT(after.size(), before);
    for (std::size_t i = before; i < after.size(); ++i) EXPECT_NE(after[i].rfind("model\tSlideShowView.Next", 0), 0u) << after[i];
    const auto shows = LinesStartingWith(Status(), "status\tshow\t");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(Field(shows[0], "slide"), "1");
    EXPECT_EQ(Field(shows[1], "slide"), "7");
}

TEST_F(ShowTest, TiledWallSpansTheBlockOfMonitorsWithOneWindow) {
    const int columns = static_cast<int>(monitors_.size());
    std::vector<Arg> arguments;
    arguments.push_back(Arg::TextRef(Deck(L"Wall.pptx")));
    arguments.push_back(Arg::IntRef(columns));
    arguments.push_back(Arg::IntRef(1));
    ASSERT_EQ(RunMacro(L"TiledWallLaunchShow", std::move(arguments)), S_OK);
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const Bounds& b : monitors_) {
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.left + b.width);
        bottom = std::max(bottom, b.top + b.height);
    }
    const auto windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(WindowBounds(HandleOf(windows[0])), (Bounds{left, top, right - left, bottom - top}));
    EXPECT_EQ(Field(LinesStartingWith(Status(), "status\tshow\t")[0], "kind"), "tiledwall");
}

TEST_F(ShowTest, SessionFileStartsItsShowsAndTickerAndExitEndsThemAll) {
    const std::wstring folder = BinFolder();
    const std::wstring sessionFile = folder + L"standin-party.vxs";
    const std::wstring tickerFile = folder + L"standin-news.txt";
    {
        vx::UniqueFileHandle news(::CreateFileW(tickerFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        const char text[] = "Doors open at nine\r\nCoffee in the foyer\r\n";
        DWORD written = 0;
        ::WriteFile(news.get(), text, sizeof text - 1, &written, nullptr);
        vx::UniqueFileHandle session(::CreateFileW(sessionFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        const char lines[] = "# party\r\nshow|decks\\Welcome.pptx|1|1\r\ncrawl|standin-news.txt|1\r\nbogus line\r\n";
        ::WriteFile(session.get(), lines, sizeof lines - 1, &written, nullptr);
    }
    Deck(L"Welcome.pptx");
    std::vector<Arg> arguments;
    arguments.push_back(Arg::TextRef(sessionFile));
    arguments.push_back(Arg::BoolRef(true));
    {
        // The line that does not fit is skipped, and the presenter is told which.
        vx::test::MessageBoxWatcher box({.caption = L"Vistaplex"}, IDOK);
        ASSERT_EQ(RunMacro(L"VistaplexLaunchSession", std::move(arguments)), S_OK);
        ASSERT_TRUE(box.Result());
        EXPECT_NE(box.Result()->text.find(L"line 4: unknown kind \"bogus line\""), std::wstring::npos);
    }

    const auto status = Status();
    const auto shows = LinesStartingWith(status, "status\tshow\t");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(Field(shows[0], "title"), "\"Welcome\"");
    const auto tickers = LinesStartingWith(status, "status\tticker\t");
    ASSERT_EQ(tickers.size(), 1u);
    EXPECT_EQ(ForeignWindowsOfClass(L"VistaplexTicker").size(), 1u);

    ASSERT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
    EXPECT_TRUE(WaitUntil([] {
        return ForeignWindowsOfClass(L"screenClass").empty() && ForeignWindowsOfClass(L"VistaplexTicker").empty();
    }));
    ::DeleteFileW(sessionFile.c_str());
    ::DeleteFileW(tickerFile.c_str());

    // A session file that cannot be read, however much of it could, is a box for the presenter and
    // starts nothing; an entry whose presentation is missing is a box, and the entries after it start.
    const std::string welcome = "show|Welcome.pptx|1|1\r\n";
    const auto padded = [&](std::size_t size) { return welcome + "#" + std::string(size - welcome.size() - 3, 'x') + "\r\n"; };
    std::string utf16 = "\xFF\xFE";
    for (char c : welcome) utf16 += {c, '\0'};
    const std::wstring decks = folder + L"decks\\";
    const struct {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no such file
        std::wstring message;              // how the box begins; empty: no box
        std::size_t shows;
        LONGLONG zerosTo = 0;              // the file made this long with zeros after its bytes
    } cases[] = {
        {"no such file", std::nullopt, L"The session file \"" + decks + L"standin-case.vxs\" could not be read.", 0},
        {"1 MiB", padded(1024 * 1024), L"", 1},
        {"1 MiB and 1 byte", padded(1024 * 1024 + 1), L"The session file \"" + decks + L"standin-case.vxs\" could not be read.", 0},
        {"malformed UTF-8", welcome + "# caf\xE9\r\n", L"The session file \"" + decks + L"standin-case.vxs\" could not be read.", 0},
        {"UTF-16 of an odd length", utf16 + "\r", L"The session file \"" + decks + L"standin-case.vxs\" could not be read.", 0},
        {"a missing presentation first", "show|Missing.pptx|1|1\r\n" + welcome,
         L"The presentation \"" + decks + L"Missing.pptx\" could not be opened.", 1},
        {"256 MiB", welcome, L"The session file \"" + decks + L"standin-case.vxs\" could not be read.", 0, 256 << 20},
    };
    for (const auto& c : cases) {
        const std::wstring file = decks + L"standin-case.vxs";
        ::DeleteFileW(file.c_str());
        if (c.bytes) TextDeck(L"standin-case.vxs", *c.bytes);
        if (c.zerosTo) {
            vx::UniqueFileHandle grown(::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(::SetFilePointerEx(grown.get(), LARGE_INTEGER{.QuadPart = c.zerosTo}, nullptr, FILE_BEGIN) &&
                        ::SetEndOfFile(grown.get()));
        }
        const std::uint64_t peakBefore = HostPeakWorkingSet();
        ASSERT_NE(peakBefore, 0u);
        std::vector<Arg> load;
        load.push_back(Arg::TextRef(file));
        load.push_back(Arg::BoolRef(true));
        if (c.message.empty()) {
            ASSERT_EQ(RunMacro(L"VistaplexLaunchSession", std::move(load)), S_OK) << c.what;
            EXPECT_TRUE(vx::test::FindMessageBoxes({.caption = L"Vistaplex"}).empty()) << c.what;
        } else {
            vx::test::MessageBoxWatcher box({.caption = L"Vistaplex"}, IDOK);
            ASSERT_EQ(RunMacro(L"VistaplexLaunchSession", std::move(load)), S_OK) << c.what;
            ASSERT_TRUE(box.Result()) << c.what;
            EXPECT_EQ(box.Result()->text.rfind(c.message, 0), 0u) << c.what << ": " << std::string(box.Result()->text.begin(), box.Result()->text.end());
        }
        const auto started = LinesStartingWith(Status(), "status\tshow\t");
        ASSERT_EQ(started.size(), c.shows) << c.what;
        if (c.shows == 1) EXPECT_EQ(Field(started[0], "title"), "\"Welcome\"") << c.what;
        // However long the file, no more of it than the limit is held.
        EXPECT_LT(HostPeakWorkingSet() - peakBefore, 64u << 20) << c.what;
        ASSERT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
        ::DeleteFileW(file.c_str());
    }
}

TEST_F(ShowTest, ScriptClientUnderTheScriptHostLaunchesAndControlsAShow) {
    const std::wstring deck = Deck(L"Scripted.pptx");
    const std::string deckText(deck.begin(), deck.end());  // an ASCII path
    EXPECT_EQ(RunScript("Set app = CreateObject(\"PowerPoint.Application\")\r\n"
                        "f = \"" + deckText + "\"\r\n"
                        "m = 1\r\nc = 1\r\ns = True\r\n"
                        "app.Run \"Vistaplex.ppam!VistaplexLaunchShow\", f, m, c, s\r\n"
                        "r = 1\r\n"
                        "app.Run \"Vistaplex.ppam!GotoLastSlide\", r\r\n"),
              0u);
    bool scriptArguments = false;
    for (const std::string& line : Journal())
        scriptArguments = scriptArguments ||
                          line.rfind("call\tRun\tMETHOD\tBSTR=\"Vistaplex.ppam!VistaplexLaunchShow\"\tVARIANT|BYREF:BSTR=" +
                                         Quoted(deck) + "\tVARIANT|BYREF:",
                                     0) == 0;
    EXPECT_TRUE(scriptArguments);
    const auto shows = LinesStartingWith(Status(), "status\tshow\t");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(Field(shows[0], "slide"), "10");
}


// The members scripts written for the host use most, exactly as its reference has them:
// SlideShowWindows (Count, Item, 1-based, also as SlideShowWindows(n)) and SlideShowView.Slide.
TEST_F(ShowTest, ScriptClientMovesShowsThroughSlideShowWindowsAndReadsTheSlideShown) {
    const std::wstring first = Deck(L"Alpha.pptx"), second = Deck(L"Beta.pptx");
    // Each check that fails ends the script with its own number; only the last line gives 100
    // (the script host ends a script that raises an error with 0).
    const std::string script =
        "Set app = CreateObject(\"PowerPoint.Application\")\r\n"
        "If app.SlideShowWindows.Count <> 0 Then WScript.Quit 1\r\n"
        "Set a = app.Presentations.Open(\"" + std::string(first.begin(), first.end()) + "\")\r\n"
        "Set b = app.Presentations.Open(\"" + std::string(second.begin(), second.end()) + "\")\r\n"
        "a.SlideShowSettings.Run\r\n"
        "b.SlideShowSettings.Run\r\n"
        "If app.SlideShowWindows.Count <> 2 Then WScript.Quit 2\r\n"
        "If app.SlideShowWindows(1).View.Slide.SlideIndex <> 1 Then WScript.Quit 3\r\n"
        "app.SlideShowWindows(1).View.Next\r\n"
        "app.SlideShowWindows(1).View.Next\r\n"
        "If app.SlideShowWindows(1).View.Slide.SlideIndex <> 3 Then WScript.Quit 4\r\n"
        "If app.SlideShowWindows.Item(2).View.Slide.SlideIndex <> 1 Then WScript.Quit 5\r\n"
        "If app.SlideShowWindows(1).View.Slide.Shapes.Item(1).TextFrame.TextRange.Text <> \"Alpha\" Then WScript.Quit 6\r\n"
        "If app.SlideShowWindows(2).View.Slide.Shapes.Item(1).TextFrame.TextRange.Text <> \"Beta\" Then WScript.Quit 7\r\n"
        "On Error Resume Next\r\n"
        "Set w = app.SlideShowWindows(3)\r\n"
        "If Err.Number = 0 Then WScript.Quit 8\r\n"
        "Err.Clear\r\n"
        "Set w = app.SlideShowWindows(0)\r\n"
        "If Err.Number = 0 Then WScript.Quit 9\r\n"
        "On Error GoTo 0\r\n"
        "a.SlideShowWindow.View.Exit\r\n"
        "If app.SlideShowWindows.Count <> 1 Then WScript.Quit 10\r\n"
        "If app.SlideShowWindows(1).View.Slide.Shapes.Item(1).TextFrame.TextRange.Text <> \"Beta\" Then WScript.Quit 11\r\n"
        "b.Close\r\n"
        "a.Close\r\n"
        "If app.SlideShowWindows.Count <> 0 Then WScript.Quit 12\r\n"
        "WScript.Quit 100\r\n";
    EXPECT_EQ(RunScript(script), 100u);
    EXPECT_TRUE(JournalHas("call\tSlideShowWindows\tMETHOD|PROPERTYGET"));
    EXPECT_TRUE(JournalHas("call\tSlideShowView.Slide\tMETHOD|PROPERTYGET"));
}

// Unloading the add-in runs its Auto_Close, which ends the running session.
TEST_F(ShowTest, UnloadingTheAddInEndsItsSession) {
    ASSERT_EQ(LaunchShow(Deck(L"Unloaded.pptx"), 1, 1), S_OK);
    ASSERT_EQ(LinesStartingWith(Status(), "status\tshow\t").size(), 1u);
    CallResult addIn;
    Call(host_.get(), L"AddIns", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Arg::Text(L"Vistaplex")}, addIn);
    ASSERT_EQ(addIn.result.get()->vt, VT_DISPATCH);
    CallResult unload;
    Call(addIn.result.get()->pdispVal, L"Loaded", DISPATCH_PROPERTYPUT, {Arg::Int(0)}, unload);
    EXPECT_EQ(unload.hr, S_OK);
    EXPECT_TRUE(JournalHas("model\tSlideShowView.Exit\tMETHOD"));
    EXPECT_TRUE(LinesStartingWith(Status(), "status\twindow\t").empty());
}

// ---- The add-in's core against the host's object model ----

class AddInTest : public ShowTest {
protected:
    // The journal lines of one kind written by the call, in order.
    std::vector<std::string> LinesOfCall(const std::function<void()>& call, const std::string& kind = "model") {
        const std::size_t before = Journal().size();
        call();
        std::vector<std::string> lines;
        const auto after = Journal();
        for (std::size_t i = before; i < after.size(); ++i)
            if (after[i].rfind(kind + "\t", 0) == 0) lines.push_back(after[i]);
        return lines;
    }
    std::string ShowStates() {
        if (!host_) host_ = CreateHost();
        CallResult call;
        Call(host_.get(), L"Run", DISPATCH_METHOD, {Arg::Text(L"Vistaplex.ppam!VistaplexShowStates")}, call);
        if (FAILED(call.hr) || call.result.get()->vt != VT_BSTR) return {};
        const std::wstring text(call.result.get()->bstrVal, ::SysStringLen(call.result.get()->bstrVal));
        return std::string(text.begin(), text.end());  // ASCII paths and titles only
    }
    HRESULT SaveSession(const std::wstring& file) {
        std::vector<Arg> save;
        save.push_back(Arg::TextRef(file));
        return RunMacro(L"VistaplexSaveSession", std::move(save));
    }
    // The running session saved as `name` in the decks folder and read back; the file is removed.
    void SavedSessionBytes(const wchar_t* name, std::string& bytes) {
        const std::wstring saved = BinFolder() + L"decks\\" + name;
        ASSERT_EQ(SaveSession(saved), S_OK);
        const bool read = vx::ReadWholeFile(saved.c_str(), FILE_SHARE_READ, bytes);
        ::DeleteFileW(saved.c_str());
        ASSERT_TRUE(read);
    }
    // Esc on a show window, as a user presses it: the window goes.
    static void PressEscOn(HWND window) {
        ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_TRUE(WaitUntil([window] { return !::IsWindow(window); }));
    }
    // GotoNextSlide on the row moves exactly one view, and no box comes up.
    void ExpectNextMovesOneView(int row) {
        const auto calls = LinesOfCall([&] { ASSERT_EQ(RowMacro(L"GotoNextSlide", row), S_OK); });
        EXPECT_TRUE(vx::test::FindMessageBoxes({.caption = L"Vistaplex"}).empty());
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "model\tSlideShowView.Next\tMETHOD"), 1);
    }
};

TEST_F(AddInTest, EachRowMacroMakesTheObjectModelCallsOfItsTable) {
    ASSERT_EQ(LaunchShow(Deck(L"Table.pptx"), 1, 1), S_OK);
    const std::string state = "model\tSlideShowView.State\tMETHOD|PROPERTYGET";
    const std::string position = "model\tSlideShowView.CurrentShowPosition\tMETHOD|PROPERTYGET";
    const struct {
        std::wstring macro;
        int row;
        int second;  // -1: none; the index or the flag otherwise
        std::vector<std::string> calls;
        std::string slide, mode;
    } steps[] = {
        {L"GotoNextSlide", 1, -1, {state, position, "model\tSlideShowView.Next\tMETHOD"}, "2", "normal"},
        {L"GotoLastSlide", 1, -1, {state, "model\tSlideShowView.Last\tMETHOD"}, "10", "normal"},
        {L"GotoNextSlide", 1, -1, {state, position}, "10", "normal"},  // the last slide stays
        {L"GotoPreviousSlide", 1, -1, {state, position, "model\tSlideShowView.Previous\tMETHOD"}, "9", "normal"},
        {L"GotoLastViewedSlide", 1, -1,
         {state, "model\tSlideShowView.LastSlideViewed\tMETHOD|PROPERTYGET", "model\tSlide.SlideIndex\tMETHOD|PROPERTYGET",
          "model\tSlideShowView.GotoSlide\tMETHOD\tI4=10"},
         "10", "normal"},
        {L"GotoFirstSlide", 1, -1, {state, "model\tSlideShowView.First\tMETHOD"}, "1", "normal"},
        {L"GotoPreviousSlide", 1, -1, {state, position}, "1", "normal"},  // the first slide stays
        {L"GotoSlideIndex", 1, 7, {state, "model\tSlideShowView.GotoSlide\tMETHOD\tI4=7"}, "7", "normal"},
        {L"GotoSlideIndex", 1, 11, {state}, "7", "normal"},  // a slide the show does not have
        {L"ChangeSlideToBlack", 1, 1, {state, "model\tSlideShowView.State\tPROPERTYPUT\tI4=3"}, "7", "black"},
        {L"GotoNextSlide", 1, -1, {state, position, "model\tSlideShowView.Next\tMETHOD"}, "8", "black"},
        {L"ChangeSlideToBlack", 1, 0, {state, "model\tSlideShowView.State\tPROPERTYPUT\tI4=1"}, "8", "normal"},
        {L"ChangeSlideToWhite", 1, 1, {state, "model\tSlideShowView.State\tPROPERTYPUT\tI4=4"}, "8", "white"},
        {L"PauseResumeSlideShow", 1, 1, {state, "model\tSlideShowView.State\tPROPERTYPUT\tI4=2"}, "8", "paused"},
        {L"PauseResumeSlideShow", 1, 0, {state, "model\tSlideShowView.State\tPROPERTYPUT\tI4=1"}, "8", "normal"},
        {L"GotoNextSlide", 2, -1, {}, "8", "normal"},  // no show at row 2
        {L"GotoNextSlide", -1, -1, {}, "8", "normal"},
        {L"GotoNextSlide", 0, -1, {state, position, "model\tSlideShowView.Next\tMETHOD"}, "9", "normal"},
    };
    for (const auto& step : steps) {
        const std::string name(step.macro.begin(), step.macro.end());
        const auto calls = LinesOfCall([&] {
            std::vector<Arg> arguments;
            arguments.push_back(Arg::IntRef(step.row));
            if (step.macro == L"GotoSlideIndex") arguments.push_back(Arg::IntRef(step.second));
            else if (step.second >= 0) arguments.push_back(Arg::Bool(step.second != 0));
            ASSERT_EQ(RunMacro(step.macro, std::move(arguments)), S_OK) << name;
        });
        EXPECT_EQ(calls, step.calls) << name << " row " << step.row;
        const auto shows = LinesStartingWith(Status(), "status\tshow\t");
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(Field(shows[0], "slide"), step.slide) << name;
        EXPECT_EQ(Field(shows[0], "mode"), step.mode) << name;
    }
}

TEST_F(AddInTest, ALaunchThatFailsHalfwayClosesWhatItOpenedAndGuardsNothing) {
    ASSERT_GE(monitors_.size(), 2u);
    const std::wstring deck = Deck(L"Halfway.pptx");
    const std::wstring layout = TextDeck(L"halfway-news.ppt", "Halfway news\r\n");
    const int allMonitors = static_cast<int>(monitors_.size());
    const std::wstring showFailed = L"The slide show of \"" + deck + L"\" could not be started.";
    const struct {
        const wchar_t* failCall;
        std::wstring macro;
        std::vector<Arg> arguments;
        std::wstring message;  // how the box begins
        std::string failed;    // the journal's line of the call that failed
        int exits, closes;
        int handles = 0;       // window handles read: none but for the check of them
    } cases[] = {
        // The second monitor's show does not start: the first one's show ends, both presentations close.
        {L"SlideShowSettings.Run#2", L"VistaplexLaunchShow",
         {Arg::TextRef(deck), Arg::IntRef(1), Arg::IntRef(allMonitors), Arg::BoolRef(true)}, showFailed,
         "model-fail\tSlideShowSettings.Run\t0x80004005", 1, 2},
        // The second monitor's presentation does not open: the first one's show ends and it closes.
        {L"Presentations.Open#2", L"VistaplexLaunchShow",
         {Arg::TextRef(deck), Arg::IntRef(1), Arg::IntRef(allMonitors), Arg::BoolRef(true)},
         L"The presentation \"" + deck + L"\" could not be opened.", "model-fail\tPresentations.Open\t0x80004005", 1, 1},
        // The engine finds no handle for the second monitor's show window once every monitor's show
        // runs (the first window's handle is read twice: checked, then placed): every show ends and
        // every presentation closes.
        {L"SlideShowWindow.HWND#3", L"VistaplexLaunchShow",
         {Arg::TextRef(deck), Arg::IntRef(1), Arg::IntRef(allMonitors), Arg::BoolRef(true)}, showFailed,
         "model-fail\tSlideShowWindow.HWND\t0x80004005", allMonitors, allMonitors, 3},
        // A tiled wall whose show does not start closes its presentation.
        {L"SlideShowSettings.Run", L"TiledWallLaunchShow", {Arg::TextRef(deck), Arg::IntRef(2), Arg::IntRef(1)}, showFailed,
         "model-fail\tSlideShowSettings.Run\t0x80004005", 0, 1},
        // A ticker whose layout cannot be read after its presentation opened closes it.
        {L"Font.Name", L"VistaplexLaunchCrawlmark", {Arg::TextRef(layout), Arg::IntRef(1)},
         L"The ticker laid out by \"" + layout + L"\" could not be started.", "model-fail\tFont.Name\t0x80004005", 0, 1},
    };
    for (const auto& c : cases) {
        const std::string name(c.macro.begin(), c.macro.end());
        SetSetting(L"FailCall", c.failCall);
        std::vector<std::string> calls;
        {
            vx::test::MessageBoxWatcher box({.caption = L"Vistaplex"}, IDOK);
            calls = LinesOfCall([&] { ASSERT_EQ(RunMacro(c.macro, c.arguments), S_OK) << name; }, "model");
            ASSERT_TRUE(box.Result()) << name;
            EXPECT_EQ(box.Result()->text.rfind(c.message, 0), 0u) << name;
            EXPECT_EQ(box.Result()->icon, vx::test::MessageBoxIcon::Error) << name;
        }
        SetSetting(L"FailCall", L"");
        EXPECT_TRUE(JournalHas(c.failed)) << name;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "model\tSlideShowView.Exit\tMETHOD"), c.exits) << name;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "model\tPresentation.Close\tMETHOD"), c.closes) << name;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "model\tSlideShowWindow.HWND\tVTABLE"), c.handles) << name;
        EXPECT_TRUE(ForeignWindowsOfClass(L"screenClass").empty()) << name;
        EXPECT_TRUE(ForeignWindowsOfClass(L"VistaplexTicker").empty()) << name;
        EXPECT_EQ(LinesStartingWith(Status(), "status\tsession\tclosed\tshows=0").size(), 1u) << name << ": no session, nothing guarded";
    }

    // The next launch starts as if nothing had happened: row 1.
    ASSERT_EQ(LaunchShow(deck, 1, 1), S_OK);
    const auto shows = LinesStartingWith(Status(), "status\tshow\t");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(Field(shows[0], "row"), "1");
}

TEST_F(AddInTest, AShowEndedWithEscLeavesItsRowEndedAndTheOthersRunning) {
    ASSERT_EQ(LaunchShow(Deck(L"Ended.pptx"), 1, 1), S_OK);
    ASSERT_EQ(LaunchShow(Deck(L"Running.pptx"), 1, 1), S_OK);
    const auto windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(PressEscOn(HandleOf(windows[0])));

    auto shows = LinesStartingWith(Status(), "status\tshow\t");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(Field(shows[0], "mode"), "ended");
    EXPECT_EQ(Field(shows[1], "mode"), "normal");
    EXPECT_EQ(LinesStartingWith(Status(), "status\twindow\t").size(), 1u);

    // Row 0 moves the show still running; the ended row is no failure and no box.
    ExpectNextMovesOneView(0);
    shows = LinesStartingWith(Status(), "status\tshow\t");
    EXPECT_EQ(Field(shows[1], "slide"), "2");
    EXPECT_EQ(Field(shows[0], "mode"), "ended");
    ASSERT_EQ(RowMacro(L"GotoNextSlide", 1), S_OK);

    // A saved session leaves the ended row out.
    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(SavedSessionBytes(L"ended-saved.vxs", bytes));
    const std::wstring running = BinFolder() + L"decks\\Running.pptx";
    EXPECT_EQ(bytes, "\xEF\xBB\xBF# Vistaplex session\r\nshow|" + std::string(running.begin(), running.end()) + "|1|1\r\n");

    // Rows keep their numbers: the next launch is row 3.
    ASSERT_EQ(LaunchShow(Deck(L"Later.pptx"), 1, 1), S_OK);
    shows = LinesStartingWith(Status(), "status\tshow\t");
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(Field(shows[2], "row"), "3");
    EXPECT_EQ(Field(shows[2], "title"), "\"Later\"");
}

// Esc ends the show on one monitor of a row spread over two: the row goes on with the other one,
// which its macros still move and a saved session still holds.
TEST_F(AddInTest, EscOnOneMonitorOfARowLeavesTheRowRunningOnTheOther) {
    ASSERT_GE(monitors_.size(), 2u);
    const std::wstring deck = Deck(L"Spread.pptx");
    ASSERT_EQ(LaunchShow(deck, 1, 2), S_OK);
    auto windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(PressEscOn(HandleOf(windows[0])));
    windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(Field(windows[0], "monitor"), "2");

    ExpectNextMovesOneView(1);
    const auto shows = LinesStartingWith(Status(), "status\tshow\t");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(Field(shows[0], "mode"), "normal");
    EXPECT_EQ(Field(shows[0], "slide"), "2");
    EXPECT_EQ(LinesStartingWith(Status(), "status\tsession\topen\tshows=1").size(), 1u);

    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(SavedSessionBytes(L"spread-saved.vxs", bytes));
    EXPECT_EQ(bytes, "\xEF\xBB\xBF# Vistaplex session\r\nshow|" + std::string(deck.begin(), deck.end()) + "|1|2\r\n");
}

TEST_F(AddInTest, TheTickerTakesItsTextFontAndColoursFromThePresentationsFirstSlide) {
    const std::wstring layout = TextDeck(L"layout.ppt", "#font Arial\r\n#size 20\r\n#color FF0000\r\n#background 00FF00\r\nBreaking news\r\n");
    std::vector<Arg> arguments;
    arguments.push_back(Arg::TextRef(layout));
    arguments.push_back(Arg::IntRef(1));
    const auto calls = LinesOfCall([&] { ASSERT_EQ(RunMacro(L"VistaplexLaunchCrawlmark", std::move(arguments)), S_OK); });
    for (const char* read : {"model\tPresentations.Open\tMETHOD", "model\tSlides.Item\tMETHOD|PROPERTYGET\tI4=1",
                             "model\tTextRange.Text\tMETHOD|PROPERTYGET", "model\tFont.Name\tMETHOD|PROPERTYGET",
                             "model\tFont.Size\tMETHOD|PROPERTYGET", "model\tColorFormat.RGB\tMETHOD|PROPERTYGET",
                             "model\tFillFormat.ForeColor\tMETHOD|PROPERTYGET", "model\tPresentation.Close\tMETHOD"})
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& line) { return line.rfind(read, 0) == 0; }))
            << read;
    const auto tickers = ForeignWindowsOfClass(L"VistaplexTicker");
    ASSERT_EQ(tickers.size(), 1u);
    const Bounds band = WindowBounds(tickers[0]);
    const Bounds& monitor = monitors_[0];
    const int height = std::max(48, monitor.height / 10);
    EXPECT_EQ(band, (Bounds{monitor.left, monitor.top + monitor.height - height, monitor.width, height}));
    EXPECT_TRUE(::GetWindowLongW(tickers[0], GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The band's background, read back from the screen, is the slide's.
    COLORREF corner = CLR_INVALID;
    EXPECT_TRUE(WaitUntil([&] {
        const vx::UniqueWindowDc screen(nullptr);
        corner = ::GetPixel(screen.get(), band.left + 2, band.top + 2);
        return corner == RGB(0x00, 0xFF, 0x00);
    })) << std::hex << corner;
    ASSERT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
    EXPECT_TRUE(WaitUntil([] { return ForeignWindowsOfClass(L"VistaplexTicker").empty(); }));
}

TEST_F(AddInTest, TheStateQueryGivesEveryRowAsJson) {
    EXPECT_EQ(ShowStates(), "{\"session\":\"closed\",\"rows\":[],\"tickers\":[]}");
    const std::wstring deck = Deck(L"Query.pptx");
    ASSERT_EQ(LaunchShow(deck, 1, 1), S_OK);
    std::vector<Arg> index;
    index.push_back(Arg::IntRef(1));
    index.push_back(Arg::IntRef(3));
    ASSERT_EQ(RunMacro(L"GotoSlideIndex", std::move(index)), S_OK);
    ASSERT_EQ(RowMacro(L"ChangeSlideToBlack", 1, true), S_OK);
    const auto windows = LinesStartingWith(Status(), "status\twindow\t");
    ASSERT_EQ(windows.size(), 1u);
    std::string file = Quoted(deck);
    EXPECT_EQ(ShowStates(), "{\"session\":\"open\",\"rows\":[{\"row\":1,\"kind\":\"show\",\"title\":\"Query\",\"file\":" + file +
                                ",\"slide\":3,\"slides\":10,\"mode\":\"black\",\"windows\":[{\"monitor\":1,\"hwnd\":\"" +
                                Field(windows[0], "hwnd") + "\"}]}],\"tickers\":[]}");
}

TEST_F(AddInTest, ASavedSessionStartsTheSameShowsAgain) {
    ASSERT_GE(monitors_.size(), 3u);
    ASSERT_EQ(LaunchShow(Deck(L"Saved.pptx"), 1, 2), S_OK);
    std::vector<Arg> wall;
    wall.push_back(Arg::TextRef(Deck(L"SavedWall.pptx")));
    wall.push_back(Arg::IntRef(2));
    wall.push_back(Arg::IntRef(1));
    ASSERT_EQ(RunMacro(L"TiledWallLaunchShow", std::move(wall)), S_OK);
    std::vector<Arg> ticker;
    ticker.push_back(Arg::TextRef(TextDeck(L"saved-news.ppt", "Saved news\r\n")));
    ticker.push_back(Arg::IntRef(3));
    ASSERT_EQ(RunMacro(L"VistaplexLaunchCrawlmark", std::move(ticker)), S_OK);
    // What a saved session starts: kind, title, file and where each window is.
    const auto shape = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : Status()) {
            if (line.rfind("status\tshow\t", 0) == 0)
                lines.push_back(Field(line, "row") + Field(line, "kind") + Field(line, "title") + Field(line, "file"));
            else if (line.rfind("status\twindow\t", 0) == 0 || line.rfind("status\tticker\t", 0) == 0)
                lines.push_back(Field(line, "row") + Field(line, "monitor") + Field(line, "bounds") + Field(line, "file"));
        }
        return lines;
    };
    const auto before = shape();
    ASSERT_EQ(before.size(), 6u);  // two rows, three windows, one ticker

    const std::wstring sessionFile = BinFolder() + L"decks\\saved.vxs";
    ASSERT_EQ(SaveSession(sessionFile), S_OK);
    ASSERT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
    EXPECT_TRUE(LinesStartingWith(Status(), "status\tshow\t").empty());

    std::vector<Arg> load;
    load.push_back(Arg::TextRef(sessionFile));
    load.push_back(Arg::BoolRef(true));
    ASSERT_EQ(RunMacro(L"VistaplexLaunchSession", std::move(load)), S_OK);
    EXPECT_EQ(shape(), before);
    ::DeleteFileW(sessionFile.c_str());
}


TEST_F(AddInTest, ASessionFileKeepsAShowsStartingSlide) {
    const std::wstring written = TextDeck(L"later.vxs", "show|Later.pptx|2|1|4\r\nshow|First.pptx|3|1\r\n");
    Deck(L"Later.pptx");
    Deck(L"First.pptx");
    std::vector<Arg> load;
    load.push_back(Arg::TextRef(written));
    load.push_back(Arg::BoolRef(true));
    ASSERT_EQ(RunMacro(L"VistaplexLaunchSession", std::move(load)), S_OK);
    const auto shows = LinesStartingWith(Status(), "status\tshow\t");
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(Field(shows[0], "slide"), "4");
    EXPECT_EQ(Field(shows[1], "slide"), "1");

    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(SavedSessionBytes(L"later-saved.vxs", bytes));
    EXPECT_NE(bytes.find("Later.pptx|2|1|4\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("First.pptx|3|1\r\n"), std::string::npos) << bytes;
    ::DeleteFileW(written.c_str());
}

TEST_F(AddInTest, RunRefusesAWrongArgumentCountOrKindWithItsScode) {
    const struct {
        std::wstring macro;
        std::vector<Arg> arguments;
        HRESULT scode;
    } cases[] = {
        {L"GotoNextSlide", {}, DISP_E_BADPARAMCOUNT},
        {L"GotoNextSlide", {Arg::IntRef(1), Arg::IntRef(2)}, DISP_E_BADPARAMCOUNT},
        {L"GotoSlideIndex", {Arg::IntRef(1)}, DISP_E_BADPARAMCOUNT},
        {L"ExitVistaplexSession", {Arg::IntRef(1)}, DISP_E_BADPARAMCOUNT},
        {L"GotoNextSlide", {Arg::Text(L"one")}, DISP_E_TYPEMISMATCH},
        {L"ChangeSlideToBlack", {Arg::IntRef(1), Arg::Text(L"maybe")}, DISP_E_TYPEMISMATCH},
        {L"NoSuchMacro", {}, vx::host::kMacroNotFound},
    };
    for (const auto& c : cases) {
        if (!host_) host_ = CreateHost();
        std::vector<Arg> arguments = c.arguments;
        arguments.insert(arguments.begin(), Arg::Text(L"Vistaplex.ppam!" + c.macro));
        CallResult call;
        Call(host_.get(), L"Run", DISPATCH_METHOD, std::move(arguments), call);
        EXPECT_EQ(call.hr, DISP_E_EXCEPTION) << std::string(c.macro.begin(), c.macro.end());
        EXPECT_EQ(call.exception.scode, c.scode) << std::string(c.macro.begin(), c.macro.end());
    }
    // None of them reached the add-in.
    for (const std::string& line : Journal()) EXPECT_NE(line.rfind("addin\t", 0), 0u) << line;
}

TEST_F(AddInTest, RowsStartAgainAtOneAfterTheSessionEnds) {
    ASSERT_EQ(LaunchShow(Deck(L"Before.pptx"), 1, 1), S_OK);
    ASSERT_EQ(LaunchShow(Deck(L"Before2.pptx"), 1, 1), S_OK);
    ASSERT_EQ(RunMacro(L"ExitVistaplexSession", {}), S_OK);
    ASSERT_EQ(LaunchShow(Deck(L"After.pptx"), 1, 1), S_OK);
    const auto shows = LinesStartingWith(Status(), "status\tshow\t");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(Field(shows[0], "row"), "1");
    EXPECT_EQ(Field(shows[0], "title"), "\"After\"");
}

TEST_F(AddInTest, AHostStartedByComStaysWhileAShowRunsWithoutAClient) {
    ASSERT_EQ(LaunchShow(Deck(L"Alone.pptx"), 1, 1), S_OK);
    host_.reset();  // the last client lets go
    vx::UniqueHandle running(::OpenMutexW(SYNCHRONIZE, FALSE, vx::product::kStandInRunningMutex));
    ASSERT_TRUE(running);
    EXPECT_EQ(::WaitForSingleObject(running.get(), 6000), static_cast<DWORD>(WAIT_TIMEOUT)) << "the host ended under a running show";
    EXPECT_EQ(ForeignWindowsOfClass(L"screenClass").size(), 1u);
    EXPECT_FALSE(JournalHas("host\tended\tno client and no show"));
}

}  // namespace
