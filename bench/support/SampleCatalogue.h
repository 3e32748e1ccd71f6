#pragma once
// A catalogue file as a translator writes one, in UTF-8 with its byte-order mark: comments,
// messages with escapes and placeholders, form captions with hints. Message keys are the
// decimal numbers of the entries that are messages; message 1 reads "Message 1 of <tag>".
#include <string>

namespace vx::bench {

inline std::string SampleCatalogue(int entries, const std::string& tag) {
    std::string text = "\xEF\xBB\xBF; Vistaplex messages " + tag + "\r\n";
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        if (i % 50 == 0) text += "; section " + std::to_string(i / 50) + "\r\n";
        if (i % 3 == 0)
            text += "NotesForm~Control" + n + "~\"Caption \xC3\xA9l\xC3\xA9ment " + n + "\"~\"Hint for control " + n +
                    "<10>second line\"\r\n";
        else if (i == 1)
            text += "<SP>~1~\"Message 1 of " + tag + "\"\r\n";
        else
            text += "<SP>~" + n + "~\"Le fichier \"%s1%\" est introuvable.<1310>Message " + n + "<9>fin\"\r\n";
    }
    return text;
}

}  // namespace vx::bench
