#pragma once
// The host's automation objects as the add-in's VBA sees them: members called by name through
// IDispatch (late-bound), with the arguments in call order. A failing call throws
// ObjectModelError carrying the member and the host's scode and description.
#include "common/Raii.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx::addin {

class ObjectModelError : public std::runtime_error {
public:
    ObjectModelError(std::u16string member, HRESULT code, std::u16string description);
    const std::u16string& member() const noexcept { return member_; }
    HRESULT code() const noexcept { return code_; }
    const std::u16string& description() const noexcept { return description_; }

private:
    std::u16string member_;
    HRESULT code_;
    std::u16string description_;
};

// Arguments of one call, in call order.
class CallArguments {
public:
    CallArguments() = default;
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;
    ~CallArguments();
    CallArguments&& Text(std::u16string_view text) &&;
    CallArguments&& Int(std::int32_t value) &&;
    CallArguments&& Bool(bool value) &&;  // an Office tri-state: msoTrue -1, msoFalse 0

    std::vector<VARIANT> values;
};

class HostObject {
public:
    HostObject() = default;
    explicit HostObject(ComPtr<IDispatch> object) : object_(std::move(object)) {}
    // The application object that VBA passes: borrowed, so a reference is taken.
    static HostObject Borrow(IDispatch* object);

    // A property read or a method with arguments (as VBA's `obj.Member(args)`), whose result is
    // an object / a whole number / a number / a text / a boolean (-1 / 0 / true / false).
    HostObject Object(const wchar_t* member, CallArguments&& arguments = {}) const;
    std::int32_t Int(const wchar_t* member, CallArguments&& arguments = {}) const;
    double Number(const wchar_t* member) const;
    std::u16string Text(const wchar_t* member) const;
    bool Bool(const wchar_t* member) const;
    // A method call whose result, if any, is dropped; one that returns an object.
    void Call(const wchar_t* member, CallArguments&& arguments = {}) const;
    HostObject CallForObject(const wchar_t* member, CallArguments&& arguments = {}) const;
    // A property put of a whole number.
    void PutInt(const wchar_t* member, std::int32_t value) const;

    IDispatch* get() const noexcept { return object_.get(); }
    explicit operator bool() const noexcept { return static_cast<bool>(object_); }

private:
    void Invoke(const wchar_t* member, WORD flags, CallArguments& arguments, VARIANT* result) const;
    ComPtr<IDispatch> object_;
};

}  // namespace vx::addin
