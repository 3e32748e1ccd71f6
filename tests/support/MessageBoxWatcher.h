#pragma once
// Message boxes and dialogs read back from the screen: finds a top-level window of class
// "#32770" (optionally of one process and with one caption), reads its caption, message text,
// buttons and icon, and presses a button as the user would. Works on boxes of the test's own
// process (from a background thread, while the test's thread sits in the box's modal loop) and
// on boxes of other processes, such as the programs a test starts.
//
//   MessageBoxWatcher watcher({.processId = ::GetCurrentProcessId()}, IDYES);
//   auto result = ShowSomething();                 // blocks until the watcher presses "Yes"
//   std::optional<MessageBoxContent> box = watcher.Result();
#include "common/Raii.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vx::test {

// The standard icons of a message box, named by their MB_ICON... style.
enum class MessageBoxIcon : UINT {
    None = 0,
    Error = MB_ICONERROR,              // also MB_ICONHAND, MB_ICONSTOP
    Question = MB_ICONQUESTION,
    Warning = MB_ICONWARNING,          // also MB_ICONEXCLAMATION
    Information = MB_ICONINFORMATION,  // also MB_ICONASTERISK
    Other = 0xFFFFFFFFu,               // an icon that is none of the four
};

struct DialogButton {
    int id = 0;
    std::wstring text;  // as the button shows it, accelerator "&" included
};

struct MessageBoxContent {
    HWND window = nullptr;
    DWORD processId = 0;
    std::wstring caption;
    std::wstring text;  // the message
    std::vector<DialogButton> buttons;  // the visible buttons, in the dialog's child order
    MessageBoxIcon icon = MessageBoxIcon::None;

    std::vector<int> ButtonIds() const {
        std::vector<int> ids;
        for (const auto& button : buttons) ids.push_back(button.id);
        return ids;
    }
};

struct MessageBoxQuery {
    DWORD processId = 0;                  // 0: a box of any process
    std::optional<std::wstring> caption;  // exact caption, when given
};

// 32-bit pixels (0x00RRGGBB) of a width x height area drawn by `draw` into a memory bitmap.
template <typename Draw>
std::vector<std::uint32_t> PixelsOf(int width, int height, Draw&& draw) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels;
    void* bits = nullptr;
    const vx::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    const vx::UniqueHbitmap bitmap(dc ? ::CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr);
    if (!bitmap) return pixels;
    const vx::SelectedObject selected(dc.get(), bitmap.get());
    if (draw(dc.get())) {
        ::GdiFlush();
        auto* first = static_cast<const std::uint32_t*>(bits);
        pixels.assign(first, first + static_cast<std::size_t>(width) * height);
        for (auto& pixel : pixels) pixel &= 0xFFFFFFu;
    }
    return pixels;
}

// 32-bit pixels (0x00RRGGBB) of an area of the screen.
inline std::vector<std::uint32_t> ScreenPixels(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    return PixelsOf(width, height, [&](HDC dc) {
        const vx::UniqueWindowDc screen(nullptr);
        return ::BitBlt(dc, 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY) != FALSE;
    });
}

namespace detail {

constexpr UINT kMessageTimeoutMs = 2000;
constexpr int kMessageTextId = 0xFFFF;  // the message text's control id in MessageBox's dialog

inline std::wstring ClassNameOf(HWND wnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(wnd, name, 64);
    return name;
}

// WM_GETTEXT is marshalled across processes, unlike GetWindowText on another process's control.
inline std::wstring TextOf(HWND wnd) {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(wnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                               kMessageTimeoutMs, &copied))
        return {};
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

inline bool IsIconStatic(HWND wnd) {
    return (::GetWindowLongPtrW(wnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

inline std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM out) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(out)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

struct StandardIcon {
    MessageBoxIcon icon;
    const wchar_t* resource;
};
inline const StandardIcon kStandardIcons[] = {
    {MessageBoxIcon::Error, IDI_HAND},
    {MessageBoxIcon::Question, IDI_QUESTION},
    {MessageBoxIcon::Warning, IDI_EXCLAMATION},
    {MessageBoxIcon::Information, IDI_ASTERISK},
};

inline std::vector<std::uint32_t> IconPixels(HICON icon, int width, int height, std::uint32_t background) {
    return PixelsOf(width, height, [&](HDC dc) {
        const vx::UniqueHbrush brush(::CreateSolidBrush(RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF)));
        RECT all{0, 0, width, height};
        ::FillRect(dc, &all, brush.get());
        return ::DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL) != FALSE;
    });
}

// Which standard icon the box shows. Within one process the handle is the shared system icon
// that LoadIcon gives. A box of another process holds handles of its own, which under Wine this
// process can neither draw nor read; its icon is then read from the screen and compared with
// each standard icon drawn over the control's background (the icons' corners are transparent).
inline MessageBoxIcon IconOf(HWND iconControl) {
    DWORD_PTR handle = 0;
    if (!::SendMessageTimeoutW(iconControl, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &handle) ||
        !handle)
        return MessageBoxIcon::None;
    for (const auto& standard : kStandardIcons)
        if (::LoadIconW(nullptr, standard.resource) == reinterpret_cast<HICON>(handle)) return standard.icon;

    RECT area{};
    ::GetWindowRect(iconControl, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    const std::vector<std::uint32_t> shown = width > 0 && height > 0 ? ScreenPixels(area) : std::vector<std::uint32_t>{};
    if (shown.empty()) return MessageBoxIcon::Other;
    // The same drawing code gives the same pixels; a few differing ones are allowed for
    // anti-aliased edges, far below the hundreds by which the standard icons differ.
    std::size_t fewestDifferences = shown.size() / 20 + 1;
    MessageBoxIcon best = MessageBoxIcon::Other;
    for (const auto& standard : kStandardIcons) {
        const auto drawn = IconPixels(::LoadIconW(nullptr, standard.resource), width, height, shown.front());
        if (drawn.size() != shown.size()) continue;
        std::size_t differences = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) differences += drawn[i] != shown[i];
        if (differences < fewestDifferences) {
            fewestDifferences = differences;
            best = standard.icon;
        }
    }
    return best;
}

}  // namespace detail

// The visible top-level dialogs (class "#32770") that match the query, in z-order.
inline std::vector<HWND> FindMessageBoxes(const MessageBoxQuery& query = {}) {
    struct Search {
        const MessageBoxQuery* query;
        std::vector<HWND> found;
    } search{&query, {}};
    ::EnumWindows(
        [](HWND wnd, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            if (!::IsWindowVisible(wnd) || detail::ClassNameOf(wnd) != L"#32770") return TRUE;
            DWORD pid = 0;
            ::GetWindowThreadProcessId(wnd, &pid);
            if (s.query->processId && pid != s.query->processId) return TRUE;
            if (s.query->caption && detail::TextOf(wnd) != *s.query->caption) return TRUE;
            s.found.push_back(wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Reads a box as it is shown now.
inline MessageBoxContent ReadMessageBox(HWND box) {
    MessageBoxContent content;
    content.window = box;
    ::GetWindowThreadProcessId(box, &content.processId);
    content.caption = detail::TextOf(box);
    std::wstring messageText, otherTexts;
    for (HWND child : detail::ChildrenOf(box)) {
        if (::GetParent(child) != box || !::IsWindowVisible(child)) continue;
        const std::wstring kind = detail::ClassNameOf(child);
        if (_wcsicmp(kind.c_str(), L"Button") == 0) {
            content.buttons.push_back({::GetDlgCtrlID(child), detail::TextOf(child)});
        } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            if (detail::IsIconStatic(child)) {
                content.icon = detail::IconOf(child);
            } else if (::GetDlgCtrlID(child) == detail::kMessageTextId) {
                messageText = detail::TextOf(child);
            } else if (std::wstring text = detail::TextOf(child); !text.empty()) {
                otherTexts += (otherTexts.empty() ? L"" : L"\n") + text;
            }
        }
    }
    content.text = ::GetDlgItem(box, detail::kMessageTextId) ? messageText : otherTexts;
    return content;
}

// The first matching box to appear within the timeout, or null.
inline HWND WaitForMessageBox(const MessageBoxQuery& query, DWORD timeoutMs = 30000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        if (auto boxes = FindMessageBoxes(query); !boxes.empty()) return boxes.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return nullptr;
}

// Presses a button as a click does (the dialog receives WM_COMMAND with the button's id and
// BN_CLICKED), then waits up to the timeout for the box to close. True when it closed.
inline bool PressButton(HWND box, int buttonId, DWORD timeoutMs = 10000) {
    HWND button = ::GetDlgItem(box, buttonId);
    if (!::PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), reinterpret_cast<LPARAM>(button)))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (::IsWindow(box) && ::IsWindowVisible(box)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Waits on its own thread for one matching box, reads it, and presses the button that `choose`
// names (0 presses nothing and leaves the box open). The destructor waits for the thread.
class MessageBoxWatcher {
public:
    using Chooser = std::function<int(const MessageBoxContent&)>;

    MessageBoxWatcher(MessageBoxQuery query, int buttonId, DWORD timeoutMs = 30000)
        : MessageBoxWatcher(std::move(query), Chooser([buttonId](const MessageBoxContent&) { return buttonId; }),
                            timeoutMs) {}

    MessageBoxWatcher(MessageBoxQuery query, Chooser choose, DWORD timeoutMs = 30000)
        : thread_([this, query = std::move(query), choose = std::move(choose), timeoutMs] {
              HWND box = WaitForMessageBox(query, timeoutMs);
              if (!box) return;
              // A box is shown once its dialog procedure has set it up; a short pause lets the
              // first paint happen, which an image read from the screen needs.
              std::this_thread::sleep_for(std::chrono::milliseconds(300));
              MessageBoxContent content = ReadMessageBox(box);
              if (int id = choose(content)) pressed_ = PressButton(box, id);
              result_ = std::move(content);
          }) {}

    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;
    ~MessageBoxWatcher() { Join(); }

    // The box as read, or nothing when none appeared in time. Waits for the watching thread.
    const std::optional<MessageBoxContent>& Result() {
        Join();
        return result_;
    }
    // Whether the chosen button was pressed and the box closed.
    bool Pressed() {
        Join();
        return pressed_;
    }

private:
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

    std::optional<MessageBoxContent> result_;
    bool pressed_ = false;
    std::thread thread_;  // last: starts after the members it writes exist
};

}  // namespace vx::test
