#pragma once
// A small modal choice among running rows: a prompt, a list of lines, a default button and
// Cancel. The presenter views ask it which row to follow when more than one show runs.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vx::addin::dialogs {

struct RowChoiceTexts {
    std::u16string title, prompt, choose, cancel;
};

// The index of the line chosen (the default button, Enter or a double click on the line), or
// nothing on Cancel or Esc. The line `selected` is selected when the dialog opens; the dialog
// stays above the full-screen shows.
std::optional<std::size_t> RunRowChoiceDialog(HWND owner, const RowChoiceTexts& texts,
                                              const std::vector<std::u16string>& lines, std::size_t selected = 0);

}  // namespace vx::addin::dialogs
