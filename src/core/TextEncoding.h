#pragma once
// How the bytes of a text file are laid out as a run of character units: plain 8-bit bytes (with or
// without a UTF-8 byte order mark) or UTF-16 code units (little or big endian, after their mark).
// Pure functions over byte strings; nothing here can fail on any input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core::text {

enum class Encoding {
    Bytes,    // 8-bit text: ANSI, or UTF-8 after its mark; one unit per byte
    Utf16LE,  // after FF FE; two bytes a unit
    Utf16BE,  // after FE FF; two bytes a unit
};

// Where the units of a file are: `unitCount` units of `UnitSize(encoding)` bytes each start at byte
// `begin` (just past the encoding mark). A UTF-16 file of odd length has one byte past the last unit;
// it is not part of any unit and stays where it is.
struct Layout {
    Encoding encoding = Encoding::Bytes;
    std::size_t begin = 0;
    std::size_t unitCount = 0;
};

// The layout of a file's bytes: a UTF-8 mark (EF BB BF) is skipped, FF FE / FE FF select UTF-16
// LE / BE, anything else is 8-bit text from the first byte.
Layout DetectLayout(std::string_view bytes);

constexpr std::size_t UnitSize(Encoding e) { return e == Encoding::Bytes ? 1 : 2; }

// The byte offset of unit `index` (index may be unitCount: the end of the units).
inline std::size_t ByteOffset(const Layout& layout, std::size_t index) {
    return layout.begin + index * UnitSize(layout.encoding);
}

// Unit `index` (< unitCount) of the file: a byte value 0..255 or a UTF-16 code unit 0..65535.
inline uint32_t UnitAt(std::string_view bytes, const Layout& layout, std::size_t index) {
    const std::size_t at = ByteOffset(layout, index);
    const auto byte = [&](std::size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])); };
    switch (layout.encoding) {
        case Encoding::Bytes: return byte(at);
        case Encoding::Utf16LE: return byte(at) | (byte(at + 1) << 8);
        case Encoding::Utf16BE: return (byte(at) << 8) | byte(at + 1);
    }
    return 0;
}

// Units [first, last) as 8-bit text: the bytes themselves for an 8-bit file, UTF-8 for a UTF-16 file
// (surrogate pairs joined; a lone surrogate becomes U+FFFD).
std::string DecodeUnits(std::string_view bytes, const Layout& layout, std::size_t first, std::size_t last);

// 8-bit text as bytes of units of `encoding`: unchanged for Bytes; for UTF-16 the text is read as
// UTF-8 (each byte of an ill-formed sequence becomes U+FFFD).
std::string EncodeText(std::string_view text, Encoding encoding);

}  // namespace core::text
