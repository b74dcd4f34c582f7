#pragma once
// Helpers shared by the INI and settings tests: text in other encodings, and the 23 settings keys as a
// table the tests keep themselves (so a slip in the table of Settings.cpp shows up as a failure).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Settings.h"

namespace initest {

// ASCII (or any bytes, one unit each) as UTF-16LE / UTF-16BE bytes, with the mark when `bom`.
inline std::string Utf16LE(std::string_view ascii, bool bom = true) {
    std::string out = bom ? std::string("\xFF\xFE") : std::string();
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

inline std::string Utf16BE(std::string_view ascii, bool bom = true) {
    std::string out = bom ? std::string("\xFE\xFF") : std::string();
    for (char c : ascii) {
        out += '\0';
        out += c;
    }
    return out;
}

inline const std::string kUtf8Bom = "\xEF\xBB\xBF";

// One key of the settings file and how to reach its field (booleans as 0/1).
struct Field {
    const char* section;
    const char* key;
    bool isBool;
    int32_t (*get)(const core::Settings&);
    void (*set)(core::Settings&, int32_t);
};

#define INITEST_INT(sec, key, member)                                                       \
    Field {                                                                                 \
        sec, key, false, [](const core::Settings& s) -> int32_t { return s.member; },       \
            [](core::Settings& s, int32_t v) { s.member = v; }                              \
    }
#define INITEST_BOOL(sec, key, member)                                                      \
    Field {                                                                                 \
        sec, key, true, [](const core::Settings& s) -> int32_t { return s.member ? 1 : 0; }, \
            [](core::Settings& s, int32_t v) { s.member = v != 0; }                         \
    }

// The keys in write (table) order.
inline const Field kFields[23] = {
    INITEST_INT("Main", "Top", Main_Top),
    INITEST_INT("Main", "Left", Main_Left),
    INITEST_BOOL("Setting", "Date_OP1", Setting_Date_OP[0]),
    INITEST_BOOL("Setting", "Date_OP2", Setting_Date_OP[1]),
    INITEST_BOOL("Setting", "Date_OP3", Setting_Date_OP[2]),
    INITEST_BOOL("Setting", "Date_OP4", Setting_Date_OP[3]),
    INITEST_BOOL("Setting", "Date_OP5", Setting_Date_OP[4]),
    INITEST_BOOL("Setting", "Date_OP6", Setting_Date_OP[5]),
    INITEST_BOOL("Setting", "Date_OP7", Setting_Date_OP[6]),
    INITEST_BOOL("Options", "OP1", Options_OP1),
    INITEST_BOOL("Options", "OP_OFF", Options_OP_OFF),
    INITEST_BOOL("Setting", "OP1", Setting_OP1),
    INITEST_BOOL("Setting", "OP2", Setting_OP2),
    INITEST_INT("Setting", "H", Setting_H),
    INITEST_INT("Setting", "M", Setting_M),
    INITEST_BOOL("Setting", "Coffee1", Setting_Coffee1),
    INITEST_INT("Setting", "CoffeeH1", Setting_CoffeeH1),
    INITEST_INT("Setting", "CoffeeM1", Setting_CoffeeM1),
    INITEST_BOOL("Setting", "Coffee2", Setting_Coffee2),
    INITEST_INT("Setting", "CoffeeH2", Setting_CoffeeH2),
    INITEST_INT("Setting", "CoffeeM2", Setting_CoffeeM2),
    INITEST_INT("Setting", "VdtTime", Setting_VdtTime),
    INITEST_BOOL("Options", "OP_SOUND", Options_OP_SOUND),
};

#undef INITEST_INT
#undef INITEST_BOOL

// The default of a field, as a default-constructed record holds it.
inline int32_t DefaultOf(const Field& f) { return f.get(core::Settings{}); }

}  // namespace initest
