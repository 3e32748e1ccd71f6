#include "standin/SubstituteAddIn.h"

#include "common/WinText.h"
#include "standin/Journal.h"
#include "standin/StandInCore.h"

#include <algorithm>
#include <array>
#include <variant>

#undef GetMonitorInfo

namespace vx::standin {
namespace {

using Value = std::variant<std::u16string, std::int32_t, bool>;

std::u16string Hex(std::uint64_t value) {
    wchar_t text[24];
    ::swprintf(text, 24, L"0x%llX", static_cast<unsigned long long>(value));
    return FromWide(text);
}

std::u16string BoundsText(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return Decimal(left) + u"," + Decimal(top) + u"," + Decimal(width) + u"x" + Decimal(height);
}

std::u16string WindowBounds(HWND wnd) {
    RECT r{};
    ::GetWindowRect(wnd, &r);
    return BoundsText(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A text file of the stand-in (session file, ticker layout): UTF-16 with its byte-order mark,
// or else UTF-8. Nullopt when it cannot be read.
std::optional<std::u16string> ReadTextFile(const std::u16string& path, DWORD limit) {
    UniqueFileHandle file(::CreateFileW(AsWide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes(limit, '\0');
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data(), limit, &read, nullptr)) return std::nullopt;
    bytes.resize(read);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        return std::u16string(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    if (bytes.empty()) return std::u16string();
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), size);
    return FromWide(wide);
}

// The ticker's text: the layout file's readable lines, or its title when it has none.
std::u16string TickerText(const std::u16string& file) {
    std::u16string content;
    if (auto text = ReadTextFile(file, 2048)) {
        std::u16string line;
        for (char16_t c : *text + u"\n") {
            if (c == u'\r' || c == u'\n') {
                if (!line.empty()) content += u"   \u25C6   " + line;
                line.clear();
            } else if (c >= 0x20 && c != 0xFEFF) {
                line += c;
            } else if (c != u'\t') {
                return u"CRAWLMARK \u00B7 " + PresentationTitle(file);  // not a text file
            }
        }
    }
    return u"CRAWLMARK \u00B7 " + PresentationTitle(file) + content;
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* monitors = reinterpret_cast<std::vector<std::pair<bool, RECT>>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info)) monitors->push_back({(info.dwFlags & MONITORINFOF_PRIMARY) != 0, info.rcMonitor});
    return TRUE;
}

}  // namespace

// The behaviour of one macro of SubstituteMacros(); its arguments are converted before it runs.
struct SubstituteAddIn::Macro {
    const char16_t* name;
    std::function<HRESULT(SubstituteAddIn&, const std::vector<Value>&, EXCEPINFO*)> run;
};

SubstituteAddIn::SubstituteAddIn(std::function<void()> changed) : changed_(std::move(changed)) {}

SubstituteAddIn::~SubstituteAddIn() { EndSession(); }

EngineLibrary* SubstituteAddIn::Engine(EXCEPINFO* exception, HRESULT& failure) {
    if (!engine_) {
        engine_ = EngineLibrary::Load();
        JournalLine({u"addin", u"(load)", engine_ ? u"Vistaplx.dll loaded" : u"Vistaplx.dll could not be loaded"});
    }
    if (!engine_) failure = RaiseAutomationError(exception, E_FAIL, L"Vistaplx.dll could not be loaded.");
    return engine_.get();
}

std::vector<SubstituteAddIn::MonitorBounds> SubstituteAddIn::Monitors(EngineLibrary& engine) {
    std::vector<MonitorBounds> monitors;
    const std::int32_t count = engine.GetMonitorCount();
    for (std::int32_t n = 1; n <= count; ++n) {
        MonitorBounds b{};
        engine.GetMonitorInfo(n, &b.left, &b.top, &b.width, &b.height);
        monitors.push_back(b);
    }
    if (!monitors.empty()) return monitors;
    // The monitor table reported nothing: the system's monitors, the primary one first.
    std::vector<std::pair<bool, RECT>> system;
    ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&system));
    std::stable_partition(system.begin(), system.end(), [](const auto& m) { return m.first; });
    for (const auto& [primary, r] : system) monitors.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    JournalLine({u"addin", u"(monitors)", u"GetMonitorCount gave 0; using the system's " + Decimal(static_cast<long long>(monitors.size())) + u" monitors"});
    return monitors;
}

void SubstituteAddIn::StartShow(EngineLibrary& engine, std::unique_ptr<SlideShow> show, const std::vector<MonitorBounds>& bounds) {
    SlideShow& started = *show;
    shows_.push_back(std::move(show));
    for (std::size_t i = 0; i < started.windows.size(); ++i) {
        SlideShowWindow& window = *started.windows[i];
        const MonitorBounds& b = bounds[i];
        VARIANT object;
        object.vt = VT_DISPATCH;
        object.pdispVal = window.object.get();
        const std::uint64_t handle = engine.GetSSWHandle(object);
        engine.SetVistaplexExtents(object, b.left, b.top, b.width, b.height);
        JournalLine({u"addin", u"(place)", u"row " + Decimal(started.row) + u" monitor " + Decimal(window.monitor) +
                                                u": GetSSWHandle " + Hex(handle) + u", SetVistaplexExtents " +
                                                BoundsText(b.left, b.top, b.width, b.height) + u", window now at " +
                                                WindowBounds(window.wnd.get())});
    }
    if (!sessionOpen_) {
        engine.StartVistaplexSession();
        sessionOpen_ = true;
        JournalLine({u"addin", u"(session)", u"StartVistaplexSession"});
    }
    for (const auto& window : started.windows) {
        VARIANT object;
        object.vt = VT_DISPATCH;
        object.pdispVal = window->object.get();
        const std::uint64_t handle = engine.GetSSWHandle(object);
        const std::int16_t taken = engine.RegisterSlideShowWindow(handle);
        JournalLine({u"addin", u"(guard)", u"RegisterSlideShowWindow " + Hex(handle) + u" = " + Decimal(taken)});
    }
    engine.StartVistaplex();
    started.Redraw();
    changed_();
}

HRESULT SubstituteAddIn::LaunchShow(EngineLibrary& engine, const std::u16string& file, std::int32_t from, std::int32_t count) {
    const auto monitors = Monitors(engine);
    const MonitorSpan span = SpanMonitors(from, count, static_cast<std::int32_t>(monitors.size()));
    auto show = std::make_unique<SlideShow>(ShowKind::Show, file, static_cast<std::int32_t>(shows_.size() + 1));
    std::vector<MonitorBounds> bounds;
    for (std::int32_t n = span.first; n <= span.last; ++n) {
        show->AddWindow(n);
        bounds.push_back(monitors[static_cast<size_t>(n - 1)]);
    }
    const std::int32_t row = show->row;
    StartShow(engine, std::move(show), bounds);
    JournalLine({u"addin", u"VistaplexLaunchShow", u"row " + Decimal(row) + u": " + QuoteJournalText(file) + u" on monitors " +
                                                       Decimal(span.first) + u"-" + Decimal(span.last) + u", one window each"});
    return S_OK;
}

HRESULT SubstituteAddIn::LaunchTiledWall(EngineLibrary& engine, const std::u16string& file, std::int32_t columns, std::int32_t rows) {
    const auto monitors = Monitors(engine);
    const std::int64_t wanted = std::int64_t{columns} * rows;
    const MonitorSpan span = SpanMonitors(1, static_cast<std::int32_t>(std::min<std::int64_t>(wanted, INT32_MAX)),
                                          static_cast<std::int32_t>(monitors.size()));
    if (span.last < span.first) return S_OK;
    // The block's bounding rectangle: one window spans the whole wall.
    RECT wall{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::int32_t n = span.first; n <= span.last; ++n) {
        const MonitorBounds& b = monitors[static_cast<size_t>(n - 1)];
        wall.left = std::min<LONG>(wall.left, b.left);
        wall.top = std::min<LONG>(wall.top, b.top);
        wall.right = std::max<LONG>(wall.right, b.left + b.width);
        wall.bottom = std::max<LONG>(wall.bottom, b.top + b.height);
    }
    auto show = std::make_unique<SlideShow>(ShowKind::TiledWall, file, static_cast<std::int32_t>(shows_.size() + 1));
    show->AddWindow(span.first);
    const std::int32_t row = show->row;
    StartShow(engine, std::move(show), {{wall.left, wall.top, wall.right - wall.left, wall.bottom - wall.top}});
    JournalLine({u"addin", u"TiledWallLaunchShow", u"row " + Decimal(row) + u": " + QuoteJournalText(file) + u" as a " +
                                                       Decimal(columns) + u"x" + Decimal(rows) + u" wall over monitors " +
                                                       Decimal(span.first) + u"-" + Decimal(span.last) + u", one window"});
    return S_OK;
}

HRESULT SubstituteAddIn::LaunchTicker(EngineLibrary& engine, const std::u16string& file, std::int32_t monitor) {
    const auto monitors = Monitors(engine);
    const MonitorSpan span = SpanMonitors(monitor, 1, static_cast<std::int32_t>(monitors.size()));
    if (span.last < span.first) return S_OK;
    const MonitorBounds& b = monitors[static_cast<size_t>(span.first - 1)];
    const RECT bounds{b.left, b.top, b.left + b.width, b.top + b.height};
    tickers_.push_back(std::make_unique<Ticker>(file, TickerText(file), bounds));
    JournalLine({u"addin", u"VistaplexLaunchCrawlmark", QuoteJournalText(file) + u" ticker on monitor " + Decimal(span.first) +
                                                            u" at " + WindowBounds(tickers_.back()->wnd.get())});
    changed_();
    return S_OK;
}

HRESULT SubstituteAddIn::LaunchSession(EngineLibrary& engine, const std::u16string& file, EXCEPINFO* exception) {
    const auto text = ReadTextFile(file, 64 * 1024);
    if (!text) {
        JournalLine({u"addin", u"VistaplexLaunchSession", QuoteJournalText(file) + u" could not be read"});
        return RaiseAutomationError(exception, E_FAIL, L"The session file could not be read.");
    }
    const SessionFile session = ParseSessionFile(*text);
    for (const std::u16string& error : session.errors)
        JournalLine({u"addin", u"VistaplexLaunchSession", u"skipped " + error});
    JournalLine({u"addin", u"VistaplexLaunchSession", QuoteJournalText(file) + u": " +
                                                          Decimal(static_cast<long long>(session.entries.size())) + u" entries"});
    for (const SessionEntry& entry : session.entries) {
        const std::u16string path = ResolveBesideFile(file, entry.file);
        switch (entry.kind) {
            case SessionEntryKind::Show: LaunchShow(engine, path, entry.first, entry.second); break;
            case SessionEntryKind::TiledWall: LaunchTiledWall(engine, path, entry.first, entry.second); break;
            case SessionEntryKind::Ticker: LaunchTicker(engine, path, entry.first); break;
        }
    }
    return S_OK;
}

void SubstituteAddIn::ForRow(std::u16string_view macro, std::int32_t row, const std::function<std::u16string(SlideShow&)>& change) {
    const auto selected = ShowsForRow(row, shows_.size());
    if (selected.empty()) JournalLine({u"addin", macro, u"no show at row " + Decimal(row)});
    for (std::size_t index : selected) {
        SlideShow& show = *shows_[index];
        const std::u16string what = change(show);
        show.Redraw();
        JournalLine({u"addin", macro, u"row " + Decimal(show.row) + u": " + what + u"; slide " + Decimal(show.slides.Slide()) +
                                          u", " + std::u16string(ShowModeName(show.mode))});
    }
    changed_();
}

void SubstituteAddIn::EndSession() {
    if (!sessionOpen_ && shows_.empty() && tickers_.empty()) return;
    if (engine_ && sessionOpen_) engine_->VistaplexSlideShowsTerminated();
    shows_.clear();
    tickers_.clear();
    if (engine_) {
        engine_->EndVistaplex();
        if (sessionOpen_) engine_->EndVistaplexSession();
    }
    sessionOpen_ = false;
    JournalLine({u"addin", u"ExitVistaplexSession",
                 u"VistaplexSlideShowsTerminated, shows closed, EndVistaplex, EndVistaplexSession"});
    if (changed_) changed_();
}

HRESULT SubstituteAddIn::Run(std::u16string_view name, std::span<VARIANT* const> arguments, EXCEPINFO* exception) {
    using Values = std::vector<Value>;
    const auto row = [](const Values& v) { return std::get<std::int32_t>(v[0]); };
    const auto slideMacro = [row](const char16_t* macroName, void (SlideNavigator::*move)(), const char16_t* what) {
        return Macro{macroName, [=](SubstituteAddIn& self, const Values& v, EXCEPINFO*) {
                         self.ForRow(macroName, row(v), [&](SlideShow& show) {
                             (show.slides.*move)();
                             return std::u16string(what);
                         });
                         return S_OK;
                     }};
    };
    const auto modeMacro = [row](const char16_t* macroName, ShowMode on, const char16_t* onText) {
        return Macro{macroName, [=](SubstituteAddIn& self, const Values& v, EXCEPINFO*) {
                         const bool set = std::get<bool>(v[1]);
                         self.ForRow(macroName, row(v), [&](SlideShow& show) {
                             show.mode = set ? on : ShowMode::Normal;
                             return std::u16string(set ? onText : u"resumed");
                         });
                         return S_OK;
                     }};
    };
    const std::array<Macro, 14> macros = {
        slideMacro(u"GotoFirstSlide", &SlideNavigator::First, u"first slide"),
        slideMacro(u"GotoPreviousSlide", &SlideNavigator::Previous, u"previous slide"),
        slideMacro(u"GotoNextSlide", &SlideNavigator::Next, u"next slide"),
        slideMacro(u"GotoLastSlide", &SlideNavigator::Last, u"last slide"),
        slideMacro(u"GotoLastViewedSlide", &SlideNavigator::GotoLastViewed, u"last viewed slide"),
        Macro{u"GotoSlideIndex",
              [row](SubstituteAddIn& self, const Values& v, EXCEPINFO*) {
                  const std::int32_t index = std::get<std::int32_t>(v[1]);
                  self.ForRow(u"GotoSlideIndex", row(v), [index](SlideShow& show) {
                      return show.slides.GotoIndex(index) ? u"slide index " + Decimal(index)
                                                          : u"slide index " + Decimal(index) + u" does not exist";
                  });
                  return S_OK;
              }},
        modeMacro(u"ChangeSlideToBlack", ShowMode::Black, u"black screen"),
        modeMacro(u"ChangeSlideToWhite", ShowMode::White, u"white screen"),
        modeMacro(u"PauseResumeSlideShow", ShowMode::Paused, u"paused"),
        Macro{u"ExitVistaplexSession",
              [](SubstituteAddIn& self, const Values&, EXCEPINFO*) {
                  if (!self.ShowsRunning() && !self.sessionOpen_)
                      JournalLine({u"addin", u"ExitVistaplexSession", u"no session running"});
                  self.EndSession();
                  return S_OK;
              }},
        Macro{u"VistaplexLaunchSession",
              [](SubstituteAddIn& self, const Values& v, EXCEPINFO* e) {
                  HRESULT failure = S_OK;
                  EngineLibrary* engine = self.Engine(e, failure);
                  if (!engine) return failure;
                  if (!std::get<bool>(v[1])) JournalLine({u"addin", u"VistaplexLaunchSession", u"settings dialog requested (the stand-in has none)"});
                  return self.LaunchSession(*engine, std::get<std::u16string>(v[0]), e);
              }},
        Macro{u"VistaplexLaunchShow",
              [](SubstituteAddIn& self, const Values& v, EXCEPINFO* e) {
                  HRESULT failure = S_OK;
                  EngineLibrary* engine = self.Engine(e, failure);
                  if (!engine) return failure;
                  if (!std::get<bool>(v[3])) JournalLine({u"addin", u"VistaplexLaunchShow", u"settings dialog requested (the stand-in has none)"});
                  return self.LaunchShow(*engine, std::get<std::u16string>(v[0]), std::get<std::int32_t>(v[1]), std::get<std::int32_t>(v[2]));
              }},
        Macro{u"VistaplexLaunchCrawlmark",
              [](SubstituteAddIn& self, const Values& v, EXCEPINFO* e) {
                  HRESULT failure = S_OK;
                  EngineLibrary* engine = self.Engine(e, failure);
                  if (!engine) return failure;
                  return self.LaunchTicker(*engine, std::get<std::u16string>(v[0]), std::get<std::int32_t>(v[1]));
              }},
        Macro{u"TiledWallLaunchShow",
              [](SubstituteAddIn& self, const Values& v, EXCEPINFO* e) {
                  HRESULT failure = S_OK;
                  EngineLibrary* engine = self.Engine(e, failure);
                  if (!engine) return failure;
                  return self.LaunchTiledWall(*engine, std::get<std::u16string>(v[0]), std::get<std::int32_t>(v[1]), std::get<std::int32_t>(v[2]));
              }},
    };

    const SubstituteMacro* signature = FindSubstituteMacro(name);
    const auto macro = std::find_if(macros.begin(), macros.end(),
                                    [&](const Macro& m) { return signature && m.name == signature->name; });
    if (macro == macros.end())
        return RaiseAutomationError(exception, static_cast<HRESULT>(0x80048240),
                                    L"Application.Run : Invalid request.  Sub or Function not defined.");
    const std::span<const MacroArgumentKind> kinds = signature->Arguments();
    if (arguments.size() != kinds.size())
        return RaiseAutomationError(exception, DISP_E_BADPARAMCOUNT,
                                    L"Wrong number of arguments for " + ToWide(macro->name) + L".");
    std::vector<Value> values;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::optional<Value> value;
        switch (kinds[i]) {
            case MacroArgumentKind::Text: if (auto t = ArgumentText(*arguments[i])) value = *t; break;
            case MacroArgumentKind::Int: if (auto n = ArgumentInt(*arguments[i])) value = *n; break;
            case MacroArgumentKind::Bool: if (auto b = ArgumentBool(*arguments[i])) value = *b; break;
        }
        if (!value)
            return RaiseAutomationError(exception, DISP_E_TYPEMISMATCH,
                                        L"Argument " + std::to_wstring(i + 1) + L" of " + ToWide(macro->name) + L" has the wrong type.");
        values.push_back(std::move(*value));
    }
    return macro->run(*this, values, exception);
}

std::vector<std::u16string> SubstituteAddIn::StatusLines() const {
    std::vector<std::u16string> lines;
    lines.push_back(u"status\tsession\t" + std::u16string(sessionOpen_ ? u"open" : u"closed") + u"\tshows=" +
                    Decimal(static_cast<long long>(shows_.size())) + u"\ttickers=" + Decimal(static_cast<long long>(tickers_.size())));
    for (const auto& show : shows_) {
        lines.push_back(u"status\tshow\trow=" + Decimal(show->row) + u"\tkind=" +
                        (show->kind == ShowKind::Show ? u"show" : u"tiledwall") + u"\ttitle=" + QuoteJournalText(show->title) +
                        u"\tslide=" + Decimal(show->slides.Slide()) + u"\tslides=" + Decimal(show->slides.SlideCount()) +
                        u"\tmode=" + std::u16string(ShowModeName(show->mode)) + u"\tfile=" + QuoteJournalText(show->file));
        for (const auto& window : show->windows)
            lines.push_back(u"status\twindow\trow=" + Decimal(show->row) + u"\tmonitor=" + Decimal(window->monitor) +
                            u"\thwnd=" + Hex(reinterpret_cast<std::uint64_t>(window->wnd.get())) + u"\tbounds=" +
                            WindowBounds(window->wnd.get()) + u"\tactivate=" + Decimal(window->counts.activate) +
                            u"\tsetfocus=" + Decimal(window->counts.setFocus) + u"\tkillfocus=" + Decimal(window->counts.killFocus));
    }
    for (const auto& ticker : tickers_)
        lines.push_back(u"status\tticker\tfile=" + QuoteJournalText(ticker->file) + u"\tbounds=" + WindowBounds(ticker->wnd.get()));
    return lines;
}

std::vector<std::wstring> SubstituteAddIn::Summary() const {
    std::vector<std::wstring> lines;
    for (const auto& show : shows_)
        lines.push_back(L"Row " + std::to_wstring(show->row) + L": " + ToWide(show->title) + L" - slide " +
                        std::to_wstring(show->slides.Slide()) + L", " + ToWide(std::u16string(ShowModeName(show->mode))) +
                        L", " + std::to_wstring(show->windows.size()) + L" window(s)");
    for (const auto& ticker : tickers_) lines.push_back(L"Ticker: " + ToWide(PresentationTitle(ticker->file)));
    if (lines.empty()) lines.push_back(L"No show is running.");
    return lines;
}

std::unique_ptr<EngineLibrary> EngineLibrary::Load() {
    auto engine = std::make_unique<EngineLibrary>();
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L'\\') + 1);
    engine->module.reset(::LoadLibraryW((folder + L"Vistaplx.dll").c_str()));
    if (!engine->module) return nullptr;
    bool complete = true;
    const auto resolve = [&](auto& target, const char* exportName) {
        FARPROC proc = ::GetProcAddress(engine->module.get(), exportName);
        complete = complete && proc != nullptr;
        target = reinterpret_cast<std::remove_reference_t<decltype(target)>>(reinterpret_cast<void*>(proc));
    };
    resolve(engine->StartVistaplexSession, "StartVistaplexSession");
    resolve(engine->EndVistaplexSession, "EndVistaplexSession");
    resolve(engine->RegisterSlideShowWindow, "RegisterSlideShowWindow");
    resolve(engine->VistaplexSlideShowsTerminated, "VistaplexSlideShowsTerminated");
    resolve(engine->StartVistaplex, "StartVistaplex");
    resolve(engine->EndVistaplex, "EndVistaplex");
    resolve(engine->GetSSWHandle, "GetSSWHandle");
    resolve(engine->SetVistaplexExtents, "SetVistaplexExtents");
    resolve(engine->GetMonitorCount, "GetMonitorCount");
    resolve(engine->GetMonitorInfo, "GetMonitorInfo");
    return complete ? std::move(engine) : nullptr;
}

}  // namespace vx::standin
