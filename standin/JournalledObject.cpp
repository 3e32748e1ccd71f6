#include "standin/JournalledObject.h"

#include "common/DecimalText.h"
#include "common/IntegerSyntax.h"
#include "common/WinText.h"
#include "standin/Journal.h"

#include <algorithm>
#include <optional>

namespace vx::standin {
namespace {

std::u16string JournalName(const MemberTable& table, const wchar_t* member) {
    if (!table.className || !*table.className) return FromWide(member);
    return FromWide(table.className) + u"." + FromWide(member);
}

}  // namespace

// It counts the calls of the member it names from the moment its value was last changed.
bool FailsByRequest(const std::u16string& name) {
    static std::u16string counting;
    static int calls = 0;
    const std::u16string setting = ReadSettings().failCall;
    if (setting != counting) {
        counting = setting;
        calls = 0;
    }
    if (setting.empty()) return false;
    const auto hash = setting.find(u'#');
    const std::u16string member = setting.substr(0, hash);
    const std::optional<std::int32_t> number =
        hash == std::u16string::npos ? 1 : ParseInteger(std::u16string_view(setting).substr(hash + 1), {false, HexPrefixes::None});
    const int wanted = number ? std::max(1, *number) : 1;
    if (_wcsicmp(AsWide(member), AsWide(name)) != 0) return false;
    return ++calls == wanted;
}

HRESULT RaiseAutomationError(EXCEPINFO* info, HRESULT scode, const std::wstring& description) {
    if (!info) return scode;
    *info = EXCEPINFO{};
    info->bstrSource = ::SysAllocString(L"PowerPoint stand-in");
    info->bstrDescription = ::SysAllocString(description.c_str());
    info->scode = scode;
    return DISP_E_EXCEPTION;
}

void JournalledCall::UnknownName(const MemberTable& table, const wchar_t* name) {
    JournalLine({FailKind(), JournalName(table, name), HresultText(DISP_E_UNKNOWNNAME)});
}

void JournalledCall::UnknownMember(DISPID id) {
    JournalLine({FailKind(), u"DISPID " + DecimalText(id), HresultText(DISP_E_MEMBERNOTFOUND)});
}

JournalledCall::JournalledCall(const MemberTable& table, const DispatchMember& member, WORD flags, const CallArguments& arguments)
    : name_(JournalName(table, member.name)) {
    std::u16string line = std::u16string(CallKind()) + u"\t" + name_ + u"\t" + DescribeFlags(flags);
    for (const VARIANT* argument : arguments.values) {
        line += u'\t';
        line += DescribeArgument(*argument);
    }
    JournalLine({line});
}

HRESULT JournalledCall::Refusal(EXCEPINFO* exception) const {
    if (!FailsByRequest(name_)) return S_OK;
    return RaiseAutomationError(exception, E_FAIL, L"The stand-in host is set to fail this call (FailCall).");
}

HRESULT JournalledCall::MemberThrew(EXCEPINFO* exception) const {
    return RaiseAutomationError(exception, E_UNEXPECTED, L"The stand-in host failed inside the call.");
}

void JournalledCall::Ended(HRESULT hr, const EXCEPINFO* exception) const {
    if (hr == DISP_E_EXCEPTION && exception) JournalLine({FailKind(), name_, HresultText(exception->scode)});
    else if (FAILED(hr)) JournalLine({FailKind(), name_, HresultText(hr)});
    NoteCallEnded();
}

}  // namespace vx::standin
