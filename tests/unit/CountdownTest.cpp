// Countdown: captions, seconds labels and alpha over whole countdowns, and when the action is due.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Countdown.h"

namespace {

TEST(CountdownCaption, OnePerActionAndNoneForOtherValues) {
    const struct {
        int32_t action;
        std::optional<std::string> expected;
    } cases[] = {
        {1, u8"シャットダウンまで"},
        {2, u8"スタンバイまで"},
        {3, u8"休止まで"},
        {4, u8"再起動まで"},
        {5, u8"ログオフまで"},
        // Half-width katakana, written as code points so that an editor cannot widen them unseen:
        // ｽｸﾘｰﾝｾｰﾊﾞ開始まで (no long-vowel mark at the end) and ﾊﾟｿｺﾝﾛｯｸまで.
        {6, u8"\uFF7D\uFF78\uFF98\uFF70\uFF9D\uFF7E\uFF70\uFF8A\uFF9E\u958B\u59CB\u307E\u3067"},
        {7, u8"\uFF8A\uFF9F\uFF7F\uFF7A\uFF9D\uFF9B\uFF6F\uFF78\u307E\u3067"},
        {0, std::nullopt},
        {8, std::nullopt},
        {-1, std::nullopt},
        {9, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(core::CountdownCaption(c.action), c.expected) << c.action;
}

TEST(SecondsText, DecimalWithoutLeadingZeros) {
    const struct {
        int count;
        const char* expected;
    } cases[] = {{30, u8"30秒"}, {10, u8"10秒"}, {9, u8"9秒"}, {1, u8"1秒"}};
    for (const auto& c : cases) EXPECT_EQ(core::SecondsText(c.count), c.expected);
}

TEST(CountdownAlpha, EightPerSecondPlusFourAsAByte) {
    const struct {
        int count;
        int expected;
    } cases[] = {{29, 236}, {28, 228}, {15, 124}, {1, 12}, {30, 244}, {31, 252}, {32, 4}, {0, 4}};
    for (const auto& c : cases) EXPECT_EQ(core::CountdownAlpha(c.count), c.expected) << c.count;
}

// Runs ticks one second apart from an opening at 0 until the count runs out (at most 40), keeping every
// tick; the action stays the one the window opened for.
std::vector<core::CountdownTick> RunOut(core::Countdown& countdown, int32_t action) {
    std::vector<core::CountdownTick> ticks;
    do {
        ticks.push_back(countdown.Tick(1000 * (ticks.size() + 1), action));
    } while (!ticks.back().Zero && ticks.size() < 40);
    return ticks;
}

TEST(Countdown, WholeCountOnTheNtFamilyFadesAndEndsOnTheThirtiethTick) {
    core::Countdown countdown;
    const core::CountdownOpening opening = countdown.Open(1, 40, 0);
    EXPECT_EQ(countdown.Count, 30);
    EXPECT_EQ(countdown.OsVersion, "40");
    EXPECT_EQ(opening.Caption, std::optional<std::string>(u8"シャットダウンまで"));
    EXPECT_EQ(opening.Seconds, u8"30秒");
    EXPECT_TRUE(opening.Layered);
    EXPECT_EQ(opening.Alpha, std::optional<uint8_t>(255));

    const std::vector<core::CountdownTick> ticks = RunOut(countdown, 1);
    ASSERT_EQ(ticks.size(), 30u);
    std::vector<std::string> labels{opening.Seconds};
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
        const core::CountdownTick& tick = ticks[i];
        EXPECT_FALSE(tick.Zero) << "tick " << i + 1;
        EXPECT_TRUE(tick.Layered) << "tick " << i + 1;
        ASSERT_TRUE(tick.Seconds.has_value()) << "tick " << i + 1;
        labels.push_back(*tick.Seconds);
        // 236 after the first tick, then 8 less each second.
        EXPECT_EQ(tick.Alpha, std::optional<uint8_t>(static_cast<uint8_t>(236 - 8 * i))) << "tick " << i + 1;
    }
    EXPECT_EQ(labels.front(), u8"30秒");
    EXPECT_EQ(labels[1], u8"29秒");
    EXPECT_EQ(labels[21], u8"9秒");
    EXPECT_EQ(labels.back(), u8"1秒");
    EXPECT_EQ(ticks[28].Alpha, std::optional<uint8_t>(12));
    for (const std::string& label : labels) EXPECT_NE(label, u8"0秒");

    const core::CountdownTick& last = ticks.back();
    EXPECT_TRUE(last.Zero);
    EXPECT_TRUE(last.Layered);
    EXPECT_EQ(last.Seconds, std::nullopt);  // the label keeps "1秒"
    EXPECT_EQ(last.Alpha, std::optional<uint8_t>(0));
    EXPECT_EQ(countdown.Count, 0);
}

TEST(Countdown, OffTheNtFamilyNeverLayeredAndOnlyTheZeroAlphaRequest) {
    for (const int platform : {95, 98, 32, -1}) {
        core::Countdown countdown;
        const core::CountdownOpening opening = countdown.Open(2, platform, 0);
        EXPECT_EQ(countdown.OsVersion, std::to_string(platform));
        EXPECT_EQ(opening.Caption, std::optional<std::string>(u8"スタンバイまで"));
        EXPECT_EQ(opening.Seconds, u8"30秒");
        EXPECT_FALSE(opening.Layered) << platform;
        EXPECT_EQ(opening.Alpha, std::nullopt) << platform;

        const std::vector<core::CountdownTick> ticks = RunOut(countdown, 2);
        ASSERT_EQ(ticks.size(), 30u) << platform;
        for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
            EXPECT_FALSE(ticks[i].Layered) << platform << " tick " << i + 1;
            EXPECT_EQ(ticks[i].Alpha, std::nullopt) << platform << " tick " << i + 1;
            EXPECT_TRUE(ticks[i].Seconds.has_value()) << platform << " tick " << i + 1;
        }
        EXPECT_TRUE(ticks.back().Zero);
        EXPECT_FALSE(ticks.back().Layered);
        EXPECT_EQ(ticks.back().Alpha, std::optional<uint8_t>(0)) << platform;
    }
}

TEST(Countdown, EachOpeningStartsAfreshWithTheNewPlatform) {
    core::Countdown countdown;
    countdown.Open(4, 40, 0);
    for (uint64_t s = 1; s <= 12; ++s) countdown.Tick(s * 1000, 4);  // cancelled at 18
    EXPECT_EQ(countdown.Count, 18);

    const core::CountdownOpening again = countdown.Open(7, 95, 60000);
    EXPECT_EQ(countdown.Count, 30);
    EXPECT_EQ(countdown.OsVersion, "95");
    EXPECT_EQ(again.Caption, std::optional<std::string>(u8"ﾊﾟｿｺﾝﾛｯｸまで"));
    EXPECT_EQ(again.Seconds, u8"30秒");
    EXPECT_FALSE(again.Layered);
    const core::CountdownTick tick = countdown.Tick(61000, 7);
    EXPECT_EQ(tick.Seconds, std::optional<std::string>(u8"29秒"));
    EXPECT_EQ(tick.Alpha, std::nullopt);
}

TEST(Countdown, AnActionOutsideTheSevenLeavesTheCaptionButStillCounts) {
    core::Countdown countdown;
    const core::CountdownOpening opening = countdown.Open(8, 40, 0);
    EXPECT_EQ(opening.Caption, std::nullopt);
    EXPECT_EQ(opening.Seconds, u8"30秒");
    EXPECT_EQ(RunOut(countdown, 8).size(), 30u);
}

// The count follows the clock, not the number of ticks: late, early and missing ticks, and a PC that
// slept or a program that stood still with the window up.
TEST(Countdown, CountsByTheClockAndCancelsItselfWhenZeroPassedLongAgo) {
    const struct {
        uint64_t tickAtMs;  // since the opening
        int count;          // what Label2 shows after the tick; 0: zero was reached
        bool overdue;
    } cases[] = {
        // Ticks a little early or late, as the system's timer granularity makes them.
        {1000, 29, false},
        {985, 29, false},
        {1016, 29, false},
        {1499, 29, false},
        // Asleep 5 s after the first tick: the count jumps on.
        {6000, 24, false},
        // Zero, on time or up to 10 s late.
        {29016, 1, false},
        {29984, 0, false},
        {30000, 0, false},
        {40000, 0, false},
        // Later than that: nobody saw it coming.
        {40001, 0, true},
        {70000, 0, true},
        {8ull * 3600 * 1000, 0, true},
    };
    for (const auto& c : cases) {
        core::Countdown countdown;
        countdown.Open(1, 40, 5000000);
        const core::CountdownTick tick = countdown.Tick(5000000 + c.tickAtMs, 1);
        EXPECT_EQ(tick.Overdue, c.overdue) << c.tickAtMs;
        if (c.overdue) {
            EXPECT_FALSE(tick.Zero) << c.tickAtMs;
            continue;
        }
        EXPECT_EQ(tick.Zero, c.count == 0) << c.tickAtMs;
        if (c.count > 0) {
            EXPECT_EQ(tick.Seconds, core::SecondsText(c.count)) << c.tickAtMs;
            EXPECT_EQ(countdown.Count, c.count) << c.tickAtMs;
        }
    }
}

TEST(Countdown, CaptionFollowsTheActionThatZeroWillCarryOut) {
    const struct {
        int32_t first, replacement;
        std::optional<std::string> caption;  // Label1 after the replacement; none: unchanged
    } cases[] = {
        {6, 4, u8"再起動まで"},
        {1, 2, u8"スタンバイまで"},
        {2, 7, u8"ﾊﾟｿｺﾝﾛｯｸまで"},
        // The eye exercise: zero does nothing.
        {1, 8, u8"動作なし"},
        {3, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        core::Countdown countdown;
        countdown.Open(c.first, 40, 0);
        EXPECT_EQ(countdown.Tick(1000, c.first).Caption, std::nullopt);
        EXPECT_EQ(countdown.Tick(2000, c.replacement).Caption, c.caption) << c.first << "->" << c.replacement;
        // Named once: later ticks with the same action leave the label alone.
        EXPECT_EQ(countdown.Tick(3000, c.replacement).Caption, std::nullopt);
    }
}

}  // namespace
