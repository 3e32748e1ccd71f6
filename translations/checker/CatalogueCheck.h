#pragma once
// The catalogue checker: reads a catalogue file as the loader does and reports, by line, what
// the loader would skip or read differently from what the writer probably meant.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::lclcheck {

enum class Rule {
    FileName,            // the loader ignores a file of this name
    Encoding,            // no byte-order mark with non-ASCII bytes, or bytes that are not UTF-8
    NulCharacter,        // the text ends at a NUL; what follows is ignored
    IndentedComment,     // blanks before ";": the line is an entry, not a comment
    TooFewFields,        // fewer than three fields: the line holds no caption
    Delimiters,          // a caption or hint not enclosed in one delimiter at each end
    TildeInText,         // "~" inside a text splits it into further fields
    UnknownEscape,       // "<digits>" that is none of the four escapes stays as written
    UnknownForm,         // a form name no lookup uses
    UnknownName,         // a message key or control name no lookup uses
    NoTextControl,       // an entry for a control that takes no text
    Duplicate,           // the same two names as an earlier entry, which shadows this one
    MissingPlaceholder,  // the default text has a placeholder that the translation lacks
    ExtraPlaceholder,    // a placeholder that is never replaced in this message
    EmptyText,           // an empty caption replaces the default text with nothing
    UnusedHint,          // a hint on a message, which nothing shows
    MissingEntry,        // a known text without a translation (only with the completeness check)
};

struct RuleInfo {
    Rule rule;
    std::string_view id;
    std::string_view summary;
};
std::span<const RuleInfo> Rules();
const RuleInfo& InfoOf(Rule rule);

struct Report {
    int line;  // 1-based; 0 for the file as a whole
    Rule rule;
    std::string message;  // UTF-8
};

struct CheckOptions {
    bool requireComplete = false;  // report every known text the catalogue does not translate
};

// `fileName` is the file's name without its folder; `bytes` its whole content.
std::vector<Report> CheckCatalogue(std::string_view fileName, std::string_view bytes, const CheckOptions& options);

// The translator's template: every known name with its English text, in catalogue syntax (UTF-8).
std::string TemplateText();

}  // namespace vx::lclcheck
