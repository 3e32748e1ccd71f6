// A host that ends with ExitProcess while the library has everything open: guarded windows, the
// pulse ticking, a notes view and a slide preview. The library tears nothing down then (a
// library detached after it still finds the timer window and the guard), and the process ends at
// once with the host's exit code, with or without a catalogue ever parsed.
#include "support/ProcessRunner.h"
#include "tests/support/L10nFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace vx::support;
using namespace vx::test;

namespace {

// A 2 x 2 picture as a 24-bit BMP file.
std::string SmallBitmap() {
    const auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    const std::string pixels(16, '\x80');  // two rows of 6 bytes, each padded to 8
    return "BM" + le32(54 + 16) + le32(0) + le32(54) +                          // file header
           le32(40) + le32(2) + le32(2) + std::string("\x01\x00\x18\x00", 4) +  // info header: 1 plane, 24 bits
           le32(0) + le32(16) + le32(2835) + le32(2835) + le32(0) + le32(0) + pixels;
}

class ProcessExit : public ::testing::TestWithParam<bool> {
protected:
    ProcessExit() {
        install.MakeFolder(L"Messages");
        install.Write(L"Messages\\409.lcl", "<SP>~1~\"from the catalogue\"");
        install.Write(L"Messages\\7.lcl", "<SP>~1~\"aus dem Katalog\"");
        install.Write(L"slide.bmp", SmallBitmap());
        installPath.SetText(install.path());
    }

    TempFolder install;
    InstallPathValue installPath;
};

TEST_P(ProcessExit, EndsPromptlyWithTheHostsExitCode) {
    const bool lookup = GetParam();
    ChildProcess host(L"vx_test_helper.exe exit \"" + (install / L"slide.bmp") + L"\"" + (lookup ? L" lookup" : L""));
    if (lookup) {
        EXPECT_EQ(host.ReadLine(), "from the catalogue");
    }
    EXPECT_EQ(host.ReadLine(), "ready");
    // What a library detached after the engine found: nothing torn down.
    EXPECT_EQ(host.ReadLine(), "timer window kept");
    EXPECT_EQ(host.ReadLine(), "guard kept");
    // Ends by itself: a hang is cut off after 20 s (exit code 999), a crash gives its own code.
    EXPECT_EQ(host.Finish(20000), 7u);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, ProcessExit, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterALookup" : "WithNoCatalogueParsed"; });

}  // namespace
