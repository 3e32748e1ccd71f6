// Catalogue files of any content: decoded, parsed and searched without a crash or a read past
// the data; a catalogue parsed at its first lookup answers every lookup as one parsed at load.
#include "l10n/Localizer.h"
#include "tests/support/CatalogueAnswers.h"
#include "tests/support/TestText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vx::l10n;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = DecodeCatalogueText(bytes, vx::test::DecodeWindows1252);
    if (text.find(u'\0') != std::u16string::npos) std::abort();

    // Replacing the escapes in one pass gives what the table gives row by row.
    std::u16string inPlace = text, rowByRow = text;
    ApplyReplacePatterns(inPlace);
    for (const auto& row : ReplacePatternTable) ReplaceAll(rowByRow, row.Old, row.New);
    if (inPlace != rowByRow) std::abort();

    PL10NResource resource = ParseL10NResource(text);
    const PL10NResource deferred = DeferL10NResource(std::string(bytes), vx::test::DecodeWindows1252);
    if (deferred->Parsed() || vx::test::CatalogueAnswers(*deferred) != vx::test::CatalogueAnswers(*resource)) std::abort();
    resource->FLocale = 0x409;
    std::u16string caption, hint;
    for (const auto& entry : resource->Strings()) {
        // Names never hold a separator or a line break; no escape survives replacement, because
        // what the table inserts cannot form one.
        if (entry.FFormName.find_first_of(u"~\r\n") != std::u16string_view::npos ||
            entry.FCaption.find(u"<10>") != std::u16string_view::npos || entry.FHint.find(u"<9>") != std::u16string_view::npos)
            std::abort();
        if (!resource->FindStringResource(entry.FFormName, entry.FComponentName, caption, hint)) std::abort();
    }
    TL10NResources resources;
    resources.push_back(std::move(resource));
    if (FindL10NResource(resources, 0xC09) == nullptr) return 0;
    (void)LocaleFromFileName(text);
    return 0;
}
