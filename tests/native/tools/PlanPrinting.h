#pragma once
// Readable failure output for the programs' outcomes in gtest.
#include "tools/ProgramRules.h"

#include <ostream>
#include <string>
#include <vector>

namespace vx::tools {

inline std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c == u'\r') out += "\\r";
        else if (c == u'\n') out += "\\n";
        else if (c == u'\t') out += "\\t";
        else if (c < 0x80) out += static_cast<char>(c);
        else out += "\\u" + std::to_string(static_cast<unsigned>(c));
    }
    return out;
}

// A test parameter's text as a test-name suffix: safe characters kept, every other code unit as
// "_" and its hexadecimal value, so different texts stay different names.
inline std::string NameText(const std::u16string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char16_t c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
            c == u'-' || c == u'$' || c == u'+') {
            out += static_cast<char>(c);
        } else {
            out += '_';
            for (int shift = c > 0xFF ? 12 : 4; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
        }
    }
    return out;
}

inline std::string NameText(const std::vector<std::u16string>& arguments) {
    std::string out = "args";
    for (const std::u16string& a : arguments) out += "," + NameText(a);
    return out;
}

}  // namespace vx::tools

// Each printer in the namespace of what it prints, where gtest looks for it.
namespace vx::hostcontrol {

inline void PrintTo(const MacroArgument& a, std::ostream* os) {
    static const char* kinds[] = {"string&", "int&", "bool", "bool&"};
    *os << kinds[static_cast<int>(a.kind)] << "(";
    if (a.kind == MacroArgument::Kind::StringByReference) *os << '"' << tools::Narrow(a.text) << '"';
    else if (a.kind == MacroArgument::Kind::IntegerByReference) *os << a.integer;
    else *os << a.boolean;
    *os << ")";
}

inline void PrintTo(const MacroCall& c, std::ostream* os) {
    *os << tools::Narrow(c.macro) << (c.macroTextByReference ? " [text by ref]" : " [text by value]");
    for (const MacroArgument& a : c.arguments) {
        *os << ' ';
        PrintTo(a, os);
    }
}

}  // namespace vx::hostcontrol

namespace vx::l10n {

inline void PrintTo(const Message& m, std::ostream* os) {
    *os << "box{" << tools::Narrow(m.key) << ", \"" << tools::Narrow(m.defaultText) << "\", "
        << tools::Narrow(m.caption) << (m.value ? ", value \"" + tools::Narrow(*m.value) + "\"" : std::string()) << ", "
        << (m.icon == MessageIcon::Error ? "error" : "information") << "}";
}

// A command line's outcome, a variant of a message and a plan.
inline void PrintTo(const tools::CommandLineOutcome& o, std::ostream* os) {
    if (auto* m = std::get_if<Message>(&o)) return PrintTo(*m, os);
    *os << "plan{";
    for (const hostcontrol::MacroCall& c : std::get<hostcontrol::MacroPlan>(o)) {
        hostcontrol::PrintTo(c, os);
        *os << "; ";
    }
    *os << "}";
}

}  // namespace vx::l10n
