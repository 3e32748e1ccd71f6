#pragma once
// Sessions saved as files: running every entry of one, and saving the running session as one.
#include "addin/win/ObjectModel.h"
#include "addin/win/RowRegistry.h"
#include "addin/win/ShowLauncher.h"

#include <string>

namespace vx::addin {

// Runs every entry; the failures of single entries are shown one by one, and skipped lines
// together at the end. Throws UserMessage when the file cannot be read.
void RunSessionFile(ShowLauncher& launcher, const HostObject& application, const std::u16string& file);
// Writes the rows that still run and the tickers as a session file, UTF-8 with its byte-order
// mark. Throws UserMessage when the file cannot be written.
void WriteSessionFile(const RowRegistry& rows, const std::u16string& file);

}  // namespace vx::addin
