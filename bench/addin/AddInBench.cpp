// The add-in's core against a bare automation client, both talking to the stand-in host running
// in the background:
//   - three shows launched through Run and the core (VistaplexLaunchShow over three monitors,
//     then ExitVistaplexSession) / the same object-model calls made by the client itself
//     (Presentations.Open, Slides.Count, SlideShowSettings, Run, View; then Exit and Close);
//   - a row command through Run and the core (GotoNextSlide, then GotoPreviousSlide) / the bare
//     SlideShowView.Next and Previous calls.
#include "bench/support/BenchReport.h"
#include "bench/support/WinClock.h"
#include "common/HostAutomation.h"
#include "common/Raii.h"
#include "support/ProcessRunner.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace vx;
using namespace vx::bench;
using namespace vx::support;

constexpr int kRuns = 7;
constexpr char kLaunchFigure[] = "add-in: three shows launched through Run and the core / bare object-model calls";
constexpr char kCommandFigure[] = "add-in: row command through Run and the core / bare View.Next";
constexpr char kGoal[] = "<= 1.10";

// A late-bound call by name; false when it failed.
bool Invoke(IDispatch* object, const wchar_t* member, WORD flags, std::vector<VARIANT> arguments, VARIANT* result = nullptr) {
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    if (FAILED(object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return false;
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (flags & DISPATCH_PROPERTYPUT) params.rgdispidNamedArgs = &put, params.cNamedArgs = 1;
    UniqueVariant ignored;
    const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result ? result : ignored.put(), nullptr, nullptr);
    return SUCCEEDED(hr);
}

VARIANT Int(std::int32_t value) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

ComPtr<IDispatch> Object(IDispatch* object, const wchar_t* member, std::vector<VARIANT> arguments = {}) {
    UniqueVariant result;
    if (!Invoke(object, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, std::move(arguments), result.put()) ||
        result.get()->vt != VT_DISPATCH)
        return {};
    result.get()->pdispVal->AddRef();
    return ComPtr<IDispatch>(result.get()->pdispVal);
}

bool RunMacro(IDispatch* host, const std::wstring& macro, std::vector<VARIANT> arguments) {
    UniqueBstr text(::SysAllocString((L"Vistaplex.ppam!" + macro).c_str()));
    VARIANT name;
    ::VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = text.get();
    arguments.insert(arguments.begin(), name);
    return Invoke(host, L"Run", DISPATCH_METHOD, std::move(arguments));
}

}  // namespace

int main() {
    if (::GetFileAttributesW(L"VistaplexHost.exe") == INVALID_FILE_ATTRIBUTES ||
        ::GetFileAttributesW(L"VistaplexAddIn.dll") == INVALID_FILE_ATTRIBUTES) {
        PrintPending(kLaunchFigure, kGoal, "the stand-in host or the add-in is not built");
        PrintPending(kCommandFigure, kGoal, "the stand-in host or the add-in is not built");
        return 0;
    }
    const OleInitGuard ole;
    RunToEnd(L"VistaplexHost.exe /regserver");
    UniqueHandle running = StartProgram(L"VistaplexHost.exe /automation");
    CLSID clsid{};
    ComPtr<IDispatch> host;
    for (int i = 0; i < 200 && !host; ++i) {
        ComPtr<IUnknown> unknown;
        if (SUCCEEDED(::CLSIDFromProgID(host::kProgId, &clsid)) && SUCCEEDED(::GetActiveObject(clsid, nullptr, unknown.put())))
            unknown.query(IID_IDispatch, host);
        else
            ::Sleep(100);
    }
    if (!host) {
        PrintPending(kLaunchFigure, kGoal, "the stand-in host did not start");
        PrintPending(kCommandFigure, kGoal, "the stand-in host did not start");
        return 0;
    }
    wchar_t folder[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    const std::wstring deck = std::wstring(folder) + L"\\bench-addin.pptx";
    {
        UniqueFileHandle file(::CreateFileW(deck.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(file.get(), "PK\x03\x04", 4, &written, nullptr);
    }
    UniqueBstr deckText(::SysAllocString(deck.c_str()));
    BSTR deckByReference = deckText.get();
    const auto deckRef = [&] {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_BSTR | VT_BYREF;
        v.pbstrVal = &deckByReference;
        return v;
    };
    long failures = 0;

    std::int32_t from = 1, count = 3, row = 1;
    VARIANT_BOOL skip = VARIANT_TRUE;
    const auto byRef = [](std::int32_t& value) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = VT_I4 | VT_BYREF;
        v.plVal = reinterpret_cast<LONG*>(&value);
        return v;
    };
    VARIANT skipRef;
    ::VariantInit(&skipRef);
    skipRef.vt = VT_BOOL | VT_BYREF;
    skipRef.pboolVal = &skip;

    std::vector<Contender> launches{
        {"Run: VistaplexLaunchShow over 3 monitors, exit",
         [&] {
             Stopwatch watch;
             failures += !RunMacro(host.get(), L"VistaplexLaunchShow", {deckRef(), byRef(from), byRef(count), skipRef});
             failures += !RunMacro(host.get(), L"ExitVistaplexSession", {});
             return watch.Seconds();
         },
         {}},
        {"bare client: 3 x (Open, Slides.Count, settings, Run, View), exit",
         [&] {
             Stopwatch watch;
             std::vector<std::pair<ComPtr<IDispatch>, ComPtr<IDispatch>>> shows;
             for (int i = 0; i < 3; ++i) {
                 ComPtr<IDispatch> presentations = Object(host.get(), L"Presentations");
                 UniqueVariant opened;
                 VARIANT file;
                 ::VariantInit(&file);
                 file.vt = VT_BSTR;
                 file.bstrVal = deckText.get();
                 if (!presentations || !Invoke(presentations.get(), L"Open", DISPATCH_METHOD, {file, Int(-1), Int(-1), Int(0)}, opened.put()) ||
                     opened.get()->vt != VT_DISPATCH) {
                     ++failures;
                     continue;
                 }
                 IDispatch* presentation = opened.get()->pdispVal;
                 UniqueVariant slides;
                 ComPtr<IDispatch> slideList = Object(presentation, L"Slides");
                 Invoke(slideList.get(), L"Count", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, slides.put());
                 ComPtr<IDispatch> settings = Object(presentation, L"SlideShowSettings");
                 Invoke(settings.get(), L"RangeType", DISPATCH_PROPERTYPUT, {Int(2)});
                 Invoke(settings.get(), L"StartingSlide", DISPATCH_PROPERTYPUT, {Int(1)});
                 Invoke(settings.get(), L"EndingSlide", DISPATCH_PROPERTYPUT, {Int(10)});
                 Invoke(settings.get(), L"ShowType", DISPATCH_PROPERTYPUT, {Int(1)});
                 ComPtr<IDispatch> window = Object(settings.get(), L"Run");
                 ComPtr<IDispatch> view = window ? Object(window.get(), L"View") : ComPtr<IDispatch>();
                 failures += !view;
                 presentation->AddRef();
                 shows.push_back({ComPtr<IDispatch>(presentation), view});
             }
             for (auto& [presentation, view] : shows) {
                 if (view) Invoke(view.get(), L"Exit", DISPATCH_METHOD, {});
                 Invoke(presentation.get(), L"Close", DISPATCH_METHOD, {});
             }
             return watch.Seconds();
         },
         {}},
    };
    std::printf("launches: %d runs, interleaved\n", kRuns);
    RunInterleaved(launches, kRuns, 1);
    PrintTimes(launches, 1e6, "ms/launch");

    // One show for the row commands, and the bare client's view of it.
    count = 1;
    failures += !RunMacro(host.get(), L"VistaplexLaunchShow", {deckRef(), byRef(from), byRef(count), skipRef});
    ComPtr<IDispatch> presentations = Object(host.get(), L"Presentations");
    ComPtr<IDispatch> first = presentations ? Object(presentations.get(), L"Item", {Int(1)}) : ComPtr<IDispatch>();
    ComPtr<IDispatch> window = first ? Object(first.get(), L"SlideShowWindow") : ComPtr<IDispatch>();
    ComPtr<IDispatch> view = window ? Object(window.get(), L"View") : ComPtr<IDispatch>();
    if (!view) {
        PrintRatio(kLaunchFigure, launches[0].median() / launches[1].median(), kGoal);
        PrintPending(kCommandFigure, kGoal, "the show for the row commands did not start");
        return 0;
    }
    constexpr int kCommandsPerRun = 20;
    std::vector<Contender> commands{
        {"Run: GotoNextSlide / GotoPreviousSlide row 1",
         [&] {
             Stopwatch watch;
             for (int i = 0; i < kCommandsPerRun / 2; ++i) {
                 failures += !RunMacro(host.get(), L"GotoNextSlide", {byRef(row)});
                 failures += !RunMacro(host.get(), L"GotoPreviousSlide", {byRef(row)});
             }
             return watch.Seconds();
         },
         {}},
        {"bare client: View.Next / View.Previous",
         [&] {
             Stopwatch watch;
             for (int i = 0; i < kCommandsPerRun / 2; ++i) {
                 failures += !Invoke(view.get(), L"Next", DISPATCH_METHOD, {});
                 failures += !Invoke(view.get(), L"Previous", DISPATCH_METHOD, {});
             }
             return watch.Seconds();
         },
         {}},
    };
    std::printf("row commands: %d runs of %d commands each, interleaved\n", kRuns, kCommandsPerRun);
    RunInterleaved(commands, kRuns, 1);
    PrintTimes(commands, kCommandsPerRun * 1e3, "us/command");
    RunMacro(host.get(), L"ExitVistaplexSession", {});
    view.reset();
    window.reset();
    first.reset();
    presentations.reset();
    host.reset();

    RunToEnd(L"VistaplexHost.exe /stop");
    RunToEnd(L"VistaplexHost.exe /unregserver");
    ::DeleteFileW(deck.c_str());
    if (failures) std::printf("  %ld calls failed\n", failures);
    PrintRatio(kLaunchFigure, launches[0].median() / launches[1].median(), kGoal);
    PrintRatio(kCommandFigure, commands[0].median() / commands[1].median(), kGoal);
    return 0;
}
