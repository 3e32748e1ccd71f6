#include "addin/package/tool/VbaProject.h"

#include "addin/package/tool/OvbaCompression.h"

#include <cstdio>
#include <stdexcept>

namespace vx::package {
namespace {

// The code page 1252 has no characters at these bytes.
bool Undefined1252(std::uint8_t b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

// UTF-16LE of 1252 text; the project's names and texts are ASCII (checked by the caller).
Bytes Utf16(const std::string& text) {
    Bytes out;
    for (char c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }
    return out;
}

void CheckAsciiName(const std::string& what, const std::string& name) {
    if (name.empty()) throw std::invalid_argument(what + " is empty");
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
            throw std::invalid_argument(what + " must be ASCII without spaces: " + name);
}

class DirWriter {
public:
    void U16(std::uint16_t v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Raw(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    // Id, 4-byte size, data.
    void Record(std::uint16_t id, const Bytes& data) {
        U16(id);
        U32(static_cast<std::uint32_t>(data.size()));
        Raw(data);
    }
    void Record32(std::uint16_t id, std::uint32_t value) {
        U16(id);
        U32(4);
        U32(value);
    }
    void Record16(std::uint16_t id, std::uint16_t value) {
        U16(id);
        U32(2);
        U16(value);
    }
    // A record with an MBCS text, then a reserved marker and the same text in UTF-16.
    void TextPair(std::uint16_t id, std::uint16_t unicodeMarker, const std::string& text) {
        Record(id, Ascii(text));
        Record(unicodeMarker, Utf16(text));
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

Bytes DirStream(const VbaProjectSources& project) {
    DirWriter w;
    // Project information.
    w.Record32(0x0001, 0x00000003);  // SysKind: 64-bit Windows
    w.Record32(0x0002, 0x00000409);  // LCID
    w.Record32(0x0014, 0x00000409);  // LCID for invoking
    w.Record16(0x0003, 1252);        // code page
    w.Record(0x0004, Ascii(project.name));
    w.TextPair(0x0005, 0x0040, "");  // doc string
    w.TextPair(0x0006, 0x003D, "");  // help file paths (both empty)
    w.Record32(0x0007, 0);           // help context
    w.Record32(0x0008, 0);           // library flags
    w.U16(0x0009);                   // version: reserved 4, major, minor
    w.U32(4);
    w.U32(1);
    w.U16(0);
    w.TextPair(0x000C, 0x003C, "");  // conditional compilation constants
    // References.
    for (const auto& reference : project.references) {
        w.TextPair(0x0016, 0x003E, reference.name);
        DirWriter registered;
        registered.U32(static_cast<std::uint32_t>(reference.libid.size()));
        registered.Raw(Ascii(reference.libid));
        registered.U32(0);
        registered.U16(0);
        w.Record(0x000D, registered.bytes());
    }
    // Modules.
    w.Record16(0x000F, static_cast<std::uint16_t>(project.modules.size()));
    w.Record16(0x0013, 0xFFFF);  // project cookie
    for (const auto& module : project.modules) {
        w.Record(0x0019, Ascii(module.name));
        w.Record(0x0047, Utf16(module.name));
        w.TextPair(0x001A, 0x0032, module.name);  // stream name
        w.TextPair(0x001C, 0x0048, "");           // doc string
        w.Record32(0x0031, 0);                    // text offset: the stream holds only source
        w.Record32(0x001E, 0);                    // help context
        w.Record16(0x002C, 0xFFFF);               // module cookie
        w.U16(0x0021);                            // procedural module
        w.U32(0);
        w.U16(0x002B);  // module terminator
        w.U32(0);
    }
    w.U16(0x0010);  // dir terminator
    w.U32(0);
    return w.bytes();
}

std::string Hex(const Bytes& bytes) {
    std::string out;
    char digits[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        out += digits;
    }
    return out;
}

Bytes ProjectStream(const VbaProjectSources& project) {
    std::string text = "ID=\"" + project.projectId + "\"\r\n";
    for (const auto& module : project.modules) text += "Module=" + module.name + "\r\n";
    text += "Name=\"" + project.name + "\"\r\n";
    text += "HelpContextID=\"0\"\r\n";
    text += "VersionCompatible32=\"393222000\"\r\n";
    // Not protected, no password, visible; fixed seeds keep the bytes reproducible.
    text += "CMG=\"" + EncryptProjectValue(project.projectId, 0x11, Bytes{0, 0, 0, 0}) + "\"\r\n";
    text += "DPB=\"" + EncryptProjectValue(project.projectId, 0x22, Bytes{0}) + "\"\r\n";
    text += "GC=\"" + EncryptProjectValue(project.projectId, 0x33, Bytes{0xFF}) + "\"\r\n";
    text += "\r\n[Host Extender Info]\r\n&H00000001={3832D640-CF90-11CF-8E43-00A0C911005A};VBE;&H00000000\r\n";
    text += "\r\n[Workspace]\r\n";
    for (const auto& module : project.modules) text += module.name + "=0, 0, 0, 0, C\r\n";
    return Ascii(text);
}

Bytes NameMapStream(const VbaProjectSources& project) {
    Bytes out;
    for (const auto& module : project.modules) {
        const Bytes name = Ascii(module.name);
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
        const Bytes wide = Utf16(module.name);
        out.insert(out.end(), wide.begin(), wide.end());
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

}  // namespace

std::string EncryptProjectValue(const std::string& projectId, std::uint8_t seed, const Bytes& data) {
    constexpr std::uint8_t kVersion = 2;
    std::uint8_t projKey = 0;
    for (char c : projectId) projKey = static_cast<std::uint8_t>(projKey + static_cast<std::uint8_t>(c));
    Bytes out{seed, static_cast<std::uint8_t>(seed ^ kVersion), static_cast<std::uint8_t>(seed ^ projKey)};
    std::uint8_t unencrypted1 = projKey, encrypted1 = out[2], encrypted2 = out[1];
    auto encrypt = [&](std::uint8_t plain) {
        const auto enc = static_cast<std::uint8_t>(plain ^ static_cast<std::uint8_t>(encrypted2 + unencrypted1));
        out.push_back(enc);
        encrypted2 = encrypted1;
        encrypted1 = enc;
        unencrypted1 = plain;
    };
    const unsigned ignoredLength = (seed & 6u) / 2;
    for (unsigned i = 0; i < ignoredLength; ++i) encrypt(0);
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) encrypt(static_cast<std::uint8_t>(length >> (8 * i)));
    for (std::uint8_t b : data) encrypt(b);
    return Hex(out);
}

std::vector<std::string> CheckModuleSource(const VbaModule& module) {
    std::vector<std::string> faults;
    const Bytes& s = module.source;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const std::string at = module.name + ": byte " + std::to_string(i) + ": ";
        if (s[i] == 0) faults.push_back(at + "NUL");
        else if (Undefined1252(s[i])) faults.push_back(at + "not a code page 1252 character");
        else if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n')) faults.push_back(at + "CR without LF");
        else if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) faults.push_back(at + "LF without CR");
    }
    if (s.empty() || s.back() != '\n') faults.push_back(module.name + ": the last line has no line end");
    const std::string first = "Attribute VB_Name = \"" + module.name + "\"\r\n";
    if (s.size() < first.size() || !std::equal(first.begin(), first.end(), s.begin()))
        faults.push_back(module.name + ": the first line is not " + first.substr(0, first.size() - 2));
    return faults;
}

std::vector<CompoundStream> BuildVbaProjectStreams(const VbaProjectSources& project) {
    CheckAsciiName("project name", project.name);
    for (const auto& reference : project.references) CheckAsciiName("reference name", reference.name);
    std::vector<CompoundStream> streams;
    streams.push_back({{"PROJECT"}, ProjectStream(project)});
    streams.push_back({{"PROJECTwm"}, NameMapStream(project)});
    streams.push_back({{"VBA", "_VBA_PROJECT"}, Bytes{0xCC, 0x61, 0xFF, 0xFF, 0x00, 0x01, 0x00}});
    streams.push_back({{"VBA", "dir"}, OvbaCompress(DirStream(project))});
    for (const auto& module : project.modules) {
        CheckAsciiName("module name", module.name);
        const auto faults = CheckModuleSource(module);
        if (!faults.empty()) throw std::invalid_argument(faults.front());
        Bytes compressed = OvbaCompress(module.source);
        if (OvbaRawChunkCount(compressed).value_or(1) != 0)
            throw std::invalid_argument(module.name + ": its source does not compress (a raw chunk would be needed)");
        streams.push_back({{"VBA", module.name}, std::move(compressed)});
    }
    return streams;
}

}  // namespace vx::package
