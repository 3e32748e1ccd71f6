// vx-lcl-check: checks message catalogue files before they are shipped.
//
//   vx-lcl-check [--complete] <file.lcl>...   reports, one per line: file:line: rule: message
//   vx-lcl-check --template                   prints the translator's template
//   vx-lcl-check --rules                      lists the rules
// Exit status: 0 when nothing is reported, 1 when something is, 2 when a file cannot be read.
#include "translations/checker/CatalogueCheck.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int Usage() {
    std::cerr << "usage: vx-lcl-check [--complete] <file.lcl>...\n"
                 "       vx-lcl-check --template | --rules\n";
    return 2;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vx::lclcheck;
#ifdef _WIN32
    ::SetConsoleOutputCP(CP_UTF8);  // reports quote the catalogue's text, which is UTF-8 here
#endif
    std::vector<std::string> files;
    CheckOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--template") {
            std::cout << TemplateText();
            return 0;
        }
        if (arg == "--rules") {
            for (const auto& rule : Rules()) std::cout << rule.id << "\t" << rule.summary << "\n";
            return 0;
        }
        if (arg == "--complete") options.requireComplete = true;
        else if (arg.starts_with("--")) return Usage();
        else files.push_back(arg);
    }
    if (files.empty()) return Usage();

    int status = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << path << ": cannot be read\n";
            status = 2;
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const auto reports = CheckCatalogue(BaseName(path), bytes.str(), options);
        for (const auto& report : reports) {
            std::cout << path;
            if (report.line > 0) std::cout << ":" << report.line;
            std::cout << ": " << InfoOf(report.rule).id << ": " << report.message << "\n";
        }
        if (!reports.empty() && status == 0) status = 1;
    }
    return status;
}
