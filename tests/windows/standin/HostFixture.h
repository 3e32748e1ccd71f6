#pragma once
// A stand-in host for one test: registered, with a fresh journal and default settings, reached
// through IDispatch as automation clients reach it; stopped with /stop when the test ends.
#include "common/HostAutomation.h"
#include "common/Raii.h"
#include "common/WinProduct.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx::test {

std::wstring BinFolder();
// Runs a program in the bin folder and waits for its exit code; 999 when it did not start or end.
DWORD RunProgram(const std::wstring& commandLine, DWORD timeoutMs = 60000);
DWORD RunHost(const std::wstring& arguments);

// A presentation file for the host to open, in the bin folder's "decks" folder: bytes that are
// not text, or (TextDeck) UTF-8 text whose lines the host shows on the first slide.
std::wstring Deck(const std::wstring& name);
std::wstring TextDeck(const std::wstring& name, const std::string& utf8);

// Runs a VBScript (ASCII text) under the script host, as script clients reach the host; its exit code.
DWORD RunScript(const std::string& vbscript);

void SetSetting(const wchar_t* name, const std::wstring& text);
void SetSetting(const wchar_t* name, DWORD number);

// An automation argument with its own storage, so by-reference kinds point at live values.
class Arg {
public:
    static Arg Text(const std::wstring& text);     // VT_BSTR
    static Arg TextRef(const std::wstring& text);  // VT_BSTR | VT_BYREF
    static Arg Int(std::int32_t value);            // VT_I4
    static Arg IntRef(std::int32_t value);         // VT_I4 | VT_BYREF
    static Arg Bool(bool value);                   // VT_BOOL
    static Arg BoolRef(bool value);                // VT_BOOL | VT_BYREF
    static Arg ScriptRef(Arg inner);               // VT_VARIANT | VT_BYREF, as script clients pass
    const VARIANT& value() const { return storage_->variant; }

private:
    struct Storage {
        VARIANT variant{};
        UniqueBstr text;
        std::int32_t number = 0;
        VARIANT_BOOL flag = VARIANT_FALSE;
        std::shared_ptr<Storage> inner;
    };
    Arg() : storage_(std::make_shared<Storage>()) {}
    std::shared_ptr<Storage> storage_;  // shared: copies of an argument pass the same storage
};

struct CallResult {
    HRESULT hr = E_FAIL;
    UniqueVariant result;
    EXCEPINFO exception{};
    // The texts the callee allocated into `exception`, owned here so they go with the result.
    UniqueBstr exceptionSource, exceptionDescription, exceptionHelpFile;
};

// Calls a member by name with the arguments in call order (reversed into rgvarg).
void Call(IDispatch* object, const wchar_t* name, WORD flags, std::vector<Arg> arguments, CallResult& out);

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ComPtr<IDispatch> CreateHost();
    // Runs "Vistaplex.ppam!<macro>" with the arguments after the macro text.
    HRESULT RunMacro(const std::wstring& macro, std::vector<Arg> arguments);
    // A ribbon button pressed: the callback with the button's id, as customUI14.xml pairs them.
    HRESULT Press(const wchar_t* callback, const wchar_t* buttonId);
    // A toggle button's getPressed callback, as the ribbon calls it to draw the button: its
    // answer, or nothing when the call failed.
    std::optional<bool> Pressed(const wchar_t* callback, const wchar_t* buttonId);
    std::vector<std::string> Journal() const;
    bool JournalHas(const std::string& line) const;
    // The host's status lines, written on request.
    std::vector<std::string> Status();

    std::wstring journalPath_;
    ComPtr<IDispatch> host_;

private:
    OleInitGuard ole_;
};

// The value of "key=value" in a tab-separated status line, or empty.
// A path as the journal quotes it (ASCII paths only).
std::string Quoted(const std::wstring& path);
std::string Field(const std::string& line, const std::string& key);
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix);

}  // namespace vx::test
