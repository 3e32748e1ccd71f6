#include "addin/win/RowRegistry.h"

#include "addin/core/MonitorSpans.h"
#include "addin/core/Rows.h"
#include "common/Utf8.h"
#include "common/WinFile.h"
#include "common/WinText.h"
#include "l10n/Catalogues.h"
#include "l10n/Messages.h"
#include "l10n/UserMessages.h"

#include <algorithm>

namespace vx::addin {
namespace {

// The slide-show constants of the host's object model.
constexpr std::int32_t kShowTypeSpeaker = 1;  // ppShowTypeSpeaker: full screen
constexpr std::int32_t kViewStateDone = 5;    // ppSlideShowDone
constexpr std::int32_t kRangeSlides = 2;      // ppShowSlideRange: from StartingSlide to EndingSlide

constexpr char16_t kCaption[] = u"Vistaplex";
constexpr DWORD kSessionFileLimit = 1024 * 1024;

std::u16string ErrorText(const ObjectModelError& error) {
    wchar_t code[16];
    ::swprintf(code, 16, L"0x%08lX", static_cast<unsigned long>(error.code()));
    std::u16string text = error.member() + u": " + FromWide(code);
    if (!error.description().empty()) text += u" " + error.description();
    return text;
}

// Opens read-only, untitled and without a window of its own: the show is all the presenter sees.
HostObject OpenPresentation(const HostObject& application, const std::u16string& file) {
    try {
        return application.Object(L"Presentations").CallForObject(L"Open", CallArguments().Text(file).Bool(true).Bool(true).Bool(false));
    } catch (const ObjectModelError& error) {
        throw UserMessage{kPresentationNotOpened, file, ErrorText(error)};
    }
}

// One byte more than the limit is read: enough to tell a file that is too long.
std::optional<std::u16string> ReadText(const std::u16string& path) {
    std::string bytes;
    if (!ReadWholeFile(AsWide(path), FILE_SHARE_READ, bytes, kSessionFileLimit + 1) || bytes.size() > kSessionFileLimit)
        return std::nullopt;
    return DecodeSessionFile(bytes);
}

}  // namespace

void LoadCataloguesOnce() {
    static const bool loaded = [] {
        l10n::LoadL10NResources(l10n::MessagesFolder());
        return true;
    }();
    (void)loaded;
}

std::u16string AddInText(const UserMessage& message) {
    LoadCataloguesOnce();
    return l10n::FormatLocaleCaption(l10n::UserLocale(), std::u16string(message.message.key),
                                     std::u16string(message.message.defaultText), message.first, message.second);
}

void ShowUserMessage(const UserMessage& message) noexcept {
    try {
        const std::u16string text = AddInText(message);
        // Topmost: the box must not open behind the full-screen shows.
        l10n::ShowMessageBox(text, kCaption, MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
    } catch (...) {
        ::MessageBoxW(nullptr, L"An unexpected error occurred in the Vistaplex add-in.", AsWide(std::u16string(kCaption)),
                      MB_ICONERROR | MB_TOPMOST);
    }
}

AddInSession& AddInSession::Instance() {
    // Never destroyed: when the host process ends with shows still open, releasing their objects
    // or the engine library from this module's detach would call into a host that is going away.
    static AddInSession& session = *new AddInSession;
    return session;
}

EngineLibrary& AddInSession::Engine() {
    if (!engine_) engine_ = EngineLibrary::Load();
    if (!engine_) throw UserMessage{kEngineMissing, {}, {}};
    return *engine_;
}

std::vector<Rectangle> AddInSession::Monitors(EngineLibrary& engine) {
    std::vector<Rectangle> monitors;
    const std::int32_t count = static_cast<std::int32_t>(engine.GetMonitorCount());
    for (std::int32_t n = 1; n <= count; ++n) {
        Rectangle r;
        engine.GetMonitorInfo(n, &r.left, &r.top, &r.width, &r.height);
        monitors.push_back(r);
    }
    return monitors;
}

template <class Open>
void AddInSession::OpenOrClose(Row& row, const std::u16string& file, Open open) {
    try {
        open();
    } catch (const ObjectModelError& error) {
        Close(row);
        throw UserMessage{kShowNotStarted, file, ErrorText(error)};
    } catch (...) {
        Close(row);
        throw;
    }
}

void AddInSession::OpenAndRun(const HostObject& application, const std::u16string& file, std::int32_t monitor, Row& row,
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

void AddInSession::Close(Row& row) noexcept {
    for (LaunchedWindow& window : row.windows) {
        try {
            if (window.view && !window.ended) window.view.Call(L"Exit");
        } catch (...) {
        }
        try {
            if (window.presentation) window.presentation.Call(L"Close");
        } catch (...) {
        }
    }
    row.windows.clear();
}

void AddInSession::Start(Row row, const std::vector<Rectangle>& bounds) {
    EngineLibrary& engine = Engine();
    for (std::size_t i = 0; i < row.windows.size(); ++i) {
        LaunchedWindow& window = row.windows[i];
        VARIANT object;
        object.vt = VT_DISPATCH;
        object.pdispVal = window.window.get();
        window.hwnd = engine.GetSSWHandle(&object);
        if (window.hwnd == 0) {
            Close(row);
            throw UserMessage{kShowNotStarted,
                              row.entry.file, u"The slide-show window has no handle."};
        }
        engine.SetVistaplexExtents(&object, bounds[i].left, bounds[i].top, bounds[i].width, bounds[i].height);
    }
    // From here on nothing calls the host: the whole row is guarded, or (before) nothing is.
    if (!sessionOpen_) {
        engine.StartVistaplexSession();
        sessionOpen_ = true;
    }
    for (const LaunchedWindow& window : row.windows) engine.RegisterSlideShowWindow(reinterpret_cast<HWND>(window.hwnd));
    engine.StartVistaplex();
    rows_.push_back(std::move(row));
}

void AddInSession::LaunchShow(const HostObject& application, const std::u16string& file, std::int32_t from, std::int32_t count,
                              std::int32_t startingSlide) {
    EngineLibrary& engine = Engine();
    const std::vector<Rectangle> monitors = Monitors(engine);
    const MonitorSpan span = SpanMonitors(from, count, static_cast<std::int32_t>(monitors.size()));
    if (span.last < span.first) return;
    Row row{{SessionEntryKind::Show, file, from, count, startingSlide}, PresentationTitle(file), 0, {}};
    std::vector<Rectangle> bounds;
    OpenOrClose(row, file, [&] {
        for (std::int32_t n = span.first; n <= span.last; ++n) {
            OpenAndRun(application, file, n, row, startingSlide);
            bounds.push_back(monitors[static_cast<std::size_t>(n - 1)]);
        }
    });
    Start(std::move(row), bounds);
}

void AddInSession::LaunchTiledWall(const HostObject& application, const std::u16string& file, std::int32_t columns,
                                   std::int32_t rows) {
    EngineLibrary& engine = Engine();
    const std::vector<Rectangle> monitors = Monitors(engine);
    const MonitorSpan span = SpanWall(columns, rows, static_cast<std::int32_t>(monitors.size()));
    if (span.last < span.first) return;
    Row row{{SessionEntryKind::TiledWall, file, columns, rows, 1}, PresentationTitle(file), 0, {}};
    OpenOrClose(row, file, [&] { OpenAndRun(application, file, span.first, row); });
    const std::vector<Rectangle> wall(monitors.begin() + (span.first - 1), monitors.begin() + span.last);
    Start(std::move(row), {BoundingRectangle(wall)});
}

void AddInSession::LaunchTicker(const HostObject& application, const std::u16string& file, std::int32_t monitor) {
    EngineLibrary& engine = Engine();
    const std::vector<Rectangle> monitors = Monitors(engine);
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
        throw UserMessage{kTickerNotStarted, file,
                          ErrorText(error)};
    }
    if (!tickerClass_) tickerClass_ = RegisterTickerClass();
    auto window = std::make_unique<TickerWindow>(tickerClass_.name(), std::move(layout), monitors[static_cast<std::size_t>(span.first - 1)]);
    tickers_.push_back(Ticker{{SessionEntryKind::Ticker, file, span.first, 1, 1}, std::move(window)});
}

void AddInSession::LaunchSession(const HostObject& application, const std::u16string& file) {
    const std::optional<std::u16string> text = ReadText(file);
    if (!text) throw UserMessage{kSessionNotRead, file, {}};
    const SessionFile session = ParseSessionFile(*text);
    for (const SessionEntry& entry : session.entries) {
        const std::u16string path = ResolveBesideFile(file, entry.file);
        try {
            switch (entry.kind) {
                case SessionEntryKind::Show: LaunchShow(application, path, entry.first, entry.second, entry.startingSlide); break;
                case SessionEntryKind::TiledWall: LaunchTiledWall(application, path, entry.first, entry.second); break;
                case SessionEntryKind::Ticker: LaunchTicker(application, path, entry.first); break;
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

void AddInSession::SaveSession(const std::u16string& file) const {
    std::vector<SessionEntry> entries;
    for (const Row& row : rows_)
        if (std::any_of(row.windows.begin(), row.windows.end(), [](const LaunchedWindow& w) { return !w.ended; }))
            entries.push_back(row.entry);
    for (const Ticker& ticker : tickers_) entries.push_back(ticker.entry);
    const std::string bytes = "\xEF\xBB\xBF" + Utf8FromUtf16(FormatSessionFile(entries));
    UniqueFileHandle out(::CreateFileW(AsWide(file), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (!out || !::WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        throw UserMessage{kSessionNotSaved, file, {}};
}

bool AddInSession::Ended(LaunchedWindow& window) noexcept {
    if (window.ended) return true;
    try {
        window.ended = window.view.Int(L"State") == kViewStateDone;
    } catch (...) {
        window.ended = true;  // the view is gone with its window
    }
    return window.ended;
}

void AddInSession::ForRow(std::int32_t number, const std::function<void(LaunchedWindow&, const Row&)>& action) {
    for (std::size_t index : RowsForNumber(number, rows_.size())) {
        Row& row = rows_[index];
        for (LaunchedWindow& window : row.windows) {
            if (Ended(window)) continue;
            try {
                action(window, row);
            } catch (const ObjectModelError&) {
                if (!Ended(window)) throw;  // a show that ended meanwhile is no failure
            }
        }
    }
}

void AddInSession::Exit() {
    if (!sessionOpen_ && rows_.empty() && tickers_.empty()) return;
    if (engine_ && sessionOpen_) engine_->VistaplexSlideShowsTerminated();
    for (Row& row : rows_) Close(row);
    rows_.clear();
    tickers_.clear();
    if (engine_) {
        engine_->EndVistaplex();
        if (sessionOpen_) engine_->EndVistaplexSession();
    }
    sessionOpen_ = false;
    ++sessionNumber_;
}

std::optional<AddInSession::FollowedShow> AddInSession::RunningShowOf(Row& row) {
    for (LaunchedWindow& window : row.windows) {
        if (Ended(window)) continue;
        try {
            return FollowedShow{window.presentation, row.title, window.view.Int(L"CurrentShowPosition"), row.slides};
        } catch (const ObjectModelError&) {
            window.ended = true;  // gone meanwhile: the next one
        }
    }
    return std::nullopt;
}

std::optional<AddInSession::FollowedShow> AddInSession::FirstRunningShow() {
    for (Row& row : rows_)
        if (auto show = RunningShowOf(row)) return show;
    return std::nullopt;
}

std::optional<AddInSession::FollowedShow> AddInSession::RunningShowOfRow(std::int32_t row) {
    if (row < 1 || static_cast<std::size_t>(row) > rows_.size()) return std::nullopt;
    return RunningShowOf(rows_[static_cast<std::size_t>(row) - 1]);
}

std::vector<std::pair<std::int32_t, std::u16string>> AddInSession::RunningRows() {
    std::vector<std::pair<std::int32_t, std::u16string>> running;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (RunningShowOf(rows_[i])) running.emplace_back(static_cast<std::int32_t>(i + 1), rows_[i].title);
    return running;
}

SessionState AddInSession::State() {
    SessionState state;
    state.open = sessionOpen_;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        RowState rowState;
        rowState.row = static_cast<std::int32_t>(i + 1);
        rowState.tiledWall = row.entry.kind == SessionEntryKind::TiledWall;
        rowState.title = row.title;
        rowState.file = row.entry.file;
        rowState.slides = row.slides;
        rowState.mode = ShowMode::Ended;
        for (LaunchedWindow& window : row.windows) {
            rowState.windows.push_back({window.monitor, window.hwnd});
            if (rowState.mode != ShowMode::Ended || Ended(window)) continue;
            try {
                rowState.slide = window.view.Int(L"CurrentShowPosition");
                rowState.mode = ModeOfViewState(window.view.Int(L"State"));
            } catch (...) {
                window.ended = true;
            }
        }
        state.rows.push_back(std::move(rowState));
    }
    for (const Ticker& ticker : tickers_)
        state.tickers.push_back({ticker.entry.file, ticker.entry.first, reinterpret_cast<std::uint64_t>(ticker.window->window())});
    return state;
}

}  // namespace vx::addin
