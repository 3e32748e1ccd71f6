// cfb_pack <out> <storage/.../stream>=<file>...: a compound file of those streams, for checking
// the writer with an independent reader.
#include "addin/package/tool/CompoundFile.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    using namespace vx::package;
    try {
        std::vector<CompoundStream> streams;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto eq = arg.find('=');
            CompoundStream stream;
            for (std::size_t at = 0; at < eq;) {
                const auto slash = std::min(arg.find('/', at), eq);
                stream.path.push_back(arg.substr(at, slash - at));
                at = slash + 1;
            }
            std::ifstream in(arg.substr(eq + 1), std::ios::binary);
            stream.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            streams.push_back(std::move(stream));
        }
        const Bytes file = BuildCompoundFile(streams);
        std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cfb_pack: %s\n", e.what());
        return 1;
    }
}
