#pragma once
// The rows of a session, the shows in start order: which rows a row number selects, and the
// title a row shows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx::addin {

// The rows a row number selects among `rowCount` rows, numbered from 1 in the order they were
// started: row 0 selects every row, rows 1..rowCount one row, any other none.
std::vector<std::size_t> RowsForNumber(std::int32_t row, std::size_t rowCount);

// The title of a presentation: its file name without folder and extension.
std::u16string PresentationTitle(std::u16string_view file);

}  // namespace vx::addin
