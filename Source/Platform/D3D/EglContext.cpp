#include "D3D/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace Platform::D3D {

namespace {

std::string EglProblem(const char* what) {
  char text[96];
  std::snprintf(text, sizeof text, "%s (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
  return text;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string& problem) {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    problem = "EGL offers no platform displays";
    return nullptr;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
    problem = EglProblem("EGL has no surfaceless display (is Mesa's libegl-mesa0 installed?)");
    return nullptr;
  }
  std::unique_ptr<EglContext> context(new EglContext);
  context->mDisplay = display;
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
    problem = EglProblem("EGL cannot bind OpenGL");
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  if (eglChooseConfig(display, configAttributes, &config, 1, &configs) != EGL_TRUE) configs = 0;
  const EGLint contextAttributes[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  context->mContext =
      eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
  if (context->mContext == EGL_NO_CONTEXT) {
    context->mContext = nullptr;
    problem = EglProblem("EGL cannot make an OpenGL 3.3 core context");
    return nullptr;
  }
  if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->mContext) != EGL_TRUE) {
    problem = EglProblem("EGL cannot make its context current");
    return nullptr;
  }
  return context;
}

void EglContext::Release() {
  eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglReleaseThread();
}

bool EglContext::MakeCurrent(std::string& problem) {
  // The API bound is the thread's own.
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE ||
      eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext) != EGL_TRUE) {
    problem = EglProblem("EGL cannot make its context current");
    return false;
  }
  return true;
}

EglContext::~EglContext() {
  if (mDisplay == nullptr) return;
  eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (mContext) eglDestroyContext(mDisplay, mContext);
  // The display stays initialised, so Mesa's driver stays loaded: the next context reuses it,
  // and what the driver keeps for the process stays attributed to it in leak reports.
  eglReleaseThread();
}

}  // namespace Platform::D3D
