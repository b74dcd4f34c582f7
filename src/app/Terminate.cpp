// libstdc++'s default terminate handler prints the escaped exception's type, demangled, to the
// standard error a tray program does not have; its demangler alone would be a sixth of the executable.
// Ending the process is all the handler achieves here, so that is all this one does.
#include <cxxabi.h>

#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
