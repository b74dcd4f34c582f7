#pragma once
// An INI (profile) file held in memory as its raw bytes: read the way the Windows profile functions
// read, written by changing one line in place so every other byte of the file survives a save.

#include <optional>
#include <string>
#include <string_view>

namespace core {

class IniFile {
public:
    IniFile() = default;
    // The file's bytes exactly as read from disk (any encoding mark included).
    explicit IniFile(std::string bytes);

    // The value of section/key (names matched without regard to ASCII case), trimmed of blanks,
    // one pair of surrounding quotes removed, at most 2047 characters; nullopt when the section or
    // key is missing. The first of duplicate keys wins.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Sets section/key to value: the existing line of the key is changed in place; a missing key is
    // added at the end of its section, a missing section at the end of the file.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes after the writes made so far.
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace core
