// The remote control's request handling from raw bytes: Beast's parser with the server's limits
// reads one or more requests from the input, and the router decides each of them, the clock
// advancing a second per request. The decision must keep the access rules: nothing protected
// without the token, refusals only with their statuses, the pairing redirect only for the token.
#include "remote/core/Access.h"
#include "remote/core/Router.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

namespace http = boost::beast::http;
using namespace vx::remote;

constexpr std::string_view kToken = "00112233445566778899aabbccddeeff";

void Require(bool condition) {
    if (!condition) std::abort();
}

std::optional<std::string_view> Field(const http::request<http::string_body>& request, http::field field) {
    const auto found = request.find(field);
    if (found == request.end()) return std::nullopt;
    return std::string_view(found->value().data(), found->value().size());
}

bool CarriesToken(const RequestHead& head) {
    if (head.authorization) return BearerToken(*head.authorization) == kToken;
    return head.cookie && CookieToken(*head.cookie) == kToken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Router* router = new Router(std::string(kToken), {"127.0.0.1", "localhost"}, 8780);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Clock::time_point now{};
    for (int requests = 0; requests < 16 && !input.empty(); ++requests) {
        http::request_parser<http::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(kMaxHeaderBytes));
        parser.body_limit(kMaxBodyBytes);
        parser.eager(true);
        boost::system::error_code error;
        const std::size_t used = parser.put(boost::asio::buffer(input.data(), input.size()), error);
        if (error || !parser.is_done() || used == 0) return 0;
        input.remove_prefix(used);
        const auto& request = parser.get();
        const RequestHead head{std::string_view(request.method_string().data(), request.method_string().size()),
                               std::string_view(request.target().data(), request.target().size()),
                               Field(request, http::field::host),
                               Field(request, http::field::origin),
                               Field(request, http::field::authorization),
                               Field(request, http::field::cookie),
                               "10.0.0." + std::to_string(requests % 3)};
        const Route route = router->Decide(head, now += std::chrono::seconds(1));
        switch (route.action) {
            case Action::Refuse: {
                const unsigned s = route.status;
                Require(s == 401 || s == 403 || s == 404 || s == 405 || s == 421 || s == 429);
                break;
            }
            case Action::Status:
            case Action::Monitors:
            case Action::Command:
            case Action::IndexPage: Require(CarriesToken(head)); break;
            case Action::Snapshot: Require(CarriesToken(head) && route.monitor >= 1 && route.monitor <= 999); break;
            case Action::SetSession: Require(head.target.find(kToken) != std::string_view::npos); break;
            case Action::PageFile: Require(!route.file.empty()); break;
            case Action::PairPage:
            case Action::Texts: break;
        }
        if (route.action != Action::Refuse || route.status != 421) Require(head.host.has_value());
        if (route.action == Action::Command && head.origin) Require(IsOwnOrigin(*head.origin, *head.host));
    }
    return 0;
}
