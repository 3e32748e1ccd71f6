#pragma once
// The OpenAPI description of the server's routes (remote/api/openapi.json), embedded at build
// time and served at GET /api/openapi.json. Portable.
#include <string_view>

namespace vx::remote {

std::string_view ApiDescription();

}  // namespace vx::remote
