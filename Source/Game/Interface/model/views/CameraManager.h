#pragma once
// The kernel's book of its cameras: the camera last selected and the ids of the cameras there are.
// The kernel keeps the cameras themselves; camera 0 is there while a course is loaded.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CCameraManager {
 public:
  CCameraManager() = default;
  // The copy's list has room for exactly the source's entries.
  CCameraManager(const CCameraManager& other);
  // Copies the selection; then, unless assigning to itself: a list holding at least as many
  // entries keeps its storage and is shortened; one whose room is too small gets new storage of
  // exactly the source's size; otherwise the held entries are overwritten and the rest appended.
  CCameraManager& operator=(const CCameraManager& other);

  int GetNumCameras() const { return static_cast<int>(mCameras.size()); }
  bool HasCamera(int id) const;
  // Adds the camera's id once.
  void AddCamera(int id);
  void RemoveAll() { mCameras.clear(); }
  // Takes that camera off the list; nothing when it is not listed.
  void RemoveCamera(int id);
  const std::vector<std::int32_t>& GetCameraIds() const { return mCameras; }
  // How many entries the list has room for before it needs new storage.
  int GetRoom() const { return static_cast<int>(mCameras.capacity()); }
  int GetSelected() const { return mSelected; }
  void SetSelected(int id) { mSelected = id; }
  // The view the cameras were last sent to by name: the camera script's situation and its view
  // line's cue ("ViewBall Chase"), or the fly-over; empty before any.
  const std::string& GetViewName() const { return mViewName; }
  void SetViewName(std::string name) { mViewName = std::move(name); }

 private:
  std::int32_t mSelected = 0;
  std::string mViewName;
  std::vector<std::int32_t> mCameras;
};
