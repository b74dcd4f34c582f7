# Shared by the two MinGW-w64 toolchain files, which set HINOMADO_MINGW_ARCH (i686 or x86_64) first.
# Debian's cross compilers, win32 thread model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${HINOMADO_MINGW_ARCH})
set(TOOLCHAIN_PREFIX ${HINOMADO_MINGW_ARCH}-w64-mingw32)

set(CMAKE_C_COMPILER ${TOOLCHAIN_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)

# Libraries built for this target (scripts/libjpeg-mingw.sh) live in a cache outside the repository.
# The environment is read here rather than in the presets so that try_compile projects see the same.
if(NOT DEFINED HINOMADO_DEPS_PREFIX)
  if(DEFINED ENV{HINOMADO_DEPS_PREFIX})
    set(HINOMADO_DEPS_PREFIX "$ENV{HINOMADO_DEPS_PREFIX}")
  else()
    set(HINOMADO_DEPS_PREFIX "$ENV{HOME}/.cache/hinomado-deps/4/mingw-${HINOMADO_MINGW_ARCH}")
  endif()
endif()

# Headers and libraries come from the MinGW sysroot and that prefix only: a host header such as
# /usr/include/jpeglib.h must never reach a Windows build, whatever an earlier configure cached.
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX} ${HINOMADO_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: no libgcc, libstdc++ or winpthread DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
