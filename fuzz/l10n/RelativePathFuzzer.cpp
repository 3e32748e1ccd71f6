// Relative paths between any two texts (the input's UTF-16 code units, the two names separated
// by the first NUL): no crash, no read past the texts, other drives give the destination.
#include "l10n/RelativePath.h"
#include "tests/support/TestText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::size_t split = units.find(u'\0');
    const std::u16string base = units.substr(0, split);
    const std::u16string dest = split == std::u16string::npos ? std::u16string() : units.substr(split + 1);

    const auto lower = vx::test::Latin1LowerCase;
    const std::u16string relative = vx::l10n::RelativePath(base, dest, lower);
    const bool sameDrive = lower(vx::l10n::DrivePart(base)) == lower(vx::l10n::DrivePart(dest));
    if (!sameDrive && relative != dest) std::abort();
    // The file part of the destination always ends the result.
    const std::u16string_view file = std::u16string_view(dest).substr(vx::l10n::FolderPart(dest).size());
    if (std::u16string_view(relative).substr(relative.size() - std::min(relative.size(), file.size())) != file)
        std::abort();
    return 0;
}
