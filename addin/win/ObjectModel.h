#pragma once
// The host's automation objects as the add-in's VBA sees them: members called by name through
// the one late-bound client (common/AutomationClient.h), with the arguments in call order. A
// failing call throws ObjectModelError carrying the member and the host's scode and description.
#include "common/AutomationClient.h"

namespace vx::addin {

using ObjectModelError = AutomationCallError;
using CallArguments = AutomationArguments;
using HostObject = AutomationClient;

}  // namespace vx::addin
