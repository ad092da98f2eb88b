/*
 * Binds a target object to one of its member functions and performs the call, with no argument,
 * with a stored one or with one given at the call. The result tells whether a call was made and
 * carries the member's return value.
 */
#include "MTK/Nxux/NXTargetAction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Receiver {
    int calls = 0;
    std::string last;
    void changed() { ++calls; }
    int answer() { return 42; }
    // The cast throws unless the value holds exactly a std::string, so callers must wrap a string
    // object and not a literal.
    void take(const std::any& value) { last = std::any_cast<std::string>(value); }
};

} // namespace

TEST(NXTargetAction, CallsTheActionOnItsTargetWithOrWithoutTheArgument)
{
    Receiver receiver;
    EXPECT_FALSE(NXTargetAction().performCall());

    auto plain = NXTargetAction::make(&receiver, &Receiver::changed);
    EXPECT_TRUE(plain.performCall());
    EXPECT_EQ(receiver.calls, 1);
    // The dereference reaches the returned std::any, and the cast must name the member's exact
    // return type.
    EXPECT_EQ(std::any_cast<int>(*NXTargetAction::make(&receiver, &Receiver::answer).performCall()), 42);

    auto withArgument = NXTargetAction::make(&receiver, &Receiver::take);
    withArgument.setTarget(&receiver, withArgument.action(), std::any(std::string("stored")));
    EXPECT_TRUE(withArgument.hasArgument());
    withArgument.performCall();
    EXPECT_EQ(receiver.last, "stored");
    // The object given here takes the place of the stored "stored" for this call.
    withArgument.performCallWithObject(std::string("given"));
    EXPECT_EQ(receiver.last, "given");

    withArgument.dismiss();
    EXPECT_FALSE(withArgument.argument().has_value());
    withArgument.setTarget(nullptr);
    EXPECT_FALSE(withArgument.performCallWithObject(std::string("x")));
}
