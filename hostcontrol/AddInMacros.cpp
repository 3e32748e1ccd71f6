#include "hostcontrol/AddInMacros.h"

namespace vx::hostcontrol {

std::u16string AddInPackageFile(std::u16string_view hostVersion) {
    return hostVersion < std::u16string_view(u"12.0") ? u"Vistaplex.ppa" : u"Vistaplex.ppam";
}

MacroArgument MacroArgument::String(std::u16string text) {
    MacroArgument argument;
    argument.kind = Kind::StringByReference;
    argument.text = std::move(text);
    return argument;
}

MacroArgument MacroArgument::Integer(std::int32_t value) {
    MacroArgument argument;
    argument.kind = Kind::IntegerByReference;
    argument.integer = value;
    return argument;
}

MacroArgument MacroArgument::BooleanValue(bool value) {
    MacroArgument argument;
    argument.kind = Kind::BooleanByValue;
    argument.boolean = value ? -1 : 0;
    return argument;
}

MacroArgument MacroArgument::BooleanReference(bool value) {
    MacroArgument argument = BooleanValue(value);
    argument.kind = Kind::BooleanByReference;
    return argument;
}

}  // namespace vx::hostcontrol
