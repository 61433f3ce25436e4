/*
 * Checks that delayed actions run by due time, ties in the order added, and that an action added
 * during an update waits for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/ManualSdkHost.h"
#include "platform/sdk/SdkEventQueue.h"

namespace rr::sdk {
namespace {

TEST(SdkEventQueueTest, RunsDueActionsByTimeThenOrderAndDefersWhatTheyAdd) {
    ManualSdkHost host;
    SdkEventQueue queue(host);
    std::string ran;
    queue.after(2, [&] { ran += "c"; });
    queue.after(1, [&] { ran += "a"; });
    queue.after(1, [&] {
        ran += "b";
        queue.after(0, [&] { ran += "d"; });  // due at once, yet waits for the next update
    });
    host.now = 0.5;
    queue.update();
    EXPECT_EQ(ran, "");
    host.now = 2;
    queue.update();
    EXPECT_EQ(ran, "abc");
    // The action adding "d" ran at time 2 with no delay, so 2 is its due time.
    EXPECT_EQ(queue.nextDueTime(), 2.0);
    queue.update();
    EXPECT_EQ(ran, "abcd");
    EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
}  // namespace rr::sdk
