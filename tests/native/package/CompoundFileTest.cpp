// The compound file writer's structure: the directory's sibling trees are red-black trees in the
// format's name order, the header is version 3 with 512-byte sectors, and equal input gives
// equal bytes. (Stream contents are read back by an independent reader in cfb_olefile_check.)
#include "addin/package/tool/CompoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vx::package {
namespace {

std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Get16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

struct DirEntry {
    std::string name;
    std::uint8_t type, colour;
    std::uint32_t left, right, child;
};

// Reads the directory through the FAT chain that the header names.
std::vector<DirEntry> ReadDirectory(const Bytes& file) {
    std::vector<std::uint32_t> fat;
    for (std::uint32_t i = 0; i < Get32(file, 0x2C); ++i) {
        const std::size_t at = 512 * (1 + Get32(file, 0x4C + 4 * i));
        for (std::size_t j = 0; j < 128; ++j) fat.push_back(Get32(file, at + 4 * j));
    }
    std::vector<DirEntry> entries;
    for (std::uint32_t sector = Get32(file, 0x30); sector < 0xFFFFFFFA; sector = fat.at(sector)) {
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t at = 512 * (1 + sector) + 128 * i;
            DirEntry e;
            for (std::size_t c = 0; c + 2 < Get16(file, at + 0x40); c += 2) e.name += static_cast<char>(file[at + c]);
            e.type = file[at + 0x42];
            e.colour = file[at + 0x43];
            e.left = Get32(file, at + 0x44);
            e.right = Get32(file, at + 0x48);
            e.child = Get32(file, at + 0x4C);
            entries.push_back(e);
        }
    }
    return entries;
}

// Checks one sibling tree; returns its black height and appends its names in order.
int CheckTree(const std::vector<DirEntry>& entries, std::uint32_t id, bool parentRed, std::vector<std::string>& names) {
    if (id == 0xFFFFFFFF) return 1;
    const DirEntry& e = entries.at(id);
    const bool red = e.colour == 0;
    EXPECT_FALSE(parentRed && red) << "red entry " << e.name << " under a red one";
    const int left = CheckTree(entries, e.left, red, names);
    names.push_back(e.name);
    const int right = CheckTree(entries, e.right, red, names);
    EXPECT_EQ(left, right) << "black heights differ below " << e.name;
    return left + (red ? 0 : 1);
}

// The directory's order, stated apart from the writer's own comparison: shorter names first,
// names of one length by their upper-case bytes.
bool ShorterOrEarlierInUpperCase(const std::string& a, const std::string& b) {
    const auto key = [](const std::string& name) {
        std::string upper = name;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return std::pair(name.size(), upper);
    };
    return key(a) < key(b);
}

TEST(CompoundFile, SiblingTreesOrderNamesByLengthThenUpperCase) {
    std::vector<CompoundStream> streams;
    for (const char* name : {"dir", "_VBA_PROJECT", "b", "Ab", "A", "aC", "PROJECTwm", "PROJECT", "Z"})
        streams.push_back({{"Storage", name}, Bytes(1, 1)});
    const auto entries = ReadDirectory(BuildCompoundFile(streams));
    std::vector<std::string> names;
    CheckTree(entries, entries.at(entries[0].child).child, false, names);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "Z", "Ab", "aC", "dir", "PROJECT", "PROJECTwm", "_VBA_PROJECT"}));
}

TEST(CompoundFile, SiblingTreesAreRedBlackTreesInNameOrder) {
    for (std::size_t count = 1; count <= 40; ++count) {
        std::vector<CompoundStream> streams;
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < count; ++i) {
            // Names of several lengths and cases, given out of order.
            const std::string name = std::string(1 + (i * 7) % 5, static_cast<char>((i % 2 ? 'a' : 'A') + (i * 11) % 26)) + std::to_string(i);
            streams.push_back({{"Storage", name}, Bytes(i, static_cast<std::uint8_t>(i))});
            expected.push_back(name);
        }
        std::sort(expected.begin(), expected.end(), ShorterOrEarlierInUpperCase);
        const Bytes file = BuildCompoundFile(streams);
        const auto entries = ReadDirectory(file);
        ASSERT_EQ(entries[0].name, "Root Entry");
        EXPECT_EQ(entries[0].type, 5);
        EXPECT_EQ(entries[0].colour, 1);
        const DirEntry& storage = entries.at(entries[0].child);
        EXPECT_EQ(storage.name, "Storage");
        EXPECT_EQ(entries.at(storage.child).colour, 1) << "the tree's root is black";
        std::vector<std::string> names;
        CheckTree(entries, storage.child, false, names);
        EXPECT_EQ(names, expected) << count << " siblings";
    }
}

TEST(CompoundFile, HeaderIsVersion3With512ByteSectorsAndTheMiniStreamCutoff) {
    const Bytes file = BuildCompoundFile({{{"PROJECT"}, Bytes(100, 1)}, {{"big"}, Bytes(5000, 2)}});
    const Bytes signature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    EXPECT_EQ(Get16(file, 0x1A), 3);
    EXPECT_EQ(Get16(file, 0x1E), 9);
    EXPECT_EQ(Get16(file, 0x20), 6);
    EXPECT_EQ(Get32(file, 0x38), 4096u);
    EXPECT_EQ(Get32(file, 0x40), 1u) << "one mini FAT sector for the small stream";
    EXPECT_EQ(file.size() % 512, 0u);
}

TEST(CompoundFile, SameStreamsGiveSameBytes) {
    const std::vector<CompoundStream> streams = {{{"VBA", "dir"}, Bytes(300, 7)}, {{"PROJECT"}, Bytes(5000, 8)}};
    EXPECT_EQ(BuildCompoundFile(streams), BuildCompoundFile(streams));
}

TEST(CompoundFile, RejectsBadNames) {
    const std::vector<std::vector<CompoundStream>> cases = {
        {{{""}, {}}},
        {{{std::string(32, 'x')}, {}}},
        {{{"a/b"}, {}}},
        {{{"dir"}, {}}, {{"DIR"}, {}}},            // the same name, compared without case
        {{{"VBA"}, {}}, {{"VBA", "dir"}, {}}},     // a stream where a storage is needed
    };
    for (const auto& streams : cases) EXPECT_THROW(BuildCompoundFile(streams), std::invalid_argument);
}

}  // namespace
}  // namespace vx::package
