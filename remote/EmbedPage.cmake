# Writes a C++ source with every file of the page folder as a byte array and the table that
# PageFiles() returns. Run as: cmake -DPAGE_DIR=... -DOUTPUT=... -P EmbedPage.cmake
file(GLOB files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(SORT files)
set(arrays "")
set(rows "")
set(index 0)
foreach(name ${files})
  if(IS_DIRECTORY ${PAGE_DIR}/${name})
    continue()
  endif()
  file(READ ${PAGE_DIR}/${name} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "constexpr char kFile${index}[] = {${bytes} 0};\n")
  string(APPEND rows "    PageFile{\"${name}\", std::string_view(kFile${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// Generated from remote/page/ by remote/EmbedPage.cmake; do not edit.
#include \"remote/core/PageFiles.h\"

#include <array>

namespace vx::remote {
namespace {
${arrays}
constexpr std::array<PageFile, ${index}> kFiles{{
${rows}}};
}  // namespace

std::span<const PageFile> PageFiles() { return kFiles; }

}  // namespace vx::remote
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
