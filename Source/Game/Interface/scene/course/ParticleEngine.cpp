/*
 * Steps and draws a pool of particles whose slots are used again once a particle lands. NextFrame
 * asks the effect's kind whether each idle slot may start, emits it, lets ProcessParticle move the
 * flying ones and ends with BufferUpdate, where the sprinkler turns its head and renews its quota
 * of drops. SetupParticles has to size the pool first; an empty pool emits and draws nothing. A
 * step is a fixed thirtieth of a second, whatever time NextFrame is handed.
 */
#include "scene/course/ParticleEngine.h"

#include <cmath>

#include "Host/Clock.h"
#include "model/device/Render3D.h"

bool ParticleEngine::Move(const APosition& position) {
  const CVector3 to(position.x, position.y, position.z);
  if (to.x == mEmitter.x && to.y == mEmitter.y && to.z == mEmitter.z) return false;
  // Particles in flight keep their places, but Fly takes the emitter's height as the ground, so
  // raising the emitter lands those now below it.
  mEmitter = to;
  return true;
}

bool ParticleEngine::NextFrame(float /*t*/) {
  for (int i = 0; i < static_cast<int>(mParticles.size()); ++i) {
    if (!mParticles[static_cast<std::size_t>(i)].active && DoActivateParticle(i)) Emit(i);
    // Tested again, not as an else, so a particle emitted in this frame also makes its first move
    // in it.
    if (mParticles[static_cast<std::size_t>(i)].active) ProcessParticle(i);
  }
  BufferUpdate();
  return !mParticles.empty();
}

UINT ParticleEngine::DrawParticles(Render3D& renderer) {
  // A vertex size of 0 marks a kind that draws no streaks, such as DynamicCourseLifeManager.
  if (!renderer.InScene() || GetVertexSize() == 0) return 0;
  // Each flying particle streaks back along its last frames' flight, fading to its tail.
  constexpr float kStreakSeconds = 2.0f * kFrameSeconds;
  const std::uint32_t head = GetParticleColor();
  const std::uint32_t tail = head & 0x00FFFFFFu;
  std::vector<SceneVertex> lines;
  for (const ParticleS& p : mParticles) {
    if (!p.active) continue;
    // Two frames of flight: a drop at 420 inches a second trails a streak of 28 inches.
    const CVector3 back = p.position - p.velocity * kStreakSeconds;
    lines.push_back(ColoredVertex(p.position.x, p.position.y, p.position.z, head));
    lines.push_back(ColoredVertex(back.x, back.y, back.z, tail));
  }
  if (lines.empty()) return 0;
  SetRenderStates(&renderer);
  renderer.SetTransform(D3DTS_WORLD, &renderer.GetIdentityMatrix());
  const auto streaks = static_cast<UINT>(lines.size() / 2);
  HRESULT drawn = E_FAIL;
  {
    ScopedDrawLabel label("particles");
    drawn = renderer.DrawPrimitiveUP(D3DPT_LINELIST, streaks, lines.data());
  }
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  return SUCCEEDED(drawn) ? streaks : 0;
}

CRect& ParticleEngine::Draw(Animator* /*animator*/) {
  if (gpRenderer != nullptr) DrawParticles(*gpRenderer);
  return mRect;
}

bool ParticleEngine::Emit(int particle) {
  CVector3 position;
  CVector3 direction;
  // A refusal leaves the slot idle, to be asked for again next frame.
  if (!GetEmissionPositionDirection(particle, &position, &direction)) return false;
  ParticleS& p = mParticles[static_cast<std::size_t>(particle)];
  p.position = position;
  p.velocity = direction * GetEmissionVelocity();
  p.active = true;
  return true;
}

void ParticleEngine::Fly(int particle) {
  ParticleS& p = mParticles[static_cast<std::size_t>(particle)];
  // Velocity is updated before position, so the move already includes this frame's wind and
  // gravity. At full gravity a particle loses about 12.9 inches a second of upward speed per
  // frame.
  p.velocity += mWind * (GetWindMult(particle) * kFrameSeconds);
  p.velocity.y -= kGravity * GetGravityMult(particle) * kFrameSeconds;
  p.position += p.velocity * kFrameSeconds;
  if (p.position.y < mEmitter.y) p.active = false;
}

void Sprinkler::SetupParticles(unsigned long count) {
  mParticles.assign(count, ParticleS{});
  mHeadAngle = 0.0f;
  mDropsLeft = kDropsPerFrame;
}

void Sprinkler::SetRenderStates(Render3D* render) {
  if (render == nullptr) return;
  render->SetTexture(0, nullptr);
  render->SetRenderState(D3DRS_LIGHTING, FALSE);
  render->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  render->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
}

bool Sprinkler::DoActivateParticle(int /*particle*/) {
  // The quota makes a stream of the pool: without it all idle slots would start in the same frame.
  if (mDropsLeft <= 0) return false;
  --mDropsLeft;
  return true;
}

bool Sprinkler::GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) {
  // Along the jet, upwards at 45 degrees, the drops of a frame spread a little.
  const float angle = mHeadAngle + 0.03f * static_cast<float>(particle % kDropsPerFrame);
  *position = mEmitter;
  *direction = CVector3(std::cos(angle) * 0.7071f, 0.7071f, std::sin(angle) * 0.7071f);
  return true;
}

void Sprinkler::BufferUpdate() {
  unsigned long flying = 0;
  for (const ParticleS& p : mParticles) flying += p.active ? 1 : 0;
  mPrimitiveCount = flying;
  // At 0.02 radians a step, a full turn takes about 314 steps, some ten and a half seconds of
  // effect time.
  mHeadAngle += 0.02f;
  mDropsLeft = kDropsPerFrame;
}

bool DynamicCourseLifeManager::DoActivateParticle(int /*particle*/) {
  const std::uint64_t now = Platform::GetClock().NowMs();
  // The start counts and the end does not, so equal times, as at the beginning, emit nothing.
  return now >= mEmissionStart && now < mEmissionEnd;
}

// Each index turns about 137.5 degrees on from the one before, so neighbours leave on different
// sides. The direction is level: gravity alone starts the fall.
bool DynamicCourseLifeManager::GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) {
  // Let go above the emitter (a tree's crown), spread round it.
  const float angle = 2.399963f * static_cast<float>(particle);
  *position = mEmitter + CVector3(0.0f, kDropHeight, 0.0f);
  *direction = CVector3(std::cos(angle), 0.0f, std::sin(angle));
  return true;
}
