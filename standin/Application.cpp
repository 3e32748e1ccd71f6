#include "standin/Application.h"

#include "common/HostAutomation.h"
#include "common/WinText.h"
#include "standin/Journal.h"
#include "standin/MemberResults.h"
#include "standin/StandInCore.h"

namespace vx::standin {
namespace {

enum : DISPID { kAddIns = 1, kVersion, kVisible, kRun, kQuit, kPresentations, kSlideShowWindows, kStandInStatus = 100, kStandInRibbon };
constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

constexpr DispatchMember kApplicationMembers[] = {
    {L"AddIns", kAddIns, kGet},
    {L"Presentations", kPresentations, kGet},
    {L"SlideShowWindows", kSlideShowWindows, kGet},
    {L"Version", kVersion, kGet},
    {L"Visible", kVisible, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT},
    {L"Run", kRun, kGet},
    {L"Quit", kQuit, DISPATCH_METHOD},
    {L"StandInStatus", kStandInStatus, kGet},
    {L"StandInRibbon", kStandInRibbon, DISPATCH_METHOD},
};

constexpr HRESULT kMacroNotFound = host::kMacroNotFound;

// The add-in as an item of AddIns: listed whether or not it is loaded. Loaded, AutoLoad and
// Registered are MsoTriState properties; a put keeps its value in the host's settings, where
// the host reads the add-in's state at every call.
class AddInObject final : public JournalledObject<> {
public:
    AddInObject(AddInModule& addIn, IDispatch* application)
        : JournalledObject<>(MemberTable{L"", kMembers}), addIn_(addIn), application_(application) {}

protected:
    HRESULT InvokeMember(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result, EXCEPINFO*) override {
        const HostSettings settings = ReadSettings();
        if (flags & DISPATCH_PROPERTYPUT) {
            if (arguments.size() != 1) return DISP_E_BADPARAMCOUNT;
            const auto value = ArgumentBool(arguments[0]);
            if (!value) return DISP_E_TYPEMISMATCH;
            return Put(id, *value, settings);
        }
        const std::u16string package = PackageFileForVersion(settings.version);
        switch (id) {
            case kName: ReturnText(result, u"Vistaplex"); break;
            case kFullName: ReturnText(result, u"C:\\Program Files\\Lumenwald\\Vistaplex\\" + package); break;
            case kLoaded: ReturnTriState(result, !settings.addInUnloaded); break;
            case kAutoLoad: ReturnTriState(result, settings.addInAutoLoad); break;
            case kRegistered: ReturnTriState(result, settings.addInRegistered); break;
            default: return DISP_E_MEMBERNOTFOUND;
        }
        return S_OK;
    }

private:
    enum : DISPID { kName = 1, kFullName, kLoaded, kAutoLoad, kRegistered };
    static constexpr WORD kGetPut = DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT;
    static constexpr DispatchMember kMembers[] = {{L"Name", kName, kGet},           {L"FullName", kFullName, kGet},
                                                  {L"Loaded", kLoaded, kGetPut},     {L"AutoLoad", kAutoLoad, kGetPut},
                                                  {L"Registered", kRegistered, kGetPut}};

    HRESULT Put(DISPID id, bool value, const HostSettings& settings) {
        switch (id) {
            case kLoaded:
                // Unloading runs the add-in's Auto_Close, which ends its session.
                if (!value && !settings.addInUnloaded) addIn_.EndSession(application_);
                WriteSetting(L"AddInUnloaded", value ? 0 : 1);
                return S_OK;
            case kAutoLoad:
                WriteSetting(L"AddInAutoLoad", value ? 1 : 0);
                if (value) WriteSetting(L"AddInRegistered", 1);  // AutoLoad msoTrue registers the add-in too
                return S_OK;
            case kRegistered: WriteSetting(L"AddInRegistered", value ? 1 : 0); return S_OK;
            default: return DISP_E_MEMBERNOTFOUND;
        }
    }

    AddInModule& addIn_;
    IDispatch* application_;  // the host's one application object outlives every add-in object
};

// The add-in by name (ASCII case ignored) or by position, or null when it is not listed.
ComPtr<IDispatch> FindAddIn(const VARIANT& key, AddInModule& addIn, IDispatch* application) {
    if (!ReadSettings().addInLoaded) return {};
    const auto name = ArgumentText(key);
    const auto position = ArgumentInt(key);
    if ((name && EqualsIgnoringAsciiCase(*name, u"Vistaplex")) || (position && *position == 1))
        return AttachComPtr<IDispatch>(new AddInObject(addIn, application));
    return {};
}

class AddInsCollection final : public JournalledObject<> {
public:
    AddInsCollection(AddInModule& addIn, IDispatch* application)
        : JournalledObject<>(MemberTable{L"", kMembers}), addIn_(addIn), application_(application) {}

protected:
    HRESULT InvokeMember(DISPID id, WORD, const CallArguments& arguments, VARIANT* result, EXCEPINFO*) override {
        if (id == 1) {
            if (result) result->vt = VT_I4, result->lVal = ReadSettings().addInLoaded ? 1 : 0;
            return S_OK;
        }
        if (arguments.size() != 1) return DISP_E_BADPARAMCOUNT;
        // An item that is not there comes back empty.
        if (ComPtr<IDispatch> item = FindAddIn(arguments[0], addIn_, application_)) ReturnObject(result, std::move(item));
        return S_OK;
    }

private:
    static constexpr DispatchMember kMembers[] = {{L"Item", DISPID_VALUE, kGet}, {L"Count", 1, kGet}};
    AddInModule& addIn_;
    IDispatch* application_;
};

}  // namespace

Application::Application(PresentationStore& presentations, AddInModule& addIn, MainWindow& mainWindow)
    : JournalledObject<>(MemberTable{L"", kApplicationMembers}), presentations_(presentations), addIn_(addIn), mainWindow_(mainWindow) {}

void* Application::QueryExtra(REFIID iid) {
    if (iid == IID_IExternalConnection) return static_cast<IExternalConnection*>(this);
    return nullptr;
}

DWORD Application::AddConnection(DWORD type, DWORD) {
    if (type & EXTCONN_STRONG) ++connections_;
    return static_cast<DWORD>(connections_);
}

DWORD Application::ReleaseConnection(DWORD type, DWORD, BOOL) {
    if ((type & EXTCONN_STRONG) && connections_ > 0) --connections_;
    return static_cast<DWORD>(connections_);
}

HRESULT Application::RunMacro(const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception) {
    if (arguments.size() < 1) return DISP_E_BADPARAMCOUNT;
    const auto text = ArgumentText(arguments[0]);
    if (!text) return DISP_E_TYPEMISMATCH;
    // A host busy in a long macro: its caller waits, and nothing else reaches the host meanwhile.
    HostSettings settings = ReadSettings();
    if (settings.runDelay) {
        ::Sleep(settings.runDelay);
        settings = ReadSettings();  // what was set meanwhile applies
    }
    if (settings.runFailure) {
        const std::wstring description =
            *settings.runFailure == kMacroNotFound
                ? L"Application.Run : Invalid request.  Sub or Function not defined."
                : L"Application.Run : the stand-in host is set to fail this call (RunFailure).";
        return RaiseAutomationError(exception, *settings.runFailure, description);
    }
    // The add-in's macros exist only while the package that this version loads is loaded: not
    // while it is absent, nor while it is listed but not loaded.
    const auto reference = SplitMacroText(*text);
    if (!settings.addInLoaded || settings.addInUnloaded || !reference ||
        !EqualsIgnoringAsciiCase(reference->package, PackageFileForVersion(settings.version)))
        return RaiseAutomationError(exception, kMacroNotFound,
                                    L"Application.Run : Invalid request.  Sub or Function not defined.");
    const HRESULT hr = addIn_.Run(static_cast<IDispatch*>(this), reference->macro,
                                  std::span<VARIANT* const>(arguments.values).subspan(1), result, exception);
    mainWindow_.Redraw();
    return hr;
}

HRESULT Application::InvokeMember(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception) {
    switch (id) {
        case kAddIns:
            // AddIns(index) is AddIns.Item(index): the collection's default member.
            if (arguments.size() > 1) return DISP_E_BADPARAMCOUNT;
            if (arguments.size() == 1) {
                if (ComPtr<IDispatch> item = FindAddIn(arguments[0], addIn_, static_cast<IDispatch*>(this))) ReturnObject(result, std::move(item));
                return S_OK;
            }
            ReturnObject(result, AttachComPtr<IDispatch>(new AddInsCollection(addIn_, static_cast<IDispatch*>(this))));
            return S_OK;
        case kSlideShowWindows:
            // SlideShowWindows(index) is SlideShowWindows.Item(index).
            if (arguments.size() > 1) return DISP_E_BADPARAMCOUNT;
            if (arguments.size() == 1) return presentations_.SlideShowWindowItem(arguments[0], result, exception);
            ReturnObject(result, presentations_.SlideShowWindowsObject());
            return S_OK;
        case kVersion:
            ReturnText(result, ReadSettings().version);
            return S_OK;
        case kVisible:
            if (flags & DISPATCH_PROPERTYPUT) {
                if (arguments.size() != 1) return DISP_E_BADPARAMCOUNT;
                const auto visible = ArgumentBool(arguments[0]);
                if (!visible) return DISP_E_TYPEMISMATCH;
                mainWindow_.SetVisible(*visible);
            } else if (result) {
                result->vt = VT_BOOL;
                result->boolVal = mainWindow_.Visible() ? VARIANT_TRUE : VARIANT_FALSE;
            }
            return S_OK;
        case kRun:
            return RunMacro(arguments, result, exception);
        case kPresentations:
            ReturnObject(result, presentations_.CollectionObject());
            return S_OK;
        case kQuit:
            quitRequested_ = true;  // the host's loop ends once this call has returned
            return S_OK;
        case kStandInRibbon: {
            // A button of the add-in's ribbon pressed, or a toggle button's state read: the
            // callback's name, the button's id and, for a toggle's onAction, its new state.
            if (arguments.size() != 2 && arguments.size() != 3) return DISP_E_BADPARAMCOUNT;
            const auto callback = ArgumentText(arguments[0]);
            const auto control = ArgumentText(arguments[1]);
            std::optional<bool> pressed;
            if (arguments.size() == 3 && !(pressed = ArgumentBool(arguments[2]))) return DISP_E_TYPEMISMATCH;
            if (!callback || !control) return DISP_E_TYPEMISMATCH;
            const HostSettings settings = ReadSettings();
            if (!settings.addInLoaded || settings.addInUnloaded)
                return RaiseAutomationError(exception, DISP_E_MEMBERNOTFOUND, L"The add-in is not loaded: its ribbon is not shown.");
            const HRESULT hr = addIn_.RunRibbonCallback(static_cast<IDispatch*>(this), *callback, *control, pressed, result, exception);
            mainWindow_.Redraw();
            return hr;
        }
        case kStandInStatus: {
            std::u16string text;
            for (const std::u16string& line : addIn_.StatusLines(static_cast<IDispatch*>(this), presentations_)) {
                JournalLine({line});
                text += line + u"\n";
            }
            ReturnText(result, text);
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace vx::standin
