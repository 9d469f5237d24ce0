/*
 * Acts on one golfer at a time, named by a game id and an index within that game, or on the golfer
 * being created when both are negative. GetPlayer looks the golfer up in the kernel's state on
 * each call, and Round adds the round its game plays; most methods are a null check on one of
 * these followed by a forwarded call. Turns, drops, walks and swings go to the round, while names,
 * equipment and looks are written to the golfer or its body. The Select methods change the pair
 * only after a successful lookup, so a failed one leaves the previous golfer in place.
 */
#include "model/Commands/PlayerCommand.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "Engine/Appearance.h"
#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"
#include "Engine/RoundGame.h"
#include "Engine/Sponsors.h"
#include "Host/Clock.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/DebugOutput.h"
#include "model/Commands/CareerCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/players/Team.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/TriClickMeter.h"

namespace {

// A name no golfer has: no player file or career folder of the user, no golfer of the install
// folder, none in the settings' lists.
bool IsNameTaken(Engine::KernelState& state, const std::string& name) {
  // The settings' lists are asked first, so a name found there costs no disk access.
  if (state.gameSettings.FindPlayerNamed(name.c_str())) return true;
  char userData[MAX_PATH];
  char install[MAX_PATH];
  const std::string user = GetUserDataPath(userData, sizeof userData);
  const std::string shipped = GetInstallDir(install, sizeof install);
  // A career golfer counts by its .plr file or by a folder of the bare name, so either one left on
  // disk keeps the name in use.
  const std::string paths[] = {user + "\\Players\\" + name + ".plr", user + "\\Career\\Players\\" + name + ".plr",
                               user + "\\Career\\Players\\" + name, shipped + "\\Players\\" + name + ".plr",
                               shipped + "\\Players\\Legends\\" + name + ".plr"};
  for (const std::string& path : paths)
    if (Utils::PathExists(path.c_str())) return true;
  return false;
}

// A new golfer swings with the mouse stroke until the creator's Vitals page picks another
// way: without one it could not swing in a round that fixes none (a career round).
constexpr DWORD kNewGolferControlMethod = 512;

// Tries the plain name first, then the name with 2, 3 and so on. If the plain name and "<name> 2"
// are taken, the third test is of "<name> 3", which is returned when free. The bound keeps the
// disk lookups finite when a great many names are in use.
std::string FreshGolferName(Engine::KernelState& state) {
  constexpr int kMostTried = 9999;
  std::string name = PlayerCommand::kNewGolferName;
  for (int number = 2; number <= kMostTried && IsNameTaken(state, name); ++number)
    name = std::string(PlayerCommand::kNewGolferName) + " " + std::to_string(number);
  return name;
}

}  // namespace

// Both ids are stored together and only once the golfer is found, so they never name a
// half-changed pair. This cannot pick the golfer being created: that one is reached by GetPlayer
// when both ids are negative.
bool PlayerCommand::Select(int gameId, int playerId) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !state->FindPlayer(gameId, playerId)) return false;
  mGameId = gameId;
  mPlayerId = playerId;
  return true;
}

// Builds the golfer aside and hands it to the state only when it is ready, so an unknown type
// leaves the golfer already being created untouched. The selection is not changed here: the
// following calls reach the new golfer only while both ids are negative.
bool PlayerCommand::CreatePlayerInKernel(BYTE type, bool male) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  std::unique_ptr<CPlayer> player = state ? Engine::NewPlayerOfKind(type) : nullptr;
  if (!player) return false;
  tagGolferBody& body = player->GetPlayerTraits()->body;
  // Only the gender bit changes; the other attributes of the body, such as the left-handed bit,
  // share this field and must survive.
  body.attributes = male ? (body.attributes | tagGolferBody::kMale) : (body.attributes & ~tagGolferBody::kMale);
  player->SetName(FreshGolferName(*state).c_str());
  if (!player->IsAIGolfer()) player->SetControlMethod(kNewGolferControlMethod);
  // The body belongs to the state, not to the golfer, which only gets a pointer to it. It is reset
  // here so that nothing worn by the previously created golfer shows on the new one.
  state->univBody = Golfer();
  state->univPlayer = std::move(player);
  state->univPlayer->SetBody(&state->univBody);
  state->univGolfer = true;
  return true;
}

bool PlayerCommand::LoadModelDefinition() {
  CPlayer* player = GetPlayer();
  if (!player) return false;
  // A model name already set is kept. The default follows the gender, so the gender has to be
  // right before the first call: changing it later does not change a name filled in here.
  if (!*player->GetModelName()) player->SetModelName(player->IsMale() ? "Male" : "Female");
  return true;
}

PlayerReference PlayerCommand::GetPlayerRefFromKernel(int) { return PlayerReference(GetPlayer()); }

bool PlayerCommand::IsGenderMale() {
  const CPlayer* player = GetPlayer();
  return player && player->IsMale();
}

void PlayerCommand::SetName(const char* name) {
  if (CPlayer* player = GetPlayer()) player->SetName(name ? name : "");
}

void PlayerCommand::SetLeftHanded(bool lefty) {
  CPlayer* player = GetPlayer();
  if (!player) return;
  tagGolferBody& body = player->GetPlayerTraits()->body;
  body.attributes =
      lefty ? (body.attributes | tagGolferBody::kLeftHanded) : (body.attributes & ~tagGolferBody::kLeftHanded);
}

bool PlayerCommand::IsCareerPlayer() {
  const CPlayer* player = GetPlayer();
  return player && player->IsCareerPlayer();
}

// Tests each golfer through a copy of this command, so the selection here stays as it was until a
// leader is found. Ties count as leading, hence the first tied golfer met is the one selected.
bool PlayerCommand::SelectOverallLeader() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return false;
  PlayerCommand candidate(*this);
  for (const auto& [id, game] : state->games)
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index)
      if (candidate.Select(id, index) && candidate.IsOverallLeader()) return Select(id, index);
  return false;
}

// The pointer is not owned and is looked up afresh on each call, so don't keep it across anything
// that can remove or replace golfers. Both ids negative mean the golfer being created, which may
// be null; any other pair is looked up among the games.
CPlayer* PlayerCommand::GetPlayer() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return nullptr;
  if (mGameId < 0 && mPlayerId < 0) return state->univPlayer.get();
  return state->FindPlayer(mGameId, mPlayerId);
}

// Compares addresses, not names or ids, so it finds that very object and not an equal copy. The
// golfer being created is in no game's list and is not found this way.
bool PlayerCommand::SelectGolfer(const CPlayer* golfer) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !golfer) return false;
  for (const auto& [id, game] : state->games)
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index)
      if (state->FindPlayer(id, index) == golfer) return Select(id, index);
  return false;
}

// Counts the worn parts whose sponsor is the golfer's own. The cast gives null for no golfer as
// well as for one without a career, so both answer 0. A golfer without a sponsor is turned away
// before the loop, so that its "none" value is never compared with the parts' sponsors.
int PlayerCommand::NumSponsorItemsUsed() {
  const auto* golfer = dynamic_cast<const CareerPlayer*>(GetPlayer());
  if (!golfer || !golfer->GetBody() || golfer->Sponsor() < 0 || golfer->Sponsor() == CareerCommand::kNoSponsor)
    return 0;
  int used = 0;
  for (const auto& [place, entry] : golfer->GetBody()->GetWorn())
    if (FE_CrAP_GetPartSponsor(place.first, place.second, entry) == golfer->Sponsor()) ++used;
  return used;
}

bool PlayerCommand::IsLeftHanded() {
  const CPlayer* player = GetPlayer();
  return player && player->GetPlayerTraits()->body.IsLeftHanded();
}

namespace {

// One range serves shafts, clubheads and balls alike. The setters below cast the number straight
// to an enum, which checks nothing, so this test has to come first.
bool IsEquipmentType(int value) { return value >= 0 && value < PlayerCommand::kEquipmentTypes; }

}  // namespace

int PlayerCommand::GetShaftFlex() {
  const CPlayer* player = GetPlayer();
  return player ? static_cast<int>(player->GetClubShaftType()) : 0;
}

bool PlayerCommand::SetShaftFlex(int flex) {
  CPlayer* player = GetPlayer();
  if (!player || !IsEquipmentType(flex)) return false;
  player->SetClubShaftType(static_cast<ClubShaftType>(flex));
  return true;
}

int PlayerCommand::GetClubType() {
  const CPlayer* player = GetPlayer();
  return player ? static_cast<int>(player->GetClubheadType()) : 0;
}

bool PlayerCommand::SetClubType(int type) {
  CPlayer* player = GetPlayer();
  if (!player || !IsEquipmentType(type)) return false;
  player->SetClubheadType(static_cast<ClubHeadType>(type));
  return true;
}

int PlayerCommand::GetBallType() {
  const CPlayer* player = GetPlayer();
  return player ? static_cast<int>(player->GetBallType()) : 0;
}

bool PlayerCommand::SetBallType(int type) {
  CPlayer* player = GetPlayer();
  if (!player || !IsEquipmentType(type)) return false;
  player->SetBallType(static_cast<BallType>(type));
  return true;
}

// Only the part and the hand are used; the unnamed parameters have no effect. The hand must be 0
// or 1, and an empty part name is refused before it reaches the body.
bool PlayerCommand::SetModelTexture(const char* part, int, int hand, int, bool) {
  CPlayer* player = GetPlayer();
  Golfer* body = player ? player->GetBody() : nullptr;
  if (!body || !part || !*part || (hand != 0 && hand != 1)) return false;
  body->SetPartTexture(part, hand);
  return true;
}

bool PlayerCommand::SelectRemotePlayer(int networkId) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  // The lookup writes into locals, so that a network id nobody has does not disturb the current
  // selection.
  int gameId = -1;
  int index = -1;
  if (!state || !state->FindNetPlayer(networkId, gameId, index)) return false;
  mGameId = gameId;
  mPlayerId = index;
  return true;
}

// A non-null answer also guarantees a state and a golfer. Callers rely on this and use GetPlayer()
// or the kernel's state without a further null check once they hold a round, so keep the golfer
// test here.
Engine::RoundGame* PlayerCommand::Round() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && GetPlayer() ? state->FindRound(mGameId) : nullptr;
}

const char* PlayerCommand::GetName() {
  const CPlayer* player = GetPlayer();
  return player ? player->GetName() : "";
}

const char* PlayerCommand::GetAlias() {
  const CPlayer* player = GetPlayer();
  return player ? player->GetAlias() : "";
}

bool PlayerCommand::IsLocalHuman() {
  const CPlayer* player = GetPlayer();
  return player && player->IsLocalHuman();
}

bool PlayerCommand::IsHuman() {
  const CPlayer* player = GetPlayer();
  return player && player->IsHumanGolfer();
}

// A golfer without a team answers for itself. Otherwise one human member is enough; the team's
// list of members ends with a null pointer, which is what stops the loop.
bool PlayerCommand::IsHumanTeam() {
  const CPlayer* player = GetPlayer();
  if (!player) return false;
  if (!player->GetTeam()) return player->IsHumanGolfer();
  for (CPlayer* const* member = player->GetTeam()->GetPlayers(); *member; ++member)
    if ((*member)->IsHumanGolfer()) return true;
  return false;
}

bool PlayerCommand::IsViewed() {
  const CPlayer* player = GetPlayer();
  return player && player->IsViewed();
}

void PlayerCommand::ViewPlayer(int viewed) {
  if (CPlayer* player = GetPlayer()) player->ViewPlayer(viewed);
}

bool PlayerCommand::IsGone() {
  const CPlayer* player = GetPlayer();
  return player && player->GoneFromGame();
}

// Compares the total with those of all golfers in all games, this one included, leaving out
// quitters. Only a strictly better total takes the lead away: with low scores leading and totals
// of 70, 70 and 72, both golfers at 70 lead. A quitter never leads.
bool PlayerCommand::IsOverallLeader() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  const CPlayer* player = GetPlayer();
  // This test also covers a missing kernel state, since GetPlayer then gives null; the state is
  // used unchecked after it.
  if (!player || player->IsQuitter()) return false;
  // Points, skins and holes up lead from the top.
  const bool lowLeads = state->gameSettings.ScoreLowToHigh();
  for (auto& [id, game] : state->games) {
    for (int index = 0; index < static_cast<int>(game.players.size()); ++index) {
      const CPlayer* other = state->FindPlayer(id, index);
      if (!other || other->IsQuitter()) continue;
      if (lowLeads ? other->TotalScore() < player->TotalScore() : other->TotalScore() > player->TotalScore())
        return false;
    }
  }
  return true;
}

bool PlayerCommand::StartTurn() {
  Engine::RoundGame* round = Round();
  return round && round->StartTurn(mPlayerId);
}

bool PlayerCommand::BeginSwing() {
  Engine::RoundGame* round = Round();
  return round && round->BeginSwing(mPlayerId);
}

bool PlayerCommand::EndTurn() {
  Engine::RoundGame* round = Round();
  return round && round->EndTurn(mPlayerId);
}

bool PlayerCommand::FinishTurn() {
  Engine::RoundGame* round = Round();
  return round && round->FinishTurn(mPlayerId);
}

bool PlayerCommand::IsTurnFinished() {
  const CPlayer* player = GetPlayer();
  return player && player->FinishedTurn();
}

void PlayerCommand::SetPreshot() {
  if (CPlayer* player = GetPlayer()) player->SetPreshot();
}

void PlayerCommand::SetPostshot() {
  if (CPlayer* player = GetPlayer()) player->SetPostshot();
}

bool PlayerCommand::IsPostshot() {
  const CPlayer* player = GetPlayer();
  return player && player->Postshot();
}

bool PlayerCommand::WaitTurn() {
  Engine::RoundGame* round = Round();
  return round && round->WaitTurn(mPlayerId);
}

bool PlayerCommand::IsNextToPlay() {
  Engine::RoundGame* round = Round();
  return round && round->NextToPlay() == mPlayerId;
}

// Without a team there is no choice of ball to wait for, so a lone golfer always answers true.
bool PlayerCommand::IsShotSelected() {
  const CPlayer* player = GetPlayer();
  return player && (!player->GetTeam() || player->GetTeam()->IsShotSelected());
}

bool PlayerCommand::PlaysChosenBall() {
  Engine::RoundGame* round = Round();
  return round && round->PlaysChosenBall(mPlayerId);
}

// A golfer can choose only its own ball: any index other than the selected one is refused before
// the round is asked. The log line is written only after the round has accepted the choice.
bool PlayerCommand::SelectShot(int member) {
  Engine::RoundGame* round = Round();
  if (!round || member != mPlayerId || !round->SelectShot(member)) return false;
  const CPlayer* player = GetPlayer();
  OutputDebugStringA(("Game " + std::to_string(mGameId) + " hole " + std::to_string(round->GetHoleNumber()) + ": " +
                      player->GetName() + "'s ball is chosen (" + std::to_string(player->GetStrokesThisHole()) + ")\n")
                         .c_str());
  return true;
}

void PlayerCommand::CaddyConsultation() {
  if (CPlayer* player = GetPlayer()) {
    // A ball in the cup has nothing under it to read.
    if (!player->GetBallPosition()->InTheHole()) player->GetBallPosition()->UpdatePosition();
  }
}

bool PlayerCommand::PickupBall() {
  Engine::RoundGame* round = Round();
  return round && round->PickupBall(mPlayerId);
}

// ---------------------------------------------------------------------------
// Swings

namespace {

// How fast a golfer walks (inches per millisecond).
constexpr float kWalkInchesPerMs = 0.055f;
// Bounds the time a walk keeps the body busy. At 0.055 inches per millisecond the limit is reached
// at 440 inches, and longer walks take the same 8 seconds.
constexpr std::uint64_t kLongestWalkMs = 8000;
// A golfer counts as at the ball this near its address.
constexpr float kAtBall = 36.0f;
// Two golfers are at one place within this.
constexpr float kSamePlace = 24.0f;

// Height is left out, so a golfer on a slope above or below a spot is judged by the ground plan
// alone.
float FlatDistance(const APosition& a, const APosition& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The swing a click meter holds: a finished swing, or one ended now with its missing clicks
// missed. An idle meter holds none.
bool MeterSwing(TriClickMeter& meter, Engine::SwingInput& swing) {
  // Asking for the swing is what ends a meter still running: FinishMeter closes it before the
  // percentages are read. An idle meter is left alone and the swing is not filled, so the caller
  // must not play it on false.
  if (!meter.IsFinished()) {
    if (meter.IsIdle()) return false;
    meter.FinishMeter();
  }
  // The meter counts in percent and the swing in fractions, so 85 percent becomes 0.85.
  swing.power = meter.GetPowerPercent() / 100.0f;
  swing.accuracy = meter.GetDirectionPercent() / 100.0f;
  return true;
}

}  // namespace

// The swing comes from the first source that applies: the caddie's suggestion, values handed in by
// the caller, the queue of swing inputs, then the click meter. All but the queue fill the local
// swing, which is played once at the end. The callback is called only after a swing was accepted.
// Callers pass the round they already hold, which is why the state and the golfer are not checked
// again.
bool PlayerCommand::TakeHumanSwing(Engine::RoundGame& round, SwingMessageCallBackC* callBack, const HandsSwing& hands) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CPlayer* player = GetPlayer();
  Engine::SwingInput swing;
  // The club in hand, aimed where the golfer aims, with the golfer's own strength.
  swing.club = player->GetClub();
  // The aim is read at this moment, so anything that turns the golfer has to run before the swing
  // is taken.
  swing.aim = player->AimAngle();
  swing.strength = Engine::SkillOf(*player).strength;
  // The golfer's own way of swinging, else the game's.
  const DWORD control = player->GetControlMethod(true);
  if (hands.suggested) {
    if (!round.SuggestSwing(mPlayerId, swing)) return false;
  } else if (hands.read) {
    swing.power = hands.power;
    swing.accuracy = hands.accuracy;
  } else if (!state->swingInputs.empty()) {
    // A queued swing is the golfer's own to play.
    if (!player->Swing()) return false;
    // The golfer has already played the queued swing itself, so this path returns here; going on
    // to PlaySwing would play a second one.
    if (callBack) callBack->OnSwingMessage();
    return true;
  } else if (!player->ClickMeter() || !MeterSwing(*player->ClickMeter(), swing)) {
    return false;
  }
  if (!round.PlaySwing(mPlayerId, swing, control)) return false;
  if (callBack) callBack->OnSwingMessage();
  return true;
}

// The callback decides the kind of swing. Without one the recorded swing is played, whoever the
// golfer is; with one an AI golfer plays its own and a local human goes through TakeHumanSwing.
// Any other golfer is refused, as its swing is not made on this machine.
bool PlayerCommand::Swing(SwingMessageCallBackC* callBack) {
  Engine::RoundGame* round = Round();
  CPlayer* player = GetPlayer();
  if (!round || !player) return false;
  // No callback: the record set on the player is played (a peer's swing).
  if (!callBack) return round->PlayRecord(mPlayerId);
  if (player->IsAIGolfer()) {
    if (!player->Swing()) return false;
    callBack->OnSwingMessage();
    return true;
  }
  return player->IsLocalHuman() && TakeHumanSwing(*round, callBack, HandsSwing{});
}

// Power and accuracy are fractions, as the meter's are after their division by 100. They are
// checked for being finite but not clamped here. Handing them over as read values makes them win
// over a queued swing and the meter.
bool PlayerCommand::SwingWith(float power, float accuracy, SwingMessageCallBackC* callBack) {
  Engine::RoundGame* round = Round();
  CPlayer* player = GetPlayer();
  if (!round || !player || !player->IsLocalHuman() || !std::isfinite(power) || !std::isfinite(accuracy)) return false;
  return TakeHumanSwing(*round, callBack, HandsSwing{false, true, power, accuracy});
}

bool PlayerCommand::SuggestSwing(SwingMessageCallBackC* callBack) {
  Engine::RoundGame* round = Round();
  return round && TakeHumanSwing(*round, callBack, HandsSwing{true, false, 0.0f, 0.0f});
}

bool PlayerCommand::IsBallInFlight() {
  Engine::RoundGame* round = Round();
  return round && round->IsBallInFlight(mPlayerId);
}

void PlayerCommand::FlushGolferAnimations() {
  CPlayer* player = GetPlayer();
  if (Golfer* body = player ? player->GetBody() : nullptr) body->PlayMotion(0);
}

void PlayerCommand::WaitForBall() {
  if (Engine::RoundGame* round = Round()) round->WaitForBall(mPlayerId);
}

bool PlayerCommand::IsBodyVisible() {
  const CPlayer* player = GetPlayer();
  return player && player->GetBody() && player->GetBody()->IsShown();
}

bool PlayerCommand::IsBodyMoving() {
  Engine::RoundGame* round = Round();
  return round && round->IsBodyMoving(mPlayerId);
}

float PlayerCommand::GetDistanceHit() {
  const CPlayer* player = GetPlayer();
  return player ? player->GetDistanceHit() : 0.0f;
}

void PlayerCommand::SetShotType(int type) {
  if (CPlayer* player = GetPlayer()) player->SetShotType(static_cast<ShotTypeE>(type));
}

void PlayerCommand::SetIgnoreSetShotTypeForCommentary(bool ignore) {
  if (CPlayer* player = GetPlayer()) player->SetIgnoreSetShotTypeForCommentary(ignore);
}

bool PlayerCommand::IsIgnoringSetShotTypeForCommentary() {
  const CPlayer* player = GetPlayer();
  return player && player->IgnoreSetShotTypeForCommentary();
}

// BaseClub turns a chip form into the club it is made from and answers below zero for a number
// that is no club, which is refused. The form is then kept if it was a chip, while any other
// number is stored as its bag club.
bool PlayerCommand::ChangeClub(int club) {
  CPlayer* player = GetPlayer();
  const int bagClub = Engine::BaseClub(club);
  if (!player || bagClub < 0) return false;
  // A club held for a chip stays so: its swing is the chip's (Engine::AsPlayed).
  player->SetClub(Engine::IsChipForm(club) ? club : bagClub);
  return true;
}

// The chip form is reduced to its bag club first, so chipping with a club does not change its
// group. The range tests here and in the next method depend on the order of the enum: driver to 5
// wood, then the irons and wedges, then the putter.
bool PlayerCommand::IsUsingWood() {
  const CPlayer* player = GetPlayer();
  const int club = player ? Engine::BaseClub(player->GetClub()) : -1;
  return club >= Engine::CLUB_DRIVER && club <= Engine::CLUB_5_WOOD;
}

bool PlayerCommand::IsUsingIronTypeClub() {
  const CPlayer* player = GetPlayer();
  const int club = player ? Engine::BaseClub(player->GetClub()) : -1;
  return club > Engine::CLUB_5_WOOD && club < Engine::CLUB_PUTTER;
}

bool PlayerCommand::IsUsingPutter() {
  const CPlayer* player = GetPlayer();
  return player && player->GetClub() == Engine::CLUB_PUTTER;
}

bool PlayerCommand::IsCorvixPlayer(bool) { return AskRound(&Engine::RoundGame::IsCorvixPlayer); }

const VantiqInfo* PlayerCommand::GetCorvixInfo() {
  Engine::RoundGame* round = Round();
  return round ? round->GetCorvixInfo(mPlayerId) : nullptr;
}

float PlayerCommand::GetCorvixTurn() {
  Engine::RoundGame* round = Round();
  return round ? round->GetCorvixTurn(mPlayerId) : 0.0f;
}

// Asks for a suggestion without playing it, into a throwaway swing. When there is no round or no
// suggestion, the answer is the club in hand, or 0 without a golfer.
int PlayerCommand::GetCaddieClub() {
  Engine::RoundGame* round = Round();
  Engine::SwingInput swing;
  if (!round || !round->SuggestSwing(mPlayerId, swing)) return GetPlayer() ? GetPlayer()->GetClub() : 0;
  return swing.club;
}

// ---------------------------------------------------------------------------
// Ball and body

bool PlayerCommand::IsBallInCup() {
  const CPlayer* player = GetPlayer();
  return player && player->GetBallPosition()->InTheHole();
}

// The round decides this, whereas IsBallInCup reads the ball's position; the two ask different
// sources.
bool PlayerCommand::IsHoledOut() {
  Engine::RoundGame* round = Round();
  return round && round->IsHoledOut(mPlayerId);
}

bool PlayerCommand::IsBallOnTee() {
  const CPlayer* player = GetPlayer();
  return player && player->GetBallPosition()->OnTheTee();
}

Position* PlayerCommand::GetBallPosition() {
  CPlayer* player = GetPlayer();
  return player ? player->GetBallPosition() : nullptr;
}

Position* PlayerCommand::GetBodyPosition() {
  CPlayer* player = GetPlayer();
  return player ? player->GetBodyPosition() : nullptr;
}

// Changes the position in place: a ball's spot goes in and the spot where the golfer addresses it
// comes out. Without a golfer it stays as given.
void PlayerCommand::CalculateIdealPosition(Position& position) {
  if (const CPlayer* player = GetPlayer()) player->CalculateIdealPosition(&position);
}

void PlayerCommand::PlacePin() {
  const CPlayer* player = GetPlayer();
  if (player && player->GetCurrentHole()) player->GetCurrentHole()->SetPinInHole(true);
}

bool PlayerCommand::AtBallPosition() {
  CPlayer* player = GetPlayer();
  if (!player) return false;
  // Works on a copy, because the calculation overwrites its argument and the ball itself must not
  // move.
  Position ideal(player->GetBallPosition());
  CalculateIdealPosition(ideal);
  return FlatDistance(ideal, *player->GetBodyPosition()) <= kAtBall;
}

// Takes the spot of a ball, not of the feet: the body goes to the address worked out from it. The
// body is placed at once, and with animate set the round counts it as moving for the time the walk
// would take. 220 inches give about 4000 milliseconds.
void PlayerCommand::MoveBody(const Position* position, bool animate) {
  CPlayer* player = GetPlayer();
  Engine::RoundGame* round = Round();
  if (!player || !position || !std::isfinite(position->x) || !std::isfinite(position->z)) return;
  Position target(position);
  CalculateIdealPosition(target);
  // Has to be measured before the next line, which puts the body on the target and would leave a
  // distance of zero.
  const float distance = FlatDistance(target, *player->GetBodyPosition());
  player->UpdateBodyPosition(target, true, false, false);
  if (animate && round)
    round->MoveBody(mPlayerId, std::min(kLongestWalkMs, static_cast<std::uint64_t>(distance / kWalkInchesPerMs)));
}

// Unlike MoveBody, the given position is where the body stands, with no address worked out and no
// walking time.
void PlayerCommand::MoveBodyDirect(const Position& position) {
  CPlayer* player = GetPlayer();
  if (player && std::isfinite(position.x) && std::isfinite(position.z))
    player->UpdateBodyPosition(position, false, false, true);
}

// Needs a round only when the ball is off the tee. There the move is a drop and the round may
// refuse it; on the tee the ball is simply placed, provided it stays within the tee box.
bool PlayerCommand::MoveBall(const Position* position) {
  CPlayer* player = GetPlayer();
  if (!player || !position || !std::isfinite(position->x) || !std::isfinite(position->z)) return false;
  Position moved(position);
  moved.UpdatePosition();
  // A ball on the tee moves only within the tee box; otherwise only a drop moves it.
  Engine::RoundGame* round = Round();
  if (player->GetBallPosition()->OnTheTee()) {
    if (!moved.OnTeeBox()) return false;
    // The refresh above took the lie from the ground, so the tee is set again; otherwise the next
    // move would be treated as a drop. The last spot below follows the ball, so that it names the
    // place the shot is really played from.
    moved.SetAttribute(LIE_ON_THE_TEE);
    player->UpdateBallPosition(moved);
    *player->GetLastSpot() = moved;
    return true;
  }
  return round && round->DropBall(mPlayerId, moved);
}

bool PlayerCommand::FollowLastShot(const Position& position) {
  Engine::RoundGame* round = Round();
  return round && round->FollowShot(mPlayerId, position);
}

// Probes the middle and four points at the given reach along the x and z axes. All must be on the
// course, and no point may be higher or lower than the middle by more than the limit. Without
// terrain, or with a position that is not finite, the answer is false.
bool PlayerCommand::IsStanceOnTerrain(const Position& position, int maxRise, float reach) {
  const CCourse* course = Engine::LoadedCourse();
  if (!course || !course->HasTerrain() || !std::isfinite(position.x) || !std::isfinite(position.z) ||
      !std::isfinite(reach))
    return false;
  const auto onCourse = [course](float x, float z) { return course->GetTerrainLie(x, z) != LIE_OUT_OF_BOUNDS; };
  if (!onCourse(position.x, position.z)) return false;
  const float ground = course->GetTerrainHeight(position.x, position.z);
  // The rise is given in hundredths: 50 allows a height difference of 0.5.
  const float limit = static_cast<float>(maxRise) / 100.0f;
  constexpr float kSteps[4][2] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
  for (const auto& step : kSteps) {
    const float x = position.x + step[0] * reach;
    const float z = position.z + step[1] * reach;
    if (!onCourse(x, z) || std::fabs(course->GetTerrainHeight(x, z) - ground) > limit) return false;
  }
  return true;
}

bool PlayerCommand::MoveBallPosition(const Position& position) { return MoveBall(&position); }

bool PlayerCommand::MoveToPosition(const Position& position) {
  if (!GetPlayer()) return false;
  MoveBody(&position, true);
  return true;
}

void PlayerCommand::AllowMoveToPosition(bool useBall) {
  CPlayer* player = GetPlayer();
  if (!player) return;
  player->SetMoveToBall(useBall);
  player->SetMovePlayer(true);
}

// Sets the flag and starts the walk at once, while AllowMoveToPosition only sets flags and moves
// nothing.
void PlayerCommand::AllowMoveToBall() {
  CPlayer* player = GetPlayer();
  if (!player) return;
  player->SetMoveToBall(true);
  MoveBody(player->GetBallPosition(), true);
}

// Angles are in radians, with 0 along +z and a quarter turn more along +x. Aiming along 0, a step
// of 10 to the right adds 10 to x, and one to the left takes 10 away.
void PlayerCommand::MoveLeft(float distance, float aim) { MoveForward(distance, aim - 3.14159265f / 2.0f); }
void PlayerCommand::MoveRight(float distance, float aim) { MoveForward(distance, aim + 3.14159265f / 2.0f); }
void PlayerCommand::MoveBackward(float distance, float aim) { MoveForward(distance, aim + 3.14159265f); }

void PlayerCommand::MoveForward(float distance, float aim) {
  CPlayer* player = GetPlayer();
  if (!player || !std::isfinite(distance) || !std::isfinite(aim)) return;
  Position* body = player->GetBodyPosition();
  // The height passed in is the old one, as the step is worked out in the ground plan alone.
  body->UpdatePosition(APosition(body->x + std::sin(aim) * distance, body->y, body->z + std::cos(aim) * distance));
}

void PlayerCommand::RotateToFlag() {
  CPlayer* player = GetPlayer();
  if (!player || !player->GetCurrentHole()) return;
  const APosition pin = player->GetCurrentHole()->PinPosition();
  const Position* ball = player->GetBallPosition();
  // The arguments are x first, then z, to match the sine and cosine in MoveForward: a pin straight
  // along +z gives 0 and one along +x gives half of pi.
  player->AimAngle(std::atan2(pin.x - ball->x, pin.z - ball->z), 0);
}

// Looks only at golfers of the selected game and skips the selected one. A spot is occupied when
// another's body or ball lies within 24 inches of it. The loop ends at the first index for which
// no golfer is found.
bool PlayerCommand::IsPlayerLocation(const Position& position) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || !GetPlayer()) return false;
  for (int i = 0; CPlayer* other = state->FindPlayer(mGameId, i); ++i) {
    // Everyone tees off from the same marker: a golfer still on the tee is in nobody's way.
    if (i == mPlayerId || other->GetBallPosition()->IsThis(LIE_ON_THE_TEE)) continue;
    if (FlatDistance(*other->GetBodyPosition(), position) <= kSamePlace ||
        FlatDistance(*other->GetBallPosition(), position) <= kSamePlace)
      return true;
  }
  return false;
}

void PlayerCommand::DoMotion(DWORD motion) {
  Engine::RoundGame* round = Round();
  if (!round) return;
  // A motion registered under that number shows on the body; the body is busy for the same time
  // whichever it is.
  CPlayer* player = GetPlayer();
  // The state and the golfer need no check here: the round found above implies both.
  const char* name = Engine::StateOf(mKernel)->golferData.MotionName(static_cast<int>(motion));
  if (name != nullptr && player->GetBody()) player->GetBody()->ShowMotion(name, Platform::GetClock().NowMs());
  round->MoveBody(mPlayerId, Engine::RoundGame::kMotionMs);
}

// ---------------------------------------------------------------------------
// Replays

bool PlayerCommand::ReplayShot() {
  Engine::RoundGame* round = Round();
  return round && round->ReplayShot(mPlayerId);
}

bool PlayerCommand::IsSwingInProgress() {
  Engine::RoundGame* round = Round();
  return round && round->IsSwingInProgress(mPlayerId);
}

void PlayerCommand::ReplayFinish() {
  if (Engine::RoundGame* round = Round()) round->ReplayFinish(mPlayerId);
}

void PlayerCommand::SetupReplayShot() {
  CPlayer* player = GetPlayer();
  if (!player || !player->GetLastSwing()) return;
  if (CGolfBall* ball = player->GetGolfBall()) {
    // Starts from a copy of the recorded spot, so the swing record itself is not handed to the
    // ball.
    Position start(&player->GetLastSwing()->start);
    ball->BallMove(&start);
  }
}

// ---------------------------------------------------------------------------
// Rules

bool PlayerCommand::OnRound(bool (Engine::RoundGame::*call)(int)) {
  Engine::RoundGame* round = Round();
  return round && (round->*call)(mPlayerId);
}

bool PlayerCommand::AskRound(bool (Engine::RoundGame::*ask)(int) const) {
  Engine::RoundGame* round = Round();
  return round && (round->*ask)(mPlayerId);
}

bool PlayerCommand::IsDropRequired() { return AskRound(&Engine::RoundGame::IsDropRequired); }
bool PlayerCommand::IsFreeRelief() { return AskRound(&Engine::RoundGame::IsFreeRelief); }
bool PlayerCommand::BeginDrop() { return OnRound(&Engine::RoundGame::BeginDrop); }
bool PlayerCommand::FinishDrop() { return OnRound(&Engine::RoundGame::FinishDrop); }
bool PlayerCommand::IsBallUnplayable() { return AskRound(&Engine::RoundGame::IsBallUnplayable); }
bool PlayerCommand::PlaceDrop() { return OnRound(&Engine::RoundGame::PlaceDrop); }
bool PlayerCommand::CancelDrop() { return OnRound(&Engine::RoundGame::CancelDrop); }
bool PlayerCommand::MoveToFairwayRelief() { return OnRound(&Engine::RoundGame::MoveToFairwayRelief); }
bool PlayerCommand::IsGimmieAvailable() { return AskRound(&Engine::RoundGame::IsGimmieAvailable); }
bool PlayerCommand::TakeGimmie() { return OnRound(&Engine::RoundGame::TakeGimmie); }
bool PlayerCommand::TakeMulligan() { return OnRound(&Engine::RoundGame::TakeMulligan); }
bool PlayerCommand::TakeAnotherShot() { return OnRound(&Engine::RoundGame::TakeAnotherShot); }
bool PlayerCommand::ConcedesHole() { return OnRound(&Engine::RoundGame::ConcedesHole); }
bool PlayerCommand::TakeConcession() { return OnRound(&Engine::RoundGame::TakeConcession); }
bool PlayerCommand::MissedBall() { return OnRound(&Engine::RoundGame::MissedBall); }
bool PlayerCommand::IsPickupSuggested() { return AskRound(&Engine::RoundGame::IsPickupSuggested); }
bool PlayerCommand::IsMulliganAvailable() { return AskRound(&Engine::RoundGame::IsMulliganAvailable); }

// The ball is dropped where the body stands.
bool PlayerCommand::DropBall() {
  Engine::RoundGame* round = Round();
  // The golfer can be used unchecked, since Round() gives null when there is none.
  return round && round->DropBall(mPlayerId, *GetPlayer()->GetBodyPosition());
}

bool PlayerCommand::Redrop(const Position& spot) {
  Engine::RoundGame* round = Round();
  return round && round->DropBall(mPlayerId, spot);
}

// ---------------------------------------------------------------------------
// Records for the peers

void PlayerCommand::GetCurrentInformation(PlayerInformation& information) {
  if (const CPlayer* player = GetPlayer()) player->GetCurrentInformation(information);
}

bool PlayerCommand::SetInformation(const PlayerInformation& information, DWORD mask) {
  CPlayer* player = GetPlayer();
  return player && player->SetCurrentInformation(information, mask);
}

void PlayerCommand::SetShotZone() {
  if (CPlayer* player = GetPlayer()) player->SetShotZone();
}
// The key is that of the state's table of players, not an index within a game. A player still
// listed in any game is refused, because the games hold only keys and would be left with one that
// leads nowhere.
bool PlayerCommand::RemovePlayerFromKernel(int key) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state || state->players.count(key) == 0) return false;
  for (const auto& [id, game] : state->games)
    if (std::find(game.players.begin(), game.players.end(), key) != game.players.end()) return false;
  // The selection is cleared along with the player, so that no selected key outlives its entry.
  state->selectedPlayers.erase(key);
  state->players.erase(key);
  return true;
}

// Works once per golfer: when it is already gone the answer is false and nothing is sent again.
// The golfer stays in its game's list, merely marked, so the indexes of the others do not shift.
bool PlayerCommand::LeaveGame() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  CPlayer* player = GetPlayer();
  if (!state || !player || player->GoneFromGame()) return false;
  const int networkId = player->GetRemoteID();
  // Only the machine that owns the golfer announces the departure; a remote golfer's leaving is
  // noted here without being sent on.
  if (!player->IsRemote() && state->network.IsGameInProgress()) state->network.SendLeaving(networkId);
  player->SetGoneFromGame(true);
  if (networkId >= 256) state->MarkNetPlayerGone(networkId);
  return true;
}

bool PlayerCommand::IsSuspended() {
  const CPlayer* player = GetPlayer();
  return player && player->IsRemote() && player->GoneFromGame();
}

bool PlayerCommand::AllowsBackDrop() { return AskRound(&Engine::RoundGame::AllowsBackDrop); }

float PlayerCommand::GetDropZoneDir() {
  Engine::RoundGame* round = Round();
  return round ? round->DropZoneDir(mPlayerId) : 0.0f;
}

// Turns to the flag, lets the round suggest a swing from there and plays it. It does not ask who
// controls the golfer, nor does it look at queued inputs or the meter.
bool PlayerCommand::PinmarkSwing(SwingMessageCallBackC* callBack) {
  Engine::RoundGame* round = Round();
  CPlayer* player = GetPlayer();
  if (!round || !player) return false;
  // Has to come before the swing is filled, as the aim is read from the golfer just below. Without
  // a current hole the golfer keeps its aim.
  RotateToFlag();
  Engine::SwingInput swing;
  swing.club = player->GetClub();
  swing.aim = player->AimAngle();
  swing.strength = Engine::SkillOf(*player).strength;
  if (!round->SuggestSwing(mPlayerId, swing) || !round->PlaySwing(mPlayerId, swing, player->GetControlMethod(true)))
    return false;
  if (callBack) callBack->OnSwingMessage();
  return true;
}

namespace {

// The body whose part a creator edit names, or null when the edit is refused.
Golfer* EditedBody(CPlayer* player, const char* part, int value, int hand) {
  Golfer* body = player ? player->GetBody() : nullptr;
  if (!body || !part || !*part || value < 0 || (hand != 0 && hand != 1)) return nullptr;
  return body;
}

}  // namespace

// Answers 1 when the edit was made and 0 when it was refused. The hand applies to the texture
// only; the group is stored for the part as a whole.
int PlayerCommand::SetModelGroupTexture(const char* part, int group, int hand) {
  Golfer* body = EditedBody(GetPlayer(), part, group, hand);
  if (!body) return 0;
  body->SetPartTexture(part, hand);
  body->SetPartGroup(part, group);
  return 1;
}

// Follows the same steps as SetModelGroupTexture, but stores the number as the part's subcategory
// and leaves the group call out.
int PlayerCommand::SetModelSubCategory(const char* part, int subCategory, int hand) {
  Golfer* body = EditedBody(GetPlayer(), part, subCategory, hand);
  if (!body) return 0;
  body->SetPartTexture(part, hand);
  body->SetPartSubCategory(part, subCategory);
  return 1;
}
