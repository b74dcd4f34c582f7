#pragma once
// What the standard library's misuse reports (std::__throw_length_error and its kin) throw in the
// Windows build: a std::exception carrying the library's message, copied without allocating.

#include <cstdarg>
#include <exception>

class LibraryError : public std::exception {
public:
    explicit LibraryError(const char* text) noexcept;
    // The library's printf-style messages ("%s: __pos (which is %zu) > this->size() (which is %zu)");
    // text beyond the buffer is cut off.
    static LibraryError Format(const char* format, std::va_list args) noexcept;

    const char* what() const noexcept override { return text_; }

private:
    char text_[160];
};
