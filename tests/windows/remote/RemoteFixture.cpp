#include "RemoteFixture.h"

#include "common/Raii.h"
#include "common/WinText.h"
#include "tests/support/RemoteShow.h"
#include "remote/win/RemoteWindow.h"

#include <shlobj.h>
#include <dpapi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace vx::test {
namespace {


std::wstring VistaplexFolder(int shellFolder) {
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, shellFolder, nullptr, SHGFP_TYPE_CURRENT, folder);
    return ToWide(product::SettingsFolderBelow(FromWide(folder)));
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring Parent(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

bool Answers(std::uint16_t port) { return HttpConnection("127.0.0.1", port).Open(); }

}  // namespace

std::wstring RemoteSettingsFile() { return VistaplexFolder(CSIDL_APPDATA) + L"\\Remote.ini"; }
std::wstring PairingFile() { return VistaplexFolder(CSIDL_LOCAL_APPDATA) + L"\\Remote.dat"; }
std::wstring MonitorOrderFile() { return VistaplexFolder(CSIDL_APPDATA) + L"\\MonitorOrder.ini"; }

std::string PairingFileBytes() {
    std::ifstream file(std::filesystem::path(PairingFile()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string StoredPairing() {
    const std::string bytes = PairingFileBytes();
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
    DATA_BLOB out{};
    if (bytes.empty() || !::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out)) return {};
    const UniqueHlocal unsealed(out.pbData);
    return std::string(reinterpret_cast<const char*>(out.pbData), out.cbData);
}

std::string StoredToken() {
    const std::string text = StoredPairing();
    return text.rfind("token ", 0) == 0 ? text.substr(6, text.find('\n') - 6) : std::string();
}

std::vector<std::string> ListLines(HWND window, int id) {
    std::vector<std::string> lines;
    HWND list = ::GetDlgItem(window, id);
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        if (::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 512)
            ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(Utf8(text));
    }
    return lines;
}

std::string ControlText(HWND window, int id) {
    wchar_t text[512] = {};
    ::SendMessageW(::GetDlgItem(window, id), WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return Utf8(text);
}

void Press(HWND window, int id) { ::SendMessageW(::GetDlgItem(window, id), BM_CLICK, 0, 0); }

void RemoteTest::SetUp() {
    for (const std::wstring& path : {RemoteSettingsFile(), PairingFile(), MonitorOrderFile()}) {
        SavedFile file{path, std::nullopt, IsFolder(Parent(path)), IsFolder(Parent(Parent(path)))};
        if (std::ifstream in(std::filesystem::path(path), std::ios::binary); in)
            file.bytes = std::string(std::istreambuf_iterator<char>(in), {});
        saved_.push_back(std::move(file));
    }
    // Every test pairs from nothing: devices and keys that another run left behind would be
    // listed in the window and count against the store's places.
    ::DeleteFileW(PairingFile().c_str());
    host_ = BinaryFolder() + L"\\VistaplexHost.exe";
    ASSERT_TRUE(FileExists(host_)) << "VistaplexHost.exe is not built beside the tests";
    ASSERT_EQ(support::RunToEnd(L"\"" + host_ + L"\" /regserver"), 0u);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, product::kStandInSettingsKey);
    journal_ = TempFolder() + L"\\vx-remote-journal-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    ::DeleteFileW(journal_.c_str());
    SetUserText(product::kStandInSettingsKey, L"Journal", journal_);
}

void RemoteTest::TearDown() {
    if (remote_) StopRemote();
    support::RunToEnd(L"\"" + host_ + L"\" /stop");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, product::kStandInSettingsKey);
    ::DeleteFileW(journal_.c_str());
    // Put back in reverse: a folder is removed only once the files in it are.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        const SavedFile& file = *it;
        if (file.bytes) {
            std::ofstream(std::filesystem::path(file.path), std::ios::binary | std::ios::trunc) << *file.bytes;
            continue;
        }
        ::DeleteFileW(file.path.c_str());
        if (!file.folderExisted) ::RemoveDirectoryW(Parent(file.path).c_str());
        if (!file.parentExisted) ::RemoveDirectoryW(Parent(Parent(file.path)).c_str());
    }
}

void RemoteTest::StartRemote(const std::wstring& arguments) {
    port_ = FreePort();
    std::wstring commandLine = L"\"" + BinaryFolder() + L"\\VistaplexRemote.exe\" --port " + std::to_wstring(port_) +
                               (arguments.empty() ? L"" : L" " + arguments);
    remote_ = support::StartProgram(commandLine);
    ASSERT_TRUE(remote_);
    bool answering = false;
    for (int attempt = 0; attempt < 600 && !answering; ++attempt) {
        if (::WaitForSingleObject(remote_.get(), 0) == WAIT_OBJECT_0) break;
        answering = Answers(port_);
        if (!answering) ::Sleep(100);
    }
    ASSERT_TRUE(answering) << "VistaplexRemote did not start listening";
    token_ = StoredToken();
    ASSERT_EQ(token_.size(), 32u);
    // A key made before is kept unless the pairing was started afresh.
    if (StoredPairing().find(" " + key_ + " ") == std::string::npos) key_.clear();
}

HWND RemoteTest::FindRemoteWindow() const {
    const DWORD process = ::GetProcessId(remote_.get());
    for (int attempt = 0; attempt < 300; ++attempt) {
        for (HWND candidate = ::FindWindowW(L"VistaplexRemoteWindow", nullptr); candidate;
             candidate = ::FindWindowExW(nullptr, candidate, L"VistaplexRemoteWindow", nullptr)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(candidate, &owner);
            // The server answers before the window is made, and a window is found while its
            // WM_CREATE still adds the controls: shown, it is whole.
            if (owner == process && ::IsWindowVisible(candidate)) return candidate;
        }
        ::Sleep(50);
    }
    return nullptr;
}

DWORD RemoteTest::StopRemote() {
    const HWND window = FindRemoteWindow();
    const UniqueHandle process = std::move(remote_);
    if (!window) {
        support::WaitForExit(process.get(), 0, 0xDEAD);  // ends it: without its window it cannot be stopped
        return 0xDEAD;
    }
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), 0);  // Stop
    return support::WaitForExit(process.get(), 30000, 0xDEAD).value_or(0xDEAD);
}

HttpAnswer RemoteTest::Send(const HttpRequest& request, const std::string& address) const {
    return SendOnce(address, port_, request);
}

HttpAnswer RemoteTest::SendRaw(const std::string& bytes, const std::string& from, std::chrono::seconds wait) const {
    HttpConnection connection("127.0.0.1", port_, from);
    return connection.Open() ? connection.SendRaw(bytes, wait) : HttpAnswer{};
}

HttpAnswer RemoteTest::Pair(const std::string& token, const std::string& from, const std::string& fetchSite) const {
    HttpRequest request{"POST", "/api/pair", {{"Content-Type", "application/json"}}, R"({"token":")" + token + R"("})", from};
    request.headers["Origin"] = "http://" + HostHeader();
    request.headers["User-Agent"] = "Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) Version/17.5 Mobile Safari/604.1";
    if (!fetchSite.empty()) request.headers["Sec-Fetch-Site"] = fetchSite;
    return Send(request);
}

std::string RemoteTest::SessionOf(const HttpAnswer& paired) {
    const std::string cookie = paired.Header("set-cookie");
    return cookie.substr(0, cookie.find(';'));
}

std::string RemoteTest::Bearer() const {
    if (key_.empty()) key_ = MakeKey("Tests");
    return "Bearer " + key_;
}

std::string RemoteTest::MakeKey(const std::string& name) const {
    using remote::RemoteWindow;
    const HWND window = FindRemoteWindow();
    if (!window) return {};
    const std::wstring wide(name.begin(), name.end());
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kControllerName), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kAddController), BM_CLICK, 0, 0);
    wchar_t key[64] = {};
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kKeyText), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(key));
    ::SendMessageW(::GetDlgItem(window, RemoteWindow::kKeyDone), BM_CLICK, 0, 0);
    return Utf8(key);
}

HttpAnswer RemoteTest::Get(const std::string& target, bool authorised) const {
    HttpRequest request;
    request.target = target;
    if (authorised) request.headers["Authorization"] = Bearer();
    return Send(request);
}

HttpAnswer RemoteTest::PostCommand(const std::string& body) const {
    HttpRequest request;
    request.method = "POST";
    request.target = "/api/command";
    request.headers["Authorization"] = Bearer();
    request.headers["Content-Type"] = "application/json";
    request.body = body;
    return Send(request);
}

void LaunchShowOnMonitor2(const wchar_t* presentation) {
    const OleInitGuard ole;
    ASSERT_TRUE(ole);
    CLSID id{};
    ASSERT_HRESULT_SUCCEEDED(::CLSIDFromProgID(vx::host::kProgId, &id));
    const AutomationClient host(RunningObject(id));
    ASSERT_TRUE(host);
    ASSERT_TRUE(LaunchShowOnMonitor2(host, presentation));
}

}  // namespace vx::test
