#pragma once
// One attribute of a career golfer on the Attributes page: its name, its level out of 100, a bar of
// the level with the part held on entering the creator drawn over it, and - and + buttons that
// sell and buy one level at a time with the golfer's purse. Levels up to the one the golfer had on
// entering cost and refund half; levels bought on this visit refund in full. Shipped golfers and
// created pros get no buttons.
#include "controls/AnimatedControlShell.h"
#include "model/players/CareerPlayer.h"

class AnimatedText;
class CHighlightBtnShell;
class CreatePlayerAttributes;
class ProgressBar;

class AttributeBarShell : public CAnimatedControlShell {
 public:
  static constexpr int kSellCommand = 207;
  static constexpr int kBuyCommand = 208;
  static constexpr int kBarWidth = 627;

  AttributeBarShell(CAnimatedDisplayShell* owner, CreatePlayerAttributes* tab, const RECT& rect, AttributeType type);
  ~AttributeBarShell() override;

  bool Process() override;
  void ShowOnDisplay(int) override;
  void HideFromDisplay(int) override;

  // One level up; false, nothing changed, above the most or when the purse is short.
  virtual bool BuyLevel();
  void SellLevel();
  static int GetLevelCost(int targetLevel);

  AttributeType GetType() const { return mType; }
  int GetEntryLevel() const { return mEntryLevel; }
  int GetLevel() const;
  CHighlightBtnShell* GetMinusButton() const { return mMinus; }
  CHighlightBtnShell* GetPlusButton() const { return mPlus; }
  ProgressBar* GetHeldBar() const { return mHeldBar; }
  ProgressBar* GetCurrentBar() const { return mCurrentBar; }
  AnimatedText* GetLevelText() const { return mLevelText; }

 protected:
  CareerPlayer* mGolfer;

 private:
  void UpdateLevelText();
  // The level now held: the text, the current bar, and the held bar for levels up to the entry level.
  void ShowLevel(int level);
  void AfterTrade();

  AttributeType mType;
  CreatePlayerAttributes* mTab;
  AnimatedText* mLabel = nullptr;
  AnimatedText* mLevelText = nullptr;
  CHighlightBtnShell* mMinus = nullptr;
  CHighlightBtnShell* mPlus = nullptr;
  ProgressBar* mHeldBar = nullptr;
  ProgressBar* mCurrentBar = nullptr;
  int mEntryLevel;
};

// The shot-mastery row: a level bought names each shot type whose lesson it opens.
class ShotMasteryBarShell : public AttributeBarShell {
 public:
  using AttributeBarShell::AttributeBarShell;
  bool BuyLevel() override;
};
