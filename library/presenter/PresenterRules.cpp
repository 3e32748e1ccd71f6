#include "library/presenter/PresenterRules.h"

#include "common/AsciiCase.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace vx::presenter {

bool NotesZoom::ZoomIn() noexcept {
    if (FN >= MaxNumerator) return false;
    ++FN;
    return true;
}

bool NotesZoom::ZoomOut() noexcept {
    if (FN <= MinNumerator) return false;
    --FN;
    return true;
}

std::u16string NotesZoom::LabelText() const {
    const double percent = std::nearbyint(static_cast<double>(FN) * 100.0 / static_cast<double>(FD));
    const std::string digits = std::to_string(static_cast<long long>(percent));
    std::u16string text(digits.begin(), digits.end());
    text += u'%';
    return text;
}

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

// System colour indexes are those of GetSysColor.
constexpr NamedColor Colors[] = {
    {u"Black", false, Rgb(0, 0, 0)},
    {u"Maroon", false, Rgb(128, 0, 0)},
    {u"Green", false, Rgb(0, 128, 0)},
    {u"Olive", false, Rgb(128, 128, 0)},
    {u"Navy", false, Rgb(0, 0, 128)},
    {u"Purple", false, Rgb(128, 0, 128)},
    {u"Teal", false, Rgb(0, 128, 128)},
    {u"Gray", false, Rgb(128, 128, 128)},
    {u"Silver", false, Rgb(192, 192, 192)},
    {u"Red", false, Rgb(255, 0, 0)},
    {u"Lime", false, Rgb(0, 255, 0)},
    {u"Yellow", false, Rgb(255, 255, 0)},
    {u"Blue", false, Rgb(0, 0, 255)},
    {u"Fuchsia", false, Rgb(255, 0, 255)},
    {u"Aqua", false, Rgb(0, 255, 255)},
    {u"White", false, Rgb(255, 255, 255)},
    {u"Money Green", false, Rgb(192, 220, 192)},
    {u"Sky Blue", false, Rgb(166, 202, 240)},
    {u"Cream", false, Rgb(255, 251, 240)},
    {u"Medium Gray", false, Rgb(160, 160, 164)},
    {u"Scroll Bar", true, 0},
    {u"Background", true, 1},
    {u"Active Caption", true, 2},
    {u"Inactive Caption", true, 3},
    {u"Menu", true, 4},
    {u"Window", true, 5},
    {u"Window Frame", true, 6},
    {u"Menu Text", true, 7},
    {u"Window Text", true, 8},
    {u"Caption Text", true, 9},
    {u"Active Border", true, 10},
    {u"Inactive Border", true, 11},
    {u"Application Workspace", true, 12},
    {u"Highlight", true, 13},
    {u"Highlight Text", true, 14},
    {u"Button Face", true, 15},
    {u"Button Shadow", true, 16},
    {u"Gray Text", true, 17},
    {u"Button Text", true, 18},
    {u"Inactive Caption Text", true, 19},
    {u"Button Highlight", true, 20},
    {u"3D Dark Shadow", true, 21},
    {u"3D Light", true, 22},
    {u"Info Text", true, 23},
    {u"Info Background", true, 24},
    {u"Hot Light", true, 26},
    {u"Gradient Active Caption", true, 27},
    {u"Gradient Inactive Caption", true, 28},
    {u"Menu Highlight", true, 29},
    {u"Menu Bar", true, 30},
};

}  // namespace

std::span<const NamedColor> ColorBoxColors() noexcept { return Colors; }

PictureKind PictureKindOf(const std::u16string& path) {
    const auto dot = path.find_last_of(u'.');
    const auto separator = path.find_last_of(u"\\/");
    if (dot == std::u16string::npos || (separator != std::u16string::npos && dot < separator)) return PictureKind::None;
    const std::u16string extension = AsciiLower(std::u16string_view(path).substr(dot + 1));
    if (extension == u"png") return PictureKind::Png;
    if (extension == u"bmp") return PictureKind::Bitmap;
    if (extension == u"ico") return PictureKind::Icon;
    if (extension == u"wmf") return PictureKind::Metafile;
    if (extension == u"emf") return PictureKind::EnhancedMetafile;
    if (extension == u"tif" || extension == u"tiff") return PictureKind::Tiff;
    return PictureKind::None;
}

PictureKind PictureKindOfContent(std::span<const std::uint8_t> content) noexcept {
    auto startsWith = [&](std::initializer_list<std::uint8_t> signature, std::size_t offset = 0) {
        if (content.size() < offset + signature.size()) return false;
        std::size_t i = offset;
        for (std::uint8_t byte : signature)
            if (content[i++] != byte) return false;
        return true;
    };
    if (startsWith({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return PictureKind::Png;
    if (startsWith({'B', 'M'})) return PictureKind::Bitmap;
    if (startsWith({0, 0, 1, 0})) return PictureKind::Icon;
    if (startsWith({0xD7, 0xCD, 0xC6, 0x9A})) return PictureKind::Metafile;
    // An enhanced metafile starts with its header record (type 1) carrying the signature " EMF".
    if (startsWith({1, 0, 0, 0}) && startsWith({' ', 'E', 'M', 'F'}, 40)) return PictureKind::EnhancedMetafile;
    if (startsWith({'I', 'I', 42, 0}) || startsWith({'M', 'M', 0, 42})) return PictureKind::Tiff;
    return PictureKind::None;
}

bool ContentFitsKind(PictureKind content, PictureKind wanted) noexcept {
    if (content == PictureKind::None || wanted == PictureKind::None) return false;
    auto isMetafile = [](PictureKind kind) {
        return kind == PictureKind::Metafile || kind == PictureKind::EnhancedMetafile;
    };
    return content == wanted || (isMetafile(content) && isMetafile(wanted));
}

ScreenRect FitPicture(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) noexcept {
    if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) return {};
    const long long pw = pictureWidth, ph = pictureHeight, bw = boxWidth, bh = boxHeight;
    long long width = bw, height = bh;
    if (pw * bh > ph * bw)
        height = (ph * bw * 2 + pw) / (pw * 2);  // bound by the width; rounded to nearest
    else
        width = (pw * bh * 2 + ph) / (ph * 2);  // bound by the height
    return {static_cast<int>((bw - width) / 2), static_cast<int>((bh - height) / 2), static_cast<int>(width),
            static_cast<int>(height)};
}

}  // namespace vx::presenter
