#include "addin/win/EngineLibrary.h"

#include "addin/win/UserMessage.h"
#include "common/WindowRouting.h"

#include <string>
#include <type_traits>

namespace vx::addin {

std::wstring AddInFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(ThisModule(), path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    path.resize(path.find_last_of(L'\\') + 1);
    return path;
}

std::unique_ptr<EngineLibrary> EngineLibrary::Load() {
    auto engine = std::make_unique<EngineLibrary>();
    const std::wstring path = AddInFolder();
    if (path.empty()) return nullptr;
    // Only the full path: a library of that name elsewhere on the search path is not ours.
    engine->module.reset(::LoadLibraryExW((path + L"Vistaplx.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!engine->module) return nullptr;
    bool complete = true;
    const auto resolve = [&](auto& target, const char* exportName) {
        FARPROC proc = ::GetProcAddress(engine->module.get(), exportName);
        complete = complete && proc != nullptr;
        target = reinterpret_cast<std::remove_reference_t<decltype(target)>>(reinterpret_cast<void*>(proc));
    };
    resolve(engine->StartVistaplexSession, "StartVistaplexSession");
    resolve(engine->EndVistaplexSession, "EndVistaplexSession");
    resolve(engine->RegisterSlideShowWindow, "RegisterSlideShowWindow");
    resolve(engine->VistaplexSlideShowsTerminated, "VistaplexSlideShowsTerminated");
    resolve(engine->StartVistaplex, "StartVistaplex");
    resolve(engine->EndVistaplex, "EndVistaplex");
    resolve(engine->GetSSWHandle, "GetSSWHandle");
    resolve(engine->SetVistaplexExtents, "SetVistaplexExtents");
    resolve(engine->GetMonitorCount, "GetMonitorCount");
    resolve(engine->GetMonitorInfo, "GetMonitorInfo");
    resolve(engine->ShowMonitorNumbers, "ShowMonitorNumbers");
    resolve(engine->FileOpenDialog, "FileOpenDialog");
    resolve(engine->FileSaveDialog, "FileSaveDialog");
    resolve(engine->CreateNotesView, "CreateNotesView");
    resolve(engine->DestroyNotesView, "DestroyNotesView");
    resolve(engine->SetNotesTitle, "SetNotesTitle");
    resolve(engine->SetNotesText, "SetNotesText");
    resolve(engine->ShowNotesView, "ShowNotesView");
    resolve(engine->CreateSlidePreviewForm, "CreateSlidePreviewForm");
    resolve(engine->UpdateSlidePreviewForm, "UpdateSlidePreviewForm");
    resolve(engine->DestroySlidePreviewForm, "DestroySlidePreviewForm");
    return complete ? std::move(engine) : nullptr;
}

std::vector<ScreenRect> MonitorTable(EngineLibrary& engine) {
    std::vector<ScreenRect> monitors;
    const std::int32_t count = static_cast<std::int32_t>(engine.GetMonitorCount());
    for (std::int32_t n = 1; n <= count; ++n) {
        ScreenRect r;
        engine.GetMonitorInfo(n, &r.left, &r.top, &r.width, &r.height);
        monitors.push_back(r);
    }
    return monitors;
}

EngineLibrary& EngineOnDemand::Get() {
    if (!engine_) engine_ = EngineLibrary::Load();
    if (!engine_) throw UserMessage{kEngineMissing, {}, {}};
    return *engine_;
}

}  // namespace vx::addin
