// The window's OSC controls: what the command line gives for one run is used and never stored;
// what the user chooses in the window is.
#include "remote/core/OscControls.h"

#include "common/Utf8.h"

#include <gtest/gtest.h>

namespace {

using vx::remote::OscControls;
using vx::remote::OscSender;
using vx::remote::RemoteOptions;
using vx::remote::SenderAdded;
using vx::remote::StoredOsc;

RemoteOptions RunOptions(std::optional<std::uint16_t> port, std::vector<std::string> allowed) {
    RemoteOptions options;
    options.oscPort = port;
    options.oscAllowed = std::move(allowed);
    return options;
}

TEST(OscControls, CommandLineSwitchesOnForOneRunAndIsNotStored) {
    const StoredOsc stored{false, 9000, {"10.0.0.5"}};
    OscControls controls(stored, RunOptions(9100, {"192.168.1.20", "10.0.0.5"}));
    EXPECT_TRUE(controls.Enabled());
    EXPECT_EQ(controls.Port(), 9100);
    EXPECT_EQ(controls.Senders(), (std::vector<OscSender>{{"10.0.0.5", false}, {"192.168.1.20", true}}));
    EXPECT_EQ(controls.Allowed(), (std::vector<std::string>{"10.0.0.5", "192.168.1.20"}));
    EXPECT_EQ(controls.Stored(), stored);

    // Switched off and on again at the run's port: the stored port stays.
    controls.SwitchOff();
    EXPECT_EQ(controls.Stored(), (StoredOsc{false, 9000, {"10.0.0.5"}}));
    controls.SwitchOn(9100);
    EXPECT_EQ(controls.Stored(), (StoredOsc{true, 9000, {"10.0.0.5"}}));
    // A port the user typed is the user's choice.
    controls.SwitchOff();
    controls.SwitchOn(9200);
    EXPECT_EQ(controls.Port(), 9200);
    EXPECT_EQ(controls.Stored(), (StoredOsc{true, 9200, {"10.0.0.5"}}));
}

TEST(OscControls, StoredSwitchAndDefaults) {
    EXPECT_FALSE(OscControls(StoredOsc{}, RemoteOptions{}).Enabled());
    EXPECT_EQ(OscControls(StoredOsc{}, RemoteOptions{}).Port(), 8781);
    const OscControls on(StoredOsc{true, 8800, {}}, RemoteOptions{});
    EXPECT_TRUE(on.Enabled());
    EXPECT_EQ(on.Port(), 8800);
}

TEST(OscControls, AddsIpv4SendersOnly) {
    struct Case {
        std::u16string typed;
        SenderAdded added;
    };
    const Case cases[] = {
        {u"192.168.1.20", SenderAdded::Added},
        {u"  10.0.0.7\t", SenderAdded::Added},
        {u"192.168.1.20", SenderAdded::AlreadyListed},
        {u"", SenderAdded::NotAnAddress},
        {u"desk.local", SenderAdded::NotAnAddress},
        {u"192.168.1.256", SenderAdded::NotAnAddress},
        {u"192.168.01.2", SenderAdded::NotAnAddress},
        {u"192.168.1", SenderAdded::NotAnAddress},
        {u"::1", SenderAdded::NotAnAddress},
        {u"fe80::1", SenderAdded::NotAnAddress},
        {u"192.168.1.20/24", SenderAdded::NotAnAddress},
    };
    OscControls controls(StoredOsc{}, RemoteOptions{});
    for (const Case& c : cases) EXPECT_EQ(controls.Add(c.typed), c.added) << vx::Utf8FromUtf16(c.typed);
    EXPECT_EQ(controls.Allowed(), (std::vector<std::string>{"192.168.1.20", "10.0.0.7"}));
    EXPECT_EQ(controls.Stored().allowed, controls.Allowed());
}

TEST(OscControls, AddingARunOnlySenderKeepsItAndRemovingForgetsIt) {
    OscControls controls(StoredOsc{false, 8781, {"10.0.0.5"}}, RunOptions(std::nullopt, {"192.168.1.20"}));
    EXPECT_EQ(controls.Add(u"192.168.1.20"), SenderAdded::Added);
    EXPECT_EQ(controls.Stored().allowed, (std::vector<std::string>{"10.0.0.5", "192.168.1.20"}));
    EXPECT_FALSE(controls.Remove(2));
    EXPECT_TRUE(controls.Remove(0));
    EXPECT_EQ(controls.Allowed(), (std::vector<std::string>{"192.168.1.20"}));
    EXPECT_EQ(controls.Stored().allowed, (std::vector<std::string>{"192.168.1.20"}));
}

}  // namespace
