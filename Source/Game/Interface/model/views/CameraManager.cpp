/*
 * Keeps a list of camera ids in the order they were added, each listed once. GetRoom shows the
 * list's capacity to callers, so copying takes care over when storage is kept and when it is
 * replaced.
 */
#include "model/views/CameraManager.h"

#include <algorithm>

CCameraManager::CCameraManager(const CCameraManager& other) : mSelected(other.mSelected), mViewName(other.mViewName) {
  mCameras.reserve(other.mCameras.size());
  mCameras.assign(other.mCameras.begin(), other.mCameras.end());
}

CCameraManager& CCameraManager::operator=(const CCameraManager& other) {
  mSelected = other.mSelected;
  if (this == &other) return *this;
  mViewName = other.mViewName;
  const std::size_t count = other.mCameras.size();
  if (mCameras.size() >= count) {
    std::copy(other.mCameras.begin(), other.mCameras.end(), mCameras.begin());
    mCameras.resize(count);
  } else if (mCameras.capacity() < count) {
    // Built aside and swapped in, so the old list stays whole if the allocation throws.
    std::vector<std::int32_t> fresh;
    fresh.reserve(count);
    fresh.assign(other.mCameras.begin(), other.mCameras.end());
    mCameras.swap(fresh);
  } else {
    // Holding 2 entries with room for 8 and copying 5, the first 2 are overwritten and the other 3
    // appended without new storage.
    const auto held = other.mCameras.begin() + static_cast<std::ptrdiff_t>(mCameras.size());
    std::copy(other.mCameras.begin(), held, mCameras.begin());
    mCameras.insert(mCameras.end(), held, other.mCameras.end());
  }
  return *this;
}

bool CCameraManager::HasCamera(int id) const {
  return std::find(mCameras.begin(), mCameras.end(), id) != mCameras.end();
}

void CCameraManager::AddCamera(int id) {
  if (!HasCamera(id)) mCameras.push_back(id);
}

void CCameraManager::RemoveCamera(int id) {
  mCameras.erase(std::remove(mCameras.begin(), mCameras.end(), id), mCameras.end());
}
