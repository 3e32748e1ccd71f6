#include "addin/package/tool/CompoundFile.h"

#include <algorithm>
#include <stdexcept>

namespace vx::package {
namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniSector = 64;
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::size_t kEntriesPerSector = kSector / 128;
constexpr std::size_t kIdsPerSector = kSector / 4;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

enum class EntryType : std::uint8_t { Storage = 1, Stream = 2, Root = 5 };
enum class Colour : std::uint8_t { Red = 0, Black = 1 };

struct Entry {
    std::string name;
    EntryType type = EntryType::Stream;
    const Bytes* data = nullptr;  // streams
    std::vector<std::size_t> children;  // storages: entry ids
    std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    Colour colour = Colour::Black;
    std::uint32_t startSector = kEndOfChain;
    std::uint64_t size = 0;
};

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put64(Bytes& b, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::size_t SectorsFor(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit; }

void CheckName(const std::string& name) {
    if (name.empty() || name.size() > 31) throw std::invalid_argument("compound file: bad name length: " + name);
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '/' || c == '\\' || c == ':' || c == '!')
            throw std::invalid_argument("compound file: name must be printable ASCII without / \\ : ! : " + name);
    }
}

// Links sorted siblings into a balanced tree: the middle one is the subtree's root. Nodes on the
// deepest level of a tree that is not perfect are red, all others black; every path from the
// root to a leaf then passes the same number of black nodes and no red node has a red child.
std::uint32_t LinkBalanced(std::vector<Entry>& entries, const std::vector<std::size_t>& sorted, std::size_t lo,
                           std::size_t hi, unsigned depth, unsigned deepest, bool perfect) {
    if (lo >= hi) return kNoStream;
    const std::size_t mid = lo + (hi - lo) / 2;
    Entry& node = entries[sorted[mid]];
    node.colour = (!perfect && depth == deepest) ? Colour::Red : Colour::Black;
    const auto left = LinkBalanced(entries, sorted, lo, mid, depth + 1, deepest, perfect);
    const auto right = LinkBalanced(entries, sorted, mid + 1, hi, depth + 1, deepest, perfect);
    entries[sorted[mid]].left = left;
    entries[sorted[mid]].right = right;
    return static_cast<std::uint32_t>(sorted[mid]);
}

class Layout {
public:
    explicit Layout(std::vector<Entry>& entries) : entries_(entries) {}

    Bytes Write() {
        // Mini stream: small streams one after the other, each from a fresh mini sector.
        std::vector<std::uint32_t> miniFat;
        Bytes miniStream;
        for (auto& e : entries_) {
            if (e.type != EntryType::Stream) continue;
            e.size = e.data->size();
            if (e.size == 0 || e.size >= kMiniStreamCutoff) continue;
            const auto first = static_cast<std::uint32_t>(miniFat.size());
            const std::size_t count = SectorsFor(e.data->size(), kMiniSector);
            for (std::size_t i = 0; i < count; ++i)
                miniFat.push_back(i + 1 < count ? first + static_cast<std::uint32_t>(i + 1) : kEndOfChain);
            e.startSector = first;
            miniStream.insert(miniStream.end(), e.data->begin(), e.data->end());
            miniStream.resize(miniFat.size() * kMiniSector, 0);
        }
        const std::size_t directorySectors = SectorsFor(entries_.size(), kEntriesPerSector);
        const std::size_t miniFatSectors = SectorsFor(miniFat.size(), kIdsPerSector);
        const std::size_t miniStreamSectors = SectorsFor(miniStream.size(), kSector);
        std::size_t bigSectors = 0;
        for (const auto& e : entries_)
            if (e.type == EntryType::Stream && e.size >= kMiniStreamCutoff) bigSectors += SectorsFor(e.size, kSector);
        const std::size_t dataSectors = directorySectors + miniFatSectors + miniStreamSectors + bigSectors;
        // The FAT covers itself as well: grow it until it does.
        std::size_t fatSectors = 1;
        while (fatSectors * kIdsPerSector < dataSectors + fatSectors) ++fatSectors;
        if (fatSectors > kHeaderDifatEntries) throw std::invalid_argument("compound file: too large for the header's FAT list");

        std::vector<std::uint32_t> fat(fatSectors * kIdsPerSector, kFreeSect);
        std::uint32_t next = 0;
        auto chain = [&](std::size_t count) {
            const std::uint32_t first = count ? next : kEndOfChain;
            for (std::size_t i = 0; i < count; ++i, ++next) fat[next] = (i + 1 < count) ? next + 1 : kEndOfChain;
            return first;
        };
        const std::uint32_t directoryStart = chain(directorySectors);
        const std::uint32_t miniFatStart = chain(miniFatSectors);
        entries_[0].startSector = chain(miniStreamSectors);
        entries_[0].size = miniStream.size();
        for (auto& e : entries_)
            if (e.type == EntryType::Stream && e.size >= kMiniStreamCutoff)
                e.startSector = chain(SectorsFor(e.size, kSector));
        const std::uint32_t fatStart = next;
        for (std::size_t i = 0; i < fatSectors; ++i) fat[next++] = kFatSect;

        Bytes file(kSector * (1 + next), 0);
        WriteHeader(file, fatSectors, fatStart, directoryStart, miniFatStart, miniFatSectors);
        auto sectorAt = [](std::uint32_t sector) { return kSector * (1 + static_cast<std::size_t>(sector)); };
        // Directory, unused entries included.
        for (std::size_t i = 0; i < directorySectors * kEntriesPerSector; ++i) {
            const std::size_t at = sectorAt(directoryStart) + 128 * i;
            if (i < entries_.size()) {
                WriteEntry(file, at, entries_[i]);
            } else {
                Put32(file, at + 0x44, kNoStream);
                Put32(file, at + 0x48, kNoStream);
                Put32(file, at + 0x4C, kNoStream);
            }
        }
        // Mini FAT, every sector of it written out, the unused part free.
        for (std::size_t i = 0; i < miniFatSectors * kIdsPerSector; ++i)
            Put32(file, sectorAt(miniFatStart) + 4 * i, i < miniFat.size() ? miniFat[i] : kFreeSect);
        if (!miniStream.empty())
            std::copy(miniStream.begin(), miniStream.end(), file.begin() + static_cast<std::ptrdiff_t>(sectorAt(entries_[0].startSector)));
        for (const auto& e : entries_)
            if (e.type == EntryType::Stream && e.size >= kMiniStreamCutoff)
                std::copy(e.data->begin(), e.data->end(), file.begin() + static_cast<std::ptrdiff_t>(sectorAt(e.startSector)));
        for (std::size_t i = 0; i < fat.size(); ++i) Put32(file, sectorAt(fatStart) + 4 * i, fat[i]);
        return file;
    }

private:
    static void WriteHeader(Bytes& file, std::size_t fatSectors, std::uint32_t fatStart, std::uint32_t directoryStart,
                            std::uint32_t miniFatStart, std::size_t miniFatSectors) {
        static constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::copy(std::begin(kSignature), std::end(kSignature), file.begin());
        Put16(file, 0x18, 0x003E);  // minor version
        Put16(file, 0x1A, 0x0003);  // major version 3
        Put16(file, 0x1C, 0xFFFE);  // little-endian
        Put16(file, 0x1E, 9);       // 512-byte sectors
        Put16(file, 0x20, 6);       // 64-byte mini sectors
        Put32(file, 0x28, 0);       // directory sectors: always 0 in version 3
        Put32(file, 0x2C, static_cast<std::uint32_t>(fatSectors));
        Put32(file, 0x30, directoryStart);
        Put32(file, 0x34, 0);  // transaction signature
        Put32(file, 0x38, static_cast<std::uint32_t>(kMiniStreamCutoff));
        Put32(file, 0x3C, miniFatSectors ? miniFatStart : kEndOfChain);
        Put32(file, 0x40, static_cast<std::uint32_t>(miniFatSectors));
        Put32(file, 0x44, kEndOfChain);  // no DIFAT sectors
        Put32(file, 0x48, 0);
        for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
            Put32(file, 0x4C + 4 * i, i < fatSectors ? fatStart + static_cast<std::uint32_t>(i) : kFreeSect);
    }

    static void WriteEntry(Bytes& file, std::size_t at, const Entry& e) {
        for (std::size_t i = 0; i < e.name.size(); ++i) Put16(file, at + 2 * i, static_cast<std::uint8_t>(e.name[i]));
        Put16(file, at + 0x40, static_cast<std::uint16_t>(2 * (e.name.size() + 1)));
        file[at + 0x42] = static_cast<std::uint8_t>(e.type);
        file[at + 0x43] = static_cast<std::uint8_t>(e.colour);
        Put32(file, at + 0x44, e.left);
        Put32(file, at + 0x48, e.right);
        Put32(file, at + 0x4C, e.child);
        // Class identifier, state bits and times stay zero.
        const bool storage = e.type == EntryType::Storage;
        Put32(file, at + 0x74, storage ? 0 : (e.size == 0 && e.type == EntryType::Stream ? kEndOfChain : e.startSector));
        Put64(file, at + 0x78, storage ? 0 : e.size);
    }

    std::vector<Entry>& entries_;
};

}  // namespace

bool CompoundNameLess(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = AsciiUpper(a[i]), y = AsciiUpper(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return false;
}

Bytes BuildCompoundFile(const std::vector<CompoundStream>& streams) {
    std::vector<Entry> entries;
    const auto makeEntry = [](const std::string& name, EntryType type) {
        Entry e;
        e.name = name;
        e.type = type;
        return e;
    };
    entries.push_back(makeEntry("Root Entry", EntryType::Root));
    auto findChild = [&](std::size_t parent, const std::string& name) -> std::size_t {
        for (std::size_t id : entries[parent].children)
            if (!CompoundNameLess(entries[id].name, name) && !CompoundNameLess(name, entries[id].name)) return id;
        return 0;
    };
    for (const auto& stream : streams) {
        if (stream.path.empty()) throw std::invalid_argument("compound file: a stream without a name");
        std::size_t parent = 0;
        for (std::size_t i = 0; i < stream.path.size(); ++i) {
            const std::string& name = stream.path[i];
            CheckName(name);
            const bool last = i + 1 == stream.path.size();
            std::size_t id = findChild(parent, name);
            if (id != 0 && (last || entries[id].type != EntryType::Storage))
                throw std::invalid_argument("compound file: name used twice: " + name);
            if (id == 0) {
                id = entries.size();
                entries.push_back(makeEntry(name, last ? EntryType::Stream : EntryType::Storage));
                if (last) entries.back().data = &stream.data;
                entries[parent].children.push_back(id);
            }
            parent = id;
        }
    }
    for (auto& e : entries) {
        if (e.children.empty()) continue;
        std::vector<std::size_t> sorted = e.children;
        std::sort(sorted.begin(), sorted.end(),
                  [&](std::size_t x, std::size_t y) { return CompoundNameLess(entries[x].name, entries[y].name); });
        unsigned deepest = 0;
        while ((std::size_t{2} << deepest) - 1 < sorted.size()) ++deepest;
        const bool perfect = ((std::size_t{2} << deepest) - 1) == sorted.size();
        e.child = LinkBalanced(entries, sorted, 0, sorted.size(), 0, deepest, perfect);
    }
    return Layout(entries).Write();
}

}  // namespace vx::package
