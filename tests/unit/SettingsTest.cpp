// Settings: integer parsing, reading with defaults, writing in table order.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "IniTestUtil.h"
#include "core/Settings.h"

namespace {

using core::IniFile;
using core::ParseIniInteger;
using core::ReadSettings;
using core::Settings;
using core::WriteSettings;
using initest::kFields;

// A value no row parses to, so a fallback is told apart from a parsed number.
constexpr int32_t kFallback = -777;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Decimal may carry one sign and leading zeros and must fit int32_t; hex needs 0x or 0X, no sign
// and 1 to 8 digits, and is read as a 32-bit pattern, so 0x80000000 is kMin and 0xFFFFFFFF is -1;
// a ninth digit, spaces, stray characters or an embedded NUL give the fallback, as do no text and
// empty text.
TEST(ParseIniInteger, Table) {
    const struct {
        std::optional<std::string> text;
        int32_t expected;
    } cases[] = {
        {std::nullopt, kFallback},
        {"", kFallback},
        {"0", 0},
        {"12", 12},
        {"+12", 12},
        {"-12", -12},
        {"007", 7},
        {"-0", 0},
        {"99", 99},
        {"-1200", -1200},
        {"2147483647", kMax},
        {"2147483648", kFallback},
        {"-2147483648", kMin},
        {"-2147483649", kFallback},
        {"99999999999999999999999999", kFallback},
        {"0x10", 16},
        {"0X1f", 31},
        {"0xA", 10},
        {"0x00000010", 16},
        {"0x7FFFFFFF", kMax},
        {"0x80000000", kMin},
        {"0xFFFFFFFF", -1},
        {"0xfffffffe", -2},
        {"0x123456789", kFallback},  // nine digits
        {"0x000000001", kFallback},
        {"0xG", kFallback},
        {"0x1G", kFallback},
        {"0x-1", kFallback},
        {"0x", kFallback},  // not longer than two characters
        {"0X", kFallback},
        {"-0x10", kFallback},
        {"00x10", kFallback},
        {"abc", kFallback},
        {"true", kFallback},
        {"1.5", kFallback},
        {"12abc", kFallback},
        {"-", kFallback},
        {"+", kFallback},
        {"+-1", kFallback},
        {" 12", kFallback},
        {"12 ", kFallback},
        {std::string("1\0", 2), kFallback},
    };
    for (const auto& c : cases) {
        // nullopt is printed as a word and texts in quotes, so empty and space-padded rows show up
        // in a failure.
        EXPECT_EQ(ParseIniInteger(c.text, kFallback), c.expected) << (c.text ? "\"" + *c.text + "\"" : "nullopt");
    }
}

// An empty file reads to exactly Settings{}, so the reading defaults and the member defaults
// agree; the named fields pin the non-zero ones, Top and Left at 10, with OP1 and OP_SOUND on.
TEST(Settings, DefaultsFromAnEmptyFile) {
    const Settings s = ReadSettings(IniFile{});
    EXPECT_EQ(s, Settings{});
    EXPECT_EQ(s.Main_Top, 10);
    EXPECT_EQ(s.Main_Left, 10);
    EXPECT_TRUE(s.Setting_OP1);
    EXPECT_TRUE(s.Options_OP_SOUND);
    EXPECT_FALSE(s.Options_OP1);
    EXPECT_FALSE(s.Setting_OP2);
    EXPECT_FALSE(s.Options_OP_OFF);
    for (bool day : s.Setting_Date_OP) EXPECT_FALSE(day);
    EXPECT_EQ(s.Setting_H, 0);
    EXPECT_EQ(s.Setting_VdtTime, 0);
}

TEST(Settings, EqualityComparesEveryField) {
    for (const auto& f : kFields) {
        Settings changed;
        // kFields rows carry section, key, whether the field is a bool, and get/set through int; a
        // bool is flipped with 1 - v and any other field moved by one, so each row changes only
        // its own field.
        f.set(changed, f.isBool ? 1 - f.get(changed) : f.get(changed) + 1);
        // Both != and == are checked, so each operator must look at this field.
        EXPECT_NE(changed, Settings{}) << f.section << "/" << f.key;
        EXPECT_FALSE(changed == Settings{}) << f.section << "/" << f.key;
    }
}

// Hex and negative values read as numbers, the quoted 7 reads as 7, M keeps 99, and a word or an
// empty value falls back to the default 10.
TEST(Settings, ValuesAsTheFileHoldsThem) {
    const Settings s = ReadSettings(IniFile(
        "[Setting]\r\nH=0x10\r\nM=99\r\nVdtTime=-3\r\nCoffeeH1=\"7\"\r\n[Main]\r\nTop=abc\r\nLeft=\r\n"));
    EXPECT_EQ(s.Setting_H, 16);
    EXPECT_EQ(s.Setting_M, 99);  // no range check
    EXPECT_EQ(s.Setting_VdtTime, -3);
    EXPECT_EQ(s.Setting_CoffeeH1, 7);
    EXPECT_EQ(s.Main_Top, 10);  // a word: default
    EXPECT_EQ(s.Main_Left, 10);  // empty: default
}

// A boolean key whose text is not an integer, or is empty, keeps the field's default instead of
// reading as false.
TEST(Settings, UnreadableBooleansGiveTheirDefaults) {
    const Settings s = ReadSettings(IniFile("[Setting]\nOP1=yes\nOP2=on\n[Options]\nOP_SOUND=\nOP_OFF=x\n"));
    EXPECT_TRUE(s.Setting_OP1);
    EXPECT_FALSE(s.Setting_OP2);
    EXPECT_TRUE(s.Options_OP_SOUND);
    EXPECT_FALSE(s.Options_OP_OFF);
}

// Any nonzero integer, negative or hex included, reads as true and is written back as 1; Date_OPn
// keys count from 1, so Date_OP3 is index 2.
TEST(Settings, NonZeroIsTrueAndIsSavedAsOne) {
    IniFile ini("[Setting]\r\nCoffee1=2\r\nDate_OP3=-1\r\nDate_OP4=0x10\r\n");
    const Settings s = ReadSettings(ini);
    EXPECT_TRUE(s.Setting_Coffee1);
    EXPECT_TRUE(s.Setting_Date_OP[2]);
    EXPECT_TRUE(s.Setting_Date_OP[3]);
    WriteSettings(s, ini);
    EXPECT_EQ(ini.Get("Setting", "Coffee1"), "1");
    EXPECT_EQ(ini.Get("Setting", "Date_OP3"), "1");
    EXPECT_EQ(ini.Get("Setting", "Date_OP4"), "1");
    // Keys already in the file are rewritten in place: the first 46 bytes are the section line and
    // the three key lines, 11 + 11 + 12 + 12.
    EXPECT_EQ(ini.Bytes().substr(0, 46), "[Setting]\r\nCoffee1=1\r\nDate_OP3=1\r\nDate_OP4=1\r\n");
}

// Negative and extreme values are written as plain signed decimal and read back equal.
TEST(Settings, NegativeLeftRoundTrips) {
    IniFile ini("[Main]\r\nLeft=-1200\r\n");
    Settings s = ReadSettings(ini);
    EXPECT_EQ(s.Main_Left, -1200);
    WriteSettings(s, ini);
    EXPECT_EQ(ini.Get("Main", "Left"), "-1200");
    EXPECT_EQ(ReadSettings(ini), s);

    s.Main_Top = kMin;
    s.Main_Left = kMax;
    IniFile fresh;
    WriteSettings(s, fresh);
    EXPECT_EQ(fresh.Get("Main", "Top"), "-2147483648");
    EXPECT_EQ(ReadSettings(fresh), s);
}

// Both actions off are kept as written; neither is switched back on when read or written.
TEST(Settings, ScheduledActionsBothOffStayOff) {
    IniFile ini("[Setting]\r\nOP1=0\r\nOP2=0\r\n");
    const Settings s = ReadSettings(ini);
    EXPECT_FALSE(s.Setting_OP1);
    EXPECT_FALSE(s.Setting_OP2);
    WriteSettings(s, ini);
    EXPECT_EQ(ini.Get("Setting", "OP1"), "0");
    EXPECT_EQ(ini.Get("Setting", "OP2"), "0");
    const Settings again = ReadSettings(ini);
    EXPECT_FALSE(again.Setting_OP1);
    EXPECT_FALSE(again.Setting_OP2);
}

// Options/OP1 and Setting/OP1 are told apart by section, whichever comes first; a missing
// Setting/OP1 keeps its default of true while Options/OP1 is still read.
TEST(Settings, TheTwoOP1KeysAreIndependent) {
    Settings s = ReadSettings(IniFile("[Options]\r\nOP1=1\r\n[Setting]\r\nOP1=0\r\n"));
    EXPECT_TRUE(s.Options_OP1);
    EXPECT_FALSE(s.Setting_OP1);
    s = ReadSettings(IniFile("[Setting]\r\nOP1=1\r\n[Options]\r\nOP1=0\r\n"));
    EXPECT_FALSE(s.Options_OP1);
    EXPECT_TRUE(s.Setting_OP1);
    s = ReadSettings(IniFile("[Options]\r\nOP1=1\r\n"));
    EXPECT_TRUE(s.Options_OP1);
    EXPECT_TRUE(s.Setting_OP1);  // its own default

    Settings w;
    w.Options_OP1 = true;
    w.Setting_OP1 = false;
    IniFile ini;
    WriteSettings(w, ini);
    EXPECT_EQ(ini.Get("Options", "OP1"), "1");
    EXPECT_EQ(ini.Get("Setting", "OP1"), "0");
    EXPECT_EQ(ReadSettings(ini), w);
}

// A record with every field away from its default.
Settings Distinct() {
    Settings s;
    s.Main_Top = 120;
    s.Main_Left = -1200;
    // An uneven pattern, so reversing or shifting the box order changes the written file.
    s.Setting_Date_OP = {true, false, true, true, false, false, true};
    s.Options_OP1 = true;
    s.Options_OP_OFF = true;
    s.Setting_OP1 = false;
    s.Setting_OP2 = true;
    s.Setting_H = 23;
    s.Setting_M = 59;
    s.Setting_Coffee1 = true;
    s.Setting_CoffeeH1 = 10;
    s.Setting_CoffeeM1 = 30;
    s.Setting_Coffee2 = true;
    s.Setting_CoffeeH2 = 15;
    s.Setting_CoffeeM2 = 5;
    s.Setting_VdtTime = 45;
    s.Options_OP_SOUND = false;
    return s;
}

// From an empty file the layout is fixed: sections Main, Setting, Options, keys in the table's
// order, CRLF line ends, booleans as 0 or 1.
TEST(Settings, SaveFromScratchHasTheTableLayout) {
    IniFile ini;
    WriteSettings(Settings{}, ini);
    EXPECT_EQ(ini.Bytes(),
              "[Main]\r\nTop=10\r\nLeft=10\r\n"
              "[Setting]\r\nDate_OP1=0\r\nDate_OP2=0\r\nDate_OP3=0\r\nDate_OP4=0\r\nDate_OP5=0\r\nDate_OP6=0\r\n"
              "Date_OP7=0\r\nOP1=1\r\nOP2=0\r\nH=0\r\nM=0\r\nCoffee1=0\r\nCoffeeH1=0\r\nCoffeeM1=0\r\n"
              "Coffee2=0\r\nCoffeeH2=0\r\nCoffeeM2=0\r\nVdtTime=0\r\n"
              "[Options]\r\nOP1=0\r\nOP_OFF=0\r\nOP_SOUND=1\r\n");

    IniFile other;
    WriteSettings(Distinct(), other);
    EXPECT_EQ(other.Bytes(),
              "[Main]\r\nTop=120\r\nLeft=-1200\r\n"
              "[Setting]\r\nDate_OP1=1\r\nDate_OP2=0\r\nDate_OP3=1\r\nDate_OP4=1\r\nDate_OP5=0\r\nDate_OP6=0\r\n"
              "Date_OP7=1\r\nOP1=0\r\nOP2=1\r\nH=23\r\nM=59\r\nCoffee1=1\r\nCoffeeH1=10\r\nCoffeeM1=30\r\n"
              "Coffee2=1\r\nCoffeeH2=15\r\nCoffeeM2=5\r\nVdtTime=45\r\n"
              "[Options]\r\nOP1=1\r\nOP_OFF=1\r\nOP_SOUND=0\r\n");
    EXPECT_EQ(ReadSettings(other), Distinct());
}

TEST(Settings, LoadOrderDoesNotMatterForValues) {
    const Settings expected = Distinct();
    IniFile canonical;
    WriteSettings(expected, canonical);
    // Keys out of order, section and key names in other letter case, spaces around = and before a
    // key, and bare LF endings all read to the same values.
    const IniFile scrambled(
        "[options]\nop_sound=0\nOP_OFF = 1\n  op1=1\n"
        "[SETTING]\nVdtTime=45\nCoffeeM2=5\nCoffeeH2=15\nCoffee2=1\nCoffeeM1=30\nCoffeeH1=10\nCoffee1=1\n"
        "M=59\nH=23\nOP2=1\nOP1=0\nDate_OP7=1\nDate_OP6=0\nDate_OP5=0\nDate_OP4=1\nDate_OP3=1\nDate_OP2=0\n"
        "Date_OP1=1\n"
        "[main]\nLeft=-1200\nTop=120\n");
    EXPECT_EQ(ReadSettings(canonical), expected);
    EXPECT_EQ(ReadSettings(scrambled), expected);
}

// A second write of the same record changes no byte, even after the hand-made comment and the
// spaced H line passed through the first write; writing back what was read changes none either.
TEST(Settings, WritingTwiceIsByteIdentical) {
    IniFile ini("; hand-made\n[Setting]\nH = 4\n");
    WriteSettings(Distinct(), ini);
    const std::string once = ini.Bytes();
    WriteSettings(Distinct(), ini);
    EXPECT_EQ(ini.Bytes(), once);
    WriteSettings(ReadSettings(ini), ini);
    EXPECT_EQ(ini.Bytes(), once);
}

TEST(Settings, HandEditedFileKeepsItsUnrelatedLines) {
    const std::string before =
        "; Hinomado 1.03\r\n"
        "[Main]\r\n"
        "Top = 10   ; comment-looking value\r\n"
        "Left=0x20\r\n"
        "WindowState=normal\r\n"
        "\r\n"
        "; daily schedule\r\n"
        "[Setting]\r\n"
        "  H = 22\r\n"
        "M=30\r\n"
        "Date_OP2=1\r\n"
        "\r\n"
        "[Plugins]\r\n"
        "Top=1\r\n";
    IniFile ini(before);
    Settings s = ReadSettings(ini);
    EXPECT_EQ(s.Main_Top, 10);  // "10   ; comment-looking value" is no number
    EXPECT_EQ(s.Main_Left, 32);
    EXPECT_EQ(s.Setting_H, 22);
    EXPECT_TRUE(s.Setting_Date_OP[1]);

    s.Setting_M = 45;
    WriteSettings(s, ini);
    // Unrelated lines, comments, blank lines and the Plugins section with its own Top stay; a
    // changed value keeps the text up to = and gets the new decimal (Top =10, Left=32); the
    // unchanged "  H = 22" stays as it was; Setting's missing keys follow its last key line in
    // table order, and the missing Options section goes at the end.
    EXPECT_EQ(ini.Bytes(),
              "; Hinomado 1.03\r\n"
              "[Main]\r\n"
              "Top =10\r\n"
              "Left=32\r\n"
              "WindowState=normal\r\n"
              "\r\n"
              "; daily schedule\r\n"
              "[Setting]\r\n"
              "  H = 22\r\n"
              "M=45\r\n"
              "Date_OP2=1\r\n"
              "Date_OP1=0\r\nDate_OP3=0\r\nDate_OP4=0\r\nDate_OP5=0\r\nDate_OP6=0\r\nDate_OP7=0\r\n"
              "OP1=1\r\nOP2=0\r\nCoffee1=0\r\nCoffeeH1=0\r\nCoffeeM1=0\r\nCoffee2=0\r\nCoffeeH2=0\r\n"
              "CoffeeM2=0\r\nVdtTime=0\r\n"
              "\r\n"
              "[Plugins]\r\n"
              "Top=1\r\n"
              "[Options]\r\nOP1=0\r\nOP_OFF=0\r\nOP_SOUND=1\r\n");
    // The rewritten file reads back to the changed record, M = 45 included.
    EXPECT_EQ(ReadSettings(ini), s);
}

TEST(Settings, TableOfTheTestsMatchesTheWrittenFile) {
    // Every key of the test table is written, under its own section, holding its field.
    const Settings s = Distinct();
    IniFile ini;
    WriteSettings(s, ini);
    // Each value is compared with std::to_string of the field through the table's get, so booleans
    // must appear as 0 or 1.
    for (const auto& f : kFields) {
        EXPECT_EQ(ini.Get(f.section, f.key), std::to_string(f.get(s))) << f.section << "/" << f.key;
    }
}

}  // namespace
