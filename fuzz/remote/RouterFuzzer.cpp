// The remote control's request handling from raw bytes: Beast's parser with the server's limits
// reads one or more requests from the input, and the router decides each of them, the clock
// advancing a second per request. The decision must keep the access rules: nothing protected
// without a session or a controller's key (the pairing token opens nothing but a session),
// refusals only with their statuses, a session only for the token.
#include "remote/core/Access.h"
#include "remote/core/CommandRequest.h"
#include "remote/core/Pairing.h"
#include "remote/core/Router.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

namespace http = boost::beast::http;
using namespace vx::remote;

constexpr std::string_view kToken = "00112233445566778899aabbccddeeff";
constexpr std::string_view kSession = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kKey = "8899aabbccddeeff0011223344556677";

// Sessions the router opened for a right token, and the one paired before the run.
std::set<std::string, std::less<>>& Sessions() {
    static auto* sessions = new std::set<std::string, std::less<>>{std::string(kSession)};
    return *sessions;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

template <typename Name>
std::optional<std::string_view> Field(const http::request<http::string_body>& request, Name field) {
    const auto found = request.find(field);
    if (found == request.end()) return std::nullopt;
    return std::string_view(found->value().data(), found->value().size());
}

bool CarriesCredential(const RequestHead& head) {
    if (head.authorization) return BearerToken(*head.authorization) == kKey;
    const auto session = head.cookie ? CookieToken(*head.cookie) : std::nullopt;
    return session && Sessions().count(*session) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Pairing* pairing = new Pairing(
        PairingState{std::string(kToken),
                     {Device{DeviceKind::Browser, std::string(kSession), "Firefox, Linux", {}, {}},
                      Device{DeviceKind::Controller, std::string(kKey), "Lighting desk", {}, {}}}},
        [] {
            static std::uint8_t counter = 0;
            Pairing::Bits bits{};
            bits.fill(++counter);
            return std::optional<Pairing::Bits>(bits);
        });
    static Router* router =
        new Router(*pairing, {"127.0.0.1", "localhost"}, 8780, [] { return WallClock::time_point{} + std::chrono::hours(1); });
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
                               "10.0.0." + std::to_string(requests % 3),
                               Field(request, http::field::content_type),
                               Field(request, "Sec-Fetch-Site")};
        // The server refuses these before routing: it reads no chunked body.
        if (request.find(http::field::transfer_encoding) != request.end()) continue;
        const Route route = router->Decide(head, now += std::chrono::seconds(1));
        switch (route.action) {
            case Action::Refuse: {
                const unsigned s = route.status;
                Require(s == 401 || s == 403 || s == 404 || s == 405 || s == 415 || s == 421 || s == 429);
                break;
            }
            case Action::Status:
            case Action::Monitors:
            case Action::IndexPage: Require(CarriesCredential(head)); break;
            case Action::Command:
                Require(CarriesCredential(head) && head.contentType && head.contentType->find("json") != std::string_view::npos);
                break;
            case Action::Snapshot: Require(CarriesCredential(head) && route.monitor >= 1 && route.monitor <= 999); break;
            case Action::Pair: {
                const std::optional<std::string> token = PairRequestToken(request.body());
                const PairOutcome outcome = router->Pair(head, token, "fuzz", now);
                Require(outcome.status == 200 ? token == kToken && IsTokenText(outcome.session) : outcome.session.empty());
                if (outcome.status == 200) Sessions().insert(outcome.session);
                break;
            }
            case Action::LockedPage: Require(route.status == 429 && head.method == "GET"); break;
            case Action::PageFile: Require(!route.file.empty()); break;
            case Action::PairPage: Require(route.status == 200); break;
            case Action::Texts: break;
        }
        if (route.action != Action::Refuse || route.status != 421) Require(head.host.has_value());
        if (route.action == Action::Command && head.origin) Require(IsOwnOrigin(*head.origin, *head.host));
    }
    return 0;
}
