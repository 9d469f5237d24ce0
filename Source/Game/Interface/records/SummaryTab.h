#pragma once
// The record book's first page: the kernel's current golfer standing in a
// viewer and playing its motion, and the career golfer's name, sponsor, rank,
// winnings and purse; a golfer of the player's own (neither shipped nor a
// created pro) also shows its Ruvuz 18 course value and legend coins.
// Everything is read once, when the page starts.
#include "shell/TabShell.h"

class AnimatedText;
class CareerPlayer;
class CharacterViewerShell;
class ShowAnimate;

class SummaryTab : public TabShell {
 public:
  static constexpr int kLabels = 5;
  static constexpr int kNoCurrentPlayerText = 29076;
  static constexpr float kLeftHandedTurn = 4.0f;
  static constexpr float kRightHandedTurn = 1.0f;

  SummaryTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer);
  ~SummaryTab() override;

  void Start() override;
  // Keeps the golfer moving, shown or not.
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  int GetSponsorLogo() const;
  // The Ruvuz 18 course value shown: "-" without a course, 0 for a file that
  // does not open or does not read.
  static CString RuvuzCourseValue(const GUID& course);

  CharacterViewerShell* GetViewer() const { return mViewer; }
  AnimatedText* GetNameText() const { return mName; }
  AnimatedText* GetLabel(int row) const { return mLabels[row]; }
  AnimatedText* GetRankValue() const { return mRank; }
  AnimatedText* GetWinningsValue() const { return mWinnings; }
  AnimatedText* GetLegendCoinsValue() const { return mLegendCoins; }
  AnimatedText* GetRuvuzValue() const { return mRuvuz; }
  AnimatedText* GetFooter() const { return mFooter; }
  AnimatedText* GetPurseValue() const { return mPurse; }
  ShowAnimate* GetPagePicture() const { return mPagePicture; }
  ShowAnimate* GetSponsorPicture() const { return mSponsor; }

 private:
  void SetUpGolfer();
  void AnimateGolfer();
  // The page's texts and pictures that exist.
  template <class Each>
  void ForEachElement(Each each) const;

  CharacterViewerShell* mViewer;
  AnimatedText* mName;
  AnimatedText* mLabels[kLabels];
  AnimatedText* mRank;
  AnimatedText* mWinnings;
  AnimatedText* mLegendCoins;
  AnimatedText* mRuvuz;
  AnimatedText* mFooter;
  AnimatedText* mPurse;
  CareerPlayer* mGolfer;
  ShowAnimate* mPagePicture;
  ShowAnimate* mSponsor;
};
