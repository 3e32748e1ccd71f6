#include "addin/package/tool/ZipWriter.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace vx::package {

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    struct Closer {
        void operator()(void* zip) const { zipClose(zip, nullptr); }
    };
    std::unique_ptr<void, Closer> zip(zipOpen64(path.c_str(), APPEND_STATUS_CREATE));
    if (!zip) throw std::runtime_error("cannot create " + path);
    for (const auto& entry : entries) {
        zip_fileinfo info{};
        // 1980-01-01 00:00:00, the earliest time a zip entry can carry.
        info.tmz_date.tm_mday = 1;
        info.tmz_date.tm_year = 1980;
        if (zipOpenNewFileInZip64(zip.get(), entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_COMPRESSION, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip.get(), entry.data.data(), static_cast<unsigned>(entry.data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip.get()) != ZIP_OK) {
            throw std::runtime_error("cannot write " + entry.name + " into " + path);
        }
    }
    if (zipClose(zip.release(), nullptr) != ZIP_OK) throw std::runtime_error("cannot finish " + path);
}

}  // namespace vx::package
