#pragma once
// A source-only VBA project: the streams PROJECT, PROJECTwm, VBA/_VBA_PROJECT (version 0xFFFF,
// no performance cache), VBA/dir (compressed) and one compressed module stream per standard
// module, holding only its source (text offset 0), so the host compiles the project from the
// source when it loads it. Code page 1252. Portable.
#include "addin/package/tool/CompoundFile.h"

#include <string>
#include <vector>

namespace vx::package {

struct VbaModule {
    std::string name;  // the module's name, as its Attribute VB_Name line gives it
    Bytes source;      // code page 1252, CRLF line ends, starting with the Attribute VB_Name line
};

struct VbaReference {
    std::string name;   // the library's name in the project
    std::string libid;  // "*\G{guid}#major.minor#lcid#path#description"
};

struct VbaProjectSources {
    std::string name;       // project name
    std::string projectId;  // "{GUID}", fixed so that builds are reproducible
    std::vector<VbaReference> references;
    std::vector<VbaModule> modules;
};

// Checks a module's source as the project stores it: only code page 1252 characters, no NUL,
// every line ended by CR LF, the first line `Attribute VB_Name = "<name>"`. Returns the
// faults found, empty when there are none.
std::vector<std::string> CheckModuleSource(const VbaModule& module);

// The project's streams, for BuildCompoundFile; throws std::invalid_argument on a faulty module
// (see CheckModuleSource) or a module whose compressed source would need a raw chunk.
std::vector<CompoundStream> BuildVbaProjectStreams(const VbaProjectSources& project);

// The obfuscation of the PROJECT stream's CMG, DPB and GC values, with a fixed seed.
std::string EncryptProjectValue(const std::string& projectId, std::uint8_t seed, const Bytes& data);

}  // namespace vx::package
