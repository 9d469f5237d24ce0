/*
 * Plays a computer golfer's turns and loads groups of such golfers from files. FindSwing has the
 * golfer's round in the kernel work out a swing, and Swing takes that one, or has it found first,
 * and plays it. The turn, stroke and hole hooks run the CPlayer step before their own, and a
 * learning golfer's file is written after the last hole is counted. A group gathers its members in
 * a fresh list before replacing the old one.
 */
#include "model/players/AIGolfer.h"

#include <algorithm>
#include <cstring>

#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"
#include "Utils/Utils.h"
#include "model/course/Hole.h"
#include "model/players/Caddy.h"

AIGolfer::AIGolfer(const char* name) : CPlayer(name) {}

void AIGolfer::SetGroup(const char* group) {
  std::memset(mGroup, 0, sizeof mGroup);
  if (group) std::memcpy(mGroup, group, strnlen(group, sizeof mGroup - 1));
}

bool AIGolfer::FindSwing() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  int index = -1;
  Engine::RoundGame* round = state ? state->FindRoundOf(this, index) : nullptr;
  return round && round->FindSwing(index);
}

bool AIGolfer::MakeFileName(CString& path) const {
  return Engine::UserPlayerFileName("Players", mGroup, GetName(), path);
}

int AIGroup::LoadPlayers(const char* folder) {
  PlayerList members;
  if (folder && *folder) {
    Engine::ForEachEntry(folder, "*.plr", false, [&](const std::string& path, const char*) {
      std::unique_ptr<CPlayer> golfer;
      // The return skips this entry only, so the cap keeps the first 64 golfers in the order the
      // folder is read, before the sort by name.
      if (members.GetSize() >= static_cast<int>(kMaxMembers)) return;
      if (Engine::ReadPlayerFile(path.c_str(), golfer) != ERROR_SUCCESS) return;
      // CPlayer is a virtual base, so the way down to AIGolfer needs dynamic_cast; null means
      // another kind of player.
      if (auto* computer = dynamic_cast<AIGolfer*>(golfer.get())) {
        computer->SetGroup(GetName());
        members.Adopt(std::move(golfer));
      }
    });
  }
  PlayerReference::SortByName(&members);
  mMembers = std::move(members);
  return mMembers.GetSize();
}

bool AIGroup::AddMember(std::unique_ptr<CPlayer> golfer) {
  if (!dynamic_cast<AIGolfer*>(golfer.get()) || mMembers.GetSize() >= static_cast<int>(kMaxMembers)) return false;
  mMembers.Adopt(std::move(golfer));
  return true;
}

void AIGolfer::EndTurn() {
  CPlayer::EndTurn();
  mAbility.InitNewRound();
}

void AIGolfer::ClearStats() {
  CPlayer::ClearStats();
  mAbility.ClearStats();
}

float AIGolfer::GetAbilityFactor() const {
  // A stored level above 3 plays as 3, so the factor stays within 0.7 to 1; level 1 gives 0.8.
  const int level = std::min<int>(mAbility.values.level, AIAbilityCreator::kHighestLevel);
  return 0.7f + 0.1f * static_cast<float>(level);
}

void AIGolfer::AfterStrokeStats() {
  CPlayer::AfterStrokeStats();
  mMustDropNextSwing = false;
}

void AIGolfer::InHoleStats(bool lastHole) {
  CPlayer::InHoleStats(lastHole);
  const CHole* hole = GetCurrentHole();
  // Without a hole or a positive par, par 4 is assumed: 5 strokes then count as one over.
  mAbility.CountHole(GetStrokesThisHole(), hole && hole->Par() > 0 ? hole->Par() : 4);
  if (!lastHole) return;
  ++mAbility.roundsCounted;
  if (IsLearning()) WritePlayerAIData();
}

DWORD AIGolfer::BetterTerrainType(DWORD lie) const {
  constexpr float kRoughAsFairway = 0.8f;
  if ((lie & LIE_ROUGH) && mAbility.values.values[AI_SHORT_GAME] >= kRoughAsFairway)
    return (lie & ~DWORD{LIE_ROUGH}) | LIE_FAIRWAY;
  return lie;
}

bool AIGolfer::Swing() {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  int index = -1;
  Engine::RoundGame* round = state ? state->FindRoundOf(this, index) : nullptr;
  Engine::SwingInput swing;
  if (!round) return false;
  // A swing already found is tried first; only when there is none is one found and then taken.
  if (!round->TakeFoundSwing(index, swing) && !(round->FindSwing(index) && round->TakeFoundSwing(index, swing)))
    return false;
  return round->PlaySwing(index, swing, 0);
}

void AIGolfer::CreateCaddie() { AdoptCaddie(std::make_unique<ProCaddie>(this)); }

bool AIGolfer::WritePlayerAIData() { return PlayerReference::SavePlayer(this); }

std::string AIGroup::GetFolder() const {
  char root[MAX_PATH];
  if (IsShippedPlayer()) {
    GetInstallDir(root, sizeof root);
  } else {
    GetUserDataPath(root, sizeof root);
  }
  return std::string(root) + "\\Players\\" + GetName();
}
