// Form localisation over component names and kinds, with catalogues built in the test.
#include "library/presenter/FormModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vx::presenter;
using vx::l10n::TL10NResource;

namespace {

// A form shaped like the notes view, with one of every kind the rules tell apart.
FormModel MakeForm() {
    return FormModel(u"NotesForm", u"Notes",
                     {
                         {u"RichNotesText", ControlKind::RichEdit, u"", 0, 41, 688, 412, u"", u"text hint"},
                         {u"ControlPanel", ControlKind::Panel, u"", 0, 0, 688, 41, u"", u""},
                         {u"ZoomOutButton", ControlKind::Button, u"ControlPanel", 247, 10, 90, 25, u"Zoom out", u""},
                         {u"ZoomInButton", ControlKind::Button, u"ControlPanel", 422, 10, 90, 25, u"Zoom in",
                          u"design hint"},
                         {u"BackgroundColorBox", ControlKind::ColorBox, u"ControlPanel", 87, 13, 145, 22, u"", u""},
                         {u"Label1", ControlKind::Label, u"ControlPanel", 8, 16, 72, 17, u"Background:", u""},
                         {u"Bevel1", ControlKind::Bevel, u"ControlPanel", 238, 1, 5, 40, u"", u""},
                         {u"ZoomLabel", ControlKind::Label, u"ControlPanel", 343, 10, 73, 25, u"100%", u""},
                         {u"Group", ControlKind::GroupBox, u"ControlPanel", 0, 0, 10, 10, u"Group", u""},
                         {u"Check", ControlKind::CheckBox, u"Group", 0, 0, 10, 10, u"Check", u""},
                         {u"Named", ControlKind::LabeledEdit, u"", 0, 0, 10, 10, u"Label of edit", u"edit hint"},
                         {u"Picture", ControlKind::Image, u"", 0, 0, 10, 10, u"", u""},
                     });
}

// One catalogue line; an empty hint leaves the hint field out.
std::u16string Entry(const std::u16string& form, const std::u16string& component, const std::u16string& caption,
                     const std::u16string& hint = {}) {
    return form + u"~" + component + u"~\"" + caption + u"\"" + (hint.empty() ? u"" : u"~\"" + hint + u"\"") + u"\n";
}

struct LocalizeCase {
    const char* what;
    std::vector<std::u16string> entries;  // catalogue lines
    std::u16string control;  // "<DEFAULT>" for the form itself
    std::u16string caption;
    std::u16string hint;
};

class Localize : public testing::TestWithParam<LocalizeCase> {};

TEST_P(Localize, SetsTheTextsOfTheControl) {
    const LocalizeCase& c = GetParam();
    std::u16string text;
    for (const auto& line : c.entries) text += line;
    const auto catalogue = vx::l10n::ParseL10NResource(text);
    catalogue->FLocale = 0x409;
    FormModel form = MakeForm();
    LocalizeForm(form, catalogue.get());
    const Control& control = c.control == u"<DEFAULT>" ? form.form() : *form.find(c.control);
    EXPECT_EQ(control.caption, c.caption);
    EXPECT_EQ(control.hint, c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Localize,
    testing::Values(
        LocalizeCase{"form entry wins over <ALL>",
                     {Entry(u"<ALL>", u"ZoomInButton", u"Plus"), Entry(u"NotesForm", u"ZoomInButton", u"Agrandir")},
                     u"ZoomInButton", u"Agrandir", u""},
        LocalizeCase{"form entry wins over <ALL> written after it",
                     {Entry(u"NotesForm", u"ZoomInButton", u"Agrandir", u"h1"), Entry(u"<ALL>", u"ZoomInButton", u"Plus", u"h2")},
                     u"ZoomInButton", u"Agrandir", u"h1"},
        LocalizeCase{"<ALL> alone is used", {Entry(u"<ALL>", u"ZoomInButton", u"Plus", u"More")},
                     u"ZoomInButton", u"Plus", u"More"},
        LocalizeCase{"empty form caption empties despite <ALL>",
                     {Entry(u"<ALL>", u"ZoomOutButton", u"Moins"), Entry(u"NotesForm", u"ZoomOutButton", u"")},
                     u"ZoomOutButton", u"", u""},
        LocalizeCase{"no hint field clears the design hint", {Entry(u"NotesForm", u"ZoomInButton", u"In")},
                     u"ZoomInButton", u"In", u""},
        LocalizeCase{"no entry keeps the design texts", {Entry(u"NotesForm", u"ZoomOutButton", u"Out")},
                     u"ZoomInButton", u"Zoom in", u"design hint"},
        LocalizeCase{"form caption and hint", {Entry(u"NotesForm", u"<DEFAULT>", u"Remarques", u"Aide")},
                     u"<DEFAULT>", u"Remarques", u"Aide"},
        LocalizeCase{"<ALL> does not address the form", {Entry(u"<ALL>", u"<DEFAULT>", u"Tous")},
                     u"<DEFAULT>", u"Notes", u""},
        LocalizeCase{"class name instead of the form name is not used",
                     {Entry(u"TNotesForm", u"ZoomInButton", u"Agrandir"), Entry(u"TNotesForm", u"<DEFAULT>", u"X")},
                     u"ZoomInButton", u"Zoom in", u"design hint"},
        LocalizeCase{"form name with a trailing blank is not used", {Entry(u"NotesForm ", u"Label1", u"Fond :")},
                     u"Label1", u"Background:", u""},
        LocalizeCase{"names are case-sensitive", {Entry(u"notesform", u"Label1", u"a"), Entry(u"NotesForm", u"label1", u"b")},
                     u"Label1", u"Background:", u""},
        LocalizeCase{"a button on a panel is found under the form's name",
                     {Entry(u"ControlPanel", u"ZoomOutButton", u"Panel's"), Entry(u"NotesForm", u"ZoomOutButton", u"Form's")},
                     u"ZoomOutButton", u"Form's", u""},
        LocalizeCase{"under the panel's name alone it is not found", {Entry(u"ControlPanel", u"ZoomOutButton", u"Panel's")},
                     u"ZoomOutButton", u"Zoom out", u""},
        LocalizeCase{"two levels down, still under the form's name", {Entry(u"NotesForm", u"Check", u"Coche", u"c")},
                     u"Check", u"Coche", u"c"},
        LocalizeCase{"a label on the panel", {Entry(u"NotesForm", u"Label1", u"Fond :")}, u"Label1", u"Fond :", u""},
        LocalizeCase{"the panel itself", {Entry(u"NotesForm", u"ControlPanel", u"P", u"ph")}, u"ControlPanel", u"P", u"ph"},
        LocalizeCase{"colour box takes no text", {Entry(u"NotesForm", u"BackgroundColorBox", u"Couleur", u"h")},
                     u"BackgroundColorBox", u"", u""},
        LocalizeCase{"rich edit takes no text", {Entry(u"NotesForm", u"RichNotesText", u"x", u"y")},
                     u"RichNotesText", u"", u"text hint"},
        LocalizeCase{"bevel takes no text", {Entry(u"<ALL>", u"Bevel1", u"x")}, u"Bevel1", u"", u""},
        LocalizeCase{"image takes no text", {Entry(u"NotesForm", u"Picture", u"x")}, u"Picture", u"", u""},
        LocalizeCase{"labeled edit: caption to its label, hint to the edit",
                     {Entry(u"NotesForm", u"Named", u"Nom :", u"Saisir")}, u"Named", u"Nom :", u"Saisir"},
        LocalizeCase{"message entries are never used", {Entry(u"<SP>", u"ZoomInButton", u"Msg")},
                     u"ZoomInButton", u"Zoom in", u"design hint"},
        LocalizeCase{"first of two equal entries", {Entry(u"NotesForm", u"Label1", u"First"), Entry(u"NotesForm", u"Label1", u"Second")},
                     u"Label1", u"First", u""}),
    [](const testing::TestParamInfo<LocalizeCase>& info) { return "Case" + std::to_string(info.index); });

TEST(LocalizeForm, NoCatalogueChangesNothing) {
    FormModel form = MakeForm();
    LocalizeForm(form, nullptr);
    EXPECT_EQ(form.form().caption, u"Notes");
    EXPECT_EQ(form.find(u"Label1")->caption, u"Background:");
    EXPECT_EQ(form.find(u"ZoomOutButton")->caption, u"Zoom out");
    EXPECT_EQ(form.find(u"ZoomInButton")->caption, u"Zoom in");
    EXPECT_EQ(form.find(u"ZoomInButton")->hint, u"design hint");
}

TEST(LocalizeForm, AnEmptyCatalogueKeepsEveryDesignText) {
    TL10NResource catalogue;
    catalogue.FLocale = 0x409;
    FormModel form = MakeForm();
    LocalizeForm(form, &catalogue);
    EXPECT_EQ(form.form().caption, u"Notes");
    EXPECT_EQ(form.find(u"ZoomLabel")->caption, u"100%");
}

TEST(FormModel, KeepsTheTableOrderAndParents) {
    FormModel form = MakeForm();
    ASSERT_EQ(form.form().children.size(), 4u);
    EXPECT_EQ(form.form().children[0]->name, u"RichNotesText");
    EXPECT_EQ(form.form().children[1]->name, u"ControlPanel");
    const Control* panel = form.find(u"ControlPanel");
    ASSERT_EQ(panel->children.size(), 7u);
    EXPECT_EQ(panel->children[0]->name, u"ZoomOutButton");
    EXPECT_EQ(form.find(u"Check")->parent, form.find(u"Group"));
    EXPECT_EQ(form.find(u"Check")->layoutIndex, 9u);
    EXPECT_EQ(form.find(u"NotesForm"), nullptr);
}

TEST(FormModel, RejectsAParentThatCannotContainControls) {
    EXPECT_THROW(FormModel(u"F", u"", {{u"L", ControlKind::Label, u"", 0, 0, 1, 1, u"", u""},
                                       {u"B", ControlKind::Button, u"L", 0, 0, 1, 1, u"", u""}}),
                 std::invalid_argument);
    EXPECT_THROW(FormModel(u"F", u"", {{u"B", ControlKind::Button, u"Missing", 0, 0, 1, 1, u"", u""}}),
                 std::invalid_argument);
}

}  // namespace
