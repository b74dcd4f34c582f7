// The integer conversion that the settings dialog applies to its fields when it closes.
#include <gtest/gtest.h>

#include "core/IntegerText.h"

namespace {

TEST(ParseDecimalInteger, SignAndDigitsOnly) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},          {"23", 23},          {"99", 99},          {"+7", 7},
        {"-5", -5},        {"007", 7},          {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"", std::nullopt},           {"-", std::nullopt},        {"+", std::nullopt},
        {" 1", std::nullopt},         {"1 ", std::nullopt},       {"1.5", std::nullopt},
        {"0x10", std::nullopt},       {"abc", std::nullopt},      {"1a", std::nullopt},
        {"--1", std::nullopt},        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt}, {u8"１２", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(core::ParseDecimalInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
