#pragma once
// Counting the GDI objects of this process, also where the system's own count is missing.
#include <windows.h>
#include <winternl.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace vx::test {

// The process's GDI objects. Where GetGuiResources does not count (Wine answers 0), the live
// entries of the process's GDI handle table, which the PEB points to, are counted instead.
inline std::size_t GdiObjectCount() {
    if (DWORD count = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) return count;
    struct HandleEntry {  // one entry of the handle table: the object's type is non-zero while it lives
        std::uint64_t object;
        std::uint16_t owner, count, unique;
        std::uint8_t type, flags;
        std::uint64_t user;
    };
    static_assert(sizeof(HandleEntry) == 24);
    auto* peb = reinterpret_cast<std::uint8_t*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    const auto* table = *reinterpret_cast<const HandleEntry* const*>(peb + 0xF8);  // GdiSharedHandleTable
    if (!table) throw std::runtime_error("no way to count GDI objects");
    std::size_t live = 0;
    for (std::size_t i = 0; i < 0x10000; ++i) live += table[i].type != 0;
    return live;
}

}  // namespace vx::test
