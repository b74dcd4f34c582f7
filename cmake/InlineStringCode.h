#pragma once
// Included first in every C++ unit of the Windows build (see CMakeLists.txt). libstdc++ declares its
// std::string and std::wstring members as instantiated in the library, so the first call into one
// links the library's whole instantiation object, every member of it, into the executable; -1 is
// libstdc++'s own setting for "not in basic_string", after which each unit instantiates only the
// members it calls and the linker keeps one copy of each.
#include <bits/c++config.h>
#undef _GLIBCXX_EXTERN_TEMPLATE
#define _GLIBCXX_EXTERN_TEMPLATE -1
