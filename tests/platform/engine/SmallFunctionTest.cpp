// The small-buffer function: captures kept inside (even ones that are not trivially copyable),
// copies and moves, a capture too large kept outside, and emptiness as std::function has it.
#include "platform/engine/SmallFunction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(SmallFunction, KeepsCapturesInsideCopiesAndTellsEmptiness) {
    using Function = engine::SmallFunction<int(int), 48>;
    auto shared = std::make_shared<int>(5);
    auto lambda = [shared](int x) { return x + *shared; };
    static_assert(Function::fitsInside<decltype(lambda)>(), "not trivially copyable, still inside");
    Function add = lambda;
    EXPECT_EQ(add(1), 6);
    Function copy = add;
    EXPECT_EQ(shared.use_count(), 4);  // here, the lambda, add, copy
    Function moved = std::move(copy);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from function is empty
    EXPECT_EQ(moved(2), 7);
    moved = nullptr;
    EXPECT_EQ(shared.use_count(), 3);

    // A capture too large for the room goes to the heap and still works.
    struct Big {
        char bytes[200];
        int operator()(int x) const { return x + bytes[0]; }
    };
    Big big{};
    big.bytes[0] = 3;
    Function far = big;
    Function farCopy = far;
    EXPECT_EQ(farCopy(1), 4);

    // Empty sources give empty functions; calling one throws as std::function does.
    std::function<int(int)> none;
    EXPECT_FALSE(Function(none));
    EXPECT_FALSE(Function(static_cast<int (*)(int)>(nullptr)));
    EXPECT_THROW(Function()(1), std::bad_function_call);
}

}  // namespace
