/*
 * Checks the list of messages on screen: constructing a RemoteMessage adds an entry,
 * UpdateMessages takes down one whose time is up, and Flush empties the list. That list outlives a
 * test, so both tests flush it at their start and end. The first test runs on a fake clock and
 * calls UpdateGlobalClock after each advance, before the messages are touched again.
 */
#include <gtest/gtest.h>

#include <string>

#include "Animator/GlobalClock.h"
#include "Host/Clock.h"
#include "model/kernel/RemoteMessage.h"

TEST(RemoteMessageTest, AShownMessageStaysUpForItsTimeAndAFlushTakesAllDown) {
  Platform::ScopedFakeClock clock(1000);
  Anim::ResetGlobalClock();
  RemoteMessage::Flush(0);
  RemoteMessage("Ann has joined", true, 3);
  clock->Advance(2000);
  UpdateGlobalClock();
  RemoteMessage("Reloaded new scripts", false, 0);
  ASSERT_EQ(RemoteMessage::Shown().size(), 2u);
  EXPECT_STREQ(RemoteMessage::Shown()[0].GetText(), "Ann has joined");
  EXPECT_TRUE(RemoteMessage::Shown()[0].IsFromPeer());
  EXPECT_EQ(RemoteMessage::Shown()[0].GetNumber(), 3);
  EXPECT_FALSE(RemoteMessage::Shown()[1].IsFromPeer());

  // The first one's time runs out first.
  clock->Advance(RemoteMessage::kShowMs - 2000);
  // The first message is now exactly kShowMs old and goes, while the second is 2000 younger and
  // stays.
  UpdateGlobalClock();
  RemoteMessage::UpdateMessages(false);
  ASSERT_EQ(RemoteMessage::Shown().size(), 1u);
  EXPECT_STREQ(RemoteMessage::Shown()[0].GetText(), "Reloaded new scripts");

  RemoteMessage("A null text shows empty", false, 0);
  RemoteMessage(nullptr, false, 0);
  EXPECT_STREQ(RemoteMessage::Shown().back().GetText(), "");
  RemoteMessage::Flush(0);
  EXPECT_TRUE(RemoteMessage::Shown().empty());
  Anim::ResetGlobalClock();
}

// Peers that send faster than messages time out put up no more than a screen shows.
TEST(RemoteMessageTest, MoreMessagesThanAreShownAtOnceTakeTheOldestDown) {
  RemoteMessage::Flush(0);
  const int sent = static_cast<int>(RemoteMessage::kMostShown) + 8;
  for (int i = 0; i < sent; ++i) RemoteMessage(("line " + std::to_string(i)).c_str(), true, 0);
  ASSERT_EQ(RemoteMessage::Shown().size(), RemoteMessage::kMostShown);
  EXPECT_STREQ(RemoteMessage::Shown().front().GetText(), "line 8");
  EXPECT_STREQ(RemoteMessage::Shown().back().GetText(), ("line " + std::to_string(sent - 1)).c_str());
  RemoteMessage::Flush(0);
}
