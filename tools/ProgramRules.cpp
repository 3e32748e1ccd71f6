#include "tools/ProgramRules.h"

#include "hostcontrol/ControllerCommands.h"

namespace vx::tools {
namespace {

using l10n::Message;
using l10n::MessageIcon;

constexpr std::u16string_view kShowLauncherUsage =
    u"Vistaplex Launcher Usage:\r\n"
    u"\r\n"
    u"LaunchVistaplex \"filename.ppt\" [-m<from_monitor>] [-c<monitor_count>] [-s] [-e]\r\n"
    u"LaunchVistaplex \"filename.vxs\" [-s] [-e]\r\n"
    u"LaunchVistaplex -e\r\n"
    u"\r\n"
    u"filename.ppt\t\tThe PowerPoint presentation file name\r\n"
    u"filename.vxs\t\tThe Vistaplex Session Settings file name\r\n"
    u"-c<monitor_count>\t\tSpan show across these many monitors\r\n"
    u"-e\t\t\tExit the running Vistaplex Session\r\n"
    u"-m<from_monitor>\t\tStart the show from this monitor\r\n"
    u"-s\t\t\tShow Vistaplex settings dialog";

constexpr std::u16string_view kTickerLauncherUsage =
    u"Crawlmark Launcher Usage:\r\n"
    u"\r\n"
    u"LaunchCrawlmark \"layout.ppt\" [-m<monitor>]\r\n"
    u"LaunchCrawlmark -e\r\n"
    u"\r\n"
    u"layout.ppt\t\tThe presentation file name for Crawlmark layout\r\n"
    u"-m<monitor>\tStart Crawlmark on this monitor\r\n"
    u"-e\t\tExits the running Crawlmark Session";

constexpr std::u16string_view kTiledWallUsage =
    u"Tiled Wall Show Launcher Usage:<1310><1310>LaunchTiledWall \"filename.ppt\" [-x<monitor_count>] [-y<monitor_count>]\r\n"
    u"\r\n"
    u"-x<monitor_count>\t\tSpan show across these many monitors wide\r\n"
    u"-y<monitor_count>\t\tSpan show across these many monitors in height";

Message InformationBox(const ProgramIdentity& program, std::u16string_view key, std::u16string_view text) {
    return Message{std::u16string(key), std::u16string(text), std::u16string(program.title), std::nullopt,
                   MessageIcon::Information};
}

Message ErrorBox(std::u16string_view caption, std::u16string_view key, std::u16string_view text,
                 std::optional<std::u16string> value) {
    return Message{std::u16string(key), std::u16string(text), std::u16string(caption), std::move(value),
                   MessageIcon::Error};
}

}  // namespace

const ProgramIdentity& ControllerIdentity() {
    static const ProgramIdentity identity{hostcontrol::kControllerTitle, u"VistaplexControlUsage",
                                          hostcontrol::ControllerUsageText(), u""};
    return identity;
}

const ProgramIdentity& ShowLauncherIdentity() {
    static const ProgramIdentity identity{u"Vistaplex Launcher", u"LaunchVistaplexUsage", kShowLauncherUsage,
                                          u"Vistaplex Session"};
    return identity;
}

const ProgramIdentity& TickerLauncherIdentity() {
    static const ProgramIdentity identity{u"Crawlmark Launcher", u"LaunchCrawlmarkUsage", kTickerLauncherUsage,
                                          u"Crawlmark Session"};
    return identity;
}

const ProgramIdentity& TiledWallLauncherIdentity() {
    static const ProgramIdentity identity{u"Tiled Wall Show Launcher", u"LaunchTiledWallUsage", kTiledWallUsage,
                                          u"Tiled Wall Show Session"};
    return identity;
}

Message UsageMessage(const ProgramIdentity& program) {
    return InformationBox(program, program.usageKey, program.usageText);
}

Message OperatingSystemMessage(const ProgramIdentity& program) {
    return InformationBox(program, u"VistaplexOSSupport",
                          u"Vistaplex is supported on Microsoft Windows 7, Microsoft Windows Vista, Microsoft "
                          u"Windows XP, Microsoft Windows 2000 and Microsoft Windows 98.");
}

Message FileNotFoundMessage(const ProgramIdentity& program, const std::u16string& fileName) {
    return ErrorBox(program.title, u"FileNotFound", u"File \"%s1%\" does not exist", fileName);
}

Message PowerPointRequiredMessage(const ProgramIdentity& program) {
    return ErrorBox(program.title, u"PowerPointRequired",
                    u"A valid installation of PowerPoint is required to run %s1%.", std::u16string(program.title));
}

std::optional<Message> StartFailureMessage(const ProgramIdentity& program, std::int32_t errorCode) {
    if (errorCode != hostcontrol::kAddInNotLoadedCode) return std::nullopt;
    return ErrorBox(program.title, u"UnableToStartSession",
                    u"Unable to start %s1%.\r\n\r\nPlease make sure that Vistaplex addin has been loaded successfully.",
                    std::u16string(program.sessionTitle));
}

bool OperatingSystemSupported(std::uint32_t platformId, std::uint32_t majorVersion, std::uint32_t minorVersion) {
    constexpr std::uint32_t kWin32Windows = 1;  // VER_PLATFORM_WIN32_WINDOWS
    constexpr std::uint32_t kWin32Nt = 2;       // VER_PLATFORM_WIN32_NT
    return (platformId == kWin32Windows && minorVersion >= 10) || (platformId == kWin32Nt && majorVersion >= 5);
}

ConversionError::ConversionError(const std::u16string& text)
    : ProgramError(u"ConversionError", u"'" + text + u"' is not a valid integer value") {}

}  // namespace vx::tools
