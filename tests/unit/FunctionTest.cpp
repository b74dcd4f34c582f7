// The callable that holds the framework's event handlers: where it keeps a callable, that copies are
// independent, that moving empties the source, and that each callable is destroyed exactly once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Function.h"
#include "ui/Types.h"

namespace {

// Records where it was when called: inside the Function's own bytes or somewhere else.
struct WhereCalled {
    const void** at;
    void operator()() const { *at = this; }
};

template <size_t Padding>
struct PaddedWhereCalled {
    const void** at;
    void* padding[Padding]{};
    void operator()() const { *at = this; }
};

struct alignas(64) OverAligned {
    const void** at;
    void operator()() const { *at = this; }
};

struct Lives {
    const void** at;
    std::shared_ptr<int> token = std::make_shared<int>();
    void operator()() const { *at = this; }
};

bool Within(const void* p, const void* object, size_t size) {
    auto* begin = static_cast<const char*>(object);
    return std::less<>()(p, begin + size) && !std::less<>()(p, begin);
}

TEST(Function, SmallTriviallyCopyableCallablesAreKeptInlineAndTheRestOnTheHeap) {
    const void* at = nullptr;
    struct Case {
        const char* name;
        ui::Function<void()> f;
        bool inlined;
    };
    std::vector<Case> cases;
    cases.push_back({"one pointer", WhereCalled{&at}, true});
    cases.push_back({"three pointers", PaddedWhereCalled<2>{&at}, true});
    cases.push_back({"four pointers", PaddedWhereCalled<3>{&at}, false});
    cases.push_back({"over-aligned", OverAligned{&at}, false});
    cases.push_back({"small but not trivially copyable", Lives{&at}, false});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        at = nullptr;
        ASSERT_TRUE(c.f);
        c.f();
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(Within(at, &c.f, sizeof(c.f)), c.inlined);

        // A copy calls its own callable, wherever that is kept.
        const ui::Function<void()> copy = c.f;
        copy();
        EXPECT_EQ(Within(at, &copy, sizeof(copy)), c.inlined);
        EXPECT_FALSE(Within(at, &c.f, sizeof(c.f)));
    }
}

int Twice(int n) { return 2 * n; }

TEST(Function, PlainFunctionPointersAndNullOnes) {
    ui::Function<int(int)> f = &Twice;
    ASSERT_TRUE(f);
    EXPECT_EQ(f(21), 42);
    EXPECT_EQ(ui::Function<int(int)>(Twice)(1), 2);
    int (*none)(int) = nullptr;
    EXPECT_FALSE(ui::Function<int(int)>(none));
    f = none;
    EXPECT_FALSE(f);
    EXPECT_FALSE(ui::Function<int(int)>());
    EXPECT_FALSE(ui::Function<int(int)>(nullptr));
}

TEST(Function, ACopyKeepsItsOwnStateInlineOrOnTheHeap) {
    struct Case {
        const char* name;
        ui::Function<int()> f;
    };
    std::vector<Case> cases;
    cases.push_back({"inline", [n = 0]() mutable { return ++n; }});
    cases.push_back({"heap", [v = std::vector<int>{}]() mutable {
                         v.push_back(0);
                         return static_cast<int>(v.size());
                     }});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Function<int()>& source = c.f;  // a const Function still calls a mutable callable
        EXPECT_EQ(source(), 1);
        EXPECT_EQ(source(), 2);
        ui::Function<int()> copy = source;
        EXPECT_EQ(copy(), 3);
        EXPECT_EQ(copy(), 4);
        EXPECT_EQ(source(), 3);
        ui::Function<int()> assigned;
        assigned = source;
        EXPECT_EQ(assigned(), 4);
        EXPECT_EQ(source(), 4);
        EXPECT_EQ(copy(), 5);
    }
}

TEST(Function, MovingEmptiesTheSourceAndTakesTheCallableAlong) {
    auto token = std::make_shared<int>(7);
    ui::Function<int()> heap = [token] { return *token; };
    ui::Function<int()> moved = std::move(heap);
    EXPECT_FALSE(heap);  // NOLINT(bugprone-use-after-move): a moved-from Function is empty
    EXPECT_EQ(moved(), 7);
    EXPECT_EQ(token.use_count(), 2);  // moved, not copied

    ui::Function<int()> target = [] { return 1; };
    target = std::move(moved);
    EXPECT_FALSE(moved);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(target(), 7);
    EXPECT_EQ(token.use_count(), 2);

    int n = 5;
    ui::Function<int()> inlined = [&n] { return n; };
    ui::Function<int()> other = std::move(inlined);
    EXPECT_FALSE(inlined);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(other(), 5);
}

TEST(Function, EachCallableIsDestroyedExactlyOnce) {
    auto token = std::make_shared<int>();
    {
        ui::Function<void()> f = [token] {};
        EXPECT_EQ(token.use_count(), 2);
        ui::Function<void()> copy = f;
        EXPECT_EQ(token.use_count(), 3);
        f = nullptr;
        EXPECT_FALSE(f);
        EXPECT_EQ(token.use_count(), 2);
        f = nullptr;  // already empty: nothing more goes
        EXPECT_EQ(token.use_count(), 2);
        copy = [] {};  // a new callable replaces the old one, which goes
        EXPECT_EQ(token.use_count(), 1);
        f = [token] {};
        copy = f;
        EXPECT_EQ(token.use_count(), 3);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST(Function, SelfAssignmentKeepsTheCallable) {
    auto token = std::make_shared<int>(3);
    ui::Function<int()> f = [token] { return *token; };
    ui::Function<int()>& same = f;
    f = same;
    EXPECT_EQ(f(), 3);
    EXPECT_EQ(token.use_count(), 2);
    f = std::move(same);
    ASSERT_TRUE(f);
    EXPECT_EQ(f(), 3);
    EXPECT_EQ(token.use_count(), 2);
}

TEST(Function, ArgumentsAndTheResultAreForwarded) {
    // A close handler changes the action it is given by reference.
    ui::Function<void(ui::CloseAction&)> onClose = [](ui::CloseAction& action) {
        action = ui::CloseAction::None;
    };
    ui::CloseAction action = ui::CloseAction::Hide;
    onClose(action);
    EXPECT_EQ(action, ui::CloseAction::None);

    // A const reference is not copied, a move-only value passes through, and the result comes back.
    const std::string text = "face";
    ui::Function<size_t(const std::string&, std::unique_ptr<int>)> f = [&text](const std::string& s,
                                                                               std::unique_ptr<int> p) {
        return (&s == &text ? 100u : 0u) + static_cast<size_t>(*p);
    };
    EXPECT_EQ(f(text, std::make_unique<int>(4)), 104u);
}

}  // namespace
