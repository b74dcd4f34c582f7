#pragma once
// The callable that holds an event handler. Nearly every handler is a lambda capturing `this` and perhaps
// a reference or two; std::function would generate two functions for each (a caller and a manager that
// copies, destroys and answers type queries), plus their unwind tables. Here such a small, trivially
// copyable callable sits in the object itself behind one generated caller: copying it copies bytes and
// destroying it does nothing. Any other callable lives on the heap behind a manager, as in std::function.

#include <cassert>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace ui {

template <class Signature>
class Function;

template <class R, class... Args>
class Function<R(Args...)> {
    // Room for `this` and two references, or a pointer and two small values. An inline callable is
    // made in it by placement new, so the storage then holds an object of another type, which may
    // only be copied as bytes (CopyStorage). A copy of the union as a union reads the union's own
    // members, which the optimiser may move before the callable's making: it did, once link-time
    // optimisation had both in view, and the copied handler called through a stale pointer.
    union Storage {
        void* heap;
        void* pointers[3];
        void (*function)();
        unsigned char bytes[3 * sizeof(void*)];
    };

    static void CopyStorage(Storage& target, const Storage& source) noexcept {
        std::memcpy(target.bytes, source.bytes, sizeof target.bytes);
    }

    template <class F>
    static constexpr bool IsInline = sizeof(F) <= sizeof(Storage) &&
                                     alignof(Storage) % alignof(F) == 0 && std::is_trivially_copyable_v<F>;

    template <class F>
    static constexpr bool IsCallable =
        !std::is_same_v<F, Function> && !std::is_member_pointer_v<F> && std::is_invocable_r_v<R, F&, Args...>;

public:
    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>, class = std::enable_if_t<IsCallable<D>>>
    Function(F&& f) {
        // A null function pointer makes an empty Function, as it does a std::function; a function
        // named directly is never null.
        if constexpr (std::is_pointer_v<std::remove_reference_t<F>>) {
            if (!f) return;
        }
        if constexpr (IsInline<D>) {
            ::new (static_cast<void*>(&storage_)) D(std::forward<F>(f));
        } else {
            storage_.heap = new D(std::forward<F>(f));
            manage_ = &Manage<D>;
        }
        invoke_ = &Invoke<D>;
    }

    Function(const Function& other) {
        CopyStorage(storage_, other.storage_);
        // The heap copy comes first, so a copy that throws leaves nothing half made.
        if (other.manage_) other.manage_(Operation::Copy, storage_, other.storage_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
    }

    Function(Function&& other) noexcept : invoke_(other.invoke_), manage_(other.manage_) {
        CopyStorage(storage_, other.storage_);
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    ~Function() {
        if (manage_) manage_(Operation::Destroy, storage_, storage_);
    }

    Function& operator=(const Function& other) {
        Function(other).Swap(*this);
        return *this;
    }

    Function& operator=(Function&& other) noexcept {
        Function(std::move(other)).Swap(*this);
        return *this;
    }

    Function& operator=(std::nullptr_t) noexcept {
        Function().Swap(*this);
        return *this;
    }

    template <class F, class D = std::decay_t<F>, class = std::enable_if_t<IsCallable<D>>>
    Function& operator=(F&& f) {
        Function(std::forward<F>(f)).Swap(*this);
        return *this;
    }

    explicit operator bool() const noexcept { return invoke_ != nullptr; }

    // Calling an empty Function is a fault of the caller, which checks first.
    R operator()(Args... args) const {
        assert(invoke_);
        return invoke_(storage_, std::forward<Args>(args)...);
    }

    void Swap(Function& other) noexcept {
        Storage held;
        CopyStorage(held, storage_);
        CopyStorage(storage_, other.storage_);
        CopyStorage(other.storage_, held);
        std::swap(invoke_, other.invoke_);
        std::swap(manage_, other.manage_);
    }

private:
    enum class Operation { Copy, Destroy };

    template <class F>
    static F& Target(Storage& storage) {
        if constexpr (IsInline<F>) {
            return *std::launder(reinterpret_cast<F*>(&storage));
        } else {
            return *static_cast<F*>(storage.heap);
        }
    }

    // The callable is called as a non-const object even by a const Function, as std::function does.
    template <class F>
    static R Invoke(Storage& storage, Args&&... args) {
        if constexpr (std::is_void_v<R>) {
            Target<F>(storage)(std::forward<Args>(args)...);
        } else {
            return Target<F>(storage)(std::forward<Args>(args)...);
        }
    }

    template <class F>
    static void Manage(Operation operation, Storage& target, const Storage& source) {
        if (operation == Operation::Copy) {
            target.heap = new F(*static_cast<const F*>(source.heap));
        } else {
            delete static_cast<F*>(target.heap);
        }
    }

    mutable Storage storage_{};
    R (*invoke_)(Storage&, Args&&...) = nullptr;
    void (*manage_)(Operation, Storage&, const Storage&) = nullptr;
};

}  // namespace ui
