#pragma once
// The settings record: one field per key of the INI file, named Section_Key, with the defaults that a
// missing file, section, key or unreadable value yields.

#include <array>
#include <cstdint>

#include "core/IniFile.h"

namespace core {

struct Settings {
    int32_t Main_Top = 10;
    int32_t Main_Left = 10;
    std::array<bool, 7> Setting_Date_OP{};  // Date_OP1 (Sunday) .. Date_OP7 (Saturday)
    int32_t Setting_H = 0;
    int32_t Setting_M = 0;
    bool Options_OP1 = false;      // force option
    bool Setting_OP1 = true;       // scheduled action: shutdown
    bool Setting_OP2 = false;      // scheduled action: standby
    bool Options_OP_OFF = false;   // screen saver off while a countdown or reminder window is up
    bool Options_OP_SOUND = true;  // sound when a countdown or reminder window opens
    bool Setting_Coffee1 = false;
    bool Setting_Coffee2 = false;
    int32_t Setting_CoffeeH1 = 0;
    int32_t Setting_CoffeeM1 = 0;
    int32_t Setting_CoffeeH2 = 0;
    int32_t Setting_CoffeeM2 = 0;
    int32_t Setting_VdtTime = 0;

    bool operator==(const Settings&) const;
    bool operator!=(const Settings& o) const { return !(*this == o); }
};

// Reads one integer value: "0x"/"0X" followed by hex digits (text longer than two characters), else
// decimal with an optional sign; anything else (empty, words, fractions, out of 32-bit range) gives
// fallback.
int32_t ParseIniInteger(const std::optional<std::string>& text, int32_t fallback);

// Fills a record from the file in the load order: Main/Left, Main/Top, then the other keys in table
// order. No range check.
Settings ReadSettings(const IniFile& ini);

// Writes all 23 keys in table order (integers as decimal text, booleans as "0"/"1").
void WriteSettings(const Settings& settings, IniFile& ini);

}  // namespace core
