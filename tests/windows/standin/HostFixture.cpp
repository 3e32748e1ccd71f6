#include "tests/windows/standin/HostFixture.h"

#include "support/ProcessRunner.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vx::test {

std::wstring BinFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

DWORD RunProgram(const std::wstring& commandLine, DWORD timeoutMs) {
    return support::RunToEnd(commandLine, timeoutMs, BinFolder()).value_or(999);
}

DWORD RunHost(const std::wstring& arguments) { return RunProgram(L"\"" + BinFolder() + L"VistaplexHost.exe\" " + arguments); }

std::wstring TextDeck(const std::wstring& name, const std::string& utf8) {
    const std::wstring folder = BinFolder() + L"decks\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + name;
    UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ::WriteFile(file.get(), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    return path;
}

std::wstring Deck(const std::wstring& name) { return TextDeck(name, std::string("PK\x03\x04\x00\x01", 6)); }

DWORD RunScript(const std::string& vbscript) {
    const std::wstring script = BinFolder() + L"standin-client.vbs";
    {
        UniqueFileHandle file(::CreateFileW(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(file.get(), vbscript.data(), static_cast<DWORD>(vbscript.size()), &written, nullptr);
    }
    const DWORD exitCode = RunProgram(L"cscript.exe //nologo \"" + script + L"\"");
    ::DeleteFileW(script.c_str());
    return exitCode;
}

void SetSetting(const wchar_t* name, const std::wstring& text) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, product::kStandInSettingsKey, name, REG_SZ, text.c_str(),
                      static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SetSetting(const wchar_t* name, DWORD number) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, product::kStandInSettingsKey, name, REG_DWORD, &number, sizeof number);
}

Arg Arg::Text(const std::wstring& text) {
    Arg arg;
    arg.storage_->variant.vt = VT_BSTR;
    arg.storage_->variant.bstrVal = ::SysAllocString(text.c_str());
    arg.storage_->text.reset(arg.storage_->variant.bstrVal);
    return arg;
}

Arg Arg::TextRef(const std::wstring& text) {
    Arg arg;
    BSTR* slot = arg.storage_->text.put();
    *slot = ::SysAllocString(text.c_str());
    arg.storage_->variant.vt = VT_BSTR | VT_BYREF;
    arg.storage_->variant.pbstrVal = slot;
    return arg;
}

Arg Arg::Int(std::int32_t value) {
    Arg arg;
    arg.storage_->variant.vt = VT_I4;
    arg.storage_->variant.lVal = value;
    return arg;
}

Arg Arg::IntRef(std::int32_t value) {
    Arg arg;
    arg.storage_->number = value;
    arg.storage_->variant.vt = VT_I4 | VT_BYREF;
    arg.storage_->variant.plVal = reinterpret_cast<LONG*>(&arg.storage_->number);
    return arg;
}

Arg Arg::Bool(bool value) {
    Arg arg;
    arg.storage_->variant.vt = VT_BOOL;
    arg.storage_->variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return arg;
}

Arg Arg::BoolRef(bool value) {
    Arg arg;
    arg.storage_->flag = value ? VARIANT_TRUE : VARIANT_FALSE;
    arg.storage_->variant.vt = VT_BOOL | VT_BYREF;
    arg.storage_->variant.pboolVal = &arg.storage_->flag;
    return arg;
}

Arg Arg::ScriptRef(Arg inner) {
    Arg arg;
    arg.storage_->inner = inner.storage_;
    arg.storage_->variant.vt = VT_VARIANT | VT_BYREF;
    arg.storage_->variant.pvarVal = &arg.storage_->inner->variant;
    return arg;
}

void Call(IDispatch* object, const wchar_t* name, WORD flags, std::vector<Arg> arguments, CallResult& out) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names = const_cast<LPOLESTR>(name);
    out.hr = object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(out.hr)) return;
    std::vector<VARIANT> reversed;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) reversed.push_back(it->value());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID putId = DISPID_PROPERTYPUT;
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    out.exception = EXCEPINFO{};
    out.hr = object->Invoke(id, IID_NULL, 0, flags, &params, out.result.put(), &out.exception, nullptr);
    out.exceptionSource.reset(out.exception.bstrSource);
    out.exceptionDescription.reset(out.exception.bstrDescription);
    out.exceptionHelpFile.reset(out.exception.bstrHelpFile);
}

void HostTest::SetUp() {
    ASSERT_EQ(RunHost(L"/regserver"), 0u);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, product::kStandInSettingsKey);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("standin-") + info->test_suite_name() + "-" + info->name() + ".journal";
    std::replace(name.begin(), name.end(), '/', '_');  // the names of parameterised cases hold slashes
    journalPath_ = BinFolder() + std::wstring(name.begin(), name.end());
    ::DeleteFileW(journalPath_.c_str());
    SetSetting(L"Journal", journalPath_);
}

void HostTest::TearDown() {
    host_.reset();
    EXPECT_EQ(RunHost(L"/stop"), 0u);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, product::kStandInSettingsKey);
}

ComPtr<IDispatch> HostTest::CreateHost() {
    CLSID clsid{};
    ComPtr<IDispatch> host;
    if (FAILED(::CLSIDFromProgID(vx::host::kProgId, &clsid))) return host;
    ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch, host.put_void());
    return host;
}

HRESULT HostTest::RunMacro(const std::wstring& macro, std::vector<Arg> arguments) {
    if (!host_) host_ = CreateHost();
    if (!host_) return E_POINTER;
    arguments.insert(arguments.begin(), Arg::Text(L"Vistaplex.ppam!" + macro));
    CallResult call;
    Call(host_.get(), L"Run", DISPATCH_METHOD, std::move(arguments), call);
    return call.hr;
}

HRESULT HostTest::Press(const wchar_t* callback, const wchar_t* buttonId) {
    if (!host_) host_ = CreateHost();
    if (!host_) return E_POINTER;
    CallResult call;
    Call(host_.get(), L"StandInRibbon", DISPATCH_METHOD, {Arg::Text(callback), Arg::Text(buttonId)}, call);
    return call.hr;
}

std::optional<bool> HostTest::Pressed(const wchar_t* callback, const wchar_t* buttonId) {
    if (!host_) host_ = CreateHost();
    if (!host_) return std::nullopt;
    CallResult call;
    Call(host_.get(), L"StandInRibbon", DISPATCH_METHOD, {Arg::Text(callback), Arg::Text(buttonId)}, call);
    if (FAILED(call.hr) || call.result.get()->vt != VT_BOOL) return std::nullopt;
    return call.result.get()->boolVal != VARIANT_FALSE;
}

std::vector<std::string> HostTest::Journal() const {
    std::vector<std::string> lines;
    std::ifstream file(std::string(journalPath_.begin(), journalPath_.end()), std::ios::binary);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

bool HostTest::JournalHas(const std::string& line) const {
    for (const std::string& entry : Journal())
        if (entry == line) return true;
    return false;
}

std::vector<std::string> HostTest::Status() {
    if (!host_) host_ = CreateHost();
    CallResult call;
    Call(host_.get(), L"StandInStatus", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, call);
    std::vector<std::string> lines;
    if (FAILED(call.hr) || call.result.get()->vt != VT_BSTR) return lines;
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, call.result.get()->bstrVal, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, call.result.get()->bstrVal, -1, text.data(), size, nullptr, nullptr);
    text.resize(text.size() - 1);
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string Quoted(const std::wstring& path) {
    std::string out = "\"";
    for (wchar_t c : path) {
        if (c == L'\\' || c == L'"') out += '\\';
        out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string Field(const std::string& line, const std::string& key) {
    const std::string prefix = "\t" + key + "=";
    const auto start = line.find(prefix);
    if (start == std::string::npos) return {};
    const auto valueStart = start + prefix.size();
    return line.substr(valueStart, line.find('\t', valueStart) - valueStart);
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

}  // namespace vx::test
