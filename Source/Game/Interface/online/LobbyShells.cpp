/*
 * Runs the lobby screen shared by LAN and direct-IP sessions: one tab page, four buttons and a
 * tree of games with their players. On a refresh the names are first copied out of the network
 * object into plain lists, then compared with the tree, which is rebuilt only when the two differ.
 * A rebuild carries the selection over by name and the scroll position by line number. The two
 * concrete lobbies supply the button rectangles and the rules for open nodes and started games;
 * the direct-IP one also hides either the create or the join button.
 */
#include "online/LobbyShells.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "Image/Image.h"
#include "controls/ButtonShell.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/settings/RegEntry.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

// Kept in the same order as the table in Buttons(): CreateButtons pairs the two by index, so
// reordering one alone would give a member another button's command.
constexpr int kButtonCommands[] = {LOBBY_JOIN, LOBBY_CREATE_OR_LEAVE, LOBBY_EXIT, LOBBY_START};
constexpr int kButtonPicture = 1430;
constexpr int kButtonPictureLit = 1429;

}  // namespace

CasualLobbyShell::~CasualLobbyShell() {
  for (int i = 0; i < 4; ++i) {
    delete *Buttons(i);
    *Buttons(i) = nullptr;
  }
}

// Hands out the address of the member pointer, so callers can fill or null it as well as read it.
// The index must be 0 to 3; it is not checked.
CButtonShell** CasualLobbyShell::Buttons(int index) {
  CButtonShell** buttons[] = {&mJoinButton, &mCreateOrLeaveButton, &mExitButton, &mStartButton};
  return buttons[index];
}

void CasualLobbyShell::Start() {
  CLobbyShell::Start();
  SelectTab(0);
}

int CasualLobbyShell::End() {
  for (int i = 0; i < 4; ++i) {
    // Shown or hidden, a button still in the tree leaves it undeleted.
    RemoveControl(*Buttons(i), false);
  }
  // The base ends last, once the buttons are out of the control tree.
  return CLobbyShell::End();
}

void CasualLobbyShell::CreateTabs() {
  auto* page = new CasualTab(this, CRect(0, 0, 800, 600));
  AddChild(page);
  mCurrentTabIndex = 0;
  mCurrentTab = page;
  mTabPages[0] = page;
  page->Show();
}

CButtonShell* CasualLobbyShell::NewButton(int command) {
  // The caption takes the screen rectangle, the face one measured from its own corner: LAN's Join
  // at (354, 274)-(472, 299) gives the point (354, 274) and the face (0, 0, 118, 25). The command
  // number doubles as the caption's text id.
  const CRect at = ButtonRect(command);
  auto* caption = new TextInfo(static_cast<DWORD>(command), at, 12, 37, kWhite, CLR_NONE, true);
  caption->SetTextColorOn(kWhite, CLR_NONE);
  caption->SetTextColorOff(kWhite, CLR_NONE);
  auto* info = new ButtonInfo(GetBmpInstance(), command, CPoint(at.left, at.top), CRect(0, 0, at.Width(), at.Height()),
                              kButtonPicture, kButtonPictureLit, 0, BUTTONSTATE_NORMAL);
  return new CHighlightBtnShell(this, info, nullptr, caption, true, 1.0f, 0);
}

void CasualLobbyShell::CreateButtons() {
  for (int i = 0; i < 4; ++i) *Buttons(i) = NewButton(kButtonCommands[i]);
}

void CasualLobbyShell::ShowLobbyControls() {
  CLobbyShell::ShowLobbyControls();
  for (int i = 0; i < 4; ++i)
    if (CButtonShell* button = *Buttons(i)) AddControl(button);
  // Join and Start begin disabled each time the controls are shown, whatever state they were left
  // in.
  EnableButton(LOBBY_JOIN, false);
  EnableButton(LOBBY_START, false);
}

void CasualLobbyShell::HideLobbyControls() {
  CLobbyShell::HideLobbyControls();
  for (int i = 0; i < 4; ++i)
    if (CButtonShell* button = *Buttons(i)) HideControl(button);
}

void CasualLobbyShell::OnJoin() {
  if (!mGameTree || mGameTree->GetSelection(0) < 0) return;
  // The in-game state is posted only if JoinGame succeeds; otherwise the lobby stays in its
  // present state.
  if (JoinGame()) PostCommand(LOBBY_IN_GAME);
}

// Leaving a game here ends the session.
void CasualLobbyShell::OnLeftGame() {
  CLobbyShell::OnLeftGame();
  if (mGameTree) mGameTree->Clear("");
  ExitLobby();
}

CExpandListBoxShell::Path CasualLobbyShell::SelectedPath() const {
  CExpandListBoxShell::Path path;
  // Climbs from the selected node and puts each name in front: player "Ann" under game "Alpha"
  // gives {"Alpha", "Ann"}, the game's own line just {"Alpha"}.
  for (const ExpandListNode* node = GetSelectedTreeNode(); node; node = node->parent)
    path.insert(path.begin(), node->name.GetString());
  return path;
}

int CasualLobbyShell::FindLine(const CExpandListBoxShell::Path& path) const {
  if (path.empty()) return -1;
  // Comparing whole paths keeps a player from being taken for a game of the same name. A player
  // under a closed game has no line, so he is not found.
  for (int line = 0; const ExpandListNode* node = mGameTree->GetLineNode(line); ++line) {
    CExpandListBoxShell::Path names;
    // The climb uses up node, which does no harm: the loop condition fetches a new one for the
    // next line.
    for (; node; node = node->parent) names.insert(names.begin(), node->name.GetString());
    if (names == path) return line;
  }
  return -1;
}

std::vector<CasualLobbyShell::ListedGame> CasualLobbyShell::ReadGames() {
  std::vector<ListedGame> listed;
  const int games = mNetwork.GetNumberOfGames();
  for (int i = 0; i < games; ++i) {
    char game[NetworkCommand::kGameNameBuffer] = {};
    if (!mNetwork.GetGameName(game, i)) continue;
    // Ends the text even if the name filled the whole buffer, since it is read as a C string from
    // here on.
    game[sizeof game - 1] = '\0';
    ListedGame entry{game, {}};
    const int players = mNetwork.GetNumberOfPlayersInGame(game);
    for (int j = 0; j < players; ++j) {
      char player[NetworkCommand::kPlayerNameBuffer] = {};
      if (!mNetwork.GetPlayerNameInGame(player, game, j)) continue;
      player[sizeof player - 1] = '\0';
      entry.players.emplace_back(player);
    }
    listed.push_back(std::move(entry));
  }
  return listed;
}

// What a rebuild would show: the same games and players in the same order, each game open when it
// is open in view or this lobby opens it, and the lines already those of the open nodes.
bool CasualLobbyShell::ShowsGames(const std::vector<ListedGame>& listed) {
  std::vector<const ExpandListNode*> lines;
  const int top = mGameTree->GetTopLine();
  // Looks only at the rows on screen, counted from the top line.
  const auto inView = [&](const ExpandListNode* node) {
    for (int row = 0; row < mGameTree->GetVisibleRows(); ++row)
      if (mGameTree->GetLineNode(top + row) == node) return true;
    return false;
  };
  const ExpandListNode* node = mGameTree->GetRoot();
  for (const ListedGame& game : listed) {
    if (!node || node->depth != 1 || game.name != node->name.GetString()) return false;
    const ExpandListNode* player = node->firstChild;
    for (const std::string& name : game.players) {
      if (!player || player->HasChildren() || name != player->name.GetString()) return false;
      player = player->nextSibling;
    }
    if (player) return false;
    if (node->HasChildren()) {
      // A game left open but scrolled out of view, which this lobby does not open itself, counts
      // as one to close, so it makes the answer false and leads to a rebuild.
      const bool open = (node->state == ExpandListNode::kOpen && inView(node)) || OpensGame(node->name.GetString());
      if (node->state != (open ? ExpandListNode::kOpen : ExpandListNode::kClosed)) return false;
    }
    lines.push_back(node);
    if (node->state == ExpandListNode::kOpen)
      for (const ExpandListNode* child = node->firstChild; child; child = child->nextSibling) lines.push_back(child);
    node = node->nextSibling;
  }
  // A node left over here is a game no longer listed.
  if (node || mGameTree->GetNumLines() != static_cast<int>(lines.size())) return false;
  // One key per game and one per player: games with 3 and 0 players need 5 keys.
  std::size_t keys = 0;
  for (const ListedGame& game : listed) keys += 1 + game.players.size();
  if (static_cast<std::size_t>(mRowKeys.GetSize()) != keys) return false;
  for (std::size_t line = 0; line < lines.size(); ++line)
    if (mGameTree->GetLineNode(static_cast<int>(line)) != lines[line]) return false;
  return true;
}

// The selection is kept by its names, not by its line: lines move as games
// and players come and go, and a line number may land on another game.
void CasualLobbyShell::RefreshGameList() {
  if (!mGameTree) return;
  const std::vector<ListedGame> listed = ReadGames();
  // A tree that already shows the games stays as it is: built again, its icons and column are made
  // anew and the screen is drawn again around them, every second the lobby stands.
  if (ShowsGames(listed)) {
    // Even an unchanged tree may have no selected line, and then Join must not stay enabled.
    if (FindLine(SelectedPath()) < 0 && IsButtonEnabled(LOBBY_JOIN)) EnableButton(LOBBY_JOIN, false);
    DisableJoinOfStartedGame();
    return;
  }
  // The Add calls below append a key per line, so old keys must go first. Selection, top line and
  // open nodes are likewise taken before Clear empties the tree.
  mRowKeys.RemoveAll();
  const CExpandListBoxShell::Path selected = SelectedPath();
  const int top = mGameTree->TopLine(-1);
  mGameTree->RememberOpenNodes();
  mGameTree->Clear("");

  for (const ListedGame& game : listed) {
    if (!AddGameLine(game.name.c_str())) continue;
    for (const std::string& player : game.players) AddPlayerLine(game.name.c_str(), player.c_str());
  }
  // Open states are set before Rebuild, and the selection is looked up only after it, when the
  // line numbers are the new ones.
  for (ExpandListNode* node = mGameTree->GetRoot(); node; node = node->nextSibling)
    if (node->HasChildren() && OpensGame(node->name.GetString())) node->state = ExpandListNode::kOpen;
  mGameTree->Rebuild();
  mGameTree->RefreshIcons();

  const int line = FindLine(selected);
  mGameTree->SetSelection(line, true);
  if (line < 0) EnableButton(LOBBY_JOIN, false);
  const int lines = mGameTree->GetNumLines();
  // Keeps the old top line within the new tree: top 7 with 5 lines becomes 4, and an empty tree
  // gives 0.
  mGameTree->TopLine(std::max(0, std::min(top, lines - 1)));
  DisableJoinOfStartedGame();
}

void CasualLobbyShell::DisableJoinOfStartedGame() {
  // This only disables Join and does not enable it again. A selected player line yields an empty
  // game name and changes nothing.
  if (!ClosesStartedGames()) return;
  const std::string game = GetSelectedGameName();
  if (!game.empty() && mNetwork.IsGameInProgress(game.c_str()) && IsButtonEnabled(LOBBY_JOIN))
    EnableButton(LOBBY_JOIN, false);
}

CRect LANLobbyShell::ButtonRect(int command) const {
  switch (command) {
    case LOBBY_JOIN: return CRect(354, 274, 472, 299);
    case LOBBY_CREATE_OR_LEAVE: return CRect(354, 234, 472, 259);
    // Exit stands left of Start, its face's width (118) away: at 569 it lay over Start's left end.
    case LOBBY_EXIT: return CRect(561, 562, 679, 589);
    default: return CRect(679, 562, 797, 589);
  }
}

// The LAN layout, except that Exit and Start are 25 high instead of 27.
CRect DirectIPLobbyShell::ButtonRect(int command) const {
  switch (command) {
    case LOBBY_JOIN: return CRect(354, 274, 472, 299);
    case LOBBY_CREATE_OR_LEAVE: return CRect(354, 234, 472, 259);
    case LOBBY_EXIT: return CRect(561, 562, 679, 587);
    default: return CRect(679, 562, 797, 587);
  }
}

// As the network layer reads the value: blanks are no address either.
bool DirectIPLobbyShell::IsHostMachine() {
  RegEntry network(HKEY_CURRENT_USER, kNetworkKey);
  if (!network.DoesValueExist(kHostAddressValue)) return true;
  char address[kHostAddressBytes] = {};
  const DWORD got = network.GetValue(kHostAddressValue, address, sizeof address);
  // The length is capped at 49 characters, so a stored value without a terminating zero cannot run
  // past the buffer.
  const std::string text(address, strnlen(address, std::min<DWORD>(got, sizeof address - 1)));
  return text.find_first_not_of(" \t") == std::string::npos;
}

void DirectIPLobbyShell::ShowLobbyControls() {
  // The base must go first: it adds all four buttons, and one of them is then hidden again.
  CasualLobbyShell::ShowLobbyControls();
  if (IsHostMachine()) {
    EnableButton(LOBBY_CREATE_OR_LEAVE, true);
    EnableButton(LOBBY_JOIN, false);
    if (mJoinButton) HideControl(mJoinButton);
  } else {
    // Join stays as the base left it, shown but disabled.
    EnableButton(LOBBY_CREATE_OR_LEAVE, false);
    if (mCreateOrLeaveButton) HideControl(mCreateOrLeaveButton);
  }
}
