// The four programs' command-line parsing on arbitrary arguments. Input: arguments separated by
// NUL bytes; bytes 0x80 and up become code units beyond ASCII. The outcome must respect each
// program's limits (rows 0 or more, indexes and counts 1 or more), and an integer that converts
// must convert back from its decimal text.
#include "hostcontrol/IntegerText.h"
#include "tools/CommandLines.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vx::tools;
using namespace vx::hostcontrol;

void Require(bool condition) {
    if (!condition) std::abort();
}

std::u16string ToText(std::int32_t value) {
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool IntegerArgumentsAtLeast(const MacroCall& call, std::size_t first, std::int32_t minimum) {
    for (std::size_t i = first; i < call.arguments.size(); ++i)
        if (call.arguments[i].kind == MacroArgument::Kind::IntegerByReference && call.arguments[i].integer < minimum)
            return false;
    return true;
}

void CheckLauncher(const CommandLineOutcome& outcome, const std::vector<std::u16string>& arguments) {
    const auto* plan = std::get_if<MacroPlan>(&outcome);
    if (!plan) return;
    Require(!plan->empty() && plan->size() <= 2);
    for (const MacroCall& call : *plan) {
        Require(!call.macroTextByReference);
        Require(IntegerArgumentsAtLeast(call, 0, 1));
        if (!call.arguments.empty()) Require(call.arguments[0].text == arguments.at(0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::u16string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) arguments.emplace_back();
        else arguments.back() += data[i] < 0x80 ? char16_t(data[i]) : char16_t(0x100 + data[i]);
    }
    if (size == 0) arguments.clear();

    for (const std::u16string& text : arguments)
        if (auto value = TextToInteger(text)) Require(TextToInteger(ToText(*value)) == value);

    try {
        CommandLineOutcome outcome = ParseControllerCommandLine(arguments);
        if (const auto* plan = std::get_if<MacroPlan>(&outcome)) {
            Require(plan->size() == 1 && (*plan)[0].macroTextByReference);
            Require((*plan)[0].arguments.at(0).integer >= 0 && IntegerArgumentsAtLeast((*plan)[0], 1, 1));
        }
    } catch (const ConversionError&) {
        Require(arguments.size() >= 2 && !TextToInteger(arguments[1]));
    }

    // Files exist when their name is not empty and does not begin with "?".
    const FileExists exists = [](const std::u16string& name) { return !name.empty() && name[0] != u'?'; };
    CheckLauncher(ParseShowLauncherCommandLine(arguments, exists), arguments);
    CheckLauncher(ParseTickerLauncherCommandLine(arguments, exists), arguments);
    CheckLauncher(ParseTiledWallCommandLine(arguments, exists), arguments);
    return 0;
}
