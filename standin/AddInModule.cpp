#include "standin/AddInModule.h"

#include "addin/AddInRunDispatch.h"
#include "common/AsciiCase.h"
#include "common/DecimalText.h"
#include "common/HostAutomation.h"
#include "common/Utf8.h"
#include "common/WinText.h"
#include "standin/Journal.h"
#include "standin/StandInCore.h"

#include <boost/json.hpp>

namespace vx::standin {
namespace {

std::u16string Hex(std::uint64_t value) {
    wchar_t text[24];
    ::swprintf(text, 24, L"0x%llX", static_cast<unsigned long long>(value));
    return FromWide(text);
}

std::u16string WindowBounds(HWND wnd) {
    RECT r{};
    ::GetWindowRect(wnd, &r);
    return DecimalText(r.left) + u"," + DecimalText(r.top) + u"," + DecimalText(r.right - r.left) + u"x" + DecimalText(r.bottom - r.top);
}

std::u16string Field(const boost::json::object& object, const char* key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value) return {};
    if (value->is_string()) return Utf16FromUtf8(std::string_view(value->as_string()));
    if (value->is_int64()) return DecimalText(value->as_int64());
    return {};
}

BOOL CALLBACK FindTicker(HWND window, LPARAM found) {
    wchar_t name[64];
    if (::GetClassNameW(window, name, 64) && ::wcscmp(name, L"VistaplexTicker") == 0) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool TickerRunning() {
    bool found = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindTicker, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool AddInModule::Load(IDispatch* application) {
    if (module_) return true;
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    folder.resize(folder.find_last_of(L'\\') + 1);
    UniqueModule module(::LoadLibraryExW((folder + L"VistaplexAddIn.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!module) return false;
    std::vector<FARPROC> entries;
    for (const addin::EntryPointSpec& entry : addin::kEntryPoints) {
        const std::string name(entry.name.begin(), entry.name.end());
        FARPROC proc = ::GetProcAddress(module.get(), name.c_str());
        if (!proc) return false;
        entries.push_back(proc);
    }
    std::vector<FARPROC> ribbon;
    for (const addin::RibbonCallbackEntry& callback : addin::kRibbonCallbacks) {
        FARPROC proc = ::GetProcAddress(module.get(), std::string(callback.name.begin(), callback.name.end()).c_str());
        if (!proc) return false;
        ribbon.push_back(proc);
    }
    module_ = std::move(module);
    entries_ = std::move(entries);
    ribbon_ = std::move(ribbon);
    const ComPtr<IDispatch> ribbonUi = RibbonUi();
    for (std::size_t i = 0; i < addin::kRibbonCallbacks.size(); ++i) {
        if (addin::kRibbonCallbacks[i].kind != addin::RibbonCallbackKind::Load) continue;
        JournalLine({u"ribbon", addin::kRibbonCallbacks[i].name});
        AddInCallScope scope;
        std::int16_t unused = 0;
        addin::CallRibbonCallback(addin::kRibbonCallbacks[i], ribbon_[i], application, ribbonUi.get(), unused);
    }
    return true;
}

HRESULT AddInModule::RunRibbonCallback(IDispatch* application, std::u16string_view callback, const std::u16string& controlId,
                                       std::optional<bool> pressed, VARIANT* result, EXCEPINFO* exception) {
    std::size_t index = 0;
    while (index < addin::kRibbonCallbacks.size() && addin::kRibbonCallbacks[index].name != callback) ++index;
    if (index == addin::kRibbonCallbacks.size() || addin::kRibbonCallbacks[index].kind == addin::RibbonCallbackKind::Load)
        return RaiseAutomationError(exception, DISP_E_MEMBERNOTFOUND,
                                    L"The add-in has no ribbon callback " + std::wstring(callback.begin(), callback.end()) + L".");
    if (!Load(application)) return RaiseAutomationError(exception, E_FAIL, L"VistaplexAddIn.dll could not be loaded.");
    const addin::RibbonCallbackEntry& entry = addin::kRibbonCallbacks[index];
    bool& shown = shownPressed_[controlId];
    std::int16_t state = 0;
    if (entry.kind == addin::RibbonCallbackKind::ToggleAction) {
        state = pressed.value_or(!shown) ? -1 : 0;
        shown = state != 0;
        JournalLine({u"ribbon", callback, QuoteJournalText(controlId), DecimalText(state)});
    } else if (entry.kind != addin::RibbonCallbackKind::Pressed) {
        JournalLine({u"ribbon", callback, QuoteJournalText(controlId)});
    }
    const ComPtr<IDispatch> control = RibbonControl(controlId);
    AddInCallScope scope;
    if (entry.kind == addin::RibbonCallbackKind::Text) {
        const std::wstring text = addin::CallRibbonTextCallback(ribbon_[index], application, control.get());
        if (result) {
            result->vt = VT_BSTR;
            result->bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        }
        return S_OK;
    }
    addin::CallRibbonCallback(entry, ribbon_[index], application, control.get(), state);
    if (entry.kind == addin::RibbonCallbackKind::Pressed) {
        shown = state != 0;
        JournalLine({u"ribbon", callback, QuoteJournalText(controlId), DecimalText(state)});
        if (result) {
            result->vt = VT_BOOL;
            result->boolVal = shown ? VARIANT_TRUE : VARIANT_FALSE;
        }
    }
    return S_OK;
}

HRESULT AddInModule::Run(IDispatch* application, std::u16string_view macro, std::span<VARIANT* const> arguments,
                         VARIANT* result, EXCEPINFO* exception) {
    std::size_t index = 0;
    while (index < addin::kEntryPoints.size() && !EqualsIgnoringAsciiCase(addin::kEntryPoints[index].name, macro)) ++index;
    if (index == addin::kEntryPoints.size())
        return RaiseAutomationError(exception, host::kMacroNotFound, L"Application.Run : Invalid request.  Sub or Function not defined.");
    const addin::EntryPointSpec& entry = addin::kEntryPoints[index];
    const std::wstring name(entry.name.begin(), entry.name.end());
    if (arguments.size() != entry.count)
        return RaiseAutomationError(exception, DISP_E_BADPARAMCOUNT, L"Wrong number of arguments for " + name + L".");
    std::vector<addin::RunArgument> converted(arguments.size());
    std::u16string described;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        bool ok = false;
        switch (entry.kinds[i]) {
            case addin::RunArgumentKind::Text:
                if (auto text = ArgumentText(*arguments[i])) converted[i].text = ToWide(*text), described += u"\t" + QuoteJournalText(*text), ok = true;
                break;
            case addin::RunArgumentKind::Int:
                if (auto number = ArgumentInt(*arguments[i])) converted[i].number = *number, described += u"\t" + DecimalText(*number), ok = true;
                break;
            case addin::RunArgumentKind::Bool:
                if (auto flag = ArgumentBool(*arguments[i])) converted[i].flag = *flag ? -1 : 0, described += u"\t" + DecimalText(*flag ? -1 : 0), ok = true;
                break;
        }
        if (!ok)
            return RaiseAutomationError(exception, DISP_E_TYPEMISMATCH,
                                        L"Argument " + std::to_wstring(i + 1) + L" of " + name + L" has the wrong type.");
    }
    if (!Load(application)) return RaiseAutomationError(exception, E_FAIL, L"VistaplexAddIn.dll could not be loaded.");
    JournalLine({u"addin", entry.name, described.empty() ? std::u16string_view() : std::u16string_view(described).substr(1)});
    std::wstring text;
    {
        AddInCallScope scope;
        addin::CallEntryPoint(index, entries_[index], application, converted, text);
    }
    if (entry.returnsText && result) {
        result->vt = VT_BSTR;
        result->bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    return S_OK;
}

std::vector<std::u16string> AddInModule::StatusLines(IDispatch* application, const PresentationStore& store) {
    std::vector<std::u16string> lines;
    std::wstring json;
    if (module_) {
        AddInCallScope scope;
        std::vector<addin::RunArgument> none;
        for (std::size_t i = 0; i < addin::kEntryPoints.size(); ++i)
            if (addin::kEntryPoints[i].returnsText) addin::CallEntryPoint(i, entries_[i], application, none, json);
    }
    boost::system::error_code error;
    const boost::json::value state = boost::json::parse(Utf8FromUtf16(FromWide(json)), error);
    if (error || !state.is_object()) {
        lines.push_back(u"status\tsession\tclosed\tshows=0\ttickers=0");
        return lines;
    }
    const boost::json::object& session = state.as_object();
    const boost::json::array empty;
    const boost::json::array& rows = session.contains("rows") ? session.at("rows").as_array() : empty;
    const boost::json::array& tickers = session.contains("tickers") ? session.at("tickers").as_array() : empty;
    std::size_t running = 0;
    for (const auto& row : rows) running += Field(row.as_object(), "mode") != u"ended";
    lines.push_back(u"status\tsession\t" + Field(session, "session") + u"\tshows=" + DecimalText(static_cast<long long>(running)) +
                    u"\ttickers=" + DecimalText(static_cast<long long>(tickers.size())));
    for (const auto& value : rows) {
        const boost::json::object& row = value.as_object();
        const std::u16string mode = Field(row, "mode");
        lines.push_back(u"status\tshow\trow=" + Field(row, "row") + u"\tkind=" + Field(row, "kind") + u"\ttitle=" +
                        QuoteJournalText(Field(row, "title")) + u"\tslide=" + Field(row, "slide") + u"\tslides=" +
                        Field(row, "slides") + u"\tmode=" + (mode == u"running" ? u"normal" : mode) + u"\tfile=" +
                        QuoteJournalText(Field(row, "file")));
        for (const auto& windowValue : row.at("windows").as_array()) {
            const boost::json::object& window = windowValue.as_object();
            const HWND wnd = reinterpret_cast<HWND>(std::stoull(std::string(window.at("hwnd").as_string()), nullptr, 16));
            const SlideShow* show = store.ShowOfWindow(wnd);
            if (!show) continue;  // ended
            lines.push_back(u"status\twindow\trow=" + Field(row, "row") + u"\tmonitor=" + Field(window, "monitor") + u"\thwnd=" +
                            Hex(reinterpret_cast<std::uint64_t>(wnd)) + u"\tbounds=" + WindowBounds(wnd) + u"\tactivate=" +
                            DecimalText(show->counts.activate) + u"\tsetfocus=" + DecimalText(show->counts.setFocus) +
                            u"\tkillfocus=" + DecimalText(show->counts.killFocus));
        }
    }
    for (const auto& value : tickers) {
        const boost::json::object& ticker = value.as_object();
        const HWND wnd = reinterpret_cast<HWND>(std::stoull(std::string(ticker.at("hwnd").as_string()), nullptr, 16));
        lines.push_back(u"status\tticker\tfile=" + QuoteJournalText(Field(ticker, "file")) + u"\tmonitor=" + Field(ticker, "monitor") +
                        u"\tbounds=" + WindowBounds(wnd));
    }
    return lines;
}

void AddInModule::EndSession(IDispatch* application) {
    if (!module_) return;
    AddInCallScope scope;
    std::vector<addin::RunArgument> none;
    std::wstring unused;
    for (std::size_t i = 0; i < addin::kEntryPoints.size(); ++i)
        if (addin::kEntryPoints[i].name == u"ExitVistaplexSession") addin::CallEntryPoint(i, entries_[i], application, none, unused);
}

}  // namespace vx::standin
