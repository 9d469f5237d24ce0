/*
 * Builds a tree one unit tall from a tapering trunk and a crown of leaf quads, and feeds it to the
 * skinned mesh's buffers. BuildTree fills the model points, indices and quad records; Sway bends a
 * copy of those points, while BuildBuffers copies them into skin points tied to bone 0, which
 * UpdateSkinnedMesh transforms. BuildTree has to run before BuildBuffers, because the counts are
 * clamped to what the model holds. TreeSkinnedMeshC makes a submesh for each level of detail and
 * gathers their common extents.
 */
#include "scene/course/TreeSkinMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "D3D/D3DX.h"
#include "D3D/MemoryBuffers.h"
#include "model/math/ColorPacking.h"
#include "scene/course/Scatter.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

TreeShapeS TreeShapeS::OfKind(int kind) {
  TreeShapeS shape;
  // The second remainder keeps negative kinds in range: -1 gives (-1 + 3) % 3 = 2, an oak.
  switch (((kind % 3) + 3) % 3) {
    case 0:  // birch: a slim pale trunk under a narrow, loose crown
      shape = {0.75f, 0.022f, 0.35f, 0.2f, 0.25f, 0xFFD8D2C4u, 0xFF7FA448u};
      break;
    case 1:  // pine: a dark cone over a bare trunk
      shape = {0.6f, 0.03f, 0.22f, 0.24f, 1.0f, 0xFF5A4434u, 0xFF2E5A30u};
      break;
    default:  // oak: a broad round crown on a stout trunk
      shape = {0.5f, 0.045f, 0.3f, 0.4f, 0.0f, 0xFF5E4C3Au, 0xFF4A7430u};
      break;
  }
  // Kinds past the first three grow a little wider and darker with each round.
  const int round = std::max(kind, 0) / 3;
  // The growth repeats after three rounds: kind 7 is a pine of round 2, 1.2 times as wide with
  // leaves at 0.84 of their brightness, while kind 9 is a plain birch again.
  shape.crownRadius *= 1.0f + 0.1f * static_cast<float>(round % 3);
  shape.leaves = ScaledColor(shape.leaves, 1.0f - 0.08f * static_cast<float>(round % 3));
  return shape;
}

// The across and up vectors are half extents, hence the doubling for the recorded width and
// height. The two lower corners are darkened, and the phase gives the quad its own place in the
// sway.
void CTreeSkinMesh::AddQuad(const CVector3& centre, const CVector3& across, const CVector3& up, D3DCOLOR color,
                            float phase) {
  const auto first = static_cast<std::uint32_t>(mModel.size());
  const CVector3 corners[4] = {centre - across - up, centre + across - up, centre + across + up, centre - across + up};
  const float u[4] = {0.0f, 0.85f, 0.85f, 0.0f};
  const float v[4] = {0.85f, 0.85f, 0.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    SceneVertex point =
        ColoredVertex(corners[i].x, corners[i].y, corners[i].z, i < 2 ? ScaledColor(color, 0.8f) : color);
    point.u = u[i];
    point.v = v[i];
    mModel.push_back(point);
  }
  mIndices.insert(mIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  const float width = std::sqrt(across.LengthSq()) * 2.0f;
  const float height = std::sqrt(up.LengthSq()) * 2.0f;
  mQuads.push_back({static_cast<int>(first), 4, width, height, phase});
}

void CTreeSkinMesh::BuildTree(const TreeShapeS& shape, int detail) {
  mModel.clear();
  mIndices.clear();
  mQuads.clear();
  detail = std::clamp(detail, 0, 2);
  // The trunk: a tapering prism, fewer sides the coarser the detail.
  const int sides = detail == 0 ? 6 : 3;
  // The last pair of points repeats the first, so the index loop can close the prism without
  // wrapping: 3 sides make 8 points and 6 triangles.
  for (int i = 0; i <= sides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    const float c = std::cos(a), s = std::sin(a);
    // The cosine runs from -1 to 1, so the bark shades from half brightness on one side to full on
    // the other.
    const D3DCOLOR bark = ScaledColor(shape.bark, 0.75f + 0.25f * c);
    SceneVertex foot = ColoredVertex(c * shape.trunkRadius, 0.0f, s * shape.trunkRadius, bark);
    SceneVertex top = ColoredVertex(c * shape.trunkRadius * 0.4f, shape.trunkTop, s * shape.trunkRadius * 0.4f, bark);
    // All trunk points share one spot of the picture, so the bark's variation comes from the
    // vertex colours alone.
    foot.u = top.u = kBarkU;
    foot.v = top.v = kBarkV;
    mModel.push_back(foot);
    mModel.push_back(top);
  }
  for (int i = 0; i < sides; ++i) {
    const auto a = static_cast<std::uint32_t>(i * 2);
    mIndices.insert(mIndices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  mShadowRadius = shape.crownRadius;

  // The crown: leaf quads on rings up the crown, each ring as wide as the outline there, turned
  // every way so the crown looks full from any side.
  const int rings = detail == 0 ? 6 : (detail == 1 ? 3 : 1);
  const int perRing = detail == 0 ? 7 : (detail == 1 ? 4 : 3);
  // The seed depends only on the leaf colour and the detail. The draws below are taken in a fixed
  // order, so adding or moving one reshapes the crown.
  Scatter scatter(static_cast<std::uint32_t>(shape.leaves) * 2654435761u + static_cast<std::uint32_t>(detail));
  const float crownHeight = 1.0f - shape.crownBottom;
  for (int ring = 0; ring < rings; ++ring) {
    const float t = (static_cast<float>(ring) + 0.5f) / static_cast<float>(rings);
    // The taper blends two outlines, 0 giving the round one and 1 the cone, which is 0.55 of the
    // crown's radius at t = 0.5. As t stays below 1, the sine stays positive for the fractional
    // power.
    const float round = std::pow(std::sin(kPi * std::clamp(0.15f + 0.85f * t, 0.0f, 1.0f)), 0.6f);
    const float cone = 1.0f - t * 0.9f;
    const float radius = shape.crownRadius * (round + (cone - round) * shape.taper);
    const float y = shape.crownBottom + crownHeight * t;
    // Quads larger at coarse detail, so fewer still fill the crown.
    const float size = std::max(radius * (detail == 0 ? 0.75f : 1.2f), 0.06f);
    const float halfHeight = crownHeight / static_cast<float>(rings) * (detail == 0 ? 0.9f : 0.75f);
    for (int k = 0; k < perRing; ++k) {
      // Each quad strays up to 0.6 of its slot round the ring, and each ring is turned 0.9 radians
      // from the one below so that their quads do not line up.
      const float a = 2.0f * kPi * (static_cast<float>(k) + scatter.Next() * 0.6f) / static_cast<float>(perRing) +
                      static_cast<float>(ring) * 0.9f;
      // Coarse trees stand their quads crossed through the trunk; fine ones round the crown.
      const float out = detail == 0 ? radius * (0.35f + 0.4f * scatter.Next()) : 0.0f;
      const CVector3 centre(std::cos(a) * out, y + (scatter.Next() - 0.5f) * halfHeight * 0.5f, std::sin(a) * out);
      const float facing = a + kPi / 2.0f + (scatter.Next() - 0.5f) * 0.8f;
      const CVector3 across(std::cos(facing) * size, 0.0f, std::sin(facing) * size);
      // No leaf reaches down past the lowest boughs.
      const CVector3 up(0.0f, std::min(halfHeight, centre.y - shape.crownBottom * 0.5f), 0.0f);
      // Lower and inner leaves lie in the crown's shade.
      const float light = 0.7f + 0.3f * t + 0.1f * (scatter.Next() - 0.5f);
      AddQuad(centre, across, up, ScaledColor(shape.leaves, light), scatter.Next() * 2.0f * kPi);
    }
  }
  // The leaves may reach past the top; the whole tree is brought to one unit tall.
  float top = 0.0f;
  for (const SceneVertex& p : mModel) top = std::max(top, p.y);
  // Only heights are scaled; radii stay as built. Sway relies on this, using y as a share of the
  // tree's height.
  if (top > 0.0f)
    for (SceneVertex& p : mModel) p.y /= top;
  InitPointAndFacesCount(static_cast<int>(mModel.size()), static_cast<int>(mIndices.size() / 3));
}

// Every call starts from the unbent model, so the bending never adds up. Trunk points belong to no
// quad and stay still.
void CTreeSkinMesh::Sway(float seconds, float wind, std::vector<SceneVertex>& points) const {
  points = mModel;
  const float reach = 0.01f + 0.03f * std::clamp(wind, 0.0f, 1.0f);
  for (const QuadInfoS& quad : mQuads) {
    const float sway = std::sin(seconds * 1.7f + quad.rotation) * reach;
    const float flutter = std::sin(seconds * 4.3f + quad.rotation * 3.0f) * reach * 0.4f;
    for (int i = quad.firstPoint; i < quad.firstPoint + quad.points && i < static_cast<int>(points.size()); ++i) {
      SceneVertex& p = points[static_cast<std::size_t>(i)];
      // The shift grows with height: in full wind the reach is 0.04, so a point at the top moves
      // at most 0.04 in x and 0.016 in z, and one at the foot not at all.
      p.x += sway * p.y;
      p.z += flutter * p.y;
    }
  }
}

void CTreeSkinMesh::InitPointAndFacesCount(int points, int faces) {
  // The clamps keep the later copies from reading past the end of the model's points and indices.
  CSkinMesh::InitPointAndFacesCount(std::clamp(points, 0, static_cast<int>(mModel.size())),
                                    std::clamp(faces, 0, static_cast<int>(mIndices.size() / 3)));
}

void CTreeSkinMesh::CreateCleanPoints() {
  mOwnedPoints.reset();
  mPoints = nullptr;
  if (mNumVertices <= 0) return;
  // The trailing parentheses zero the new points, so fields not set below start from zero. mPoints
  // is only a plain pointer into the owned array.
  mOwnedPoints.reset(new SkinPoint[static_cast<std::size_t>(mNumVertices)]());
  mPoints = mOwnedPoints.get();
  for (int i = 0; i < mNumVertices; ++i) {
    const SceneVertex& from = mModel[static_cast<std::size_t>(i)];
    mPoints[i].position = CVector3(from.x, from.y, from.z);
    mPoints[i].normal = CVector3(from.nx, from.ny, from.nz);
    mPoints[i].u = from.u;
    mPoints[i].v = from.v;
  }
}

void CTreeSkinMesh::FillIndexBuffer() { FillIndexBufferFrom(mIndices.data()); }

void CTreeSkinMesh::CreateVertexBuffer() {
  // The format must be set before the base creates the buffer.
  mFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
  CSkinMesh::CreateVertexBuffer();
}

void CTreeSkinMesh::FillVertexBuffer() {
  if (mSkinned == nullptr) return;
  // Whole vertices are copied, colours and texture coordinates included, since UpdateSkinnedMesh
  // later rewrites just positions and normals.
  std::copy(mModel.begin(), mModel.begin() + mNumVertices, mSkinned);
}

void CTreeSkinMesh::MapPointsToBones() {
  if (mPoints == nullptr) return;
  for (int i = 0; i < mNumVertices; ++i) {
    SkinPoint& point = mPoints[i];
    std::fill(std::begin(point.bones), std::end(point.bones), BYTE{0});
    std::fill(std::begin(point.weights), std::end(point.weights), 0.0f);
    // Full weight on bone 0 makes the tree move rigidly, matching UpdateSkinnedMesh, which reads
    // only the first matrix.
    point.weights[0] = 1.0f;
  }
}

void CTreeSkinMesh::UpdateSkinnedMesh(const CMatrix4* boneMatrices, bool mirrored) {
  if (mSkinned == nullptr || mPoints == nullptr || boneMatrices == nullptr) return;
  // Mirroring turns the normals round; positions take whatever the matrix gives.
  const float sign = mirrored ? -1.0f : 1.0f;
  for (int i = 0; i < mNumVertices; ++i) {
    CVector3 at, normal;
    D3DXVec3TransformCoord(&at, &mPoints[i].position, &boneMatrices[0]);
    D3DXVec3TransformNormal(&normal, &mPoints[i].normal, &boneMatrices[0]);
    D3DXVec3Normalize(&normal, &normal);
    SceneVertex& v = mSkinned[i];
    v.x = at.x;
    v.y = at.y;
    v.z = at.z;
    v.nx = normal.x * sign;
    v.ny = normal.y * sign;
    v.nz = normal.z * sign;
  }
}

bool CTreeSkinMesh::BuildBuffers() {
  // The order matters: the counts size the skin points and the vertex copy, the bones are mapped
  // onto points that must exist, and the vertices are filled into memory the buffer step provides.
  Release();
  InitPointAndFacesCount(static_cast<int>(mModel.size()), static_cast<int>(mIndices.size() / 3));
  CreateCleanPoints();
  MapPointsToBones();
  CreateVertexBuffer();
  FillVertexBuffer();
  FillIndexBuffer();
  return mSkinned != nullptr && mIndexData != nullptr;
}

void TreeSkinnedMeshC::BuildTree(const TreeShapeS& shape, int details) {
  // At least one submesh is made, and its index is its detail, 0 the finest. Indices past 2 repeat
  // the coarsest tree, as the detail is clamped.
  CreateSubmeshes(std::max(details, 1));
  // The box starts inside out, so the first point sets both its ends.
  CVector3 low(1e10f, 1e10f, 1e10f), high(-1e10f, -1e10f, -1e10f);
  for (int i = 0; i < GetSubmeshCount(); ++i) {
    auto* mesh = static_cast<CTreeSkinMesh*>(GetSubmesh(i));
    mesh->BuildTree(shape, i);
    for (const SceneVertex& p : mesh->GetModelVertices()) {
      low = CVector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
      high = CVector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
  }
  SetExtents(low, high);
}
