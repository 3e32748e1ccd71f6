#include "hostcontrol/ProgramError.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::hostcontrol;

TEST(LastResortTest, NamesKindAndMessage) {
    EXPECT_EQ(LastResortText(u"ConversionError", u"'x' is not a valid integer value"),
              u"ConversionError: 'x' is not a valid integer value");
    EXPECT_EQ(kLastResortCaption, u"Application Error");
}

}  // namespace
