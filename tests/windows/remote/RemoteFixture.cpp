#include "RemoteFixture.h"

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace vx::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr wchar_t kSettings[] = L"Software\\Lumenwald\\VistaplexStandIn";

std::wstring RemoteSettingsFolder() {
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    return std::wstring(folder) + L"\\Lumenwald\\Vistaplex";
}

std::wstring RemoteSettingsFile() { return RemoteSettingsFolder() + L"\\Remote.ini"; }

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring Parent(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

bool Answers(std::uint16_t port) {
    asio::io_context io;
    tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
    return !error;
}

}  // namespace

std::uint16_t FreePort() {
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

std::string StoredToken() {
    wchar_t text[64] = {};
    ::GetPrivateProfileStringW(L"Remote", L"Token", L"", text, 64, RemoteSettingsFile().c_str());
    return Utf8(text);
}

void RemoteTest::SetUp() {
    folderExisted_ = IsFolder(RemoteSettingsFolder());
    parentExisted_ = IsFolder(Parent(RemoteSettingsFolder()));
    if (std::ifstream file(std::filesystem::path(RemoteSettingsFile()), std::ios::binary); file)
        savedSettings_ = std::string(std::istreambuf_iterator<char>(file), {});
    host_ = BinaryFolder() + L"\\VistaplexHost.exe";
    ASSERT_TRUE(FileExists(host_)) << "VistaplexHost.exe is not built beside the tests";
    ASSERT_EQ(RunAndWait(L"\"" + host_ + L"\" /regserver"), 0u);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kSettings);
    journal_ = TempFolder() + L"\\vx-remote-journal-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    ::DeleteFileW(journal_.c_str());
    SetUserText(kSettings, L"Journal", journal_);
}

void RemoteTest::TearDown() {
    if (remote_.hProcess) StopRemote();
    RunAndWait(L"\"" + host_ + L"\" /stop");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kSettings);
    ::DeleteFileW(journal_.c_str());
    if (savedSettings_) {
        std::ofstream(std::filesystem::path(RemoteSettingsFile()), std::ios::binary | std::ios::trunc) << *savedSettings_;
    } else {
        ::DeleteFileW(RemoteSettingsFile().c_str());
        if (!folderExisted_) ::RemoveDirectoryW(RemoteSettingsFolder().c_str());
        if (!parentExisted_) ::RemoveDirectoryW(Parent(RemoteSettingsFolder()).c_str());
    }
}

void RemoteTest::StartRemote(const std::wstring& arguments) {
    port_ = FreePort();
    std::wstring commandLine = L"\"" + BinaryFolder() + L"\\VistaplexRemote.exe\" --port " + std::to_wstring(port_) +
                               (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    ASSERT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &remote_));
    bool answering = false;
    for (int attempt = 0; attempt < 600 && !answering; ++attempt) {
        if (::WaitForSingleObject(remote_.hProcess, 0) == WAIT_OBJECT_0) break;
        answering = Answers(port_);
        if (!answering) ::Sleep(100);
    }
    ASSERT_TRUE(answering) << "VistaplexRemote did not start listening";
    token_ = StoredToken();
    ASSERT_EQ(token_.size(), 32u);
}

DWORD RemoteTest::StopRemote() {
    UniqueHandle process(remote_.hProcess), thread(remote_.hThread);
    remote_ = {};
    HWND window = nullptr;
    for (int attempt = 0; attempt < 300 && !window; ++attempt) {
        for (HWND candidate = ::FindWindowW(L"VistaplexRemoteWindow", nullptr); candidate;
             candidate = ::FindWindowExW(nullptr, candidate, L"VistaplexRemoteWindow", nullptr)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(candidate, &owner);
            if (owner == ::GetProcessId(process.get())) window = candidate;
        }
        if (!window) ::Sleep(50);
    }
    if (window) ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), 0);  // Stop
    if (!window || ::WaitForSingleObject(process.get(), 30000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.get(), 0xDEAD);
        ::WaitForSingleObject(process.get(), 5000);
        return 0xDEAD;
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process.get(), &code);
    return code;
}

HttpAnswer RemoteTest::Send(const HttpRequest& request, const std::string& address) const {
    HttpAnswer answer;
    asio::io_context io;
    beast::tcp_stream stream(io);
    boost::system::error_code error;
    stream.expires_after(std::chrono::seconds(60));
    const asio::ip::address target = asio::ip::make_address(address, error);
    if (error) return answer;
    stream.socket().connect(tcp::endpoint(target, port_), error);
    if (error) return answer;
    http::request<http::string_body> message{http::string_to_verb(request.method), request.target, 11};
    if (!request.headers.count("Host")) message.set(http::field::host, HostHeader());
    for (const auto& [name, value] : request.headers)
        if (!value.empty() || name != "Host") message.set(name, value);
    message.body() = request.body;
    message.prepare_payload();
    http::write(stream, message, error);
    if (error) return answer;
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    http::read(stream, buffer, parser, error);
    if (error) return answer;
    const auto& response = parser.get();
    answer.status = response.result_int();
    for (const auto& field : response) {
        std::string name(field.name_string());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        answer.headers[name] = std::string(field.value());
    }
    answer.body = response.body();
    return answer;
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

}  // namespace vx::test
