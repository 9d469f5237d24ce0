// The sides of a round played between machines: the network's helpers, and one
// machine of a direct-IP game driven through its lobby, setup and round.
#include "Game/Interface/round/RemoteRoundSides.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>

#include "Engine/KernelState.h"
#include "Engine/NetRecords.h"
#include "Engine/NetworkKernel.h"
#include "Host/ByteOrder.h"
#include "Host/RunTimeFolders.h"
#include "Support/ClubProsRound.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Win32/DebugOutput.h"
#include "menus/MainMenuShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "online/LobbyShells.h"
#include "online/WaitToEnterLobbyShell.h"
#include "round/InRoundPackets.h"
#include "round/SessionShells.h"
#include "scene/course/BodyC.h"

namespace {

// One machine's golfers stay: the other golfers are the other machine's to bring.
void KeepGolfers(int first, int count) {
  PlayerRefArray& selected = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
  for (int i = selected.GetSize() - 1; i >= 0; --i) {
    if (i >= first && i < first + count) continue;
    PlayerReference* reference = selected.GetAt(i);
    selected.RemoveAt(i);
    reference->DeletePlayer();
    delete reference;
  }
}

// The shirt each golfer of game 0 wears on this machine: the colour his look gives his figure, and
// the colour his figure was last drawn in (0: not drawn yet).
void TellShirts() {
  CGameCommand game(0);
  for (int i = 0; i < game.GetNumPlayers(); ++i) {
    CPlayer* golfer = game.GetPlayer(i);
    if (!golfer) continue;
    const BodyC* drawn = KeptBodyOf(*golfer);
    std::fprintf(stderr, "Shirt of %s: dressed %08X, drawn %08X\n", golfer->GetName(),
                 OutfitOf(*golfer).colors[Engine::kPartShirt],
                 drawn ? drawn->GetOutfit().colors[Engine::kPartShirt] : 0u);
  }
}

// The files of this machine's user folder, each with its bytes.
std::map<std::string, std::string> UserFiles() {
  const char* folder = std::getenv(Platform::kUserDirVariable);
  return folder ? Support::FilesUnder(folder) : std::map<std::string, std::string>{};
}

// What became of the files a round began with, one line each.
void TellFilesAfterRound(const std::map<std::string, std::string>& before) {
  for (const std::string& harm : Support::FileHarms(before, UserFiles())) std::fprintf(stderr, "%s\n", harm.c_str());
}

// The client's own golfer, forged by its own machine mid-round: a swing of
// absurd power, one with no club of the bag and one whose aim is no number,
// a club and a shot of no bag, an action of no kind, a swing for the host's
// golfer, a swing of a stroke already played, and records claiming strokes the
// others did not count. Tells the trace what it sent.
bool SendForgeries() {
  CGameCommand game(0);
  int own = -1, other = -1;
  for (int i = 0; i < game.GetNumPlayers(); ++i)
    if (const CPlayer* golfer = game.GetPlayer(i)) (golfer->IsRemote() ? other : own) = i;
  if (own < 0 || other < 0) return false;
  const int hole = game.GetPlayer(own)->RunningHoleNumber(-1);
  const auto swing = [&](const std::function<void(SWINGINFO_MSG&)>& change) {
    SWINGINFO_MSG record;
    record.power = 0.8f;
    record.hole = hole;
    change(record);
    return record;
  };
  const auto claim = [](int onHole, int strokes) {
    PlayerInformation record;
    record.half12 = static_cast<WORD>(onHole);
    record.half14 = static_cast<WORD>(strokes);
    return record;
  };
  std::vector<PacketPtr> forged;
  forged.push_back(BuildSwingPacket(swing([](SWINGINFO_MSG& s) { s.power = 1e30f; }), 0, own));
  forged.push_back(BuildSwingPacket(swing([](SWINGINFO_MSG& s) { s.club = 99; }), 0, own));
  forged.push_back(
      BuildSwingPacket(swing([](SWINGINFO_MSG& s) { s.aim = std::numeric_limits<float>::quiet_NaN(); }), 0, own));
  forged.push_back(BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, std::int32_t{99}, 0, own));
  forged.push_back(BuildPlayerActionPacket(SUBTYPE_SHOT_TYPE, std::int32_t{12345}, 0, own));
  forged.push_back(BuildPlayerActionPacket(9999, std::int32_t{1}, 0, own));
  forged.push_back(BuildSwingPacket(swing([](SWINGINFO_MSG&) {}), 0, other));
  forged.push_back(BuildSwingPacket(swing([&](SWINGINFO_MSG& s) { s.hole = hole - 1; }), 0, own));
  forged.push_back(BuildPlayerSyncPacket(claim(hole - 1, 1), 0, own));
  forged.push_back(BuildPlayerSyncPacket(claim(hole, 200), 0, own));
  NetworkCommand net;
  for (const PacketPtr& packet : forged)
    if (!net.Send(-1, packet.get())) return false;
  std::fprintf(stderr, "Forgeries sent: client %d golfer %d hole %d\n", net.GetClientId(-1), own, hole);
  return true;
}

}  // namespace

bool RemoteRoundTest::WriteScrambleRound(const std::string& path, int golfers, int perPairing, int lastHole) {
  if (!Support::WriteClubProsRound(path, golfers, perPairing, 0)) return false;
  CGameSettings settings;
  if (!settings.LoadFromFile(path.c_str(), true)) return false;
  settings.TypeOfPlay(TYPEOFPLAY_SCRAMBLE);
  settings.LastHoleNumber(lastHole);
  return settings.SaveToFile(path.c_str(), true);
}

void RemoteRoundTest::ConfigureLoopback() {
  NetworkKernel::Settings settings;
  settings.port = 0;
  settings.discoveryPort = 0;
  settings.listenAddress = "127.0.0.1";
  settings.discoveryAddress = "127.0.0.1";
  settings.peerTimeoutMs = 24ull * 3600 * 1000;
  Engine::StateOf(CGolfKernel::GetKernel())->network.Configure(settings);
}

bool RemoteRoundTest::NextMessage(MessageInput& message) {
  NetworkCommand net;
  return net.HasMsg() && net.GetMsg(message);
}

bool RemoteRoundTest::WaitForMessage(int id, MessageInput& found) {
  for (int i = 0; i < 200000; ++i) {
    MessageInput message{};
    if (!NextMessage(message)) {
      usleep(100);
      continue;
    }
    if (message.id == id) {
      found = message;
      return true;
    }
    NetworkCommand::ReleaseMsg(message);
  }
  return false;
}

std::string RemoteRoundTest::PerGolfer(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end = 0; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return a.substr(0, a.find(" stroke ")) < b.substr(0, b.find(" stroke "));
  });
  std::string sorted;
  for (const std::string& line : lines) sorted += line + "\n";
  return sorted;
}

std::size_t RemoteRoundTest::Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

void RemoteRoundTest::FinishTogether(const std::vector<Support::ChildProcess*>& sides) {
  for (Support::ChildProcess* side : sides) {
    char word = 0;
    EXPECT_TRUE(side->Receive(word, 600000));
    EXPECT_EQ(word, kFinished);
  }
  for (Support::ChildProcess* side : sides) side->Send(kClientDone);
}

std::string RemoteRoundTest::HostAddress(Support::ChildProcess& host) {
  char low = 0, high = 0;
  if (!host.Receive(low, 60000) || !host.Receive(high)) return {};
  return "127.0.0.1:" + std::to_string(static_cast<unsigned char>(low) | static_cast<unsigned char>(high) << 8);
}

// What one side holds as its run goes on.
struct RemoteRoundTest::DirectIPSide::Progress {
  DirectIPSessionShell* session = nullptr;
  RootTap* tap = nullptr;
  NetworkCommand net;
  bool portSent = false, lobbyClosed = false, joined = false, paired = false, told = false, forged = false;
  bool shirtsTold = false;
  // The user's files as they stood mid-round.
  std::map<std::string, std::string> filesMidRound;
  std::vector<int> accepted;
  RoundRecord record;
  int end = 0;
};

int RemoteRoundTest::DirectIPSide::Run(Support::ChildProcess& self) const {
  // The side's clock joins the other's where it stands, at once, and is not
  // waited for once the side has gone.
  time.AdvanceTo(pace.Other(Slot()));
  pace.Publish(Slot(), time.NowMs());
  struct Leave {
    const DirectIPSide& side;
    ~Leave() { side.pace.Free(side.Slot()); }
  } leave{*this};
  setenv(Platform::kDebugOutputVariable, "1", 1);
  const int fd = open((trace + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || !Support::UseOwnFolders(trace)) return 10;
  // Boxes are answered with their default button and listed in the trace:
  // no hand is there to press one.
  Support::RecordingMessageSink boxes;
  DirectIPSessionShell* session = nullptr;
  RootTap* tap = nullptr;
  if (const int failed = Start(boxes, session, tap)) return failed;
  Progress run;
  run.session = session;
  run.tap = tap;
  CAppShell& root = program.Root();
  for (int i = 0; i < kRoundPasses && run.end == 0; ++i) {
    Pass();
    if (root.FindCommand(APPSHELL_GAME_OVER, false) != -1) run.end = APPSHELL_GAME_OVER;
    if (root.FindCommand(APPSHELL_ROUND_OVER, false) != -1) run.end = APPSHELL_ROUND_OVER;
    if (const int failed = StepLobby(self, run)) return failed;
    if (const std::optional<int> ended = StepRound(self, run)) return *ended;
  }
  return Finish(self, boxes, run);
}

int RemoteRoundTest::DirectIPSide::Start(Support::RecordingMessageSink& boxes, DirectIPSessionShell*& session,
                                         RootTap*& tap) const {
  CGolfKernel::GetKernel()->BootStrap(&boxes);
  ConfigureLoopback();
  CreateRegEntry(HKEY_CURRENT_USER, kNetworkKey)
      .SetValue("HostIPAddress", address.c_str(), static_cast<DWORD>(address.size() + 1), REG_SZ);
  CreateRegEntry(HKEY_CURRENT_USER, kUsersKey).SetValue("DEFAULTGAME", "Pair", 5, REG_SZ);
  CGameSettings& settings = *CSystemCommand().GetGameSettings();
  settings.GameType(PLAYGOLF_DIRECT_IP);
  settings.Login(host ? "Hosty" : "Kid");
  KeepGolfers(host ? 0 : golfers, golfers);
  PlayerRefArray& own = *CSystemCommand().GetGameSettings()->GetSelectedPlayers();
  for (int i = 0; look && i < own.GetSize(); ++i) own.GetAt(i)->GetPlayer()->SetLook(*look);
  if (!storedName.empty() && own.GetSize() > 0) own.GetAt(0)->GetPlayer()->SetName(storedName.c_str());
  CAppShell& root = program.Root();
  // The network session in place of the saved round's resume.
  root.FindCommand(APPSHELL_RESUME_ROUND, true);
  root.CreateSessionShell();
  session = dynamic_cast<DirectIPSessionShell*>(root.sessionShell);
  if (!session) return 11;
  tap = new RootTap;
  root.AddChild(tap);
  // Yes to every machine that asks to join.
  if (host)
    for (std::size_t guest = 0; guest < guests; ++guest) boxes.QueueAnswer(IDYES);
  return 0;
}

int RemoteRoundTest::DirectIPSide::StepLobby(Support::ChildProcess& self, Progress& run) const {
  CAppShell& root = program.Root();
  if (host && !run.portSent && run.net.IsAuthenticated()) {
    const std::uint16_t port = Engine::StateOf(CGolfKernel::GetKernel())->network.ListeningPort();
    if (!self.Send(static_cast<char>(port & 0xFF)) || !self.Send(static_cast<char>(port >> 8))) return 12;
    run.portSent = true;
  }
  // Logged in with the lobby up: the wait screen goes, and the host's game is made.
  if (!run.lobbyClosed && run.tap->Saw(GM_LOGGEDIN) && !Support::ChildrenOf<DirectIPLobbyShell>(*run.session).empty()) {
    for (WaitToEnterLobbyShell* wait : Support::ChildrenOf<WaitToEnterLobbyShell>(root)) wait->PostCommand(SHELL_CLOSE);
    run.lobbyClosed = true;
    if (host) {
      // The host's lobby gives way to the game's set-up, and the session
      // comes back to a new one once the game is made.
      for (DirectIPLobbyShell* lobby : Support::ChildrenOf<DirectIPLobbyShell>(*run.session))
        run.session->RemoveChild(lobby);
      root.OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
    }
  }
  // The client asks to join once the host's game shows in its room.
  if (run.lobbyClosed && !run.joined && (host || run.net.GetNumberOfGames() > 0)) {
    run.joined = host || run.net.JoinGame("Pair", "", false);
    if (run.joined) root.OnShellMessage(ShellMessage{0, GM_JOINGAME, 0, 0});
  }
  // The host's lobby asks about every machine that asks to join, and the
  // host answers Yes.
  for (std::size_t asked = run.accepted.size(); host && asked < run.tap->askers.size(); ++asked)
    run.accepted.push_back(run.tap->askers[asked]);
  // The pairing screen: on the host once every guest is in and the client's
  // golfer here, on the client once the host's pairing has sent its golfer
  // and settings.
  const bool ready = host ? run.accepted.size() == guests && run.tap->Saw(PACKET_PLAYER_LIST)
                          : run.tap->Saw(PACKET_PLAYER_LIST) && run.tap->Saw(PACKET_GAME_SETTINGS);
  if (!run.paired && ready && CSystemCommand().GetGameSettings()->GetSelectedPlayers()->GetSize() == 2 * golfers) {
    root.PostCommand(APPSHELL_PAIRING);
    run.paired = true;
  }
  return 0;
}

std::optional<int> RemoteRoundTest::DirectIPSide::StepRound(Support::ChildProcess& self, Progress& run) const {
  if (run.paired) run.record.Watch();
  const bool secondHole = run.paired && CGameCommand(0).GetHoleNumber() >= 2;
  if (secondHole && run.filesMidRound.empty()) run.filesMidRound = UserFiles();
  if (forges && secondHole && !run.forged) {
    run.forged = true;
    if (!SendForgeries()) return 17;
  }
  if (dies && !run.told && secondHole) run.told = self.Send(kMidRound);
  if (secondHole && !run.shirtsTold) {
    run.shirtsTold = true;
    TellShirts();
  }
  if (run.paired && watch && watch(self)) {
    pace.Free(Slot());
    if (!self.Send(kMidRound)) return 16;
    char go = 0;
    self.Receive(go, 600000);
    return 0;
  }
  return std::nullopt;
}

int RemoteRoundTest::DirectIPSide::Finish(Support::ChildProcess& self, Support::RecordingMessageSink& boxes,
                                          Progress& run) const {
  CAppShell& root = program.Root();
  if (run.end == 0) {
    std::fprintf(stderr, "Stuck: port %d lobby %d joined %d accepted %zu paired %d golfers %d\n", run.portSent,
                 run.lobbyClosed, run.joined, run.accepted.size(), run.paired,
                 CSystemCommand().GetGameSettings()->GetSelectedPlayers()->GetSize());
    return 14;
  }
  // A screen told to close as the round ended goes in the next passes.
  for (int i = 0; watch && i < 2; ++i) {
    Pass();
    watch(self);
  }
  // A round cut short goes back to the front end, the player's files as they were.
  if (run.end == APPSHELL_ROUND_OVER) {
    for (int i = 0; i < 600 && Support::ChildrenOf<CMainMenuShell>(root).empty(); ++i) Pass();
    std::fprintf(stderr, "At the main menu: %d\n", !Support::ChildrenOf<CMainMenuShell>(root).empty());
    TellFilesAfterRound(run.filesMidRound);
  }
  std::fprintf(stderr, "Ended with %d\nFrames dropped: %d\n", run.end,
               Engine::StateOf(CGolfKernel::GetKernel())->network.DroppedFrames());
  for (const Support::RaisedBox& box : boxes.Boxes())
    std::fprintf(stderr, "Box: %s (%u) / %s (%u)\n", box.text.c_str(), box.textId, box.caption.c_str(), box.captionId);
  Support::WriteTextFile(trace + ".txt", run.record.text);
  Support::WriteTextFile(trace + ".met.txt", run.record.met);
  // The side stays until the test lets it go: the other machine may still
  // play what it holds, and would see this one's golfer leave.
  if (!self.Send(kFinished)) return 15;
  char go = 0;
  for (int i = 0; i < 60000 && !self.Receive(go, 1); ++i) Pass();
  return 0;
}
