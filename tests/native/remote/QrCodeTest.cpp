// The pairing address's QR code, read back by an independent decoder (zbarimg): addresses of
// every length the window may show, each version's capacity at level M, and the version
// information of the larger codes.
#include "remote/core/QrCode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using vx::remote::QrCode;

// The code as a PBM picture: four modules of quiet zone, each module `scale` pixels.
void WritePbm(const QrCode& code, const std::filesystem::path& path, int scale = 4) {
    const int quiet = 4, side = (code.Size() + 2 * quiet) * scale;
    std::ofstream out(path, std::ios::binary);
    out << "P1\n" << side << " " << side << "\n";
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int x = px / scale - quiet, y = py / scale - quiet;
            const bool dark = x >= 0 && y >= 0 && x < code.Size() && y < code.Size() && code.Dark(x, y);
            out << (dark ? '1' : '0');
        }
        out << "\n";
    }
}

// What zbarimg reads in the picture; empty when it finds no code.
std::string Decoded(const std::filesystem::path& path) {
    const std::string command = "zbarimg --raw -q -Sdisable -Sqrcode.enable '" + path.string() + "' 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[512];
        while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
        ::pclose(pipe);
    }
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

struct Case {
    const char* name;
    std::string text;
    int version;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class QrCodeTable : public testing::TestWithParam<Case> {};

TEST_P(QrCodeTable, IsReadBackByAnotherDecoder) {
    const std::optional<QrCode> code = QrCode::Encode(GetParam().text);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->Version(), GetParam().version);
    EXPECT_EQ(code->Size(), GetParam().version * 4 + 17);
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / ("vx-qr-" + std::string(GetParam().name) + ".pbm");
    WritePbm(*code, picture);
    EXPECT_EQ(Decoded(picture), GetParam().text);
    std::filesystem::remove(picture);
}

const std::string kToken = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

INSTANTIATE_TEST_SUITE_P(
    Addresses, QrCodeTable,
    testing::Values(Case{"one_byte", "x", 1},
                    Case{"version1_full", std::string(14, 'a'), 1},
                    Case{"version2_first", std::string(15, 'a'), 2},
                    Case{"loopback", "http://127.0.0.1:8780/#" + kToken, 4},
                    Case{"longest_address", "http://192.168.178.100:65535/#" + kToken, 4},
                    Case{"version6_full", std::string(106, 'b'), 6},
                    Case{"version7_first", std::string(107, 'c'), 7},
                    Case{"version9", std::string(170, 'd'), 9},
                    Case{"version10_full", std::string(213, 'e'), 10},
                    Case{"every_byte_value", [] {
                             std::string bytes;
                             for (int i = 1; i < 128; ++i) bytes += static_cast<char>(i);
                             return bytes;
                         }(), 8}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(QrCode, RefusesWhatDoesNotFitVersionTen) { EXPECT_FALSE(QrCode::Encode(std::string(214, 'e'))); }

}  // namespace
