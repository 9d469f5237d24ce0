#pragma once
// The offscreen backend's OpenGL 3.3 core context: EGL on Mesa's surfaceless platform, so no
// display or window is needed; frames are drawn into the device's own buffer and read back.
#include <memory>
#include <string>

namespace Platform::D3D {

class EglContext {
 public:
  // Made current; null and the problem when EGL cannot give one.
  static std::unique_ptr<EglContext> Create(std::string& problem);
  // A context made on one thread and used on another: released by the first, made current by the
  // second.
  void Release();
  bool MakeCurrent(std::string& problem);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

 private:
  EglContext() = default;
  void* mDisplay = nullptr;
  void* mContext = nullptr;
};

}  // namespace Platform::D3D
