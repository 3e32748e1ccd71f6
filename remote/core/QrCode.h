#pragma once
// QR codes (ISO/IEC 18004) for the pairing address: byte mode, error correction level M,
// versions 1 to 10 (up to 213 bytes), the mask with the lowest penalty. Portable; the window
// paints the modules.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vx::remote {

class QrCode {
public:
    static constexpr int kMaxVersion = 10;
    // Nothing when the text does not fit version 10.
    static std::optional<QrCode> Encode(std::string_view bytes);

    int Version() const { return version_; }
    int Size() const { return size_; }  // modules per side, without the quiet zone
    int Mask() const { return mask_; }
    bool Dark(int x, int y) const { return modules_[static_cast<std::size_t>(y * size_ + x)]; }

private:
    explicit QrCode(int version);
    void DrawFunctionPatterns();
    void DrawFormat(int mask);
    void DrawVersion();
    void DrawFinder(int x, int y);
    void DrawAlignment(int x, int y);
    void Set(int x, int y, bool dark);
    void PlaceData(const std::vector<std::uint8_t>& codewords);
    void ApplyMask(int mask);
    long Penalty() const;

    int version_, size_;
    int mask_ = 0;
    std::vector<bool> modules_;
    std::vector<bool> isFunction_;
};

}  // namespace vx::remote
