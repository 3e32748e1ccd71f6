#pragma once
// The add-in's parts, one set per process. The host calls the exports (and the presenter views'
// timer calls back) without a context of their own, so they find the parts here; the parts
// themselves are handed what they use.
#include "addin/win/EngineLibrary.h"
#include "addin/win/PresenterViews.h"
#include "addin/win/RowRegistry.h"
#include "addin/win/ShowLauncher.h"

namespace vx::addin {

struct AddInParts {
    EngineOnDemand engine;
    RowRegistry rows{engine};
    ShowLauncher launcher{engine, rows};
    PresenterViews presenterViews{engine, rows, FollowTick};

    static AddInParts& Instance();

private:
    static void CALLBACK FollowTick(HWND, UINT, UINT_PTR, DWORD);
};

}  // namespace vx::addin
