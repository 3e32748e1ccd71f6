// A second process for the tests: shows a message box and exits with its result.
//   vx_l10n_helper box <flags> <caption> <text>
#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc == 5 && std::wstring(argv[1]) == L"box") {
        const UINT flags = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 0));
        return ::MessageBoxW(nullptr, argv[4], argv[3], flags);
    }
    return 100;
}
