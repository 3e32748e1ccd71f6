#pragma once
// The one late-bound automation client: members of an IDispatch object called by name, each
// name looked up once per object, the arguments given in call order (Invoke takes them last to
// first), values or references to the caller's own variables. Every failing call throws one
// AutomationCallError naming the member with its scode.
#include "common/Raii.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

// Which step of a late-bound call failed.
enum class AutomationFailure {
    NoObject,     // there was no object to call
    UnknownName,  // GetIDsOfNames refused the name (or could not be asked)
    CallFailed,   // Invoke failed on its own
    Raised,       // the member raised its own error (DISP_E_EXCEPTION): its scode and description
    WrongResult,  // the member answered with something other than what was asked for
};

class AutomationCallError : public std::runtime_error {
public:
    AutomationCallError(std::u16string member, AutomationFailure failure, HRESULT code, std::u16string description);
    const std::u16string& member() const noexcept { return member_; }
    AutomationFailure failure() const noexcept { return failure_; }
    HRESULT code() const noexcept { return code_; }
    const std::u16string& description() const noexcept { return description_; }
    // "Member: 0x80020009 description", the description left out when there is none.
    std::u16string Text() const;

private:
    std::u16string member_;
    AutomationFailure failure_;
    HRESULT code_;
    std::u16string description_;
};

// The arguments of one call, in call order. Values are owned here; a reference argument points
// at the caller's variable, which sees what the callee left in it once the call has succeeded.
class AutomationArguments {
public:
    AutomationArguments() = default;
    AutomationArguments(const AutomationArguments&) = delete;
    AutomationArguments& operator=(const AutomationArguments&) = delete;
    ~AutomationArguments();

    AutomationArguments& Text(std::u16string_view text) &;                  // VT_BSTR
    AutomationArguments& Int(std::int32_t value) &;                         // VT_I4
    AutomationArguments& Bool(bool value) &;                                // an Office tri-state: VT_I4 -1 / 0
    AutomationArguments& VariantBool(bool value) &;                         // VT_BOOL
    AutomationArguments& TextReference(std::u16string& text) &;             // VT_BSTR | VT_BYREF
    AutomationArguments& IntReference(std::int32_t& value) &;               // VT_I4 | VT_BYREF
    AutomationArguments& VariantBoolReference(VARIANT_BOOL& value) &;       // VT_BOOL | VT_BYREF
    AutomationArguments&& Text(std::u16string_view text) && { return std::move(Text(text)); }
    AutomationArguments&& Int(std::int32_t value) && { return std::move(Int(value)); }
    AutomationArguments&& Bool(bool value) && { return std::move(Bool(value)); }
    AutomationArguments&& VariantBool(bool value) && { return std::move(VariantBool(value)); }
    AutomationArguments&& TextReference(std::u16string& text) && { return std::move(TextReference(text)); }
    AutomationArguments&& IntReference(std::int32_t& value) && { return std::move(IntReference(value)); }
    AutomationArguments&& VariantBoolReference(VARIANT_BOOL& value) && { return std::move(VariantBoolReference(value)); }

    const std::vector<VARIANTARG>& values() const noexcept { return values_; }
    // After a successful call: the texts passed by reference, as the callee left them.
    void CopyBackTexts() const;

private:
    std::vector<VARIANTARG> values_;
    std::deque<UniqueBstr> textSlots_;  // a deque: the slots' addresses stay put as it grows
    std::vector<std::pair<std::u16string*, const BSTR*>> textReferences_;
};

// The locales that name lookups and calls are made in.
struct AutomationLocales {
    LCID names = LOCALE_USER_DEFAULT;
    LCID calls = LOCALE_USER_DEFAULT;
};

class AutomationClient {
public:
    using Locales = AutomationLocales;

    AutomationClient() = default;
    explicit AutomationClient(ComPtr<IDispatch> object, Locales locales = {})
        : object_(std::move(object)), locales_(locales) {}
    // An object the caller only lends (an argument of an export): the client takes a reference.
    static AutomationClient Borrow(IDispatch* object, Locales locales = {}) {
        return AutomationClient(ComPtr<IDispatch>(object), locales);
    }

    // VBA's `obj.Member(args)`: a property read or a method, the result as the member gave it.
    void Get(const wchar_t* member, AutomationArguments&& arguments, UniqueVariant& result) const;
    // A method call (DISPATCH_METHOD only), the result as the member gave it.
    void Call(const wchar_t* member, AutomationArguments&& arguments, UniqueVariant& result) const;
    // A property put: the last argument is the value (named DISPID_PROPERTYPUT).
    void Put(const wchar_t* member, AutomationArguments&& arguments) const;

    // Get with the result read as an object / a whole number / a number / a text / a boolean
    // (any nonzero whole number); WrongResult when it is not one.
    AutomationClient Object(const wchar_t* member, AutomationArguments&& arguments = {}) const;
    std::int32_t Int(const wchar_t* member, AutomationArguments&& arguments = {}) const;
    double Number(const wchar_t* member) const;
    std::u16string Text(const wchar_t* member) const;
    bool Bool(const wchar_t* member) const;
    // A method call whose result, if any, is dropped; one whose result is an object.
    void Call(const wchar_t* member, AutomationArguments&& arguments = {}) const;
    AutomationClient CallForObject(const wchar_t* member, AutomationArguments&& arguments = {}) const;
    // A property put of a whole number.
    void PutInt(const wchar_t* member, std::int32_t value) const;

    IDispatch* get() const noexcept { return object_.get(); }
    explicit operator bool() const noexcept { return static_cast<bool>(object_); }

private:
    DISPID IdOf(const wchar_t* member) const;
    void Invoke(const wchar_t* member, WORD flags, AutomationArguments& arguments, VARIANT* result) const;
    AutomationClient ObjectOf(const wchar_t* member, const UniqueVariant& result) const;

    ComPtr<IDispatch> object_;
    Locales locales_;
    // The names looked up on this object so far; an unknown name is asked again each time.
    mutable std::vector<std::pair<std::wstring, DISPID>> ids_;
};

// The text a BSTR holds (a null BSTR reads as empty).
std::u16string BstrText(BSTR text);

// The running object of the class, as IDispatch; nothing when none runs or it has no IDispatch.
ComPtr<IDispatch> RunningObject(const CLSID& id);

}  // namespace vx
