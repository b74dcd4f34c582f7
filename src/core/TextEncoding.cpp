/*
 * Converts text between a file's unit layout and 8-bit text. DetectLayout reads the byte order
 * mark and counts whole units. DecodeUnits turns a range of those units into text: raw bytes for
 * an 8-bit file, UTF-8 for a UTF-16 one. EncodeText goes the other way, reading the text as UTF-8
 * and writing UTF-16 units in the file's byte order. Ill-formed input of either kind becomes
 * U+FFFD, so neither direction fails.
 */
#include "core/TextEncoding.h"

namespace core::text {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Needs cp <= 0x10FFFF, which holds for every caller here. For example, U+00E9 takes the two-byte
// branch: 0xC0 | (0xE9 >> 6) gives C3, and 0x80 | (0xE9 & 0x3F) gives A9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Called only with a UTF-16 encoding, because EncodeText returns early for Bytes.
void AppendUtf16(std::string& out, uint32_t unit, Encoding encoding) {
    const char lo = static_cast<char>(unit & 0xFF);
    const char hi = static_cast<char>((unit >> 8) & 0xFF);
    if (encoding == Encoding::Utf16LE) {
        out += lo;
        out += hi;
    } else {
        out += hi;
        out += lo;
    }
}

bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes one UTF-8 sequence at text[i]; advances i past it. Ill-formed input (a stray continuation
// byte, a truncated or overlong sequence, a surrogate, beyond U+10FFFF) yields U+FFFD for one byte.
uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // Converting through unsigned char keeps bytes of 0x80 and above from sign-extending.
    const auto byte = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(text[k])); };
    const uint32_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t length = 0;
    uint32_t cp = 0;
    uint32_t minimum = 0;
    // The lead byte gives the sequence length, its payload bits, and the smallest code point that
    // length may carry. For example, C0 80 decodes to 0, which is below 0x80, so it is rejected as
    // overlong.
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Only one byte is consumed on failure, so the bytes after it are examined again as sequences
    // of their own. A trailing E3 81 therefore yields two replacements.
    if (text.size() - i < length) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const uint32_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

}  // namespace

Layout DetectLayout(std::string_view bytes) {
    Layout layout;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        layout.begin = 3;
    } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
        layout.encoding = Encoding::Utf16LE;
        layout.begin = 2;
    } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") {
        layout.encoding = Encoding::Utf16BE;
        layout.begin = 2;
    }
    // Integer division leaves an odd trailing byte out of every unit. For example, 7 bytes
    // starting FF FE give (7 - 2) / 2 = 2 units.
    layout.unitCount = (bytes.size() - layout.begin) / UnitSize(layout.encoding);
    return layout;
}

std::string DecodeUnits(std::string_view bytes, const Layout& layout, std::size_t first, std::size_t last) {
    if (first >= last) return {};
    if (layout.encoding == Encoding::Bytes) {
        return std::string(bytes.substr(ByteOffset(layout, first), last - first));
    }
    std::string out;
    out.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        const uint32_t unit = UnitAt(bytes, layout, i);
        // A pair is joined only when its low half lies inside [first, last). A pair split by
        // `last` gives U+FFFD for the high half. For example, D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = U+1F600.
        if (IsHighSurrogate(unit) && i + 1 < last) {
            const uint32_t next = UnitAt(bytes, layout, i + 1);
            if (IsLowSurrogate(next)) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
    }
    return out;
}

std::string EncodeText(std::string_view text, Encoding encoding) {
    if (encoding == Encoding::Bytes) return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        // Code points above U+FFFF are split into a pair. For U+1F600, 0xF600 >> 10 = 0x3D gives
        // D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
        if (cp >= 0x10000) {
            AppendUtf16(out, 0xD800 + ((cp - 0x10000) >> 10), encoding);
            AppendUtf16(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), encoding);
        } else {
            AppendUtf16(out, cp, encoding);
        }
    }
    return out;
}

}  // namespace core::text
