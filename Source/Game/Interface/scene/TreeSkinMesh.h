#pragma once
// The course's trees as skinned meshes, so they can sway: a tree sub-mesh with its light levels,
// shadow radius and leaf quads, and the tree model made of them, bound to its sway motion.
#include <vector>

#include "model/SkinMesh.h"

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

// Least form: the tree's record and light levels; lacks building its buffers and leaves from the
// course's tree data, which comes with the course drawing.
class CTreeSkinMesh : public CSkinMesh {
 public:
  CTreeSkinMesh() = default;
  CTreeSkinMesh(const CTreeSkinMesh&) = default;
  CTreeSkinMesh& operator=(const CTreeSkinMesh&) = default;

  // Trees keep their vertices in place.
  void RemapVerts() override {}
  CSkinMesh* Clone() const override { return new CTreeSkinMesh(*this); }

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

 private:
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
  void BindMotion(MotionC* motion) { mBoundMotion = motion; }
  CourseDataManager* GetCourseDataManager() const { return mCourse; }

 private:
  MotionC* mBoundMotion = nullptr;
  CourseDataManager* mCourse;
  BYTE mNewStyle;
};
