#pragma once
// Rules of the presenter windows that need no window: the notes view's zoom steps and label,
// the colours its colour box lists, and the slide preview's picture kinds and placement.
#include "common/ScreenRect.h"

#include <cstdint>
#include <span>
#include <string>

namespace vx::presenter {

// The notes view's zoom: numerator FN over the fixed denominator FD, both 10 at creation.
struct NotesZoom {
    static constexpr std::int32_t MinNumerator = 1;
    static constexpr std::int32_t MaxNumerator = 630;

    std::int32_t FN = 10;
    std::int32_t FD = 10;

    // One step up or down; false (and no change) at the limit.
    bool ZoomIn() noexcept;
    bool ZoomOut() noexcept;
    // Round(FN x 100 / FD) followed by "%", rounding halves to even.
    std::u16string LabelText() const;
};

// One entry of the colour box: a plain name and either an RGB value (0x00BBGGRR) or a system
// colour index whose value is read when the colour is used.
struct NamedColor {
    const char16_t* name;
    bool isSystem;
    std::uint32_t value;
};

// The standard colours, the extended colours and the system colours, in that order.
std::span<const NamedColor> ColorBoxColors() noexcept;

enum class PictureKind { None, Png, Bitmap, Icon, Metafile, EnhancedMetafile, Tiff };

// The picture kind by the file name's extension, without regard to case; None for others.
PictureKind PictureKindOf(const std::u16string& path);

// The picture kind that a file's first bytes announce; None when they announce none of the
// kinds. A Windows metafile counts only with its placeable header.
PictureKind PictureKindOfContent(std::span<const std::uint8_t> content) noexcept;

// True when content of kind `content` can be read into a picture of kind `wanted`: the same
// kind, or either metafile kind for a metafile picture.
bool ContentFitsKind(PictureKind content, PictureKind wanted) noexcept;

// The largest rectangle of the picture's proportions that fits the box, centred in it. Empty
// when either has no area.
ScreenRect FitPicture(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) noexcept;

}  // namespace vx::presenter
