#pragma once
// INI texts with a lookup and the value that the system's private-profile functions give for it;
// shared by the reader's native tests and the cross-check against the system under Wine.
#include <optional>
#include <ostream>

namespace vx::test {

struct LookupCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    std::optional<const char*> value;  // nothing: the key reads as missing
    bool sameUnderWine = true;         // Wine decodes a UTF-8 byte-order mark, Windows does not
};

inline void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

inline const LookupCase ProfileLookupCases[] = {
    LookupCase{"plain", "[Configuration]\nMonitorCount=2\n", "Configuration", "MonitorCount", "2"},
    LookupCase{"crlf", "[Configuration]\r\nMonitorCount=2\r\n", "Configuration", "MonitorCount", "2"},
    LookupCase{"no final newline", "[A]\nk=v", "A", "k", "v"},
    LookupCase{"section case", "[configuration]\nWidth=5\n", "CONFIGURATION", "Width", "5"},
    LookupCase{"key case", "[A]\nmonitorcount=3\n", "A", "MonitorCount", "3"},
    LookupCase{"blanks around =", "[A]\n  Left \t=  16  \n", "A", "Left", "16"},
    LookupCase{"blanks inside value kept", "[A]\nk= a  b \n", "A", "k", "a  b"},
    LookupCase{"indented section", "   [A]  \nk=1\n", "A", "k", "1"},
    LookupCase{"first = splits", "[A]\nk=a=b\n", "A", "k", "a=b"},
    LookupCase{"empty value", "[A]\nk=\n", "A", "k", ""},
    LookupCase{"line without =", "[A]\nk\n", "A", "k", std::nullopt},
    LookupCase{"missing key", "[A]\nk=1\n", "A", "other", std::nullopt},
    LookupCase{"missing section", "[A]\nk=1\n", "B", "k", std::nullopt},
    LookupCase{"key before any section", "k=1\n[A]\n", "A", "k", std::nullopt},
    LookupCase{"key before any section is in the unnamed one", "k=1\n[A]\n", "", "k", "1"},
    LookupCase{"comment line", "[A]\n;k=1\n", "A", "k", std::nullopt},
    LookupCase{"comment key is its own name", "[A]\n;k=1\n", "A", ";k", "1"},
    LookupCase{"no inline comments", "[A]\nk=1 ; one\n", "A", "k", "1 ; one"},
    LookupCase{"double quotes", "[A]\nk=\"16\"\n", "A", "k", "16"},
    LookupCase{"single quotes", "[A]\nk='a b'\n", "A", "k", "a b"},
    LookupCase{"quotes keep inner blanks", "[A]\nk=\" 16 \"\n", "A", "k", " 16 "},
    LookupCase{"unmatched quotes", "[A]\nk=\"16'\n", "A", "k", "\"16'"},
    LookupCase{"lone quote", "[A]\nk=\"\n", "A", "k", "\""},
    LookupCase{"empty quotes", "[A]\nk=\"\"\n", "A", "k", ""},
    LookupCase{"first key wins", "[A]\nk=1\nk=2\n", "A", "k", "1"},
    LookupCase{"first section wins", "[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "k", "1"},
    LookupCase{"second section of a name unseen", "[A]\nk=1\n[a]\nj=3\n", "A", "j", std::nullopt},
    LookupCase{"section name to the last ]", "[A]x]\nk=1\n", "A]x", "k", "1"},
    LookupCase{"text after ] ignored", "[A] trailing\nk=1\n", "A", "k", "1"},
    LookupCase{"[ without ] is a key line", "[A]\n[B=2\n", "A", "[B", "2"},
    LookupCase{"blanks inside brackets are dropped", "[ A\t]\nk=1\n", "A", "k", "1"},
    LookupCase{"blanks inside a name are kept", "[A B]\nk=1\n", "AB", "k", std::nullopt},
    LookupCase{"lookup names are trimmed", "[A]\nk=1\n", " A ", " k ", "1"},
    LookupCase{"CR alone ends a line", "[A]\rk=1\r", "A", "k", "1"},
    LookupCase{"ctrl-Z is a blank", "[A]\nk=1\x1a\n", "A", "k", "1"},
    LookupCase{"utf-8 BOM hides the first section", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", std::nullopt, false},
    LookupCase{"utf-8 BOM before a blank line is harmless", "\xEF\xBB\xBF\n[A]\nk=1\n", "A", "k", "1"},
};

}  // namespace vx::test
