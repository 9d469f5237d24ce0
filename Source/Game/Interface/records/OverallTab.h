#pragma once
// The record book's overall statistics page: a drop-down list of golfers and,
// below it, two columns of twelve label and value rows with the chosen
// golfer's lifetime statistics. The golfer list and the labels are made once;
// the values are made again at every show and every choice.
#include "Mfc/CString.h"
#include "model/players/Player.h"
#include "shell/TabShell.h"

class AnimatedText;
class CListBoxShell;
class ComboBoxShell;
class ShowAnimate;

class OverallTab : public TabShell {
 public:
  static constexpr int kRows = 12;
  static constexpr int kHeaders = 5;
  static constexpr int kGolferCommand = 26508;
  static constexpr int kListCommand = 26411;

  // The lists of one column: labels and values.
  enum Column { kLeftLabels, kLeftValues, kRightLabels, kRightValues, kLists };

  OverallTab(CAnimatedDisplayShell* owner, const RECT& rect, const char* name);
  ~OverallTab() override;

  bool Process() override;
  bool Show() override;
  bool Hide() override;

  // Builds the golfer array once and fills the golfer list.
  void FillPlayerList();
  // The value columns for the golfer on that line; empty for no golfer.
  void ShowPlayerStats(int line);
  // The value texts of a golfer's statistics, top to bottom: the left column's
  // twelve, then the right column's.
  static void StatValues(CPlayer& golfer, CString (&left)[kRows], CString (&right)[kRows]);

  const CString& GetGolferName() const { return mName; }
  int GetPreselectedLine() const { return mPreselect; }
  const PlayerRefArray& GetGolfers() const { return mGolfers; }
  ComboBoxShell* GetGolferList() const { return mGolferList; }
  CListBoxShell* GetList(Column column) const { return mLists[column]; }
  AnimatedText* GetHeader(int header) const { return mHeaders[header]; }
  ShowAnimate* GetBackground() const { return mBackground; }

 private:
  void BuildLists();

  AnimatedText* mHeaders[kHeaders];
  CListBoxShell* mLists[kLists];
  ShowAnimate* mBackground;
  ComboBoxShell* mGolferList;
  // The kernel's references; not owned.
  PlayerRefArray mGolfers;
  CString mName;
  int mPreselect;
};
