/*
 * Ties a computer golfer to its group, its player file and its swing in the current round, and
 * fills groups from folders of such files.
 */
#include "model/AIGolfer.h"

#include <cstring>

#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"

AIGolfer::AIGolfer(const char* name) : CPlayer(name) {}

void AIGolfer::SetGroup(const char* group) {
  std::memset(mGroup, 0, sizeof mGroup);
  // The cleared last byte keeps the name terminated; longer names are cut.
  if (group) std::strncpy(mGroup, group, sizeof mGroup - 1);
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
      // The limit applies in the order files are found, before sorting.
      if (members.GetSize() >= static_cast<int>(kMaxMembers)) return;
      if (Engine::ReadPlayerFile(path.c_str(), golfer) != ERROR_SUCCESS) return;
      if (auto* computer = dynamic_cast<AIGolfer*>(golfer.get())) {
        computer->SetGroup(GetName());
        members.Adopt(std::move(golfer));
      }
    });
  }
  PlayerReference::SortByName(&members);
  // Replaces the old members even when nothing was read, so a null or empty folder empties the
  // group.
  mMembers = std::move(members);
  return mMembers.GetSize();
}

bool AIGroup::AddMember(std::unique_ptr<CPlayer> golfer) {
  // A null golfer fails the cast too; a refused one is destroyed on return.
  if (!dynamic_cast<AIGolfer*>(golfer.get()) || mMembers.GetSize() >= static_cast<int>(kMaxMembers)) return false;
  mMembers.Adopt(std::move(golfer));
  return true;
}
