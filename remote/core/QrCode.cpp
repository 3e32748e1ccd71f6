#include "remote/core/QrCode.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vx::remote {
namespace {

// Level M, by version (index 0 unused).
constexpr std::array<int, 11> kEccPerBlock{0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26};
constexpr std::array<int, 11> kBlocks{0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5};
constexpr int kFormatLevelM = 0;  // the two bits of level M in the format information

// Modules left for data and error correction once the function patterns are drawn.
int RawDataModules(int version) {
    int result = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int alignments = version / 7 + 2;
        result -= (25 * alignments - 10) * alignments - 55;
        if (version >= 7) result -= 36;
    }
    return result;
}

int DataCodewords(int version) { return RawDataModules(version) / 8 - kEccPerBlock[version] * kBlocks[version]; }

std::vector<int> AlignmentPositions(int version) {
    if (version == 1) return {};
    const int count = version / 7 + 2, size = version * 4 + 17;
    const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
    std::vector<int> positions(static_cast<std::size_t>(count));
    positions[0] = 6;
    for (int i = count - 1, position = size - 7; i >= 1; --i, position -= step) positions[static_cast<std::size_t>(i)] = position;
    return positions;
}

// Galois field GF(2^8) with the QR code's polynomial x^8 + x^4 + x^3 + x^2 + 1.
std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    int product = 0;
    for (int bit = 7; bit >= 0; --bit) {
        product = (product << 1) ^ ((product >> 7) * 0x11D);
        product ^= ((b >> bit) & 1) * a;
    }
    return static_cast<std::uint8_t>(product);
}

std::vector<std::uint8_t> ReedSolomonDivisor(int degree) {
    std::vector<std::uint8_t> result(static_cast<std::size_t>(degree));
    result.back() = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        for (std::size_t j = 0; j < result.size(); ++j) {
            result[j] = Multiply(result[j], root);
            if (j + 1 < result.size()) result[j] ^= result[j + 1];
        }
        root = Multiply(root, 0x02);
    }
    return result;
}

std::vector<std::uint8_t> ReedSolomonRemainder(const std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& divisor) {
    std::vector<std::uint8_t> result(divisor.size());
    for (std::uint8_t b : data) {
        const std::uint8_t factor = b ^ result.front();
        result.erase(result.begin());
        result.push_back(0);
        for (std::size_t i = 0; i < result.size(); ++i) result[i] ^= Multiply(divisor[i], factor);
    }
    return result;
}

// The data codewords with their error correction, split into blocks and interleaved.
std::vector<std::uint8_t> WithErrorCorrection(const std::vector<std::uint8_t>& data, int version) {
    const int blocks = kBlocks[version], ecc = kEccPerBlock[version];
    const int raw = RawDataModules(version) / 8;
    const int shortBlocks = blocks - raw % blocks, shortLength = raw / blocks;
    const std::vector<std::uint8_t> divisor = ReedSolomonDivisor(ecc);
    std::vector<std::vector<std::uint8_t>> all;
    std::size_t at = 0;
    for (int i = 0; i < blocks; ++i) {
        const std::size_t length = static_cast<std::size_t>(shortLength - ecc + (i < shortBlocks ? 0 : 1));
        std::vector<std::uint8_t> block(data.begin() + static_cast<std::ptrdiff_t>(at),
                                        data.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        const std::vector<std::uint8_t> remainder = ReedSolomonRemainder(block, divisor);
        if (i < shortBlocks) block.push_back(0);  // a place holder, skipped below
        block.insert(block.end(), remainder.begin(), remainder.end());
        all.push_back(std::move(block));
    }
    std::vector<std::uint8_t> result;
    for (std::size_t i = 0; i < all[0].size(); ++i)
        for (int j = 0; j < blocks; ++j)
            if (i != static_cast<std::size_t>(shortLength - ecc) || j >= shortBlocks) result.push_back(all[static_cast<std::size_t>(j)][i]);
    return result;
}

class BitBuffer {
public:
    void Append(std::uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) != 0);
    }
    std::size_t Size() const { return bits_.size(); }
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> bytes(bits_.size() / 8);
        for (std::size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i]) bytes[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
        return bytes;
    }

private:
    std::vector<bool> bits_;
};

bool MaskBit(int mask, int x, int y) {
    switch (mask) {
        case 0: return (x + y) % 2 == 0;
        case 1: return y % 2 == 0;
        case 2: return x % 3 == 0;
        case 3: return (x + y) % 3 == 0;
        case 4: return (x / 3 + y / 2) % 2 == 0;
        case 5: return x * y % 2 + x * y % 3 == 0;
        case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
        default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

}  // namespace

QrCode::QrCode(int version)
    : version_(version),
      size_(version * 4 + 17),
      modules_(static_cast<std::size_t>(size_ * size_)),
      isFunction_(static_cast<std::size_t>(size_ * size_)) {}

std::optional<QrCode> QrCode::Encode(std::string_view bytes) {
    int version = 1;
    for (;; ++version) {
        if (version > kMaxVersion) return std::nullopt;
        const int countBits = version <= 9 ? 8 : 16;
        if (4 + countBits + 8 * static_cast<long>(bytes.size()) <= 8L * DataCodewords(version)) break;
    }
    BitBuffer buffer;
    buffer.Append(0x4, 4);  // byte mode
    buffer.Append(static_cast<std::uint32_t>(bytes.size()), version <= 9 ? 8 : 16);
    for (char c : bytes) buffer.Append(static_cast<unsigned char>(c), 8);
    const std::size_t capacity = static_cast<std::size_t>(DataCodewords(version)) * 8;
    buffer.Append(0, static_cast<int>(std::min<std::size_t>(4, capacity - buffer.Size())));  // terminator
    buffer.Append(0, static_cast<int>((8 - buffer.Size() % 8) % 8));
    for (std::uint32_t pad = 0xEC; buffer.Size() < capacity; pad ^= 0xEC ^ 0x11) buffer.Append(pad, 8);

    QrCode code(version);
    code.DrawFunctionPatterns();
    code.PlaceData(WithErrorCorrection(buffer.Bytes(), version));
    long best = -1;
    for (int mask = 0; mask < 8; ++mask) {
        code.ApplyMask(mask);
        code.DrawFormat(mask);
        const long penalty = code.Penalty();
        if (best < 0 || penalty < best) {
            best = penalty;
            code.mask_ = mask;
        }
        code.ApplyMask(mask);  // undone: masking is its own inverse
    }
    code.ApplyMask(code.mask_);
    code.DrawFormat(code.mask_);
    return code;
}

void QrCode::Set(int x, int y, bool dark) {
    const std::size_t at = static_cast<std::size_t>(y * size_ + x);
    modules_[at] = dark;
    isFunction_[at] = true;
}

void QrCode::DrawFinder(int x, int y) {
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const int distance = std::max(std::abs(dx), std::abs(dy));
            const int xx = x + dx, yy = y + dy;
            if (xx >= 0 && xx < size_ && yy >= 0 && yy < size_) Set(xx, yy, distance != 2 && distance != 4);
        }
}

void QrCode::DrawAlignment(int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) Set(x + dx, y + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

void QrCode::DrawFunctionPatterns() {
    for (int i = 0; i < size_; ++i) {
        Set(6, i, i % 2 == 0);
        Set(i, 6, i % 2 == 0);
    }
    DrawFinder(3, 3);
    DrawFinder(size_ - 4, 3);
    DrawFinder(3, size_ - 4);
    const std::vector<int> positions = AlignmentPositions(version_);
    const std::size_t count = positions.size();
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            if (!((i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0)))
                DrawAlignment(positions[i], positions[j]);
    DrawFormat(0);  // reserves the format areas; drawn for real once the mask is chosen
    DrawVersion();
}

void QrCode::DrawFormat(int mask) {
    const int data = kFormatLevelM << 3 | mask;
    int remainder = data;
    for (int i = 0; i < 10; ++i) remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    const int bits = (data << 10 | remainder) ^ 0x5412;
    const auto bit = [&](int i) { return ((bits >> i) & 1) != 0; };
    for (int i = 0; i <= 5; ++i) Set(8, i, bit(i));
    Set(8, 7, bit(6));
    Set(8, 8, bit(7));
    Set(7, 8, bit(8));
    for (int i = 9; i < 15; ++i) Set(14 - i, 8, bit(i));
    for (int i = 0; i < 8; ++i) Set(size_ - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i) Set(8, size_ - 15 + i, bit(i));
    Set(8, size_ - 8, true);  // the dark module
}

void QrCode::DrawVersion() {
    if (version_ < 7) return;
    int remainder = version_;
    for (int i = 0; i < 12; ++i) remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
    const long bits = static_cast<long>(version_) << 12 | remainder;
    for (int i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        const int a = size_ - 11 + i % 3, b = i / 3;
        Set(a, b, dark);
        Set(b, a, dark);
    }
}

void QrCode::PlaceData(const std::vector<std::uint8_t>& codewords) {
    std::size_t i = 0;
    for (int right = size_ - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5;  // the vertical timing pattern
        for (int vertical = 0; vertical < size_; ++vertical)
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                const bool upward = ((right + 1) & 2) == 0;
                const int y = upward ? size_ - 1 - vertical : vertical;
                const std::size_t at = static_cast<std::size_t>(y * size_ + x);
                if (isFunction_[at]) continue;
                if (i < codewords.size() * 8) modules_[at] = ((codewords[i >> 3] >> (7 - (i & 7))) & 1) != 0;
                ++i;  // remainder bits stay light
            }
    }
}

void QrCode::ApplyMask(int mask) {
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * size_ + x);
            if (!isFunction_[at] && MaskBit(mask, x, y)) modules_[at] = !modules_[at];
        }
}

long QrCode::Penalty() const {
    long penalty = 0;
    // Runs of five or more of a colour, and finder-like 1:1:3:1:1 patterns with four light
    // modules on one side, along rows and columns.
    static constexpr std::array<bool, 11> kFinderLeft{true, false, true, true, true, false, true, false, false, false, false};
    static constexpr std::array<bool, 11> kFinderRight{false, false, false, false, true, false, true, true, true, false, true};
    for (int pass = 0; pass < 2; ++pass) {
        const auto dark = [&](int line, int i) { return pass == 0 ? Dark(i, line) : Dark(line, i); };
        for (int line = 0; line < size_; ++line) {
            int run = 1;
            for (int i = 1; i <= size_; ++i) {
                if (i < size_ && dark(line, i) == dark(line, i - 1)) {
                    ++run;
                    continue;
                }
                if (run >= 5) penalty += 3 + (run - 5);
                run = 1;
            }
            for (int i = 0; i + 11 <= size_; ++i) {
                bool left = true, right = true;
                for (int k = 0; k < 11; ++k) {
                    left = left && dark(line, i + k) == kFinderLeft[static_cast<std::size_t>(k)];
                    right = right && dark(line, i + k) == kFinderRight[static_cast<std::size_t>(k)];
                }
                penalty += (left ? 40 : 0) + (right ? 40 : 0);
            }
        }
    }
    // 2 x 2 blocks of one colour.
    for (int y = 0; y + 1 < size_; ++y)
        for (int x = 0; x + 1 < size_; ++x) {
            const bool c = Dark(x, y);
            if (c == Dark(x + 1, y) && c == Dark(x, y + 1) && c == Dark(x + 1, y + 1)) penalty += 3;
        }
    // The balance of dark and light.
    const long total = static_cast<long>(size_) * size_;
    const long darkCount = std::count(modules_.begin(), modules_.end(), true);
    const long k = (std::abs(darkCount * 20 - total * 10) + total - 1) / total - 1;
    penalty += std::max(0L, k) * 10;
    return penalty;
}

}  // namespace vx::remote
