#pragma once
// The pop-up that puts a hole into one slot of the career golfer's Ruvuz 18 course: the
// LarchProof buying pop-up with a drop-down of holes 1 to 18 and the chosen hole's par and
// yardage, read from the course's ini file. Only a course whose LarchProof version the golfer
// owns gives holes.
#include <string>

#include "designer/BuyLarchProofShell.h"

class PickD18HoleShell : public BuyLarchProofShell {
 public:
  static constexpr int kHoleCommand = 32225;
  static constexpr DWORD kHoleLabelText = 32225;
  static constexpr DWORD kYardageText = 32234;
  static constexpr DWORD kParText = 32235;
  static constexpr DWORD kNotOwnedText = 32223;
  // Ours: OK before a hole was chosen, a hole the course lacks, a pick that was not saved.
  static constexpr DWORD kNoHoleText = 32740;
  static constexpr DWORD kNoSuchHoleText = 32741;
  static constexpr DWORD kNotSavedText = 32742;
  // The tee set whose yardage the pop-up shows, the one the holes page shows.
  static constexpr int kShownTee = 4;

  PickD18HoleShell(CShell* parent, int slot);
  ~PickD18HoleShell() override;

  void Start() override;
  bool Process() override;
  // Puts the chosen hole into the slot and saves the course; the pop-up stays (false) when
  // no hole is chosen, the course is not owned or the hole cannot be put there.
  bool OnNext() override;
  void UpdateButtons() override;
  void UpdateHoleInfo();

  // The ini file beside a course file "<name>.tcr"; empty for another name.
  static std::string CourseIniPath(const char* courseFile);
  // The yards of the shown tee in an ini "yardage" list (whole yards separated by ","): the
  // entry's leading digits; 0 when the list has no such entry or it holds no number.
  static int ShownTeeYards(const char* list);

  int GetSlot() const { return slot; }
  ComboBoxShell* GetHoleCombo() const { return holeCombo; }
  AnimatedText* GetHoleLabelText() const { return holeLabelText; }
  AnimatedText* GetParText() const { return parText; }
  AnimatedText* GetYardageText() const { return yardageText; }

 private:
  static AnimatedText* NewLabel(DWORD textId, const RECT& box);
  int SelectedHole() const;

  ComboBoxShell* holeCombo;
  AnimatedText* holeLabelText;
  AnimatedText* parText;
  AnimatedText* yardageText;
  int slot;
};
