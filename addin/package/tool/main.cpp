// vx-ppam-build: builds the add-in package and its macro-enabled presentation twin from text
// sources.
//
//   vx-ppam-build <out folder> <parts folder> <module.bas>...
//
// Writes <out folder>/Vistaplex.ppam and Vistaplex.pptm: the parts of <parts folder> (their
// relative paths are the part names), and ppt/vbaProject.bin, a source-only VBA project named
// "Vistaplex" with the modules in the order given, each named by its file's stem. A module whose
// text is not code page 1252 with CRLF line ends stops the build with the faults listed.
#include "addin/package/tool/CompoundFile.h"
#include "addin/package/tool/PresentationPackage.h"
#include "addin/package/tool/VbaProject.h"
#include "addin/package/tool/ZipWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace vx::package;

VbaProjectSources ProjectSources(char** modulePaths, int count) {
    VbaProjectSources project;
    project.name = "Vistaplex";
    project.projectId = "{5E7D4C1A-3B2F-4A69-9C8E-1D0F2A6B7C35}";
    // OLE Automation and the Office library, which the ribbon's IRibbonControl comes from; the
    // host resolves both by their identifiers and versions.
    project.references = {
        {"stdole", "*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\Windows\\System32\\stdole2.tlb#OLE Automation"},
        {"Office", "*\\G{2DF8D04C-5BFA-101B-BDE5-00AA0044DE52}#2.5#0#C:\\Program Files\\Common Files\\Microsoft "
                   "Shared\\OFFICE14\\MSO.DLL#Microsoft Office 14.0 Object Library"},
    };
    bool faulty = false;
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path path = modulePaths[i];
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path.string());
        VbaModule module{path.stem().string(), Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
        for (const auto& fault : CheckModuleSource(module)) {
            std::fprintf(stderr, "%s: %s\n", path.string().c_str(), fault.c_str());
            faulty = true;
        }
        project.modules.push_back(std::move(module));
    }
    if (faulty) throw std::runtime_error("module sources have faults (above)");
    return project;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: vx-ppam-build <out folder> <parts folder> <module.bas>...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path parts = argv[2];
    const std::filesystem::path addIn = out / "Vistaplex.ppam", twin = out / "Vistaplex.pptm";
    try {
        const Bytes project = BuildCompoundFile(BuildVbaProjectStreams(ProjectSources(argv + 3, argc - 3)));
        std::filesystem::create_directories(out);
        WriteZip(addIn.string(), PackageEntries(PackageKind::AddIn, parts, project));
        WriteZip(twin.string(), PackageEntries(PackageKind::MacroPresentation, parts, project));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vx-ppam-build: %s\n", e.what());
        // No half-written package is left for a later step to take for a built one.
        std::error_code ignored;
        std::filesystem::remove(addIn, ignored);
        std::filesystem::remove(twin, ignored);
        return 1;
    }
}
