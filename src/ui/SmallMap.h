#pragma once
// The handful of entries a backend keeps by key (its fonts, brushes, pictures, forms and timers): a
// vector searched from the front, which for so few is smaller in the executable than a tree and no
// slower. Entries stay in the order they came, except that erasing one moves the last into its place.

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace ui {

namespace detail {

template <typename Key, typename Value>
class LinearMap {
public:
    using Entry = std::pair<Key, Value>;

    // The value kept under the key; null when there is none.
    Value* Find(const Key& key) {
        auto it = Locate(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const Value* Find(const Key& key) const { return const_cast<LinearMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    // The value under the key, and whether it was added now; a value already there is kept as it is.
    std::pair<Value*, bool> Insert(const Key& key, Value value = Value()) {
        if (Value* found = Find(key)) return {found, false};
        entries_.emplace_back(key, std::move(value));
        return {&entries_.back().second, true};
    }

    // The value under the key; when there is none, make() is called for it once and kept. The caches
    // of made handles use this: nothing is made twice, and a make() that throws adds nothing.
    template <typename Make>
    Value& FindOrMake(const Key& key, Make&& make) {
        if (Value* found = Find(key)) return *found;
        entries_.emplace_back(key, make());
        return entries_.back().second;
    }

    // Whether there was an entry under the key to erase.
    bool Erase(const Key& key) {
        auto it = Locate(key);
        if (it == entries_.end()) return false;
        if (it != entries_.end() - 1) *it = std::move(entries_.back());
        entries_.pop_back();
        return true;
    }

    size_t Size() const { return entries_.size(); }
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    typename std::vector<Entry>::iterator Locate(const Key& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&key](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> entries_;
};

// Pointers of any type and integers no wider than a pointer are kept as words.
template <typename Key>
constexpr bool kWordKey = (std::is_pointer_v<Key> || std::is_integral_v<Key>)&&sizeof(Key) <=
                          sizeof(uintptr_t);

}  // namespace detail

template <typename Key, typename Value, bool Word = detail::kWordKey<Key>>
class SmallMap : public detail::LinearMap<Key, Value> {};

// Maps whose keys fit a word share the code of one keyed by words, whatever the keys' type. Walked
// through, their entries give the keys as words.
template <typename Key, typename Value>
class SmallMap<Key, Value, true> {
public:
    Value* Find(Key key) { return map_.Find(AsWord(key)); }
    const Value* Find(Key key) const { return map_.Find(AsWord(key)); }
    bool Contains(Key key) const { return map_.Contains(AsWord(key)); }
    std::pair<Value*, bool> Insert(Key key, Value value = Value()) {
        return map_.Insert(AsWord(key), std::move(value));
    }
    template <typename Make>
    Value& FindOrMake(Key key, Make&& make) {
        return map_.FindOrMake(AsWord(key), std::forward<Make>(make));
    }
    bool Erase(Key key) { return map_.Erase(AsWord(key)); }
    size_t Size() const { return map_.Size(); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    static uintptr_t AsWord(Key key) {
        if constexpr (std::is_pointer_v<Key>)
            return reinterpret_cast<uintptr_t>(key);
        else
            return static_cast<uintptr_t>(key);
    }

    detail::LinearMap<uintptr_t, Value> map_;
};

// Keys alone. Their values go unused; being pointers, a set shares its code with a map of the same keys
// to handles, the kind of map the backend keeps.
template <typename Key>
using SmallSet = SmallMap<Key, void*>;

}  // namespace ui
