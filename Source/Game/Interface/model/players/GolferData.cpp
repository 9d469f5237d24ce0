/*
 * Registers golfers and motions by name and loads the figures and the motion set they are drawn
 * with from disk when first asked for. Registering a golfer picks its figure through a cache by
 * name, so golfers can share one loaded figure. The motion set's names go into the same motion
 * list that RegisterMotion fills. Lookups by name and flag search that list without loading
 * anything, so GetMotionSet must have run before they can find the file's motions. Load failures
 * are gathered in mProblems and leave an empty result instead of stopping the caller.
 */
#include "model/players/GolferData.h"

#include <strings.h>

#include <cctype>

#include "Engine/KernelState.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Golfer.h"
#include "model/players/Player.h"

namespace {

// Clones the items in order, so the two lists own separate objects. Each entry is dereferenced, so
// the list must hold no null pointers.
template <typename T>
std::vector<std::unique_ptr<T>> CopyAll(const std::vector<std::unique_ptr<T>>& from) {
  std::vector<std::unique_ptr<T>> copies;
  copies.reserve(from.size());
  for (const auto& item : from) copies.push_back(std::make_unique<T>(*item));
  return copies;
}

bool SameName(const std::string& stored, const char* name) { return strcasecmp(stored.c_str(), name) == 0; }

// A model name comes from a player file: only a plain name may become part of a path.
bool PlainName(const std::string& name) {
  // Refusing a leading dot, separators and ".." keeps the file inside the Golfers folder.
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  // The unsigned type matters: isalnum is undefined for the negative values a plain char may hold.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != ' ' && c != '_' && c != '-' && c != '.') return false;
  return name.find("..") == std::string::npos;
}

// The file in the user data folder when it is there, else in the install folder.
std::string GolferFilePath(const std::string& file) {
  char folder[MAX_PATH];
  const std::string user = std::string(GetUserDataPath(folder)) + "\\Golfers\\" + file;
  // With an empty user folder the path would begin at "\Golfers", so it is passed over.
  if (folder[0] != '\0' && Utils::PathExists(user.c_str())) return user;
  return std::string(GetInstallDir(folder)) + "\\Golfers\\" + file;
}

}  // namespace

// Golfers, motions and the motion set are cloned, while loaded figures stay shared because they
// are const. Ids and the next id carry over, so an id found in the source finds the matching
// golfer in the copy.
CGolferData::CGolferData(const CGolferData& other)
    : CDeviceResource(other),
      mReserved0(other.mReserved0),
      mReserved1(other.mReserved1),
      mGolfers(CopyAll(other.mGolfers)),
      mMotions(CopyAll(other.mMotions)),
      mNextGolferId(other.mNextGolferId),
      mArchive(other.mArchive),
      mShaderVersion(other.mShaderVersion),
      mFigures(other.mFigures),
      mMotionSet(other.mMotionSet ? std::make_unique<Engine::GolferMotionSet>(*other.mMotionSet) : nullptr),
      mProblems(other.mProblems),
      mShadowMap(other.mShadowMap) {}

// Must list the same members as the copy constructor. The old golfers and motions are destroyed
// here, so pointers from FindGolfer or FindMotion into this object end with them.
CGolferData& CGolferData::operator=(const CGolferData& other) {
  if (this == &other) return *this;
  CDeviceResource::operator=(other);
  mReserved0 = other.mReserved0;
  mReserved1 = other.mReserved1;
  mGolfers = CopyAll(other.mGolfers);
  mMotions = CopyAll(other.mMotions);
  mNextGolferId = other.mNextGolferId;
  mArchive = other.mArchive;
  mShaderVersion = other.mShaderVersion;
  mFigures = other.mFigures;
  mMotionSet = other.mMotionSet ? std::make_unique<Engine::GolferMotionSet>(*other.mMotionSet) : nullptr;
  mProblems = other.mProblems;
  mShadowMap = other.mShadowMap;
  return *this;
}

void GolferShadowMap::Show(bool on) {
  if (!on) {
    // A second hide returns early; otherwise it would save 0 over the real size. From 1024, hiding
    // twice keeps 1024 saved, and showing brings it back.
    if (activeSize <= 0) return;
    savedSize = activeSize;
    activeSize = 0;
  } else if (activeSize <= 0 && savedSize > 0) {
    activeSize = savedSize;
  }
}

// Answers the existing id when the name, ignoring case, and the attributes both match; the body
// stored first is then kept. Otherwise the golfer gets a new id, and its figure may be null if no
// file loads.
int CGolferData::RegisterGolfer(const char* name, const tagGolferBody& body) {
  const char* model = name != nullptr ? name : "";
  for (const auto& golfer : mGolfers) {
    if (SameName(golfer->name, model) && golfer->body.attributes == body.attributes) return golfer->id;
  }
  auto golfer = std::make_unique<CGolferModel>();
  golfer->id = mNextGolferId++;
  golfer->name = model;
  golfer->body = body;
  golfer->figure = FigureFor(model, body);
  mGolfers.push_back(std::move(golfer));
  return mGolfers.back()->id;
}

const CGolferModel* CGolferData::FindGolfer(int id) const {
  for (const auto& golfer : mGolfers) {
    if (golfer->id == id) return golfer.get();
  }
  return nullptr;
}

bool CGolferData::PreloadCAPData(int id) {
  for (auto& golfer : mGolfers) {
    if (golfer->id == id) return golfer->preloaded = true;
  }
  return false;
}

bool CGolferData::CommitCrAPSetting(int id) {
  CGolferModel* model = nullptr;
  for (auto& golfer : mGolfers)
    if (golfer->id == id) model = golfer.get();
  if (!model) return false;
  model->committed = true;
  // The creator edits the kernel's universal golfer: its body's look becomes the golfer's own.
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  // Ids are unique only within one container and copies repeat them, so the look is taken only
  // when this is the kernel's own golfer data.
  Engine::KernelState* state = kernel && kernel->GolferData() == this ? Engine::StateOf(kernel) : nullptr;
  CPlayer* golfer = state ? state->univPlayer.get() : nullptr;
  const Golfer* body = golfer ? golfer->GetBody() : nullptr;
  // The body may be showing another model; then the commit still succeeds but no look is copied.
  if (body && body->GetModelId() == id) golfer->SetLook(GolferLook::Of(*body));
  return true;
}

// The flag is part of the key: one name under two flags is two motions.
CMotionContainer* CGolferData::FindMotion(const char* name, int flag) const {
  if (name == nullptr) return nullptr;
  for (const auto& motion : mMotions) {
    if (motion->flag == flag && SameName(motion->name, name)) return motion.get();
  }
  return nullptr;
}

void CGolferData::RegisterMotion(int number, const char* name, int flag) {
  if (name == nullptr) return;
  // A known motion is renumbered in place, so pointers to it stay good and the list gains no
  // duplicate.
  if (CMotionContainer* known = FindMotion(name, flag)) {
    known->number = number;
    return;
  }
  AddMotion(new CMotionContainer{number, name, flag});
}

int CGolferData::FindMotionNumber(const char* name, int flag) const {
  const CMotionContainer* motion = FindMotion(name, flag);
  return motion != nullptr ? motion->number : -1;
}

bool CGolferData::DoesMotionExist(const char* name) const {
  if (name == nullptr) return false;
  for (const auto& motion : mMotions) {
    if (SameName(motion->name, name)) return true;
  }
  return false;
}

// A missing or unreadable file is cached as null too, so it is tried once and its problem is noted
// once. The cache key is case-sensitive, unlike the golfer names.
std::shared_ptr<const Engine::GolferModel> CGolferData::LoadFigure(const std::string& name) {
  const auto known = mFigures.find(name);
  if (known != mFigures.end()) return known->second;
  std::shared_ptr<const Engine::GolferModel> figure;
  const std::string path = GolferFilePath(name + ".gmd");
  if (Utils::PathExists(path.c_str())) {
    auto model = std::make_shared<Engine::GolferModel>();
    std::string problem;
    if (Engine::LoadGolferModel(path.c_str(), *model, problem)) {
      figure = std::move(model);
    } else {
      mProblems.push_back(problem);
    }
  }
  mFigures[name] = figure;
  return figure;
}

// A name that is empty or not plain goes straight to the shared figure for the body's sex, as does
// one whose own file gives nothing.
std::shared_ptr<const Engine::GolferModel> CGolferData::FigureFor(const char* name, const tagGolferBody& body) {
  if (PlainName(name)) {
    if (auto own = LoadFigure(name)) return own;
  }
  return LoadFigure(body.IsMale() ? "Male" : "Female");
}

const Engine::GolferModel* CGolferData::GetFigure(int id) const {
  const CGolferModel* golfer = FindGolfer(id);
  return golfer != nullptr ? golfer->figure.get() : nullptr;
}

const Engine::GolferMotionSet& CGolferData::GetMotionSet() {
  if (mMotionSet) return *mMotionSet;
  // The set exists before loading starts, so after a failure later calls return the empty set
  // rather than read the file again.
  mMotionSet = std::make_unique<Engine::GolferMotionSet>();
  const std::string path = GolferFilePath(kMotionFile);
  std::string problem;
  if (!Engine::LoadGolferMotions(path.c_str(), *mMotionSet, problem)) {
    mProblems.push_back(problem);
    *mMotionSet = Engine::GolferMotionSet();
  }
  // A motion's number is its index in the set, so the third gets 2. A motion already registered
  // under that name with flag 0 takes the new number.
  for (std::size_t i = 0; i < mMotionSet->motions.size(); ++i)
    RegisterMotion(static_cast<int>(i), mMotionSet->motions[i].name.c_str(), 0);
  return *mMotionSet;
}

const Engine::GolferMotion* CGolferData::FindMotionFor(const char* name, const Engine::GolferModel& figure) {
  const Engine::GolferMotionSet& set = GetMotionSet();
  // A set made for a different number of bones does not fit the figure, so no motion is given.
  if (name == nullptr || set.boneCount != figure.bones.size()) return nullptr;
  return set.Find(name);
}

const char* CGolferData::MotionName(int number) {
  // Called for its side effect: it fills the motion list searched below. If two motions share a
  // number, the earlier one in the list answers.
  GetMotionSet();
  for (const auto& motion : mMotions) {
    if (motion->number == number) return motion->name.c_str();
  }
  return nullptr;
}

namespace {
// A borrowed pointer: nothing here deletes the body or notices its end, so it has to be reset
// before the body goes.
Golfer* gConsoleCrapPlayer = nullptr;
}  // namespace

void SetConsoleCrapPlayer(Golfer* body) { gConsoleCrapPlayer = body; }

Golfer* GetConsoleCrapPlayer() { return gConsoleCrapPlayer; }
