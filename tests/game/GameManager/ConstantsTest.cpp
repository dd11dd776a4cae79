/*
 * Checks the notification constants and the conversion of a frame count to whole milliseconds,
 * using either the engine's fixed step or a step passed in.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Scripts/GameManager/Constants.h"
#include "engine/core/Time.h"

using GameManager::Constants;

TEST(Constants, NotificationValues) {
  EXPECT_EQ(Constants::NOTIFICATIONS_CHANNEL_ID, "channel_id");
  EXPECT_EQ(Constants::NOTIFICATIONS_TIMEOUT, 3.0);
  EXPECT_EQ(Constants::NOTIFICATION_TOKEN_KEY, "NotificationsTokenKey");
}

TEST(Constants, FramesToWholeMillisecondsOfTheFixedStep) {
  // The table assumes 20 ms per frame, so a step changed by another test must not carry over.
  engine::Time::Reset();
  ASSERT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  struct Case {
    int frames;
    int expected;
  };
  // 0.02f is slightly below 0.02: a plain product gives 59 for three frames.
  const std::vector<Case> cases = {{0, 0},     {1, 20},           {3, 60},
                                   {7, 140},   {50, 1000},        {-3, -60},
                                   {100000000, 2000000000},       {200000000, INT_MAX}};
  // 100000000 frames give 2000000000 ms, which still fits an int; 200000000 would give 4000000000,
  // so the result is clamped to INT_MAX.
  for (const Case& c : cases) EXPECT_EQ(Constants::GetMillisecondsFromFrames(c.frames), c.expected) << c.frames;

  EXPECT_EQ(Constants::GetMillisecondsFromFrames(3, 1.0f / 60), 50);
  EXPECT_EQ(Constants::GetMillisecondsFromFrames(6, 1.0f / 60), 100);
  EXPECT_EQ(Constants::GetMillisecondsFromFrames(1, 0.0155f), 15);  // truncated, not rounded
  EXPECT_EQ(Constants::GetMillisecondsFromFrames(7, 0.1f), 700);
}
