#include "addin/win/SavedSessions.h"

#include "addin/core/SessionFile.h"
#include "addin/win/UserMessage.h"
#include "common/Utf8.h"
#include "common/WinFile.h"
#include "common/WinText.h"

namespace vx::addin {
namespace {

constexpr DWORD kSessionFileLimit = 1024 * 1024;

// One byte more than the limit is read: enough to tell a file that is too long.
std::optional<std::u16string> ReadText(const std::u16string& path) {
    std::string bytes;
    if (!ReadWholeFile(AsWide(path), FILE_SHARE_READ, bytes, kSessionFileLimit + 1) || bytes.size() > kSessionFileLimit)
        return std::nullopt;
    return DecodeSessionFile(bytes);
}

}  // namespace

void RunSessionFile(ShowLauncher& launcher, const HostObject& application, const std::u16string& file) {
    const std::optional<std::u16string> text = ReadText(file);
    if (!text) throw UserMessage{kSessionNotRead, file, {}};
    const SessionFile session = ParseSessionFile(*text);
    for (const SessionEntry& entry : session.entries) {
        const std::u16string path = ResolveBesideFile(file, entry.file);
        try {
            switch (entry.kind) {
                case SessionEntryKind::Show: launcher.LaunchShow(application, path, entry.first, entry.second, entry.startingSlide); break;
                case SessionEntryKind::TiledWall: launcher.LaunchTiledWall(application, path, entry.first, entry.second); break;
                case SessionEntryKind::Ticker: launcher.LaunchTicker(application, path, entry.first); break;
            }
        } catch (const UserMessage& message) {
            ShowUserMessage(message);  // one entry failed; the others still start
        }
    }
    if (!session.errors.empty()) {
        std::u16string lines;
        for (const std::u16string& error : session.errors) lines += u"\r\n" + error;
        throw UserMessage{kSessionLinesSkipped, file, lines};
    }
}

void WriteSessionFile(const RowRegistry& rows, const std::u16string& file) {
    const std::vector<SessionEntry> entries = rows.RunningEntries();
    const std::string bytes = "\xEF\xBB\xBF" + Utf8FromUtf16(FormatSessionFile(entries));
    UniqueFileHandle out(::CreateFileW(AsWide(file), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!out || !::WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw UserMessage{kSessionNotSaved, file, {}};
}

}  // namespace vx::addin
