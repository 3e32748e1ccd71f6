// Stands in for the default browser in tests: `url_recorder <file> <address>` appends the address
// it was asked to open, and a line feed, to the file. Exit code 2 for a wrong command line.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    FILE* file = _wfopen(argv[1], L"ab");
    if (!file) return 1;
    std::fprintf(file, "%ls\n", argv[2]);
    std::fclose(file);
    return 0;
}
