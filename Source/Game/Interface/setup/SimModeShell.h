#pragma once
// Sim mode's golfer chooser: the golfers available to the game (the featured
// golfer first) with the shown golfer's name and difficulty; a golfer made by
// a user can be deleted with its player file, and the one chosen goes on to
// the golfer creator.
#include "setup/ChoosePlayerShell.h"

class SimModeShell : public ChoosePlayerShell {
 public:
  // Where the choice goes; Back leads to the main menu.
  static constexpr int kCreatePlayerScreen = 213;
  // Our box for a player file that could not be deleted.
  static constexpr DWORD kDeleteFailedText = 32871;

  explicit SimModeShell(CShell* parent);
  ~SimModeShell() override;

  // Next uses the shown golfer as the use button does; without one it is refused.
  bool OnNext() override;
  // Flushes the available golfers and goes back to the main menu.
  bool OnBack() override;

  void AfterStart() override;
  void FillPlayerList() override;
  void ShowSelectedPlayer() override;
  void UseSelectedPlayer() override;
  void DeleteSelectedPlayer() override;

  AnimatedText* GetNameText() const { return mName; }
  AnimatedText* GetDifficultyText() const { return mDifficulty; }
  AnimatedText* GetMoneyText() const { return mMoney; }

 private:
  void BuildPlayerCard();
  // Deletes the golfer's player file; false, and told, when a file stays.
  bool DeletePlayerFile(const CPlayer& golfer);

  AnimatedText* mName;
  AnimatedText* mLabels[2];
  AnimatedText* mDifficulty;
  AnimatedText* mMoney;
};
