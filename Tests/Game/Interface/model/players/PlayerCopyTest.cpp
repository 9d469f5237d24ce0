/*
 * Checks that the shipped flag survives the ways a golfer is duplicated: Clone through a
 * PlayerReference, HumanPlayer's copy constructor, and the copying and assigning of a whole
 * CGameSettings. The settings test goes through both player lists, since each list has to copy its
 * golfers. Golfers that are and are not shipped are used together, so a copy that forced the flag
 * either way would fail.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace {

// A shipped golfer stays shipped in every copy: the flag is what keeps it
// from being deleted or overwritten as a user's golfer.
TEST(PlayerCopyTest, CopiesAndClonesOfEveryKindKeepTheShippedFlag) {
  for (BYTE kind : {10, 11, 12, 13, 22}) {
    for (bool shipped : {true, false}) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << (shipped ? " shipped" : " user's"));
      PlayerReference reference;
      ASSERT_NE(reference.CreatePlayer(kind), nullptr);
      reference->SetShippedPlayer(shipped);
      EXPECT_EQ(reference->Clone()->IsShippedPlayer(), shipped);
      reference.DeletePlayer();
    }
  }
  HumanPlayer golfer("Ada");
  golfer.SetShippedPlayer(true);
  const HumanPlayer copy(golfer);
  EXPECT_TRUE(copy.IsShippedPlayer());
}

TEST(PlayerCopyTest, ACopyOfTheGameSettingsKeepsWhichGolfersShipped) {
  CGameSettings settings;
  auto* shipped = new HumanPlayer("Ada");
  shipped->SetShippedPlayer(true);
  settings.GetAvailablePlayers()->Add(new PlayerReference(shipped));
  settings.GetAvailablePlayers()->Add(new PlayerReference(new HumanPlayer("Bo")));
  // A second object with the same name, not the one above, so that the two lists do not hold the
  // same player through different references.
  auto* selected = new HumanPlayer("Ada");
  selected->SetShippedPlayer(true);
  settings.GetSelectedPlayers()->Add(new PlayerReference(selected));

  const CGameSettings copy(settings);
  ASSERT_EQ(copy.GetAvailablePlayers()->GetSize(), 2);
  EXPECT_TRUE(copy.GetAvailablePlayers()->GetAt(0)->GetPlayer()->IsShippedPlayer());
  EXPECT_FALSE(copy.GetAvailablePlayers()->GetAt(1)->GetPlayer()->IsShippedPlayer());
  ASSERT_EQ(copy.GetSelectedPlayers()->GetSize(), 1);
  EXPECT_TRUE(copy.GetSelectedPlayers()->GetAt(0)->GetPlayer()->IsShippedPlayer());

  CGameSettings assigned;
  assigned = settings;
  EXPECT_TRUE(assigned.GetAvailablePlayers()->GetAt(0)->GetPlayer()->IsShippedPlayer());
}

}  // namespace
