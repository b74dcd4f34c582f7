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

// A function that is asked for again and again (the DPI queries), looked up on the first Get and kept.
// Its constructor is a constant one, so a function-local static of it needs no thread-safe guard; the
// program asks from its one UI thread.
template <class Function>
class LazySystemFunction {
public:
    constexpr LazySystemFunction(const wchar_t* dll, const char* name) : dll_(dll), name_(name) {}
    Function* Get() {
        if (!looked_) {
            function_ = SystemFunction<Function>(dll_, name_);
            looked_ = true;
        }
        return function_;
    }

private:
    const wchar_t* dll_;
    const char* name_;
    Function* function_ = nullptr;
    bool looked_ = false;
};

}  // namespace os
