#pragma once
// An INI (profile) file held in memory as its raw bytes: read the way the Windows profile functions
// read, written by changing one line in place so every other byte of the file survives a save.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextEncoding.h"

namespace core {

namespace detail {
// One section header or key line of an IniFile. Positions count units of the file's encoding (see
// TextEncoding.h): the line's text is [begin, end), the next line starts at `next` (== end: the last
// line, without a line ending), the name is [nameBegin, nameEnd), a key line's first '=' is at
// `equals` (== end when it has none).
struct IniLine {
    std::size_t begin = 0, end = 0, next = 0;
    std::size_t nameBegin = 0, nameEnd = 0;
    std::size_t equals = 0;
    bool isSection = false;
};
}  // namespace detail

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
    // Replaces units [at, at + removed) by `text` and brings layout_ and lines_ up to date.
    void Splice(std::size_t at, std::size_t removed, std::string_view text);

    std::string bytes_;
    text::Layout layout_;                 // where the units of bytes_ are
    std::vector<detail::IniLine> lines_;  // every header and key line of bytes_, in file order
    std::string_view lineEnding_ = "\r\n";  // the file's first line ending (a literal), for new lines
};

}  // namespace core
