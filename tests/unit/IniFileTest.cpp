// IniFile: the reading rules as one table of hand-written files, then writing in place.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "IniTestUtil.h"
#include "core/IniFile.h"

namespace {

using core::IniFile;
using initest::kUtf8Bom;
using initest::Utf16BE;
using initest::Utf16LE;

using namespace std::string_literals;

// One lookup against a parsed file. The optional keeps two results apart: nullopt means the key
// was not found, and an empty string means the key is present with nothing after it.
struct Lookup {
    std::string section;
    std::string key;
    std::optional<std::string> expected;  // nullopt: not found
};

// One table row: a label that is printed on failure, the raw bytes given to the IniFile
// constructor, and every lookup to try on those bytes.
struct ReadCase {
    const char* what;
    std::string file;
    std::vector<Lookup> lookups;
};

const std::optional<std::string> kMissing = std::nullopt;

// The table is built anew on each call. x2047 and x3000 sit on either side of the 2047-character
// limit. Rows C and D only pass if the quotes come off before the value is cut: quoted x3000 still
// reads as x2047, not as a quote followed by 2046 x's. Rows with NUL bytes use the s suffix so
// that the '\0' stays inside the std::string instead of ending it.
std::vector<ReadCase> ReadCases() {
    const std::string x2047(2047, 'x');
    const std::string x3000(3000, 'x');
    return {
        {"empty file", "", {{"Main", "Top", kMissing}}},
        {"names without regard to ASCII case",
         "[Main]\r\nTop=5\r\nleft=6\r\n",
         {{"Main", "Top", "5"}, {"MAIN", "top", "5"}, {"main", "TOP", "5"}, {"Main", "LEFT", "6"}, {"Main", "Lef", kMissing}}},
        {"blanks around names and values trimmed, inner blanks kept",
         "  \t[  Main \t]  \r\n \t Top \t=\t 5 \t\r\nName = a b  c \r\n[My Section]\r\nK=1\r\n",
         {{"Main", "Top", "5"}, {"Main", "Name", "a b  c"}, {"My Section", "K", "1"}, {" Main ", " Top\t", "5"}}},
        {"one pair of surrounding quotes removed",
         "[Q]\nA=\"x y\"\nB='q'\nC=\"\"\nD=\"abc'\nE=\"a\"b\"\nF=\"\"x\"\"\nG=\"\nH= \" padded \" \nI='\nJ=x\"y\"\n",
         {{"Q", "A", "x y"},
          {"Q", "B", "q"},
          {"Q", "C", ""},
          {"Q", "D", "\"abc'"},  // mismatched quotes kept
          {"Q", "E", "a\"b"},
          {"Q", "F", "\"x\""},  // one pair only
          {"Q", "G", "\""},     // a lone quote is no pair
          {"Q", "H", " padded "},
          {"Q", "I", "'"},
          {"Q", "J", "x\"y\""}}},
        {"comments",
         ";Top=1\r\n[Main]\r\n;Top=2\r\n  ; Left=3\r\n; [Other]\r\nTop=4\r\n;\r\n",
         {{"Main", "Top", "4"}, {"Main", "Left", kMissing}, {"Main", ";Top", kMissing}, {"Other", "Top", kMissing}}},
        {"keys before any section are never found",
         "Top=1\r\nLeft=2\r\n[Main]\r\nLeft=3\r\n",
         {{"Main", "Top", kMissing}, {"", "Top", kMissing}, {"", "Left", kMissing}, {"Main", "Left", "3"}}},
        {"a key without '=' has an empty value",
         "[Main]\r\nTop\r\n  Left  \r\nRight=2\r\n",
         {{"Main", "Top", ""}, {"Main", "Left", ""}, {"Main", "Right", "2"}}},
        {"value runs from the first '='", "[S]\nA=b=c\nB==\n", {{"S", "A", "b=c"}, {"S", "B", "="}}},
        {"empty value", "[S]\nA=\nB=   \n", {{"S", "A", ""}, {"S", "B", ""}}},
        {"first of duplicate keys wins",
         "[Main]\r\nTop=1\r\ntop=2\r\nTOP = 3\r\nLeft\r\nLeft=4\r\n",
         {{"Main", "Top", "1"}, {"Main", "Left", ""}}},
        {"only the first of duplicate sections is used (as Wine's PROFILE_Find)",
         "[Main]\r\nTop=1\r\n[Other]\r\nX=1\r\n[main]\r\nTop=2\r\nLeft=3\r\n",
         {{"Main", "Top", "1"}, {"Main", "Left", kMissing}, {"Other", "X", "1"}}},
        {"values cut to 2047 characters",
         "[S]\r\nA=" + x3000 + "\r\nB=" + x2047 + "\r\nC=\"" + x2047 + "\"\r\nD=\"" + x3000 + "\"\r\nE=" + x2047 + "y\r\n",
         {{"S", "A", x2047}, {"S", "B", x2047}, {"S", "C", x2047}, {"S", "D", x2047}, {"S", "E", x2047}}},
        {"LF line endings", "[S]\nA=1\nB=2\n", {{"S", "A", "1"}, {"S", "B", "2"}}},
        {"CR line endings", "[S]\rA=1\rB=2\r[T]\rA=3\r", {{"S", "A", "1"}, {"S", "B", "2"}, {"T", "A", "3"}}},
        {"mixed line endings",
         "[S]\r\nA=1\nB=2\rC=3\r\n\r\rD=4",
         {{"S", "A", "1"}, {"S", "B", "2"}, {"S", "C", "3"}, {"S", "D", "4"}}},
        {"no final newline", "[S]\r\nA=1", {{"S", "A", "1"}}},
        {"header alone without newline", "[S]", {{"S", "A", kMissing}}},
        {"header: name to the last ']', rest of the line ignored",
         "[S] ; note\r\nA=1\r\n[a]b]\r\nB=2\r\n",
         {{"S", "A", "1"}, {"a]b", "B", "2"}, {"a", "B", kMissing}}},
        {"a '[' line without ']' is no header",
         "[S]\r\n[T\r\nA=1\r\n",
         {{"S", "A", "1"}, {"T", "A", kMissing}, {"S", "[T", ""}}},
        {"NUL bytes are ordinary characters",
         "[S]\r\nA=1\0" "2\r\nB\0=3\r\n"s,
         {{"S", "A", "1\0" "2"s}, {"S", "B\0"s, "3"}, {"S", "B", kMissing}}},
        {"UTF-8 mark skipped", kUtf8Bom + "[S]\r\nA=1\r\n", {{"S", "A", "1"}}},
        {"without skipping the mark the header would be a key line",
         "\xEF\xBB[S]\r\nA=1\r\n",
         {{"S", "A", kMissing}}},
        {"UTF-16LE", Utf16LE("[S]\r\nA=1\r\nB = \"two\" \r\n"), {{"S", "A", "1"}, {"s", "b", "two"}}},
        {"UTF-16BE", Utf16BE("[S]\nA=1\nB=2"), {{"S", "A", "1"}, {"S", "B", "2"}}},
        {"UTF-16 without a mark is 8-bit text", Utf16LE("[S]\r\nA=1\r\n", false), {{"S", "A", kMissing}}},
        {"UTF-16LE non-ASCII values come back as UTF-8",
         Utf16LE("[S]\r\nA=") + "\xE9\x00" "\x3D\xD8\x00\xDE" "\x00\xD8"s + Utf16LE("\r\n", false),
         {{"S", "A", "\xC3\xA9" "\xF0\x9F\x98\x80" "\xEF\xBF\xBD"}}},
        {"UTF-16 names: non-ASCII ones compared as UTF-8",
         Utf16LE("[") + "\xC3\x00\xA9\x00"s + Utf16LE("]\nK=2\n[", false) + "\xE9\x00"s + Utf16LE("]\nK=1\n", false),
         {{"\xC3\xA9", "K", "1"}, {"\xC3\x83\xC2\xA9", "K", "2"}}},
        {"truncated UTF-16 (odd length)", Utf16LE("[S]\r\nA=12") + "3", {{"S", "A", "12"}}},
    };
}

// A single TEST covers the whole table. Each row is parsed once into a const IniFile, so its
// lookups can only read. The streamed label names the row, the section and the key, so a failure
// can be traced.
TEST(IniFileRead, Table) {
    for (const ReadCase& c : ReadCases()) {
        const IniFile ini(c.file);
        for (const Lookup& l : c.lookups) {
            // Comparing the optionals checks presence and text at once, so an expected empty
            // string never matches a missing key.
            EXPECT_EQ(ini.Get(l.section, l.key), l.expected)
                << c.what << ": [" << l.section << "] " << l.key;
        }
    }
}

// ---- Writing ----

std::string AfterSet(std::string file, const char* section, const char* key, const char* value) {
    // Each call parses its input afresh, makes one Set and returns the resulting bytes.
    IniFile ini(std::move(file));
    ini.Set(section, key, value);
    return ini.Bytes();
}

// Setting an existing key replaces only the text after '='. The blanks and quotes around the old
// value are dropped; the blanks before '=' and every other line stay byte for byte. For example "
// Top =  10   " becomes "  Top =99" and "Left\t=\t\"10\"" becomes "Left\t=-5".
TEST(IniFileWrite, UpdateInPlaceKeepsEveryOtherByte) {
    const std::string before =
        "; Hinomado settings\r\n"
        "\r\n"
        "[Main]\r\n"
        "  Top =  10   \r\n"
        ";comment = x\r\n"
        "Left\t=\t\"10\"\r\n"
        "Extra = keep me \r\n"
        "\r\n"
        "[Setting]\r\n"
        "H=1\r\n";
    IniFile ini(before);
    // Writes match names without regard to case, just as reads do. "main"/"TOP" land on
    // "[Main]"/"Top", and the file keeps its own spelling of both.
    ini.Set("main", "TOP", "99");
    ini.Set("Main", "Left", "-5");
    EXPECT_EQ(ini.Bytes(),
              "; Hinomado settings\r\n"
              "\r\n"
              "[Main]\r\n"
              "  Top =99\r\n"
              ";comment = x\r\n"
              "Left\t=-5\r\n"
              "Extra = keep me \r\n"
              "\r\n"
              "[Setting]\r\n"
              "H=1\r\n");
    // Reads after the writes see the new values, so the lookup state follows the edited bytes.
    EXPECT_EQ(ini.Get("Main", "Top"), "99");
    EXPECT_EQ(ini.Get("Main", "Left"), "-5");
}

// Every line keeps its own ending, whether CR, LF or CRLF. The second call edits the last line,
// which has no ending, and it gains none.
TEST(IniFileWrite, MixedLineEndingsKept) {
    EXPECT_EQ(AfterSet("[S]\nA=1\rB=2\r\nC=3", "S", "B", "7"), "[S]\nA=1\rB=7\r\nC=3");
    EXPECT_EQ(AfterSet("[S]\nA=1\rB=2\r\nC=3", "S", "C", "7"), "[S]\nA=1\rB=2\r\nC=7");
}

// A bare key line gets "=value" after its trailing blanks, placed before the line ending when
// there is one.
TEST(IniFileWrite, KeyWithoutEqualsGetsIt) {
    EXPECT_EQ(AfterSet("[Main]\r\n  Top  \r\n", "Main", "Top", "7"), "[Main]\r\n  Top  =7\r\n");
    EXPECT_EQ(AfterSet("[Main]\r\nTop", "Main", "Top", "7"), "[Main]\r\nTop=7");
}

// Writes follow the read rules. Only the first key of a name, in the first section of a name, is
// changed; later duplicates stay as they were.
TEST(IniFileWrite, OnlyTheFirstDuplicateChanges) {
    EXPECT_EQ(AfterSet("[M]\nA=1\nA=2\n[M]\nA=3\nB=4\n", "M", "A", "9"), "[M]\nA=9\nA=2\n[M]\nA=3\nB=4\n");
    // A key found only in a later section of the same name goes to the first one.
    EXPECT_EQ(AfterSet("[M]\nA=1\n[M]\nB=4\n", "M", "B", "9"), "[M]\nA=1\nB=9\n[M]\nB=4\n");
}

TEST(IniFileWrite, SameValueLeavesBytesUnchanged) {
    const std::string file = "[Main]\r\nTop = 5 \r\nLeft=\"6\"\r\n";
    // "Top = 5 " already reads as "5", so no byte is rewritten, even though a write would have
    // produced "Top=5".
    EXPECT_EQ(AfterSet(file, "Main", "Top", "5"), file);  // already holds it: no change needed
    IniFile ini(file);
    // The line reads as 6, but its quotes differ from the written form, so the first Set rewrites
    // it to "Left=6". After that the bytes match, and a repeated Set changes nothing.
    ini.Set("Main", "Left", "6");  // quoted: rewritten once ...
    const std::string once = ini.Bytes();
    EXPECT_EQ(once, "[Main]\r\nTop = 5 \r\nLeft=6\r\n");
    ini.Set("Main", "Left", "6");  // ... then stable
    EXPECT_EQ(ini.Bytes(), once);
    // The same holds for an added key: setting the same value again neither duplicates the line
    // nor changes any byte.
    ini.Set("New", "Key", "1");
    const std::string added = ini.Bytes();
    ini.Set("New", "Key", "1");
    EXPECT_EQ(ini.Bytes(), added);
}

TEST(IniFileWrite, NewKeyGoesAfterTheLastKeyLineOfItsSection) {
    // The new key goes straight after Top=1, so the blank lines before [Setting] stay between it
    // and the next header.
    EXPECT_EQ(AfterSet("[Main]\r\nTop=1\r\n\r\n\r\n[Setting]\r\nH=1\r\n", "Main", "Left", "2"),
              "[Main]\r\nTop=1\r\nLeft=2\r\n\r\n\r\n[Setting]\r\nH=1\r\n");
    // Comments and blank lines at the end of a section stay after the new key.
    EXPECT_EQ(AfterSet("[Main]\nTop=1\n; about [Setting]\n\n[Setting]\n", "main", "Left", "2"),
              "[Main]\nTop=1\nLeft=2\n; about [Setting]\n\n[Setting]\n");
    // Comments between keys: after the last key.
    EXPECT_EQ(AfterSet("[Main]\nA=1\n;c\nB=2\n;d\n", "Main", "C", "3"), "[Main]\nA=1\n;c\nB=2\nC=3\n;d\n");
    // A section without keys: right after its header.
    EXPECT_EQ(AfterSet("[Main]\r\n; none yet\r\n\r\n[Other]\r\n", "Main", "Left", "2"),
              "[Main]\r\nLeft=2\r\n; none yet\r\n\r\n[Other]\r\n");
    // The section is the last line of a file without a final newline.
    EXPECT_EQ(AfterSet("[Main]", "Main", "Left", "2"), "[Main]\r\nLeft=2\r\n");
    // The last line has no ending, so one is added first. The new line then ends with the file's
    // first ending, here "\n".
    EXPECT_EQ(AfterSet("[Main]\nTop=1", "Main", "Left", "2"), "[Main]\nTop=1\nLeft=2\n");
    // The new key uses the file's first line ending.
    EXPECT_EQ(AfterSet("[Main]\rTop=1\r\n", "Main", "Left", "2"), "[Main]\rTop=1\r\nLeft=2\r");
}

TEST(IniFileWrite, NewLineEndingMeetingAnEmptyLine) {
    // The file's first line ending is a lone CR; the new line's CR meets the LF of the empty line after
    // it and the two read as one "\r\n". Later reads and writes still find every line.
    IniFile ini("[Main]\rTop=1\n\n[Other]\rA=1\r");
    // Left=2 goes after "Top=1\n" and ends with the file's first ending, a lone "\r". That CR and
    // the LF of the following empty line form "\r\n", so the empty line is gone.
    ini.Set("Main", "Left", "2");
    EXPECT_EQ(ini.Bytes(), "[Main]\rTop=1\nLeft=2\r\n[Other]\rA=1\r");
    EXPECT_EQ(ini.Get("Other", "A"), "1");
    ini.Set("Other", "B", "3");
    ini.Set("Main", "Right", "4");
    ini.Set("Main", "Top", "5");
    // Right=4 comes after Left's "\r\n" and ends with "\r", which now runs straight into
    // "[Other]". B=3 goes after A=1, the last key of Other.
    EXPECT_EQ(ini.Bytes(), "[Main]\rTop=5\nLeft=2\r\nRight=4\r[Other]\rA=1\rB=3\r");
    // A fresh parse of the written bytes must agree with the object that was edited in place, for
    // every key in both sections, including keys that are absent.
    const IniFile fresh(ini.Bytes());
    for (const char* key : {"Top", "Left", "Right", "A", "B"}) {
        EXPECT_EQ(ini.Get("Main", key), fresh.Get("Main", key)) << key;
        EXPECT_EQ(ini.Get("Other", key), fresh.Get("Other", key)) << key;
    }
}

TEST(IniFileWrite, NewSectionGoesAtTheEnd) {
    // A new section is appended at the end. When the last line has no ending, one is added first.
    EXPECT_EQ(AfterSet("[Main]\nTop=1\n", "Options", "OP1", "1"), "[Main]\nTop=1\n[Options]\nOP1=1\n");
    EXPECT_EQ(AfterSet("[Main]\nTop=1", "Options", "OP1", "1"), "[Main]\nTop=1\n[Options]\nOP1=1\n");
    // The file has no line ending to copy, so "\r\n" is used both to close the comment and for the
    // new lines.
    EXPECT_EQ(AfterSet("; just a comment", "Main", "Top", "1"), "; just a comment\r\n[Main]\r\nTop=1\r\n");
    EXPECT_EQ(AfterSet("[Main]\r\nTop=1\r\n\r\n", "Options", "OP1", "1"),
              "[Main]\r\nTop=1\r\n\r\n[Options]\r\nOP1=1\r\n");
    // Keys before any section don't make a section.
    EXPECT_EQ(AfterSet("Top=1\n", "Main", "Top", "2"), "Top=1\n[Main]\nTop=2\n");
}

// Starting from no bytes, sections appear in the order they were first set, and so do the keys
// inside each section. Setting A/k1 again edits it in place; it is not moved.
TEST(IniFileWrite, AppendOrderOfNewKeysAndSections) {
    IniFile ini;
    ini.Set("A", "k1", "1");
    ini.Set("B", "k1", "2");
    ini.Set("A", "k2", "3");
    ini.Set("C", "k1", "4");
    ini.Set("B", "k2", "5");
    ini.Set("A", "k1", "6");
    EXPECT_EQ(ini.Bytes(), "[A]\r\nk1=6\r\nk2=3\r\n[B]\r\nk1=2\r\nk2=5\r\n[C]\r\nk1=4\r\n");
}

TEST(IniFileWrite, EmptyFileGetsTheExpectedLayout) {
    // With nothing to copy, the layout uses CRLF endings.
    EXPECT_EQ(AfterSet("", "Main", "Top", "10"), "[Main]\r\nTop=10\r\n");
}

TEST(IniFileWrite, EncodingMarksKept) {
    // A file that holds only the UTF-8 mark counts as empty text; the mark stays in front of the
    // new section.
    EXPECT_EQ(AfterSet(kUtf8Bom + "[Main]\r\nTop=1\r\n", "Main", "Top", "2"), kUtf8Bom + "[Main]\r\nTop=2\r\n");
    EXPECT_EQ(AfterSet(kUtf8Bom, "Main", "Top", "2"), kUtf8Bom + "[Main]\r\nTop=2\r\n");

    // UTF-16 output keeps the input's byte order for edited values, added keys and new sections
    // alike. Lookups still work on ASCII names without regard to case.
    IniFile le(Utf16LE("; c\n[Main]\nTop=1\n"));
    le.Set("Main", "Top", "-22");
    le.Set("Main", "Left", "3");
    le.Set("Options", "OP1", "1");
    EXPECT_EQ(le.Bytes(), Utf16LE("; c\n[Main]\nTop=-22\nLeft=3\n[Options]\nOP1=1\n"));
    EXPECT_EQ(le.Get("main", "left"), "3");

    IniFile be(Utf16BE("[Main]\r\nTop=1"));
    be.Set("Main", "Top", "10");
    be.Set("Setting", "H", "7");
    EXPECT_EQ(be.Bytes(), Utf16BE("[Main]\r\nTop=10\r\n[Setting]\r\nH=7\r\n"));

    // An empty UTF-16 file is still written as UTF-16 with CRLF endings.
    IniFile empty16(Utf16LE(""));
    empty16.Set("Main", "Top", "1");
    EXPECT_EQ(empty16.Bytes(), Utf16LE("[Main]\r\nTop=1\r\n"));
}

TEST(IniFileWrite, Utf16KeepsUnitsItDoesNotTouch) {
    // Non-ASCII text, a lone surrogate and an odd last byte all survive a write.
    const std::string odd = "\x00\xD8"s;  // lone high surrogate (LE)
    // The table row "UTF-16 without a mark" shows that false leaves out the mark, so each later
    // piece follows on after the first piece's mark. "\xE9\x00" is one LE unit, odd is a lone
    // surrogate, and "Z" is a stray last byte.
    const std::string before = Utf16LE("; ") + "\xE9\x00"s + odd + Utf16LE("\r\n[Main]\r\nTop=1\r\n", false) + "Z";
    IniFile ini(before);
    ini.Set("Main", "Top", "2");
    ini.Set("Main", "Left", "3");
    EXPECT_EQ(ini.Bytes(),
              Utf16LE("; ") + "\xE9\x00"s + odd + Utf16LE("\r\n[Main]\r\nTop=2\r\nLeft=3\r\n", false) + "Z");
}

TEST(IniFileWrite, LineBreaksInWrittenTextBecomeSpaces) {
    IniFile ini;
    ini.Set("Main", "Top", "1\r\n[Evil]\nX=2");
    // "\r\n" becomes two spaces and "\n" one. The whole value stays on the Top line, so no [Evil]
    // header appears.
    EXPECT_EQ(ini.Bytes(), "[Main]\r\nTop=1  [Evil] X=2\r\n");
    EXPECT_EQ(ini.Get("Evil", "X"), std::nullopt);
}

}  // namespace
