#pragma once
// Relative paths between Windows file names, "\" the only separator. Portable core; the
// system's lower-casing rule is passed in (CharLowerBuff on Windows).
#include <functional>
#include <string>
#include <string_view>

namespace vx::l10n {

using LowerCase = std::function<std::u16string(std::u16string_view)>;

// "C:" when the second character is ":"; "\\server\share" for a path that begins with two
// backslashes (up to the end of the share name); empty otherwise.
std::u16string_view DrivePart(std::u16string_view path);

// The path up to and including its last "\" or ":"; empty without either.
std::u16string_view FolderPart(std::u16string_view path);

// DestName relative to the folder of the file BaseName; DestName unchanged when the two are on
// different drives or shares. Names compare equal when their lower-cased texts are equal.
std::u16string RelativePath(std::u16string_view baseName, std::u16string_view destName, const LowerCase& lower);

}  // namespace vx::l10n
