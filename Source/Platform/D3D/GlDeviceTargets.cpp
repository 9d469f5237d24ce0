// The device's frames read back and shown, and the targets it draws into off the screen.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "D3D/GlDevice.h"

namespace Platform::D3D {

bool GlDevice::ReadFrame(std::vector<std::uint32_t>& argb, std::string& problem) {
  if (!mFramebuffer || mFrameWidth < 1) {
    problem = "no frame has been drawn";
    return false;
  }
  mDamage.Release();
  return ReadPixels(mFramebuffer, mFrameWidth, mFrameHeight, true, argb, problem);
}

bool GlDevice::ReadPixels(unsigned framebuffer, int width, int height, bool opaque, std::vector<std::uint32_t>& argb,
                          std::string& problem) {
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  // Read straight into the caller's pixels (a frame read each frame reuses its memory) and turn the
  // rows over where they lie: a frame is megabytes, and a second copy of it costs as much again.
  const std::size_t held = argb.size();
  argb.resize(w * h);
  TakeError();  // an earlier draw's error is not the read's
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, argb.data());
  problem = TakeError();
  if (!problem.empty()) {
    argb.resize(held);  // a failed read writes nothing
    return false;
  }
  const std::uint32_t alpha = opaque ? 0xFF000000u : 0u;
  // GL's rows run from the bottom.
  for (std::size_t top = 0; top < h / 2; ++top) {
    std::uint32_t* upper = argb.data() + top * w;
    std::uint32_t* lower = argb.data() + (h - 1 - top) * w;
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t pixel = upper[x];
      upper[x] = lower[x] | alpha;
      lower[x] = pixel | alpha;
    }
  }
  if (h % 2 == 1 && alpha != 0)
    for (std::uint32_t *middle = argb.data() + (h / 2) * w, *end = middle + w; middle < end; ++middle) *middle |= alpha;
  return true;
}

void GlDevice::ShowOnDefaultFramebuffer(int width, int height, const DamageRect* part) {
  if (!mFramebuffer || width < 1 || height < 1) return;
  mDamage.Release();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  if (part != nullptr && width == mFrameWidth && height == mFrameHeight) {
    const int left = std::max(part->left, 0), right = std::min(part->right, width);
    const int bottom = height - std::min(part->bottom, height), top = height - std::max(part->top, 0);
    if (left < right && bottom < top)
      glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else {
    glBlitFramebuffer(0, 0, mFrameWidth, mFrameHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == mFrameWidth && height == mFrameHeight ? GL_NEAREST : GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  TakeError();
}

bool GlDevice::BeginTarget(GpuTarget& target, const std::uint32_t* argb, int width, int height, std::string& problem) {
  if (width < 1 || height < 1 || width > mMaxTextureSide || height > mMaxTextureSide) {
    problem = "a target of " + std::to_string(width) + "x" + std::to_string(height) + " is beyond the device";
    return false;
  }
  // What waits is the frame's: it is drawn before anything goes into the target, and what goes into
  // the target is drawn at once, as it is read back.
  mDamage.Spoil();
  if (target.device != mId) target = GpuTarget{};
  if (!target.framebuffer) {
    glGenFramebuffers(1, &target.framebuffer);
    glGenTextures(1, &target.color);
    glGenRenderbuffers(1, &target.depth);
    target.device = mId;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target.color);
  if (target.width != width || target.height != height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      problem = "the target cannot be made: " + TakeError();
      Forget(target);
      EndTarget();
      return false;
    }
    // A new depth buffer holds anything: it starts at the far plane, so the first draw shows.
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    target.width = width;
    target.height = height;
  }
  if (argb != nullptr) {
    // Drawn as the frame is, y up: the rows go in from the bottom.
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    std::vector<std::uint32_t> rows(w * h);
    for (std::size_t y = 0; y < h; ++y) std::memcpy(&rows[(h - 1 - y) * w], argb + y * w, w * sizeof *argb);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  }
  return DrawInto(target.framebuffer, width, height, problem);
}

void GlDevice::EndTarget() {
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glViewport(0, 0, mFrameWidth, mFrameHeight);
  mDrawWidth = mFrameWidth;
  mDrawHeight = mFrameHeight;
}

bool GlDevice::ReadTarget(const GpuTarget& target, std::vector<std::uint32_t>& argb, std::string& problem) {
  if (target.device != mId || !target.framebuffer) {
    problem = "the target has not been drawn into";
    return false;
  }
  mDamage.Release();
  return ReadPixels(target.framebuffer, target.width, target.height, false, argb, problem);
}

void GlDevice::Forget(GpuTarget& target) {
  if (target.device == mId) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.color) glDeleteTextures(1, &target.color);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  }
  target = GpuTarget{};
}

bool GlDevice::DrawInto(unsigned framebuffer, int width, int height, std::string& problem) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  mDrawWidth = width;
  mDrawHeight = height;
  mActive = nullptr;
  UseProgram(kAllStages);
  glBindVertexArray(mVertexArray);
  problem = TakeError();
  return problem.empty();
}

}  // namespace Platform::D3D
