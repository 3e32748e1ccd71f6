#include "addin/dialogs/core/LaunchChoices.h"

#include "common/DecimalText.h"
#include "common/IntegerSyntax.h"
#include "common/Latin1Text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace vx::addin::dialogs {

namespace {

constexpr std::array kMessages{
    DialogMessage{u"DialogPresentationMissing", u"Choose a presentation.", 0,
                  u"add-in's launch dialogs, under the fields, when no presentation is named"},
    DialogMessage{u"DialogPresentationNotFound", u"The presentation \"%s1%\" does not exist.", 1,
                  u"add-in's launch dialogs; %s1% is the file name as typed"},
    DialogMessage{u"DialogNotAWholeNumber", u"\"%s1%\" is not a whole number.", 1,
                  u"add-in's launch dialogs; %s1% is the text as typed"},
    DialogMessage{u"DialogAtLeastOne", u"Enter a number of 1 or more.", 0,
                  u"add-in's launch dialogs: a number of monitors, columns, rows or a starting slide below 1"},
    DialogMessage{u"DialogNoSuchMonitor", u"There is no monitor %s1%. The monitors are numbered 1 to %s2%.", 2,
                  u"add-in's launch dialogs; %s1% is the number typed, %s2% the number of monitors"},
    DialogMessage{u"DialogTooManyMonitors", u"From monitor %s1%, a show can span at most %s2% monitors.", 2,
                  u"Start shows dialog; %s1% is the first monitor, %s2% how many monitors follow from it"},
    DialogMessage{u"DialogWallTooLarge", u"The wall needs %s1% monitors, but there are only %s2%.", 2,
                  u"Tiled wall dialog; %s1% is columns times rows, %s2% the number of monitors"},
    DialogMessage{u"DialogMonitorShared", u"Shows %s1% and %s2% would use the same monitor.", 2,
                  u"Start shows dialog; %s1% and %s2% are line numbers"},
    DialogMessage{u"DialogShowLine", u"Show %s1%: %s2%", 2,
                  u"Start shows dialog, before a problem of one line; %s1% is the line number, %s2% the problem"},
    DialogMessage{u"DialogMonitorListLine", u"Monitor %s1%: %s2%", 2,
                  u"add-in's launch dialogs, the list of monitors; %s1% is the number, %s2% size and position"},
    DialogMessage{u"DialogMapMonitor", u"%s1%, %s2%", 2,
                  u"add-in's launch dialogs, the monitor map's spoken name; %s1% is the monitor as the list shows it, "
                  u"%s2% what is on it"},
    DialogMessage{u"DialogMapLine", u"Show %s1%", 1,
                  u"Start shows dialog, the monitor map: a line with no presentation yet; %s1% is the line number"},
    DialogMessage{u"DialogMapFree", u"free", 0, u"add-in's launch dialogs, the monitor map: a monitor no show uses"},
    DialogMessage{u"DialogMapWall", u"in the wall", 0,
                  u"Tiled wall dialog, the monitor map: a monitor the wall covers"},
    DialogMessage{u"DialogChoosePresentation", u"Choose a Presentation", 0,
                  u"add-in's launch dialogs: title of the file-open dialog"},
    DialogMessage{u"DialogPresentationFiles", u"Presentations", 0,
                  u"add-in's launch dialogs: file type in the file-open dialog (the patterns follow it)"},
    DialogMessage{u"DialogAllFiles", u"All files", 0,
                  u"add-in's launch dialogs: file type in the file-open dialog (the patterns follow it)"},
};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A path copied as the shell copies it comes in double quotes.
std::u16string_view Unquoted(std::u16string_view text) {
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') return Trimmed(text.substr(1, text.size() - 2));
    return text;
}

bool HasMonitor(std::span<const MonitorBounds> monitors, std::int64_t number) {
    return std::any_of(monitors.begin(), monitors.end(), [&](const MonitorBounds& m) { return m.number == number; });
}

std::int32_t HighestNumber(std::span<const MonitorBounds> monitors) {
    std::int32_t highest = 0;
    for (const MonitorBounds& m : monitors) highest = std::max(highest, m.number);
    return highest;
}

// Builds the choice of one dialog field by field; the first problem stops it.
class FieldReader {
public:
    FieldReader(std::size_t line, std::span<const MonitorBounds> monitors, const FileExists& fileExists)
        : line_(line), monitors_(monitors), fileExists_(fileExists) {}

    const std::optional<Problem>& problem() const { return problem_; }

    std::u16string Presentation(std::u16string_view typed) {
        const std::u16string path(Unquoted(Trimmed(typed)));
        if (problem_) return path;
        if (path.empty())
            Fail(Field::Presentation, u"DialogPresentationMissing");
        else if (!fileExists_ || !fileExists_(path))
            Fail(Field::Presentation, u"DialogPresentationNotFound", path);
        return path;
    }

    // A whole number of 1 or more.
    std::int32_t Count(Field field, std::u16string_view typed) {
        const std::int32_t value = Number(field, typed);
        if (!problem_ && value < 1) Fail(field, u"DialogAtLeastOne");
        return value;
    }

    // The number of a monitor that exists.
    std::int32_t Monitor(Field field, std::u16string_view typed) {
        const std::int32_t value = Number(field, typed);
        if (!problem_ && !HasMonitor(monitors_, value))
            Fail(field, u"DialogNoSuchMonitor", DecimalText(value), DecimalText(HighestNumber(monitors_)));
        return value;
    }

    void Fail(Field field, std::u16string_view key, std::u16string value1 = {}, std::u16string value2 = {}) {
        if (!problem_) problem_ = Problem{line_, field, &MessageOf(key), std::move(value1), std::move(value2)};
    }

private:
    std::int32_t Number(Field field, std::u16string_view typed) {
        if (problem_) return 0;
        const auto value = ParseWholeNumber(typed);
        if (!value) Fail(field, u"DialogNotAWholeNumber", std::u16string(Trimmed(typed)));
        return value.value_or(0);
    }

    std::size_t line_;
    std::span<const MonitorBounds> monitors_;
    const FileExists& fileExists_;
    std::optional<Problem> problem_;
};

}  // namespace

std::span<const DialogMessage> DialogMessages() { return kMessages; }

const DialogMessage& MessageOf(std::u16string_view key) {
    for (const DialogMessage& message : kMessages)
        if (message.key == key) return message;
    throw std::invalid_argument("not a message of the launch dialogs");
}

ShowLineText TextOf(const ShowChoice& choice) {
    return {choice.presentation, DecimalText(choice.fromMonitor), DecimalText(choice.monitorCount),
            DecimalText(choice.startingSlide)};
}

std::optional<std::int32_t> ParseWholeNumber(std::u16string_view text) {
    return ParseInteger(Trimmed(text), IntegerSyntax{false, HexPrefixes::None});
}

std::variant<std::vector<ShowChoice>, Problem> CheckShowLines(std::span<const ShowLineText> lines,
                                                             std::span<const MonitorBounds> monitors,
                                                             const FileExists& fileExists) {
    std::vector<ShowChoice> choices;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ShowLineText& line = lines[i];
        FieldReader read(i, monitors, fileExists);
        ShowChoice choice;
        choice.presentation = read.Presentation(line.presentation);
        choice.fromMonitor = read.Monitor(Field::FromMonitor, line.fromMonitor);
        choice.monitorCount = read.Count(Field::MonitorCount, line.monitorCount);
        if (!read.problem()) {
            // Every monitor from the first one on must exist; 64 bits, so a huge count cannot wrap.
            std::int64_t available = 0;
            while (HasMonitor(monitors, std::int64_t{choice.fromMonitor} + available)) ++available;
            if (choice.monitorCount > available)
                read.Fail(Field::MonitorCount, u"DialogTooManyMonitors", DecimalText(choice.fromMonitor),
                          DecimalText(available));
        }
        choice.startingSlide = read.Count(Field::StartingSlide, line.startingSlide);
        if (read.problem()) return *read.problem();
        choices.push_back(std::move(choice));
    }
    // Two shows on one monitor would hide each other: the later line is the one to correct.
    for (std::size_t later = 1; later < choices.size(); ++later) {
        const ShowChoice& b = choices[later];
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const ShowChoice& a = choices[earlier];
            const bool overlap = std::int64_t{a.fromMonitor} < std::int64_t{b.fromMonitor} + b.monitorCount &&
                                 std::int64_t{b.fromMonitor} < std::int64_t{a.fromMonitor} + a.monitorCount;
            if (overlap)
                return Problem{later, Field::FromMonitor, &MessageOf(u"DialogMonitorShared"), DecimalText(earlier + 1),
                               DecimalText(later + 1)};
        }
    }
    return choices;
}

std::variant<TiledWallChoice, Problem> CheckTiledWall(std::u16string_view presentation, std::u16string_view columns,
                                                     std::u16string_view rows, std::span<const MonitorBounds> monitors,
                                                     const FileExists& fileExists) {
    FieldReader read(0, monitors, fileExists);
    TiledWallChoice choice;
    choice.presentation = read.Presentation(presentation);
    choice.columns = read.Count(Field::Columns, columns);
    choice.rows = read.Count(Field::Rows, rows);
    if (!read.problem()) {
        const std::int64_t needed = std::int64_t{choice.columns} * choice.rows;
        if (needed > static_cast<std::int64_t>(monitors.size()))
            read.Fail(choice.rows > 1 ? Field::Rows : Field::Columns, u"DialogWallTooLarge", DecimalText(needed),
                      DecimalText(static_cast<std::int64_t>(monitors.size())));
    }
    if (read.problem()) return *read.problem();
    return choice;
}

std::variant<TickerChoice, Problem> CheckTicker(std::u16string_view presentation, std::u16string_view monitor,
                                               std::span<const MonitorBounds> monitors, const FileExists& fileExists) {
    FieldReader read(0, monitors, fileExists);
    TickerChoice choice;
    choice.presentation = read.Presentation(presentation);
    choice.monitor = read.Monitor(Field::Monitor, monitor);
    if (read.problem()) return *read.problem();
    return choice;
}

std::size_t MaxShowLines(std::span<const MonitorBounds> monitors) noexcept {
    return std::max<std::size_t>(monitors.size(), 1);
}

std::u16string BoundsText(const MonitorBounds& monitor) {
    const ScreenRect& r = monitor.rect;
    return DecimalText(r.width) + u" x " + DecimalText(r.height) + u" (" + DecimalText(r.left) + u", " +
           DecimalText(r.top) + u")";
}

std::u16string PresentationPath(std::u16string_view typed) { return std::u16string(Unquoted(Trimmed(typed))); }

}  // namespace vx::addin::dialogs
