#pragma once
// A script of the kernel: named situations (the events the program raises:
// "BeginShot", "BackgroundNoise", ...), each answered by one of its
// responses. A script speaks with one voice: saying a line stops the line
// before it, and the script is in progress while its line plays.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/course/APosition.h"
#include "model/kernel/ScriptResponse.h"

struct ScriptSituation {
  std::string name;
  std::vector<std::unique_ptr<ScriptResponse>> responses;
  // The response chosen the next time the situation occurs: they take turns.
  std::size_t next = 0;
};

class Script {
 public:
  static constexpr std::size_t kNameSize = 32;

  // An empty script of that name (cut to fit).
  explicit Script(std::string_view name);
  // A copy holds the same situations, each with a copy of every response and the same turn, and
  // says nothing yet: the line playing stays the original's. Assigned over, a script first ends
  // its own line.
  Script(const Script& other);
  Script& operator=(const Script& other);
  // Its line stops with it.
  ~Script();

  const char* GetScriptName() const { return mName; }
  int TotalNumSituations() const { return mNumSituations; }
  int TotalNumActions() const { return mNumActions; }
  int TotalNumResponses() const { return mNumResponses; }
  // A destroyed script keeps its place in the manager, marked unused.
  void SetUnused(bool unused) { mUnused = unused; }
  bool IsUnused() const { return mUnused; }
  // The ambience loops the script holds (a course script's sounds).
  int GetNumCourseIniSounds() const { return mNumCourseIniSounds; }

  // Every situation of the kernel's last loaded script (false) or of all its
  // scripts (true) starts again from its first response.
  static void ResetSituationIds(bool all);
  void ResetTurns();

  // Building (the script loader): a new situation (its index), a response
  // at the end of the situation of that index.
  int AddSituation(std::string name);
  void AddResponse(int situation, std::unique_ptr<ScriptResponse> response);
  const ScriptSituation* FindSituation(std::string_view name) const;

  // The situation occurs: its next response in turn is said (the line before
  // stops). Answers the response's number within the situation, -1 when the
  // script has nothing for it.
  int Occur(std::string_view situation, SituationEvent& event);
  // As Occur for the situation of that number (in the order of the file).
  int Occur(int situation, SituationEvent& event);
  // As Occur with the response chosen by index (wrapping); a looping response
  // that is already playing is left to play on.
  int OccurAt(std::string_view situation, std::size_t index, SituationEvent& event);
  // Says the response of that number of the situation of that number; -1, nothing said, for a
  // number outside either.
  int SayResponse(int situation, int response, SituationEvent& event);
  // True exactly while the line said last plays.
  bool InProgress();
  // Ends the current line (-1), or records a response number as the last one.
  void SetLastResponse(int response);
  int GetLastResponse() const { return mLastResponse; }
  // The cue name of the response said last; empty when there is none.
  const char* ResponseDescription(CString& text);

  // Events of a kind (0 to 31) held back while something is placed (a drop
  // holds back kind 2), and let through again.
  void EnableEvents(int kind, bool on);
  bool AreEventsEnabled(int kind) const;

  // Where the camera hears from (no sound is placed in space yet).
  void SetListener(const APosition& position) { mListener = position; }
  const APosition& GetListener() const { return mListener; }

 private:
  ScriptSituation* Find(std::string_view name);
  int Say(ScriptSituation& situation, std::size_t index, SituationEvent& event);

  char mName[kNameSize];
  int mNumSituations = 0;
  int mNumActions = 0;
  int mNumResponses = 0;
  bool mUnused = false;
  int mNumCourseIniSounds = 0;
  std::vector<ScriptSituation> mSituations;
  ScriptResponse* mCurrent = nullptr;  // the response said last
  int mLastResponse = -1;
  APosition mListener;
  std::uint32_t mDisabledKinds = 0;
};
