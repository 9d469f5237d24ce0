#pragma once
// The career's tours and its pop-ups (the trophies' and the saves') as the creator's and career's
// layout test opens them, with what its tables share: the standard buttons' faces, the title and
// the clicks.
#include <string>

#include "Support/BootedProgram.h"
#include "Support/LayoutTable.h"
#include "Win32/WinTypes.h"

namespace CreatorCareer {

// A tab or a cell chosen on a screen that stands: nothing slides in, the page comes up on the next
// tick.
constexpr int kTabPasses = 12;

// The forward/back screens' furniture: the corner picture, the title box, the two standard
// buttons (the left one 560, the right one 679) in their faces: 1430 normal, 1429 lit.
constexpr int kStandardNormal = 1430;
constexpr int kStandardLit = 1429;
inline const LayoutTable::TextAt kTitle{{552, 10, 796, 40}, 28, LayoutTable::kWhite};

std::string Name(const char* kind, int id);
// The names outlive the tables that point at them.
const char* Kept(std::string name);

void Click(int x, int y);
// Clicks the middle of the shown, usable control with that id, wherever it stands in the tree.
void ClickControl(Support::BootedProgram& program, int id);

// What a save pop-up covers of the main menu's golfer: its panel and its right-hand button.
constexpr RECT kSavePopUp{100, 150, 720, 470};

LayoutTable::ScreenLayout WorldTourLayout();
LayoutTable::ScreenLayout LegendTourLayout();
LayoutTable::ScreenLayout ScenarioDetailsPopUp();
LayoutTable::ScreenLayout TrophyBallPopUp();
LayoutTable::ScreenLayout TrophyCasePopUp();
// A save pop-up of that kind (SaveGameShell, SaveShotShell) over the main menu.
template <typename PopUp>
LayoutTable::ScreenLayout SavePopUp(const char* name, int buttonsTop);

}  // namespace CreatorCareer
