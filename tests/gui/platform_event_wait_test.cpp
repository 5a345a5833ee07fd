// Waiting with the message loop running: for a descriptor, for the time, or until the
// program's loop ends; the user's clicks are held meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "platform/event_wait.h"
#include "platform/qt/message_loop.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(EventWait, EndsWhenTheDescriptorIsReadableOrTheTimeIsUp) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const auto start = Clock::now();
  // With -1 there is no descriptor to watch, so the wait runs its full time and still returns
  // true.
  EXPECT_TRUE(WaitProcessingMessages(-1, 20));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(20));
  QTimer::singleShot(20, [&ends] { EXPECT_EQ(write(ends[1], "x", 1), 1); });
  EXPECT_TRUE(WaitProcessingMessages(ends[0], 30000));
  // The wait was allowed 30 seconds, so ending within 10 shows that the byte ended it and not the
  // time limit. The timer that writes the byte can fire only if the wait processes events.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  close(ends[0]);
  close(ends[1]);
}

TEST(EventWait, SaysSoWhenTheProgramsLoopEndsMeanwhile) {
  bool waited = true;
  // The outer timer fires inside RunMessageLoop, so the wait runs nested in the program's loop.
  // EndMessageLoop must end both: the wait returns false and the loop returns 3.
  QTimer::singleShot(0, [&waited] {
    QTimer::singleShot(10, [] { EndMessageLoop(3); });
    waited = WaitProcessingMessages(-1, 30000);
  });
  EXPECT_EQ(RunMessageLoop(), 3);
  EXPECT_FALSE(waited);
}

TEST(EventWait, HoldsTheUsersClicksWhileItWaits) {
  QPushButton button("OK");
  button.show();
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
  QTimer::singleShot(0, [&button] { QTest::mouseClick(&button, Qt::LeftButton); });
  EXPECT_TRUE(WaitProcessingMessages(-1, 50));
  // The click sent during the wait has not reached the button. The count of 1 after the next click
  // shows that it was not added then either.
  EXPECT_EQ(clicks, 0);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
