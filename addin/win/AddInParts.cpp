#include "addin/win/AddInParts.h"

namespace vx::addin {

AddInParts& AddInParts::Instance() {
    // Never destroyed: when the host process ends with shows still open, releasing their objects
    // or the engine library from this module's detach would call into a host that is going away.
    static AddInParts& parts = *new AddInParts;
    return parts;
}

void CALLBACK AddInParts::FollowTick(HWND, UINT, UINT_PTR, DWORD) { Instance().presenterViews.Follow(); }

}  // namespace vx::addin
