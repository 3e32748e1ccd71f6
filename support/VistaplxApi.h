#pragma once
// Vistaplx.dll loaded with LoadLibraryW and called through the function-pointer types that the
// export table generates (library/VistaplxExports.h); every result reads as the full 64-bit
// register value.
#include "common/Raii.h"
#include "library/VistaplxExports.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace vx::support {

using R = std::uint64_t;
using I32 = std::int32_t;
using Text = const wchar_t*;
using Buf = wchar_t*;
using Handle = std::uint64_t;

struct VistaplxApi : exports::EntryPoints {
    UniqueModule module;

    // Loads the library that sits beside this program.
    VistaplxApi() : module(::LoadLibraryW(L"Vistaplx.dll")) {
        if (!module) throw std::runtime_error("Vistaplx.dll did not load");
        ForEach([this](auto& target, const char* name) {
            FARPROC proc = ::GetProcAddress(module.get(), name);
            if (!proc) throw std::runtime_error(std::string("missing export ") + name);
            target = reinterpret_cast<std::remove_reference_t<decltype(target)>>(reinterpret_cast<void*>(proc));
        });
    }
};

}  // namespace vx::support
