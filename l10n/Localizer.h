#pragma once
// Message catalogues in memory: entries, catalogues chosen by locale, entries found by two
// names. Portable core on UTF-16 text; the Windows side (Catalogues.h) fills the process's list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx::l10n {

// One catalogue entry.
struct TStringResource {
    std::u16string FFormName;       // form's component name, "<SP>" for a message, "<ALL>" for every form
    std::u16string FComponentName;  // control name, "<DEFAULT>" for the form, or the message key
    std::u16string FCaption;        // escapes already replaced
    std::u16string FHint;           // escapes already replaced; empty without a hint field
};

// One loaded catalogue file.
struct TL10NResource {
    std::int32_t FLocale = 0;  // from the file name; never 0 once loaded
    std::vector<TStringResource> FStrings;

    // First entry with exactly these names (case-sensitive). On a match sets caption and hint.
    bool FindStringResource(const std::u16string& formName, const std::u16string& componentName,
                            std::u16string& caption, std::u16string& hint) const;
};

// The catalogue chosen for a locale among the process's loaded catalogues, or null.
const TL10NResource* FindL10NResource(std::int32_t locale);

}  // namespace vx::l10n
