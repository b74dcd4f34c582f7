#pragma once
// Which face a Japanese font is made with. Asked for a face it does not have, Windows' font mapper
// quietly takes another, which may lack the Japanese characters or be a monospace one; so the face it
// selected is checked, and the program falls back through the Japanese UI faces that come with Windows.

#include <string>
#include <vector>

#include "ui/Function.h"

namespace ui {

// What the system selected when asked for a face: the face's name and whether it has the Shift-JIS
// characters.
struct SelectedFace {
    std::string face;
    bool japanese = false;
};
using FaceSelector = Function<SelectedFace(const std::string& face)>;

// The faces to try, best first: the one asked for, its other names (the English name of a Japanese
// face, which a Windows of another language knows it by), then Yu Gothic UI, Meiryo UI, MS UI Gothic.
std::vector<std::string> FaceCandidates(const std::string& requested);

// The first candidate that the system selects as itself, or as one of its own names, with Japanese
// characters. When none is, the face asked for: what the system makes of it is the best there is.
std::string JapaneseFace(const std::string& requested, const FaceSelector& select);

}  // namespace ui
