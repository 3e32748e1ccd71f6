#include "addin/package/tool/PresentationPackage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace vx::package {
namespace {

const std::map<std::string, std::string> kDefaultTypes = {
    {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
    {"xml", "application/xml"},
    {"png", "image/png"},
    {"bin", "application/vnd.ms-office.vbaProject"},
};

const std::map<std::string, std::string> kPartTypes = {
    {"/ppt/slideMasters/slideMaster1.xml", "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"},
    {"/ppt/slideLayouts/slideLayout1.xml", "application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml"},
    {"/ppt/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml"},
    {"/ppt/presProps.xml", "application/vnd.openxmlformats-officedocument.presentationml.presProps+xml"},
};

constexpr const char* kMainPart = "/ppt/presentation.xml";
constexpr const char* kVbaProjectPart = "ppt/vbaProject.bin";

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Extension(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

std::string MainContentType(PackageKind kind) {
    return kind == PackageKind::AddIn ? "application/vnd.ms-powerpoint.addin.macroEnabled.main+xml"
                                      : "application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml";
}

std::vector<ZipEntry> PackageEntries(PackageKind kind, const std::filesystem::path& partsFolder,
                                     const std::vector<std::uint8_t>& vbaProject) {
    std::vector<ZipEntry> parts;
    for (const auto& file : std::filesystem::recursive_directory_iterator(partsFolder)) {
        if (!file.is_regular_file()) continue;
        parts.push_back({file.path().lexically_relative(partsFolder).generic_string(), ReadFile(file.path())});
    }
    parts.push_back({kVbaProjectPart, vbaProject});
    std::sort(parts.begin(), parts.end(), [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });

    std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
    for (const auto& [extension, type] : kDefaultTypes)
        types += "<Default Extension=\"" + extension + "\" ContentType=\"" + type + "\"/>";
    bool haveMain = false;
    for (const auto& part : parts) {
        const std::string partName = "/" + part.name;
        std::string type;
        if (partName == kMainPart) {
            type = MainContentType(kind);
            haveMain = true;
        } else if (const auto known = kPartTypes.find(partName); known != kPartTypes.end()) {
            type = known->second;
        } else if (!kDefaultTypes.contains(Extension(part.name))) {
            throw std::invalid_argument("no content type for the part " + part.name);
        }
        if (!type.empty()) types += "<Override PartName=\"" + partName + "\" ContentType=\"" + type + "\"/>";
    }
    if (!haveMain) throw std::invalid_argument(partsFolder.string() + " has no ppt/presentation.xml");
    types += "</Types>";

    std::vector<ZipEntry> entries;
    entries.push_back({"[Content_Types].xml", std::vector<std::uint8_t>(types.begin(), types.end())});
    std::move(parts.begin(), parts.end(), std::back_inserter(entries));
    return entries;
}

}  // namespace vx::package
