// The launch dialogs' forms: what a keyboard user relies on (distinct mnemonics, in English and
// in the shipped German catalogue; headers just before the boxes they name; Start and Cancel as
// the dialog manager's buttons) and that everything fits the form.
#include "addin/dialogs/core/DialogForms.h"
#include "common/Latin1Text.h"

#include "l10n/Localizer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace vx::addin::dialogs;
using vx::presenter::ControlKind;

namespace {

std::string Narrow(std::u16string_view text) { return vx::NarrowToAscii(text, '?'); }

// The mnemonic of a caption: the character after a single "&", lowercased (ASCII and German letters).
std::optional<char16_t> MnemonicOf(std::u16string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        char16_t c = caption[i + 1];
        if (c < 128) c = static_cast<char16_t>(std::tolower(static_cast<int>(c)));
        if (c >= u'\u00C0' && c <= u'\u00DE') c = static_cast<char16_t>(c + 0x20);
        return c;
    }
    return std::nullopt;
}

// Every captioned control's mnemonic is its own on the form.
void ExpectDistinctMnemonics(const vx::presenter::FormModel& model, const DialogForm& form) {
    std::map<char16_t, std::u16string> seen;
    for (const DialogItem& item : form.items) {
        const auto* control = model.find(item.layout.name);
        ASSERT_TRUE(control);
        const auto mnemonic = MnemonicOf(control->caption);
        if (!mnemonic) continue;
        const auto [at, inserted] = seen.emplace(*mnemonic, item.layout.name);
        EXPECT_TRUE(inserted) << Narrow(form.name) << ": " << Narrow(item.layout.name) << " and " << Narrow(at->second)
                              << " share a mnemonic";
    }
}

class Forms : public testing::TestWithParam<const DialogForm*> {};

TEST_P(Forms, HaveDistinctNamesAndMnemonicsAndFit) {
    const DialogForm& form = *GetParam();
    std::set<std::u16string> names;
    for (const DialogItem& item : form.items) {
        EXPECT_TRUE(names.insert(item.layout.name).second) << Narrow(item.layout.name);
        EXPECT_GE(item.layout.left, 7) << Narrow(item.layout.name);
        EXPECT_LE(item.layout.left + item.layout.width, form.width - 7) << Narrow(item.layout.name);
        EXPECT_EQ(item.field.has_value(), item.role == Role::Entry) << Narrow(item.layout.name);
        EXPECT_EQ(item.role == Role::Entry, item.layout.kind == ControlKind::Edit) << Narrow(item.layout.name);
    }
    ExpectDistinctMnemonics(ModelOf(form), form);
    ASSERT_TRUE(form.Find(u"StartButton"));
    EXPECT_EQ(form.Find(u"StartButton")->id, kStartId);
    EXPECT_EQ(form.Find(u"CancelButton")->id, kCancelId);
    EXPECT_TRUE(form.Find(u"PresentationEdit"));
    EXPECT_TRUE(form.Find(u"MonitorList"));
    EXPECT_TRUE(form.Find(u"ProblemText"));
}

TEST_P(Forms, LabelsComeJustBeforeTheBoxesTheyName) {
    const DialogForm& form = *GetParam();
    for (std::size_t i = 0; i < form.items.size(); ++i) {
        const DialogItem& item = form.items[i];
        if (item.role != Role::Caption || item.layout.name == u"MonitorsLabel" || item.layout.name == u"MonitorMapLabel")
            continue;
        ASSERT_LT(i + 1, form.items.size());
        EXPECT_EQ(form.items[i + 1].role, Role::Entry) << Narrow(item.layout.name);
    }
    const std::size_t monitors = static_cast<std::size_t>(form.Find(u"MonitorsLabel") - form.items.data());
    EXPECT_EQ(form.items[monitors + 1].role, Role::MonitorList);
    const std::size_t map = static_cast<std::size_t>(form.Find(u"MonitorMapLabel") - form.items.data());
    EXPECT_EQ(form.items[map + 1].role, Role::MonitorMap);
}

INSTANTIATE_TEST_SUITE_P(All, Forms, testing::ValuesIn(DialogForms().begin(), DialogForms().end()),
                         [](const testing::TestParamInfo<const DialogForm*>& info) { return Narrow(info.param->name); });

TEST(ShowForms, GrowByOneLineHeightPerShow) {
    const DialogForm& form = StartShowsForm();
    ASSERT_TRUE(form.HasLines());
    EXPECT_EQ(form.HeightWith(3) - form.HeightWith(2), form.lineHeight);
    EXPECT_TRUE(form.Find(u"AddButton"));
    EXPECT_TRUE(form.Find(u"RemoveButton"));
    // The settings of one show neither add nor remove lines.
    EXPECT_FALSE(ShowSettingsForm().Find(u"AddButton"));
    EXPECT_FALSE(ShowSettingsForm().Find(u"RemoveButton"));
    EXPECT_LT(ShowSettingsForm().HeightWith(1), form.HeightWith(1));
    EXPECT_FALSE(TiledWallForm().HasLines());
    EXPECT_EQ(TiledWallForm().HeightWith(5), TiledWallForm().height);
}

TEST(ShippedGermanCatalogue, TranslatesEveryFormWithDistinctMnemonics) {
    std::ifstream file(VX_SOURCE_DIR "/translations/7.lcl", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    ASSERT_FALSE(bytes.str().empty());
    const auto catalogue = vx::l10n::ReadL10NResource(bytes.str(), nullptr);
    for (const DialogForm* form : DialogForms()) {
        auto model = ModelOf(*form);
        vx::presenter::LocalizeForm(model, catalogue.get());
        EXPECT_NE(model.form().caption, form->title) << Narrow(form->name);
        ExpectDistinctMnemonics(model, *form);
        const auto* start = model.find(u"StartButton");
        EXPECT_NE(start->caption, u"&Start") << Narrow(form->name);
    }
}

}  // namespace
