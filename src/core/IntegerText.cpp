/*
 * Reads an optional sign followed by decimal digits as a 32-bit integer, rejecting any other
 * character and any value outside int32_t.
 */
#include "core/IntegerText.h"

#include <cstddef>

namespace core {

std::optional<int32_t> ParseDecimalInteger(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size()) return std::nullopt;  // empty, or a sign alone
    int64_t magnitude = 0;
    constexpr int64_t kLimit = int64_t{1} << 31;  // |INT32_MIN|
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > kLimit) return std::nullopt;  // checked per digit, so it cannot overflow
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Only the positive side can overflow: magnitude 2147483648 passes the per-digit check, so
    // "-2147483648" gives INT32_MIN while "2147483648" is refused here.
    if (value > int64_t{INT32_MAX}) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace core
