#include "core/IniFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/TextEncoding.h"

// How the file is read (after the profile functions of Windows; Wine's kernel32 profile.c is the public
// reference for the details):
// - The bytes are a run of units: 8-bit bytes (a UTF-8 mark skipped) or UTF-16 code units after an
//   FF FE / FE FF mark (see TextEncoding.h). Every rule below is about units, so a UTF-16 file is read
//   and written in its own encoding; a value read from one comes back as UTF-8.
// - A line ends at "\r\n", "\n" or a lone "\r"; the last line may have no ending. Blanks are space and
//   tab. NUL and every other unit are ordinary characters.
// - A line whose first non-blank is ';' is a comment; a line of blanks is empty; both are skipped.
// - A line whose first non-blank is '[' and that has a ']' is a section header: the name runs from
//   after the '[' to the last ']' of the line, blanks around it trimmed (anything after that ']' is
//   ignored). A '[' line without any ']' is not a header (Wine reads it as a key line).
// - Any other line is a key line: "key=value" split at the first '=', blanks around both trimmed; a
//   line without '=' is a key whose value is empty. Key lines before the first header belong to no
//   section and are never found.
// - Names are compared without regard to ASCII case, after trimming blanks off the requested names.
// - The first of duplicate keys of a section wins.
// - Duplicate sections: like Wine's PROFILE_Find, only the FIRST section of a name is used, for reading
//   and for writing. A key that only occurs in a later section of the same name is not found, and
//   writing it adds it to the first section.
// - Reading a value removes one pair of matching surrounding quotes ("..." or '...', at least two
//   characters), then cuts it to 2047 units (what a 2048-character buffer returns).
//
// How the file is written (Set): only the line of the key changes, from after its '=' to its line
// ending; a key line without '=' gets "=value" appended. When the line already holds exactly the new
// value (blanks around it aside) nothing changes, as with Wine ("no change needed"). A missing key goes
// right after the last key line of its section (before the blank lines and comments that end the
// section), or right after the header of a section without keys. A missing section goes at the end of
// the file. New lines use the file's first line ending ("\r\n" when it has none). Carriage returns and
// line feeds in the section, key or value are written as spaces so a write never adds extra lines.
//
// The header and key lines are indexed once (lines_); a write splices the bytes and parses again only
// the lines it touched, so reads and writes stay cheap on large files (1 MB lines, many lines).

namespace core {

namespace {

using detail::IniLine;

constexpr std::size_t kMaxValueLength = 2047;

bool IsBlank(uint32_t u) { return u == ' ' || u == '\t'; }
bool IsBreak(uint32_t u) { return u == '\r' || u == '\n'; }
uint32_t AsciiLower(uint32_t u) { return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// Text to be written into the file: line breaks become spaces.
std::string Flatten(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (IsBreak(static_cast<unsigned char>(c))) c = ' ';
    }
    return out;
}

// The units of a file's bytes, with the searches the parser needs (tight loops per encoding, as they
// run over whole files).
class Units {
public:
    Units(std::string_view bytes, const text::Layout& layout)
        : bytes_(bytes), layout_(layout), data_(reinterpret_cast<const unsigned char*>(bytes.data()) + layout.begin) {}

    std::size_t size() const { return layout_.unitCount; }
    uint32_t operator[](std::size_t i) const {
        switch (layout_.encoding) {
            case text::Encoding::Bytes: return data_[i];
            case text::Encoding::Utf16LE: return data_[2 * i] | (uint32_t{data_[2 * i + 1]} << 8);
            case text::Encoding::Utf16BE: return (uint32_t{data_[2 * i]} << 8) | data_[2 * i + 1];
        }
        return 0;
    }

    // The first unit in [from, to) that `match` accepts (given ASCII values only), else `to`.
    template <typename Match>
    std::size_t FindIf(std::size_t from, std::size_t to, Match match) const {
        switch (layout_.encoding) {
            case text::Encoding::Bytes:
                for (std::size_t i = from; i < to; ++i) {
                    if (match(data_[i])) return i;
                }
                return to;
            case text::Encoding::Utf16LE:
                for (std::size_t i = from; i < to; ++i) {
                    if (data_[2 * i + 1] == 0 && match(data_[2 * i])) return i;
                }
                return to;
            case text::Encoding::Utf16BE:
                for (std::size_t i = from; i < to; ++i) {
                    if (data_[2 * i] == 0 && match(data_[2 * i + 1])) return i;
                }
                return to;
        }
        return to;
    }
    std::size_t FindBreak(std::size_t from) const {
        return FindIf(from, size(), [](unsigned char c) { return c == '\r' || c == '\n'; });
    }
    std::size_t Find(std::size_t from, std::size_t to, char wanted) const {
        return FindIf(from, to, [wanted](unsigned char c) { return c == static_cast<unsigned char>(wanted); });
    }

    std::string Decode(std::size_t first, std::size_t last) const {
        return text::DecodeUnits(bytes_, layout_, first, last);
    }

    // Units [first, last) equal `name` without regard to ASCII case.
    bool NameEquals(std::size_t first, std::size_t last, std::string_view name) const {
        // A unit is one byte, or decodes to at least one byte of UTF-8.
        const std::size_t count = last - first;
        if (count > name.size()) return false;
        if (count == name.size()) {  // then only units of one byte each (ASCII, in UTF-16) can match
            const uint32_t limit = layout_.encoding == text::Encoding::Bytes ? 0x100 : 0x80;
            for (std::size_t i = 0; i < count; ++i) {
                const uint32_t unit = (*this)[first + i];
                if (unit >= limit || AsciiLower(unit) != AsciiLower(static_cast<unsigned char>(name[i]))) return false;
            }
            return true;
        }
        // Fewer UTF-16 units than bytes: only a name with non-ASCII text can match.
        if (layout_.encoding == text::Encoding::Bytes) return false;
        if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            return false;
        }
        return AsciiEqualNoCase(Decode(first, last), name);
    }

    // The first line ending of the file, "\r\n" when it has none.
    std::string_view FirstLineEnding() const {
        const std::size_t i = FindBreak(0);
        if (i == size()) return "\r\n";
        if ((*this)[i] == '\n') return "\n";
        return (i + 1 < size() && (*this)[i + 1] == '\n') ? "\r\n" : "\r";
    }

    bool EndsWithLineBreak() const { return size() > 0 && IsBreak((*this)[size() - 1]); }

    void Trim(std::size_t& first, std::size_t& last) const {
        while (first < last && IsBlank((*this)[first])) ++first;
        while (last > first && IsBlank((*this)[last - 1])) --last;
    }

private:
    std::string_view bytes_;
    text::Layout layout_;
    const unsigned char* data_;
};

// Parses the lines that start in [from, to) (`from` at the start of a line) and returns their headers
// and key lines. A line starting before `to` is read to its end.
std::vector<IniLine> ParseLines(const Units& u, std::size_t from, std::size_t to) {
    std::vector<IniLine> out;
    for (std::size_t pos = from; pos < to && pos < u.size();) {
        IniLine line;
        line.begin = pos;
        line.end = u.FindBreak(pos);
        line.next = line.end;
        if (line.next < u.size()) {
            line.next += (u[line.next] == '\r' && line.next + 1 < u.size() && u[line.next + 1] == '\n') ? 2 : 1;
        }
        pos = line.next;  // always > line.begin: a line holds a unit or a line ending

        std::size_t first = line.begin, last = line.end;
        u.Trim(first, last);
        if (first == last || u[first] == ';') continue;  // empty line or comment
        if (u[first] == '[' && u.Find(first + 1, last, ']') < last) {
            std::size_t close = last;  // the last ']' of the line
            while (u[close - 1] != ']') --close;
            line.isSection = true;
            line.nameBegin = first + 1;
            line.nameEnd = close - 1;
            line.equals = line.end;
        } else {
            line.equals = u.Find(first, last, '=');
            line.nameBegin = first;
            line.nameEnd = line.equals < last ? line.equals : last;
            if (line.equals == last) line.equals = line.end;
        }
        u.Trim(line.nameBegin, line.nameEnd);
        out.push_back(line);
    }
    return out;
}

struct Location {
    bool sectionFound = false;
    std::size_t anchor = 0;  // the last header or key line of the section: a missing key goes after it
    std::optional<std::size_t> key;
};

// Finds the first section named `section` and in it the first key named `key` (indexes into lines).
Location Locate(const Units& u, const std::vector<IniLine>& lines, std::string_view section, std::string_view key) {
    Location loc;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines[i];
        if (line.isSection) {
            if (loc.sectionFound) break;  // later sections of the same name are ignored, as in Wine
            if (u.NameEquals(line.nameBegin, line.nameEnd, section)) {
                loc.sectionFound = true;
                loc.anchor = i;
            }
        } else if (loc.sectionFound) {
            loc.anchor = i;
            if (u.NameEquals(line.nameBegin, line.nameEnd, key)) {
                loc.key = i;
                break;
            }
        }
    }
    return loc;
}

// The value of a key line, blanks trimmed, as units [first, last).
void ValueOf(const Units& u, const IniLine& line, std::size_t& first, std::size_t& last) {
    first = last = line.end;
    if (line.equals < line.end) {
        first = line.equals + 1;
        u.Trim(first, last);
    }
}

}  // namespace

IniFile::IniFile(std::string bytes) : bytes_(std::move(bytes)), layout_(text::DetectLayout(bytes_)) {
    const Units u(bytes_, layout_);
    lines_ = ParseLines(u, 0, u.size());
    lineEnding_ = u.FirstLineEnding();
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const Units u(bytes_, layout_);
    const Location loc = Locate(u, lines_, TrimBlanks(section), TrimBlanks(key));
    if (!loc.key) return std::nullopt;
    std::size_t first = 0, last = 0;
    ValueOf(u, lines_[*loc.key], first, last);
    if (last - first >= 2) {
        const uint32_t quote = u[first];
        if ((quote == '"' || quote == '\'') && u[last - 1] == quote) {
            ++first;
            --last;
        }
    }
    last = std::min(last, first + kMaxValueLength);
    return u.Decode(first, last);
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionName = Flatten(TrimBlanks(section));
    const std::string keyName = Flatten(TrimBlanks(key));
    const std::string newValue = Flatten(value);

    const Units u(bytes_, layout_);
    const Location loc = Locate(u, lines_, sectionName, keyName);
    if (loc.key) {
        const IniLine line = lines_[*loc.key];
        if (line.equals < line.end) {
            std::size_t first = 0, last = 0;
            ValueOf(u, line, first, last);
            // (A unit decodes to at least one byte, so a longer run cannot be equal.)
            if (last - first <= newValue.size() && u.Decode(first, last) == newValue) return;  // no change needed
            Splice(line.equals + 1, line.end - (line.equals + 1), newValue);
        } else {
            Splice(line.end, 0, "=" + newValue);
        }
        return;
    }
    // New lines never change the first line ending: they go after one, or are the first ones and use
    // "\r\n" themselves, so the one found when the bytes came in holds.
    const std::string eol(lineEnding_);
    const std::string keyLine = keyName + "=" + newValue + eol;
    if (loc.sectionFound) {
        const IniLine anchor = lines_[loc.anchor];
        // An anchor without a line ending is the last line of the file: end it first.
        Splice(anchor.next, 0, anchor.next == anchor.end ? eol + keyLine : keyLine);
    } else {
        const std::string start = (u.size() > 0 && !u.EndsWithLineBreak()) ? eol : std::string();
        Splice(u.size(), 0, start + "[" + sectionName + "]" + eol + keyLine);
    }
}

void IniFile::Splice(std::size_t at, std::size_t removed, std::string_view text) {
    const text::Layout before = layout_;
    const std::size_t unitSize = text::UnitSize(before.encoding);
    const std::string encoded = text::EncodeText(text, before.encoding);
    const std::size_t inserted = encoded.size() / unitSize;

    // The change lies in the line that starts at `lineStart` and the lines it inserts.
    std::size_t lineStart = at;
    {
        const Units u(bytes_, layout_);
        while (lineStart > 0 && !IsBreak(u[lineStart - 1])) --lineStart;
    }
    bytes_.replace(text::ByteOffset(before, at), removed * unitSize, encoded);
    layout_ = text::DetectLayout(bytes_);
    const Units u(bytes_, layout_);
    if (layout_.encoding != before.encoding || layout_.begin != before.begin) {  // cannot happen; be safe
        lines_ = ParseLines(u, 0, u.size());
        lineEnding_ = u.FirstLineEnding();
        return;
    }

    // Lines from lineStart to the end of the change are parsed again; the lines after it only move.
    const auto startsBefore = [](const IniLine& line, std::size_t pos) { return line.begin < pos; };
    const std::size_t first = static_cast<std::size_t>(
        std::lower_bound(lines_.begin(), lines_.end(), lineStart, startsBefore) - lines_.begin());
    const std::size_t last = static_cast<std::size_t>(
        std::lower_bound(lines_.begin(), lines_.end(), at + removed, startsBefore) - lines_.begin());
    for (std::size_t i = last; i < lines_.size(); ++i) {
        IniLine& line = lines_[i];
        for (std::size_t* p : {&line.begin, &line.end, &line.next, &line.nameBegin, &line.nameEnd, &line.equals}) {
            *p = *p + inserted - removed;
        }
    }
    const std::vector<IniLine> fresh = ParseLines(u, lineStart, at + inserted);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.begin() + static_cast<std::ptrdiff_t>(last));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), fresh.begin(), fresh.end());
}

}  // namespace core
