#pragma once
// Small owners for Windows resources, in the manner of WIL's unique_any: one template,
// one alias per resource kind, so no code path releases anything by hand.
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <utility>

namespace vx {

// Traits: `type`, `invalid()` and `close(type)`.
template <typename Traits>
class UniqueAny {
public:
    using T = typename Traits::type;

    UniqueAny() noexcept = default;
    explicit UniqueAny(T value) noexcept : value_(value) {}
    UniqueAny(const UniqueAny&) = delete;
    UniqueAny& operator=(const UniqueAny&) = delete;
    UniqueAny(UniqueAny&& other) noexcept : value_(other.release()) {}
    UniqueAny& operator=(UniqueAny&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~UniqueAny() { reset(); }

    T get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != Traits::invalid(); }
    T release() noexcept { return std::exchange(value_, Traits::invalid()); }
    void reset(T value = Traits::invalid()) noexcept {
        T old = std::exchange(value_, value);
        if (old != Traits::invalid()) Traits::close(old);
    }
    // For out-parameters of system calls: releases the current value first.
    T* put() noexcept {
        reset();
        return &value_;
    }

private:
    T value_ = Traits::invalid();
};

template <typename T, void (*Close)(T)>
struct NullIsInvalid {
    using type = T;
    static T invalid() noexcept { return T{}; }
    static void close(T value) noexcept { Close(value); }
};

template <void (*Close)(HANDLE)>
struct MinusOneIsInvalid {
    using type = HANDLE;
    static HANDLE invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE value) noexcept { Close(value); }
};

namespace detail {
inline void CloseHandleQuietly(HANDLE h) noexcept { ::CloseHandle(h); }
inline void FindCloseQuietly(HANDLE h) noexcept { ::FindClose(h); }
inline void RegCloseKeyQuietly(HKEY k) noexcept { ::RegCloseKey(k); }
inline void DestroyWindowQuietly(HWND w) noexcept { ::DestroyWindow(w); }
inline void DeleteDcQuietly(HDC dc) noexcept { ::DeleteDC(dc); }
inline void DeleteGdiObjectQuietly(HGDIOBJ o) noexcept { ::DeleteObject(o); }
inline void DeleteFontQuietly(HFONT o) noexcept { ::DeleteObject(o); }
inline void DeleteBitmapQuietly(HBITMAP o) noexcept { ::DeleteObject(o); }
inline void DeleteBrushQuietly(HBRUSH o) noexcept { ::DeleteObject(o); }
inline void FreeLibraryQuietly(HMODULE m) noexcept { ::FreeLibrary(m); }
inline void SysFreeStringQuietly(BSTR s) noexcept { ::SysFreeString(s); }
inline void GlobalFreeQuietly(HGLOBAL m) noexcept { ::GlobalFree(m); }
inline void LocalFreeQuietly(HLOCAL m) noexcept { ::LocalFree(m); }
}  // namespace detail

using UniqueHandle = UniqueAny<NullIsInvalid<HANDLE, detail::CloseHandleQuietly>>;
using UniqueFileHandle = UniqueAny<MinusOneIsInvalid<detail::CloseHandleQuietly>>;
using UniqueFindHandle = UniqueAny<MinusOneIsInvalid<detail::FindCloseQuietly>>;
using UniqueHkey = UniqueAny<NullIsInvalid<HKEY, detail::RegCloseKeyQuietly>>;
using UniqueHwnd = UniqueAny<NullIsInvalid<HWND, detail::DestroyWindowQuietly>>;
using UniqueMemoryDc = UniqueAny<NullIsInvalid<HDC, detail::DeleteDcQuietly>>;
using UniqueGdiObject = UniqueAny<NullIsInvalid<HGDIOBJ, detail::DeleteGdiObjectQuietly>>;
using UniqueHfont = UniqueAny<NullIsInvalid<HFONT, detail::DeleteFontQuietly>>;
using UniqueHbitmap = UniqueAny<NullIsInvalid<HBITMAP, detail::DeleteBitmapQuietly>>;
using UniqueHbrush = UniqueAny<NullIsInvalid<HBRUSH, detail::DeleteBrushQuietly>>;
using UniqueModule = UniqueAny<NullIsInvalid<HMODULE, detail::FreeLibraryQuietly>>;
using UniqueBstr = UniqueAny<NullIsInvalid<BSTR, detail::SysFreeStringQuietly>>;
using UniqueHglobal = UniqueAny<NullIsInvalid<HGLOBAL, detail::GlobalFreeQuietly>>;
// Memory the system allocated with LocalAlloc for the caller (CommandLineToArgvW's array).
using UniqueHlocal = UniqueAny<NullIsInvalid<HLOCAL, detail::LocalFreeQuietly>>;

// A window DC, released against the window it came from.
class UniqueWindowDc {
public:
    explicit UniqueWindowDc(HWND wnd) noexcept : wnd_(wnd), dc_(::GetDC(wnd)) {}
    UniqueWindowDc(const UniqueWindowDc&) = delete;
    UniqueWindowDc& operator=(const UniqueWindowDc&) = delete;
    ~UniqueWindowDc() {
        if (dc_) ::ReleaseDC(wnd_, dc_);
    }
    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND wnd_;
    HDC dc_;
};

// A registered window class, unregistered against the module that registered it
// (a library that is unloaded must not leave its class and window procedure behind).
class UniqueWindowClass {
public:
    UniqueWindowClass() noexcept = default;
    explicit UniqueWindowClass(const WNDCLASSEXW& wc) noexcept
        : atom_(::RegisterClassExW(&wc)), instance_(wc.hInstance) {}
    UniqueWindowClass(const UniqueWindowClass&) = delete;
    UniqueWindowClass& operator=(const UniqueWindowClass&) = delete;
    UniqueWindowClass(UniqueWindowClass&& other) noexcept
        : atom_(std::exchange(other.atom_, ATOM{})), instance_(other.instance_) {}
    UniqueWindowClass& operator=(UniqueWindowClass&& other) noexcept {
        if (this != &other) {
            reset();
            atom_ = std::exchange(other.atom_, ATOM{});
            instance_ = other.instance_;
        }
        return *this;
    }
    ~UniqueWindowClass() { reset(); }
    ATOM get() const noexcept { return atom_; }
    explicit operator bool() const noexcept { return atom_ != 0; }
    const wchar_t* name() const noexcept { return MAKEINTATOM(atom_); }
    HINSTANCE instance() const noexcept { return instance_; }
    void reset() noexcept {
        if (atom_) ::UnregisterClassW(MAKEINTATOM(std::exchange(atom_, ATOM{})), instance_);
    }

private:
    ATOM atom_ = 0;
    HINSTANCE instance_ = nullptr;
};

// The clipboard, opened for the lifetime of the guard when it could be.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) noexcept : opened_(::OpenClipboard(owner) != FALSE) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (opened_) ::CloseClipboard();
    }
    explicit operator bool() const noexcept { return opened_; }

private:
    bool opened_;
};

// The paint DC of a WM_PAINT: BeginPaint for the lifetime of the guard, EndPaint after.
class PaintDc {
public:
    explicit PaintDc(HWND wnd) noexcept : wnd_(wnd), dc_(::BeginPaint(wnd, &paint_)) {}
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { ::EndPaint(wnd_, &paint_); }
    HDC get() const noexcept { return dc_; }
    const PAINTSTRUCT& paint() const noexcept { return paint_; }

private:
    HWND wnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects a GDI object into a DC for the lifetime of the guard.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(::SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A COM interface pointer that releases its reference. As in WIL, made from a plain pointer it
// takes a reference of its own; a reference the caller already holds is handed over only by
// attach (or AttachComPtr), never silently.
template <typename T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    explicit ComPtr(T* p) noexcept : p_(p) {
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& other) noexcept : p_(other.p_) {
        if (p_) p_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void reset() noexcept {
        if (T* old = std::exchange(p_, nullptr)) old->Release();
    }
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    // Takes over the reference that p holds.
    void attach(T* p) noexcept {
        reset();
        p_ = p;
    }
    T** put() noexcept {
        reset();
        return &p_;
    }
    void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

    template <typename U>
    HRESULT query(const IID& iid, ComPtr<U>& out) const noexcept {
        if (!p_) return E_POINTER;
        return p_->QueryInterface(iid, out.put_void());
    }

private:
    T* p_ = nullptr;
};

// A ComPtr that takes over the reference p holds (an object fresh from new, an out-parameter).
template <typename T>
ComPtr<T> AttachComPtr(T* p) noexcept {
    ComPtr<T> owner;
    owner.attach(p);
    return owner;
}

// A VARIANT that clears itself.
class UniqueVariant {
public:
    UniqueVariant() noexcept { ::VariantInit(&v_); }
    UniqueVariant(const UniqueVariant&) = delete;
    UniqueVariant& operator=(const UniqueVariant&) = delete;
    ~UniqueVariant() { ::VariantClear(&v_); }
    VARIANT* get() noexcept { return &v_; }
    const VARIANT* get() const noexcept { return &v_; }
    VARIANT* put() noexcept {
        ::VariantClear(&v_);
        return &v_;
    }

private:
    VARIANT v_;
};

// Keeps OLE initialised on this thread for the lifetime of the guard. Only a successful
// OleInitialize (S_OK, or S_FALSE when it already was) is undone: a thread whose COM runs in the
// other apartment model (RPC_E_CHANGED_MODE) is left as the guard found it.
class OleInitGuard {
public:
    OleInitGuard() noexcept : result_(::OleInitialize(nullptr)) {}
    OleInitGuard(const OleInitGuard&) = delete;
    OleInitGuard& operator=(const OleInitGuard&) = delete;
    ~OleInitGuard() {
        if (SUCCEEDED(result_)) ::OleUninitialize();
    }
    HRESULT result() const noexcept { return result_; }
    explicit operator bool() const noexcept { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

}  // namespace vx
