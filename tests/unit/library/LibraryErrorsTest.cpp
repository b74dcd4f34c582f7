// The standard library's misuse reports as the Windows build throws them: linked into this test the
// same way, so the library's own inline code (vector, string_view, allocator) calls them.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/LibraryErrors.h"

namespace {

std::string Formatted(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const LibraryError error = LibraryError::Format(format, args);
    va_end(args);
    return error.what();
}

TEST(LibraryErrors, FormatsTheLibraryMessages) {
    EXPECT_EQ(Formatted("%s: __pos (which is %zu) > this->size() (which is %zu)", "basic_string::substr",
                        std::size_t{5}, std::size_t{0}),
              "basic_string::substr: __pos (which is 5) > this->size() (which is 0)");
    EXPECT_EQ(Formatted("%zu%%", SIZE_MAX), std::to_string(SIZE_MAX) + "%");
    EXPECT_EQ(Formatted("at %zu", std::size_t{0}), "at 0");
    // A conversion the library never uses is shown, not read as an argument that was never passed.
    EXPECT_EQ(Formatted("%d and %", 7), "%d and %");
}

TEST(LibraryErrors, LongTextIsCutAtTheBuffer) {
    const std::string longText(1000, 'x');
    const std::string formatted = Formatted("%s!", longText.c_str());
    EXPECT_EQ(formatted, std::string(159, 'x'));
    EXPECT_EQ(std::string(LibraryError(longText.c_str()).what()), std::string(159, 'x'));
    EXPECT_STREQ(LibraryError(nullptr).what(), "");
}

// What the top level sees: a std::exception whose what() is the library's own text.
std::string WhatIsThrown(void (*misuse)()) {
    try {
        misuse();
    } catch (const LibraryError& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("another exception: ") + e.what();
    }
    return "nothing thrown";
}

TEST(LibraryErrors, ContainerMisuseThrowsTheLibraryText) {
    EXPECT_EQ(WhatIsThrown([] {
                  std::vector<int> v;
                  v.reserve(v.max_size() + 1);
              }),
              "vector::reserve");
    EXPECT_EQ(WhatIsThrown([] { (void)std::string_view("abc").substr(5); }),
              "basic_string_view::substr: __pos (which is 5) > __size (which is 3)");
}

TEST(LibraryErrors, AllocationFailureStaysBadAlloc) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's operator new ends the process on an impossible size instead of throwing.
    GTEST_SKIP() << "AddressSanitizer stops on an allocation failure before the library sees it";
#endif
    EXPECT_THROW((void)std::allocator<int>().allocate(SIZE_MAX / 8), std::bad_alloc);
    EXPECT_THROW((void)std::allocator<int>().allocate(SIZE_MAX / 2), std::bad_array_new_length);
}

}  // namespace
