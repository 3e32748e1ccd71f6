#pragma once
// GDI+ kept started for as long as its owner lives (Windows).
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace vx {

class GdiplusSession {
public:
    // Where GDI+ does its background work: on a thread of its own, or (for a library, which may
    // shut GDI+ down inside the loader lock, where waiting for that thread to end could hang)
    // hooked into the host's message loop.
    enum class BackgroundWork { OwnThread, HostMessageLoop };

    explicit GdiplusSession(BackgroundWork work = BackgroundWork::OwnThread) {
        Gdiplus::GdiplusStartupInput input;
        input.SuppressBackgroundThread = work == BackgroundWork::HostMessageLoop;
        Gdiplus::GdiplusStartupOutput output{};
        if (Gdiplus::GdiplusStartup(&token_, &input, input.SuppressBackgroundThread ? &output : nullptr) != Gdiplus::Ok) {
            token_ = 0;
            return;
        }
        if (!input.SuppressBackgroundThread) return;
        unhook_ = output.NotificationUnhook;
        if (output.NotificationHook && output.NotificationHook(&hookToken_) != Gdiplus::Ok) unhook_ = nullptr;
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    ~GdiplusSession() {
        if (unhook_) unhook_(hookToken_);
        if (token_) Gdiplus::GdiplusShutdown(token_);
    }
    // Whether GDI+ started.
    explicit operator bool() const noexcept { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
    Gdiplus::NotificationUnhookProc unhook_ = nullptr;
    ULONG_PTR hookToken_ = 0;
};

}  // namespace vx
