// The front end's screens drawn where their layouts put them: each screen is opened from the main
// menu as a player opens it (the menu leaves with the screen's id), drawn on the offscreen device,
// and left again for the main menu, all on one booted program. Its draw record is compared with the
// screen's layout table: the pictures by bitmap id and
// place, drawn at their own size; the controls by kind, id and rectangle; the texts by box, font
// size and colour. Texts of lists and combo faces must also show in the picture: a panel started
// after them would cover them while the record still lists them. The screens that look right are
// kept as golden pictures (Tests/Golden/screens).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Animator/GlobalClock.h"
#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Host/Clock.h"
#include "Host/InputScript.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Support/FrontEndScreens.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/LayoutTable.h"
#include "Support/Pictures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "app/GolfApp.h"
#include "controls/ComboBoxShell.h"
#include "controls/ListBoxShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "setup/GameSetupShell.h"
#include "setup/WhosPlayingShell.h"

namespace {

using namespace LayoutTable;

// The dark grey of the golfer cards' texts.
constexpr std::uint32_t kCardGrey = 0xFF373737u;
// The front end's green: the credits' role lines, a panel cycle's value that is not lit.
constexpr std::uint32_t kGreen = 0xFF64B964u;
// Enough for a screen that opens without a click or a slide of its own, and short of the clocks
// that close the title (four seconds) or turn the credits' page (five).
constexpr int kShortSettle = 20;
// The course settings' picture of the course, its largest frame (433 square from (18,88)), and
// the logo in it.
constexpr RECT kCoursePicture{18, 88, 452, 522};
// The main menu's golfer, between the title and the golfer's lines.
constexpr RECT kGolferViewer{430, 90, 800, 460};
// The part of it that the guide's pop-up leaves uncovered.
constexpr RECT kGolferBesideGuide{597, 90, 800, 460};

// The first available golfer highlighted and added, as a click on the list and Add do.
void AddFirstGolfer(Support::BootedProgram& program) {
  const std::vector<CWhosPlayingShell*> screens = Support::ChildrenOf<CWhosPlayingShell>(program.Root());
  if (screens.empty()) return;
  const std::vector<CListBoxShell*> lists = Support::ChildrenOf<CListBoxShell>(*screens.front());
  if (lists.empty()) return;
  lists.front()->SetSelection(0, true);
  screens.front()->ExecuteCommand(29227);
  screens.front()->PostCommand(31533);
}

// The first computer golfer of the gallery's profile highlighted in the available list, as a
// click does: the panel shows it on the next tick, and then its ability button is pressed.
void OpenComputerAbility(Support::BootedProgram& program) {
  const std::vector<CWhosPlayingShell*> screens = Support::ChildrenOf<CWhosPlayingShell>(program.Root());
  if (screens.empty()) return;
  const std::vector<CListBoxShell*> lists = Support::ChildrenOf<CListBoxShell>(*screens.front());
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (lists.empty() || settings == nullptr) return;
  auto& available = *settings->GetAvailablePlayers();
  for (int row = 0; row < available.GetSize(); ++row)
    if (CPlayer* golfer = available[row]->GetPlayer(); golfer && std::string(golfer->GetName()) == "Otto Brandt") {
      lists.front()->SetSelection(row, true);
      screens.front()->ExecuteCommand(29227);
      screens.front()->PostCommand(29220);
      return;
    }
  ADD_FAILURE() << "no computer golfer to highlight";
}

NetworkKernel& Network() { return Engine::StateOf(CGolfKernel::GetKernel())->network; }
// The kind of game the settings held before the network game.
PLAYGOLFTYPE gLocalGameType = PLAYGOLF_LOCAL;

// This program hosts a direct-IP game on loopback, as a host does before its golfers are chosen.
void HostDirectIpGame(Support::BootedProgram&) {
  CreateRegEntry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\Network").SetValue("HostIPAddress", "", 0, REG_SZ);
  EXPECT_TRUE(Network().CreateConnection(NETSERVICE_DIRECT_IP));
  EXPECT_TRUE(Network().Connect(nullptr, 0));
  EXPECT_TRUE(Network().Login("Hosty", "", 0));
  EXPECT_TRUE(Network().IsHost());
  gLocalGameType = CSystemCommand().GetGameSettings()->GameType();
  CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_DIRECT_IP);
}

// The hosted game ended: a local game again.
void EndDirectIpGame(Support::BootedProgram&) {
  Network().DestroyConnection();
  CSystemCommand().GetGameSettings()->GameType(gLocalGameType);
}

// The game setup's advanced page, chosen by a click on its page button.
void ChooseAdvancedPage(Support::BootedProgram&) {
  EXPECT_FALSE(Platform::QueueInputScript("mouse click left 130 269"));
}

// The type of play dropped open by a click on its face.
void DropTypeOfPlay(Support::BootedProgram&) { EXPECT_FALSE(Platform::QueueInputScript("mouse click left 575 121")); }

// A type of play picked from the list (its row, as the list hands it to the screen), then the
// advanced page of that type by a click on its page button.
void ChooseTypeThenAdvanced(Support::BootedProgram& program, int typeOfPlay) {
  const std::vector<GameSetupShell*> screens = Support::ChildrenOf<GameSetupShell>(program.Root());
  if (screens.empty()) return;
  for (ComboBoxShell* combo : Support::ChildrenOf<ComboBoxShell>(*screens.front()))
    if (combo->GetControlId() == GameSetupShell::kTypeOfPlayCommand)
      combo->SetSelection(GameTypeChoice::RowOf(typeOfPlay), true);
  screens.front()->ExecuteCommand(GameSetupShell::kTypeOfPlayCommand);
  ChooseAdvancedPage(program);
}

void ChooseSkins(Support::BootedProgram& program) { ChooseTypeThenAdvanced(program, TYPEOFPLAY_SKINS); }
void ChooseSkills(Support::BootedProgram& program) { ChooseTypeThenAdvanced(program, TYPEOFPLAY_SKILLS); }

// The options screen's sound page, chosen by a click on its radio.
void ChooseSoundPage(Support::BootedProgram&) { EXPECT_FALSE(Platform::QueueInputScript("mouse click left 95 327")); }

// The options screen's video page, chosen by a click on its radio.
void ChooseVideoPage(Support::BootedProgram&) { EXPECT_FALSE(Platform::QueueInputScript("mouse click left 95 150")); }

// The options screen's game page, chosen by a click on its radio, with the suggested settings
// that its defaults button puts on it (a first run's machine has no chipping distance yet).
void ChooseGamePage(Support::BootedProgram&) {
  EXPECT_FALSE(Platform::QueueInputScript("mouse click left 95 267\nafter 200 mouse click left 330 496"));
}

// A new career golfer's guide, past the golfer creator's steps: the main menu built again opens
// the guide's pop-up over itself at the step that leads to the lessons.
void StartGuide(Support::BootedProgram& program) {
  NewbieShell::SetGuideState(1, false);
  EXPECT_TRUE(Support::LeaveMainMenuFor(program, APPSHELL_MAIN_MENU));
}

// The game setup's side games page, chosen by a click on its page button.
void ChooseSideGames(Support::BootedProgram&) { EXPECT_FALSE(Platform::QueueInputScript("mouse click left 130 319")); }

// The options screen's four page radios, video at the top, and its defaults button.
const std::vector<ControlAt> kOptionButtons = {{"button 29540", {25, 131, 166, 170}},
                                               {"button 29500", {25, 189, 166, 228}},
                                               {"button 29511", {25, 248, 166, 287}},
                                               {"button 29530", {25, 308, 166, 347}},
                                               {"button 2108", {210, 479, 450, 514}}};
const std::vector<TextAt> kOptionCaptions = {{{25, 131, 166, 170}, 12, kWhite},
                                             {{25, 189, 166, 228}, 12, kWhite},
                                             {{25, 248, 166, 287}, 12, kWhite},
                                             {{25, 308, 166, 347}, 12, kWhite},
                                             {{210, 479, 450, 514}, 12, kWhite}};

// A sub-menu's entries down their column from its first row, 28 apart.
std::vector<ControlAt> SubMenuEntries(const std::vector<int>& commands, int top) {
  // The names outlive the table (a deque keeps them in place as it grows).
  static std::deque<std::string> names;
  std::vector<ControlAt> entries;
  for (int command : commands) {
    names.push_back("button " + std::to_string(command));
    entries.push_back({names.back().c_str(), {300, top, 423, top + 28}});
    top += 28;
  }
  return entries;
}

std::vector<TextAt> SubMenuLabels(int count, int top) {
  std::vector<TextAt> labels;
  for (int row = 0; row < count; ++row)
    labels.push_back({{300, top + 28 * row, 423, top + 28 * (row + 1)}, 10, kWhite});
  return labels;
}

template <typename T>
std::vector<T> Joined(std::vector<T> first, const std::vector<T>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Every screen of the forward/back family has its furniture: the title at the top right, the
// corner picture and the two standard buttons at the bottom right.
const std::vector<PictureAt> kFrame = {{1439, 34, 511}};
const TextAt kTitle{{552, 10, 796, 40}, 28, kWhite};

std::vector<PictureAt> WithFrame(std::vector<PictureAt> pictures) {
  pictures.insert(pictures.end(), kFrame.begin(), kFrame.end());
  return pictures;
}

std::vector<TextAt> WithTitle(std::vector<TextAt> texts) {
  texts.push_back(kTitle);
  return texts;
}

// The main menu with its multiplayer entries, then the game setup's first pages.
std::vector<ScreenLayout> MainMenuAndGameSetup() {
  return {
      {"9-mainmenu-first",
       0,
       0,
       WithFrame({{1505, 0, 0},
                  {1418, 66, 135},
                  {1418, 66, 180},
                  {1418, 66, 225},
                  {1418, 66, 270},
                  {1418, 66, 315},
                  {1418, 66, 360},
                  {1418, 66, 405},
                  {1433, 407, 480},
                  {1430, 679, 564}}),
       {{"button 29060", {66, 135, 306, 170}},
        {"button 29075", {66, 180, 306, 215}},
        {"button 29062", {66, 225, 306, 260}},
        {"button 29063", {66, 270, 306, 305}},
        {"button 29064", {66, 315, 306, 350}},
        {"button 29065", {66, 360, 306, 395}},
        {"button 29066", {66, 405, 306, 440}},
        {"button 29848", {407, 480, 578, 509}},
        // The quit button wears the standard buttons' face, two pixels taller than its own 25.
        {"button 29001", {679, 564, 797, 591}}},
       WithTitle({{{66, 135, 306, 170}, 14, kWhite},
                  {{66, 405, 306, 440}, 14, kWhite},
                  {{407, 480, 578, 509}, 12, kWhite},
                  {{679, 564, 797, 589}, 12, kWhite},
                  {{585, 467, 800, 477}, 10, kWhite},
                  {{585, 480, 800, 490}, 10, kWhite},
                  {{585, 493, 800, 503}, 10, kWhite}}),
       {},
       true,
       nullptr,
       kGolferViewer},
      // The multiplayer entries slide out beside their column and stand where a click takes them.
      {"9-mainmenu-multiplayer",
       0,
       29063,
       {{1416, 300, 270}, {1416, 300, 298}},
       {{"button 32018", {300, 270, 423, 298}}, {"button 29061", {300, 298, 423, 326}}},
       {{{300, 270, 423, 298}, 10, kWhite}, {{300, 298, 423, 326}, 10, kWhite}},
       {},
       true,
       nullptr,
       kGolferViewer},
      {"8-gamesetup-first",
       APPSHELL_GAME_SETUP,
       0,
       WithFrame({{1506, 0, 0},
                  {1477, 254, 67},
                  {1478, 285, 346},
                  {1536, 432, 107},
                  {1531, 432, 147},
                  {1531, 432, 187},
                  {1531, 432, 227},
                  {1531, 432, 267}}),
       {{"combo 29601", {432, 107, 719, 135}},
        {"combo 29640", {432, 147, 612, 175}},
        {"combo 29641", {432, 187, 612, 215}},
        {"combo 29642", {432, 227, 612, 255}},
        {"combo 29643", {432, 267, 612, 295}},
        {"button 29610", {23, 200, 237, 239}},
        {"button 29611", {23, 250, 237, 289}},
        {"button 29612", {23, 300, 237, 339}}},
       WithTitle({{{260, 115, 420, 127}, 10, kWhite},
                  {{260, 155, 420, 167}, 10, kWhite},
                  {{260, 275, 420, 287}, 10, kWhite},
                  {{305, 358, 397, 370}, 10, kWhite},
                  {{23, 200, 237, 239}, 14, kWhite}}),
       {"combo 29601", "combo 29640", "combo 29641", "combo 29642", "combo 29643"},
       true},
      // The side games page: the amount fields over their column pictures, a check box beside
      // each, the bet limits above the columns.
      {"8-gamesetup-sidegames",
       APPSHELL_GAME_SETUP,
       0,
       WithFrame({{1506, 0, 0}, {1489, 424, 115}, {1479, 676, 115}}),
       {{"edit 0", {424, 115, 481, 143}},
        {"edit 0", {676, 115, 733, 143}},
        {"check 30005", {487, 121, 502, 136}},
        {"button 29612", {23, 300, 237, 339}}},
       WithTitle(
           {{{646, 78, 780, 92}, 10, kWhite}, {{646, 369, 780, 383}, 10, kWhite}, {{317, 369, 377, 381}, 10, kWhite}}),
       {"edit 0"},
       true,
       ChooseSideGames},
  };
}

// The options screen's first pages, then the main menu's play and extras sub-menus.
std::vector<ScreenLayout> OptionsAndSubMenus() {
  return {
      // The options screen opens on its graphics detail page: the frame around the page, the
      // radios down the left (the graphics radio chosen), the defaults button under the page.
      {"9-options-first",
       APPSHELL_OPTIONS,
       0,
       WithFrame({{1506, 0, 0}, {2051, 180, 67}, {2056, 25, 131}, {2056, 25, 248}, {2056, 25, 308}, {1418, 210, 479}}),
       // The check boxes' 15-pixel boxes stand at their rectangles' top-left corners (the rectangles are
       // lower than the boxes), their labels 2 pixels to the right.
       Joined(kOptionButtons, {{"check 29565", {202, 77, 217, 92}}, {"check 29566", {202, 130, 217, 145}}}),
       WithTitle(Joined(kOptionCaptions, {{{219, 130, 478, 142}, 10, kWhite},
                                          {{242, 150, 329, 172}, 10, kWhite},
                                          {{526, 150, 613, 172}, 10, kWhite}})),
       {},
       true},
      // The sound page: a row of label and slider for each volume, 72 apart.
      {"9-options-sound",
       APPSHELL_OPTIONS,
       0,
       WithFrame({{1506, 0, 0},
                  {2051, 180, 67},
                  {2056, 25, 131},
                  {2056, 25, 189},
                  {2056, 25, 248},
                  {2130, 360, 147},
                  {2130, 360, 219},
                  {2130, 360, 291},
                  {2130, 360, 363}}),
       kOptionButtons,
       WithTitle(Joined(kOptionCaptions, {{{419, 122, 539, 132}, 10, kWhite},
                                          {{419, 194, 539, 204}, 10, kWhite},
                                          {{419, 266, 539, 276}, 10, kWhite},
                                          {{419, 338, 539, 348}, 10, kWhite}})),
       {},
       true,
       ChooseSoundPage},
      // The play sub-menu slid out beside its column, the world tour entry marked as it starts.
      {"9-mainmenu-play",
       0,
       29060,
       {{1416, 300, 135},
        {1415, 300, 163},
        {1416, 300, 191},
        {1416, 300, 219},
        {1416, 300, 247},
        {1416, 300, 275},
        {1416, 300, 303}},
       SubMenuEntries({31142, 31147, 29417, 32090, 29056, 31143, 30041}, 135),
       SubMenuLabels(7, 135),
       {},
       true,
       nullptr,
       kGolferViewer,
       kShortSettle},
      {"9-mainmenu-extras",
       0,
       29066,
       {{1416, 300, 405}, {1416, 300, 433}},
       SubMenuEntries({29071, 29070}, 405),
       SubMenuLabels(2, 405),
       {},
       true,
       nullptr,
       kGolferViewer,
       kShortSettle},
  };
}

// The options screen's video and game pages.
std::vector<ScreenLayout> OptionsVideoAndGame() {
  return {
      // The video page: the gamma rows (picture, slider, a label each side) above the three
      // drop-downs with their labels to the left.
      {"9-options-video",
       APPSHELL_OPTIONS,
       0,
       WithFrame({{1506, 0, 0},
                  {2051, 180, 67},
                  {2055, 25, 131},
                  {2056, 25, 189},
                  {2056, 25, 248},
                  {2056, 25, 308},
                  {1418, 210, 479},
                  {2057, 373, 112},
                  {2058, 373, 150},
                  {2059, 373, 185},
                  {2060, 373, 223},
                  {2130, 372, 126},
                  {2130, 372, 163},
                  {2130, 372, 200},
                  {2130, 372, 237},
                  {1531, 428, 316},
                  {1531, 428, 354},
                  {1531, 428, 392}}),
       Joined(kOptionButtons, {{"combo 29536", {428, 316, 610, 344}},
                               {"combo 29537", {428, 354, 610, 382}},
                               {"combo 29538", {428, 392, 610, 420}}}),
       WithTitle(Joined(kOptionCaptions, {{{184, 316, 425, 344}, 10, kWhite},
                                          {{184, 354, 425, 382}, 10, kWhite},
                                          {{184, 392, 425, 420}, 10, kWhite},
                                          {{314, 122, 359, 132}, 10, kWhite},
                                          {{621, 122, 666, 132}, 10, kWhite},
                                          {{314, 233, 359, 243}, 10, kWhite},
                                          {{621, 233, 666, 243}, 10, kWhite}})),
       {"combo 29536", "combo 29537", "combo 29538"},
       true,
       ChooseVideoPage},
      // The game page: six check boxes 24 apart (their boxes centred on their rows' height), the
      // three drop-downs under them with their labels to the left.
      {"9-options-game",
       APPSHELL_OPTIONS,
       0,
       WithFrame({{1506, 0, 0},
                  {2051, 180, 67},
                  {2056, 25, 131},
                  {2056, 25, 189},
                  {2055, 25, 248},
                  {2056, 25, 308},
                  {1531, 463, 288},
                  {1531, 463, 318},
                  {1531, 463, 348}}),
       Joined(kOptionButtons, {{"check 29515", {379, 128, 394, 143}},
                               {"check 29516", {379, 152, 394, 167}},
                               {"check 29510", {379, 176, 394, 191}},
                               {"check 29527", {379, 200, 394, 215}},
                               {"check 29528", {379, 224, 394, 239}},
                               {"check 29539", {379, 248, 394, 263}},
                               {"combo 29512", {463, 288, 644, 316}},
                               {"combo 29513", {463, 318, 644, 346}},
                               {"combo 29514", {463, 348, 644, 376}}}),
       WithTitle(Joined(kOptionCaptions, {{{396, 126, 650, 145}, 10, kWhite},
                                          {{396, 246, 650, 265}, 10, kWhite},
                                          {{368, 296, 460, 308}, 10, kWhite},
                                          {{368, 326, 460, 338}, 10, kWhite},
                                          {{368, 356, 460, 368}, 10, kWhite}})),
       {"combo 29512", "combo 29513", "combo 29514"},
       true,
       ChooseGamePage},
  };
}

// The credits and the screens of a column of buttons, caught on their own clocks.
std::vector<ScreenLayout> ScreensOfButtons() {
  return {
      // The credits' first page, caught before it turns (five seconds): the heading and the two columns,
      // the role lines green over the white names.
      {"9-credits-first",
       APPSHELL_CREDITS,
       0,
       WithFrame({{1507, 0, 0}, {2051, 92, 67}}),
       {{"button 29000", {679, 562, 797, 589}}},
       WithTitle({{{0, 130, 800, 160}, 16, kWhite},
                  {{140, 169, 400, 187}, 12, kGreen},
                  {{140, 187, 400, 205}, 12, kWhite},
                  {{400, 169, 660, 187}, 12, kGreen},
                  {{400, 187, 660, 205}, 12, kWhite},
                  {{679, 562, 797, 589}, 12, kWhite}}),
       {},
       true,
       nullptr,
       {},
       kShortSettle},
      // The other titles: a column of menu buttons, 50 apart, each playing its movie.
      {"9-crosssell-first",
       APPSHELL_CROSS_SELL,
       0,
       WithFrame({{1506, 0, 0},
                  {1421, 485, 140},
                  {1421, 485, 190},
                  {1421, 485, 240},
                  {1421, 485, 290},
                  {1421, 485, 340},
                  {1421, 485, 390}}),
       {{"button 29110", {485, 140, 705, 179}},
        {"button 29112", {485, 190, 705, 229}},
        {"button 29111", {485, 240, 705, 279}},
        {"button 29114", {485, 290, 705, 329}},
        {"button 29113", {485, 340, 705, 379}},
        {"button 29115", {485, 390, 705, 429}},
        {"button 29001", {679, 562, 797, 589}}},
       WithTitle({{{485, 140, 705, 179}, 14, kWhite},
                  {{485, 190, 705, 229}, 14, kWhite},
                  {{485, 240, 705, 279}, 14, kWhite},
                  {{485, 290, 705, 329}, 14, kWhite},
                  {{485, 340, 705, 379}, 14, kWhite},
                  {{485, 390, 705, 429}, 14, kWhite},
                  {{679, 562, 797, 589}, 12, kWhite}}),
       {},
       true,
       nullptr,
       {},
       kShortSettle},
      {"9-insidehv-first",
       APPSHELL_INSIDE_HV,
       0,
       WithFrame({{1506, 0, 0}, {1423, 306, 229}, {1423, 306, 297}}),
       {{"button 29070", {306, 229, 561, 268}},
        {"button 29071", {306, 297, 561, 336}},
        {"button 29001", {679, 562, 797, 589}}},
       WithTitle({{{306, 229, 561, 268}, 14, kWhite}, {{306, 297, 561, 336}, 14, kWhite}}),
       {},
       true,
       nullptr,
       {},
       kShortSettle},
  };
}

// The title, the legal page, the guide's pop-up, the exit splash and the movie's background.
std::vector<ScreenLayout> ScreensOfAPicture() {
  return {
      // The title closes by its own clock after four seconds: it is caught while it shows.
      {"9-title-first",
       APPSHELL_TITLE,
       0,
       {{1003, 0, 0}},
       {},
       {{{2, 555, 200, 572}, 12, kWhite}},
       {},
       true,
       nullptr,
       {},
       kShortSettle},
      // The legal page shows its picture over the background from half a second to five and a half.
      {"9-legal-first", APPSHELL_LEGAL, 0, {{1017, 0, 0}, {1004, 0, 0}}, {}, {}, {}, true, nullptr, {}, kShortSettle},
      // The guide's pop-up over the main menu built again for a new career golfer.
      {"9-mainmenu-newbie",
       0,
       0,
       {{1707, 236, 174}},
       {{"button 31590", {395, 399, 497, 423}}, {"button 31591", {500, 399, 577, 423}}},
       {{{237, 175, 588, 205}, 14, kWhite},
        {{245, 212, 587, 387}, 10, kWhite},
        {{395, 399, 497, 423}, 10, kWhite},
        {{500, 399, 577, 423}, 10, kWhite}},
       {},
       true,
       StartGuide,
       kGolferBesideGuide},
      // The exit splash: its picture alone, the whole screen.
      {"9-demoexit-first", APPSHELL_DEMO_EXIT, 0, {{2790, 0, 0}}, {}, {}, {}, true, nullptr, {}, kShortSettle},
      // The opening movie's player holds its background for three seconds before the movie plays.
      {"9-movie-first", APPSHELL_INTRO_MOVIE, 0, {{1005, 0, 0}}, {}, {}, {}, true, nullptr, {}, kShortSettle},
  };
}

// The golfer choosers: sim mode's, and the who's playing screen.
std::vector<ScreenLayout> SimModeAndWhosPlaying() {
  return {
      // Sim mode's golfer chooser: the list on its panel, the golfer's card and picture with the
      // arrows that step it, the control-method combo, the use and delete buttons with their
      // captions. The card's dark texts stand on the panel's light card.
      {"8-simmode-first",
       APPSHELL_SIM_MODE,
       0,
       WithFrame({{1506, 0, 0},
                  {1251, 20, 78},
                  {1255, 33, 455},
                  {1253, 33, 499},
                  {1531, 397, 470},
                  {2825, 280, 230},
                  {2827, 390, 230}}),
       {{"list 1256", {35, 112, 210, 420}},
        {"combo 28287", {397, 470, 545, 492}},
        {"button 31450", {33, 455, 219, 488}},
        {"button 31451", {33, 499, 219, 532}},
        {"button 2824", {280, 230, 299, 249}},
        {"button 2826", {390, 230, 409, 249}}},
       WithTitle({{{60, 122, 203, 152}, 12, kWhite},
                  {{585, 122, 691, 152}, 12, kWhite},
                  {{272, 472, 394, 494}, 14, kCardGrey},
                  {{303, 229, 520, 249}, 14, kCardGrey},
                  {{280, 249, 520, 269}, 10, kCardGrey},
                  {{280, 269, 520, 289}, 10, kCardGrey},
                  {{340, 269, 540, 289}, 10, kCardGrey},
                  {{410, 249, 600, 269}, 10, kCardGrey},
                  {{33, 455, 219, 488}, 14, kWhite},
                  {{33, 499, 219, 532}, 14, kWhite}}),
       // The combo shows no line for a golfer whose control method is none of its four.
       {"list 1256"},
       true},
      {"8-whosplaying-first",
       APPSHELL_GOLFER_SETUP,
       0,
       WithFrame({{1507, 0, 0}, {1553, 26, 93}, {1553, 550, 93}, {1552, 139, 354}, {1418, 288, 128}, {1418, 288, 174}}),
       {{"list 29227", {36, 108, 206, 333}},
        {"list 29228", {560, 108, 764, 333}},
        {"button 31533", {288, 128, 528, 163}},
        {"button 31534", {288, 174, 528, 209}}},
       WithTitle({{{60, 70, 203, 90}, 14, kWhite}, {{585, 70, 728, 90}, 14, kWhite}}),
       {"list 29227", "list 29228"},
       true,
       AddFirstGolfer},
  };
}

// The who's playing screen with a computer golfer's abilities, then hosting a network game.
std::vector<ScreenLayout> WhosPlayingAbilityAndHost() {
  return {
      // The player select panel for a computer golfer (its kind, difficulty and control method in
      // their cycles, its handicap, picture arrows and ability button) under the ability editor
      // the button opened: a field and a label per value, learning, randomize, OK and Cancel.
      {"8-whosplaying-ability",
       APPSHELL_GOLFER_SETUP,
       0,
       WithFrame({{1507, 0, 0},
                  {1553, 26, 93},
                  {1553, 550, 93},
                  {1552, 139, 354},
                  {1418, 288, 252},
                  {2807, 217, 504},
                  {2809, 346, 504},
                  {2880, 70, 100},
                  {2883, 249, 155},
                  {2883, 574, 155},
                  {2883, 249, 353},
                  {2883, 574, 353},
                  {1435, 520, 470},
                  {1435, 605, 470},
                  {1033, 164, 472},
                  {2885, 290, 395}}),
       {{"list 29227", {36, 108, 206, 333}},
        {"list 29228", {560, 108, 764, 333}},
        {"button 29220", {288, 252, 528, 287}},
        {"button 2824", {217, 504, 232, 524}},
        {"button 2826", {346, 504, 366, 524}},
        {"text 0", {500, 420, 590, 432}},
        {"text 0", {500, 441, 590, 453}},
        {"text 0", {500, 462, 590, 474}},
        {"edit 0", {252, 155, 305, 183}},
        {"edit 0", {252, 353, 305, 381}},
        {"edit 0", {578, 155, 631, 183}},
        {"edit 0", {578, 353, 631, 381}},
        {"check 29397", {164, 472, 179, 487}},
        {"button 29399", {290, 395, 499, 427}},
        {"button 29004", {520, 470, 609, 491}},
        {"button 29001", {605, 470, 694, 491}}},
       WithTitle({{{392, 420, 497, 432}, 10, kWhite},
                  {{407, 441, 497, 453}, 10, kWhite},
                  {{420, 462, 497, 474}, 10, kWhite},
                  {{411, 481, 497, 493}, 10, kWhite},
                  {{500, 483, 590, 495}, 10, kWhite},
                  {{500, 462, 590, 474}, 10, kGreen},
                  {{69, 125, 724, 137}, 12, kWhite},
                  {{130, 155, 243, 183}, 12, kWhite},
                  {{413, 155, 569, 183}, 12, kWhite},
                  {{308, 155, 366, 183}, 12, kWhite},
                  {{632, 155, 652, 183}, 12, kWhite},
                  {{130, 353, 243, 381}, 12, kWhite},
                  {{413, 353, 569, 381}, 12, kWhite},
                  {{252, 155, 305, 183}, 12, kWhite},
                  {{578, 353, 631, 381}, 12, kWhite},
                  {{290, 395, 499, 427}, 12, kWhite},
                  {{520, 470, 609, 491}, 12, kWhite},
                  {{605, 470, 694, 491}, 12, kWhite}}),
       // The selected golfers' names lie under the editor.
       {"list 29227"},
       true,
       OpenComputerAbility},
      // The network game's golfer setup on the host: the who's playing screen with the host's
      // own Next button, which starts the game.
      {"8-whosplaying-host",
       APPSHELL_GOLFER_SETUP,
       0,
       WithFrame({{1507, 0, 0}, {1553, 26, 93}, {1553, 550, 93}, {1552, 139, 354}, {1418, 288, 128}, {1418, 288, 174}}),
       {{"list 29227", {36, 108, 206, 333}},
        {"list 29228", {560, 108, 764, 333}},
        {"button 31533", {288, 128, 528, 163}},
        {"button 31534", {288, 174, 528, 209}},
        {"button 29005", {679, 562, 797, 589}}},
       WithTitle(
           {{{60, 70, 203, 90}, 14, kWhite}, {{585, 70, 728, 90}, 14, kWhite}, {{679, 562, 797, 589}, 12, kWhite}}),
       {"list 29227", "list 29228"},
       true,
       AddFirstGolfer,
       {},
       Support::kSettleTicks,
       HostDirectIpGame,
       EndDirectIpGame},
  };
}

// The game setup's advanced pages and its type of play dropped open.
std::vector<ScreenLayout> GameSetupPages() {
  return {
      // The standard advanced page: its three switches down the right.
      {"8-gamesetup-page2",
       APPSHELL_GAME_SETUP,
       0,
       WithFrame({{1506, 0, 0},
                  {1477, 254, 67},
                  {2912, 23, 200},
                  {2911, 23, 250},
                  {1033, 487, 215},
                  {1033, 487, 246},
                  {1033, 487, 277}}),
       {{"button 29611", {23, 250, 237, 289}},
        {"check 29651", {487, 215, 502, 230}},
        {"check 29648", {487, 246, 502, 261}},
        {"check 29647", {487, 277, 502, 292}}},
       WithTitle({{{23, 250, 237, 289}, 14, kWhite},
                  {{504, 213, 576, 232}, 10, kWhite},
                  {{504, 244, 595, 263}, 10, kWhite},
                  {{504, 275, 616, 294}, 10, kWhite}}),
       {},
       true,
       ChooseAdvancedPage},
      // The type of play dropped open over the basic page: the fourteen types on the list's
      // background, the chosen one in red.
      {"8-gamesetup-typedropped",
       APPSHELL_GAME_SETUP,
       0,
       WithFrame({{1506, 0, 0}, {1535, 432, 107}, {1537, 432, 107}}),
       {{"combo 29601", {432, 112, 668, 330}}},
       WithTitle({{{436, 112, 668, 127}, 10, kHighlight}, {{436, 307, 668, 322}, 10, kWhite}}),
       {"combo 29601"},
       true,
       DropTypeOfPlay},
      // The skins page: the purse over its picture, the distribution list and its spread over the
      // holes, the three switches above.
      {"8-gamesetup-skins",
       APPSHELL_GAME_SETUP,
       0,
       WithFrame(
           {{1506, 0, 0}, {1501, 473, 330}, {1531, 473, 372}, {1033, 473, 202}, {1033, 473, 225}, {1033, 473, 248}}),
       {{"edit 0", {482, 332, 634, 354}},
        {"combo 29661", {473, 372, 653, 400}},
        {"check 29651", {473, 202, 488, 217}},
        {"check 29648", {473, 225, 488, 240}},
        {"check 29647", {473, 248, 488, 263}}},
       WithTitle({{{282, 332, 469, 354}, 10, kWhite},
                  {{282, 384, 469, 396}, 10, kWhite},
                  {{386, 425, 660, 445}, 10, kWhite},
                  {{386, 445, 660, 465}, 10, kWhite},
                  {{386, 465, 660, 485}, 10, kWhite},
                  {{386, 485, 660, 505}, 10, kWhite}}),
       {"edit 0", "combo 29661"},
       true,
       ChooseSkins},
      // The skills page: the purse and the two prize lines, the tournament switches.
      {"8-gamesetup-skills",
       APPSHELL_GAME_SETUP,
       0,
       WithFrame({{1506, 0, 0}, {1501, 473, 307}, {1033, 473, 229}, {1033, 473, 260}}),
       {{"edit 0", {482, 307, 656, 329}}, {"check 29648", {473, 229, 488, 244}}, {"check 29647", {473, 260, 488, 275}}},
       WithTitle({{{282, 309, 469, 331}, 10, kWhite},
                  {{386, 425, 660, 445}, 10, kWhite},
                  {{386, 445, 660, 465}, 10, kWhite}}),
       {"edit 0"},
       true,
       ChooseSkills},
  };
}

// The network client's wait, the course settings and, last, the profile chooser that stays open.
std::vector<ScreenLayout> LastScreens() {
  return {
      // A network client's wait for the host's course: the box and its two lines.
      {"4-waitcoursesetup-first",
       APPSHELL_WAIT_COURSE_SETUP,
       0,
       {{1, 0, 0}, {11132, 195, 174}},
       {},
       {{{142, 236, 342, 286}, 14, kWhite}},
       {},
       true},
      {"8-coursesettings-first",
       APPSHELL_COURSE_SETTINGS,
       0,
       WithFrame({{1507, 0, 0},
                  {1524, 470, 88},
                  {1533, 502, 132},
                  {1531, 593, 192},
                  {1531, 593, 226},
                  {1531, 593, 260},
                  {1531, 593, 294},
                  {1531, 593, 328},
                  {1531, 593, 362},
                  {1531, 593, 396}}),
       {{"combo 29731", {502, 132, 774, 160}},
        {"combo 29734", {593, 192, 773, 220}},
        {"combo 29750", {593, 226, 773, 254}},
        {"combo 29746", {593, 260, 773, 288}},
        {"combo 32186", {593, 294, 773, 322}},
        {"combo 32187", {593, 328, 773, 356}},
        {"combo 29264", {593, 362, 773, 390}},
        {"combo 29654", {593, 396, 773, 424}}},
       WithTitle({{{495, 114, 572, 126}, 12, kWhite},
                  {{491, 200, 591, 212}, 10, kWhite},
                  {{545, 234, 591, 246}, 10, kWhite},
                  {{532, 268, 591, 280}, 10, kWhite},
                  {{491, 302, 591, 314}, 10, kWhite},
                  {{520, 336, 591, 348}, 10, kWhite},
                  {{520, 370, 591, 382}, 10, kWhite},
                  {{520, 404, 591, 416}, 10, kWhite}}),
       {"combo 29731", "combo 29734", "combo 29750", "combo 29746", "combo 32186", "combo 32187", "combo 29264",
        "combo 29654"},
       // The course's own picture and logo on the left change with the course work: painted over.
       true,
       nullptr,
       kCoursePicture},
      // The profile chooser over the menu: white names, the current golfer's in red on its bar. It
      // stays open: last, as nothing is opened after it.
      {"9-mainmenu-profiles",
       0,
       29848,
       {{1419, 187, 149}},
       {{"button 31450", {433, 241, 604, 270}},
        {"button 31451", {433, 292, 604, 321}},
        {"button 29001", {525, 372, 614, 393}},
        {"button 31452", {435, 372, 524, 393}},
        {"list 1007", {204, 196, 379, 357}}},
       {{{470, 156, 611, 177}, 16, kWhite}},
       {"list 1007"},
       false},
  };
}

// The screens in the order they are opened, one after another on one program.
const std::vector<ScreenLayout>& Layouts() {
  static const std::vector<ScreenLayout> layouts = OneAfterAnother(
      {MainMenuAndGameSetup(), OptionsAndSubMenus(), OptionsVideoAndGame(), ScreensOfButtons(), ScreensOfAPicture(),
       SimModeAndWhosPlaying(), WhosPlayingAbilityAndHost(), GameSetupPages(), LastScreens()});
  return layouts;
}

class ScreenGoldenFrontEndTest : public LayoutTable::OffscreenProgramTest {};

// A pixel of the screens' gold rules (the dividers between a screen's bands).
bool IsGoldRule(std::uint32_t pixel) {
  const int red = static_cast<int>((pixel >> 16) & 0xFF), green = static_cast<int>((pixel >> 8) & 0xFF),
            blue = static_cast<int>(pixel & 0xFF);
  return red >= 0xC0 && green >= 0x90 && green <= 0xC8 && blue <= 0x70;
}

// No letters of a screen's own lines (a control's caption stands on its face, which may be gold)
// come within a pixel of a gold rule: letters touching a rule read as crossed out. The front end
// is drawn in its own 800x600 mode on every screen and shown at the screen's size, so what stands
// clear here stands clear at every size.
void ExpectLettersClearOfRules(const Support::CapturedPicture& captured) {
  constexpr int kClear = 2;
  const Image::Picture& frame = captured.picture;
  for (const LayoutCheck::TextDraw& text : captured.record.texts) {
    if (text.owner >= 0 || text.text.find_first_not_of(" \t") == std::string::npos) continue;
    int touches = 0;
    for (int y = std::max(0, text.extent.top - kClear); y < std::min(frame.height, text.extent.bottom + kClear); ++y)
      for (int x = std::max(0, text.extent.left); x < std::min(frame.width, text.extent.right); ++x)
        touches += IsGoldRule(frame.At(x, y));
    EXPECT_EQ(touches, 0) << "\"" << text.text << "\" at " << text.extent.left << "," << text.extent.top << " to "
                          << text.extent.right << "," << text.extent.bottom;
  }
}

}  // namespace

TEST_F(ScreenGoldenFrontEndTest, ScreensStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  const std::vector<ScreenCapture> captures = CaptureAll(Layouts(), problem);
  ASSERT_EQ(captures.size(), Layouts().size()) << problem;
  ExpectScreensAsLaidOut(Layouts(), captures);
  for (std::size_t i = 0; i < captures.size(); ++i)
    if (captures[i].captured && std::string_view(Layouts()[i].name).starts_with("9-mainmenu")) {
      SCOPED_TRACE(Layouts()[i].name);
      ExpectLettersClearOfRules(captures[i].picture);
    }
}
