#include "addin/core/Rows.h"

namespace vx::addin {

std::vector<std::size_t> RowsForNumber(std::int32_t row, std::size_t rowCount) {
    std::vector<std::size_t> rows;
    if (row == 0) {
        for (std::size_t i = 0; i < rowCount; ++i) rows.push_back(i);
    } else if (row > 0 && static_cast<std::size_t>(row) <= rowCount) {
        rows.push_back(static_cast<std::size_t>(row) - 1);
    }
    return rows;
}

std::u16string PresentationTitle(std::u16string_view file) {
    const auto slash = file.find_last_of(u"\\/:");
    if (slash != std::u16string_view::npos) file.remove_prefix(slash + 1);
    const auto dot = file.rfind(u'.');
    if (dot != std::u16string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::u16string(file);
}

}  // namespace vx::addin
