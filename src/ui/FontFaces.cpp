#include "ui/FontFaces.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ui {

namespace {

// The names one face goes by: the Japanese name a Japanese Windows lists, and the English one. Plain
// data, so that nothing is built when the program starts.
constexpr std::array<const char*, 2> kFaceNames[] = {
    {u8"ＭＳ Ｐゴシック", "MS PGothic"},
    {u8"ＭＳ ゴシック", "MS Gothic"},
    {"MS UI Gothic", u8"ＭＳ ＵＩ ゴシック"},
    {"Meiryo UI", nullptr},
    {"Yu Gothic UI", nullptr},
};

// The faces of Windows's own Japanese user interface, newest first; each came with the Japanese
// editions and, since Windows 10, with the Japanese supplemental fonts of the others.
constexpr const char* kUiFaces[] = {"Yu Gothic UI", "Meiryo UI", "MS UI Gothic"};

// Face names compare without regard to case, as the font mapper compares them.
bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The names of the face, the table's row that holds it; null for a face the table lacks.
const std::array<const char*, 2>* NamesOf(std::string_view face) {
    for (const auto& names : kFaceNames)
        for (const char* name : names)
            if (name && SameName(name, face)) return &names;
    return nullptr;
}

bool SameFace(const std::string& a, const std::string& b) {
    const auto* names = NamesOf(a);
    if (!names) return SameName(a, b);
    for (const char* name : *names)
        if (name && SameName(name, b)) return true;
    return false;
}

}  // namespace

std::vector<std::string> FaceCandidates(const std::string& requested) {
    std::vector<std::string> candidates{requested};
    auto add = [&candidates](const char* face) {
        for (const std::string& c : candidates)
            if (SameName(c, face)) return;
        candidates.emplace_back(face);
    };
    if (const auto* names = NamesOf(requested))
        for (const char* name : *names)
            if (name) add(name);
    for (const char* face : kUiFaces) add(face);
    return candidates;
}

std::string JapaneseFace(const std::string& requested, const FaceSelector& select) {
    for (const std::string& candidate : FaceCandidates(requested)) {
        const SelectedFace selected = select(candidate);
        if (selected.japanese && SameFace(candidate, selected.face)) return candidate;
    }
    return requested;
}

}  // namespace ui
