// The VBA project's own rules: what a module's source must be before it is stored, and the
// obfuscated values of the PROJECT stream against the format description's example.
#include "addin/package/tool/VbaProject.h"

#include "addin/package/tool/OvbaCompression.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx::package {
namespace {

VbaModule Module(const std::string& text) { return {"Forwarders", Bytes(text.begin(), text.end())}; }

const std::string kFirstLine = "Attribute VB_Name = \"Forwarders\"\r\n";

TEST(VbaModuleSource, AcceptsCode1252TextWithCrlfLineEnds) {
    EXPECT_TRUE(CheckModuleSource(Module(kFirstLine + "' caf\xE9 \x80\r\nOption Explicit\r\n")).empty());
}

TEST(VbaModuleSource, ReportsEachFault) {
    // The first line takes bytes 0 to 33, so the text after it starts at byte 34.
    const std::string notFirstLine = "Forwarders: the first line is not Attribute VB_Name = \"Forwarders\"";
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> faults;
    } cases[] = {
        {"LF alone", kFirstLine + "Option Explicit\n", {"Forwarders: byte 49: LF without CR"}},
        {"CR alone", kFirstLine + "Option Explicit\r",
         {"Forwarders: byte 49: CR without LF", "Forwarders: the last line has no line end"}},
        {"CR alone inside", kFirstLine + "Option\rExplicit\r\n", {"Forwarders: byte 40: CR without LF"}},
        {"no line end at the end", kFirstLine + "Option Explicit", {"Forwarders: the last line has no line end"}},
        {"NUL", kFirstLine + std::string("Option\0Explicit\r\n", 17), {"Forwarders: byte 40: NUL"}},
        {"byte without a 1252 character", kFirstLine + "' \x81\r\n", {"Forwarders: byte 36: not a code page 1252 character"}},
        {"UTF-8 text", kFirstLine + "' caf\xC3\xA9\r\n' \xE2\x80\x9D\x9D\r\n",
         {"Forwarders: byte 47: not a code page 1252 character", "Forwarders: byte 48: not a code page 1252 character"}},
        {"other module name", "Attribute VB_Name = \"Other\"\r\n", {notFirstLine}},
        {"no name line", "Option Explicit\r\n", {notFirstLine}},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckModuleSource(Module(c.text)), c.faults) << c.what;
}

TEST(VbaProject, RefusesAFaultyModule) {
    VbaProjectSources project{"Vistaplex", "{5E7D4C1A-3B2F-4A69-9C8E-1D0F2A6B7C35}", {}, {Module(kFirstLine + "x\n")}};
    EXPECT_THROW(BuildVbaProjectStreams(project), std::invalid_argument);
}

TEST(VbaProject, WritesTheVersionIndependentStreamsWithoutPerformanceCache) {
    VbaProjectSources project{"Vistaplex", "{5E7D4C1A-3B2F-4A69-9C8E-1D0F2A6B7C35}", {}, {Module(kFirstLine)}};
    const auto streams = BuildVbaProjectStreams(project);
    ASSERT_EQ(streams.size(), 5u);
    EXPECT_EQ(streams[2].path, (std::vector<std::string>{"VBA", "_VBA_PROJECT"}));
    EXPECT_EQ(streams[2].data, (Bytes{0xCC, 0x61, 0xFF, 0xFF, 0x00, 0x01, 0x00}));
    EXPECT_EQ(streams[4].path, (std::vector<std::string>{"VBA", "Forwarders"}));
    EXPECT_EQ(OvbaDecompress(streams[4].data), std::optional<Bytes>(Module(kFirstLine).source));
}

// Reverses the obfuscation as the format describes reading it; nothing when the text is not one.
std::optional<Bytes> Deobfuscate(const std::string& hex, std::uint8_t expectedProjKey) {
    Bytes enc;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) enc.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    if (enc.size() < 7) return std::nullopt;
    const std::uint8_t seed = enc[0];
    if ((seed ^ enc[1]) != 2 || (seed ^ enc[2]) != expectedProjKey) return std::nullopt;
    std::uint8_t unencrypted1 = seed ^ enc[2], encrypted1 = enc[2], encrypted2 = enc[1];
    std::size_t at = 3;
    auto next = [&]() {
        const std::uint8_t byteEnc = enc.at(at++);
        const auto plain = static_cast<std::uint8_t>(byteEnc ^ static_cast<std::uint8_t>(encrypted2 + unencrypted1));
        encrypted2 = encrypted1;
        encrypted1 = byteEnc;
        unencrypted1 = plain;
        return plain;
    };
    for (unsigned i = 0; i < (seed & 6u) / 2; ++i) next();
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(next()) << (8 * i);
    if (enc.size() - at != length) return std::nullopt;
    Bytes data;
    while (at < enc.size()) data.push_back(next());
    return data;
}

std::uint8_t ProjKey(const std::string& id) {
    std::uint8_t key = 0;
    for (char c : id) key = static_cast<std::uint8_t>(key + static_cast<std::uint8_t>(c));
    return key;
}

// The format description's PROJECT stream example (project {917DED54-...}: not protected, no
// password, visible) read back with the reader's steps; our values, with our filler, likewise.
TEST(VbaProject, ObfuscatedProjectValuesReadBackAsTheExampleDoes) {
    const std::string exampleId = "{917DED54-440B-4FD1-A5C1-74ACF261E600}";
    EXPECT_EQ(Deobfuscate("0705D8E3D8EDDBF1DBF1DBF1DBF1", ProjKey(exampleId)), std::optional<Bytes>(Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Deobfuscate("0E0CD1ECDFF4E7F5E7F5E7", ProjKey(exampleId)), std::optional<Bytes>(Bytes{0}));
    EXPECT_EQ(Deobfuscate("1517CAF1D6F9D7F9D706", ProjKey(exampleId)), std::optional<Bytes>(Bytes{0xFF}));
    const std::string ourId = "{5E7D4C1A-3B2F-4A69-9C8E-1D0F2A6B7C35}";
    const Bytes values[] = {{0, 0, 0, 0}, {0}, {0xFF}};
    for (std::uint8_t seed : {0x00, 0x11, 0x22, 0x33, 0xFE}) {
        for (const auto& value : values) {
            const std::string text = EncryptProjectValue(ourId, seed, value);
            EXPECT_EQ(text.substr(0, 2), (std::string{"0123456789ABCDEF"[seed >> 4], "0123456789ABCDEF"[seed & 15]}));
            EXPECT_EQ(Deobfuscate(text, ProjKey(ourId)), std::optional<Bytes>(value));
        }
    }
}

}  // namespace
}  // namespace vx::package
