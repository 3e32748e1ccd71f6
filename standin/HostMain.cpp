// VistaplexHost.exe: the stand-in presentation host.
//   /regserver     register "PowerPoint.Application" and the class's local server, then exit
//   /unregserver   remove both keys, then exit
//   -Embedding     started by COM for a client; ends when no client holds it and no show runs
//   /automation    started by hand: waits for clients and ends only on Quit or /stop
//   /stop          quits the running host and waits until its process has ended
//   /status        asks the running host to write its status lines into the journal
#include "common/AutomationClient.h"
#include "common/HostAutomation.h"
#include "common/Raii.h"
#include "common/WinProduct.h"
#include "common/WinText.h"
#include "standin/Application.h"
#include "standin/Journal.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace vx::standin {
namespace {

constexpr ULONGLONG kIdleGraceMs = 3000;

// Both registry views, so 32-bit and 64-bit clients find the class.
constexpr REGSAM kViews[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};

bool SetDefaultValue(const std::wstring& key, const std::wstring& value, REGSAM view) {
    UniqueHkey hkey;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr, hkey.put(), nullptr) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExW(hkey.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// The class identifier in braces, as the registry keys name it.
std::wstring ClsidText() {
    wchar_t text[39] = {};
    ::StringFromGUID2(product::kStandInClsid, text, 39);
    return text;
}

int RegisterServer() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring exe(path, length);
    const std::wstring clsidKey = L"CLSID\\" + ClsidText();
    bool ok = true;
    for (REGSAM view : kViews) {
        ok = SetDefaultValue(host::kProgId, L"PowerPoint stand-in application", view) && ok;
        ok = SetDefaultValue(std::wstring(host::kProgId) + L"\\CLSID", ClsidText(), view) && ok;
        ok = SetDefaultValue(clsidKey, L"PowerPoint stand-in application", view) && ok;
        ok = SetDefaultValue(clsidKey + L"\\ProgID", host::kProgId, view) && ok;
        ok = SetDefaultValue(clsidKey + L"\\LocalServer32", L"\"" + exe + L"\"", view) && ok;
    }
    return ok ? 0 : 1;
}

int UnregisterServer() {
    const std::wstring clsidKey = L"CLSID\\" + ClsidText();
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, host::kProgId);
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, clsidKey.c_str());
    for (REGSAM view : kViews) {
        UniqueHkey classes;
        if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, KEY_ALL_ACCESS | view, classes.put()) != ERROR_SUCCESS)
            continue;
        ::RegDeleteTreeW(classes.get(), host::kProgId);
        ::RegDeleteTreeW(classes.get(), clsidKey.c_str());
    }
    return 0;
}

// Calls a member of the running host by name; false when no host runs or the call fails.
bool CallRunningHost(const wchar_t* member) {
    OleInitGuard ole;
    try {
        AutomationClient(RunningObject(product::kStandInClsid)).Call(member);
        return true;
    } catch (const AutomationCallError&) {
        return false;
    }
}

int StopRunningHost() {
    UniqueHandle running(::OpenMutexW(SYNCHRONIZE, FALSE, product::kStandInRunningMutex));
    if (!running) return 0;  // nothing to stop
    CallRunningHost(L"Quit");
    const DWORD waited = ::WaitForSingleObject(running.get(), 20000);
    return waited == WAIT_ABANDONED || waited == WAIT_OBJECT_0 ? 0 : 1;
}

class ClassFactory final : public IClassFactory {
public:
    explicit ClassFactory(Application& application) : application_(application) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = (iid == IID_IUnknown || iid == IID_IClassFactory) ? static_cast<IClassFactory*>(this) : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // The factory lives on the host's stack for the whole run.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // One shared instance: every client gets the same application object.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        return application_.QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    Application& application_;
};

enum class StartMode { ByCom, ByHand };

int Serve(StartMode mode) {
    OleInitGuard ole;
    {
        ComPtr<IUnknown> existing;
        if (SUCCEEDED(::GetActiveObject(product::kStandInClsid, nullptr, existing.put()))) return 0;  // one shared host
    }
    UniqueHandle running(::CreateMutexW(nullptr, TRUE, product::kStandInRunningMutex));
    JournalLine({u"host", u"started", mode == StartMode::ByCom ? u"-Embedding" : u"/automation"});

    HostWindowClasses classes;
    MainWindow* mainWindowRef = nullptr;
    PresentationStore presentations([&mainWindowRef] {
        if (mainWindowRef) mainWindowRef->Redraw();
    });
    AddInModule addIn;
    MainWindow mainWindow([&presentations] {
        std::vector<std::wstring> lines{L"PowerPoint stand-in, version " + ToWide(ReadSettings().version)};
        const HostSettings settings = ReadSettings();
        lines.push_back(!settings.addInLoaded    ? L"Add-in Vistaplex: not installed"
                        : settings.addInUnloaded ? L"Add-in Vistaplex: registered, not loaded"
                                                 : L"Add-in Vistaplex: loaded");
        for (std::wstring& line : presentations.Summary()) lines.push_back(std::move(line));
        return lines;
    });
    mainWindowRef = &mainWindow;
    const ComPtr<Application> application = AttachComPtr(new Application(presentations, addIn, mainWindow));
    ClassFactory factory(*application.get());

    DWORD classCookie = 0, rotCookie = 0;
    ::CoRegisterClassObject(product::kStandInClsid, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &classCookie);
    // Weakly: a strong entry would hold the one connection COM reports for the object, and a
    // client attaching through the table (GetActiveObject) would never count as one.
    ::RegisterActiveObject(static_cast<IDispatch*>(application.get()), product::kStandInClsid, ACTIVEOBJECT_WEAK,
                           &rotCookie);
    // Connections the host holds itself (the running-object table's) are not clients.
    const long ownConnections = application->Connections();
    // Wine does not always report a client's connection: a call ending counts as a client seen,
    // so the grace period runs from the last call (a Run may hold a box open for long).
    std::uint64_t callsSeen = CallsEnded();

    ULONGLONG idleSince = 0;
    const char16_t* reason = u"Quit";
    for (;;) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 500, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (application->QuitRequested()) break;
        const bool idle = mode == StartMode::ByCom && application->Connections() <= ownConnections &&
                          CallsEnded() == callsSeen && !presentations.ShowsRunning() && !TickerRunning();
        callsSeen = CallsEnded();
        if (!idle) {
            idleSince = 0;
        } else if (idleSince == 0) {
            idleSince = ::GetTickCount64();
        } else if (::GetTickCount64() - idleSince >= kIdleGraceMs) {
            reason = u"no client and no show";
            break;
        }
    }

    ::RevokeActiveObject(rotCookie, nullptr);
    ::CoRevokeClassObject(classCookie);
    addIn.EndSession(static_cast<IDispatch*>(application.get()));
    presentations.CloseAll();
    ::CoDisconnectObject(static_cast<IDispatch*>(application.get()), 0);
    JournalLine({u"host", u"ended", reason});
    return 0;
}

bool IsSwitch(const wchar_t* argument, const wchar_t* name) {
    return (argument[0] == L'/' || argument[0] == L'-') && ::_wcsicmp(argument + 1, name) == 0;
}

}  // namespace
}  // namespace vx::standin

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace vx::standin;
    int count = 0;
    const vx::UniqueHlocal owned(::CommandLineToArgvW(::GetCommandLineW(), &count));
    const auto arguments = static_cast<LPWSTR*>(owned.get());
    std::vector<std::wstring> args(arguments + (count > 0 ? 1 : 0), arguments + count);

    for (const std::wstring& argument : args) {
        if (IsSwitch(argument.c_str(), L"regserver")) return RegisterServer();
        if (IsSwitch(argument.c_str(), L"unregserver")) return UnregisterServer();
        if (IsSwitch(argument.c_str(), L"stop")) return StopRunningHost();
        if (IsSwitch(argument.c_str(), L"status")) return CallRunningHost(L"StandInStatus") ? 0 : 1;
        if (IsSwitch(argument.c_str(), L"automation")) return Serve(StartMode::ByHand);
    }
    return Serve(StartMode::ByCom);
}
