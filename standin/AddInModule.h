#pragma once
// The add-in as the host runs it: VistaplexAddIn.dll beside the host's executable, loaded on the
// first Run of one of its macros, each macro called through its export exactly as the package's
// VBA forwarder calls it (the application object first, then the arguments converted to the
// kinds of the add-in's entry-point table). Calls the add-in makes back into the host are
// journalled as "model" lines.
#include "common/Raii.h"
#include "standin/JournalledObject.h"
#include "standin/HostObjectModel.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vx::standin {

class AddInModule {
public:
    // Runs the macro of that name (ASCII case ignored) with the arguments after the macro text.
    // A macro the add-in does not have fails with the host's "Sub or Function not defined"; a
    // wrong number of arguments with DISP_E_BADPARAMCOUNT, one that does not convert with
    // DISP_E_TYPEMISMATCH. A query's text is the result.
    HRESULT Run(IDispatch* application, std::u16string_view macro, std::span<VARIANT* const> arguments, VARIANT* result,
                EXCEPINFO* exception);
    // "status" lines from the add-in's state query and the host's windows; without a loaded
    // add-in, a closed session.
    std::vector<std::u16string> StatusLines(IDispatch* application, const PresentationStore& store);
    // Calls the ribbon's callback of that name (addin::kRibbonCallbacks) as the ribbon calls it:
    // the application object and the control's IRibbonControl (Id and Tag). A toggle button's
    // onAction gets `pressed`, or else the opposite of what the ribbon shows for the button; a
    // getPressed callback's answer (a boolean) is the result and what the ribbon shows from then
    // on; a text callback's text (getLabel, getScreentip, getSupertip) is the result. A callback
    // the add-in does not have fails with DISP_E_MEMBERNOTFOUND, as does onLoad, which only the
    // ribbon itself calls.
    HRESULT RunRibbonCallback(IDispatch* application, std::u16string_view callback, const std::u16string& controlId,
                              std::optional<bool> pressed, VARIANT* result, EXCEPINFO* exception);
    // Ends the add-in's session, as ExitVistaplexSession does, when the add-in is loaded.
    void EndSession(IDispatch* application);

private:
    // Loads the add-in, and then, as the ribbon does once it has loaded, calls the customUI's
    // onLoad with the ribbon's IRibbonUI.
    bool Load(IDispatch* application);
    UniqueModule module_;
    std::vector<FARPROC> entries_;
    std::vector<FARPROC> ribbon_;  // the exports of addin::kRibbonCallbacks, in its order
    std::map<std::u16string, bool> shownPressed_;  // what the ribbon shows of each toggle button, by id
};

// Whether a window of the add-in's ticker runs on this thread.
bool TickerRunning();

}  // namespace vx::standin
