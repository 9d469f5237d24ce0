#pragma once
// The record book's career progress page: in four sections, the legend tour
// with the legends beaten, the career tour level, the world-tour scenarios
// with their medals, and the shots, attributes and trophy balls of the career
// golfer, the first three with a bar from 0 to 100. A shipped golfer or a
// created pro sees only a note. Every figure is read once, when the page
// starts, the golfer's tour files included whoever the golfer is.
#include <string>
#include <vector>

#include "Mfc/CString.h"
#include "shell/TabShell.h"

class AnimatedText;
class CareerPlayer;
class ProgressBar;
class ShowAnimate;

class ProgressTab : public TabShell {
 public:
  static constexpr int kBars = 3;
  static constexpr int kHeadings = 4;
  // Legend names kept for the list; later wins still count.
  static constexpr int kMaxLegendNames = 6;
  // The part of an opponents text that is read for a legend's name.
  static constexpr std::size_t kMaxOpponentsText = 35;
  static constexpr int kNoLegendsText = 26599;
  static constexpr int kNoteText = 26600;
  // Shot types shown are those beyond the ones every golfer starts with.
  static constexpr int kFirstShotType = 1;
  static constexpr int kLastShotType = 23;
  static constexpr int kStartingShotTypes = 5;
  static constexpr int kAttributes = 5;
  static constexpr int kMostAttributes = 500;
  static constexpr int kTrophyBalls = 19;

  struct LegendWins {
    int wins = 0;
    int scenarios = 0;
    std::vector<std::string> names;
  };
  struct CareerResults {
    int majors = 0;
    int wins = 0;
    int topTens = 0;
    long long money = 0;
    int events = 0;
  };
  struct ScenarioMedals {
    int scenarios = 0;
    int completed = 0;
    int first = 0;
    int second = 0;
    int third = 0;
  };

  ProgressTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer);
  ~ProgressTab() override;

  void Start() override;
  bool Show() override;
  bool Hide() override;

  // The counts, read from the golfer's legend and world-tour scenario files
  // and the career tourney files of its levels; each count stops at the
  // first file that does not load.
  static LegendWins CountLegendWins(const CareerPlayer& golfer);
  static CareerResults CountCareerResults(const CareerPlayer& golfer);
  static ScenarioMedals CountScenarioMedals(const CareerPlayer& golfer);
  // The tour level's share of the way to the top, 0 to 100.
  static int LevelProgress(const CareerPlayer& golfer);
  // The share of part in whole in whole percent, rounded down; 0 for a whole of 0.
  static int Percent(long long part, long long whole);
  // The legend's name in an opponents text ("Group\Name.plr" gives "Name").
  static std::string LegendName(const char* opponents);
  // "A", "A, B." or the no-legends text.
  static CString LegendList(const std::vector<std::string>& names);
  // The shot types learnt beyond the starting ones.
  static int ShotTypesLearnt(const CareerPlayer& golfer);
  static int AttributeSum(const CareerPlayer& golfer);

  CareerPlayer* GetGolfer() const { return mGolfer; }
  ProgressBar* GetBar(int bar) const { return mBars[bar]; }
  AnimatedText* GetHeading(int heading) const { return mHeadings[heading]; }
  AnimatedText* GetLegendText(int row) const { return mLegendTexts[row]; }
  AnimatedText* GetLevelText(int row) const { return mLevelTexts[row]; }
  AnimatedText* GetScenarioText(int row) const { return mScenarioTexts[row]; }
  AnimatedText* GetSkillText(int row) const { return mSkillTexts[row]; }
  AnimatedText* GetNote() const { return mNote; }
  ShowAnimate* GetSectionPicture(int section) const { return mSectionPictures[section]; }
  ShowAnimate* GetBarFrame(int bar) const { return mBarFrames[bar]; }
  // A shipped golfer or a created pro: only the note is shown.
  bool ShowsOnlyNote() const;

 private:
  void BuildPictures();
  void FillLegendSection();
  void FillLevelSection();
  void FillScenarioSection();
  void FillSkillSection();
  // Every picture, bar and text of the sections, the note left out.
  template <class Each>
  void ForEachSectionElement(Each each) const;

  ShowAnimate* mSectionPictures[kBars];
  ShowAnimate* mBarFrames[kBars];
  ProgressBar* mBars[kBars];
  AnimatedText* mHeadings[kHeadings];
  AnimatedText* mLegendTexts[3];
  AnimatedText* mLevelTexts[6];
  AnimatedText* mScenarioTexts[4];
  AnimatedText* mSkillTexts[3];
  AnimatedText* mNote;
  CareerPlayer* mGolfer;
};
