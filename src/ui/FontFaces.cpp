#include "ui/FontFaces.h"

#include <algorithm>

namespace ui {

namespace {

// The names one face goes by: the Japanese name a Japanese Windows lists, and the English one.
const std::vector<std::vector<std::string>> kFaceNames{
    {u8"ＭＳ Ｐゴシック", "MS PGothic"},
    {u8"ＭＳ ゴシック", "MS Gothic"},
    {"MS UI Gothic", u8"ＭＳ ＵＩ ゴシック"},
    {"Meiryo UI"},
    {"Yu Gothic UI"},
};

// The faces of Windows's own Japanese user interface, newest first; each came with the Japanese
// editions and, since Windows 10, with the Japanese supplemental fonts of the others.
const char* const kUiFaces[] = {"Yu Gothic UI", "Meiryo UI", "MS UI Gothic"};

// Face names compare without regard to case, as the font mapper compares them.
bool SameName(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::vector<std::string> NamesOf(const std::string& face) {
    for (const std::vector<std::string>& names : kFaceNames)
        for (const std::string& name : names)
            if (SameName(name, face)) return names;
    return {face};
}

bool SameFace(const std::string& a, const std::string& b) {
    for (const std::string& name : NamesOf(a))
        if (SameName(name, b)) return true;
    return false;
}

}  // namespace

std::vector<std::string> FaceCandidates(const std::string& requested) {
    std::vector<std::string> candidates{requested};
    auto add = [&candidates](const std::string& face) {
        for (const std::string& c : candidates)
            if (SameName(c, face)) return;
        candidates.push_back(face);
    };
    for (const std::string& name : NamesOf(requested)) add(name);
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
