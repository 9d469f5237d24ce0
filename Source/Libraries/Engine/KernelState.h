#pragma once
// What the kernel keeps, in plain tables: the live settings, the games of the
// session and their players, what it was asked to play and show. The command
// objects work on these tables; tests read and fill them through the same calls.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Appearance.h"
#include "Engine/NetworkKernel.h"
#include "Engine/RoundGame.h"
#include "Engine/ScenarioSet.h"
#include "Engine/ScriptManager.h"
#include "Engine/SoundState.h"
#include "Engine/TourRecord.h"
#include "model/course/CourseManager.h"
#include "model/course/TerrainMesh.h"
#include "model/device/RenderKernel.h"
#include "model/figures/AnimationManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Golfer.h"
#include "model/players/GolferData.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "model/sound/SoundManager.h"
#include "model/views/CameraManager.h"
#include "scene/course/Camera.h"

class LoadStatus;

namespace Engine {

// One game (pairing) of the session.
struct GameRecord {
  unsigned long owner = 0;                                           // what the level passed when it created the game
  CGameSettings settings;                                            // the game's own copy, taken when it was created
  std::vector<int> players;                                          // keys of the players table, in playing order
  std::unique_ptr<RoundGame> round = std::make_unique<RoundGame>();  // its play, once started
};

// A camera's letterbox: the share of the view it covers, reached over a time.
struct LetterBoxRecord {
  float amount = 0.0f;
  float seconds = 0.0f;
  int start = 0;              // how the transition starts (TransitionStartType)
  float from = 0.0f;          // the share covered when it was set
  std::uint64_t startMs = 0;  // the program clock then
};

class KernelState {
 public:
  KernelState() = default;
  KernelState(const KernelState&) = delete;
  KernelState& operator=(const KernelState&) = delete;
  // The games go before the players they play with; the kernel's sounds end with it.
  ~KernelState();

  CGameSettings gameSettings;
  CMachineSettings machineSettings;
  CRenderSettings renderSettings;
  CAnimationManager animationManager;
  // The registered golfer models and motions.
  CGolferData golferData;
  // The render settings records of the quality levels.
  RenderKernel renderKernel;

  // Games by id; ids count from 0 within a session.
  std::map<int, GameRecord> games;
  std::map<int, std::unique_ptr<CPlayer>> players;
  // Players of the live settings' selection that play in a game: the
  // selection owns them, and keeps them while the session's games exist.
  std::map<int, CPlayer*> selectedPlayers;
  // The seed of every game's random source: the same seed plays the same round.
  std::uint32_t seed = 1;
  // A course hole whose data fails to load (0: none): starting or checking it fails.
  int failingHoleData = 0;
  // The terrain of the loaded course; null until a course's grid is set up.
  std::unique_ptr<CTerrainMesh> terrainMesh;
  // The course catalogue and the loaded course, whose grid it puts in terrainMesh.
  CCourseManager courseManager{&gameSettings, &terrainMesh};
  // Cameras by id, as far as the kernel has been told about them.
  std::map<int, LetterBoxRecord> letterBoxes;
  // The cameras: camera 0 while a course is loaded (SyncCameras), listed in the manager.
  CCameraManager cameraManager;
  std::map<int, std::unique_ptr<Camera>> cameras;
  // Kinds of situation events that are switched off.
  std::set<int> disabledSituationEvents;
  // Swings waiting for local humans, taken in order by their next swing
  // before any control method is read (an empty entry refuses that swing):
  // how tests and scripted play swing.
  std::deque<std::optional<SwingInput>> swingInputs;
  // The interface sounds played, in order (the sound output of a machine without sound).
  std::vector<int> interfaceSoundsPlayed;
  // The sound files played, in order, as program paths.
  std::vector<std::string> soundFilesPlayed;
  // Music and sound output as far as the front end steers it.
  SoundState sound;
  CSoundManager soundManager{&sound};
  // The scripts loaded, in order, by name.
  std::vector<std::string> scriptsLoaded;
  // The events the golfers' motion scripts were given, in order: what a golfer
  // did and for which game and player (value: the event's argument, else 0).
  struct ScriptEvent {
    std::string name;
    int game = -1;
    int player = -1;
    int value = 0;
  };
  std::vector<ScriptEvent> scriptEvents;
  // The scripts by index: commentary voices, ambience, the round's own.
  ScriptManager scripts;
  // The script events raised, in order, as "<script> <Event>[ <value>]" (the
  // script's name, or #<index> where no script is).
  std::vector<std::string> scriptCalls;
  // The universal golfer of the front end's previews is up (InitUnivGolfer),
  // and the current profile's golfer it shows, with its body (null when the
  // profile names no golfer): a default PlayerCommand addresses it.
  bool univGolfer = false;
  Golfer univBody;
  std::unique_ptr<CPlayer> univPlayer;
  // The in-round views stand above the other displays (CSystemCommand::ViewsOnTop).
  bool viewsOnTop = false;
  // The camera views asked for, in order, as "<call>[ <value>]" (DefaultView 1, ShotTarget,
  // FlyOverHole, MoveToView 2, MoveForward ...), whether or not the camera could move.
  std::vector<std::string> cameraCalls;
  // The career calendar and season their commands loaded from their tour
  // files; none until loaded.
  std::optional<TourRecord> career;
  std::optional<TourRecord> season;
  // The scenario set every WTCommand sees; none until loaded.
  std::optional<ScenarioSet> scenarios;
  // The network layer; it wipes the password when its connection ends.
  NetworkKernel network{*this};
  // The golfer appearance catalogue (read on first use) and the animation a feature change
  // triggered last (its name in the catalogue; null once reset).
  std::optional<AppearanceCatalogue> appearance;
  const char* triggeredAnimation = nullptr;
  // The sex whose items the creator's item database answers for (SetCrAPDBGender).
  bool creatorMale = true;

  // A new game with a copy of the live settings, playing the selected players
  // of the pairing owner, in selection order (by network id in a network
  // game); answers its id.
  int CreateGame(unsigned long owner);
  // Starts a game's round on the loaded course; false when it cannot start.
  bool StartGame(int gameId, LoadStatus* status);
  // The play of a game, null when there is no such game.
  RoundGame* FindRound(int gameId);
  // The play a player is in and its index there; null when it plays in no game.
  RoundGame* FindRoundOf(const CPlayer* player, int& index);
  GameRecord* FindGame(int gameId);
  // Adds a player to the end of a game's order; answers its index in the game,
  // or -1 (the player is let go) when there is no such game or no player.
  int AddPlayer(int gameId, std::unique_ptr<CPlayer> player);
  // The player at that index of the game, or null.
  CPlayer* FindPlayer(int gameId, int index);
  // The game and index of the first player whose network id (CPlayer::GetRemoteID)
  // is given; false when no game has one.
  bool FindNetPlayer(int networkId, int& gameId, int& index);
  // Every player of the games and of the live settings with that network id
  // leaves the game; false when there is none.
  bool MarkNetPlayerGone(int networkId);
  // Makes camera 0 once a course is loaded and lets the cameras go when none is.
  void SyncCameras();
  // The camera of that id (after SyncCameras), or null.
  Camera* FindCamera(int id);
  // Covers the amount of the camera's view over the seconds, from the share it covers now.
  void SetLetterBox(int camera, float amount, float seconds, int start);
  // The share of the camera's view the letterbox covers now (0 without one).
  float LetterBoxAmount(int camera) const;
  // Forgets the session's games, players and cameras.
  void ReleaseSession(LoadStatus* status);
  // The network session is over: the online password is wiped from the live
  // settings. The kernel's network transport calls it when its connection ends.
  void EndNetworkSession();

 private:
  int mNextGameId = 0;
  int mNextPlayerKey = 0;
};

}  // namespace Engine
