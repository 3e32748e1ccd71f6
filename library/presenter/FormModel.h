#pragma once
// The library's small form layer: a form and its controls, each with a component name, a kind
// and a parent, built from a layout table. Localisation works on these names and kinds only;
// the Windows side creates windows from the same table and shows the texts kept here.
#include "l10n/Localizer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vx::presenter {

// Kinds of controls. Localisation sets texts by kind; windowed kinds can contain controls.
enum class ControlKind {
    Form,
    Button,
    Label,
    CheckBox,
    RadioButton,
    GroupBox,
    RadioGroup,
    Panel,
    StaticText,
    TabSheet,
    LabeledEdit,  // an edit with an attached label: the caption goes to the label
    Bevel,
    ColorBox,
    RichEdit,
    Image,
    Edit,     // a single-line text box: no caption of its own
    ListBox,
};

// True for kinds that are windows of their own and may contain other controls.
bool IsWindowedKind(ControlKind kind) noexcept;
// True for kinds whose caption and hint a catalogue entry sets.
bool TakesCaption(ControlKind kind) noexcept;

// One row of a form's layout table: where a control sits and what it shows at design time.
struct ControlLayout {
    std::u16string name;
    ControlKind kind;
    std::u16string parent;  // component name of the parent; empty for a control on the form
    int left = 0, top = 0, width = 0, height = 0;
    std::u16string caption;
    std::u16string hint;
};

struct Control {
    std::u16string name;
    ControlKind kind;
    Control* parent = nullptr;  // null for the form itself
    std::u16string caption;     // for a labeled edit: its attached label's caption
    std::u16string hint;
    std::vector<Control*> children;  // in control order
    std::size_t layoutIndex = 0;     // row of the layout table; unused for the form
};

// A form and all of its controls, owned together.
class FormModel {
public:
    // Controls appear in table order; a parent must come before its children and be windowed.
    // Throws std::invalid_argument on a table that breaks these rules.
    FormModel(std::u16string formName, std::u16string caption, const std::vector<ControlLayout>& layout);

    Control& form() noexcept { return *controls_.front(); }
    const Control& form() const noexcept { return *controls_.front(); }
    // The control of this component name, or null. The form itself is not found by its name.
    Control* find(const std::u16string& name) noexcept;
    const Control* find(const std::u16string& name) const noexcept;

private:
    std::vector<std::unique_ptr<Control>> controls_;  // the form first, then the table's rows
};

// Replaces the form's and its controls' design texts by the catalogue's entries. A null
// catalogue (none for the locale) changes nothing.
void LocalizeForm(FormModel& form, const l10n::TL10NResource* catalogue);
// One control and, when it is windowed, every control inside it, always under the form's name.
void LocalizeControl(const std::u16string& formName, Control& control, const l10n::TL10NResource& catalogue);

}  // namespace vx::presenter
