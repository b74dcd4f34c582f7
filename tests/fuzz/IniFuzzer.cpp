// Coverage-guided fuzzing of the settings file: any bytes are read as an INI file and as the settings
// record, written back, and read again. Built as a libFuzzer target with clang, or with any compiler as
// a replay of the committed corpus (ReplayMain.cpp).
//
// What must hold for every input, beyond "no crash, no sanitizer report":
// - a save of the record loaded gives that record back, and a second save changes no byte;
// - the line index a write keeps up to date agrees with a fresh parse of the written bytes, for our keys
//   and for a section/key/value taken from the input itself;
// - the encoding mark, and the odd last byte of a UTF-16 file, survive a save.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/IniFile.h"
#include "core/Settings.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "ini fuzzer: %s\n", what);
    std::abort();
}

// The names of ours and some that are not, as the program and a user's own lines use them.
constexpr const char* kSections[] = {"Main", "Setting", "Options", "Plugin"};
constexpr const char* kKeys[] = {"Top", "Left", "OP1", "H", "VdtTime", "OP_SOUND", "Foo"};

// Every lookup of a written file agrees with a fresh parse of its bytes.
void CheckIndex(const core::IniFile& written, std::string_view section, std::string_view key) {
    const core::IniFile fresh(written.Bytes());
    Check(written.Get(section, key) == fresh.Get(section, key),
          "a write left the line index behind the bytes");
}

std::size_t MarkLength(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return 3;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return 2;
    return 0;
}

// A record whose every field comes from the input, so writes change most lines.
core::Settings RecordFrom(std::string_view bytes) {
    core::Settings s;
    std::size_t at = 0;
    const auto next = [&]() -> int32_t {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i, ++at)
            v = (v << 8) | (at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u);
        return static_cast<int32_t>(v);
    };
    s.Main_Top = next();
    s.Main_Left = next();
    const int32_t days = next();
    for (std::size_t i = 0; i < s.Setting_Date_OP.size(); ++i) s.Setting_Date_OP[i] = (days >> i) & 1;
    s.Setting_H = next();
    s.Setting_M = next();
    const int32_t flags = next();
    s.Options_OP1 = flags & 1;
    s.Setting_OP1 = flags & 2;
    s.Setting_OP2 = flags & 4;
    s.Options_OP_OFF = flags & 8;
    s.Options_OP_SOUND = flags & 16;
    s.Setting_Coffee1 = flags & 32;
    s.Setting_Coffee2 = flags & 64;
    s.Setting_CoffeeH1 = next();
    s.Setting_CoffeeM1 = next();
    s.Setting_CoffeeH2 = next();
    s.Setting_CoffeeM2 = next();
    s.Setting_VdtTime = next();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const core::IniFile ini(bytes);
    const core::Settings loaded = core::ReadSettings(ini);

    for (const core::Settings& record : {loaded, RecordFrom(bytes)}) {
        core::IniFile saved = ini;
        core::WriteSettings(record, saved);
        Check(core::ReadSettings(saved) == record, "a save did not give its record back");
        Check(core::ReadSettings(core::IniFile(saved.Bytes())) == record, "a saved file read afresh differs");
        const std::string once = saved.Bytes();
        core::WriteSettings(record, saved);
        Check(saved.Bytes() == once, "a second save of the same record changed the file");
        const std::size_t mark = MarkLength(bytes);
        Check(once.compare(0, mark, bytes, 0, mark) == 0, "a save lost the encoding mark");
        if (mark == 2)
            Check(once.size() % 2 == bytes.size() % 2, "a save lost the odd last byte of a UTF-16 file");
        for (const char* section : kSections) {
            for (const char* key : kKeys) CheckIndex(saved, section, key);
        }
    }

    // A write of names and a value from the input itself (split at the first two NUL bytes): whatever
    // they hold, the file stays consistent with its index.
    const std::size_t first = bytes.find('\0');
    const std::size_t second = first == std::string::npos ? first : bytes.find('\0', first + 1);
    if (second != std::string::npos) {
        const std::string_view all(bytes);
        const std::string_view section = all.substr(0, first);
        const std::string_view key = all.substr(first + 1, second - first - 1);
        const std::string_view value = all.substr(second + 1, 64);
        core::IniFile written = ini;
        written.Set(section, key, value);
        CheckIndex(written, section, key);
        for (const char* s : kSections) CheckIndex(written, s, "OP1");
    }
    return 0;
}
