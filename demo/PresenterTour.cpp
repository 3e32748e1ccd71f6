// The demo's tour of the library's presenter windows, in a process of its own:
//   PresenterTour monitors <seconds>                    - the monitor-number overlay
//   PresenterTour notes <left> <top> <w> <h> <seconds>  - a notes view with formatted notes
//   PresenterTour preview <left> <top> <w> <h> <picture> <seconds> - a slide preview
// Each window stays up for the given time (so the demo can take its screenshot), then goes.
#include "common/Raii.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Handle = std::uint64_t;

template <typename F>
F Export(HMODULE library, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

void PumpFor(DWORD milliseconds) {
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    MSG msg;
    while (::GetTickCount64() < end) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// Speaker notes as rich text, put on the clipboard the way the add-in hands them over.
bool PutNotesOnClipboard() {
    static const char notes[] =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs28 "
        "{\\b Quarterly Results} \\endash  speaker notes\\par\\par "
        "\\bullet  Revenue {\\b up 12%} on last quarter\\par "
        "\\bullet  {\\i Thank the Lyon team}\\par "
        "\\bullet  {\\cf1 Pause here for questions}\\par}";
    if (!::OpenClipboard(nullptr)) return false;
    ::EmptyClipboard();
    const UINT rtf = ::RegisterClipboardFormatW(L"Rich Text Format");
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof notes);
    bool placed = false;
    if (memory) {
        std::memcpy(::GlobalLock(memory), notes, sizeof notes);
        ::GlobalUnlock(memory);
        placed = ::SetClipboardData(rtf, memory) != nullptr;
        if (!placed) ::GlobalFree(memory);
    }
    ::CloseClipboard();
    return placed;
}

int Run(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    vx::OleInitGuard ole;  // the rich-text paste goes through the OLE clipboard, as in the host
    vx::UniqueModule library(::LoadLibraryW(L"Vistaplx.dll"));
    if (!library) return 3;
    const std::wstring mode = argv[1];
    auto number = [&](int i) { return i < argc ? static_cast<int>(std::wcstol(argv[i], nullptr, 10)) : 0; };

    if (mode == L"monitors") {
        Export<void (*)(std::int32_t)>(library.get(), "ShowMonitorNumbers")(number(2));
        return 0;
    }
    if (mode == L"notes" && argc >= 7) {
        const Handle view = Export<Handle (*)(int, int, int, int)>(library.get(), "CreateNotesView")(number(2), number(3), number(4), number(5));
        if (!view) return 4;
        Export<void (*)(Handle, const wchar_t*)>(library.get(), "SetNotesTitle")(view, L"Notes - Quarterly Results, slide 3");
        if (!PutNotesOnClipboard()) return 5;
        Export<void (*)(Handle, const wchar_t*)>(library.get(), "SetNotesText")(view, L"");
        Export<void (*)(Handle)>(library.get(), "ShowNotesView")(view);
        PumpFor(static_cast<DWORD>(number(6)) * 1000);
        Export<void (*)(Handle)>(library.get(), "DestroyNotesView")(view);
        return 0;
    }
    if (mode == L"preview" && argc >= 8) {
        const Handle preview = Export<Handle (*)(int, int, int, int)>(library.get(), "CreateSlidePreviewForm")(number(2), number(3), number(4), number(5));
        if (!preview) return 4;
        Export<void (*)(Handle, const wchar_t*, const wchar_t*)>(library.get(), "UpdateSlidePreviewForm")(preview, L"Next: Product Roadmap", argv[6]);
        PumpFor(static_cast<DWORD>(number(7)) * 1000);
        Export<void (*)(Handle)>(library.get(), "DestroySlidePreviewForm")(preview);
        return 0;
    }
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) { return Run(argc, argv); }
