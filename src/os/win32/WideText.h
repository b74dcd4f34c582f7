#pragma once
// UTF-8 inside the program, UTF-16 at the Windows API: the two conversions.

#include <string>

namespace os {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

}  // namespace os
