#pragma once
// Scoped owners for COM: the apartment of the calling thread, and interface pointers released when
// they go (declared after the apartment, so they are released before it ends).

#include <objbase.h>

#include "os/win32/SystemLibrary.h"

namespace os {

class ComApartment {
public:
    // S_FALSE (COM already set up on this thread) counts as success and is balanced like S_OK; a failure
    // leaves COM alone.
    // ole32 is loaded when a COM object is first needed, not at every start.
    ComApartment()
        : uninitialize_(SystemFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize")) {
        const auto initialize = SystemFunction<decltype(CoInitialize)>(L"ole32.dll", "CoInitialize");
        ready_ = initialize && uninitialize_ && SUCCEEDED(initialize(nullptr));
    }
    ~ComApartment() {
        if (ready_) uninitialize_();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool Ready() const { return ready_; }

private:
    decltype(CoUninitialize)* uninitialize_;
    bool ready_ = false;
};

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (p_) p_->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    // Where a creating call writes the pointer; the owner must be empty.
    void** Out() { return reinterpret_cast<void**>(&p_); }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace os
