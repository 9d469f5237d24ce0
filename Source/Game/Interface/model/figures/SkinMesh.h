#pragma once
// The skinned meshes of the golfer's model: one sub-mesh (CSkinMesh) with its bone map and buffers,
// the whole model (SkinnedMeshC) made of sub-meshes, and the morph targets of a face.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "D3D/GlDevice.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/device/DXBuffers.h"
#include "model/device/DXObject.h"
#include "model/math/Matrix4.h"
#include "model/math/Vector.h"

class Render3D;
namespace Engine {
struct GolferModel;
struct GolferPose;
}  // namespace Engine

// A point of a skinned mesh: where it is, its normal, its texture place and up to four bones.
struct SkinPoint {
  CVector3 position;
  CVector3 normal;
  float u;
  float v;
  BYTE bones[4];
  float weights[4];
};

// A run of faces drawn with one material.
struct D3DXATTRIBUTERANGE {
  DWORD AttribId;
  DWORD FaceStart;
  DWORD FaceCount;
  DWORD VertexStart;
  DWORD VertexCount;
};

// A texture a sub-mesh draws with.
struct MeshTextureS {
  char name[64];
  DWORD flags;
};

// How vertices were duplicated to split texture seams: the duplicate count, the vertex count
// before duplication, and for each duplicate the original it copies.
struct VertDupS {
  DWORD duplicates = 0;
  DWORD originalVertices = 0;
  DWORD* indices = nullptr;
};

// One skinned sub-mesh. It owns its buffer objects and its duplication index array; the points,
// bone map, attribute table, textures and names are the model's blocks, shared with copies.
// A copy takes a fresh copy of the duplication indices and buffer objects of its own, empty until
// the device objects are made again.
//
// A golfer's mesh is built from its model (Build): a point per vertex bound to its bone, the
// triangles in the index buffer, and a vertex buffer that UpdateSkinnedMesh fills with the points
// moved by their bones' matrices. The buffers live in memory, so what a lock gave stays readable
// for drawing until the buffers go.
class CSkinMesh {
 public:
  CSkinMesh();
  CSkinMesh(const CSkinMesh& other);
  CSkinMesh& operator=(const CSkinMesh& other);
  virtual ~CSkinMesh();

  virtual void InitPointAndFacesCount(int points, int faces);
  // The points of the model's vertices, at rest.
  virtual void CreateCleanPoints();
  // The model's triangles into the index buffer (made here).
  virtual void FillIndexBuffer();
  virtual int GetOriginalVertIndex(int index) { return index; }
  // A vertex buffer of a vertex per point.
  virtual void CreateVertexBuffer();
  // The points at rest into the vertex buffer.
  virtual void FillVertexBuffer();
  virtual void RemapVerts() {}
  // Each point follows its vertex's one bone, wholly.
  virtual void MapPointsToBones();
  // The points moved by their bones' matrices (one per bone of the model) into the vertex buffer;
  // `mirrored`: the matrices turn the mesh inside out, so its normals are turned back.
  virtual void UpdateSkinnedMesh(const CMatrix4* boneMatrices, bool mirrored);
  virtual void SetStaticStreams(Render3D* /*render*/, int /*stream*/) {}
  virtual void GenerateBasis() {}
  // A copy of the same kind.
  virtual CSkinMesh* Clone() const { return new CSkinMesh(*this); }

  // Lets the buffers' interfaces go.
  void Release();

  // The skinning matrices of a figure in a pose: matrix i takes a rest vertex of bone i to its
  // posed place (bones the pose does not turn stay as at rest).
  static void BoneMatrices(const Engine::GolferModel& model, const Engine::GolferPose& pose,
                           std::vector<CMatrix4>& skin);

  // Builds the mesh of a golfer model (kept by the caller while the mesh is used). False, and no
  // mesh, when its buffers cannot be made.
  bool Build(const Engine::GolferModel& model);
  const Engine::GolferModel* GetModel() const { return mModel; }
  // Colours the vertices by what they are part of: one colour per part of the golfer.
  void ColorParts(const std::uint32_t* partColors);
  // The vertices as last skinned and the triangles' indices (empty without buffers).
  std::span<const Platform::D3D::Vertex3D> GetSkinnedVertices() const;
  std::span<const std::uint32_t> GetIndices() const;

  int GetNumVertices() const { return mNumVertices; }
  int GetNumFaces() const { return mNumFaces; }
  SkinPoint* GetPoints() const { return mPoints; }
  WORD MapBoneIndex(int i) const { return mBoneMap[i]; }
  void SetBoneMap(const WORD* map) { mBoneMap = map; }
  DWORD GetFVF() const { return mFVF; }
  D3DXATTRIBUTERANGE* GetAttributeTable() const { return mAttributeTable; }
  MeshTextureS* GetTextures() const { return mTextures; }
  const char* GetName() const { return mName; }
  const char* GetParentName() const { return mParentName; }
  DWORD GetNumOrigVerts() const { return mVertDup.originalVertices; }
  const VertDupS& GetVertDup() const { return mVertDup; }
  void SetVertDup(const VertDupS& dup);
  std::int16_t GetChildIndex() const { return mChildIndex; }
  DWORD GetFlags() const { return mFlags; }
  void SetFlags(DWORD flags) { mFlags = flags; }
  BYTE GetType() const { return mType; }
  void SetType(BYTE type) { mType = type; }

  CVertexBuffer8* GetVertexBuffer(int i) const { return i == 0 ? mVertexBuffer0 : mVertexBuffer1; }
  CIndexBuffer8* GetIndexBuffer() const { return mIndexBuffer; }

  // E_FAIL when the buffer holds no interface.
  HRESULT LockVertexBuffer(UINT offset, UINT size, void** data, DWORD flags);
  HRESULT UnlockVertexBuffer();
  HRESULT LockIndexBuffer(UINT offset, UINT size, void** data, DWORD flags);
  HRESULT UnlockIndexBuffer();

 protected:
  void CopyFields(const CSkinMesh& other);
  void FreeVertDup();
  // Makes the index buffer and copies the mesh's faces (three indices each) into it from
  // indices (a golfer's 16-bit, a tree's 32-bit); nothing is made without faces or indices.
  template <class Index>
  void FillIndexBufferFrom(const Index* indices);

  int mNumVertices = 0;
  int mNumFaces = 0;
  DWORD mReserved0 = 0;
  BYTE mEnabled = 1;
  SkinPoint* mPoints = nullptr;
  DWORD mReserved1[3] = {};
  const WORD* mBoneMap = nullptr;
  CVertexBuffer8* mVertexBuffer0;
  CVertexBuffer8* mVertexBuffer1;
  CIndexBuffer8* mIndexBuffer;
  CVector3 mCenter{0.0f, 0.0f, 0.0f};
  CVector3 mSize{0.0f, 0.0f, 0.0f};
  DWORD mFVF = 0;
  DWORD mReserved2 = 0;
  D3DXATTRIBUTERANGE* mAttributeTable = nullptr;
  MeshTextureS* mTextures = nullptr;
  DWORD mReserved3 = 0;
  const char* mName = nullptr;
  const char* mParentName = nullptr;
  DWORD mReserved4[2] = {};
  VertDupS mVertDup;
  std::int16_t mChildIndex = -1;
  DWORD mFlags = 0;
  BYTE mType = 0;
  // The golfer model built from and the points made for it, shared with copies.
  const Engine::GolferModel* mModel = nullptr;
  std::shared_ptr<SkinPoint[]> mOwnedPoints;
  // Where the locks put the buffers' contents (null until made).
  Platform::D3D::Vertex3D* mSkinned = nullptr;
  std::uint32_t* mIndexData = nullptr;
};

// A whole skinned model: its sub-meshes (owned while the owns flag is set), its bones' names and
// extents. It owns the sub-mesh array, the bone names and three blocks of its own (the first
// buffer and the two matrix arrays).
class SkinnedMeshC : public CDXObject {
 public:
  SkinnedMeshC();
  SkinnedMeshC(const SkinnedMeshC& other);
  SkinnedMeshC& operator=(const SkinnedMeshC& other);
  ~SkinnedMeshC() override;

  ULONG Release() override { return 0; }
  virtual CSkinMesh** CreateSkinMeshPtr(int count) { return new CSkinMesh*[count](); }
  virtual CSkinMesh* CreateSkinMesh() { return new CSkinMesh; }

  // Null for an index outside the sub-meshes.
  CSkinMesh* GetSubmesh(int i) const { return i >= 0 && i < mSubmeshCount ? mSubmeshes[i] : nullptr; }
  CSkinMesh* GetFirstSubmesh();
  CSkinMesh* GetNextSubmesh();
  int GetSubmeshCount() const { return mSubmeshCount; }
  // Makes room for that many sub-meshes, each made by CreateSkinMesh.
  void CreateSubmeshes(int count);

  int GetBoneCount() const { return mBoneCount; }
  char** GetBoneNames() const { return mBoneNames; }
  // Takes copies of the names; the bone matrices go with the old bones.
  void SetBoneNames(const char* const* names, int count);
  // Makes the two bone matrix arrays, one matrix per bone.
  void CreateBoneMatrices();
  CMatrix4* GetBoneMatrices(int i) const { return i == 0 ? mBoneMatrices : mBoneOffsets; }

  void GetExtents(CVector3& minimum, CVector3& maximum) const {
    minimum = mMin;
    maximum = mMax;
  }
  void SetExtents(const CVector3& minimum, const CVector3& maximum) {
    mMin = minimum;
    mMax = maximum;
  }
  bool IsLefty() const { return mLefty != 0; }
  void SetLefty(bool lefty) { mLefty = lefty ? 1 : 0; }
  bool OwnsSubmeshes() const { return mOwnsSubmeshes != 0; }
  void SetOwnsSubmeshes(bool owns) { mOwnsSubmeshes = owns ? 1 : 0; }
  bool GetInvertUFlag() const { return mInvertU != 0; }
  void SetInvertUFlag(bool invert) { mInvertU = invert ? 1 : 0; }

  // The first buffer: the model's raw data as loaded.
  void SetData(const BYTE* data, DWORD size);
  const BYTE* GetData() const { return mData; }
  DWORD GetDataSize() const { return mDataSize; }

 protected:
  // Frees everything the model owns and clears the fields.
  void FreeOwned();
  void FreeSubmeshes();
  // The bone names and matrices.
  void FreeBones();
  void CopyBoneNames(const char* const* names, int count);
  // Copies the other's fields, with its owned blocks copied into blocks of this model's own.
  void CopyFrom(const SkinnedMeshC& other);

  BYTE* mData = nullptr;
  CMatrix4* mBoneMatrices = nullptr;
  CMatrix4* mBoneOffsets = nullptr;
  CSkinMesh** mSubmeshes = nullptr;
  int mSubmeshCount = 0;
  int mCursor = 0;
  int mBoneCount = 0;
  char** mBoneNames = nullptr;
  CVector3 mMin{0.0f, 0.0f, 0.0f};
  CVector3 mMax{0.0f, 0.0f, 0.0f};
  CVector3 mCenter{0.0f, 0.0f, 0.0f};
  CVector3 mRadius{0.0f, 0.0f, 0.0f};
  BYTE mLefty = 0;
  BYTE mOwnsSubmeshes = 1;
  BYTE mInvertU = 0;
  DWORD mDataSize = 0;
};

// One part of a morph target.
struct SubTargetS {
  int submesh;
  int count;
  const DWORD* indices;
  const CVector3* offsets;
};

// A named morph of a face: sub-targets, one per sub-mesh it moves (the model's blocks).
class CMorphTarget {
 public:
  CMorphTarget() = default;
  CMorphTarget(const CMorphTarget&) = default;
  CMorphTarget& operator=(const CMorphTarget&) = default;
  virtual ~CMorphTarget() = default;

  const CString& GetName() const { return mName; }
  int GetNumSubTargets() const { return mNumSubTargets; }
  // Unchecked: the kernel asks only for its sub-targets.
  SubTargetS* GetSubTarget(int i) const { return &mSubTargets[i]; }

  CString mName;
  int mNumSubTargets = 0;
  SubTargetS* mSubTargets = nullptr;
};
