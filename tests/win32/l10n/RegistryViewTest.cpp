// "InstallPath" is read in the registry view of the process's own bitness: a 32-bit program
// reads the WOW6432Node view, a 64-bit one the native view. Built in both Windows builds.
#include "l10n/Catalogues.h"
#include "tests/support/L10nFixtures.h"

#include <gtest/gtest.h>

using namespace vx::test;

namespace {

TEST(RegistryView, InstallPathComesFromTheViewOfThisProcess) {
    InstallPathValue view32(KEY_WOW64_32KEY);
    InstallPathValue view64(KEY_WOW64_64KEY);
    view32.SetText(L"C:\\Program Files (x86)\\Vistaplex");
    view64.SetText(L"C:\\Program Files\\Vistaplex");

    if (sizeof(void*) == 4) {
        EXPECT_EQ(vx::l10n::ReadInstallPath(), u"C:\\Program Files (x86)\\Vistaplex");
        EXPECT_EQ(vx::l10n::MessagesFolder(), u"C:\\Program Files (x86)\\Vistaplex\\Messages");
    } else {
        EXPECT_EQ(vx::l10n::ReadInstallPath(), u"C:\\Program Files\\Vistaplex");
        EXPECT_EQ(vx::l10n::MessagesFolder(), u"C:\\Program Files\\Vistaplex\\Messages");
    }
}

}  // namespace
