#include "standin/Application.h"

#include "common/HostAutomation.h"
#include "common/WinText.h"
#include "standin/Journal.h"
#include "standin/StandInCore.h"

namespace vx::standin {
namespace {

enum : DISPID { kAddIns = 1, kVersion, kVisible, kRun, kQuit, kPresentations, kStandInStatus = 100, kStandInRibbon };
constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

constexpr DispatchMember kApplicationMembers[] = {
    {L"AddIns", kAddIns, kGet},
    {L"Presentations", kPresentations, kGet},
    {L"Version", kVersion, kGet},
    {L"Visible", kVisible, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT},
    {L"Run", kRun, kGet},
    {L"Quit", kQuit, DISPATCH_METHOD},
    {L"StandInStatus", kStandInStatus, kGet},
    {L"StandInRibbon", kStandInRibbon, DISPATCH_METHOD},
};

constexpr HRESULT kMacroNotFound = host::kMacroNotFound;

void ReturnText(VARIANT* result, const std::u16string& text) {
    if (!result) return;
    result->vt = VT_BSTR;
    result->bstrVal = ::SysAllocStringLen(AsWide(text), static_cast<UINT>(text.size()));
}

// Hands the new object's reference to the caller; without a result it goes with `object`.
void ReturnObject(VARIANT* result, ComPtr<IDispatch> object) {
    if (!result) return;
    result->vt = VT_DISPATCH;
    result->pdispVal = object.detach();
}

// The add-in as an item of AddIns.
class AddInObject final : public JournalledObject<> {
public:
    AddInObject() : JournalledObject<>(MemberTable{L"", kMembers}) {}

protected:
    HRESULT InvokeMember(DISPID id, WORD, const CallArguments&, VARIANT* result, EXCEPINFO*) override {
        const std::u16string package = PackageFileForVersion(ReadSettings().version);
        switch (id) {
            case 1: ReturnText(result, u"Vistaplex"); break;
            case 2: ReturnText(result, u"C:\\Program Files\\Lumenwald\\Vistaplex\\" + package); break;
            case 3:
                if (result) result->vt = VT_BOOL, result->boolVal = VARIANT_TRUE;
                break;
            default: return DISP_E_MEMBERNOTFOUND;
        }
        return S_OK;
    }

private:
    static constexpr DispatchMember kMembers[] = {{L"Name", 1, kGet}, {L"FullName", 2, kGet}, {L"Loaded", 3, kGet}};
};

class AddInsCollection final : public JournalledObject<> {
public:
    AddInsCollection() : JournalledObject<>(MemberTable{L"", kMembers}) {}

protected:
    HRESULT InvokeMember(DISPID id, WORD, const CallArguments& arguments, VARIANT* result, EXCEPINFO*) override {
        const bool loaded = ReadSettings().addInLoaded;
        if (id == 1) {
            if (result) result->vt = VT_I4, result->lVal = loaded ? 1 : 0;
            return S_OK;
        }
        if (arguments.size() != 1) return DISP_E_BADPARAMCOUNT;
        // By name or by position; an item that is not there comes back empty.
        const auto name = ArgumentText(arguments[0]);
        const auto position = ArgumentInt(arguments[0]);
        const bool found = loaded && ((name && EqualsIgnoringAsciiCase(*name, u"Vistaplex")) || (position && *position == 1));
        if (found) ReturnObject(result, ComPtr<IDispatch>(new AddInObject()));
        return S_OK;
    }

private:
    static constexpr DispatchMember kMembers[] = {{L"Item", DISPID_VALUE, kGet}, {L"Count", 1, kGet}};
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
    // The add-in's macros exist only while the package that this version loads is loaded.
    const auto reference = SplitMacroText(*text);
    if (!settings.addInLoaded || !reference ||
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
            ReturnObject(result, ComPtr<IDispatch>(new AddInsCollection()));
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
            const HRESULT hr = addIn_.RunRibbonCallback(static_cast<IDispatch*>(this), *callback, *control, pressed, exception);
            if (pressed && result) {
                result->vt = VT_BOOL;
                result->boolVal = *pressed ? VARIANT_TRUE : VARIANT_FALSE;
            }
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
