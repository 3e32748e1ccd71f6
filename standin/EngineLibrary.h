#pragma once
// Vistaplx.dll as the add-in declares it: loaded by name with LoadLibraryW and called through
// function pointers whose result widths follow the export table (bool16 -> 16 bits, i32 -> 32
// bits, window handles -> 64 bits), as the add-in's declarations read them.
#include "common/Raii.h"

#include <cstdint>
#include <memory>

#undef GetMonitorInfo  // the export, not the system function

namespace vx::standin {

struct EngineLibrary {
    UniqueModule module;

    void (*StartVistaplexSession)() = nullptr;
    void (*EndVistaplexSession)() = nullptr;
    std::int16_t (*RegisterSlideShowWindow)(std::uint64_t wnd) = nullptr;
    void (*VistaplexSlideShowsTerminated)() = nullptr;
    void (*StartVistaplex)() = nullptr;
    void (*EndVistaplex)() = nullptr;
    std::uint64_t (*GetSSWHandle)(VARIANT slideShowWindow) = nullptr;
    void (*SetVistaplexExtents)(VARIANT slideShowWindow, std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height) = nullptr;
    std::int32_t (*GetMonitorCount)() = nullptr;
    void (*GetMonitorInfo)(std::int32_t number, std::int32_t* left, std::int32_t* top, std::int32_t* width,
                           std::int32_t* height) = nullptr;

    // The library beside the host's executable; null when it or one of these exports is missing.
    static std::unique_ptr<EngineLibrary> Load();
};

}  // namespace vx::standin
