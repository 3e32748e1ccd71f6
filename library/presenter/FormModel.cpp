#include "library/presenter/FormModel.h"

#include <stdexcept>

namespace vx::presenter {

bool IsWindowedKind(ControlKind kind) noexcept {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::Bevel:
        case ControlKind::Image:
            return false;
        default:
            return true;
    }
}

FormModel::FormModel(std::u16string formName, std::u16string caption, const std::vector<ControlLayout>& layout) {
    controls_.push_back(std::make_unique<Control>(Control{std::move(formName), ControlKind::Form, nullptr,
                                                          std::move(caption), {}, {}, 0}));
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ControlLayout& row = layout[i];
        if (row.kind == ControlKind::Form) throw std::invalid_argument("a form cannot sit on a form");
        Control* parent = row.parent.empty() ? &form() : find(row.parent);
        if (!parent || !IsWindowedKind(parent->kind)) throw std::invalid_argument("no windowed parent of that name");
        controls_.push_back(
            std::make_unique<Control>(Control{row.name, row.kind, parent, row.caption, row.hint, {}, i}));
        parent->children.push_back(controls_.back().get());
    }
}

Control* FormModel::find(const std::u16string& name) noexcept {
    for (std::size_t i = 1; i < controls_.size(); ++i)
        if (controls_[i]->name == name) return controls_[i].get();
    return nullptr;
}

const Control* FormModel::find(const std::u16string& name) const noexcept {
    return const_cast<FormModel*>(this)->find(name);
}

bool TakesCaption(ControlKind kind) noexcept {
    switch (kind) {
        case ControlKind::Button:
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::GroupBox:
        case ControlKind::RadioGroup:
        case ControlKind::Panel:
        case ControlKind::StaticText:
        case ControlKind::TabSheet:
        case ControlKind::LabeledEdit:  // its caption field is the attached label's
            return true;
        default:
            return false;
    }
}

}  // namespace vx::presenter
