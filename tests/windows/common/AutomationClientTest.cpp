// The late-bound client against an in-process automation object that notes what reaches it, and
// the COM owners of common/Raii.h it relies on.
#include "common/AutomationClient.h"
#include "standin/DispatchObject.h"
#include "common/Latin1Text.h"
#include "common/WinText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vx {
namespace {

enum : DISPID { kEcho = 1, kFill, kRaise, kRefuse, kCount, kChild };
constexpr WORD kGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
constexpr DispatchMember kMembers[] = {
    {L"Echo", kEcho, DISPATCH_METHOD},  {L"Fill", kFill, DISPATCH_METHOD},
    {L"Raise", kRaise, DISPATCH_METHOD}, {L"Refuse", kRefuse, DISPATCH_METHOD},
    {L"Count", kCount, kGet | DISPATCH_PROPERTYPUT}, {L"Child", kChild, kGet}};

constexpr HRESULT kOwnScode = static_cast<HRESULT>(0x80041234);

// Notes the names it is asked for and the argument types of each call, in call order.
class Recorder final : public DispatchObject<> {
public:
    Recorder() : DispatchObject(MemberTable{L"", kMembers}) {}

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        lookups.emplace_back(names[0]);
        return DispatchObject::GetIDsOfNames(iid, names, count, locale, ids);
    }

    std::vector<std::wstring> lookups;
    std::vector<VARTYPE> types;
    std::int32_t count = 7;

protected:
    HRESULT InvokeMember(DISPID id, WORD flags, const CallArguments& arguments, VARIANT* result, EXCEPINFO* exception) override {
        types.clear();
        for (std::size_t i = 0; i < arguments.size(); ++i) types.push_back(arguments[i].vt);
        switch (id) {
            case kFill:
                // Every reference argument gets an answer of its kind; the text is replaced.
                for (std::size_t i = 0; i < arguments.size(); ++i) {
                    const VARIANT& v = arguments[i];
                    if (v.vt == (VT_BSTR | VT_BYREF)) {
                        ::SysFreeString(*v.pbstrVal);
                        *v.pbstrVal = ::SysAllocString(L"answered");
                    } else if (v.vt == (VT_I4 | VT_BYREF)) {
                        *v.plVal = 42;
                    } else if (v.vt == (VT_BOOL | VT_BYREF)) {
                        *v.pboolVal = VARIANT_TRUE;
                    }
                }
                return S_OK;
            case kRaise:
                exception->scode = kOwnScode;
                exception->bstrDescription = ::SysAllocString(L"The member broke.");
                return DISP_E_EXCEPTION;
            case kRefuse: return DISP_E_TYPEMISMATCH;
            case kCount:
                if (flags & DISPATCH_PROPERTYPUT) {
                    count = arguments[0].lVal;
                    return S_OK;
                }
                result->vt = VT_I4;
                result->lVal = count;
                return S_OK;
            case kChild:
                result->vt = VT_DISPATCH;
                result->pdispVal = new Recorder;
                return S_OK;
            default: return S_OK;
        }
    }
};

// The object's references, read without changing them.
ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

class AutomationClientTest : public testing::Test {
protected:
    const ComPtr<Recorder> recorder_ = AttachComPtr<Recorder>(new Recorder);  // the test's own reference
};

TEST_F(AutomationClientTest, PassesValuesAndReferencesInCallOrder) {
    const AutomationClient client = AutomationClient::Borrow(recorder_.get());
    std::u16string text = u"asked";
    std::int32_t number = 1;
    VARIANT_BOOL flag = VARIANT_FALSE;
    client.Call(L"Echo", AutomationArguments().Text(u"t").Int(2).Bool(true).VariantBool(true));
    EXPECT_EQ(recorder_->types, (std::vector<VARTYPE>{VT_BSTR, VT_I4, VT_I4, VT_BOOL}));
    client.Call(L"Fill", AutomationArguments().TextReference(text).IntReference(number).VariantBoolReference(flag));
    EXPECT_EQ(recorder_->types, (std::vector<VARTYPE>{VT_BSTR | VT_BYREF, VT_I4 | VT_BYREF, VT_BOOL | VT_BYREF}));
    // What the callee left in the references reaches the caller's variables.
    EXPECT_EQ(text, u"answered");
    EXPECT_EQ(number, 42);
    EXPECT_EQ(flag, VARIANT_TRUE);
}

TEST_F(AutomationClientTest, ReadsAndPutsProperties) {
    const AutomationClient client = AutomationClient::Borrow(recorder_.get());
    EXPECT_EQ(client.Int(L"Count"), 7);
    client.PutInt(L"Count", 12);
    EXPECT_EQ(recorder_->count, 12);
    EXPECT_EQ(client.Text(L"Count"), u"12");
    EXPECT_TRUE(client.Bool(L"Count"));
    EXPECT_EQ(client.Object(L"Child").Int(L"Count"), 7);
}

TEST_F(AutomationClientTest, LooksEachNameUpOncePerObject) {
    const AutomationClient client = AutomationClient::Borrow(recorder_.get());
    for (int i = 0; i < 3; ++i) client.Int(L"Count");
    client.PutInt(L"Count", 1);
    EXPECT_THROW(client.Call(L"Missing"), AutomationCallError);
    EXPECT_THROW(client.Call(L"Missing"), AutomationCallError);
    // An unknown name is asked again each time: the host may learn it.
    EXPECT_EQ(recorder_->lookups, (std::vector<std::wstring>{L"Count", L"Missing", L"Missing"}));
    // Another client of the same object starts without names.
    AutomationClient::Borrow(recorder_.get()).Int(L"Count");
    EXPECT_EQ(recorder_->lookups.size(), 4u);
}

TEST_F(AutomationClientTest, FailuresNameTheMemberAndTheScode) {
    struct Case {
        const wchar_t* member;
        AutomationFailure failure;
        HRESULT code;
        std::u16string text;
    };
    const Case cases[] = {
        {L"Raise", AutomationFailure::Raised, kOwnScode, u"Raise: 0x80041234 The member broke."},
        {L"Refuse", AutomationFailure::CallFailed, DISP_E_TYPEMISMATCH, u"Refuse: 0x80020005"},
        {L"Missing", AutomationFailure::UnknownName, DISP_E_UNKNOWNNAME,
         u"Missing: 0x80020006 The object has no member of this name."},
        {L"Count", AutomationFailure::WrongResult, DISP_E_TYPEMISMATCH, u"Count: 0x80020005 The member gave no object."},
    };
    const AutomationClient client = AutomationClient::Borrow(recorder_.get());
    for (const Case& c : cases) {
        try {
            if (c.failure == AutomationFailure::WrongResult) client.Object(c.member);
            else client.Call(c.member);
            ADD_FAILURE() << "no error for " << NarrowToAscii(std::wstring_view(c.member), '?');
        } catch (const AutomationCallError& error) {
            EXPECT_EQ(error.member(), FromWide(c.member));
            EXPECT_EQ(error.failure(), c.failure);
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.Text(), c.text);
            EXPECT_EQ(std::string(error.what()), NarrowToAscii(c.text, '?'));
        }
    }
    try {
        AutomationClient().Call(L"Quit");
        ADD_FAILURE() << "no error for a client without an object";
    } catch (const AutomationCallError& error) {
        EXPECT_EQ(error.failure(), AutomationFailure::NoObject);
        EXPECT_EQ(error.Text(), u"Quit: 0x80004003 There is no object to call.");
    }
}

TEST_F(AutomationClientTest, ReferencesAreNotCopiedBackFromAFailedCall) {
    const AutomationClient client = AutomationClient::Borrow(recorder_.get());
    std::u16string text = u"kept";
    EXPECT_THROW(client.Call(L"Raise", AutomationArguments().TextReference(text)), AutomationCallError);
    EXPECT_EQ(text, u"kept");
}

TEST_F(AutomationClientTest, ComPtrFromAPointerTakesItsOwnReference) {
    {
        const ComPtr<IDispatch> shared(recorder_.get());
        EXPECT_EQ(References(recorder_.get()), 2u);
        const AutomationClient client = AutomationClient::Borrow(recorder_.get());
        EXPECT_EQ(References(recorder_.get()), 3u);
    }
    EXPECT_EQ(References(recorder_.get()), 1u);
    recorder_->AddRef();
    {
        const ComPtr<IDispatch> attached = AttachComPtr<IDispatch>(recorder_.get());
        EXPECT_EQ(References(recorder_.get()), 2u);
    }
    EXPECT_EQ(References(recorder_.get()), 1u);
}

// COM on a thread of the multithreaded apartment: OleInitialize is refused there, and a guard
// that was refused leaves the thread's COM as it found it.
TEST(OleInitGuardTest, LeavesAThreadInTheOtherModelInitialised) {
    HRESULT guarded = S_OK, again = E_FAIL;
    bool guardSaysInitialised = true;
    std::thread([&] {
        if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return;
        {
            const OleInitGuard ole;
            guarded = ole.result();
            guardSaysInitialised = static_cast<bool>(ole);
        }
        // S_FALSE: COM was still initialised on this thread; S_OK would mean the guard undid it.
        again = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(again)) ::CoUninitialize();
        ::CoUninitialize();
    }).join();
    EXPECT_EQ(guarded, RPC_E_CHANGED_MODE);
    EXPECT_FALSE(guardSaysInitialised);
    EXPECT_EQ(again, S_FALSE);
}

TEST(OleInitGuardTest, NestedGuardsKeepTheApartmentUntilTheOuterEnds) {
    HRESULT inner = E_FAIL, during = E_FAIL, after = E_FAIL;
    std::thread([&] {
        {
            const OleInitGuard outer;
            {
                const OleInitGuard nested;
                inner = nested.result();
            }
            during = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            if (SUCCEEDED(during)) ::CoUninitialize();
        }
        after = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (SUCCEEDED(after)) ::CoUninitialize();
    }).join();
    EXPECT_EQ(inner, S_FALSE);
    EXPECT_EQ(during, S_FALSE);
    EXPECT_EQ(after, S_OK);
}

}  // namespace
}  // namespace vx
