# Cross-compiles the Windows build with Debian's MinGW-w64 for x86_64.
set(HINOMADO_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
