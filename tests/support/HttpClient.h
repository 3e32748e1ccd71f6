#pragma once
// The HTTP/1.1 client (Boost.Beast) that tests and benchmarks talk to the remote control with:
// a connection from a chosen loopback address, a request written on it, the answer read whole;
// and the events of an event stream taken from what it delivered.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vx::test {

struct HttpAnswer {
    unsigned status = 0;  // 0: no answer (the connection ended first)
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string Header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

struct HttpRequest {
    std::string method = "GET";
    std::string target = "/";
    std::map<std::string, std::string> headers;  // Host is added unless given; given empty, none is sent
    std::string body;
    std::string from = {};  // for SendOnce: the client's loopback address (127.x.y.z); any when empty
};

// A port that nothing listens on now (the system's choice for a socket bound to port 0).
inline std::uint16_t FreePort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::address_v4::loopback(), 0});
    return acceptor.local_endpoint().port();
}

// Connects the socket to the address and port from `from` (any address when empty): a browser of
// its own, as the server counts connections per address.
inline bool ConnectFrom(boost::asio::ip::tcp::socket& socket, const boost::asio::ip::address& target,
                        std::uint16_t port, const std::string& from) {
    boost::system::error_code error;
    if (!from.empty()) {
        socket.open(boost::asio::ip::tcp::v4(), error);
        if (!error) socket.bind({boost::asio::ip::make_address(from, error), 0}, error);
        if (error) return false;
    }
    socket.connect({target, port}, error);
    return !error;
}

// One connection to the server at address:port, kept from request to request until either side
// closes it; a failed request closes it, and the next one opens it again.
class HttpConnection {
public:
    HttpConnection(std::string address, std::uint16_t port, std::string from = {})
        : address_(std::move(address)), port_(port), from_(std::move(from)), stream_(io_) {}
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    bool Open() {
        Close();
        boost::system::error_code error;
        const boost::asio::ip::address target = boost::asio::ip::make_address(address_, error);
        open_ = !error && ConnectFrom(stream_.socket(), target, port_, from_);
        // Requests go out at once; none waits for the answer to the one before.
        if (open_) stream_.socket().set_option(boost::asio::ip::tcp::no_delay(true), error);
        return open_;
    }
    bool IsOpen() const { return open_; }
    void Close() {
        boost::system::error_code ignored;
        stream_.socket().close(ignored);
        buffer_.clear();
        open_ = false;
    }

    // The request with Host "<address>:<port>" unless it names one, and its answer.
    HttpAnswer Send(const HttpRequest& request, std::chrono::seconds wait = std::chrono::seconds(60)) {
        namespace http = boost::beast::http;
        if (!open_) return {};
        stream_.expires_after(wait);
        http::request<http::string_body> message{http::string_to_verb(request.method), request.target, 11};
        if (!request.headers.count("Host")) message.set(http::field::host, address_ + ":" + std::to_string(port_));
        for (const auto& [name, value] : request.headers)
            if (!value.empty() || name != "Host") message.set(name, value);
        message.body() = request.body;
        message.prepare_payload();
        boost::system::error_code error;
        http::write(stream_, message, error);
        return error ? Failed() : ReadAnswer();
    }

    // These bytes as they are, and the answer read within `wait`. The server may answer and
    // close before it has read everything: the answer still counts.
    HttpAnswer SendRaw(const std::string& bytes, std::chrono::seconds wait) {
        if (!open_) return {};
        stream_.expires_after(wait);
        boost::system::error_code ignored;
        boost::asio::write(stream_.socket(), boost::asio::buffer(bytes), ignored);
        return ReadAnswer();
    }

private:
    HttpAnswer Failed() {
        Close();
        return {};
    }

    HttpAnswer ReadAnswer() {
        namespace http = boost::beast::http;
        boost::system::error_code error;
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        http::read(stream_, buffer_, parser, error);
        if (error) return Failed();
        const auto& response = parser.get();
        HttpAnswer answer;
        answer.status = response.result_int();
        for (const auto& field : response) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            answer.headers[name] = std::string(field.value());
        }
        answer.body = std::move(parser.release().body());
        return answer;
    }

    std::string address_;
    std::uint16_t port_;
    std::string from_;
    boost::asio::io_context io_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    bool open_ = false;
};

// The request over a connection of its own, opened from the request's `from`.
inline HttpAnswer SendOnce(const std::string& address, std::uint16_t port, const HttpRequest& request) {
    HttpConnection connection(address, port, request.from);
    return connection.Open() ? connection.Send(request) : HttpAnswer{};
}

// One event of a stream (GET /api/events, text/event-stream): its name, "(comment)" for a
// comment, and its data lines joined.
struct ServerEvent {
    std::string name;
    std::string data;
};

// The first whole event of what a stream has delivered (it ends at a blank line), taken out of
// `received`; nothing while no event is whole.
inline std::optional<ServerEvent> TakeServerEvent(std::string& received) {
    const std::size_t end = received.find("\n\n");
    if (end == std::string::npos) return std::nullopt;
    const std::string frame = received.substr(0, end);
    received.erase(0, end + 2);
    ServerEvent event;
    for (std::size_t start = 0; start <= frame.size();) {
        const std::size_t line = std::min(frame.find('\n', start), frame.size());
        const std::string text = frame.substr(start, line - start);
        if (text.rfind("event: ", 0) == 0) event.name = text.substr(7);
        else if (text.rfind("data: ", 0) == 0) event.data += text.substr(6);
        else if (text.rfind(":", 0) == 0) event.name = "(comment)";
        start = line + 1;
    }
    return event;
}

}  // namespace vx::test
