// The API description against the code: every route of the routing table is described with its
// method and every described operation is a route, the document is OpenAPI 3 whose references
// all resolve, and each operation names its answers.
#include "remote/core/ApiDescription.h"
#include "remote/core/Router.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vx::remote;
namespace json = boost::json;

const json::object& Description() {
    static const json::value document = json::parse(ApiDescription());
    return document.as_object();
}

// The path a table row stands for, as the description writes it.
std::string DescribedPath(const RouteRule& rule) {
    switch (rule.match) {
        case PathMatch::Exact: return std::string(rule.path);
        case PathMatch::Prefix: return std::string(rule.path) + "{file}";
        case PathMatch::Snapshot: return "/api/monitors/{monitor}/snapshot";
    }
    return {};
}

std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

constexpr std::string_view kMethods[] = {"get", "put", "post", "delete", "options", "head", "patch", "trace"};

TEST(OpenApi, DescribesExactlyTheRoutingTable) {
    std::set<std::pair<std::string, std::string>> routes, described;
    for (const RouteRule& rule : RouteTable()) routes.emplace(Lower(rule.method), DescribedPath(rule));
    for (const auto& [path, item] : Description().at("paths").as_object())
        for (const auto& [method, operation] : item.as_object())
            if (std::find(std::begin(kMethods), std::end(kMethods), std::string_view(method)) != std::end(kMethods))
                described.emplace(std::string(method), std::string(path));
    for (const auto& route : routes) EXPECT_TRUE(described.contains(route)) << "not described: " << route.first << " " << route.second;
    for (const auto& operation : described) EXPECT_TRUE(routes.contains(operation)) << "no route: " << operation.first << " " << operation.second;
}

// Every "$ref" below `value`.
void CollectReferences(const json::value& value, std::vector<std::string>& references) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.get_object()) {
            if (key == "$ref" && member.is_string()) references.emplace_back(member.get_string());
            else CollectReferences(member, references);
        }
    } else if (value.is_array()) {
        for (const json::value& item : value.get_array()) CollectReferences(item, references);
    }
}

TEST(OpenApi, IsOpenApi3WithResolvedReferencesAndAnswers) {
    const json::object& document = Description();
    EXPECT_TRUE(std::string_view(document.at("openapi").as_string()).starts_with("3."));
    std::vector<std::string> references;
    CollectReferences(json::value(document), references);
    EXPECT_FALSE(references.empty());
    for (const std::string& reference : references) {
        ASSERT_TRUE(reference.starts_with("#/")) << reference;
        boost::system::error_code error;
        EXPECT_NE(json::value(document).find_pointer(reference.substr(1), error), nullptr) << reference;
    }
    for (const auto& [path, item] : document.at("paths").as_object())
        for (const auto& [method, operation] : item.as_object()) {
            const json::object& responses = operation.as_object().at("responses").as_object();
            EXPECT_FALSE(responses.empty()) << method << " " << path;
            // The Host check comes first for every route.
            EXPECT_TRUE(responses.contains("421")) << method << " " << path;
        }
    EXPECT_TRUE(document.at("components").at("securitySchemes").as_object().contains("bearerKey"));
}

}  // namespace
