#pragma once
// What the screen gallery's files share: the state builders of both the round's and the front
// end's tables, the tables of the round's states, and the control search the capture and the
// states use.
#include <functional>
#include <string>
#include <vector>

#include "Support/BootedProgram.h"
#include "Support/ScreenGallery.h"
#include "Win32/WinTypes.h"

class CAnimatedControlShell;
class CShell;

namespace Support::GalleryParts {

// Every state is shown on both screens the game is laid out for. The front end sets its own
// 800x600 full-screen mode whatever the screen, so on the 1024x768 screen it is that frame
// filling the screen; the round draws in the render settings' mode, which a first start sets to
// the largest offered mode that fits the screen, and which fills it too where it is smaller.
inline const std::vector<ScreenSize> kScreenSizes = {{800, 600}, {1024, 768}};

// The keys of a state's script, its points "[X Y]" on the heads-up display's design grid.
std::function<bool(BootedProgram&)> Keys(std::string script);
// The screen opened as a player opens it (see ScreenGalleryStates.cpp).
std::function<bool(BootedProgram&)> Post(int command);
// A screen the root's factory builds from the main menu, as it first shows.
ScreenState FactoryScreen(int subsystem, const char* screen, int command, RECT threeD = {},
                          int settleTicks = kSettleTicks);
// A way into a round from the front end: the state is the round it starts, its first hole up.
ScreenState StartsRound(int subsystem, const char* screen, const char* state, int command,
                        std::function<bool(BootedProgram&)> open);

// The shown control of that id, the last in the tree (drawn on top); null when none is shown.
CAnimatedControlShell* FindShownControl(CShell* shell, int id);

// The round's states, in the gallery's order (ScreenGalleryRoundStates.cpp).
std::vector<ScreenState> HeadsUpStates();
std::vector<ScreenState> RoundScreenStates();
std::vector<ScreenState> RoundFlowStates();

}  // namespace Support::GalleryParts
