// The per-user step's rules against a hive kept in memory: what registering writes (AutoLoad as
// PowerPoint stores msoTrue, the trusted location as Office documents it), that a second run
// changes nothing, and that removing leaves every key that names another file or folder.
#include "setup/UserRegistration.h"

#include "common/AsciiCase.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace vx::setup;
using Kind = RegistryChange::Kind;

constexpr std::u16string_view kFolder = u"C:\\Program Files\\Vistaplex";
constexpr std::u16string_view kPackage = u"C:\\Program Files\\Vistaplex\\Vistaplex.ppam";

// Keys by their lowered path; a key is there even without values.
class Hive {
public:
    void Set(const std::u16string& key, std::vector<RegistryValue> values) {
        CreateWithParents(key);
        auto& held = keys_[vx::AsciiLower(key)];
        for (auto& value : values) {
            std::erase_if(held, [&](const RegistryValue& v) { return vx::EqualsIgnoringAsciiCase(v.name, value.name); });
            held.push_back(std::move(value));
        }
    }
    KeyValues Read(const std::u16string& key) const {
        const auto found = keys_.find(vx::AsciiLower(key));
        return found == keys_.end() ? KeyValues{} : KeyValues{found->second};
    }
    bool Has(const std::u16string& key) const { return keys_.contains(vx::AsciiLower(key)); }
    void Apply(const std::vector<RegistryChange>& changes) {
        for (const auto& change : changes) {
            const std::u16string key = vx::AsciiLower(change.key);
            switch (change.kind) {
            case Kind::SetValues: Set(change.key, change.values); break;
            case Kind::DeleteKey:
                ASSERT_FALSE(HasSubkeys(key)) << "deleting a key with subkeys";
                keys_.erase(key);
                break;
            case Kind::DeleteKeyIfEmpty:
                if (Has(key) && keys_.at(key).empty() && !HasSubkeys(key)) keys_.erase(key);
                break;
            }
        }
    }
    ReadKey Reader() const {
        return [this](const std::u16string& key) { return Read(key); };
    }
    std::map<std::u16string, std::vector<RegistryValue>> keys_;

private:
    bool HasSubkeys(const std::u16string& lowered) const {
        const auto next = keys_.upper_bound(lowered);
        return next != keys_.end() && next->first.starts_with(lowered + u"\\");
    }
    void CreateWithParents(const std::u16string& key) {
        for (std::size_t at = key.find(u'\\'); at != std::u16string::npos; at = key.find(u'\\', at + 1))
            keys_.try_emplace(vx::AsciiLower(key.substr(0, at)));
        keys_.try_emplace(vx::AsciiLower(key));
    }
};

Hive Registered() {
    Hive hive;
    hive.Set(u"Software\\Microsoft\\Windows", {});  // a key that is not ours, always there
    hive.Apply(RegistrationChanges(kFolder, hive.Reader()));
    return hive;
}

TEST(UserRegistration, WritesTheAddInListEntryAndTheTrustedLocationForEachOfficeVersion) {
    Hive hive;
    const auto changes = RegistrationChanges(kFolder, hive.Reader());
    ASSERT_EQ(changes.size(), 2 * kOfficeVersions.size());
    hive.Apply(changes);
    for (auto version : kOfficeVersions) {
        const std::u16string office = u"Software\\Microsoft\\Office\\" + std::u16string(version);
        const auto addIn = hive.Read(office + u"\\PowerPoint\\AddIns\\Vistaplex");
        ASSERT_TRUE(TextValue(addIn, u"Path"));
        EXPECT_EQ(*TextValue(addIn, u"Path"), kPackage);
        ASSERT_TRUE(NumberValue(addIn, u"AutoLoad"));
        EXPECT_EQ(*NumberValue(addIn, u"AutoLoad"), 0xFFFFFFFFu);  // msoTrue as PowerPoint stores it, not 1
        const auto trusted = hive.Read(office + u"\\PowerPoint\\Security\\Trusted Locations\\Vistaplex");
        ASSERT_TRUE(TextValue(trusted, u"Path"));
        EXPECT_EQ(*TextValue(trusted, u"Path"), u"C:\\Program Files\\Vistaplex\\");
        ASSERT_TRUE(TextValue(trusted, u"Description"));
        ASSERT_TRUE(NumberValue(trusted, u"AllowSubfolders"));
        EXPECT_EQ(*NumberValue(trusted, u"AllowSubfolders"), 0u);
    }
}

struct RegistrationCase {
    const char* name;
    void (*prepare)(Hive&);
    std::vector<std::u16string> rewritten;  // keys the second registration writes again
};

TEST(UserRegistration, RegisteringAgainRewritesOnlyWhatDiffers) {
    const std::vector<RegistrationCase> cases{
        {"unchanged", [](Hive&) {}, {}},
        {"value names in another case", [](Hive& h) {
             h.keys_[vx::AsciiLower(AddInKey(u"16.0"))] = {{u"PATH", std::u16string(kPackage)},
                                                          {u"autoload", kAutoLoadTrue}};
         }, {}},
        {"unticked in PowerPoint", [](Hive& h) { h.Set(AddInKey(u"15.0"), {{u"AutoLoad", std::uint32_t{0}}}); },
         {AddInKey(u"15.0")}},
        {"AutoLoad 1 of an earlier installer", [](Hive& h) { h.Set(AddInKey(u"14.0"), {{u"AutoLoad", std::uint32_t{1}}}); },
         {AddInKey(u"14.0")}},
        {"another copy's path", [](Hive& h) { h.Set(AddInKey(u"16.0"), {{u"Path", std::u16string(u"D:\\Old\\Vistaplex.ppam")}}); },
         {AddInKey(u"16.0")}},
        {"trusted location removed by the user", [](Hive& h) { h.keys_.erase(vx::AsciiLower(TrustedLocationKey(u"16.0"))); },
         {TrustedLocationKey(u"16.0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hive hive = Registered();
        c.prepare(hive);
        std::vector<std::u16string> rewritten;
        const auto changes = RegistrationChanges(kFolder, hive.Reader());
        for (const auto& change : changes) {
            EXPECT_EQ(change.kind, Kind::SetValues);
            rewritten.push_back(change.key);
        }
        EXPECT_EQ(rewritten, c.rewritten);
        hive.Apply(changes);
        EXPECT_TRUE(RegistrationChanges(kFolder, hive.Reader()).empty());
    }
}

struct RemovalCase {
    const char* name;
    void (*prepare)(Hive&);
    std::vector<std::u16string> kept;  // keys that must still be there, with the values prepare gave
};

TEST(UserRegistration, RemovingLeavesEveryKeyThatNamesAnotherFileOrFolder) {
    const std::vector<RemovalCase> cases{
        {"only ours", [](Hive&) {}, {}},
        {"the add-in entry of 16.0 names the user's own copy",
         [](Hive& h) { h.Set(AddInKey(u"16.0"), {{u"Path", std::u16string(u"C:\\Users\\ana\\AppData\\Roaming\\Microsoft\\AddIns\\Vistaplex.ppam")}}); },
         {AddInKey(u"16.0")}},
        {"the trusted location of 15.0 names another folder",
         [](Hive& h) { h.Set(TrustedLocationKey(u"15.0"), {{u"Path", std::u16string(u"D:\\Shows\\")}}); },
         {TrustedLocationKey(u"15.0")}},
        {"another add-in and another trusted location beside ours",
         [](Hive& h) {
             h.Set(PowerPointKey(u"14.0") + u"\\AddIns\\Other", {{u"Path", std::u16string(u"C:\\Other\\Other.ppam")}});
             h.Set(TrustedLocationsKey(u"14.0") + u"\\Location0", {{u"Path", std::u16string(u"C:\\Templates\\")}});
         },
         {PowerPointKey(u"14.0") + u"\\AddIns\\Other", TrustedLocationsKey(u"14.0") + u"\\Location0"}},
        {"PowerPoint's own settings of 16.0",
         [](Hive& h) { h.Set(PowerPointKey(u"16.0") + u"\\Options", {{u"AutoSaveTime", std::uint32_t{10}}}); },
         {PowerPointKey(u"16.0") + u"\\Options"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hive hive = Registered();
        c.prepare(hive);
        Hive expected;
        for (const auto& key : c.kept) expected.Set(key, *hive.Read(key));
        hive.Apply(RemovalChanges(kFolder, hive.Reader()));
        for (const auto& key : c.kept) {
            ASSERT_TRUE(hive.Has(key));
            EXPECT_EQ(hive.Read(key), expected.Read(key));
        }
        // Nothing else of ours: every key left is one kept, above one, or not below Office.
        for (const auto& entry : hive.keys_) {
            const std::u16string& key = entry.first;
            const bool aboveOrKept = std::any_of(c.kept.begin(), c.kept.end(), [&](const std::u16string& k) {
                const auto lowered = vx::AsciiLower(k);
                return lowered == key || lowered.starts_with(key + u"\\");
            });
            const bool office = key.starts_with(u"software\\microsoft\\office");
            EXPECT_TRUE(aboveOrKept || !office) << std::string(key.begin(), key.end());
        }
        EXPECT_TRUE(hive.Has(u"Software\\Microsoft\\Windows"));
        EXPECT_TRUE(RemovalChanges(kFolder, hive.Reader()).empty());
    }
}

TEST(UserRegistration, RemovingMatchesThePathWithoutRegardToCaseOrClosingBackslash) {
    Hive hive = Registered();
    hive.Set(AddInKey(u"16.0"), {{u"Path", std::u16string(u"c:\\program files\\VISTAPLEX\\vistaplex.ppam")}});
    hive.Set(TrustedLocationKey(u"16.0"), {{u"Path", std::u16string(u"C:\\Program Files\\Vistaplex")}});
    hive.Apply(RemovalChanges(u"C:\\Program Files\\Vistaplex\\", hive.Reader()));
    EXPECT_FALSE(hive.Has(u"Software\\Microsoft\\Office"));
}

TEST(UserRegistration, RemovingFromAHiveWithoutOurKeysChangesNothing) {
    Hive hive;
    hive.Set(PowerPointKey(u"16.0") + u"\\AddIns", {});
    EXPECT_TRUE(RemovalChanges(kFolder, hive.Reader()).empty());
}

}  // namespace
