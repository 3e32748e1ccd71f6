#pragma once
// The host's application object ("PowerPoint.Application"): AddIns, Presentations, Version,
// Visible, Run and Quit by name, plus StandInStatus for tests and the demo. It counts the strong external
// connections that COM reports, so the host knows when no client holds it any more.
#include "standin/JournalledObject.h"
#include "standin/ShowWindows.h"
#include "standin/AddInModule.h"
#include "standin/HostObjectModel.h"

namespace vx::standin {

class Application final : public JournalledObject<>, public IExternalConnection {
public:
    Application(PresentationStore& presentations, AddInModule& addIn, MainWindow& mainWindow);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return JournalledObject<>::QueryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return JournalledObject<>::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return JournalledObject<>::Release(); }

    // IExternalConnection
    DWORD STDMETHODCALLTYPE AddConnection(DWORD type, DWORD) override;
    DWORD STDMETHODCALLTYPE ReleaseConnection(DWORD type, DWORD, BOOL) override;

    long Connections() const { return connections_; }
    bool QuitRequested() const { return quitRequested_; }

protected:
    void* QueryExtra(REFIID iid) override;
    HRESULT InvokeMember(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception) override;

private:
    HRESULT RunMacro(const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception);
    PresentationStore& presentations_;
    AddInModule& addIn_;
    MainWindow& mainWindow_;
    long connections_ = 0;
    bool quitRequested_ = false;
};

}  // namespace vx::standin
