#include "hostcontrol/HostCommand.h"

#include "common/HostAutomation.h"
#include "hostcontrol/ControllerCommands.h"

namespace vx::hostcontrol {
namespace {

// The codes of a call on a host process that has ended or dropped its objects.
bool HostHasGoneAway(HRESULT code) {
    return code == RPC_E_DISCONNECTED || code == CO_E_OBJNOTCONNECTED || code == RPC_E_SERVER_DIED ||
           code == RPC_E_SERVER_DIED_DNE || code == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) ||
           code == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED);
}

}  // namespace

std::u16string HostVersion(AutomationObject& host) {
    UniqueVariant version;
    host.Read(L"Version", version);
    return ResultText(*version.get(), L"Version");
}

namespace {

// The add-in object of AddIns.Item("Vistaplex"), or null when the host does not list it.
ComPtr<IDispatch> ListedAddIn(AutomationObject& host) {
    UniqueVariant addInsResult;
    host.Read(L"AddIns", addInsResult);
    AutomationObject addIns(ResultObject(*addInsResult.get(), L"AddIns"));
    if (!addIns.get()) throw AutomationError(DISP_E_TYPEMISMATCH, u"AddIns did not give an object");
    UniqueVariant item;
    addIns.Call(L"Item", AutomationArguments().Text(kAddInName), item);
    return ResultObject(*item.get(), L"Item");
}

// Whether the listed add-in's Loaded (an MsoTriState, or a boolean) reads false. A value that is
// neither does not count as not loaded.
bool ReadsNotLoaded(AutomationObject& addIn) {
    UniqueVariant loaded;
    addIn.Read(L"Loaded", loaded);
    UniqueVariant number;
    return SUCCEEDED(::VariantChangeType(number.get(), loaded.get(), 0, VT_I4)) && number.get()->lVal == 0;
}

}  // namespace

bool HostCommandRunner::AddInLoaded(AutomationObject& host) {
    // The add-in object only proves the add-in is there; it is released at once.
    return static_cast<bool>(ListedAddIn(host));
}

std::optional<l10n::Message> HostCommandRunner::ExplainRunFailure(const AutomationError& error) {
    // Only a macro the host cannot find can come from an add-in that is not loaded.
    if (check_ != AddInCheck::ExplainsNotLoaded || error.code() != host::kMacroNotFound || !host_) return std::nullopt;
    try {
        ComPtr<IDispatch> addIn = ListedAddIn(*host_);
        if (!addIn) return VistaplexNotLoadedMessage();
        AutomationObject item(std::move(addIn));
        if (ReadsNotLoaded(item)) return VistaplexRegisteredNotLoadedMessage();
    } catch (const AutomationError&) {
        // The failure of the Run stands as it was.
    }
    return std::nullopt;
}

std::optional<l10n::Message> HostCommandRunner::Run(MacroCall& call) {
    bool addInLoaded = false;
    if (host_) {
        try {
            addInLoaded = AddInLoaded(*host_);
        } catch (const AutomationError& error) {
            if (!HostHasGoneAway(error.code())) throw;
            host_.reset();
        }
    }
    if (!host_) {
        host_ = AttachRunningHost();
        if (!host_) return PowerPointNotRunningMessage();
        addInLoaded = AddInLoaded(*host_);
    }
    if (!addInLoaded) return VistaplexNotLoadedMessage();
    packageFile_ = AddInPackageFile(HostVersion(*host_));
    try {
        host_->RunMacro(packageFile_, call);
    } catch (const AutomationError& error) {
        if (auto explained = ExplainRunFailure(error)) return explained;
        throw;
    }
    return std::nullopt;
}

std::u16string HostCommandRunner::QueryText(std::u16string_view macro) {
    UniqueVariant result;
    host_->Call(L"Run", AutomationArguments().Text(packageFile_ + std::u16string(macro)), result);
    return ResultText(*result.get(), L"Run");
}

std::variant<std::u16string, l10n::Message> HostCommandRunner::Query(std::u16string_view macro) {
    if (host_ && !packageFile_.empty()) {
        try {
            return QueryText(macro);
        } catch (const AutomationError& error) {
            if (!HostHasGoneAway(error.code())) {
                // The add-in may have been unloaded since: say so as the controller would.
                if (!AddInLoaded(*host_)) return VistaplexNotLoadedMessage();
                if (auto explained = ExplainRunFailure(error)) return *explained;
                throw;
            }
            host_.reset();
        }
    }
    if (!host_) {
        host_ = AttachRunningHost();
        if (!host_) return PowerPointNotRunningMessage();
    }
    if (!AddInLoaded(*host_)) return VistaplexNotLoadedMessage();
    packageFile_ = AddInPackageFile(HostVersion(*host_));
    return QueryExplained(macro);
}

std::variant<std::u16string, l10n::Message> HostCommandRunner::QueryExplained(std::u16string_view macro) {
    try {
        return QueryText(macro);
    } catch (const AutomationError& error) {
        if (auto explained = ExplainRunFailure(error)) return *explained;
        throw;
    }
}

}  // namespace vx::hostcontrol
