# Writes a C++ source whose ApiDescription() returns the bytes of the API description.
# Run as: cmake -DINPUT=... -DOUTPUT=... -P EmbedDescription.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUTPUT}.tmp
"// Generated from remote/api/openapi.json by remote/api/EmbedDescription.cmake; do not edit.
#include \"remote/core/ApiDescription.h\"

namespace vx::remote {
namespace {
constexpr char kDescription[] = {${bytes} 0};
}  // namespace

std::string_view ApiDescription() { return std::string_view(kDescription, ${size}); }

}  // namespace vx::remote
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
