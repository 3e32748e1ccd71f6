#pragma once
// Portable rules of the stand-in presentation host: journal value quoting, the package name a
// host of a given version loads, macro texts, what a presentation file shows and slide
// navigation of a running show.
#include "common/AsciiCase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::standin {

// A journal text value: in double quotes, with \" \\ \r \n \t escaped.
std::u16string QuoteJournalText(std::u16string_view text);

// The add-in package a host of this version text loads: "Vistaplex.ppa" below "12.0" by ordinal
// comparison of UTF-16 code units (a proper prefix sorts first), else "Vistaplex.ppam".
std::u16string PackageFileForVersion(std::u16string_view version);

// "Package!Macro" split at the first "!"; nullopt when there is no "!".
struct MacroReference {
    std::u16string package;
    std::u16string macro;
};
std::optional<MacroReference> SplitMacroText(std::u16string_view text);

// An HRESULT written as "0x" and up to eight significant hexadecimal digits, or as a signed
// decimal number.
std::optional<std::int32_t> ParseScode(std::u16string_view text);

// What the stand-in shows of a presentation file. Every presentation has kModelSlideCount
// slides titled after the file. Its first slide holds two text shapes: the title and, when the
// file is text (UTF-8, or UTF-16 with its byte-order mark), a body with the file's lines as
// paragraphs. Lines of the form "#font Name", "#size 30", "#bold 0|1", "#color RRGGBB" and
// "#background RRGGBB" set the first slide's font, text colour and background instead; other
// lines starting with "#" are comments.
inline constexpr std::int32_t kModelSlideCount = 10;
struct PresentationContent {
    std::u16string title;
    std::u16string body;  // paragraphs separated by "\r", as text ranges give them
    std::u16string fontName = u"Arial";
    double fontSize = 28;
    bool bold = true;
    std::uint32_t textColour = 0x0000D6FF;        // COLORREF (0x00BBGGRR)
    std::uint32_t backgroundColour = 0x002A1B0D;  // COLORREF
};
// `text` is the file's decoded content, or nothing when the file is not text.
PresentationContent ReadPresentationContent(std::u16string_view file, const std::optional<std::u16string>& text);

// The slide position of a running show, which runs from its first to its last slide.
class SlideNavigator {
public:
    SlideNavigator(std::int32_t firstSlide, std::int32_t lastSlide);
    std::int32_t Slide() const { return slide_; }
    std::int32_t SlideCount() const { return count_; }
    std::int32_t LastViewed() const { return lastViewed_; }  // 0 before any move

    void First() { MoveTo(first_); }
    void Previous() { MoveTo(slide_ - 1); }
    void Next() { MoveTo(slide_ + 1); }
    void Last() { MoveTo(count_); }
    void GotoLastViewed();
    bool GotoIndex(std::int32_t index);  // false (and no move) outside first..last

private:
    void MoveTo(std::int32_t slide);
    std::int32_t first_;
    std::int32_t count_;
    std::int32_t slide_;
    std::int32_t lastViewed_ = 0;
};

}  // namespace vx::standin
