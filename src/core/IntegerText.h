#pragma once
// Decimal integer text as the forms read and write it: an optional sign and decimal digits, nothing else.

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The value of "[+|-]digits" within 32 bits; nullopt for anything else (empty text, blanks, words,
// fractions, a sign alone, values beyond 32 bits).
std::optional<int32_t> ParseDecimalInteger(std::string_view text);

}  // namespace core
