/*
 * Keeps the registered golfer models and motions and finds them by id or by name, ignoring case.
 * Registering something already known reuses its entry. The lists own their entries through unique
 * pointers, so copying the object clones each entry.
 */
#include "model/GolferData.h"

#include <strings.h>

namespace {

// Each entry is dereferenced, so the lists must not hold null. The order is kept, which matters
// because the searches return the first match.
template <typename T>
std::vector<std::unique_ptr<T>> CopyAll(const std::vector<std::unique_ptr<T>>& from) {
  std::vector<std::unique_ptr<T>> copies;
  copies.reserve(from.size());
  for (const auto& item : from) copies.push_back(std::make_unique<T>(*item));
  return copies;
}

bool SameName(const std::string& stored, const char* name) { return strcasecmp(stored.c_str(), name) == 0; }

}  // namespace

CGolferData::CGolferData(const CGolferData& other)
    : CDeviceResource(other),
      mReserved0(other.mReserved0),
      mReserved1(other.mReserved1),
      mGolfers(CopyAll(other.mGolfers)),
      mMotions(CopyAll(other.mMotions)),
      mNextGolferId(other.mNextGolferId),
      mArchive(other.mArchive),
      mShaderVersion(other.mShaderVersion) {}

CGolferData& CGolferData::operator=(const CGolferData& other) {
  if (this == &other) return *this;
  CDeviceResource::operator=(other);
  mReserved0 = other.mReserved0;
  mReserved1 = other.mReserved1;
  // The old entries are destroyed here, so pointers that FindGolfer or FindMotion gave out earlier
  // no longer hold.
  mGolfers = CopyAll(other.mGolfers);
  mMotions = CopyAll(other.mMotions);
  mNextGolferId = other.mNextGolferId;
  mArchive = other.mArchive;
  mShaderVersion = other.mShaderVersion;
  return *this;
}

// Name and body attributes together identify a golfer: the same name with other attributes gets a
// new id. On a match the stored body stays as it was, even if other parts of the given body
// differ. A null name counts as an empty one.
int CGolferData::RegisterGolfer(const char* name, const tagGolferBody& body) {
  const char* model = name != nullptr ? name : "";
  for (const auto& golfer : mGolfers) {
    if (SameName(golfer->name, model) && golfer->body.attributes == body.attributes) return golfer->id;
  }
  auto golfer = std::make_unique<CGolferModel>();
  // Ids come from a counter, not from the position in the list; a copy takes the counter along and
  // goes on from the same number.
  golfer->id = mNextGolferId++;
  golfer->name = model;
  golfer->body = body;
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
    // The assignment is also the return value: the model is marked and true is returned.
    if (golfer->id == id) return golfer->preloaded = true;
  }
  return false;
}

bool CGolferData::CommitCrAPSetting(int id) {
  for (auto& golfer : mGolfers) {
    if (golfer->id == id) return golfer->committed = true;
  }
  return false;
}

// A motion is known by its name and flag together, so one name may stand in the list once for each
// flag.
CMotionContainer* CGolferData::FindMotion(const char* name, int flag) const {
  if (name == nullptr) return nullptr;
  for (const auto& motion : mMotions) {
    if (motion->flag == flag && SameName(motion->name, name)) return motion.get();
  }
  return nullptr;
}

void CGolferData::RegisterMotion(int number, const char* name, int flag) {
  if (name == nullptr) return;
  if (CMotionContainer* known = FindMotion(name, flag)) {
    // The entry is changed in place, so pointers to it stay good and see the new number.
    known->number = number;
    return;
  }
  AddMotion(new CMotionContainer{number, name, flag});
}

int CGolferData::FindMotionNumber(const char* name, int flag) const {
  const CMotionContainer* motion = FindMotion(name, flag);
  return motion != nullptr ? motion->number : -1;
}

// Unlike FindMotion, this ignores the flag: the name under one flag is enough.
bool CGolferData::DoesMotionExist(const char* name) const {
  if (name == nullptr) return false;
  for (const auto& motion : mMotions) {
    if (SameName(motion->name, name)) return true;
  }
  return false;
}
