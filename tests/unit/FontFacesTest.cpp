// Which face a Japanese font is made with, given what the font mapper of a Windows answers for each
// face asked for.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/FontFaces.h"

namespace {

// A Windows's font mapper: the faces it has, by every name it knows them by, and what it selects for
// any other name (given SHIFTJIS_CHARSET it prefers any face with those characters, a monospace one
// if that is what there is; with none it takes a Western face).
struct Mapper {
    std::map<std::string, ui::SelectedFace> known;
    ui::SelectedFace otherwise;
    std::vector<std::string> asked;

    ui::FaceSelector Selector() {
        return [this](const std::string& face) {
            asked.push_back(face);
            auto it = known.find(face);
            return it != known.end() ? it->second : otherwise;
        };
    }
};

const char kPGothic[] = u8"ＭＳ Ｐゴシック";
const char kGothic[] = u8"ＭＳ ゴシック";

TEST(JapaneseFace, TheFaceAskedForWhenTheSystemHasItElseItsEnglishNameElseAJapaneseUiFace) {
    const ui::SelectedFace monospace{"MS Gothic", true};
    const ui::SelectedFace western{"Arial", false};
    struct Case {
        const char* system;
        std::map<std::string, ui::SelectedFace> known;
        ui::SelectedFace otherwise;
        std::string chosen;
        std::vector<std::string> asked;
    } cases[] = {
        {"Japanese edition", {{kPGothic, {kPGothic, true}}}, monospace, kPGothic, {kPGothic}},
        {"Japanese face by a substitute in the registry, reported by the name asked for",
         {{kPGothic, {kPGothic, true}}},
         western,
         kPGothic,
         {kPGothic}},
        {"other language with the supplemental fonts: the English name only",
         {{"MS PGothic", {"MS PGothic", true}}, {"MS Gothic", {"MS Gothic", true}}},
         monospace,
         "MS PGothic",
         {kPGothic, "MS PGothic"}},
        {"English name answered with the Japanese one",
         {{"MS PGothic", {kPGothic, true}}},
         monospace,
         "MS PGothic",
         {kPGothic, "MS PGothic"}},
        {"Yu Gothic UI only",
         {{"Yu Gothic UI", {"Yu Gothic UI", true}}},
         western,
         "Yu Gothic UI",
         {kPGothic, "MS PGothic", "Yu Gothic UI"}},
        {"Meiryo UI only, the mapper picking a monospace face for the rest",
         {{"Meiryo UI", {"Meiryo UI", true}}},
         monospace,
         "Meiryo UI",
         {kPGothic, "MS PGothic", "Yu Gothic UI", "Meiryo UI"}},
        {"MS UI Gothic, reported by its Japanese name and another case",
         {{"MS UI Gothic", {u8"ＭＳ ＵＩ ゴシック", true}}},
         western,
         "MS UI Gothic",
         {kPGothic, "MS PGothic", "Yu Gothic UI", "Meiryo UI", "MS UI Gothic"}},
        {"case of the name",
         {{"MS UI Gothic", {"ms ui gothic", true}}},
         western,
         "MS UI Gothic",
         {kPGothic, "MS PGothic", "Yu Gothic UI", "Meiryo UI", "MS UI Gothic"}},
        {"a face of that name without the Japanese characters is passed over",
         {{kPGothic, {kPGothic, false}}, {"Meiryo UI", {"Meiryo UI", true}}},
         western,
         "Meiryo UI",
         {kPGothic, "MS PGothic", "Yu Gothic UI", "Meiryo UI"}},
        {"no Japanese face at all: the system's own choice stands",
         {},
         western,
         kPGothic,
         {kPGothic, "MS PGothic", "Yu Gothic UI", "Meiryo UI", "MS UI Gothic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        Mapper mapper{c.known, c.otherwise, {}};
        EXPECT_EQ(ui::JapaneseFace(kPGothic, mapper.Selector()), c.chosen);
        EXPECT_EQ(mapper.asked, c.asked);
    }
}

TEST(JapaneseFace, TheMonospaceFaceFallsBackThroughItsOwnEnglishNameFirst) {
    Mapper mapper{
        {{"MS Gothic", {"MS Gothic", true}}, {"Meiryo UI", {"Meiryo UI", true}}}, {"Arial", false}, {}};
    EXPECT_EQ(ui::JapaneseFace(kGothic, mapper.Selector()), "MS Gothic");
    EXPECT_EQ(ui::FaceCandidates(kGothic),
              (std::vector<std::string>{kGothic, "MS Gothic", "Yu Gothic UI", "Meiryo UI", "MS UI Gothic"}));
}

TEST(FaceCandidates, AFaceThatIsItselfAFallbackIsTriedOnce) {
    EXPECT_EQ(
        ui::FaceCandidates("ms ui gothic"),
        (std::vector<std::string>{"ms ui gothic", u8"ＭＳ ＵＩ ゴシック", "Yu Gothic UI", "Meiryo UI"}));
    EXPECT_EQ(ui::FaceCandidates("Meiryo UI"),
              (std::vector<std::string>{"Meiryo UI", "Yu Gothic UI", "MS UI Gothic"}));
}

}  // namespace
