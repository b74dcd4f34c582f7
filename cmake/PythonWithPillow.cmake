# Python with Pillow draws the resources and encodes the coffee picture. Debian's python3-pil can be
# imported only by Debian's own interpreter, while a python3 earlier on the PATH (pyenv, a virtual
# environment) may lack it; so /usr/bin/python3 comes first when it has Pillow, unless a
# Python3_EXECUTABLE is given. Whichever is chosen must import PIL, or the configure stops here rather
# than at the first picture.
if(NOT Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  execute_process(COMMAND /usr/bin/python3 -c "import PIL" RESULT_VARIABLE hinomadoSystemPil
                  OUTPUT_QUIET ERROR_QUIET)
  if(hinomadoSystemPil EQUAL 0)
    set(Python3_EXECUTABLE /usr/bin/python3)
  endif()
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import PIL" RESULT_VARIABLE hinomadoPil OUTPUT_QUIET ERROR_QUIET)
if(NOT hinomadoPil EQUAL 0)
  message(FATAL_ERROR "${Python3_EXECUTABLE} cannot import PIL (Pillow), which draws the pictures. On Debian: "
                      "apt-get install --no-install-recommends python3-pil, or give -DPython3_EXECUTABLE= "
                      "an interpreter that has Pillow.")
endif()
