// DispatchObject under a call record that fails (an allocation failure in the journal, say):
// no C++ error crosses Invoke or GetIDsOfNames. A call whose record cannot be made fails with
// E_UNEXPECTED and its member does not run; a record that fails once the call has its answer
// leaves that answer as it is.
#include "standin/DispatchObject.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>

namespace {

// Which step of a call's recording fails.
enum class Failing { Nothing, UnknownName, UnknownMember, Record, Refusal, Ended };
Failing failing = Failing::Nothing;
int memberRuns = 0;

void FailIf(Failing step) {
    if (failing == step) throw std::bad_alloc();
}

struct FailingRecord {
    FailingRecord(const vx::MemberTable&, const vx::DispatchMember&, WORD, const vx::CallArguments&) {
        FailIf(Failing::Record);
    }
    static void UnknownName(const vx::MemberTable&, const wchar_t*) { FailIf(Failing::UnknownName); }
    static void UnknownMember(DISPID) { FailIf(Failing::UnknownMember); }
    HRESULT Refusal(EXCEPINFO*) const {
        FailIf(Failing::Refusal);
        return S_OK;
    }
    HRESULT MemberThrew(EXCEPINFO*) const { return E_UNEXPECTED; }
    void Ended(HRESULT, const EXCEPINFO*) const { FailIf(Failing::Ended); }
};

constexpr DISPID kCount = 1;
constexpr vx::DispatchMember kMembers[] = {{L"Count", kCount, DISPATCH_PROPERTYGET}};

class CountObject final : public vx::DispatchObject<IDispatch, FailingRecord> {
public:
    CountObject() : DispatchObject(vx::MemberTable{L"Counter", kMembers}) {}

protected:
    HRESULT InvokeMember(DISPID, WORD, const vx::CallArguments&, VARIANT* result, EXCEPINFO*) override {
        ++memberRuns;
        if (result) {
            result->vt = VT_I4;
            result->lVal = 7;
        }
        return S_OK;
    }
    void LastReferenceReleased() override {}  // lives on the test's stack
};

HRESULT InvokeCount(CountObject& object, DISPID id, VARIANT& result) {
    DISPPARAMS none{};
    ::VariantInit(&result);
    return object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
}

struct InvokeCase {
    const char* name;
    Failing step;
    DISPID id;
    HRESULT expected;
    int memberRuns;
};
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }

class InvokeWithFailingRecord : public ::testing::TestWithParam<InvokeCase> {
protected:
    void TearDown() override { failing = Failing::Nothing; }
};

TEST_P(InvokeWithFailingRecord, AnswersWithACode) {
    const InvokeCase& c = GetParam();
    CountObject object;
    failing = c.step;
    memberRuns = 0;
    VARIANT result;
    HRESULT hr = S_OK;
    EXPECT_NO_THROW(hr = InvokeCount(object, c.id, result));
    EXPECT_EQ(hr, c.expected);
    EXPECT_EQ(memberRuns, c.memberRuns);
    ::VariantClear(&result);
}

INSTANTIATE_TEST_SUITE_P(Table, InvokeWithFailingRecord,
                         ::testing::Values(InvokeCase{"Recorded", Failing::Nothing, kCount, S_OK, 1},
                                           InvokeCase{"RecordNotMade", Failing::Record, kCount, E_UNEXPECTED, 0},
                                           InvokeCase{"RefusalNotChecked", Failing::Refusal, kCount, E_UNEXPECTED, 0},
                                           InvokeCase{"EndNotRecorded", Failing::Ended, kCount, S_OK, 1},
                                           InvokeCase{"UnknownMemberNotRecorded", Failing::UnknownMember, 99,
                                                      DISP_E_MEMBERNOTFOUND, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DispatchObject, AnUnknownNameWhoseRecordFailsIsStillUnknown) {
    CountObject object;
    failing = Failing::UnknownName;
    wchar_t name[] = L"Missing";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    HRESULT hr = S_OK;
    EXPECT_NO_THROW(hr = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
    failing = Failing::Nothing;
    EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

}  // namespace
