// The standard library's containers and strings report misuse (a length beyond max_size, a position
// past the end) through std::__throw_* helpers. libstdc++'s own helpers throw std::length_error and
// its kin, whose constructors keep the text in the library's old reference-counted string: in a static
// Windows build they alone bring that string's whole implementation, and another copy of the new one,
// into the executable. The program never tells those classes apart (its top level and its event loop
// catch std::exception and show what()), so these helpers throw one small class with the same text.
// Allocation failures stay std::bad_alloc, as the language promises.
#include "app/LibraryErrors.h"

#include <cstdarg>
#include <cstring>
#include <new>
#include <typeinfo>

namespace {

[[noreturn]] void ThrowText(const char* text) { throw LibraryError(text); }

}  // namespace

LibraryError::LibraryError(const char* text) noexcept {
    std::strncpy(text_, text ? text : "", sizeof text_ - 1);
    text_[sizeof text_ - 1] = '\0';
}

LibraryError LibraryError::Format(const char* format, std::va_list args) noexcept {
    LibraryError error("");
    char* out = error.text_;
    char* const end = error.text_ + sizeof error.text_ - 1;
    const auto put = [&out, end](const char* text) {
        while (*text && out < end) *out++ = *text++;
    };
    // The library's messages use %s, %zu and %% only (the same subset its own formatter knows).
    for (const char* at = format; *at && out < end; ++at) {
        if (*at != '%') {
            *out++ = *at;
        } else if (at[1] == 's') {
            put(va_arg(args, const char*));
            ++at;
        } else if (at[1] == 'z' && at[2] == 'u') {
            char digits[24];
            char* d = digits + sizeof digits;
            *--d = '\0';
            std::size_t value = va_arg(args, std::size_t);
            do {
                *--d = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value);
            put(d);
            at += 2;
        } else if (at[1] == '%') {
            *out++ = '%';
            ++at;
        } else {
            *out++ = *at;  // anything else is copied as it stands rather than read as an argument
        }
    }
    *out = '\0';
    return error;
}

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }

void __throw_logic_error(const char* text) { ThrowText(text); }
void __throw_domain_error(const char* text) { ThrowText(text); }
void __throw_invalid_argument(const char* text) { ThrowText(text); }
void __throw_length_error(const char* text) { ThrowText(text); }
void __throw_out_of_range(const char* text) { ThrowText(text); }
void __throw_runtime_error(const char* text) { ThrowText(text); }
void __throw_range_error(const char* text) { ThrowText(text); }
void __throw_overflow_error(const char* text) { ThrowText(text); }
void __throw_underflow_error(const char* text) { ThrowText(text); }

void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    LibraryError error = LibraryError::Format(format, args);
    va_end(args);
    throw error;
}

}  // namespace std
