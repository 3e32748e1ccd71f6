// release_box_reader <caption> <timeout ms>: waits for a message box with this caption (from any
// process), prints its text as UTF-8, presses OK, and exits 0; exits 1 when none appears in time.
// The installer test uses it to read what a program run from the installed folder shows.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    const wchar_t* caption;
    HWND found = nullptr;
};

BOOL CALLBACK FindBox(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t className[16] = {};
    wchar_t caption[256] = {};
    ::GetClassNameW(window, className, 16);
    ::GetWindowTextW(window, caption, 256);
    if (std::wstring(className) == L"#32770" && std::wstring(caption) == search->caption && ::IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: release_box_reader <caption> <timeout ms>\n", stderr);
        return 2;
    }
    Search search{argv[1]};
    const DWORD deadline = ::GetTickCount() + static_cast<DWORD>(_wtoi(argv[2]));
    while (!search.found && static_cast<LONG>(deadline - ::GetTickCount()) > 0) {
        ::EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        if (!search.found) ::Sleep(100);
    }
    if (!search.found) return 1;
    ::Sleep(200);  // let the box finish laying out its text
    // The message of a standard message box is the static control with id 0xFFFF.
    wchar_t text[8192] = {};
    ::GetDlgItemTextW(search.found, 0xFFFF, text, 8192);
    const std::string bytes = Utf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
    ::PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
}
