#pragma once
// The computer golfers: one golfer with its ability (AIGolfer), and a group
// of them loaded from a folder of the install or user data Players folder,
// standing in for its members in the player lists (AIGroup).
#include <cstddef>
#include <memory>
#include <string>

#include "model/players/AIAbility.h"
#include "model/players/Player.h"

class AIGolfer : public virtual CPlayer {
 public:
  static constexpr BYTE kPlayerType = 11;

  explicit AIGolfer(const char* name = "");

  std::unique_ptr<CPlayer> Clone() const override { return std::make_unique<AIGolfer>(*this); }
  bool AssignFrom(const CPlayer& other) override { return AssignAs(*this, other); }
  BYTE GetPlayerType() const override { return kPlayerType; }
  bool IsAIGolfer() const override { return true; }
  // In the folder of its group under the user data folder's Players, when it
  // has a group.
  bool MakeFileName(CString& path) const override;

  AICalcAbility* GetAIAbility() { return &mAbility; }
  const AICalcAbility* GetAIAbility() const { return &mAbility; }
  // The name of the group folder the golfer came from; empty without one.
  const char* GetGroup() const { return mGroup; }
  // Cut to the 32 characters the record holds.
  void SetGroup(const char* group);
  bool MustDropNextSwing() const { return mMustDropNextSwing; }
  void MustDropNextSwing(bool must) { mMustDropNextSwing = must; }
  // Set: the golfer's next stroke holes out (a gimme the kernel grants).
  bool ForceHoleOut() const { return mForceHoleOut; }
  void ForceHoleOut(bool force) { mForceHoleOut = force; }
  // The kernel picks the golfer's swing in its game (Engine::RoundGame::FindSwing):
  // false only when no club reaches a spot in play, or outside a game's hole.
  bool FindSwing() override;
  // The planned shots are dropped with the turn, and so is a drop asked for the next swing.
  void EndTurn() override;
  // Also forgets the results the ability counted.
  void ClearStats() override;
  // The share of its ability the golfer plays with, by its level: 0.7 at
  // level 0 to 1 at level 3.
  float GetAbilityFactor() const override;
  // A drop asked for the next swing is taken by the stroke.
  void AfterStrokeStats() override;
  // Also counts the hole for the ability; a learning golfer's file is
  // written again at the end of its round.
  void InHoleStats(bool lastHole) override;
  // A golfer whose short game is 0.8 or better plays the rough as fairway.
  DWORD BetterTerrainType(DWORD lie) const override;
  // Plays the swing the kernel found for the golfer (finding one first when
  // none is found); false outside a game's hole.
  bool Swing() override;

  float GetAverageDistance() const override { return mAbility.values.values[AI_AVERAGE_DISTANCE]; }
  bool IsLearning() const { return mAbility.values.learning != 0; }

  template <class Visitor>
  void VisitStored(Visitor& visit) {
    CPlayer::VisitStored(visit);
    visit("Group", mGroup);
    visit("Ability", mAbility.values.values);
    visit("AbilityLevel", mAbility.values.level);
    visit("Learning", mAbility.values.learning, 0, 1);
  }

 protected:
  // A computer golfer's caddie is a professional's.
  void CreateCaddie() override;
  // Writes the golfer's file again (its ability as it learnt); false when it cannot.
  bool WritePlayerAIData();

  AICalcAbility mAbility;
  char mGroup[PlayerTraits::kNameSize] = {};
  bool mMustDropNextSwing = false;
  bool mForceHoleOut = false;
};

class AIGroup : public virtual CPlayer {
 public:
  static constexpr BYTE kPlayerType = 12;
  static constexpr BYTE kRemotePlayerType = 22;
  static constexpr std::size_t kMaxMembers = 64;

  explicit AIGroup(const char* name = "") : CPlayer(name) {}

  // A copy has copies of the members.
  std::unique_ptr<CPlayer> Clone() const override { return std::make_unique<AIGroup>(*this); }
  bool AssignFrom(const CPlayer& other) override { return AssignAs(*this, other); }
  BYTE GetPlayerType() const override { return mRemote ? kRemotePlayerType : kPlayerType; }
  bool IsAIGroup() const override { return !mRemote; }
  bool IsRemoteAIGroup() const override { return mRemote; }
  bool IsRemote() const override { return mRemote; }

  // Set when the group belongs to another machine.
  void SetRemote(bool remote) { mRemote = remote; }

  // Replaces the members with the computer golfers of the folder's player
  // files (other kinds and files that fail their checks are left out), by
  // name, at most kMaxMembers; each is given the group's name. Answers how
  // many there are.
  int LoadPlayers(const char* folder);
  void FlushPlayers() { mMembers.Flush(); }
  // The folder LoadPlayers reads: the group's folder under Players of the
  // install folder for a shipped group, of the user data folder otherwise.
  std::string GetFolder() const;
  PlayerRefArray* GetGroupList() { return &mMembers; }
  const PlayerRefArray* GetGroupList() const { return &mMembers; }
  // Takes a golfer into the group; false (the golfer let go) for any other
  // kind of player or a full group.
  bool AddMember(std::unique_ptr<CPlayer> golfer);

  template <class Visitor>
  void VisitStored(Visitor& visit) {
    CPlayer::VisitStored(visit);
    visit("Remote", mRemote);
  }

 protected:
  PlayerList mMembers;
  bool mRemote = false;
};
