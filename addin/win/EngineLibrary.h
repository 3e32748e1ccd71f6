#pragma once
// Vistaplx.dll as the add-in uses it: loaded from the add-in's own folder with LoadLibraryW and
// called through the function-pointer types that its export table generates.
#include "common/Raii.h"
#include "library/VistaplxExports.h"

#include <memory>

namespace vx::addin {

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

    // The library beside this module; null when it or one of these exports is missing.
    static std::unique_ptr<EngineLibrary> Load();
};

}  // namespace vx::addin
