# Cross-compiles the Windows build with Debian's MinGW-w64 for i686.
set(HINOMADO_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
