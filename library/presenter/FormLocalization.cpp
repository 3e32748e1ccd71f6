// Form localisation: the catalogue's texts for the form and its controls, by name and kind.
#include "library/presenter/FormModel.h"

namespace vx::presenter {

void LocalizeForm(FormModel& form, const l10n::TL10NResource* catalogue) {
    if (!catalogue) return;
    Control& self = form.form();
    std::u16string caption, hint;
    if (catalogue->FindStringResource(self.name, u"<DEFAULT>", caption, hint)) {
        self.caption = std::move(caption);
        self.hint = std::move(hint);
    }
    for (Control* child : self.children) LocalizeControl(self.name, *child, *catalogue);
}

void LocalizeControl(const std::u16string& formName, Control& control, const l10n::TL10NResource& catalogue) {
    std::u16string caption, hint;
    bool found = catalogue.FindStringResource(u"<ALL>", control.name, caption, hint);
    // An entry for the form itself wins over the one for every form.
    found = catalogue.FindStringResource(formName, control.name, caption, hint) || found;
    if (found && TakesCaption(control.kind)) {
        control.caption = std::move(caption);
        control.hint = std::move(hint);
    }
    if (IsWindowedKind(control.kind))
        for (Control* child : control.children) LocalizeControl(formName, *child, catalogue);
}

}  // namespace vx::presenter
