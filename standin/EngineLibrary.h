#pragma once
// Vistaplx.dll as the add-in uses it: loaded by name with LoadLibraryW and called through the
// function-pointer types that the export table generates (library/VistaplxExports.h). Results
// are read at their declared widths, as the add-in's declarations read them (a 16-bit boolean
// as a 16-bit integer).
#include "common/Raii.h"
#include "library/VistaplxExports.h"

#include <memory>

namespace vx::standin {

struct EngineLibrary {
    UniqueModule module;

    exports::StartVistaplexSessionFn StartVistaplexSession = nullptr;
    exports::EndVistaplexSessionFn EndVistaplexSession = nullptr;
    exports::RegisterSlideShowWindowFn RegisterSlideShowWindow = nullptr;
    exports::VistaplexSlideShowsTerminatedFn VistaplexSlideShowsTerminated = nullptr;
    exports::StartVistaplexFn StartVistaplex = nullptr;
    exports::EndVistaplexFn EndVistaplex = nullptr;
    exports::GetSSWHandleFn GetSSWHandle = nullptr;
    exports::SetVistaplexExtentsFn SetVistaplexExtents = nullptr;
    exports::GetMonitorCountFn GetMonitorCount = nullptr;
    exports::GetMonitorInfoFn GetMonitorInfo = nullptr;

    // The library beside the host's executable; null when it or one of these exports is missing.
    static std::unique_ptr<EngineLibrary> Load();
};

}  // namespace vx::standin
