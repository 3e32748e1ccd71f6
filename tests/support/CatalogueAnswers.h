#pragma once
// Everything that lookups can get from a catalogue, to compare a catalogue parsed at its first
// lookup with one parsed at load: its entries, and the answer to every pair of names that they
// use and to pairs that no entry has.
#include "l10n/Localizer.h"

#include <string>
#include <vector>

namespace vx::test {

inline std::vector<std::u16string> CatalogueAnswers(const l10n::TL10NResource& catalogue) {
    std::vector<std::u16string> answers;
    const auto answer = [&](std::u16string_view form, std::u16string_view component) {
        std::u16string caption = u"(unchanged)", hint = u"(unchanged)";
        const bool found = catalogue.FindStringResource(form, component, caption, hint);
        answers.insert(answers.end(), {found ? u"found" : u"not found", caption, hint});
    };
    for (const l10n::TStringResource& entry : catalogue.Strings()) {
        answers.insert(answers.end(), {std::u16string(entry.FFormName), std::u16string(entry.FComponentName),
                                       std::u16string(entry.FCaption), std::u16string(entry.FHint)});
        answer(entry.FFormName, entry.FComponentName);
        answer(u"<SP>", entry.FComponentName);
        answer(u"<ALL>", entry.FComponentName);
    }
    answer(u"<SP>", u"");
    answer(u"", u"");
    answer(u"<SP>", u"no such key");
    return answers;
}

}  // namespace vx::test
