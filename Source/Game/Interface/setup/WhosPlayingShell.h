#pragma once
// The who's-playing screen: the player select screen with the rules of the
// game being set up (which golfers it takes, how many, season tournaments)
// and where each way out leads. Computer groups are kept off its lists and
// given back to the kernel's arrays when it ends.
#include "setup/PlayerSelectShell.h"

class AnimatedText;

class CWhosPlayingShell : public CPlayerSelectShell {
 public:
  // Commands it posts itself.
  static constexpr int kAskFinishTournament = 104;
  static constexpr int kFinishTournament = 105;
  static constexpr int kAskResumeMidRound = 106;

  explicit CWhosPlayingShell(CShell* parent);
  ~CWhosPlayingShell() override;

  void Start() override;
  int End() override;
  bool Process() override;
  bool OnNext() override;
  bool OnBack() override;
  bool OnCancel() override;
  CHighlightBtnShell* CreateNextButton(int) override;
  int CheckPlayerAllowed(CPlayer* golfer) override;
  int GetScreenId() override { return 106; }
  // Asked before leaving a network game; here always yes.
  virtual bool ConfirmLeave() { return true; }

  // Tells the player how many golfers are missing (a negative answer of
  // ValidatePlayerNumbers), with the game's title.
  static void ShowMissingGolfers(int validation, DWORD titleId);

 private:
  DWORD GameTitle() const;
  void AskFinishTournament();
  void FinishTournament();
  bool HasNoEligibleOpponents();
  void AskResumeMidRound();
  void ReturnUnselectedGolfers();

  AnimatedText* mHeadings[2];
};
