#pragma once
// The add-in's macros as the host's Run calls them: the arguments after the macro text, the
// package file that the macro text names, the add-in's name and its "not loaded" code.
#include "common/HostAutomation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx::hostcontrol {

inline constexpr std::int32_t kAddInNotLoadedCode = host::kMacroNotFound;
inline constexpr std::u16string_view kAddInName = u"Vistaplex";

// "Vistaplex.ppa" when the version text sorts before "12.0" (ordinal, by UTF-16 code units),
// else "Vistaplex.ppam". No number is parsed.
std::u16string AddInPackageFile(std::u16string_view hostVersion);

// One argument of a macro after the macro text. By-reference arguments refer to these fields,
// which are the program's own variables of the widths the add-in expects.
struct MacroArgument {
    enum class Kind : std::uint8_t { StringByReference, IntegerByReference, BooleanByValue, BooleanByReference };
    Kind kind = Kind::IntegerByReference;
    std::u16string text;
    std::int32_t integer = 0;
    std::int16_t boolean = 0;  // -1 true, 0 false

    static MacroArgument String(std::u16string text);
    static MacroArgument Integer(std::int32_t value);
    static MacroArgument BooleanValue(bool value);
    static MacroArgument BooleanReference(bool value);
    bool operator==(const MacroArgument&) const = default;
};

// One Run: the package file name and this literal form the macro text.
struct MacroCall {
    std::u16string macro;              // begins with "!"
    bool macroTextByReference = false; // the controller passes it by reference, the launchers by value
    std::vector<MacroArgument> arguments;
    bool operator==(const MacroCall&) const = default;
};

using MacroPlan = std::vector<MacroCall>;

}  // namespace vx::hostcontrol
