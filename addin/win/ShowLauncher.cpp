#include "addin/win/ShowLauncher.h"

#include "addin/core/MonitorSpans.h"
#include "addin/core/Rows.h"
#include "addin/win/UserMessage.h"

#include <algorithm>

namespace vx::addin {
namespace {

// The slide-show constants of the host's object model.
constexpr std::int32_t kShowTypeSpeaker = 1;  // ppShowTypeSpeaker: full screen
constexpr std::int32_t kRangeSlides = 2;      // ppShowSlideRange: from StartingSlide to EndingSlide

// Opens read-only, untitled and without a window of its own: the show is all the presenter sees.
HostObject OpenPresentation(const HostObject& application, const std::u16string& file) {
    try {
        return application.Object(L"Presentations").CallForObject(L"Open", CallArguments().Text(file).Bool(true).Bool(true).Bool(false));
    } catch (const ObjectModelError& error) {
        throw UserMessage{kPresentationNotOpened, file, error.Text()};
    }
}

}  // namespace

template <class Open>
void ShowLauncher::OpenOrClose(Row& row, const std::u16string& file, Open open) {
    try {
        open();
    } catch (const ObjectModelError& error) {
        CloseRow(row);
        throw UserMessage{kShowNotStarted, file, error.Text()};
    } catch (...) {
        CloseRow(row);
        throw;
    }
}

void ShowLauncher::OpenAndRun(const HostObject& application, const std::u16string& file, std::int32_t monitor, Row& row,
                              std::int32_t startingSlide) {
    const HostObject presentation = OpenPresentation(application, file);
    row.windows.push_back(LaunchedWindow{presentation, {}, {}, monitor, 0, false});
    LaunchedWindow& launched = row.windows.back();
    row.slides = presentation.Object(L"Slides").Int(L"Count");
    const HostObject settings = presentation.Object(L"SlideShowSettings");
    settings.PutInt(L"RangeType", kRangeSlides);
    settings.PutInt(L"StartingSlide", std::clamp(startingSlide, 1, std::max(row.slides, 1)));
    settings.PutInt(L"EndingSlide", std::max(row.slides, 1));
    settings.PutInt(L"ShowType", kShowTypeSpeaker);
    launched.window = settings.CallForObject(L"Run");
    launched.view = launched.window.Object(L"View");
}

void ShowLauncher::Start(Row row, const std::vector<ScreenRect>& bounds) {
    EngineLibrary& engine = engine_.Get();
    for (std::size_t i = 0; i < row.windows.size(); ++i) {
        LaunchedWindow& window = row.windows[i];
        VARIANT object;
        object.vt = VT_DISPATCH;
        object.pdispVal = window.window.get();
        window.hwnd = engine.GetSSWHandle(&object);
        if (window.hwnd == 0) {
            CloseRow(row);
            throw UserMessage{kShowNotStarted,
                              row.entry.file, u"The slide-show window has no handle."};
        }
        engine.SetVistaplexExtents(&object, bounds[i].left, bounds[i].top, bounds[i].width, bounds[i].height);
    }
    // From here on nothing calls the host: the whole row is guarded, or (before) nothing is.
    rows_.Guard(std::move(row));
}

void ShowLauncher::LaunchShow(const HostObject& application, const std::u16string& file, std::int32_t from, std::int32_t count,
                              std::int32_t startingSlide) {
    EngineLibrary& engine = engine_.Get();
    const std::vector<ScreenRect> monitors = MonitorTable(engine);
    const MonitorSpan span = SpanMonitors(from, count, static_cast<std::int32_t>(monitors.size()));
    if (span.last < span.first) return;
    Row row{{SessionEntryKind::Show, file, from, count, startingSlide}, PresentationTitle(file), 0, {}};
    std::vector<ScreenRect> bounds;
    OpenOrClose(row, file, [&] {
        for (std::int32_t n = span.first; n <= span.last; ++n) {
            OpenAndRun(application, file, n, row, startingSlide);
            bounds.push_back(monitors[static_cast<std::size_t>(n - 1)]);
        }
    });
    Start(std::move(row), bounds);
}

void ShowLauncher::LaunchTiledWall(const HostObject& application, const std::u16string& file, std::int32_t columns,
                                   std::int32_t rows) {
    EngineLibrary& engine = engine_.Get();
    const std::vector<ScreenRect> monitors = MonitorTable(engine);
    const MonitorSpan span = SpanWall(columns, rows, static_cast<std::int32_t>(monitors.size()));
    if (span.last < span.first) return;
    Row row{{SessionEntryKind::TiledWall, file, columns, rows, 1}, PresentationTitle(file), 0, {}};
    OpenOrClose(row, file, [&] { OpenAndRun(application, file, span.first, row); });
    const std::vector<ScreenRect> wall(monitors.begin() + (span.first - 1), monitors.begin() + span.last);
    Start(std::move(row), {BoundingRect(wall)});
}

void ShowLauncher::LaunchTicker(const HostObject& application, const std::u16string& file, std::int32_t monitor) {
    EngineLibrary& engine = engine_.Get();
    const std::vector<ScreenRect> monitors = MonitorTable(engine);
    const MonitorSpan span = SpanMonitors(monitor, 1, static_cast<std::int32_t>(monitors.size()));
    if (span.last < span.first) return;
    TickerLayout layout;
    const HostObject presentation = OpenPresentation(application, file);
    try {
        // The layout is the first slide: its texts in shape order, the first text's font and
        // colour, and the slide's background colour.
        std::vector<std::u16string> texts;
        const HostObject slides = presentation.Object(L"Slides");
        if (slides.Int(L"Count") >= 1) {
            const HostObject slide = slides.Object(L"Item", CallArguments().Int(1));
            const HostObject shapes = slide.Object(L"Shapes");
            const std::int32_t shapeCount = shapes.Int(L"Count");
            bool fontTaken = false;
            for (std::int32_t i = 1; i <= shapeCount; ++i) {
                const HostObject shape = shapes.Object(L"Item", CallArguments().Int(i));
                if (!shape.Bool(L"HasTextFrame")) continue;
                const HostObject range = shape.Object(L"TextFrame").Object(L"TextRange");
                texts.push_back(range.Text(L"Text"));
                if (fontTaken || texts.back().empty()) continue;
                const HostObject font = range.Object(L"Font");
                layout.fontName = font.Text(L"Name");
                layout.fontSize = font.Number(L"Size");
                layout.bold = font.Bool(L"Bold");
                layout.textColour = static_cast<std::uint32_t>(font.Object(L"Color").Int(L"RGB"));
                fontTaken = true;
            }
            layout.backgroundColour =
                static_cast<std::uint32_t>(slide.Object(L"Background").Object(L"Fill").Object(L"ForeColor").Int(L"RGB"));
        }
        layout.text = TickerText(texts);
        if (layout.text.empty()) layout.text = PresentationTitle(file);
        presentation.Call(L"Close");
    } catch (const ObjectModelError& error) {
        try {
            presentation.Call(L"Close");
        } catch (...) {
        }
        throw UserMessage{kTickerNotStarted, file, error.Text()};
    }
    rows_.AddTicker({SessionEntryKind::Ticker, file, span.first, 1, 1}, std::move(layout), monitors[static_cast<std::size_t>(span.first - 1)]);
}

}  // namespace vx::addin
