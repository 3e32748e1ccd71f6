// Relative paths: drive parts, folder segments compared ignoring case, ".." for every base
// folder not shared with the destination.
#include "l10n/RelativePath.h"

#include <vector>

namespace vx::l10n {
namespace {

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b, const LowerCase& lower) {
    return lower(a) == lower(b);
}

// The folder part without the drive part, split at every "\"; empty segments are kept, and an
// empty remainder has none.
std::vector<std::u16string_view> FolderSegments(std::u16string_view path) {
    const std::u16string_view folder = FolderPart(path);
    const std::u16string_view drive = DrivePart(path);
    // A share name without a following "\" reaches past the folder part: nothing remains.
    std::u16string_view rest = drive.size() < folder.size() ? folder.substr(drive.size()) : std::u16string_view();
    std::vector<std::u16string_view> segments;
    if (rest.empty()) return segments;
    for (std::size_t at = rest.find(u'\\'); at != std::u16string_view::npos; at = rest.find(u'\\')) {
        segments.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    segments.push_back(rest);
    return segments;
}

}  // namespace

std::u16string_view DrivePart(std::u16string_view path) {
    if (path.size() >= 2 && path[1] == u':') return path.substr(0, 2);
    if (path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\') {
        const std::size_t serverEnd = path.find(u'\\', 2);
        if (serverEnd == std::u16string_view::npos) return path;
        return path.substr(0, path.find(u'\\', serverEnd + 1));  // npos keeps the whole path
    }
    return {};
}

std::u16string_view FolderPart(std::u16string_view path) {
    const std::size_t last = path.find_last_of(u"\\:");
    return last == std::u16string_view::npos ? std::u16string_view() : path.substr(0, last + 1);
}

std::u16string RelativePath(std::u16string_view baseName, std::u16string_view destName, const LowerCase& lower) {
    if (!EqualIgnoringCase(DrivePart(baseName), DrivePart(destName), lower)) return std::u16string(destName);

    const auto base = FolderSegments(baseName);
    const auto dest = FolderSegments(destName);
    std::size_t common = 0;
    while (common < base.size() && common < dest.size() && EqualIgnoringCase(base[common], dest[common], lower))
        ++common;

    // Positions are 0-based here: "position c + 1" of the rule is index `common`.
    std::u16string result;
    for (std::size_t i = common + 1; i < base.size(); ++i) result += u"..\\";
    if (common < dest.size() && !dest[common].empty()) {
        result += dest[common];
        result += u'\\';
    }
    for (std::size_t i = common + 1; i < dest.size(); ++i) {
        result += dest[i];
        if (i + 1 < dest.size()) result += u'\\';
    }
    result += destName.substr(FolderPart(destName).size());
    return result;
}

}  // namespace vx::l10n
