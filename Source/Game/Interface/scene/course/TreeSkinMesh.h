#pragma once
// The course's trees as skinned meshes, so they can sway: a tree sub-mesh with its light levels,
// shadow radius and leaf quads, and the tree model made of them, bound to its sway motion.
#include <cstdint>
#include <vector>

#include "D3D/D3D9Types.h"
#include "model/device/Render3D.h"
#include "model/figures/SkinMesh.h"

class CourseDataManager;
class MotionC;

// One leaf quad of a tree: its corner points and size.
struct QuadInfoS {
  int firstPoint;
  int points;
  float width;
  float height;
  float rotation;
};
static_assert(sizeof(QuadInfoS) == 20);

// The look of a kind of tree, one unit tall: its trunk, its crown's outline (0 round as an oak, 1 a
// cone as a pine) and the colours of its bark and leaves.
struct TreeShapeS {
  float trunkTop = 0.5f;
  float trunkRadius = 0.03f;
  float crownBottom = 0.3f;
  float crownRadius = 0.3f;
  float taper = 0.0f;
  D3DCOLOR bark = 0xFF6A5A48u;
  D3DCOLOR leaves = 0xFF4A7A34u;
  // The courses' kinds are birch, pine and oak in turn; further kinds vary them.
  static TreeShapeS OfKind(int kind);
};

// Where the trunk's points lie in the leaf picture: a solid corner, so bark and leaves draw as one.
inline constexpr float kBarkU = 0.94f;
inline constexpr float kBarkV = 0.94f;

// A tree at one level of detail, one unit tall on its foot at the origin: the trunk's triangles,
// then the leaf quads (four points each, two triangles) that sway.
class CTreeSkinMesh : public CSkinMesh {
 public:
  CTreeSkinMesh() = default;
  CTreeSkinMesh(const CTreeSkinMesh&) = default;
  CTreeSkinMesh& operator=(const CTreeSkinMesh&) = default;

  // The skinned mesh's steps, made from the tree's own model (BuildTree) rather than a golfer's.
  // Never more points or faces than the model has.
  void InitPointAndFacesCount(int points, int faces) override;
  // The model's points at rest, each with its place in the leaf picture.
  void CreateCleanPoints() override;
  void FillIndexBuffer() override;
  // A tree's points are never duplicated at seams: each is its own original; -1 outside the mesh.
  int GetOriginalVertIndex(int index) override { return index >= 0 && index < mNumVertices ? index : -1; }
  // Of the model's vertex form (place, normal, colour, picture place).
  void CreateVertexBuffer() override;
  // The model's vertices whole, their colours and picture places included.
  void FillVertexBuffer() override;
  // Trees keep their vertices in place.
  void RemapVerts() override {}
  // A tree stands on one bone, its trunk's: every point follows it wholly.
  void MapPointsToBones() override;
  // The whole tree moved by its one bone's matrix (the first); colours and picture places stay.
  void UpdateSkinnedMesh(const CMatrix4* boneMatrices, bool mirrored) override;
  // Trees draw through the vegetation's batches, not streams of their own.
  void SetStaticStreams(Render3D*, int) override {}
  // Leaves are lit flat by their ambient and diffuse levels: no basis to make.
  void GenerateBasis() override {}
  CSkinMesh* Clone() const override { return new CTreeSkinMesh(*this); }

  // Makes the mesh's buffers from the built tree by the steps above; false when they cannot be made.
  bool BuildBuffers();

  float GetAmbient() const { return mAmbient; }
  void SetAmbient(float level) { mAmbient = level; }
  float GetDiffuse() const { return mDiffuse; }
  void SetDiffuse(float level) { mDiffuse = level; }
  float GetShadowRadius() const { return mShadowRadius; }
  void SetShadowRadius(float radius) { mShadowRadius = radius; }
  // The caller keeps the index below the quad count.
  QuadInfoS* GetQuadInfo(int i) { return &mQuads[static_cast<std::size_t>(i)]; }
  int GetQuadCount() const { return static_cast<int>(mQuads.size()); }
  void SetQuads(std::vector<QuadInfoS> quads) { mQuads = std::move(quads); }

  // Builds the tree of that shape: detail 0 with a full crown of leaf quads, higher details with
  // fewer and larger ones. The same shape and detail build the same tree.
  void BuildTree(const TreeShapeS& shape, int detail);
  const std::vector<SceneVertex>& GetModelVertices() const { return mModel; }
  const std::vector<std::uint32_t>& GetModelIndices() const { return mIndices; }
  // The model's points at a time (seconds) in a wind of that strength (0 calm, 1 a gale): the
  // leaves sway about their places, the higher the more; the trunk stands.
  void Sway(float seconds, float wind, std::vector<SceneVertex>& points) const;

 private:
  void AddQuad(const CVector3& centre, const CVector3& across, const CVector3& up, D3DCOLOR color, float phase);

  std::vector<SceneVertex> mModel;
  std::vector<std::uint32_t> mIndices;
  float mAmbient = 1.0f;
  float mDiffuse = 1.0f;
  float mShadowRadius = 0.0f;
  std::vector<QuadInfoS> mQuads;
};

// A tree model: the sub-meshes are trees; the bound motion (the sway) and the course data are the
// course's, not the tree's.
class TreeSkinnedMeshC : public SkinnedMeshC {
 public:
  TreeSkinnedMeshC(CourseDataManager* course, bool newStyle) : mCourse(course), mNewStyle(newStyle ? 1 : 0) {}
  TreeSkinnedMeshC(const TreeSkinnedMeshC&) = default;
  TreeSkinnedMeshC& operator=(const TreeSkinnedMeshC&) = default;

  CSkinMesh* CreateSkinMesh() override { return new CTreeSkinMesh; }

  bool IsNewStyleTree() const { return mNewStyle != 0; }
  MotionC* GetBoundMotion() const { return mBoundMotion; }
  // Gives the model one sub-mesh per level of detail of that shape (finest first).
  void BuildTree(const TreeShapeS& shape, int details);
  void BindMotion(MotionC* motion) { mBoundMotion = motion; }
  CourseDataManager* GetCourseDataManager() const { return mCourse; }

 private:
  MotionC* mBoundMotion = nullptr;
  CourseDataManager* mCourse;
  BYTE mNewStyle;
};
