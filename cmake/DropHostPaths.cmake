# A configure that ran before the cross toolchain searched its own roots only may have cached a host
# path (/usr/include for jpeglib.h, say); find_* never looks again at a found value, so such an entry
# would keep host headers in the Windows build for good. Entries outside the toolchain's roots are
# dropped so that the search runs afresh.
function(HinomadoDropHostPaths)
  foreach(variable IN LISTS ARGN)
    if(NOT DEFINED CACHE{${variable}} OR NOT ${variable})
      continue()
    endif()
    set(inside FALSE)
    foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
      cmake_path(IS_PREFIX root "${${variable}}" NORMALIZE isInside)
      if(isInside)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      message(STATUS "Dropping ${variable}=${${variable}}: not for this target")
      unset(${variable} CACHE)
    endif()
  endforeach()
endfunction()
