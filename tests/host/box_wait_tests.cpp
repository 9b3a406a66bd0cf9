// A box's wait for the player wakes on either X connection: the box's own (its keys and clicks)
// and the program's (the window manager's pings), so a ping is answered as it comes, not at the
// box's next look at the quit flag.
#include "host/src/host_internal.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using host_detail::BOX_WAKE;

TEST(BoxWait, WakesOnWhicheverConnectionHasSomethingToRead) {
  const struct {
    bool boxReady;
    bool programReady;
    bool programWatched;
    BOX_WAKE wake;
  } cases[] = {
      {false, true, true, BOX_WAKE::kProgram},  // a ping to the program's window
      {true, false, true, BOX_WAKE::kBox},
      {true, true, true, BOX_WAKE::kBox},
      {false, true, false, BOX_WAKE::kTimedOut},  // no program connection (-1) to watch
      {false, false, true, BOX_WAKE::kTimedOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    int box[2];
    int program[2];
    ASSERT_EQ(pipe(box), 0);
    ASSERT_EQ(pipe(program), 0);
    EXPECT_EQ(c.boxReady ? write(box[1], "b", 1) : 1, 1);
    EXPECT_EQ(c.programReady ? write(program[1], "p", 1) : 1, 1);
    // Nothing ready waits out the limit: short there; long where something is ready, so only a
    // wait that misses it runs into the limit.
    const int limit = c.wake == BOX_WAKE::kTimedOut ? 10 : 5000;
    EXPECT_EQ(host_detail::fWaitForBoxOrProgram(box[0], c.programWatched ? program[0] : -1, limit), c.wake);
    for (int fd : {box[0], box[1], program[0], program[1]}) close(fd);
  }
}

}  // namespace
