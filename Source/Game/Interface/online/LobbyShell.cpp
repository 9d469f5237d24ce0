/*
 * Runs the lobby screen: the room's players, a tree of games, chat, and the buttons to create,
 * join, leave and start a game. Start builds the controls and End takes them down, while Process
 * turns the current command into a handler call and OnShellMessage does the same for network
 * events. Handlers mostly change the network session and then post a further command, so that a
 * later Process call updates the screen. The list refresh is the default command and is limited by
 * a clock. mStoredGameName, which can be set before a join is complete, decides how invitations
 * and a closing game are treated, and mJoinBox with mWaitingJoins keeps join questions to one box
 * at a time.
 */
#include "online/LobbyShell.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "Win32/DebugOutput.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/ButtonShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/GraphicListBoxShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/kernel/LobbyEventRecord.h"
#include "model/kernel/NetworkPacket.h"
#include "online/ChatListShell.h"
#include "online/LobbyPlayerListTextInfo.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "shell/MessageBox.h"
#include "shell/RootServices.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"
#include "shell/TabShell.h"

namespace {

constexpr int kBackground = 1507;
constexpr int kStrip = 1018;
constexpr int kFrameSortOrder = 5;
constexpr int kCaptionSortOrder = 6;
constexpr int kListTrack = 2753;
constexpr int kInGamePicture = 2769;
constexpr int kInRoomPicture = 2770;
constexpr int kChatListCommand = 2746;
constexpr int kChatEntryCommand = 2745;
// End sends this to the session once the lobby's controls are gone.
constexpr int kLobbyClosedMessage = 1079;

// Texts and captions.
constexpr DWORD kTextPlayers = 27360;
constexpr DWORD kTextGames = 27361;
constexpr DWORD kTextEveryone = 32068;
constexpr DWORD kTextCreateGame = 32061;
constexpr DWORD kTextLeaveGame = 32076;
constexpr DWORD kTextNoRoom = 32096;
constexpr DWORD kTextRoomFailed = 32124;
constexpr DWORD kCaptionNetworkGame = 27402;
constexpr DWORD kTextGameRunning = 27520;
constexpr DWORD kTextJoinFailed = 27446;
constexpr DWORD kTextConfirmLeave = 32127;
// Shares its text with the leave button's label, so the question box is headed by the words the
// player clicked.
constexpr DWORD kCaptionLeaveGame = 32076;
constexpr DWORD kCaptionJoinRequest = 32100;
constexpr DWORD kTextJoinRequest = 39106;
constexpr DWORD kCaptionInvitation = 32103;
constexpr DWORD kTextInvitation = 32104;
constexpr DWORD kTextDeclined = 32105;
constexpr DWORD kTextGameClosed = 27519;
constexpr DWORD kCaptionGameClosed = 27353;
constexpr DWORD kCaptionLobbyError = 32060;
constexpr DWORD kTextNoSuchGame = 27523;
constexpr DWORD kTextGameStarted = 27524;
constexpr DWORD kTextGameFull = 27525;

// Used both as the name to join and in an exact comparison with the current room's name, so it
// must stay the same in both uses and is not taken from the language texts.
constexpr const char* kMainLobby = "Main Lobby";

// The record of an event packet; false when there is none or it does not fit.
bool ReadEvent(const ShellMessage& message, std::size_t textCap, LobbyEventRecord& record) {
  // The message parameter carries the packet's address, so this may be used only for events that
  // come with a packet; LOBBYEVENT_LOBBY_ERROR carries a plain number instead.
  const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
  return packet && ReadLobbyEventRecord(packet->GetData(), packet->GetDataSize(), textCap, record);
}

}  // namespace

// Each pointer starts as null because End, the show and hide functions and most handlers test for
// null, and so can run when Start has not built the controls.
CLobbyShell::CLobbyShell(int titleTextId)
    : CFwdBkScreen(nullptr, kBackground, titleTextId, kStrip, CRect(0, 0, 800, 600)),
      mGameTree(nullptr),
      mPlayerList(nullptr),
      mPlayerCaption(nullptr),
      mGameCaption(nullptr),
      mChatEntry(nullptr),
      mChatList(nullptr),
      mJoinButton(nullptr),
      mCreateOrLeaveButton(nullptr),
      mExitButton(nullptr),
      mStartButton(nullptr),
      mFrames{},
      mCurrentTabIndex(-1),
      mCurrentTab(nullptr),
      mTabPages{},
      mTabButtons{},
      mChatTargetSelector(nullptr),
      mRefusedEvents(0) {}

// End sets these same pointers to null after deleting them, so a destructor that runs after End
// deletes nothing twice, and one that runs without End still frees the frames and captions.
CLobbyShell::~CLobbyShell() {
  for (Animate*& frame : mFrames) {
    delete frame;
    frame = nullptr;
  }
  delete mPlayerCaption;
  delete mGameCaption;
}

// ---------------------------------------------------------------------------
// Building

void CLobbyShell::Start() {
  Init(1005);
  CreateTabs();
  CreateButtons();
  mFrames[0] = NewPicture(2744, 10, 91, kFrameSortOrder);
  mFrames[1] = NewPicture(2744, 518, 91, kFrameSortOrder);

  // Its 16-point line is taller than the 12 pixels of its place: the box grows about the same middle.
  auto* playerCaption = new TextInfo(kTextPlayers, CRect(113, 67, 177, 89), 16, 37, kWhite, kWhite, true);
  playerCaption->SetTextColorOn(kWhite, CLR_NONE);
  mPlayerCaption = NewTextElement(playerCaption, kCaptionSortOrder);

  auto* players = new LobbyPlayerListTextInfo(CRect(20, 101, 270, 306), 10, kWhite, kWhite);
  players->SetTextColorOn(kSelectedRed, CLR_NONE);
  players->SetTextColorOff(kWhite, CLR_NONE);
  // Several players can be selected at once, which is why RefreshPlayerList saves and restores a
  // whole list of selections.
  players->MultiSelect(true);
  mPlayerList = new CGraphicListBoxShell(this, players, LOBBY_PLAYER_LIST, kInGamePicture, kInRoomPicture, 30, 14, 0,
                                         kListTrack, nullptr, 1.0f);

  auto* gameCaption = new TextInfo(kTextGames, CRect(626, 71, 680, 83), 14, 37, kWhite, kWhite, true);
  gameCaption->SetTextColorOn(kWhite, CLR_NONE);
  mGameCaption = NewTextElement(gameCaption, kCaptionSortOrder);

  auto* games = new ListBoxInfo("", CRect(528, 101, 778, 306), 10, 0, kWhite, kWhite, false);
  games->SetTextColorOn(kSelectedRed, CLR_NONE);
  games->SetTextColorOff(kWhite, CLR_NONE);
  mGameTree = new CExpandListBoxShell(this, games, LOBBY_GAME_TREE, kListTrack, nullptr, 1.0f);
  // A double click on a line issues the same command as the join button, so both arrive at the
  // same case in Process.
  mGameTree->SetDoubleClickCommand(LOBBY_JOIN);
  mGameTree->CreateColumnList(216);

  auto* targets =
      new ComboBoxInfo("", CRect(615, 474, 795, 502), CRect(615, 474, 768, 648), 10, 0, kWhite, kSelectedRed);
  targets->SetTextColorOff(kWhite, CLR_NONE);
  targets->SetTextColorOn(kSelectedRed, CLR_NONE);
  mChatTargetSelector = new ComboBoxShell(this, targets, LOBBY_CHAT_TARGET, 1531, 1530, 1261, nullptr, 1.0f);
  // The target -1 stands for everyone. SendTypedLine sends once for each entry here, so an empty
  // list would send nothing.
  mChatTargets.assign(1, -1);

  mFrames[2] = NewPicture(2746, 10, 327, kFrameSortOrder);
  auto* chat = new ChatTextInfo("", CRect(20, 332, 778, 462), 10, 0x8000, kWhite, CLR_NONE);
  chat->SetTextColorOn(kWhite, CLR_NONE);
  mChatList = new CChatListShell(this, chat, kChatListCommand);

  mFrames[3] = NewPicture(2745, 10, 474, kFrameSortOrder);
  auto* entry = new ChatEditTextInfo("", CRect(21, 480, 780, 495), 12, 32, kWhite, kWhite);
  entry->SetTextColorOn(kBlack, kWhite);
  entry->SetTextColorOff(kWhite, CLR_NONE);
  mChatEntry = new CEditTextShell(this, entry, kChatEntryCommand);

  // Must come after all the controls are created: it skips null pointers, so one made later would
  // not be added to the screen.
  ShowLobbyControls();
  mChatTargetSelector->AddString(LoadText(kTextEveryone).GetString());
  mChatTargetSelector->SetSelection(0, true);
  PlayAnimations();
}

// Takes each frame and caption off the screen before deleting it, so the screen is not left
// holding a freed picture. The session is told last, when no lobby control remains.
int CLobbyShell::End() {
  for (Animate*& frame : mFrames) {
    if (!frame) continue;
    RemoveAnimation(frame);
    delete frame;
    frame = nullptr;
  }
  // The loop goes over the addresses of the members, so that setting the pointer to null reaches
  // the member itself and not a copy.
  for (AnimatedText** caption : {&mPlayerCaption, &mGameCaption}) {
    if (!*caption) continue;
    RemoveAnimation(*caption);
    delete *caption;
    *caption = nullptr;
  }
  CDisplayControl* controls[] = {mPlayerList, mGameTree, mChatEntry, mChatList, mChatTargetSelector};
  for (CDisplayControl* control : controls) {
    if (control) RemoveControl(control, true);
  }
  // The array above holds copies of the pointers, so the members have to be cleared one by one.
  mPlayerList = nullptr;
  mGameTree = nullptr;
  mChatEntry = nullptr;
  mChatList = nullptr;
  mChatTargetSelector = nullptr;
  if (CRootServices* root = GetRootServices()) root->SendToSession(kLobbyClosedMessage, 0);
  return CFwdBkScreen::End();
}

// Puts back on the screen what Start created, with nothing selected in either list. It creates
// nothing itself, so it can follow HideLobbyControls.
void CLobbyShell::ShowLobbyControls() {
  for (Animate* frame : mFrames) {
    if (frame) AddAnimation(frame);
  }
  if (mPlayerCaption) AddAnimation(mPlayerCaption);
  if (mGameCaption) AddAnimation(mGameCaption);
  CDisplayControl* controls[] = {mPlayerList, mGameTree, mChatEntry, mChatList, mChatTargetSelector};
  for (CDisplayControl* control : controls) {
    if (control) AddControl(control);
  }
  if (mPlayerList) mPlayerList->SetSelection(-1, true);
  if (mGameTree) mGameTree->SetSelection(-1, true);
  // The target selector is added and then hidden at once: the list handlers go on filling its
  // entries although it is not shown.
  if (mChatTargetSelector) HideControl(mChatTargetSelector);
}

// Only takes things off the screen. The objects and their pointers stay, so ShowLobbyControls can
// show them again and End still has to free them.
void CLobbyShell::HideLobbyControls() {
  for (Animate* frame : mFrames) {
    if (frame) RemoveAnimation(frame);
  }
  if (mPlayerCaption) RemoveAnimation(mPlayerCaption);
  if (mGameCaption) RemoveAnimation(mGameCaption);
  if (mChatEntry) RemoveAnimation(mChatEntry);
  if (mChatList) RemoveAnimation(mChatList);
  CDisplayControl* controls[] = {mPlayerList, mGameTree, mChatTargetSelector};
  for (CDisplayControl* control : controls) {
    if (control) HideControl(control);
  }
}

// ---------------------------------------------------------------------------
// Dispatch

bool CLobbyShell::Process() {
  switch (GetState()) {
    case LOBBY_IN_ROOM: ShowInRoomState(); break;
    case LOBBY_IN_GAME: ShowInGameState(); break;
    case LOBBY_LEFT_GAME: OnLeftGame(); break;
    case LOBBY_PLAYER_LIST: OnPlayerListSelect(); break;
    case LOBBY_GAME_TREE: OnGameListSelect(); break;
    case LOBBY_CHAT_TARGET: OnChatTargetChanged(); break;
    case LOBBY_JOIN: OnJoin(); break;
    // One button serves for both creating and leaving; OnLeaveGame decides which by whether a game
    // is current.
    case LOBBY_CREATE_OR_LEAVE: OnLeaveGame(); break;
    case LOBBY_EXIT: ExitLobby(); break;
    case LOBBY_START: OnStart(); break;
    default: RefreshIfDue(); break;
  }
  return CFwdBkScreen::Process();
}

// Routes each network event to its handler. Most handlers post a command for Process, but those
// that ask or tell the player something open a message box and return only when it has closed, and
// further events can arrive meanwhile.
bool CLobbyShell::OnShellMessage(const ShellMessage& message) {
  switch (message.id) {
    case LOBBYEVENT_CHAT_LINE:
    case LOBBYEVENT_CHAT: return OnChatMessage(message);
    case LOBBYEVENT_GAME_READY: return OnGameReady();
    case LOBBYEVENT_PLAYER_INFO: return OnPlayerInfoChanged();
    case LOBBYEVENT_ROOM_CHANGED: return RefreshOnEvent1066();
    case LOBBYEVENT_GAMES_CHANGED: return RefreshOnEvent1067();
    case LOBBYEVENT_GAME_CHANGED: return RefreshOnEvent1068();
    case LOBBYEVENT_JOIN_REQUEST: return OnJoinRequest(message);
    case LOBBYEVENT_JOIN_WITHDRAWN: return OnJoinWithdrawn(message);
    case LOBBYEVENT_JOINED: return OnJoinedGame();
    case LOBBYEVENT_DECLINED:
    case LOBBYEVENT_INVITE_DECLINED: return OnRequestDeclined(message);
    case LOBBYEVENT_INVITATION: return OnInvitation(message);
    case LOBBYEVENT_LOBBY_ERROR: return OnLobbyError(message);
    case LOBBYEVENT_GAME_CLOSED: return OnGameClosed(message);
    default: return CFwdBkScreen::OnShellMessage(message);
  }
}

// Enter sends on release, and its press is swallowed here so that neither the base class nor the
// chat box sees it. Any other key the base class does not take goes to the chat box, which is put
// into editing first, so the player can type without clicking it.
bool CLobbyShell::OnKey(const ShellKeyEvent& event) {
  if (event.key == VK_RETURN && event.message == WM_KEYUP) return SendTypedLine();
  if (event.key == VK_RETURN && event.message == WM_KEYDOWN) return true;
  if (!CFwdBkScreen::OnKey(event) && mChatEntry) {
    mChatEntry->SetEditing(true);
    mChatEntry->OnKey(event);
  }
  return true;
}

// Sends the chat box's text, as chat or, with Ctrl held, as a moderator command. An empty box
// sends nothing and returns false. The text is cut to the network's limit before it is split or
// sent.
bool CLobbyShell::SendTypedLine() {
  if (!mChatEntry) return false;
  CString typed;
  mChatEntry->GetTextInfo()->GetText(typed);
  if (typed.IsEmpty()) return false;
  const std::string line(typed.GetString(), std::min<std::size_t>(typed.GetLength(), NetworkCommand::kMaxChatText));
  // GetAsyncKeyState sets the top bit while a key is down, which makes its SHORT result negative.
  if (GetAsyncKeyState(VK_CONTROL) < 0) {
    // "command argument", or the command alone for the first selected player.
    const std::size_t blank = line.find(' ');
    std::string argument;
    // With "mute Ann" the blank is at 4, so the command is "mute" and the argument "Ann". With
    // "mute" alone, find gives npos, the substr below keeps the whole line as the command, and the
    // argument is the selected player's name.
    if (blank != std::string::npos) {
      argument = line.substr(blank + 1);
    } else if (mPlayerList) {
      CString name;
      mPlayerList->AnimatedList::GetSelectedText(name, 0);
      argument = name.GetString();
    }
    argument.resize(std::min(argument.size(), NetworkCommand::kMaxModeratorArgument));
    mNetwork.ModeratorCommand(line.substr(0, blank).c_str(), argument.c_str());
  } else {
    for (int target : mChatTargets) mNetwork.SendChat(target, line.c_str());
  }
  // The box stays in editing after it is emptied, so the next line can be typed at once.
  mChatEntry->SetEditing(true);
  mChatEntry->SetText("");
  return true;
}

bool CLobbyShell::OnMouse(const ShellMouseEvent& event) { return CFwdBkScreen::OnMouse(event); }

bool CLobbyShell::OnCancel() {
  ExitLobby();
  return true;
}

// ---------------------------------------------------------------------------
// Lists

void CLobbyShell::RefreshIfDue() {
  // Nothing is rebuilt while another modal shell, such as a message box, lies over the lobby.
  if (GetTopModalShell() != this) return;
  // Without a stamp there is no wait: the first refresh, and the first after RefreshOnEvent1066
  // clears the stamps, runs at once. Otherwise kRefreshMs must have passed since the last one.
  if (mRefreshClock.NumStamps(kRefreshChannel) > 0 && mRefreshClock.LastStamp(kRefreshChannel) < kRefreshMs) return;
  RefreshPlayerList();
  RefreshGameList();
  mRefreshClock.Stamp(kRefreshChannel);
}

// Collects and sorts the room's names, stops if the list already shows them, and otherwise
// rebuilds it, carrying the selection and scroll position over.
void CLobbyShell::RefreshPlayerList() {
  if (!mPlayerList) return;
  // The names are read by their place in the room, so the room counts them.
  const int count = mNetwork.GetNumberOfPlayersInRoom(nullptr);
  std::vector<std::string> names;
  for (int index = 0; index < count; ++index) {
    char name[NetworkCommand::kAliasBuffer] = {};
    // A place whose name cannot be read is left out, so there may be fewer names than count, and
    // the code below goes by names.size().
    if (mNetwork.GetRoomPlayerName(name, index)) names.emplace_back(name);
  }
  // Case is ignored, and names that compare equal keep their order in the room, so such rows do
  // not change places by sorting alone.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
  std::vector<bool> inGame;
  // Filled after the sort, so that inGame[i] belongs to names[i]; sorting later would mix up the
  // two.
  for (const std::string& name : names) inGame.push_back(mNetwork.IsPlayerInGame(name.c_str(), nullptr));
  // A list that already shows the room as it is stays as it is: built again, its row pictures
  // are made anew and the screen is drawn again around them, every second the lobby stands.
  if (ShowsPlayers(names, inGame)) return;

  // The scroll position and the selection must be read before Clear empties the list.
  const int top = mPlayerList->GetTopLine();
  mRememberedSelection.clear();
  ListBoxInfo* info = mPlayerList->GetListInfo();
  for (int index = info->GetSelectionCount() - 1; index >= 0; --index) {
    CString name;
    mPlayerList->AnimatedList::GetSelectedText(name, index);
    // Selections are kept as client ids, not rows, because a player who joins or leaves shifts the
    // rows below: a selected "Bob" in row 1 moves to row 2 when "Al" and "Ann" now sort before
    // him.
    mRememberedSelection.push_back(mNetwork.GetRoomClientId(name.GetString()));
  }
  mPlayerList->Clear("");

  for (std::size_t index = 0; index < names.size(); ++index) {
    const std::string& name = names[index];
    const int row = mPlayerList->AddItem(name.c_str());
    // Players in a game are set off and the others on. ShowsPlayers expects these as states 0 and
    // 1, so the two places must change together.
    if (inGame[index])
      mPlayerList->SetItemOff(row);
    else
      mPlayerList->SetItemOn(row);
    const int clientId = mNetwork.GetRoomClientId(name.c_str());
    if (std::find(mRememberedSelection.begin(), mRememberedSelection.end(), clientId) != mRememberedSelection.end())
      mPlayerList->SetSelection(row, false);
  }
  mPlayerList->RefreshPictures();
  const int last = static_cast<int>(names.size()) - 1;
  // The old top line may no longer exist: with top at 12 and five names left, last is 4 and the
  // list scrolls to row 4.
  mPlayerList->TopLine(std::min(top, last));
  mPlayerList->SetDoubleClickCommand(0);
}

// Compares row by row with what the list shows now. The line count is checked first, so each row
// has an entry in names; inGame must be as long as names. Any difference in number, order, name or
// state returns false and causes a rebuild.
bool CLobbyShell::ShowsPlayers(const std::vector<std::string>& names, const std::vector<bool>& inGame) const {
  ListBoxInfo* info = mPlayerList->GetListInfo();
  if (info == nullptr || info->GetNumLines() != static_cast<int>(names.size())) return false;
  for (int line = 0; line < info->GetNumLines(); ++line) {
    const auto at = static_cast<std::size_t>(line);
    // A name the list keeps changed (a control character shown as a space) never matches: such a
    // list is built again, as every list was before.
    if (names[at] != info->GetLine(line).GetString()) return false;
    if (mPlayerList->GetItemState(line) != (inGame[at] ? 0 : 1)) return false;
  }
  return true;
}

// Null means there is no tree or no node for the selected line, and callers have to test for it.
ExpandListNode* CLobbyShell::GetSelectedTreeNode() const {
  if (!mGameTree) return nullptr;
  return mGameTree->GetLineNode(mGameTree->AnimatedList::GetSelection(0));
}

// Only a node at depth 1 is a game. A player's line or no selection gives an empty string, which
// CanJoinSelected and JoinGame take as no game chosen.
std::string CLobbyShell::GetSelectedGameName() const {
  const ExpandListNode* node = GetSelectedTreeNode();
  return node && node->depth == 1 ? std::string(node->name.GetString()) : std::string();
}

bool CLobbyShell::AddGameLine(const char* gameName) {
  if (!mGameTree || !gameName) return false;
  if (!mGameTree->AddPath(CExpandListBoxShell::Path{gameName}, false, 0)) return false;
  // The key is added only after the tree has accepted the line, so a refused path leaves no key
  // without a row.
  mRowKeys.Add(CString(gameName));
  return true;
}

// The path starts with the game's name, which places the player under that game. Its key is a
// fixed marker and not the player's name, which sets it apart from a game's key.
bool CLobbyShell::AddPlayerLine(const char* gameName, const char* playerName) {
  if (!mGameTree || !gameName || !playerName) return false;
  if (!mGameTree->AddPath(CExpandListBoxShell::Path{gameName, playerName}, false, 0)) return false;
  mRowKeys.Add(CString(kPlayerMarker));
  return true;
}

void CLobbyShell::OnGameListSelect() {
  if (!mGameTree || mGameTree->AnimatedList::GetSelection(0) < 0) return;
  // Turning from a selected player to the game tree sets chat back to everyone.
  if (mPlayerList && mPlayerList->GetSelection(0) >= 0) ResetChatTargets();
  const ExpandListNode* node = GetSelectedTreeNode();
  if (!node) return;
  std::string room;
  mNetwork.GetCurrentRoomName(room);
  // Only a game's own line can be joined: never a player under it, nor the room.
  if (node->depth != 1 || room == node->name.GetString()) {
    EnableButton(LOBBY_JOIN, false);
  } else if (!IsInGame() && CanJoinSelected()) {
    EnableButton(LOBBY_JOIN, true);
  }
}

// A game is open to joining unless it is in progress or this machine is the host, and even then if
// its hole number is above 0. A game in progress at hole 3 gives true; one in progress at hole 0
// gives false.
bool CLobbyShell::CanJoinSelected() {
  const std::string game = GetSelectedGameName();
  if (game.empty()) return false;
  const bool restricted = mNetwork.IsGameInProgress(game.c_str()) || mNetwork.GetClientId(-1) == mNetwork.GetHostId();
  const bool started = mNetwork.GetGameHoleNumber(game.c_str()) > 0;
  return !restricted || started;
}

void CLobbyShell::OnPlayerListSelect() {
  if (!mPlayerList || mPlayerList->GetSelection(0) < 0) return;
  CString name;
  mPlayerList->AnimatedList::GetSelectedText(name, 0);
  SetChatTargetPlayer(name);
  // A player is not something to join, so the join button goes off until a game's line is
  // selected.
  EnableButton(LOBBY_JOIN, false);
}

// Asks the network each time instead of keeping a flag. This can differ from mStoredGameName,
// which is already set while an invitation is still being answered.
bool CLobbyShell::IsInGame() {
  std::string game;
  mNetwork.GetCurrentGameName(game);
  return !game.empty();
}

// ---------------------------------------------------------------------------
// Chat targets

void CLobbyShell::OnChatTargetChanged() {
  if (!mChatTargetSelector) return;
  CString entry;
  mChatTargetSelector->AnimatedList::GetSelectedText(entry, 0);
  // The entry is recognised by its text, so whoever fills the selector must use the same
  // kTextEveryone string.
  if (entry == LoadText(kTextEveryone)) mChatTargets.assign(1, -1);
}

// Takes the entries as one text with a line break after each. The selected position is read before
// Clear and set again after it, and the change handler is called directly so that the targets are
// worked out from the new entries.
void CLobbyShell::SetChatTargetEntries(const CString& entries) {
  if (!mChatTargetSelector) return;
  const int selected = mChatTargetSelector->GetSelection(0);
  mChatTargetSelector->Clear(entries.GetString());
  mChatTargetSelector->SetSelection(selected, true);
  OnChatTargetChanged();
}

void CLobbyShell::ResetChatTargets() {
  CString entries;
  entries.Format("%s\n", LoadText(kTextEveryone).GetString());
  SetChatTargetEntries(entries);
}

// Offers everyone and the one player as targets. A row's text may have further columns after a
// tab, and only the part before it is the name: "Ann\t3" becomes "Ann". Without a tab the whole
// text is kept, and a name over kMaxTargetName is cut and ends in "...".
void CLobbyShell::SetChatTargetPlayer(const CString& name) {
  std::string shown(name.GetString());
  shown = shown.substr(0, shown.find('\t'));
  if (shown.size() > static_cast<std::size_t>(kMaxTargetName)) shown = shown.substr(0, kMaxTargetName) + "...";
  CString entries;
  entries.Format("%s\n%s\n", LoadText(kTextEveryone).GetString(), shown.c_str());
  SetChatTargetEntries(entries);
}

bool CLobbyShell::OnChatMessage(const ShellMessage& message) {
  LobbyEventRecord line;
  if (!ReadEvent(message, NetworkCommand::kMaxChatLine, line)) {
    RefuseEvent(message, "malformed");
    return true;
  }
  const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
  // The packet is not null here, since ReadEvent refuses a null one. The first 32 bits of its data
  // are read as little-endian on every host, and the value 1 sets the line's flag.
  if (mChatList) mChatList->AddLine(line.text.c_str(), Platform::LoadLE<std::uint32_t>(packet->GetData()) == 1);
  return true;
}

// ---------------------------------------------------------------------------
// Buttons

CButtonShell* CLobbyShell::GetButton(int command) const {
  switch (command) {
    case LOBBY_JOIN: return mJoinButton;
    case LOBBY_CREATE_OR_LEAVE: return mCreateOrLeaveButton;
    case LOBBY_EXIT: return mExitButton;
    case LOBBY_START: return mStartButton;
    default: return nullptr;
  }
}

void CLobbyShell::EnableButton(int command, bool enabled) {
  CButtonShell* button = GetButton(command);
  if (!button) return;
  if (enabled)
    button->EnableInState(BUTTONSTATE_NORMAL);
  else
    button->DisableInState(BUTTONSTATE_NORMAL);
}

bool CLobbyShell::IsButtonEnabled(int command) const {
  const CButtonShell* button = GetButton(command);
  return button && !button->IsDisabled();
}

// An exit code of 0 is not stored, so Close(0) leaves a code set earlier as it is. Closing is
// posted as a command, so the calling handler finishes first.
void CLobbyShell::Close(int exitCode) {
  if (exitCode != 0) SetExitCode(exitCode);
  PostCommand(SHELL_CLOSE);
}

// In a game, the leaving itself is done by OnLeftGame when Process reaches the posted command.
// Otherwise the lobby closes with the exit code for creating a game.
void CLobbyShell::OnLeaveGame() {
  if (IsInGame()) {
    PostCommandFront(LOBBY_LEFT_GAME);
    return;
  }
  Close(kExitCreateGame);
}

bool CLobbyShell::LeaveCurrentGame() { return mNetwork.LeaveGame() != 0; }

// Does nothing if the player chooses to stay. The game is left before the room that holds it.
void CLobbyShell::ExitLobby() {
  if (!ConfirmLeaveGame()) return;
  mNetwork.LeaveGame();
  mNetwork.LeaveRoom();
  Close(kExitDisconnect);
}

void CLobbyShell::OnStart() {
  // Only the host sends settings, and it does so before the validate message goes out.
  if (mNetwork.GetClientId(-1) == mNetwork.GetHostId()) mNetwork.SendGameSettings(-1);
  mNetwork.SendGameValidate();
  // The root shell gets the same event that the network would bring when a game is ready, so
  // starting here and being started by an event share one path.
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, LOBBYEVENT_GAME_READY, 0, 0});
  Close(0);
}

// More than a question: on yes it also leaves the game. Without a current game it returns true and
// asks nothing.
bool CLobbyShell::ConfirmLeaveGame() {
  if (!IsInGame()) return true;
  if (CErrorCommand().Show(kTextConfirmLeave, kCaptionLeaveGame, MB_YESNO) != IDYES) return false;
  mNetwork.LeaveGame();
  return true;
}

// Joins the game selected in the tree. The join button's state is the gate and is switched off
// before anything else, so a second join command, such as from a double click, is turned away
// here.
bool CLobbyShell::JoinGame() {
  if (!IsButtonEnabled(LOBBY_JOIN)) return false;
  EnableButton(LOBBY_JOIN, false);
  const std::string game = GetSelectedGameName();
  std::string current;
  mNetwork.GetCurrentGameName(current);
  // Names are compared without regard to case, so the game this machine is already in is not
  // joined again.
  if (game.empty() || strcasecmp(game.c_str(), current.c_str()) == 0) return false;
  if (mNetwork.IsGameInProgress()) {
    CErrorCommand().Show(kTextGameRunning, kCaptionNetworkGame, MB_OK);
    return false;
  }
  if (!mNetwork.JoinGame(game.c_str(), "", false)) {
    CErrorCommand().Show(kTextJoinFailed, kCaptionNetworkGame, MB_OK);
    return false;
  }
  // Known from the moment it is asked for: the host's answer, or its close,
  // may come before the in-game state is shown.
  mNetwork.GetCurrentGameName(mStoredGameName);
  return true;
}

// ---------------------------------------------------------------------------
// States

void CLobbyShell::ShowInRoomState() {
  std::string room;
  mNetwork.GetCurrentRoomName(room);
  // The network layer can give the "no room" text as the room's name; there is then nothing to
  // show.
  if (strcasecmp(room.c_str(), LoadText(kTextNoRoom).GetString()) == 0) return;
  if (!room.empty()) {
    // Games are not created in the main lobby, so the button is on only in other rooms.
    EnableButton(LOBBY_CREATE_OR_LEAVE, room != kMainLobby);
    if (mGameTree) mGameTree->OpenOnly(room.c_str());
  }
  EnableButton(LOBBY_JOIN, false);
  if (!mNetwork.IsGameInProgress() && mCreateOrLeaveButton)
    mCreateOrLeaveButton->SetLabelText(LoadText(kTextCreateGame));
  EnableButton(LOBBY_START, false);
  // The lines belong to the room just left, so the new room starts with an empty chat.
  if (mChatList) mChatList->ClearLines();
  PostCommandFront(LOBBY_REFRESH);
}

void CLobbyShell::ShowInGameState() {
  mNetwork.GetCurrentGameName(mStoredGameName);
  if (mCreateOrLeaveButton) mCreateOrLeaveButton->SetLabelText(LoadText(kTextLeaveGame));
  EnableButton(LOBBY_JOIN, false);
  // Added only when not yet shown, since this state can be entered more than once.
  if (mStartButton && !mStartButton->IsShown()) AddDialogControl(mStartButton);
  // Only the host, whose own client id equals the host id, can start the game.
  EnableButton(LOBBY_START, mNetwork.GetClientId(-1) == mNetwork.GetHostId());
}

void CLobbyShell::OnLeftGame() {
  // Forgotten first, so that later invitations are no longer declined as if this machine were
  // busy.
  mStoredGameName.clear();
  mNetwork.LeaveGame();
  if (mCreateOrLeaveButton) mCreateOrLeaveButton->SetLabelText(LoadText(kTextCreateGame));
  EnableButton(LOBBY_START, false);
  PostCommandFront(LOBBY_REFRESH);
}

// Joins the main lobby only if no room is current. A machine still in a room just goes back to the
// in-room state, and a failed join shows an error and posts nothing.
void CLobbyShell::RejoinRoom() {
  std::string room;
  mNetwork.GetCurrentRoomName(room);
  if (room.empty() && !mNetwork.JoinRoom(kMainLobby, "", true)) {
    CErrorCommand().Show(kTextRoomFailed, kCaptionNetworkGame, MB_OK);
    return;
  }
  PostCommandFront(LOBBY_IN_ROOM);
}

// ---------------------------------------------------------------------------
// Network events

void CLobbyShell::RefuseEvent(const ShellMessage& message, const char* reason) {
  ++mRefusedEvents;
  const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
  // Told on the debugger's output as the program's other notices are: it keeps no log of its own.
  char line[160];
  std::snprintf(line, sizeof line, "Lobby event refused: sender %d, id %d: %s\n", packet ? packet->GetSender() : 0,
                message.id, reason);
  OutputDebugStringA(line);
}

bool CLobbyShell::OnPlayerInfoChanged() {
  // The stamps are not cleared here, so this refresh still waits for its interval; the room and
  // game events below do not wait.
  PostCommandFront(LOBBY_REFRESH);
  return true;
}

bool CLobbyShell::RefreshOnEvent1066() {
  // With no stamps left, RefreshIfDue skips its interval check and the posted refresh takes effect
  // as soon as the lobby is the top shell.
  mRefreshClock.ClearStamps(kRefreshChannel);
  PostCommandFront(LOBBY_REFRESH);
  return true;
}

bool CLobbyShell::RefreshOnEvent1067() { return RefreshOnEvent1066(); }

bool CLobbyShell::RefreshOnEvent1068() { return RefreshOnEvent1066(); }

bool CLobbyShell::OnJoinedGame() {
  PostCommand(LOBBY_IN_GAME);
  return true;
}

bool CLobbyShell::OnGameReady() {
  Close(0);
  return false;
}

bool CLobbyShell::OnJoinRequest(const ShellMessage& message) {
  LobbyEventRecord request;
  if (!ReadEvent(message, kMaxQuestion, request)) {
    RefuseEvent(message, "malformed");
    return false;
  }
  JoinRequest asked{request.clientId, request.text};
  // The box of another's request is up (this one came in its loop): it waits its turn, and the
  // host answers one box at a time.
  if (mJoinBox.asker != 0) {
    // A repeated request from the player being asked about, or from one already waiting, is
    // dropped, so each asker has one question at a time.
    if (asked.asker != mJoinBox.asker &&
        std::none_of(mWaitingJoins.begin(), mWaitingJoins.end(),
                     [&](const JoinRequest& waiting) { return waiting.asker == asked.asker; }))
      mWaitingJoins.push_back(std::move(asked));
    return false;
  }
  AskJoinRequests(std::move(asked));
  return false;
}

// Asks about the given request and then each waiting one in order of arrival, and returns when
// none is left. If B and C ask while A's box is up, OnJoinRequest queues them, and this loop shows
// B and then C after A is answered.
void CLobbyShell::AskJoinRequests(JoinRequest request) {
  // The lobby may be taken down while a box is up; it stays in memory until this returns.
  CShellUseGuard inUse(this);
  for (;;) {
    char alias[NetworkCommand::kAliasBuffer] = {};
    if (!mNetwork.GetPlayerAlias(alias, request.asker)) {
      // Nobody to name: the asker is not left waiting.
      ++mRefusedEvents;
      OutputDebugStringA("Lobby event refused: a join request of an unknown player\n");
      mNetwork.JoinRefuse(request.asker);
    } else {
      CString text;
      text.Format(static_cast<UINT>(kTextJoinRequest), alias, request.question.c_str());
      // Set before Show, which returns only after the box has closed. The number is the one the
      // next box will get: with 4 shown so far it is 5, and OnJoinWithdrawn uses it to close this
      // box and no other.
      mJoinBox = {request.asker, CMessageBox::GetShownCount() + 1, false};
      const int answer = CErrorCommand().Show(text.GetString(), kCaptionJoinRequest, MB_YESNO);
      // An asker who left has no answer coming.
      if (!mJoinBox.withdrawn) {
        if (answer == IDYES)
          mNetwork.JoinAccept(request.asker);
        else
          mNetwork.JoinRefuse(request.asker);
      }
      mJoinBox = {};
    }
    if (mWaitingJoins.empty()) return;
    request = std::move(mWaitingJoins.front());
    mWaitingJoins.pop_front();
  }
}

bool CLobbyShell::OnJoinWithdrawn(const ShellMessage& message) {
  LobbyEventRecord withdrawn;
  if (!ReadEvent(message, 0, withdrawn)) {
    RefuseEvent(message, "malformed");
    return true;
  }
  // An asker still waiting in the queue is dropped without a box ever being shown.
  std::erase_if(mWaitingJoins, [&](const JoinRequest& waiting) { return waiting.asker == withdrawn.clientId; });
  if (mJoinBox.asker == withdrawn.clientId && !mJoinBox.withdrawn) {
    // Set before the box is dismissed, so that AskJoinRequests finds it when Show returns and
    // sends no answer. It also keeps a second withdrawal from dismissing the box again.
    mJoinBox.withdrawn = true;
    CMessageBox::Dismiss(mJoinBox.number);
  }
  return true;
}

// Drops the stored name only when the network has no current game, so an answer to some other
// request does not make this machine forget a game it is in.
void CLobbyShell::ForgetGameIfLeft() {
  if (!IsInGame()) mStoredGameName.clear();
}

bool CLobbyShell::OnRequestDeclined(const ShellMessage& message) {
  // Done before the event is read, so the stored name is put right even if the event is then
  // refused.
  ForgetGameIfLeft();
  LobbyEventRecord answer;
  if (!ReadEvent(message, 0, answer)) {
    RefuseEvent(message, "malformed");
    return true;
  }
  char alias[NetworkCommand::kAliasBuffer] = {};
  if (!mNetwork.GetPlayerAlias(alias, answer.clientId)) return false;
  CString text;
  text.Format(static_cast<UINT>(kTextDeclined), alias);
  CErrorCommand().Show(text.GetString(), kCaptionInvitation, MB_OK);
  return true;
}

bool CLobbyShell::OnInvitation(const ShellMessage& message) {
  LobbyEventRecord invitation;
  if (!ReadEvent(message, kMaxGameName, invitation)) {
    RefuseEvent(message, "malformed");
    return true;
  }
  const std::string& game = invitation.text;
  char alias[NetworkCommand::kAliasBuffer] = {};
  if (!mNetwork.GetPlayerAlias(alias, invitation.clientId)) return false;
  // An invitation to the game already stored needs neither a question nor an answer.
  if (game == mStoredGameName) return false;
  if (!mStoredGameName.empty() || mNetwork.IsGameInProgress()) {
    // Busy: declined, and the game this machine is in stays its own.
    mNetwork.InviteDecline(game.c_str());
    return true;
  }
  // Stored before the box goes up: an invitation that arrives while the question stands finds a
  // name here, and is ignored if it is for the same game and declined if for another.
  mStoredGameName = game;
  CString text;
  text.Format(static_cast<UINT>(kTextInvitation), alias, game);
  // The join is tried only after a yes. Both a no and a failed join go on below, where the host is
  // sent a decline and the name is cleared so that later invitations can be asked about.
  if (CErrorCommand().Show(text.GetString(), kCaptionInvitation, MB_YESNO) == IDYES &&
      mNetwork.JoinGame(mStoredGameName.c_str(), "", true)) {
    return true;
  }
  mNetwork.InviteDecline(game.c_str());
  mStoredGameName.clear();
  return true;
}

bool CLobbyShell::OnLobbyError(const ShellMessage& message) {
  // The code is a plain number of the network layer's message.
  DWORD text = kTextRoomFailed;
  // Codes other than these three keep the general text about the room.
  switch (message.param) {
    case 200: text = kTextNoSuchGame; break;
    case 201: text = kTextGameStarted; break;
    case 202: text = kTextGameFull; break;
    default: break;
  }
  // Done before the box, so that a game that failed to start or could not be joined does not make
  // this machine look busy while the message stands.
  ForgetGameIfLeft();
  CErrorCommand().Show(text, kCaptionLobbyError, MB_OK);
  RejoinRoom();
  return true;
}

bool CLobbyShell::OnGameClosed(const ShellMessage& message) {
  // Only the host of the game this machine is in, or was joining, closes it.
  const auto* packet = reinterpret_cast<const NetworkPacket*>(message.param);
  // A stored name is enough even without a current game, since the host may close the game while
  // the join is still under way.
  if (!packet || packet->GetSender() != mNetwork.GetHostId() || (mStoredGameName.empty() && !IsInGame())) {
    RefuseEvent(message, "not from the host of this machine's game");
    return true;
  }
  CErrorCommand().Show(kTextGameClosed, kCaptionGameClosed, MB_OK);
  // The game is left before ExitLobby, so that its confirmation finds no current game and does not
  // ask about leaving one that has closed.
  mNetwork.LeaveGame();
  mStoredGameName.clear();
  ExitLobby();
  return true;
}
