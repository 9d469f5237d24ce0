#pragma once
// The legend tour of a career golfer: four tiers of six challenges along the
// bottom, and above them a pyramid of six legend challenges that open as the
// tiers below are completed or the legend challenges below are won with gold.
// A click on an open challenge shows its details; starting it there sets up
// its round (ScenarioGameSetup), through a movie for a legend challenge.
#include <array>
#include <vector>

#include "model/Commands/WTCommand.h"
#include "shell/FwdBkScreen.h"

class Animate;
class CareerPlayer;

class LegendTourShell : public CFwdBkScreen {
 public:
  static constexpr int kTiers = 4;
  static constexpr int kLegendTier = 4;
  static constexpr int kChallenges = 6;
  // Tier t, challenge k is command kFirstChallengeCommand + 6t + k; the legend
  // tier's challenges follow the four tiers'.
  static constexpr int kFirstChallengeCommand = 100;
  static constexpr int kFirstLegendCommand = kFirstChallengeCommand + kTiers * kChallenges;
  static constexpr int kLockPicture = 1868;

  explicit LegendTourShell(CShell* parent);
  ~LegendTourShell() override;

  void Start() override;
  bool Process() override;
  bool OnNext() override;
  bool OnBack() override;
  // The screen has no Next: a challenge starts from its details.
  CHighlightBtnShell* CreateNextButton(int) override;
  CHighlightBtnShell* CreateBackButton(int) override;

  // The career golfer's copy of a tier file into out (MAX_PATH characters);
  // empty when it would not fit.
  const char* GetTierFilePath(char* out, int tier) const;
  // Loads the challenge's tier file and opens its details.
  void ShowChallenge(int command);

  CareerPlayer* GetCareerPlayer() const { return mCareer; }
  CHighlightBtnShell* GetTierButton(int tier, int challenge) const {
    return mTierButtons[static_cast<std::size_t>(tier)][static_cast<std::size_t>(challenge)];
  }
  CHighlightBtnShell* GetLegendButton(int challenge) const {
    return mLegendButtons[static_cast<std::size_t>(challenge)];
  }
  Animate* GetLegendPicture(int challenge) const { return mLegendPictures[static_cast<std::size_t>(challenge)]; }
  const std::vector<Animate*>& GetLockPictures() const { return mLockPictures; }
  bool IsTierComplete(int tier) const { return mTierComplete[static_cast<std::size_t>(tier)]; }
  int GetSelectedTier() const { return mSelectedTier; }
  int GetMovieExit() const { return mMovieExit; }
  WTCommand& GetScenarios() { return mScenarios; }

 private:
  bool LoadTier(int tier);
  void BuildTier(int tier);
  void BuildLegendTier();
  bool IsLegendOpen(int challenge, const std::array<bool, kChallenges>& gold) const;
  Animate* AddLegendPicture(int bitmapId, int challenge);
  void StartLegendsMusic();

  WTCommand mScenarios;
  CareerPlayer* mCareer = nullptr;
  // Owned: what stands in place of a legend challenge's button, and the lock
  // marks over the tiers' locked buttons.
  std::array<Animate*, kChallenges> mLegendPictures{};
  std::array<CHighlightBtnShell*, kChallenges> mLegendButtons{};
  std::array<std::array<CHighlightBtnShell*, kChallenges>, kTiers> mTierButtons{};
  std::vector<Animate*> mLockPictures;
  std::array<bool, kTiers> mTierComplete{};
  int mSelectedTier = 0;
  int mMovieExit = 0;
};
