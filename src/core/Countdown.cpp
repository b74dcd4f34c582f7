#include "core/Countdown.h"

#include "core/ActionKind.h"
#include "core/PowerPlan.h"

namespace core {

namespace {

constexpr uint8_t kOpaque = 255;
constexpr uint8_t kInvisible = 0;

}  // namespace

std::optional<std::string> CountdownCaption(int32_t action) {
    switch (action) {
        case akShutdown: return std::string(u8"シャットダウンまで");
        case akStandby: return std::string(u8"スタンバイまで");
        case akHibernate: return std::string(u8"休止まで");
        case akRestart: return std::string(u8"再起動まで");
        case akLogoff: return std::string(u8"ログオフまで");
        case akScreenSaver: return std::string(u8"ｽｸﾘｰﾝｾｰﾊﾞ開始まで");
        case akLock: return std::string(u8"ﾊﾟｿｺﾝﾛｯｸまで");
        default: return std::nullopt;
    }
}

std::string SecondsText(int count) { return std::to_string(count) + u8"秒"; }

uint8_t CountdownAlpha(int count) { return static_cast<uint8_t>(8 * count + 4); }

std::string ZeroCaption(int32_t action) { return CountdownCaption(action).value_or(u8"動作なし"); }

CountdownOpening Countdown::Open(int32_t action, int platformCode, uint64_t nowMs) {
    Count = kStart;
    OsVersion = OsVersionText(platformCode);
    openedAtMs_ = nowMs;
    namedAction_ = action;

    CountdownOpening opening;
    opening.Caption = CountdownCaption(action);
    opening.Seconds = SecondsText(Count);
    if (IsNtFamily(OsVersion)) {
        // Fully opaque at first; the fade starts with the first tick.
        opening.Layered = true;
        opening.Alpha = kOpaque;
    }
    return opening;
}

CountdownTick Countdown::Tick(uint64_t nowMs, int32_t action) {
    CountdownTick tick;
    const uint64_t elapsedMs = nowMs > openedAtMs_ ? nowMs - openedAtMs_ : 0;
    const uint64_t zeroMs = uint64_t{kStart} * 1000;
    if (elapsedMs > zeroMs + kLateToleranceMs) {
        tick.Overdue = true;
        return tick;
    }
    // Past that check at most 40 s have gone: 32-bit arithmetic (the i686 build then needs no 64-bit
    // division).
    Count = kStart - static_cast<int>((static_cast<uint32_t>(elapsedMs) + 500) / 1000);

    if (action != namedAction_) {
        tick.Caption = ZeroCaption(action);
        namedAction_ = action;
    }
    const bool nt = IsNtFamily(OsVersion);
    tick.Layered = nt;
    if (Count <= 0) {
        tick.Zero = true;
        // Asked for on every platform; a window without the layered style ignores it.
        tick.Alpha = kInvisible;
        return tick;
    }
    tick.Seconds = SecondsText(Count);
    if (nt) tick.Alpha = CountdownAlpha(Count);
    return tick;
}

}  // namespace core
