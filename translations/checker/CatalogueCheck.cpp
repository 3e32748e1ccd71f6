#include "translations/checker/CatalogueCheck.h"

#include "common/AsciiCase.h"
#include "common/ByteOrderMark.h"
#include "common/Latin1Text.h"
#include "common/Utf8.h"
#include "l10n/Localizer.h"
#include "translations/checker/KnownTexts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace vx::lclcheck {

namespace {

constexpr std::array kRules{
    RuleInfo{Rule::FileName, "file-name", "the loader ignores a file of this name"},
    RuleInfo{Rule::Encoding, "encoding", "the text is not read as the writer saved it"},
    RuleInfo{Rule::NulCharacter, "nul", "a NUL character ends the text; the rest of the file is ignored"},
    RuleInfo{Rule::IndentedComment, "indented-comment", "blanks before \";\" make the line an entry"},
    RuleInfo{Rule::TooFewFields, "too-few-fields", "fewer than three fields: the line holds no caption"},
    RuleInfo{Rule::Delimiters, "delimiters", "a text not enclosed in one delimiter at each end loses characters"},
    RuleInfo{Rule::TildeInText, "tilde", "\"~\" always separates fields, so it cannot stand inside a text"},
    RuleInfo{Rule::UnknownEscape, "escape", "only <1310>, <13>, <10> and <9> are escapes"},
    RuleInfo{Rule::UnknownForm, "unknown-form", "no lookup uses this form name"},
    RuleInfo{Rule::UnknownName, "unknown-name", "no lookup uses this message key or control name"},
    RuleInfo{Rule::NoTextControl, "no-text", "the control takes no text, so the entry changes nothing"},
    RuleInfo{Rule::Duplicate, "duplicate", "an earlier entry with the same names is the one found"},
    RuleInfo{Rule::MissingPlaceholder, "missing-placeholder", "the value that the program inserts is lost"},
    RuleInfo{Rule::ExtraPlaceholder, "extra-placeholder", "the placeholder is never replaced and shows as written"},
    RuleInfo{Rule::EmptyText, "empty-text", "an empty text replaces the English default with nothing"},
    RuleInfo{Rule::UnusedHint, "unused-hint", "messages have no hint; the field is ignored"},
    RuleInfo{Rule::MissingEntry, "missing", "a text of the system that the catalogue does not translate"},
};

// ---- text conversions -------------------------------------------------------------------------

std::string Quoted(std::u16string_view text) {
    std::u16string shown;
    for (char16_t c : text) {
        switch (c) {
            case u'\r': shown += u"\\r"; break;
            case u'\n': shown += u"\\n"; break;
            case u'\t': shown += u"\\t"; break;
            default: shown += c;
        }
    }
    return "\"" + Utf8FromUtf16(shown) + "\"";
}

// The 1-based line on which the text's end, or the given offset, lies.
int LineAt(std::u16string_view text, std::size_t offset) {
    return static_cast<int>(l10n::SplitLines(std::u16string(text.substr(0, offset)) + u"x").size());
}

// The file's text as the loader decodes it, with reports on what it decodes differently from
// what the writer probably saved.
std::u16string Decode(std::string_view bytes, std::vector<Report>& reports) {
    // Latin-1 stands in for the system's ANSI code page, which only Windows knows: the text of
    // such a file is reported, not judged.
    const std::u16string text = l10n::DecodeCatalogueText(bytes, WidenLatin1<char16_t>);
    const ByteOrderMark mark = SplitByteOrderMark(bytes).mark;
    bool hasNul = false;
    if (mark == ByteOrderMark::Utf8) {
        if (const auto bad = text.find(u'\uFFFD'); bad != std::u16string::npos)
            reports.push_back({LineAt(text, bad), Rule::Encoding,
                               "the file starts with the UTF-8 byte-order mark but this line is not valid UTF-8"});
        hasNul = bytes.find('\0') != std::string_view::npos;
    } else if (mark == ByteOrderMark::Utf16LittleEndian || mark == ByteOrderMark::Utf16BigEndian) {
        for (std::size_t i = 2; i + 1 < bytes.size() && !hasNul; i += 2) hasNul = bytes[i] == '\0' && bytes[i + 1] == '\0';
        if (bytes.size() % 2 != 0)
            reports.push_back({0, Rule::Encoding, "a UTF-16 file with an odd number of bytes: the last byte is lost"});
    } else {
        const auto high = std::find_if(text.begin(), text.end(), [](char16_t c) { return c >= 0x80; });
        if (high != text.end())
            reports.push_back({LineAt(text, static_cast<std::size_t>(high - text.begin())), Rule::Encoding,
                               "non-ASCII text in a file without a byte-order mark is read in the system's ANSI code "
                               "page, which differs between machines; save the file as UTF-8 with a byte-order mark"});
        hasNul = bytes.find('\0') != std::string_view::npos;
    }
    if (hasNul)
        reports.push_back({LineAt(text, text.size()), Rule::NulCharacter,
                           "a NUL character ends the catalogue here; everything after it is ignored"});
    return text;
}

bool IsDelimiter(char16_t c) {
    const bool alnum = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c > 0x7F;
    return !alnum && c != u' ' && c != u'\t';
}

bool Enclosed(std::u16string_view field) {
    return field.size() >= 2 && field.front() == field.back() && IsDelimiter(field.front());
}

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

// A name the lookups use that differs from `name` only in case or surrounding blanks.
template <typename Names>
std::optional<std::u16string_view> NearName(std::u16string_view name, const Names& names) {
    for (std::u16string_view known : names)
        if (EqualsIgnoringAsciiCase(Trim(name), known)) return known;
    return std::nullopt;
}

std::string NotUsedBecause(std::u16string_view name, std::optional<std::u16string_view> near) {
    if (!near) return {};
    if (Trim(name) != name) return "; blanks count in names: did you mean " + Quoted(*near) + "?";
    return "; names are case-sensitive: did you mean " + Quoted(*near) + "?";
}

// The library's messages are looked up by the decimal text of their number: an optional minus
// sign and no leading zeros.
bool IsMessageNumber(std::u16string_view key) {
    if (!key.empty() && key.front() == u'-') key.remove_prefix(1);
    if (key.empty() || key.size() > 10) return false;
    if (!std::all_of(key.begin(), key.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) return false;
    return key == u"0" || key.front() != u'0';
}

// The first "<digits>" in the text that is none of the four escapes.
std::optional<std::u16string_view> UnknownEscape(std::u16string_view text) {
    for (std::size_t open = text.find(u'<'); open != std::u16string_view::npos; open = text.find(u'<', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') ++end;
        if (end == open + 1 || end >= text.size() || text[end] != u'>') continue;
        const auto escape = text.substr(open, end - open + 1);
        if (escape != u"<1310>" && escape != u"<13>" && escape != u"<10>" && escape != u"<9>") return escape;
    }
    return std::nullopt;
}

struct Entry {
    std::u16string form;
    std::u16string name;
};

class Checker {
public:
    Checker(std::vector<Report>& reports) : reports_(reports) {}

    void CheckLine(int line, std::u16string_view text) {
        line_ = line;
        if (text.empty() || text.front() == u';') return;
        if (Trim(text).starts_with(u';')) {
            Add(Rule::IndentedComment, "the line starts with blanks before \";\", so it is read as an entry with "
                                       "form name " + Quoted(text.substr(0, text.find(u'~'))) +
                                       ", not as a comment; put \";\" in the first column");
            return;
        }
        // The fields as written, and the entry as the loader reads the line.
        std::vector<std::u16string_view> fields;
        l10n::SplitFields(text, u'~', fields);
        const auto read = l10n::ParseL10NResource(std::u16string(text));
        const l10n::TStringResource* entry = read->Strings().empty() ? nullptr : &read->Strings().front();
        if (!entry) {
            Add(Rule::TooFewFields, "the line has " + std::to_string(fields.size()) +
                                        (fields.size() == 1 ? " field" : " fields") +
                                        " but an entry needs form name~component name~\"caption\"");
            return;
        }
        const std::u16string_view form = entry->FFormName, name = entry->FComponentName;
        const bool textsWellFormed = CheckTextFields(fields, *entry);
        const std::u16string_view caption = entry->FCaption;
        const bool isMessage = form == kMessageForm;

        if (isMessage) CheckMessage(name, caption, textsWellFormed);
        else CheckControl(form, name);
        if (isMessage && fields.size() >= 4 && textsWellFormed)
            Add(Rule::UnusedHint, "a message entry has no hint; the fourth field is ignored");
        if (textsWellFormed && caption.empty())
            Add(Rule::EmptyText, "the caption is empty, so the English text is replaced by nothing; "
                                 "leave the entry out to keep the English text");

        const auto key = std::make_pair(std::u16string(form), std::u16string(name));
        if (const auto first = firstLine_.find(key); first != firstLine_.end())
            Add(Rule::Duplicate, "the entry " + Quoted(form) + " / " + Quoted(name) + " is already on line " +
                                     std::to_string(first->second) + ", which the loader finds first; this line is never used");
        else
            firstLine_.emplace(key, line);
    }

    // Every known text the catalogue does not translate.
    void CheckComplete() {
        line_ = 0;
        for (const auto& message : KnownMessages())
            if (!firstLine_.contains({std::u16string(kMessageForm), std::u16string(message.key)}))
                Add(Rule::MissingEntry, "no translation of the message " + Quoted(message.key));
        for (const auto& control : KnownControls()) {
            if (control.kind == ControlKind::NoText || control.designText.empty()) continue;
            if (!firstLine_.contains({std::u16string(control.form), std::u16string(control.name)}) &&
                !firstLine_.contains({std::u16string(kEveryForm), std::u16string(control.name)}))
                Add(Rule::MissingEntry, "no translation of " + Quoted(control.form) + " / " + Quoted(control.name) +
                                            " (English " + Quoted(control.designText) + ")");
        }
    }

private:
    void Add(Rule rule, std::string message) { reports_.push_back({line_, rule, std::move(message)}); }

    // Checks fields 3 and 4 against what the loader made of them (`entry`); false when it reads
    // something else than the writer wrote.
    bool CheckTextFields(const std::vector<std::u16string_view>& fields, const l10n::TStringResource& entry) {
        const std::string readAs = "the loader reads caption " + Quoted(entry.FCaption) + " and hint " + Quoted(entry.FHint);
        if (fields.size() > 4) {
            Add(Rule::TildeInText, "the line has " + std::to_string(fields.size()) +
                                       " fields because of a \"~\" inside a text; " + readAs + " and ignores the rest");
            return false;
        }
        if (fields.size() == 4 && !Enclosed(fields[2]) && !Enclosed(fields[3]) && !fields[2].empty() &&
            !fields[3].empty() && fields[2].front() == fields[3].back() && IsDelimiter(fields[2].front())) {
            Add(Rule::TildeInText, "a \"~\" inside the text splits it into caption and hint; " + readAs);
            return false;
        }
        bool wellFormed = true;
        for (std::size_t i = 2; i < fields.size(); ++i) {
            const char* what = i == 2 ? "caption" : "hint";
            const std::u16string_view read = i == 2 ? entry.FCaption : entry.FHint;
            if (!Enclosed(fields[i])) {
                Add(Rule::Delimiters, std::string("the ") + what + " " + Quoted(fields[i]) +
                                          " is not enclosed in one delimiter at each end (such as double quotes); "
                                          "the loader drops its first and last characters and reads " +
                                          Quoted(read));
                wellFormed = false;
            }
            // The loader has replaced the four escapes, so what looks like one now is none.
            if (const auto escape = UnknownEscape(read))
                Add(Rule::UnknownEscape, std::string("the ") + what + " contains " + Quoted(*escape) +
                                             ", which is not an escape and is shown as written; "
                                             "the escapes are <1310>, <13>, <10> and <9>");
        }
        return wellFormed;
    }

    void CheckMessage(std::u16string_view key, std::u16string_view caption, bool textWellFormed) {
        const auto messages = KnownMessages();
        const auto known = std::find_if(messages.begin(), messages.end(), [&](const auto& m) { return m.key == key; });
        if (known == messages.end()) {
            if (IsMessageNumber(key)) {
                CheckPlaceholderCase(caption);
                return;  // a message of the add-in, by number: its default text is the add-in's
            }
            std::vector<std::u16string_view> keys;
            for (const auto& m : messages) keys.push_back(m.key);
            std::string why = NotUsedBecause(key, NearName(key, keys));
            if (why.empty() && !key.empty() && (key.front() == u'-' || (key.front() >= u'0' && key.front() <= u'9')))
                why = "; message numbers are written in decimal without leading zeros or a plus sign";
            Add(Rule::UnknownName, "no program or library message has the key " + Quoted(key) + why);
            return;
        }
        if (!textWellFormed) return;
        for (std::u16string_view placeholder : {u"%s1%", u"%s2%"})
            if (Contains(known->defaultText, placeholder) && !Contains(caption, placeholder))
                Add(Rule::MissingPlaceholder, "the English text of " + Quoted(key) + " has " + Quoted(placeholder) +
                                                  ", where the program inserts a value; the translation lacks it");
        for (std::u16string_view placeholder : {u"%s1%", u"%s2%"}) {
            const bool replaced = known->use == MessageUse::WithTwoValues ||
                                  (known->use == MessageUse::WithValue && placeholder == u"%s1%");
            if (!replaced && Contains(caption, placeholder))
                Add(Rule::ExtraPlaceholder, Quoted(placeholder) + " is never replaced in the message " + Quoted(key) +
                                                " and is shown as written");
        }
        CheckPlaceholderCase(caption);
    }

    void CheckPlaceholderCase(std::u16string_view caption) {
        for (std::u16string_view wrongCase : {u"%S1%", u"%S2%"})
            if (Contains(caption, wrongCase))
                Add(Rule::ExtraPlaceholder, Quoted(wrongCase) +
                                                " is not a placeholder (they are case-sensitive: %s1%, %s2%) and is shown as written");
    }

    void CheckControl(std::u16string_view form, std::u16string_view name) {
        const auto controls = KnownControls();
        std::vector<std::u16string_view> forms{kMessageForm, kEveryForm};
        for (const auto& c : controls)
            if (std::find(forms.begin(), forms.end(), c.form) == forms.end()) forms.push_back(c.form);
        if (std::find(forms.begin(), forms.end(), form) == forms.end()) {
            std::string why = NotUsedBecause(form, NearName(form, forms));
            for (std::u16string_view f : forms)
                if (why.empty() && form.size() == f.size() + 1 && form.front() == u'T' && form.substr(1) == f)
                    why = "; forms are found by component name, not class name: did you mean " + Quoted(f) + "?";
            Add(Rule::UnknownForm, "no form is named " + Quoted(form) + why);
            return;
        }
        const bool everyForm = form == kEveryForm;
        std::vector<std::u16string_view> names;
        const KnownControl* match = nullptr;
        for (const auto& c : controls) {
            if (!everyForm && c.form != form) continue;
            if (everyForm && c.kind == ControlKind::Form) continue;  // "<DEFAULT>" is looked up per form only
            names.push_back(c.name);
            if (c.name == name) match = &c;
        }
        if (!match) {
            Add(Rule::UnknownName, std::string(everyForm ? "no form has" : "the form " + Quoted(form) + " has no") +
                                       " control named " + Quoted(name) + NotUsedBecause(name, NearName(name, names)));
            return;
        }
        if (match->kind == ControlKind::NoText)
            Add(Rule::NoTextControl, Quoted(name) + " takes no text, so the entry changes nothing");
    }

    std::vector<Report>& reports_;
    int line_ = 0;
    std::map<std::pair<std::u16string, std::u16string>, int> firstLine_;
};

// The folder scan takes "*.lcl"; the loader then reads the locale number from the base name.
void CheckFileName(std::string_view fileName, std::vector<Report>& reports) {
    const auto dot = fileName.rfind('.');
    std::string extension(dot == std::string_view::npos ? "" : fileName.substr(dot));
    for (auto& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension != ".lcl") {
        reports.push_back({0, Rule::FileName, "only files named *.lcl are loaded; \"" + std::string(fileName) + "\" is not"});
        return;
    }
    if (l10n::LocaleFromFileName(WidenLatin1(fileName))) return;
    const std::string_view base = fileName.substr(0, dot);
    if (!base.empty() && base.find_first_not_of('0') == std::string_view::npos)
        reports.push_back({0, Rule::FileName, "locale number 0 is not used, so the file is ignored"});
    else
        reports.push_back({0, Rule::FileName, "the name before \".lcl\" must be the locale number in hexadecimal "
                                              "that fits 32 bits, such as 7 or 407, with no prefix, sign or blank; \"" +
                                                  std::string(base) + "\" is not, so the file is ignored"});
}

}  // namespace

std::span<const RuleInfo> Rules() { return kRules; }

const RuleInfo& InfoOf(Rule rule) {
    return *std::find_if(kRules.begin(), kRules.end(), [rule](const RuleInfo& info) { return info.rule == rule; });
}

std::vector<Report> CheckCatalogue(std::string_view fileName, std::string_view bytes, const CheckOptions& options) {
    std::vector<Report> reports;
    CheckFileName(fileName, reports);
    const std::u16string text = Decode(bytes, reports);
    Checker checker(reports);
    int number = 0;
    for (const auto line : l10n::SplitLines(text)) checker.CheckLine(++number, line);
    if (options.requireComplete) checker.CheckComplete();
    std::stable_sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) { return a.line < b.line; });
    return reports;
}

std::string TemplateText() {
    std::u16string out =
        u"; Vistaplex message catalogue template: every text of the system with its English default.\r\n"
        u"; Copy this file to <locale>.lcl (the locale number in hexadecimal, for example 7.lcl for German\r\n"
        u"; or 40C.lcl for French (France)), save it as UTF-8 with a byte-order mark, and translate the\r\n"
        u"; text between the double quotes. Entries you leave out keep their English text.\r\n"
        u"; Line format: form name~component name~\"caption\"~\"hint\" (the hint is optional).\r\n"
        u"; Escapes: <1310> line break, <9> tab (also <13>, <10>). \"~\" cannot appear inside a text.\r\n"
        u"; Check your file with: vx-lcl-check --complete <locale>.lcl\r\n"
        u"\r\n"
        u"; ---- Messages of the programs and the add-in (form name <SP>, the key, the text) ----\r\n";
    for (const auto& message : KnownMessages()) {
        out += u"; ";
        out += message.programs;
        out += u"\r\n";
        out += kMessageForm;
        out += u"~";
        out += message.key;
        out += u"~\"";
        out += message.defaultText;
        out += u"\"\r\n";
    }
    std::u16string_view form;
    for (const auto& control : KnownControls()) {
        if (control.form != form) {
            form = control.form;
            out += u"\r\n; ---- Form ";
            out += form;
            out += u" (<DEFAULT> is the form's title) ----\r\n";
        }
        if (control.kind == ControlKind::NoText || control.designText.empty()) {
            out += u"; ";
            out += control.name;
            out += u": ";
            out += control.note;
            out += u"; no entry needed\r\n";
            continue;
        }
        out += u"; ";
        out += control.note;
        out += u"\r\n";
        out += control.form;
        out += u"~";
        out += control.name;
        out += u"~\"";
        out += control.designText;
        out += u"\"\r\n";
    }
    out += u"\r\n; Messages of the add-in itself are keyed by their decimal number, for example:\r\n"
           u";<SP>~12~\"translated text of message 12\"\r\n";
    return Utf8FromUtf16(out);
}

}  // namespace vx::lclcheck
