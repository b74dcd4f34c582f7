#pragma once
// Functions of system DLLs the program needs once in a while (the chime, the Startup shortcut,
// standby, the common controls of the dialogs): a DLL imported outright is mapped, initialised and
// kept in memory from the first second of a process that mostly sits in the tray, so these are
// loaded on first use instead.

#include <windows.h>

namespace os {

// NAME from DLL in the system folder (never from the program's folder or the current one), loading
// the DLL on the first call; nullptr when either is missing. A DLL the program's manifest binds to a
// version of its own (the common controls 6) comes from that side-by-side assembly instead. The DLL
// then stays for the process.
FARPROC SystemProc(const wchar_t* dll, const char* name);

template <class Function>
Function* SystemFunction(const wchar_t* dll, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(SystemProc(dll, name)));
}

}  // namespace os
