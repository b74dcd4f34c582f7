#include "core/Settings.h"

#include "core/IntegerText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

namespace {

// One key of the file: where it lives and which field of the record holds it. Exactly one of the
// two member pointers is set.
struct KeyDef {
    const char* section;
    const char* key;
    int32_t Settings::*integer;
    bool Settings::*boolean;
    int dateIndex;  // >= 0: the key is Setting_Date_OP[dateIndex] (a boolean)
};

constexpr KeyDef Int(const char* section, const char* key, int32_t Settings::*field) {
    return {section, key, field, nullptr, -1};
}
constexpr KeyDef Bool(const char* section, const char* key, bool Settings::*field) {
    return {section, key, nullptr, field, -1};
}
constexpr KeyDef Date(const char* key, int index) { return {"Setting", key, nullptr, nullptr, index}; }

// The 23 keys in write order (the table order). Note that OP1 is a key of both Options (the force
// option) and Setting (the scheduled action "shutdown"), with unrelated meanings.
constexpr KeyDef kKeys[] = {
    Int("Main", "Top", &Settings::Main_Top),
    Int("Main", "Left", &Settings::Main_Left),
    Date("Date_OP1", 0),
    Date("Date_OP2", 1),
    Date("Date_OP3", 2),
    Date("Date_OP4", 3),
    Date("Date_OP5", 4),
    Date("Date_OP6", 5),
    Date("Date_OP7", 6),
    Bool("Options", "OP1", &Settings::Options_OP1),
    Bool("Options", "OP_OFF", &Settings::Options_OP_OFF),
    Bool("Setting", "OP1", &Settings::Setting_OP1),
    Bool("Setting", "OP2", &Settings::Setting_OP2),
    Int("Setting", "H", &Settings::Setting_H),
    Int("Setting", "M", &Settings::Setting_M),
    Bool("Setting", "Coffee1", &Settings::Setting_Coffee1),
    Int("Setting", "CoffeeH1", &Settings::Setting_CoffeeH1),
    Int("Setting", "CoffeeM1", &Settings::Setting_CoffeeM1),
    Bool("Setting", "Coffee2", &Settings::Setting_Coffee2),
    Int("Setting", "CoffeeH2", &Settings::Setting_CoffeeH2),
    Int("Setting", "CoffeeM2", &Settings::Setting_CoffeeM2),
    Int("Setting", "VdtTime", &Settings::Setting_VdtTime),
    Bool("Options", "OP_SOUND", &Settings::Options_OP_SOUND),
};
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == 23, "the file has 23 keys");

// Reads one key into `s`; a missing or unreadable value gives the field's default (taken from a
// default-constructed record, so the defaults live in Settings.h only).
void ReadKey(const IniFile& ini, const KeyDef& def, Settings& s) {
    static const Settings kDefaults;
    const std::optional<std::string> text = ini.Get(def.section, def.key);
    if (def.integer) {
        s.*def.integer = ParseIniInteger(text, kDefaults.*def.integer);
    } else if (def.boolean) {
        s.*def.boolean = ParseIniInteger(text, kDefaults.*def.boolean ? 1 : 0) != 0;
    } else {
        const auto i = static_cast<std::size_t>(def.dateIndex);
        s.Setting_Date_OP[i] = ParseIniInteger(text, kDefaults.Setting_Date_OP[i] ? 1 : 0) != 0;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Settings::operator==(const Settings& o) const {
    return Main_Top == o.Main_Top && Main_Left == o.Main_Left && Setting_Date_OP == o.Setting_Date_OP &&
           Setting_H == o.Setting_H && Setting_M == o.Setting_M && Options_OP1 == o.Options_OP1 &&
           Setting_OP1 == o.Setting_OP1 && Setting_OP2 == o.Setting_OP2 && Options_OP_OFF == o.Options_OP_OFF &&
           Options_OP_SOUND == o.Options_OP_SOUND && Setting_Coffee1 == o.Setting_Coffee1 &&
           Setting_Coffee2 == o.Setting_Coffee2 && Setting_CoffeeH1 == o.Setting_CoffeeH1 &&
           Setting_CoffeeM1 == o.Setting_CoffeeM1 && Setting_CoffeeH2 == o.Setting_CoffeeH2 &&
           Setting_CoffeeM2 == o.Setting_CoffeeM2 && Setting_VdtTime == o.Setting_VdtTime;
}

int32_t ParseIniInteger(const std::optional<std::string>& text, int32_t fallback) {
    if (!text) return fallback;
    const std::string_view s = *text;

    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        const std::string_view digits = s.substr(2);
        if (digits.size() > 8) return fallback;
        uint32_t bits = 0;
        for (char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) return fallback;
            bits = (bits << 4) | static_cast<uint32_t>(d);
        }
        // The 32-bit pattern as a signed value (two's complement), without implementation-defined casts.
        return bits <= 0x7FFFFFFFu ? static_cast<int32_t>(bits)
                                   : static_cast<int32_t>(static_cast<int64_t>(bits) - (int64_t{1} << 32));
    }

    return ParseDecimalInteger(s).value_or(fallback);
}

Settings ReadSettings(const IniFile& ini) {
    Settings s;
    // Load order: Main/Left, then Main/Top, then the others in table order.
    ReadKey(ini, kKeys[1], s);
    ReadKey(ini, kKeys[0], s);
    for (std::size_t i = 2; i < sizeof(kKeys) / sizeof(kKeys[0]); ++i) ReadKey(ini, kKeys[i], s);
    return s;
}

void WriteSettings(const Settings& settings, IniFile& ini) {
    for (const KeyDef& def : kKeys) {
        int32_t value = 0;
        if (def.integer) {
            value = settings.*def.integer;
        } else if (def.boolean) {
            value = (settings.*def.boolean) ? 1 : 0;
        } else {
            value = settings.Setting_Date_OP[static_cast<std::size_t>(def.dateIndex)] ? 1 : 0;
        }
        ini.Set(def.section, def.key, std::to_string(value));
    }
}

}  // namespace core
