#include "tools/CommandLines.h"

#include "hostcontrol/IntegerText.h"

namespace vx::tools {

using hostcontrol::MacroArgument;
using hostcontrol::MacroCall;
using hostcontrol::MacroPlan;
using hostcontrol::TextToInteger;
using l10n::Message;

namespace {

// The shared start of every launcher's command line: usage with no argument, exit-only mode,
// and the file that must exist.
struct LauncherStart {
    bool exitOnly = false;
    std::u16string fileName;
};

std::variant<Message, LauncherStart> ReadLauncherStart(const ProgramIdentity& program,
                                                       std::span<const std::u16string> arguments,
                                                       bool hasExitOption, const FileExists& fileExists) {
    if (arguments.empty()) return UsageMessage(program);
    if (hasExitOption && arguments.size() == 1 && AsciiLower(arguments[0]) == u"-e")
        return LauncherStart{true, {}};
    if (!fileExists(arguments[0])) return FileNotFoundMessage(program, arguments[0]);
    return LauncherStart{false, arguments[0]};
}

MacroCall ExitMacro() { return MacroCall{u"!ExitVistaplexSession", false, {}}; }

}  // namespace

std::optional<std::vector<OptionSetting>> ReadLauncherOptions(std::span<const std::u16string> options,
                                                              std::span<const LauncherOption> allowed) {
    std::vector<OptionSetting> settings;
    for (const std::u16string& option : options) {
        if (option.size() < 2 || option[0] != u'-') return std::nullopt;
        const LauncherOption* match = nullptr;
        for (const LauncherOption& candidate : allowed)
            if (candidate.letter == option[1]) match = &candidate;
        if (!match) return std::nullopt;
        if (match->kind == OptionKind::Flag) {
            if (option.size() != 2) return std::nullopt;
            settings.push_back({match->letter, 0});
        } else {
            if (option.size() < 3) return std::nullopt;
            settings.push_back({match->letter, TextToInteger(std::u16string_view(option).substr(2)).value_or(0)});
        }
    }
    return settings;
}

bool IsSessionFile(std::u16string_view fileName) {
    const std::size_t dot = fileName.find_last_of(u".\\:");
    if (dot == std::u16string_view::npos || fileName[dot] != u'.') return false;
    return AsciiLower(fileName.substr(dot)) == u".vxs";
}

CommandLineOutcome ParseShowLauncherCommandLine(std::span<const std::u16string> arguments, const FileExists& fileExists) {
    const ProgramIdentity& program = ShowLauncherIdentity();
    auto start = ReadLauncherStart(program, arguments, true, fileExists);
    if (auto* message = std::get_if<Message>(&start)) return *message;
    const LauncherStart& launch = std::get<LauncherStart>(start);
    if (launch.exitOnly) return MacroPlan{ExitMacro()};

    static constexpr LauncherOption kPresentationOptions[] = {
        {u'c', OptionKind::Value}, {u'e', OptionKind::Flag}, {u'm', OptionKind::Value}, {u's', OptionKind::Flag}};
    // After a session file the monitor options are not allowed at all.
    static constexpr LauncherOption kSessionOptions[] = {{u'e', OptionKind::Flag}, {u's', OptionKind::Flag}};
    const bool sessionFile = IsSessionFile(launch.fileName);
    auto settings = sessionFile ? ReadLauncherOptions(arguments.subspan(1), kSessionOptions)
                                : ReadLauncherOptions(arguments.subspan(1), kPresentationOptions);
    if (!settings) return UsageMessage(program);

    std::int32_t fromMonitor = 1, monitorCount = 1;
    bool skipSettings = true, exit = false;
    for (const OptionSetting& setting : *settings) {
        switch (setting.letter) {
            case u'c': monitorCount = setting.value; break;
            case u'm': fromMonitor = setting.value; break;
            case u's': skipSettings = false; break;
            case u'e': exit = true; break;
        }
    }
    if (fromMonitor < 1 || monitorCount < 1) return UsageMessage(program);

    MacroPlan plan;
    if (exit) plan.push_back(ExitMacro());
    if (sessionFile) {
        plan.push_back(MacroCall{u"!VistaplexLaunchSession", false,
                                 {MacroArgument::String(launch.fileName), MacroArgument::BooleanReference(skipSettings)}});
    } else {
        plan.push_back(MacroCall{u"!VistaplexLaunchShow", false,
                                 {MacroArgument::String(launch.fileName), MacroArgument::Integer(fromMonitor),
                                  MacroArgument::Integer(monitorCount), MacroArgument::BooleanReference(skipSettings)}});
    }
    return plan;
}

CommandLineOutcome ParseTickerLauncherCommandLine(std::span<const std::u16string> arguments, const FileExists& fileExists) {
    const ProgramIdentity& program = TickerLauncherIdentity();
    auto start = ReadLauncherStart(program, arguments, true, fileExists);
    if (auto* message = std::get_if<Message>(&start)) return *message;
    const LauncherStart& launch = std::get<LauncherStart>(start);
    if (launch.exitOnly) return MacroPlan{ExitMacro()};

    static constexpr LauncherOption kOptions[] = {{u'e', OptionKind::Flag}, {u'm', OptionKind::Value}};
    auto settings = ReadLauncherOptions(arguments.subspan(1), kOptions);
    if (!settings) return UsageMessage(program);

    std::int32_t monitor = 1;
    bool exit = false;
    for (const OptionSetting& setting : *settings) {
        if (setting.letter == u'm') monitor = setting.value;
        if (setting.letter == u'e') exit = true;
    }
    if (monitor < 1) return UsageMessage(program);

    MacroPlan plan;
    if (exit) plan.push_back(ExitMacro());
    plan.push_back(MacroCall{u"!VistaplexLaunchCrawlmark", false,
                             {MacroArgument::String(launch.fileName), MacroArgument::Integer(monitor)}});
    return plan;
}

CommandLineOutcome ParseTiledWallCommandLine(std::span<const std::u16string> arguments, const FileExists& fileExists) {
    const ProgramIdentity& program = TiledWallLauncherIdentity();
    auto start = ReadLauncherStart(program, arguments, false, fileExists);
    if (auto* message = std::get_if<Message>(&start)) return *message;
    const LauncherStart& launch = std::get<LauncherStart>(start);

    static constexpr LauncherOption kOptions[] = {{u'x', OptionKind::Value}, {u'y', OptionKind::Value}};
    auto settings = ReadLauncherOptions(arguments.subspan(1), kOptions);
    if (!settings) return UsageMessage(program);

    std::int32_t columns = 1, rows = 1;
    for (const OptionSetting& setting : *settings) {
        if (setting.letter == u'x') columns = setting.value;
        if (setting.letter == u'y') rows = setting.value;
    }
    if (columns < 1 || rows < 1) return UsageMessage(program);

    return MacroPlan{MacroCall{u"!TiledWallLaunchShow", false,
                               {MacroArgument::String(launch.fileName), MacroArgument::Integer(columns),
                                MacroArgument::Integer(rows)}}};
}

}  // namespace vx::tools
