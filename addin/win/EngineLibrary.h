#pragma once
// Vistaplx.dll as the add-in uses it: loaded from the add-in's own folder with LoadLibraryW and
// called through the function-pointer types that its export table generates.
#include "common/Raii.h"
#include "common/ScreenRect.h"
#include "library/VistaplxExports.h"

#include <memory>
#include <string>
#include <vector>

namespace vx::addin {

// The folder of this module, with its trailing backslash: the installation folder, where the
// installer puts the core beside the engine library and the programs. Empty when unknown.
std::wstring AddInFolder();

struct EngineLibrary {
    UniqueModule module;

    ::vx::exports::StartVistaplexSessionFn StartVistaplexSession = nullptr;
    ::vx::exports::EndVistaplexSessionFn EndVistaplexSession = nullptr;
    ::vx::exports::RegisterSlideShowWindowFn RegisterSlideShowWindow = nullptr;
    ::vx::exports::VistaplexSlideShowsTerminatedFn VistaplexSlideShowsTerminated = nullptr;
    ::vx::exports::StartVistaplexFn StartVistaplex = nullptr;
    ::vx::exports::EndVistaplexFn EndVistaplex = nullptr;
    ::vx::exports::GetSSWHandleFn GetSSWHandle = nullptr;
    ::vx::exports::SetVistaplexExtentsFn SetVistaplexExtents = nullptr;
    ::vx::exports::GetMonitorCountFn GetMonitorCount = nullptr;
    ::vx::exports::GetMonitorInfoFn GetMonitorInfo = nullptr;
    ::vx::exports::ShowMonitorNumbersFn ShowMonitorNumbers = nullptr;
    ::vx::exports::FileOpenDialogFn FileOpenDialog = nullptr;
    ::vx::exports::FileSaveDialogFn FileSaveDialog = nullptr;
    ::vx::exports::CreateNotesViewFn CreateNotesView = nullptr;
    ::vx::exports::DestroyNotesViewFn DestroyNotesView = nullptr;
    ::vx::exports::SetNotesTitleFn SetNotesTitle = nullptr;
    ::vx::exports::SetNotesTextFn SetNotesText = nullptr;
    ::vx::exports::ShowNotesViewFn ShowNotesView = nullptr;
    ::vx::exports::CreateSlidePreviewFormFn CreateSlidePreviewForm = nullptr;
    ::vx::exports::UpdateSlidePreviewFormFn UpdateSlidePreviewForm = nullptr;
    ::vx::exports::DestroySlidePreviewFormFn DestroySlidePreviewForm = nullptr;

    // The library beside this module; null when it or one of these exports is missing.
    static std::unique_ptr<EngineLibrary> Load();
};

// The engine's monitor table, in its order (the numbers the overlay shows).
std::vector<ScreenRect> MonitorTable(EngineLibrary& engine);

// The engine library, loaded at its first use and then kept.
class EngineOnDemand {
public:
    // Throws UserMessage when the library cannot be loaded.
    EngineLibrary& Get();
    // The library if it was loaded: what an ending session has to tell.
    EngineLibrary* Loaded() const noexcept { return engine_.get(); }

private:
    std::unique_ptr<EngineLibrary> engine_;
};

}  // namespace vx::addin
