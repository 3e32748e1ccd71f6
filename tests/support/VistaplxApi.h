#pragma once
// Vistaplx.dll loaded with LoadLibraryW and called through function pointers typed as the
// export table says, with every result read as the full 64-bit register value.
#include "common/Raii.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vx::test {

using R = std::uint64_t;
using I32 = std::int32_t;
using Text = const wchar_t*;
using Buf = wchar_t*;
using Handle = std::uint64_t;

struct VistaplxApi {
    UniqueModule module;

    void (*InitializeVistaplex)();
    void (*ShutdownVistaplex)();
    void (*StartVistaplexSession)();
    void (*EndVistaplexSession)();
    R (*RegisterSlideShowWindow)(HWND);
    R (*DeregisterSlideShowWindow)(HWND);
    R (*VistaplexSlideShowStarted)();
    void (*VistaplexSlideShowsTerminated)();
    void (*StartVistaplex)();
    void (*EndVistaplex)();
    R (*GetSSWHandle)(VARIANT*);
    void (*SetVistaplexExtents)(VARIANT*, I32, I32, I32, I32);
    void (*SwitchToWindow)(HWND);
    void (*FitInBox)(float, float, float, float, float*, float*);
    void (*CreateNewSyncGroupId)(char*);
    R (*GetTextWidth)(Text, Text, I32);
    R (*GetMonitorCount)();
    void (*GetMonitorInfo)(I32, I32*, I32*, I32*, I32*);
    R (*GetVirtualWidth)();
    R (*GetVirtualHeight)();
    void (*ShowMonitorNumbers)(I32);
    R (*ShowMessageDialog)(I32, HWND, Text, Text, I32, I32);
    R (*FormatMessageDialog)(I32, HWND, Text, Text, Text, I32, I32);
    R (*GetLocaleCaptionWS)(I32, I32, Text, Buf);
    R (*FormatLocaleCaptionWS)(I32, I32, Text, Buf, Text, Text);
    R (*GetMessagesFolder)(Buf);
    R (*UserAppDataFolder)(Buf);
    R (*RelativePath)(Text, Text, Buf);
    Handle (*CreateNotesView)(I32, I32, I32, I32);
    void (*DestroyNotesView)(Handle);
    void (*SetNotesTitle)(Handle, Text);
    void (*SetNotesText)(Handle, Text);
    void (*ShowNotesView)(Handle);
    void (*HideNotesView)(Handle);
    Handle (*CreateSlidePreviewForm)(I32, I32, I32, I32);
    void (*UpdateSlidePreviewForm)(Handle, Text, Text);
    void (*DestroySlidePreviewForm)(Handle);
    void (*LChDir)(Text);
    void (*LMkDir)(Text);
    void (*LForceMkDir)(Text);
    R (*LCurDir)(Buf);
    R (*LFolderExists)(Text);
    R (*LFileExists)(Text);
    void (*LDeleteFile)(Text);
    void (*CreateUnicodeIniFile)(Text);
    R (*FileOpenDialog)(Buf);
    R (*FileSaveDialog)(Buf);
    R (*InsertMovieDialog)(Buf);

    // Loads the library that sits beside the test program.
    VistaplxApi() : module(::LoadLibraryW(L"Vistaplx.dll")) {
        if (!module) throw std::runtime_error("Vistaplx.dll did not load");
#define VX_RESOLVE(name) resolve(name, #name)
        VX_RESOLVE(InitializeVistaplex); VX_RESOLVE(ShutdownVistaplex); VX_RESOLVE(StartVistaplexSession);
        VX_RESOLVE(EndVistaplexSession); VX_RESOLVE(RegisterSlideShowWindow); VX_RESOLVE(DeregisterSlideShowWindow);
        VX_RESOLVE(VistaplexSlideShowStarted); VX_RESOLVE(VistaplexSlideShowsTerminated); VX_RESOLVE(StartVistaplex);
        VX_RESOLVE(EndVistaplex); VX_RESOLVE(GetSSWHandle); VX_RESOLVE(SetVistaplexExtents); VX_RESOLVE(SwitchToWindow);
        VX_RESOLVE(FitInBox); VX_RESOLVE(CreateNewSyncGroupId); VX_RESOLVE(GetTextWidth); VX_RESOLVE(GetMonitorCount);
        VX_RESOLVE(GetMonitorInfo); VX_RESOLVE(GetVirtualWidth); VX_RESOLVE(GetVirtualHeight);
        VX_RESOLVE(ShowMonitorNumbers); VX_RESOLVE(ShowMessageDialog); VX_RESOLVE(FormatMessageDialog);
        VX_RESOLVE(GetLocaleCaptionWS); VX_RESOLVE(FormatLocaleCaptionWS); VX_RESOLVE(GetMessagesFolder);
        VX_RESOLVE(UserAppDataFolder); VX_RESOLVE(RelativePath); VX_RESOLVE(CreateNotesView);
        VX_RESOLVE(DestroyNotesView); VX_RESOLVE(SetNotesTitle); VX_RESOLVE(SetNotesText); VX_RESOLVE(ShowNotesView);
        VX_RESOLVE(HideNotesView); VX_RESOLVE(CreateSlidePreviewForm); VX_RESOLVE(UpdateSlidePreviewForm);
        VX_RESOLVE(DestroySlidePreviewForm); VX_RESOLVE(LChDir); VX_RESOLVE(LMkDir); VX_RESOLVE(LForceMkDir);
        VX_RESOLVE(LCurDir); VX_RESOLVE(LFolderExists); VX_RESOLVE(LFileExists); VX_RESOLVE(LDeleteFile);
        VX_RESOLVE(CreateUnicodeIniFile); VX_RESOLVE(FileOpenDialog); VX_RESOLVE(FileSaveDialog);
        VX_RESOLVE(InsertMovieDialog);
#undef VX_RESOLVE
    }

private:
    template <typename F>
    void resolve(F& target, const char* name) {
        FARPROC proc = ::GetProcAddress(module.get(), name);
        if (!proc) throw std::runtime_error(std::string("missing export ") + name);
        target = reinterpret_cast<F>(reinterpret_cast<void*>(proc));
    }
};

}  // namespace vx::test
