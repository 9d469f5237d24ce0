/*
 * Answers named events by choosing one response of a situation and invoking it. Occur, OccurAt and
 * SayResponse differ only in how they pick the index; they all end in Say, which stops the
 * previous line, remembers the new one and starts it. mCurrent is a plain pointer to a response
 * owned by mSituations, so it has to be stopped and dropped before those responses go away. The
 * loader builds the situations through AddSituation and AddResponse, which also keep the totals.
 */
#include "model/kernel/Script.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Engine/KernelState.h"
#include "Engine/ScriptManager.h"

Script::Script(std::string_view name) {
  // One byte is kept for the terminator: a name of 40 characters keeps its first 31.
  const std::size_t length = std::min(name.size(), kNameSize - 1);
  std::memcpy(mName, name.data(), length);
  mName[length] = '\0';
}

Script::Script(const Script& other) { *this = other; }

Script& Script::operator=(const Script& other) {
  if (this == &other) return *this;
  // Must come before mSituations is replaced below: mCurrent points at a response that the
  // replacement destroys.
  if (mCurrent) mCurrent->Stop();
  mCurrent = nullptr;
  std::memcpy(mName, other.mName, kNameSize);
  mNumSituations = other.mNumSituations;
  mNumActions = other.mNumActions;
  mNumResponses = other.mNumResponses;
  mUnused = other.mUnused;
  mNumCourseIniSounds = other.mNumCourseIniSounds;
  // Built aside and moved in when complete. The responses are held by unique_ptr, so each is
  // cloned rather than copied.
  std::vector<ScriptSituation> situations;
  situations.reserve(other.mSituations.size());
  for (const ScriptSituation& situation : other.mSituations) {
    ScriptSituation& copy = situations.emplace_back(ScriptSituation{situation.name, {}, situation.next});
    for (const auto& response : situation.responses) copy.responses.push_back(response->Clone());
  }
  mSituations = std::move(situations);
  mLastResponse = other.mLastResponse;
  mListener = other.mListener;
  mDisabledKinds = other.mDisabledKinds;
  return *this;
}

Script::~Script() {
  // The body runs before the members are destroyed, so mCurrent still points at a living response.
  if (mCurrent) mCurrent->Stop();
}

void Script::ResetSituationIds(bool all) {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  if (!state) return;
  if (all) {
    state->scripts.ForEach([](Script& script) { script.ResetTurns(); });
  } else if (Script* last = state->scripts.Find(state->scripts.LastLoaded())) {
    last->ResetTurns();
  }
}

void Script::EnableEvents(int kind, bool on) {
  if (kind < 0 || kind >= 32) return;
  // One bit per kind, set while the kind is held back: kind 2 uses 1 << 2 = 4. A shift by 32 or
  // more would be undefined, hence the range check above.
  const std::uint32_t bit = std::uint32_t{1} << kind;
  mDisabledKinds = on ? (mDisabledKinds & ~bit) : (mDisabledKinds | bit);
}

bool Script::AreEventsEnabled(int kind) const {
  // A kind outside 0 to 31 has no bit and counts as enabled.
  return kind < 0 || kind >= 32 || (mDisabledKinds & (std::uint32_t{1} << kind)) == 0;
}

void Script::ResetTurns() {
  for (ScriptSituation& situation : mSituations) situation.next = 0;
}

int Script::AddSituation(std::string name) {
  mSituations.push_back(ScriptSituation{std::move(name), {}, 0});
  // Returns the count before the increment, which is the index of the situation just added.
  return mNumSituations++;
}

void Script::AddResponse(int index, std::unique_ptr<ScriptResponse> response) {
  // The index must be one that AddSituation returned; it is not checked here.
  ScriptSituation& situation = mSituations[static_cast<std::size_t>(index)];
  // A situation says one of its lines: one action, counted with its first response.
  if (situation.responses.empty()) ++mNumActions;
  ++mNumResponses;
  if (response->IsLooping()) ++mNumCourseIniSounds;
  situation.responses.push_back(std::move(response));
}

ScriptSituation* Script::Find(std::string_view name) {
  const auto found = std::find_if(mSituations.begin(), mSituations.end(),
                                  [name](const ScriptSituation& situation) { return situation.name == name; });
  // A situation without responses is reported as not found, so callers get null for both cases.
  // Among equal names the first one is taken.
  return found == mSituations.end() || found->responses.empty() ? nullptr : &*found;
}

const ScriptSituation* Script::FindSituation(std::string_view name) const {
  return const_cast<Script*>(this)->Find(name);
}

int Script::Say(ScriptSituation& situation, std::size_t index, SituationEvent& event) {
  ScriptResponse* response = situation.responses[index].get();
  // Only a different response is stopped here; repeating the same one leaves the restart to its
  // own Invoke. The index must already be in range, and it is returned whether or not Invoke could
  // start anything.
  if (mCurrent && mCurrent != response) mCurrent->Stop();
  mCurrent = response;
  mLastResponse = static_cast<int>(index);
  response->Invoke(&event);
  return mLastResponse;
}

int Script::Occur(std::string_view name, SituationEvent& event) {
  ScriptSituation* situation = Find(name);
  // A situation listed without responses says nothing (the turn would divide by zero).
  if (!situation || situation->responses.empty()) return -1;
  // With three responses the turns run 0, 1, 2; next is then 3, and 3 % 3 = 0 starts over.
  const std::size_t index = situation->next % situation->responses.size();
  situation->next = index + 1;
  return Say(*situation, index, event);
}

int Script::Occur(int situation, SituationEvent& event) {
  if (situation < 0 || situation >= mNumSituations) return -1;
  return Occur(mSituations[static_cast<std::size_t>(situation)].name, event);
}

int Script::OccurAt(std::string_view name, std::size_t index, SituationEvent& event) {
  ScriptSituation* situation = Find(name);
  if (!situation || situation->responses.empty()) return -1;
  index %= situation->responses.size();
  ScriptResponse* response = situation->responses[index].get();
  // Returning before Say keeps a running loop from being restarted when the same event is raised
  // repeatedly.
  if (response == mCurrent && response->IsLooping() && response->IsPlaying()) return static_cast<int>(index);
  return Say(*situation, index, event);
}

int Script::SayResponse(int situation, int response, SituationEvent& event) {
  if (situation < 0 || static_cast<std::size_t>(situation) >= mSituations.size()) return -1;
  ScriptSituation& chosen = mSituations[static_cast<std::size_t>(situation)];
  if (response < 0 || static_cast<std::size_t>(response) >= chosen.responses.size()) return -1;
  // The turn is left alone, so a response chosen by number does not change what Occur says next.
  return Say(chosen, static_cast<std::size_t>(response), event);
}

bool Script::InProgress() { return mCurrent && mCurrent->IsPlaying(); }

void Script::SetLastResponse(int response) {
  // A negative number ends the line; any other is only recorded and leaves the current line
  // playing.
  if (response < 0 && mCurrent) {
    mCurrent->Stop();
    mCurrent = nullptr;
  }
  mLastResponse = response < 0 ? -1 : response;
}

const char* Script::ResponseDescription(CString& text) {
  if (!mCurrent) {
    text = "";
    return text;
  }
  return mCurrent->GetDescription(text);
}
