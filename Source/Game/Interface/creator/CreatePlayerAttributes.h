#pragma once
// The Attributes page of a golfer who is not a computer golfer: the name, and for a career golfer
// the rank, the purse and the five attributes bought and sold with it. Any other golfer has no
// purse or attributes and sees the title alone.
#include "creator/BaseTabShell.h"
#include "model/Commands/PlayerCommand.h"
#include "model/players/CareerPlayer.h"

class AnimatedText;
class AttributeBarShell;

class CreatePlayerAttributes : public BaseTabShell {
 public:
  static constexpr RECT kFirstRow{152, 207, 784, 235};
  static constexpr int kRowStep = 67;

  CreatePlayerAttributes(CAnimatedDisplayShell* owner, const RECT& rect);

  void Start() override;
  // The purse may have changed elsewhere (the shop): refreshed each time.
  bool Show() override;

  void SetPurseText(unsigned amount);

  CareerPlayer* GetGolfer() const { return mGolfer; }
  AnimatedText* GetTitleText() const { return mTitle; }
  AnimatedText* GetRankText() const { return mRank; }
  AnimatedText* GetPurseText() const { return mPurse; }
  // Null before the page starts and for a golfer who is not a career golfer.
  AttributeBarShell* GetRow(AttributeType type) const { return mRows[type]; }

 private:
  void AddPriceLegend();

  PlayerCommand mCommand;
  AnimatedText* mTitle = nullptr;
  AnimatedText* mRank = nullptr;
  AnimatedText* mPurse = nullptr;
  AttributeBarShell* mRows[CareerPlayer::kAttributes] = {};
  CareerPlayer* mGolfer = nullptr;
};
