// Fuzz-style checks of IniFile + Settings over generated, mangled and junk files (deterministic seed):
// reading never crashes, every value is what the file holds or the documented default, and a save
// followed by a load gives back the record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "IniTestUtil.h"
#include "core/IniFile.h"
#include "core/Settings.h"

namespace {

using core::IniFile;
using core::ParseIniInteger;
using core::ReadSettings;
using core::Settings;
using core::WriteSettings;
using initest::DefaultOf;
using initest::Field;
using initest::kFields;

// splitmix64: the same numbers on every platform and standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // Each call moves the state once by a fixed odd step and then mixes it. Every case depends on
    // the whole draw sequence, so adding, removing or reordering any rng call changes all later
    // cases.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Below(0) returns 0 without drawing, so an empty range does not move the stream. Taking the
    // result modulo n leaves a slight bias towards small values.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
    // True with probability percent/100. For example, Chance(85) holds when Below(100) falls in
    // 0..84.
    bool Chance(int percent) { return Below(100) < static_cast<std::size_t>(percent); }
    // N is deduced from the array type, so only real arrays are accepted, never pointers.
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

private:
    uint64_t state_;
};

enum class Enc { Plain, Utf8Bom, Utf16LE, Utf16BE };

// Text as units: bytes for the 8-bit encodings, UTF-16 code units otherwise.
using Units = std::u16string;

// Writes the mark first, then each unit. The 8-bit encodings keep only the low byte, so callers
// limit units to 0xFF for them; UTF-16 writes two bytes in LE or BE order.
std::string Encode(const Units& units, Enc enc) {
    std::string out;
    switch (enc) {
        case Enc::Plain: break;
        case Enc::Utf8Bom: out = initest::kUtf8Bom; break;
        case Enc::Utf16LE: out = "\xFF\xFE"; break;
        case Enc::Utf16BE: out = "\xFE\xFF"; break;
    }
    for (char16_t u : units) {
        const char lo = static_cast<char>(u & 0xFF);
        const char hi = static_cast<char>(u >> 8);
        if (enc == Enc::Plain || enc == Enc::Utf8Bom) {
            out += lo;
        } else if (enc == Enc::Utf16LE) {
            out += lo;
            out += hi;
        } else {
            out += hi;
            out += lo;
        }
    }
    return out;
}

// Each ASCII character becomes one unit of the same value.
Units U(const std::string& ascii) { return Units(ascii.begin(), ascii.end()); }

std::string Blanks(Rng& rng) {
    // Three of the seven picks are empty, so most names and values carry no padding.
    static const char* const kBlanks[] = {"", "", "", " ", "\t", "  ", " \t "};
    return rng.Pick(kBlanks);
}

std::string RandomCase(Rng& rng, std::string name) {
    // Mode 0 keeps the case, 1 makes it upper, 2 makes it lower, and 3 flips a coin for each
    // character. Only ASCII letters change.
    const int mode = static_cast<int>(rng.Below(4));
    for (char& c : name) {
        const bool upper = mode == 1 || (mode == 3 && rng.Chance(50));
        const bool lower = mode == 2 || (mode == 3 && !upper);
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

int32_t RandomInt(Rng& rng) {
    switch (rng.Below(6)) {
        case 0: return static_cast<int32_t>(rng.Below(100));
        case 1: return -static_cast<int32_t>(rng.Below(3000));
        case 2: return INT32_MIN;
        case 3: return INT32_MAX;
        // This covers the whole 32-bit range without signed overflow. A draw of 0 gives INT32_MIN,
        // and 0xFFFFFFFF gives INT32_MAX.
        default: return static_cast<int32_t>(static_cast<int64_t>(rng.Next() % 0x100000000ull) - 0x80000000ll);
    }
}

int32_t RandomBool(Rng& rng) {
    static const int32_t kOthers[] = {2, -1, 255, 0x10};
    // Mostly 0 or 1. Now and then another nonzero value appears, which ExpectedFromFile reads back
    // as 1.
    return rng.Chance(85) ? static_cast<int32_t>(rng.Below(2)) : rng.Pick(kOthers);
}

std::string Hex(uint32_t bits, bool upper, bool pad) {
    static const char* const kDigits[] = {"0123456789abcdef", "0123456789ABCDEF"};
    std::string out;
    // The do/while makes 0 give "0". Digits are inserted at the front, lowest nibble first.
    do {
        out.insert(out.begin(), kDigits[upper][bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    // A 32-bit value never needs more than 8 digits, so 8 - out.size() cannot go below zero.
    if (pad) out.insert(0, 8 - out.size(), '0');
    return out;
}

// `v` written in one of the forms ParseIniInteger reads.
std::string ReadableText(Rng& rng, int32_t v) {
    std::string text;
    if (rng.Chance(30)) {
        // A negative value is written as its two's-complement bits. For example, -5 gives
        // "0xfffffffb", or "0XFFFFFFFB" in upper case.
        text = (rng.Chance(50) ? "0x" : "0X") + Hex(static_cast<uint32_t>(v), rng.Chance(50), rng.Chance(30));
    } else {
        text = std::to_string(v);
        // For a negative value the zeros go after the sign, so -12 becomes "-0012".
        if (rng.Chance(20)) text.insert(v < 0 ? 1 : 0, "00");
        if (v >= 0 && rng.Chance(20)) text.insert(0, "+");
    }
    if (rng.Chance(15)) {
        const char quote = rng.Chance(50) ? '"' : '\'';
        text = quote + text + quote;
    }
    return text;
}

std::string UnreadableText(Rng& rng) {
    static const char* const kJunk[] = {"",    "abc", "1.5",         "12abc",       "-",    "+",     "0x",
                                        "0x123456789", "99999999999", "0xZZ", "\"12'", "1 2", "\"\"", "- 1"};
    // The generator records no value for these lines, so the test requires ParseIniInteger to give
    // the default for each one.
    return rng.Pick(kJunk);
}

// A junk line that is no key of ours: a comment (any units but line breaks), a blank line, an unknown key.
Units JunkLine(Rng& rng, char16_t maxUnit) {
    // Case 0 builds a comment of random units up to maxUnit. CR and LF become '=' so the comment
    // stays on one line. Case 3 is a comment that looks like one of our keys.
    switch (rng.Below(4)) {
        case 0: {
            Units line = U(Blanks(rng) + ";");
            const std::size_t n = rng.Below(24);
            for (std::size_t i = 0; i < n; ++i) {
                char16_t u = static_cast<char16_t>(rng.Below(static_cast<std::size_t>(maxUnit) + 1));
                if (u == '\r' || u == '\n') u = '=';
                line += u;
            }
            return line;
        }
        case 1: return U(Blanks(rng));
        case 2: {
            static const char* const kUnknown[] = {"WindowState=normal", "Top2=5", "Date_OP8=1", "OP3 = 1", "Foo"};
            return U(Blanks(rng) + rng.Pick(kUnknown));
        }
        default: return U("; Top=1234");
    }
}

struct Generated {
    std::string bytes;
    Settings expected;
    Enc enc;
};

// A settings file in a random layout, and the record it should load as.
Generated Generate(Rng& rng) {
    Generated g;
    static const Enc kEncs[] = {Enc::Plain, Enc::Plain, Enc::Plain, Enc::Utf8Bom, Enc::Utf16LE, Enc::Utf16BE};
    g.enc = rng.Pick(kEncs);
    const char16_t maxUnit = (g.enc == Enc::Utf16LE || g.enc == Enc::Utf16BE) ? 0xFFFF : 0xFF;

    std::vector<Units> lines;
    // The lambda keeps adding lines while Chance succeeds, so the count is geometric. At 30% the
    // mean is under half a line.
    const auto junk = [&](int percent) {
        while (rng.Chance(percent)) lines.push_back(JunkLine(rng, maxUnit));
    };

    // Keys before any section are never found.
    if (rng.Chance(30)) lines.push_back(U("Top=1234"));
    if (rng.Chance(30)) lines.push_back(U("OP1 = 0"));
    junk(30);

    std::vector<std::string> sections = {"Main", "Setting", "Options"};
    // Shuffles the section order so that no section is always first.
    for (std::size_t i = sections.size(); i > 1; --i) std::swap(sections[i - 1], sections[rng.Below(i)]);

    bool mainWritten = false;
    for (const std::string& section : sections) {
        // A foreign section that reuses our key names must not affect our values.
        if (rng.Chance(20)) {  // a section of someone else, holding names of ours
            lines.push_back(U("[Plugin]"));
            lines.push_back(U("Top=555"));
            lines.push_back(U("OP1=0"));
            junk(30);
        }
        // This sits before mainWritten is set, so a skipped Main does not count as written.
        if (rng.Chance(5)) continue;  // the whole section missing: its keys give their defaults
        mainWritten = mainWritten || section == "Main";
        // Blanks inside the brackets and random case test that the reader trims and folds header
        // names.
        std::string header = Blanks(rng) + "[" + Blanks(rng) + RandomCase(rng, section) + Blanks(rng) + "]";
        if (rng.Chance(10)) header += " ; note";
        lines.push_back(U(header + Blanks(rng)));
        junk(20);

        std::vector<const Field*> keys;
        for (const Field& f : kFields) {
            if (section == f.section) keys.push_back(&f);
        }
        for (std::size_t i = keys.size(); i > 1; --i) std::swap(keys[i - 1], keys[rng.Below(i)]);

        for (const Field* f : keys) {
            junk(10);
            const std::string name = Blanks(rng) + RandomCase(rng, f->key) + Blanks(rng);
            // Kinds 0-7 leave the key out, 8-15 write it bare, 16-25 give it junk, and 26-99 give
            // it a readable value.
            const int kind = static_cast<int>(rng.Below(100));
            if (kind < 8) continue;  // missing: default
            if (kind < 16) {         // no '=': empty value, default
                lines.push_back(U(name));
            } else if (kind < 26) {  // unreadable: default
                lines.push_back(U(name + "=" + Blanks(rng) + UnreadableText(rng) + Blanks(rng)));
            } else {
                const int32_t v = f->isBool ? RandomBool(rng) : RandomInt(rng);
                lines.push_back(U(name + "=" + Blanks(rng) + ReadableText(rng, v) + Blanks(rng)));
                // Only the readable kind changes expected. Every other kind leaves the default in
                // place.
                f->set(g.expected, v);
            }
            // The duplicate follows a line for the same key, and that earlier line wins, so
            // expected stays the same.
            if (rng.Chance(10)) lines.push_back(U(std::string(f->key) + "=31337"));  // the first one wins
        }
    }
    // This only happens after a real Main section. Without one, this header would be the first
    // Main, and its 31337 values would count.
    if (mainWritten && rng.Chance(15)) {  // a second section of a name is ignored
        lines.push_back(U("[" + RandomCase(rng, "Main") + "]"));
        lines.push_back(U("Top=31337"));
        lines.push_back(U("Left=31337"));
    }

    static const char* const kEols[] = {"\r\n", "\n", "\r"};
    const bool mixed = rng.Chance(15);
    const std::string fileEol = rng.Pick(kEols);
    Units text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // The whole file uses one ending unless mixed is set. The last line ends only 70% of the
        // time.
        if (i + 1 < lines.size() || rng.Chance(70)) text += U(mixed ? rng.Pick(kEols) : fileEol);
    }
    g.bytes = Encode(text, g.enc);
    // A single extra byte leaves half a UTF-16 unit at the end.
    if ((g.enc == Enc::Utf16LE || g.enc == Enc::Utf16BE) && rng.Chance(10)) g.bytes += 'Z';  // truncated unit
    return g;
}

Settings RandomRecord(Rng& rng) {
    Settings s;
    // Booleans are strictly 0 or 1, so a saved and reloaded record can compare equal.
    for (const Field& f : kFields) f.set(s, f.isBool ? static_cast<int32_t>(rng.Below(2)) : RandomInt(rng));
    return s;
}

std::string Mutate(Rng& rng, std::string bytes) {
    static const char kInteresting[] = {'[', ']', '=', ';', '\r', '\n', ' ', '\t', '"', '\'', '0', 'x',
                                        '-', '\0', '\xFF', '\xFE', '\xEF', '\xBB', '\xBF', '\x80'};
    const std::size_t count = 1 + rng.Below(6);
    for (std::size_t m = 0; m < count; ++m) {
        // at ranges over 0..size, so an insert may land at the end. The erase and substr calls
        // clamp their lengths there.
        const std::size_t at = rng.Below(bytes.size() + 1);
        switch (rng.Below(7)) {
            case 0:
                // Only this case needs a guard, since at may equal size.
                if (at < bytes.size()) bytes[at] = static_cast<char>(rng.Below(256));
                break;
            case 1: {
                std::string insert;
                for (std::size_t n = 1 + rng.Below(8); n > 0; --n) {
                    insert += rng.Chance(50) ? rng.Pick(kInteresting) : static_cast<char>(rng.Below(256));
                }
                bytes.insert(at, insert);
                break;
            }
            case 2: bytes.erase(at, 1 + rng.Below(16)); break;
            case 3: bytes.insert(at, bytes.substr(rng.Below(bytes.size() + 1), rng.Below(64))); break;
            case 4: bytes.resize(at); break;
            case 5: {
                static const char* const kMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
                bytes.insert(0, rng.Pick(kMarks));
                break;
            }
            // Dropping up to three leading bytes can break a mark or shift UTF-16 alignment.
            default: bytes.erase(0, rng.Below(4)); break;
        }
    }
    return bytes;
}

std::string Junk(Rng& rng) {
    static const char* const kMarks[] = {"", "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    std::string bytes = rng.Pick(kMarks);
    // Up to 4095 random bytes follow the mark. JunkGivesDefaults checks that they read as all
    // defaults.
    for (std::size_t n = rng.Below(4096); n > 0; --n) {
        char c = static_cast<char>(rng.Below(256));
        if (c == '[') c = ']';  // no '[' byte: no section header in any encoding, so all defaults
        bytes += c;
    }
    return bytes;
}

// What a load must give for one key: the file's value when it reads as an integer, else the default.
int32_t ExpectedFromFile(const std::optional<std::string>& raw, const Field& f) {
    const int32_t value = ParseIniInteger(raw, DefaultOf(f));
    // A boolean field loads any nonzero number as 1.
    return f.isBool ? (value != 0 ? 1 : 0) : value;
}

// Each field is what the file holds or the default, saving and loading gives back the record (the one
// loaded, and a random one), and saving twice changes nothing.
void CheckLoadSaveLoad(const std::string& bytes, Rng& rng, const std::string& what, Settings* loadedOut = nullptr) {
    const IniFile ini(bytes);
    const Settings loaded = ReadSettings(ini);
    if (loadedOut) *loadedOut = loaded;
    for (const Field& f : kFields) {
        const std::optional<std::string> raw = ini.Get(f.section, f.key);
        ASSERT_EQ(f.get(loaded), ExpectedFromFile(raw, f)) << what << ": " << f.section << "/" << f.key;
        if (!raw) {
            // A missing key must load as its default, whatever the parse returns.
            ASSERT_EQ(f.get(loaded), DefaultOf(f)) << what << ": " << f.section << "/" << f.key;
        } else {
            ASSERT_LE(raw->size(), 2047u * 3) << what;  // 2047 units (UTF-8 of UTF-16: up to 3 bytes each)
        }
    }

    // The record loaded, then a random one (which rewrites most lines).
    bool first = true;
    for (const Settings& record : {loaded, RandomRecord(rng)}) {
        // Each record starts from a copy of the original file, not from the previous record's
        // writes.
        IniFile saved = ini;
        WriteSettings(record, saved);
        ASSERT_EQ(ReadSettings(saved), record) << what;
        const std::string once = saved.Bytes();
        if (first) {
            // The second-save check runs only for the record that was loaded.
            WriteSettings(record, saved);
            ASSERT_EQ(saved.Bytes(), once) << what << ": a second save changed the file";
        } else {
            // The file after the writes reads the same when it is loaded afresh (the index kept up to
            // date by the writes agrees with a new one), for our keys and for names that are not ours.
            const IniFile reloaded(saved.Bytes());
            ASSERT_EQ(ReadSettings(reloaded), record) << what;
            for (const char* section : {"Main", "Options", "Plugin"}) {
                for (const char* key : {"Top", "OP1", "WindowState", "Foo"}) {
                    ASSERT_EQ(saved.Get(section, key), reloaded.Get(section, key)) << what << ": " << section << "/" << key;
                }
            }
        }
        first = false;
        // The encoding mark and a truncated last UTF-16 unit survive.
        const std::size_t mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3
                                 : (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) ? 2
                                                                                                                  : 0;
        ASSERT_EQ(once.substr(0, mark), bytes.substr(0, mark)) << what;
        if (mark == 2) {
            ASSERT_EQ(once.size() % 2, bytes.size() % 2) << what;
        }
    }
}

TEST(IniFuzz, GeneratedFilesLoadExactly) {
    // A fixed seed makes failures reproduce. The case number in what identifies the failing input.
    Rng rng(0x48696E6F6D61646Full);
    for (int i = 0; i < 1000; ++i) {
        const Generated g = Generate(rng);
        const std::string what = "generated case " + std::to_string(i);
        Settings loaded;
        CheckLoadSaveLoad(g.bytes, rng, what, &loaded);
        if (HasFatalFailure()) return;
        ASSERT_EQ(loaded, g.expected) << what;
        if (HasFatalFailure()) return;
    }
}

TEST(IniFuzz, MutatedFiles) {
    Rng rng(20240607);
    for (int i = 0; i < 1500; ++i) {
        // After mutation the expected record is unknown, so only the consistency checks in the
        // helper apply.
        const std::string bytes = Mutate(rng, Generate(rng).bytes);
        CheckLoadSaveLoad(bytes, rng, "mutated case " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

TEST(IniFuzz, JunkGivesDefaults) {
    Rng rng(42);
    for (int i = 0; i < 500; ++i) {
        const std::string bytes = Junk(rng);
        const std::string what = "junk case " + std::to_string(i);
        // No '[' byte means no header, so every field takes its default.
        ASSERT_EQ(ReadSettings(IniFile(bytes)), Settings{}) << what;
        CheckLoadSaveLoad(bytes, rng, what);
        if (HasFatalFailure()) return;
    }
}

TEST(IniFuzz, HugeLines) {
    constexpr std::size_t kMB = 1 << 20;
    Settings distinct;
    distinct.Main_Top = -5;
    distinct.Setting_H = 7;
    distinct.Options_OP_SOUND = false;
    IniFile valid;
    // distinct comes from a real write, so its bytes use the writer's own layout.
    WriteSettings(distinct, valid);

    Settings leftFive;
    leftFive.Main_Left = 5;

    const struct {
        const char* what;
        std::string bytes;
        Settings expected;
    } cases[] = {
        {"1 MB value", "[Main]\r\nTop=" + std::string(kMB, '7') + "\r\nLeft=5\r\n", leftFive},
        {"1 MB of one character, no newline", std::string(kMB, 'x'), Settings{}},
        {"1 MB comment, then settings", ";" + std::string(kMB, '#') + "\r\n" + valid.Bytes(), distinct},
        {"1 MB key name without '='", "[Main]\r\n" + std::string(kMB, 'T') + "\r\nLeft=5", leftFive},
        {"1 MB header", "[" + std::string(kMB, 'M') + "]\r\nTop=1\r\n", Settings{}},
        {"1 MB of '[' then settings", std::string(kMB, '[') + "\n" + valid.Bytes(), distinct},
        {"1 MB of NUL", std::string(kMB, '\0'), Settings{}},
        {"1 MB UTF-16 line, then settings",
         initest::Utf16LE(std::string(kMB / 2, 'y') + "\r\n" + valid.Bytes()),
         distinct},
        {"1 MB line inside a section", "[Main]\r\nTop=-5\r\n" + std::string(kMB, '=') + "\r\n" +
                                           valid.Bytes().substr(valid.Bytes().find("[Setting]")),
         distinct},
        {"many short lines", std::string(kMB / 4, '\n') + valid.Bytes(), distinct},
        {"1 MB value cut", "[Main]\r\nTop=\"" + std::string(kMB, ' ') + "12\"\r\n", Settings{}},
    };
    Rng rng(7);
    for (const auto& c : cases) {
        EXPECT_EQ(ReadSettings(IniFile(c.bytes)), c.expected) << c.what;
        // The same rng is shared by all cases, so their random records follow one another in
        // sequence.
        CheckLoadSaveLoad(c.bytes, rng, c.what);
    }
    // The value of a 1 MB line is cut to 2047 characters.
    EXPECT_EQ(IniFile("[S]\nK=" + std::string(kMB, 'v')).Get("S", "K"), std::string(2047, 'v'));
}

}  // namespace
