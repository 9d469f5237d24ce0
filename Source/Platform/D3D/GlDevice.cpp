#include "D3D/GlDevice.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Platform::D3D {

namespace {

std::atomic<std::uint64_t> gNextDeviceId{1};

// The part of `area` (pixels, y down) inside what is drawn into, and inside `clip` when given.
RECT Within(const RECT& area, int width, int height, const RECT* clip) {
  RECT part{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, width),
            std::min<LONG>(area.bottom, height)};
  if (clip != nullptr) {
    part.left = std::max(part.left, clip->left);
    part.top = std::max(part.top, clip->top);
    part.right = std::min(part.right, clip->right);
    part.bottom = std::min(part.bottom, clip->bottom);
  }
  part.right = std::max(part.right, part.left);
  part.bottom = std::max(part.bottom, part.top);
  return part;
}

// Later draws land only inside `part` of a buffer `height` high (GL's y runs up).
void ScissorTo(const RECT& part, int height) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(part.left, height - part.bottom, part.right - part.left, part.bottom - part.top);
}

// One shader pair for every draw (the vertex shader compiled once, the fragment shader once per
// program, by STAGES below): 2-D draws pass pixel coordinates with a pixel-to-clip transform, 3-D
// draws the world-view-projection product. Direct3D's clip depth runs 0..w, GL's -w..w.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uTransform;
uniform mat4 uWorldView;
uniform mat4 uWorld;
uniform bool uDepthFix;
uniform bool uLighting;
uniform vec3 uSun;
uniform vec4 uAmbient;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec3 uLightDiffuse[8];
uniform vec3 uLightAmbient[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform float uLightRange[8];
uniform vec3 uLightAttenuation[8];
uniform vec3 uLightCone[8];  // cosines of the inner and outer half-angles, fall-off
out vec4 vColor;
out vec2 vUv;
out float vDistance;
// What one light adds at a point with this normal.
vec3 Lit(int i, vec3 point, vec3 normal) {
  vec3 toLight;
  float strength = 1.0;
  if (uLightType[i] == 3) {
    toLight = -normalize(uLightDirection[i]);
  } else {
    vec3 d = uLightPosition[i] - point;
    float distance = length(d);
    if (uLightRange[i] > 0.0 && distance > uLightRange[i]) return vec3(0.0);
    toLight = d / max(distance, 1e-6);
    vec3 a = uLightAttenuation[i];
    strength = 1.0 / max(a.x + a.y * distance + a.z * distance * distance, 1e-6);
    if (uLightType[i] == 2) {
      float rho = dot(-toLight, normalize(uLightDirection[i]));
      vec3 cone = uLightCone[i];
      if (rho <= cone.y) return vec3(0.0);
      if (rho < cone.x) strength *= pow((rho - cone.y) / max(cone.x - cone.y, 1e-6), cone.z);
    }
  }
  return (uLightAmbient[i] + uLightDiffuse[i] * max(dot(normal, toLight), 0.0)) * strength;
}
void main() {
  vec4 position = uTransform * vec4(aPosition, 1.0);
  if (uDepthFix) position.z = position.z * 2.0 - position.w;
  gl_Position = position;
  vec4 color = aColor;
  if (uLighting) {
    vec3 normal = normalize((uWorld * vec4(aNormal, 0.0)).xyz);
    vec3 point = (uWorld * vec4(aPosition, 1.0)).xyz;
    vec3 lit = uAmbient.rgb;
    if (uLightCount == 0) lit += vec3(max(dot(normal, -normalize(uSun)), 0.0));
    for (int i = 0; i < uLightCount; ++i) lit += Lit(i, point, normal);
    color.rgb = color.rgb * clamp(lit, 0.0, 1.0);
  }
  vColor = color;
  vUv = aUv;
  vDistance = (uWorldView * vec4(aPosition, 1.0)).z;
}
)";

// The fixed pipeline's texture stages: each joins its texture with what the stages before it made.
// STAGES picks the program: 2 runs every stage as set and the alpha test; 1 and 0 are the common
// draws with stage 0 alone modulating the colour by its texture, or passing it on without one, and
// no alpha test; 3 and 4 are 1 and 0 with the alpha test (leaves, blades; coloured cut-outs). The
// software rasteriser runs every branch of the full one for every pixel, so these answer the same
// colours several times faster.
constexpr const char* kFragmentShader = R"(
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform sampler2D uTexture;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform sampler2D uTexture3;
uniform bool uStageTexture[4];
uniform int uColorOp[4];
uniform ivec2 uColorArgs[4];
uniform int uAlphaOp[4];
uniform ivec2 uAlphaArgs[4];
uniform vec4 uFactor;
uniform vec4 uModulate;
uniform bool uAlphaTest;
uniform int uAlphaFunction;
uniform float uAlphaReference;
uniform bool uFog;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
vec4 Arg(int code, vec4 diffuse, vec4 current, vec4 tex) {
  int source = code & 15;
  vec4 v = source == 0 ? diffuse : source == 2 ? tex : source == 3 ? uFactor : current;
  if ((code & 16) != 0) v = vec4(1.0) - v;
  if ((code & 32) != 0) v = vec4(v.a);
  return v;
}
vec4 Combine(int op, vec4 a, vec4 b, vec4 diffuse, vec4 current, vec4 tex) {
  if (op == 2) return a;
  if (op == 3) return b;
  if (op == 5) return a * b * 2.0;
  if (op == 6) return a * b * 4.0;
  if (op == 7) return a + b;
  if (op == 8) return a + b - 0.5;
  if (op == 9) return (a + b - 0.5) * 2.0;
  if (op == 10) return a - b;
  if (op == 11) return a + b - a * b;
  if (op == 12) return mix(b, a, diffuse.a);
  if (op == 13) return mix(b, a, tex.a);
  if (op == 14) return mix(b, a, uFactor.a);
  if (op == 16) return mix(b, a, current.a);
  return a * b;
}
bool Passes(float alpha) {
  float a = floor(alpha * 255.0 + 0.5);
  if (uAlphaFunction == 1) return false;
  if (uAlphaFunction == 2) return a < uAlphaReference;
  if (uAlphaFunction == 3) return a == uAlphaReference;
  if (uAlphaFunction == 4) return a <= uAlphaReference;
  if (uAlphaFunction == 5) return a > uAlphaReference;
  if (uAlphaFunction == 6) return a != uAlphaReference;
  if (uAlphaFunction == 7) return a >= uAlphaReference;
  return true;
}
void main() {
  vec4 diffuse = vColor * uModulate;
#if STAGES == 0
  vec4 current = clamp(diffuse, 0.0, 1.0);
#elif STAGES == 1
  vec4 current = clamp(texture(uTexture, vUv) * diffuse, 0.0, 1.0);
#elif STAGES == 3
  vec4 current = clamp(texture(uTexture, vUv) * diffuse, 0.0, 1.0);
  if (uAlphaTest && !Passes(current.a)) discard;
#elif STAGES == 4
  vec4 current = clamp(diffuse, 0.0, 1.0);
  if (uAlphaTest && !Passes(current.a)) discard;
#else
  vec4 tex[4];
  tex[0] = uStageTexture[0] ? texture(uTexture, vUv) : vec4(1.0);
  tex[1] = uStageTexture[1] ? texture(uTexture1, vUv) : vec4(1.0);
  tex[2] = uStageTexture[2] ? texture(uTexture2, vUv) : vec4(1.0);
  tex[3] = uStageTexture[3] ? texture(uTexture3, vUv) : vec4(1.0);
  vec4 current = diffuse;
  for (int i = 0; i < 4; ++i) {
    if (uColorOp[i] == 1) break;
    vec4 t = tex[i];
    vec3 rgb = Combine(uColorOp[i], Arg(uColorArgs[i].x, diffuse, current, t), Arg(uColorArgs[i].y, diffuse, current, t),
                       diffuse, current, t).rgb;
    float alpha = current.a;
    if (uAlphaOp[i] != 1)
      alpha = Combine(uAlphaOp[i], Arg(uAlphaArgs[i].x, diffuse, current, t), Arg(uAlphaArgs[i].y, diffuse, current, t),
                      diffuse, current, t).a;
    current = clamp(vec4(rgb, alpha), 0.0, 1.0);
  }
  if (uAlphaTest && !Passes(current.a)) discard;
#endif
  vec4 color = current;
  if (uFog) {
    float f = clamp((uFogRange.y - vDistance) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    color.rgb = mix(uFogColor.rgb, color.rgb, f);
  }
  fragColor = color;
}
)";

void SetColorUniform(int location, std::uint32_t argb) {
  glUniform4f(location, static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
              static_cast<float>((argb >> 8) & 0xFF) / 255.0f, static_cast<float>(argb & 0xFF) / 255.0f,
              static_cast<float>(argb >> 24) / 255.0f);
}

// a * b with Direct3D's row vectors.
void Multiply(const float* a, const float* b, float* out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[r * 4 + k] * b[k * 4 + c];
      out[r * 4 + c] = sum;
    }
}

unsigned Compile(GLenum kind, const char* preamble, const char* source, std::string& problem) {
  const GLuint shader = glCreateShader(kind);
  const char* parts[2] = {preamble, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    problem = std::string("a shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool IsSoftwareRenderer(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

// Stage 0 modulates the colour by its texture (none reads as white) and no stage follows, as the
// device's own 2-D draws and most 3-D ones have it.
bool IsModulateOnly(const State3D& state) {
  const TextureStage& first = state.stages[0];
  const auto colourOrCurrent = [](std::uint32_t arg) { return arg == D3DTA_CURRENT || arg == D3DTA_DIFFUSE; };
  return first.colorOp == D3DTOP_MODULATE && first.alphaOp == D3DTOP_MODULATE && first.colorArg1 == D3DTA_TEXTURE &&
         first.alphaArg1 == D3DTA_TEXTURE && colourOrCurrent(first.colorArg2) && colourOrCurrent(first.alphaArg2) &&
         state.stages[1].colorOp == D3DTOP_DISABLE;
}

GLenum ModeOf(Primitive primitive) {
  switch (primitive) {
    case Primitive::Triangles: return GL_TRIANGLES;
    case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case Primitive::TriangleFan: return GL_TRIANGLE_FAN;
    case Primitive::Lines: return GL_LINES;
    case Primitive::LineStrip: return GL_LINE_STRIP;
    case Primitive::Points: return GL_POINTS;
  }
  return GL_TRIANGLES;
}

}  // namespace

std::string GlDevice::TakeError() {
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) return {};
  // Older errors would be reported by later calls: clear them all.
  while (glGetError() != GL_NO_ERROR) {
  }
  char text[64];
  std::snprintf(text, sizeof text, "GL error 0x%04X", error);
  return text;
}

std::unique_ptr<GlDevice> GlDevice::Create(std::string& problem) {
  std::unique_ptr<GlDevice> device(new GlDevice);
  if (!device->Init(problem)) return nullptr;
  return device;
}

bool GlDevice::Init(std::string& problem) {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer == nullptr) {
    problem = "no OpenGL context is current";
    return false;
  }
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major < 3 || (major == 3 && minor < 3)) {
    problem = "OpenGL 3.3 is needed; the context offers " + std::to_string(major) + "." + std::to_string(minor);
    return false;
  }
  mId = gNextDeviceId++;
  mRenderer = renderer;
  mSoftware = IsSoftwareRenderer(mRenderer);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSide);

  // The vertex shader is the same in every program: compiled once.
  const unsigned vertex = Compile(GL_VERTEX_SHADER, "#version 330 core\n", kVertexShader, problem);
  if (!vertex) return false;
  bool made = true;
  for (int stages = 0; stages < kPrograms && made; ++stages) made = MakeProgram(vertex, stages, problem);
  glDeleteShader(vertex);
  if (!made) return false;
  UseProgram(kAllStages);

  glGenVertexArrays(1, &mVertexArray);
  glBindVertexArray(mVertexArray);
  glGenBuffers(1, &mVertexBuffer);
  glGenBuffers(1, &mIndexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex3D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, nx)));
  // D3DCOLOR lies in memory as blue, green, red, alpha.
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex3D, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, u)));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  problem = TakeError();
  return problem.empty();
}

bool GlDevice::MakeProgram(unsigned vertex, int stages, std::string& problem) {
  const std::string preamble = "#version 330 core\n#define STAGES " + std::to_string(stages) + "\n";
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, preamble.c_str(), kFragmentShader, problem);
  if (!fragment) return false;
  Program& made = mPrograms[stages];
  const unsigned program = made.name = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader attached to a program lives as long as the program, with its compiled form (the
  // driver keeps each stage's): the linked program needs neither.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    problem = "the shaders do not link";
    return false;
  }
  glUseProgram(program);
  // A name the program does not use answers -1, which GL's uniform calls ignore.
  Uniforms& u = made.uniforms;
  u.transform = glGetUniformLocation(program, "uTransform");
  u.worldView = glGetUniformLocation(program, "uWorldView");
  u.world = glGetUniformLocation(program, "uWorld");
  u.modulate = glGetUniformLocation(program, "uModulate");
  u.lighting = glGetUniformLocation(program, "uLighting");
  u.sun = glGetUniformLocation(program, "uSun");
  u.ambient = glGetUniformLocation(program, "uAmbient");
  u.fog = glGetUniformLocation(program, "uFog");
  u.fogColor = glGetUniformLocation(program, "uFogColor");
  u.fogRange = glGetUniformLocation(program, "uFogRange");
  u.depthFix = glGetUniformLocation(program, "uDepthFix");
  u.lightCount = glGetUniformLocation(program, "uLightCount");
  u.lightType = glGetUniformLocation(program, "uLightType");
  u.lightDiffuse = glGetUniformLocation(program, "uLightDiffuse");
  u.lightAmbient = glGetUniformLocation(program, "uLightAmbient");
  u.lightPosition = glGetUniformLocation(program, "uLightPosition");
  u.lightDirection = glGetUniformLocation(program, "uLightDirection");
  u.lightRange = glGetUniformLocation(program, "uLightRange");
  u.lightAttenuation = glGetUniformLocation(program, "uLightAttenuation");
  u.lightCone = glGetUniformLocation(program, "uLightCone");
  u.stageTexture = glGetUniformLocation(program, "uStageTexture");
  u.colorOp = glGetUniformLocation(program, "uColorOp");
  u.colorArgs = glGetUniformLocation(program, "uColorArgs");
  u.alphaOp = glGetUniformLocation(program, "uAlphaOp");
  u.alphaArgs = glGetUniformLocation(program, "uAlphaArgs");
  u.factor = glGetUniformLocation(program, "uFactor");
  u.alphaTest = glGetUniformLocation(program, "uAlphaTest");
  u.alphaFunction = glGetUniformLocation(program, "uAlphaFunction");
  u.alphaReference = glGetUniformLocation(program, "uAlphaReference");
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  glUniform1i(glGetUniformLocation(program, "uTexture1"), 1);
  glUniform1i(glGetUniformLocation(program, "uTexture2"), 2);
  glUniform1i(glGetUniformLocation(program, "uTexture3"), 3);
  return true;
}

GlDevice::~GlDevice() {
  // The context is still current: the backend drops the device before the context.
  if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
  if (mColorBuffer) glDeleteRenderbuffers(1, &mColorBuffer);
  if (mDepthBuffer) glDeleteRenderbuffers(1, &mDepthBuffer);
  if (mVertexBuffer) glDeleteBuffers(1, &mVertexBuffer);
  if (mIndexBuffer) glDeleteBuffers(1, &mIndexBuffer);
  if (mVertexArray) glDeleteVertexArrays(1, &mVertexArray);
  for (const Program& program : mPrograms)
    if (program.name) glDeleteProgram(program.name);
  if (mFrameFence != nullptr) glDeleteSync(static_cast<GLsync>(mFrameFence));
}

bool GlDevice::BeginFrame(int width, int height, std::string& problem) {
  if (width < 1 || height < 1 || width > mMaxTextureSide || height > mMaxTextureSide) {
    problem = "a frame of " + std::to_string(width) + "x" + std::to_string(height) + " is beyond the device";
    return false;
  }
  if (width != mFrameWidth || height != mFrameHeight || !mFramebuffer) {
    // What waits goes into the old buffer; the new one holds no frame yet.
    mDamage.Release();
    mDamage.Forget();
    if (!mFramebuffer) glGenFramebuffers(1, &mFramebuffer);
    if (!mColorBuffer) glGenRenderbuffers(1, &mColorBuffer);
    if (!mDepthBuffer) glGenRenderbuffers(1, &mDepthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      problem = "the frame buffer cannot be made: " + TakeError();
      mFrameWidth = mFrameHeight = 0;
      return false;
    }
    mFrameWidth = width;
    mFrameHeight = height;
  }
  return DrawInto(mFramebuffer, width, height, problem);
}

void GlDevice::EndFrame() {
  SettleFrame();
  // A frame held from before gave the driver nothing to do.
  if (mDamage.Revision() == mEndedRevision) return;
  mEndedRevision = mDamage.Revision();
  // At most one frame in flight: wait for the one before, then let this one go.
  if (mFrameFence != nullptr) {
    auto* fence = static_cast<GLsync>(mFrameFence);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(fence);
  }
  mFrameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
}

void GlDevice::ClipDraws(const DamageRect* rect) {
  mClipped = rect != nullptr;
  if (!mClipped) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  mClip = Within(RECT{rect->left, rect->top, rect->right, rect->bottom}, mDrawWidth, mDrawHeight, nullptr);
  ScissorTo(mClip, mDrawHeight);
}

void GlDevice::RunClear(const RECT& area, std::uint32_t argb, bool color, bool depth) {
  const RECT part = Within(area, mDrawWidth, mDrawHeight, mClipped ? &mClip : nullptr);
  if (part.left >= part.right || part.top >= part.bottom) return;
  ScissorTo(part, mDrawHeight);
  glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(argb & 0xFF) / 255.0f, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear((color ? GL_COLOR_BUFFER_BIT : 0u) | (depth ? GL_DEPTH_BUFFER_BIT : 0u));
  // Draws clipped to a changed part of the frame stay clipped.
  if (mClipped)
    ScissorTo(mClip, mDrawHeight);
  else
    glDisable(GL_SCISSOR_TEST);
}

bool GlDevice::Upload(GpuTexture& texture, const std::uint32_t* argb, int width, int height, std::uint64_t revision,
                      std::string& problem, bool mipmaps) {
  // Sizes come from picture and mesh files: the device's limit is checked before GL sees them.
  if (argb == nullptr || width < 1 || height < 1 || width > mMaxTextureSide || height > mMaxTextureSide) {
    problem = "a texture of " + std::to_string(width) + "x" + std::to_string(height) +
              " is beyond the device (largest side " + std::to_string(mMaxTextureSide) + ")";
    return false;
  }
  // A draw that waits may read the texture's old pixels.
  mDamage.Release();
  if (texture.device != mId) texture = GpuTexture{};
  if (!texture.name) glGenTextures(1, &texture.name);
  texture.device = mId;
  mDamage.Loaded(texture.name);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture.name);
  if (texture.width == width && texture.height == height)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, argb);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, argb);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  problem = TakeError();
  if (!problem.empty()) {
    Forget(texture);
    return false;
  }
  texture.mipmapped = mipmaps;
  texture.width = width;
  texture.height = height;
  texture.revision = revision;
  return true;
}

void GlDevice::Forget(GpuTexture& texture) {
  if (texture.device == mId && texture.name) {
    mDamage.Release();
    mDamage.Dropped(texture.name);
    glDeleteTextures(1, &texture.name);
  }
  texture = GpuTexture{};
}

namespace {

void SetSampling(bool filter, bool wrap, bool mipmapped) {
  const GLint sampling = filter ? GL_LINEAR : GL_NEAREST;
  // Between two levels the nearer one serves: blending them too costs a software rasteriser.
  const GLint minifying = !mipmapped ? sampling : filter ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sampling);
  const GLint address = wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, address);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, address);
}

GLenum BlendFactorOf(std::uint32_t blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
  }
}

GLenum BlendEquationOf(std::uint32_t op) {
  switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

// Over a target with its own alpha (an offscreen surface), what is drawn over it adds to its cover.
void BlendOver(GLenum source, GLenum destination) {
  glBlendFuncSeparate(source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination);
}

}  // namespace

void GlDevice::UseProgram(ProgramKind kind) {
  if (mActive == &mPrograms[kind]) return;
  mActive = &mPrograms[kind];
  glUseProgram(mActive->name);
}

GlDevice::ProgramKind GlDevice::ProgramFor(const State3D& state, const GpuTexture* texture) const {
  // Only the programs with the alpha test leave pixels out: a program without discard lets the
  // rasteriser test depth before it shades, so hidden pixels cost nothing.
  if (!IsModulateOnly(state)) return kAllStages;
  if (state.alphaTest) return Holds(texture) ? kTextureAlphaTest : kColourAlphaTest;
  return Holds(texture) ? kTextureOnly : kColourOnly;
}

bool GlDevice::UseTexture(const GpuTexture* texture, bool filter, bool wrap) {
  const bool use = Holds(texture);
  const GLint on[State3D::kStages] = {use ? 1 : 0, 0, 0, 0};
  glUniform1iv(mActive->uniforms.stageTexture, State3D::kStages, on);
  if (!use) return false;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture->name);
  SetSampling(filter, wrap, texture->mipmapped);
  return true;
}

void GlDevice::UsePlainStages() {
  const GLint colorOps[State3D::kStages] = {D3DTOP_MODULATE, D3DTOP_DISABLE, D3DTOP_DISABLE, D3DTOP_DISABLE};
  const GLint args[2 * State3D::kStages] = {D3DTA_TEXTURE, D3DTA_CURRENT};
  glUniform1iv(mActive->uniforms.colorOp, State3D::kStages, colorOps);
  glUniform1iv(mActive->uniforms.alphaOp, State3D::kStages, colorOps);
  glUniform2iv(mActive->uniforms.colorArgs, State3D::kStages, args);
  glUniform2iv(mActive->uniforms.alphaArgs, State3D::kStages, args);
  glUniform1i(mActive->uniforms.alphaTest, 0);
  glUniform1i(mActive->uniforms.lightCount, 0);
}

void GlDevice::UseStages(const State3D& state, bool firstBound) {
  GLint on[State3D::kStages] = {firstBound ? 1 : 0};
  GLint colorOps[State3D::kStages], alphaOps[State3D::kStages];
  GLint colorArgs[2 * State3D::kStages], alphaArgs[2 * State3D::kStages];
  for (int i = 0; i < State3D::kStages; ++i) {
    const TextureStage& stage = state.stages[i];
    colorOps[i] = static_cast<GLint>(stage.colorOp);
    alphaOps[i] = static_cast<GLint>(stage.alphaOp);
    colorArgs[2 * i] = static_cast<GLint>(stage.colorArg1);
    colorArgs[2 * i + 1] = static_cast<GLint>(stage.colorArg2);
    alphaArgs[2 * i] = static_cast<GLint>(stage.alphaArg1);
    alphaArgs[2 * i + 1] = static_cast<GLint>(stage.alphaArg2);
    if (i == 0) continue;
    const GpuTexture* texture = stage.texture;
    on[i] = Holds(texture) ? 1 : 0;
    if (!on[i]) continue;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
    glBindTexture(GL_TEXTURE_2D, texture->name);
    SetSampling(stage.filter, stage.wrap, texture->mipmapped);
  }
  glActiveTexture(GL_TEXTURE0);
  glUniform1iv(mActive->uniforms.stageTexture, State3D::kStages, on);
  glUniform1iv(mActive->uniforms.colorOp, State3D::kStages, colorOps);
  glUniform1iv(mActive->uniforms.alphaOp, State3D::kStages, alphaOps);
  glUniform2iv(mActive->uniforms.colorArgs, State3D::kStages, colorArgs);
  glUniform2iv(mActive->uniforms.alphaArgs, State3D::kStages, alphaArgs);
  SetColorUniform(mActive->uniforms.factor, state.textureFactor);
  glUniform1i(mActive->uniforms.alphaTest, state.alphaTest ? 1 : 0);
  glUniform1i(mActive->uniforms.alphaFunction, static_cast<GLint>(state.alphaFunction));
  glUniform1f(mActive->uniforms.alphaReference, static_cast<float>(state.alphaReference & 0xFF));
}

void GlDevice::DrawVertices(unsigned mode, const Vertex3D* vertices, std::size_t count, const std::uint32_t* indices,
                            std::size_t indexCount) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex3D)), vertices, GL_STREAM_DRAW);
  if (indices != nullptr) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices,
                 GL_STREAM_DRAW);
    glDrawElements(mode, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
  } else {
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
  }
}

namespace {

// Frame pixels (y down) to clip space, as a Direct3D matrix.
void PixelTransform(int width, int height, float* m) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float pixel[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
  std::memcpy(m, pixel, sizeof pixel);
}

}  // namespace

void GlDevice::DrawQuad(const GpuTexture& texture, const float area[4], const float uv[4], std::uint32_t modulate,
                        bool filter) {
  const float corners[8] = {area[0], area[1], area[2], area[1], area[0], area[3], area[2], area[3]};
  DrawQuadCorners(texture, corners, uv, modulate, filter);
}

void GlDevice::RunQuadCorners(const GpuTexture& texture, const float corners[8], const float uv[4],
                              std::uint32_t modulate, bool filter) {
  UseProgram(Holds(&texture) ? kTextureOnly : kColourOnly);
  float transform[16];
  PixelTransform(mDrawWidth, mDrawHeight, transform);
  glUniformMatrix4fv(mActive->uniforms.transform, 1, GL_FALSE, transform);
  glUniform1i(mActive->uniforms.depthFix, 0);
  glUniform1i(mActive->uniforms.lighting, 0);
  glUniform1i(mActive->uniforms.fog, 0);
  SetColorUniform(mActive->uniforms.modulate, modulate);
  UseTexture(&texture, filter, false);
  UsePlainStages();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  BlendOver(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Vertex3D v[4];
  const float us[4] = {uv[0], uv[2], uv[0], uv[2]};
  const float vs[4] = {uv[1], uv[1], uv[3], uv[3]};
  for (int i = 0; i < 4; ++i) {
    v[i].x = corners[2 * i];
    v[i].y = corners[2 * i + 1];
    v[i].u = us[i];
    v[i].v = vs[i];
  }
  DrawVertices(GL_TRIANGLE_STRIP, v, 4, nullptr, 0);
}

void GlDevice::RunLine(float x0, float y0, float x1, float y1, std::uint32_t argb) {
  UseProgram(kColourOnly);
  float transform[16];
  PixelTransform(mDrawWidth, mDrawHeight, transform);
  glUniformMatrix4fv(mActive->uniforms.transform, 1, GL_FALSE, transform);
  glUniform1i(mActive->uniforms.depthFix, 0);
  glUniform1i(mActive->uniforms.lighting, 0);
  glUniform1i(mActive->uniforms.fog, 0);
  SetColorUniform(mActive->uniforms.modulate, 0xFFFFFFFFu);
  UseTexture(nullptr, false, false);
  UsePlainStages();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  BlendOver(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Vertex3D v[2];
  v[0].x = x0 + 0.5f;
  v[0].y = y0 + 0.5f;
  v[1].x = x1 + 0.5f;
  v[1].y = y1 + 0.5f;
  v[0].color = v[1].color = argb;
  DrawVertices(GL_LINES, v, 2, nullptr, 0);
}

void GlDevice::RunDraw3D(Primitive primitive, const Vertex3D* vertices, std::size_t count, const std::uint32_t* indices,
                         std::size_t indexCount, const GpuTexture* texture, const State3D& state) {
  UseProgram(ProgramFor(state, texture));
  float worldView[16], transform[16];
  Multiply(state.world, state.view, worldView);
  Multiply(worldView, state.projection, transform);
  glUniformMatrix4fv(mActive->uniforms.transform, 1, GL_FALSE, transform);
  glUniformMatrix4fv(mActive->uniforms.worldView, 1, GL_FALSE, worldView);
  glUniformMatrix4fv(mActive->uniforms.world, 1, GL_FALSE, state.world);
  glUniform1i(mActive->uniforms.depthFix, 1);
  glUniform1i(mActive->uniforms.lighting, state.lighting ? 1 : 0);
  glUniform3f(mActive->uniforms.sun, state.sunDirection[0], state.sunDirection[1], state.sunDirection[2]);
  SetColorUniform(mActive->uniforms.ambient, state.ambient);
  glUniform1i(mActive->uniforms.fog, state.fog ? 1 : 0);
  SetColorUniform(mActive->uniforms.fogColor, state.fogColor);
  glUniform2f(mActive->uniforms.fogRange, state.fogStart, state.fogEnd);
  SetColorUniform(mActive->uniforms.modulate, 0xFFFFFFFFu);
  UseStages(state, UseTexture(texture, state.filter, state.wrap));
  UseLights(state);
  if (state.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  UseCulling(state.cullMode);
  if (state.alphaBlend) {
    glEnable(GL_BLEND);
    glBlendEquation(BlendEquationOf(state.blendOp));
    BlendOver(BlendFactorOf(state.sourceBlend), BlendFactorOf(state.destinationBlend));
  } else {
    glDisable(GL_BLEND);
  }
  // A draw limited to a rectangle lands only where it and the frame's own clip meet.
  const bool limited = state.scissor.right > state.scissor.left && state.scissor.bottom > state.scissor.top;
  if (limited) ScissorTo(Within(state.scissor, mDrawWidth, mDrawHeight, mClipped ? &mClip : nullptr), mDrawHeight);
  // A frame's buffer is flipped against Direct3D's target: y runs up in GL's window space.
  DrawVertices(ModeOf(primitive), vertices, count, indices, indexCount);
  glDepthMask(GL_TRUE);
  if (limited) {
    if (mClipped)
      ScissorTo(mClip, mDrawHeight);
    else
      glDisable(GL_SCISSOR_TEST);
  }
}

void GlDevice::UseCulling(std::uint32_t cullMode) {
  if (cullMode != D3DCULL_CW && cullMode != D3DCULL_CCW) {
    glDisable(GL_CULL_FACE);
    return;
  }
  // Nothing flips y between the transform and the window (the read-back turns the rows), so a
  // triangle keeps its winding as seen on the screen, and Direct3D's front faces are clockwise.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(cullMode == D3DCULL_CCW ? GL_BACK : GL_FRONT);
}

void GlDevice::UseLights(const State3D& state) {
  const int count = state.lighting ? std::clamp(state.lightCount, 0, State3D::kLights) : 0;
  glUniform1i(mActive->uniforms.lightCount, count);
  if (count == 0) return;
  GLint type[State3D::kLights];
  float diffuse[3 * State3D::kLights], ambient[3 * State3D::kLights], position[3 * State3D::kLights];
  float direction[3 * State3D::kLights], attenuation[3 * State3D::kLights], cone[3 * State3D::kLights];
  float range[State3D::kLights];
  for (int i = 0; i < count; ++i) {
    const Light3D& light = state.lights[i];
    type[i] = static_cast<GLint>(light.type);
    for (int k = 0; k < 3; ++k) {
      diffuse[3 * i + k] = light.diffuse[k];
      ambient[3 * i + k] = light.ambient[k];
      position[3 * i + k] = light.position[k];
      direction[3 * i + k] = light.direction[k];
      attenuation[3 * i + k] = light.attenuation[k];
    }
    range[i] = light.range;
    cone[3 * i] = std::cos(light.theta / 2.0f);
    cone[3 * i + 1] = std::cos(light.phi / 2.0f);
    cone[3 * i + 2] = light.falloff;
  }
  glUniform1iv(mActive->uniforms.lightType, count, type);
  glUniform3fv(mActive->uniforms.lightDiffuse, count, diffuse);
  glUniform3fv(mActive->uniforms.lightAmbient, count, ambient);
  glUniform3fv(mActive->uniforms.lightPosition, count, position);
  glUniform3fv(mActive->uniforms.lightDirection, count, direction);
  glUniform1fv(mActive->uniforms.lightRange, count, range);
  glUniform3fv(mActive->uniforms.lightAttenuation, count, attenuation);
  glUniform3fv(mActive->uniforms.lightCone, count, cone);
}

}  // namespace Platform::D3D
