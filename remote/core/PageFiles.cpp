#include "remote/core/PageFiles.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vx::remote {

const PageFile* FindPageFile(std::string_view name) {
    const auto files = PageFiles();
    const auto found = std::find_if(files.begin(), files.end(), [&](const PageFile& f) { return f.name == name; });
    return found == files.end() ? nullptr : &*found;
}

std::string_view ContentTypeFor(std::string_view fileName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".json", "application/json; charset=utf-8"},
        {".ico", "image/x-icon"},
        {".webmanifest", "application/manifest+json"},
    }};
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string_view::npos)
        for (const auto& [extension, type] : kTypes)
            if (fileName.substr(dot) == extension) return type;
    return "application/octet-stream";
}

}  // namespace vx::remote
