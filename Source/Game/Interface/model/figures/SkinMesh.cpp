/*
 * Builds a golfer's drawable mesh from its model, poses it on the CPU, and manages the container
 * that holds sub-meshes, bone names and bone matrices. Build sets the counts and vertex format,
 * makes the points, binds each to a bone, then creates and fills the buffers. For each pose,
 * BoneMatrices turns joint rotations into skinning matrices and UpdateSkinnedMesh applies them to
 * the rest points, writing into the vertex buffer. The rest points are not changed by this, so
 * poses do not accumulate. The pointers kept from the buffer locks are shared by filling,
 * skinning, colouring and the span getters, and null there means no usable buffer.
 */
#include "model/figures/SkinMesh.h"

#include <algorithm>
#include <cstring>

#include "D3D/D3DX.h"
#include "D3D/MemoryBuffers.h"
#include "Engine/GolferModel.h"

namespace {

// The extra byte holds the terminator, so "abc" takes four bytes. Null stays null, which keeps an
// unnamed bone unnamed in a copy; the caller frees the result with delete[].
char* CopyText(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

CMatrix4* CopyMatrices(const CMatrix4* source, int count) {
  if (source == nullptr) return nullptr;
  CMatrix4* copy = new CMatrix4[count];
  std::copy(source, source + count, copy);
  return copy;
}

// The call on the buffer when the buffer holds an interface; E_FAIL otherwise.
template <class Buffer, class Call>
HRESULT OnHeld(Buffer* buffer, Call call) {
  if (buffer == nullptr || !*buffer) return E_FAIL;
  return call(*buffer);
}

}  // namespace

CSkinMesh::CSkinMesh()
    : mVertexBuffer0(new CVertexBuffer8), mVertexBuffer1(new CVertexBuffer8), mIndexBuffer(new CIndexBuffer8) {}

// Delegating to the default constructor first gives this mesh its own buffer objects, which
// CopyFields needs because it starts by calling Release through them.
CSkinMesh::CSkinMesh(const CSkinMesh& other) : CSkinMesh() { CopyFields(other); }

CSkinMesh& CSkinMesh::operator=(const CSkinMesh& other) {
  if (this != &other) CopyFields(other);
  return *this;
}

CSkinMesh::~CSkinMesh() {
  // Release works through the three buffer objects, so it must run before they are deleted.
  Release();
  FreeVertDup();
  delete mIndexBuffer;
  delete mVertexBuffer1;
  delete mVertexBuffer0;
}

void CSkinMesh::CopyFields(const CSkinMesh& other) {
  // The buffer objects stay this mesh's own: two meshes never release one interface twice. They
  // are empty until the device objects are made again.
  Release();
  mNumVertices = other.mNumVertices;
  mNumFaces = other.mNumFaces;
  mReserved0 = other.mReserved0;
  mEnabled = other.mEnabled;
  mPoints = other.mPoints;
  std::copy(std::begin(other.mReserved1), std::end(other.mReserved1), mReserved1);
  mBoneMap = other.mBoneMap;
  mCenter = other.mCenter;
  mSize = other.mSize;
  mFVF = other.mFVF;
  mReserved2 = other.mReserved2;
  mAttributeTable = other.mAttributeTable;
  mTextures = other.mTextures;
  mReserved3 = other.mReserved3;
  mName = other.mName;
  mParentName = other.mParentName;
  std::copy(std::begin(other.mReserved4), std::end(other.mReserved4), mReserved4);
  // The duplication indices are owned through a raw pointer, so they are deep-copied here; a plain
  // assignment would make both meshes delete the same array.
  SetVertDup(other.mVertDup);
  mChildIndex = other.mChildIndex;
  mFlags = other.mFlags;
  mType = other.mType;
  mModel = other.mModel;
  // Sharing ownership keeps the array behind mPoints alive when the mesh it was copied from is
  // destroyed or rebuilt.
  mOwnedPoints = other.mOwnedPoints;
}

void CSkinMesh::Release() {
  // Both pointers lead into buffer memory, so they are cleared together with the interfaces.
  // Afterwards the span getters return empty and skinning does nothing until the buffers are
  // created again.
  mSkinned = nullptr;
  mIndexData = nullptr;
  mVertexBuffer0->Release();
  mVertexBuffer1->Release();
  mIndexBuffer->Release();
}

void CSkinMesh::InitPointAndFacesCount(int points, int faces) {
  mNumVertices = points;
  mNumFaces = faces;
}

// The order of steps matters: the counts size everything, the format must be set before the vertex
// buffer is created, and the points must exist before they are mapped or copied. The steps return
// no status; success is read from the two lock pointers at the end, so a model without vertices or
// without a whole triangle also fails. Three indices make a face, so 10 indices give 3 faces and
// the last index is left out.
bool CSkinMesh::Build(const Engine::GolferModel& model) {
  Release();
  mModel = &model;
  InitPointAndFacesCount(static_cast<int>(model.vertices.size()), static_cast<int>(model.indices.size() / 3));
  mFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
  CreateCleanPoints();
  MapPointsToBones();
  CreateVertexBuffer();
  FillVertexBuffer();
  FillIndexBuffer();
  if (mSkinned != nullptr && mIndexData != nullptr) return true;
  Release();
  mModel = nullptr;
  mOwnedPoints.reset();
  mPoints = nullptr;
  InitPointAndFacesCount(0, 0);
  return false;
}

void CSkinMesh::CreateCleanPoints() {
  if (mModel == nullptr || mNumVertices <= 0) return;
  // The trailing parentheses zero the new points, so texture coordinates start at 0. Replacing the
  // array drops only this mesh's share; a copy made earlier keeps the old points.
  mOwnedPoints.reset(new SkinPoint[static_cast<std::size_t>(mNumVertices)]());
  mPoints = mOwnedPoints.get();
  for (int i = 0; i < mNumVertices; ++i) {
    const Engine::GolferVertex& from = mModel->vertices[static_cast<std::size_t>(i)];
    mPoints[i].position = from.position;
    mPoints[i].normal = from.normal;
  }
}

void CSkinMesh::MapPointsToBones() {
  if (mModel == nullptr || mPoints == nullptr) return;
  for (int i = 0; i < mNumVertices; ++i) {
    SkinPoint& point = mPoints[i];
    std::fill(std::begin(point.bones), std::end(point.bones), BYTE{0});
    std::fill(std::begin(point.weights), std::end(point.weights), 0.0f);
    // Full weight in the first slot and zero in the others means the skinning loop uses just one
    // matrix for this point.
    point.bones[0] = mModel->vertices[static_cast<std::size_t>(i)].bone;
    point.weights[0] = 1.0f;
  }
}

void CSkinMesh::CreateVertexBuffer() {
  mSkinned = nullptr;
  if (mNumVertices <= 0) return;
  IDirect3DVertexBuffer9* made = nullptr;
  const UINT length = static_cast<UINT>(mNumVertices) * sizeof(Platform::D3D::Vertex3D);
  if (FAILED(Platform::D3D::MemoryVertexBuffer::Create(length, D3DUSAGE_DYNAMIC, mFVF, D3DPOOL_MANAGED, &made))) return;
  mVertexBuffer0->Set(made);
  void* data = nullptr;
  if (FAILED(LockVertexBuffer(0, 0, &data, 0))) return;
  // The address is kept after the unlock because later steps write and read through mSkinned
  // directly. Every earlier return leaves it null, which is how Build notices the failure.
  mSkinned = static_cast<Platform::D3D::Vertex3D*>(data);
  UnlockVertexBuffer();
}

// Sets position and normal only; colour and texture coordinates in the buffer are left as they
// are.
void CSkinMesh::FillVertexBuffer() {
  if (mSkinned == nullptr || mPoints == nullptr) return;
  for (int i = 0; i < mNumVertices; ++i) {
    Platform::D3D::Vertex3D& v = mSkinned[i];
    v.x = mPoints[i].position.x;
    v.y = mPoints[i].position.y;
    v.z = mPoints[i].position.z;
    v.nx = mPoints[i].normal.x;
    v.ny = mPoints[i].normal.y;
    v.nz = mPoints[i].normal.z;
  }
}

void CSkinMesh::FillIndexBuffer() { FillIndexBufferFrom(mModel != nullptr ? mModel->indices.data() : nullptr); }

template <class Index>
void CSkinMesh::FillIndexBufferFrom(const Index* indices) {
  mIndexData = nullptr;
  if (indices == nullptr || mNumFaces <= 0) return;
  IDirect3DIndexBuffer9* made = nullptr;
  // Indices are stored as 32-bit whatever the source type, and the copy below widens 16-bit ones.
  // 100 faces need 100 * 3 * 4 = 1200 bytes.
  const UINT length = static_cast<UINT>(mNumFaces) * 3u * sizeof(std::uint32_t);
  if (FAILED(Platform::D3D::MemoryIndexBuffer::Create(length, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &made))) return;
  mIndexBuffer->Set(made);
  void* data = nullptr;
  if (FAILED(LockIndexBuffer(0, 0, &data, 0))) return;
  mIndexData = static_cast<std::uint32_t*>(data);
  std::copy(indices, indices + static_cast<std::ptrdiff_t>(mNumFaces) * 3, mIndexData);
  UnlockIndexBuffer();
}

// The template's body is in this source file, so other source files can link only against the
// index types instantiated here. A further index type needs its own line.
template void CSkinMesh::FillIndexBufferFrom(const std::uint16_t* indices);
template void CSkinMesh::FillIndexBufferFrom(const std::uint32_t* indices);

// Each vertex is the weighted sum of its point moved by up to four bones: weights 0.75 and 0.25 on
// bones that move it to x = 4 and x = 8 give x = 5. Bone numbers are not checked, so the array
// must cover every bone the points name. Vertex colours are not touched and stay valid from pose
// to pose.
void CSkinMesh::UpdateSkinnedMesh(const CMatrix4* boneMatrices, bool mirrored) {
  if (mSkinned == nullptr || mPoints == nullptr || boneMatrices == nullptr) return;
  void* data = nullptr;
  if (FAILED(LockVertexBuffer(0, 0, &data, 0))) return;
  const float sign = mirrored ? -1.0f : 1.0f;
  for (int i = 0; i < mNumVertices; ++i) {
    const SkinPoint& point = mPoints[i];
    CVector3 at(0.0f, 0.0f, 0.0f), normal(0.0f, 0.0f, 0.0f);
    for (int k = 0; k < 4; ++k) {
      if (point.weights[k] <= 0.0f) continue;
      CVector3 moved, turned;
      D3DXVec3TransformCoord(&moved, &point.position, &boneMatrices[point.bones[k]]);
      // Normals take the turn but not the translation, since they are directions.
      D3DXVec3TransformNormal(&turned, &point.normal, &boneMatrices[point.bones[k]]);
      at += moved * point.weights[k];
      normal += turned * point.weights[k];
    }
    // A blend of differently turned normals comes out shorter than unit length, so it is
    // normalized before the mirror sign is applied.
    D3DXVec3Normalize(&normal, &normal);
    Platform::D3D::Vertex3D& v = mSkinned[i];
    v.x = at.x;
    v.y = at.y;
    v.z = at.z;
    v.nx = normal.x * sign;
    v.ny = normal.y * sign;
    v.nz = normal.z * sign;
  }
  UnlockVertexBuffer();
}

// A parent must come before its children in the bone list, because its global matrix is read while
// the child is computed.
void CSkinMesh::BoneMatrices(const Engine::GolferModel& model, const Engine::GolferPose& pose,
                             std::vector<CMatrix4>& skin) {
  const std::vector<CVector3> joints = model.RestJoints();
  std::vector<CMatrix4> global(model.bones.size());
  skin.resize(model.bones.size());
  for (std::size_t i = 0; i < model.bones.size(); ++i) {
    const Engine::GolferBone& bone = model.bones[i];
    CMatrix4 local;
    if (i < pose.rotations.size()) {
      D3DXMatrixRotationQuaternion(&local, &pose.rotations[i]);
    } else {
      D3DXMatrixIdentity(&local);
    }
    // Row vectors: turn about the joint, then carry to the joint's place in the parent.
    CVector3 at = bone.offset;
    // Only a bone without a parent takes the pose's root movement; the others inherit it through
    // their parent's matrix.
    if (bone.parent < 0) at = at + pose.root;
    local._41 = at.x;
    local._42 = at.y;
    local._43 = at.z;
    if (bone.parent < 0) {
      global[i] = local;
    } else {
      D3DXMatrixMultiply(&global[i], &local, &global[static_cast<std::size_t>(bone.parent)]);
    }
    CMatrix4 fromRest;
    D3DXMatrixTranslation(&fromRest, -joints[i].x, -joints[i].y, -joints[i].z);
    // The rest joint is moved to the origin first so that the rotation turns about it. For a root
    // bone with rest joint and offset (0, 10, 0), no root movement and a 90 degree turn about z,
    // the vertex (0, 12, 0) becomes (0, 2, 0), then (-2, 0, 0), then (-2, 10, 0).
    D3DXMatrixMultiply(&skin[i], &fromRest, &global[i]);
  }
}

// The table is indexed by part number without a check, so it needs an entry for the highest part
// in the model. Colours live in the vertex buffer and must be set again after a new Build.
void CSkinMesh::ColorParts(const std::uint32_t* partColors) {
  if (mSkinned == nullptr || mModel == nullptr || partColors == nullptr) return;
  for (int i = 0; i < mNumVertices; ++i)
    mSkinned[i].color = partColors[mModel->vertices[static_cast<std::size_t>(i)].part];
}

// The span looks straight into the buffer: it shows the latest skinning and must not be used after
// Release or a rebuild.
std::span<const Platform::D3D::Vertex3D> CSkinMesh::GetSkinnedVertices() const {
  if (mSkinned == nullptr) return {};
  return {mSkinned, static_cast<std::size_t>(mNumVertices)};
}

std::span<const std::uint32_t> CSkinMesh::GetIndices() const {
  if (mIndexData == nullptr) return {};
  return {mIndexData, static_cast<std::size_t>(mNumFaces) * 3u};
}

void CSkinMesh::FreeVertDup() {
  delete[] mVertDup.indices;
  mVertDup = VertDupS{};
}

// The new array is made before the old one is freed. A null array or a zero count is stored as no
// duplicates, while the original vertex count is kept either way.
void CSkinMesh::SetVertDup(const VertDupS& dup) {
  if (&dup == &mVertDup) return;
  DWORD* indices = nullptr;
  if (dup.indices != nullptr && dup.duplicates > 0) {
    indices = new DWORD[dup.duplicates];
    std::copy(dup.indices, dup.indices + dup.duplicates, indices);
  }
  FreeVertDup();
  mVertDup.duplicates = indices != nullptr ? dup.duplicates : 0;
  mVertDup.originalVertices = dup.originalVertices;
  mVertDup.indices = indices;
}

HRESULT CSkinMesh::LockVertexBuffer(UINT offset, UINT size, void** data, DWORD flags) {
  return OnHeld(mVertexBuffer0, [&](CVertexBuffer8& buffer) { return buffer.Lock(offset, size, data, flags); });
}

HRESULT CSkinMesh::UnlockVertexBuffer() {
  return OnHeld(mVertexBuffer0, [](CVertexBuffer8& buffer) { return buffer.Unlock(); });
}

HRESULT CSkinMesh::LockIndexBuffer(UINT offset, UINT size, void** data, DWORD flags) {
  return OnHeld(mIndexBuffer, [&](CIndexBuffer8& buffer) { return buffer.Lock(offset, size, data, flags); });
}

HRESULT CSkinMesh::UnlockIndexBuffer() {
  return OnHeld(mIndexBuffer, [](CIndexBuffer8& buffer) { return buffer.Unlock(); });
}

SkinnedMeshC::SkinnedMeshC() = default;

SkinnedMeshC::SkinnedMeshC(const SkinnedMeshC& other) : CDXObject(other) { CopyFrom(other); }

SkinnedMeshC& SkinnedMeshC::operator=(const SkinnedMeshC& other) {
  if (this != &other) {
    FreeOwned();
    CopyFrom(other);
  }
  return *this;
}

SkinnedMeshC::~SkinnedMeshC() { FreeOwned(); }

void SkinnedMeshC::FreeOwned() {
  FreeSubmeshes();
  delete[] mData;
  mData = nullptr;
  mDataSize = 0;
  FreeBones();
}

void SkinnedMeshC::FreeSubmeshes() {
  if (mOwnsSubmeshes && mSubmeshes != nullptr) {
    // Sub-meshes are deleted only when owned, but the array of pointers always belongs to this
    // model.
    for (int i = 0; i < mSubmeshCount; ++i) delete mSubmeshes[i];
  }
  delete[] mSubmeshes;
  mSubmeshes = nullptr;
  mSubmeshCount = 0;
  mCursor = 0;
}

void SkinnedMeshC::FreeBones() {
  delete[] mBoneMatrices;
  mBoneMatrices = nullptr;
  delete[] mBoneOffsets;
  mBoneOffsets = nullptr;
  if (mBoneNames != nullptr) {
    // The names are freed by count, so mBoneCount must still match the array here and is cleared
    // last.
    for (int i = 0; i < mBoneCount; ++i) delete[] mBoneNames[i];
  }
  delete[] mBoneNames;
  mBoneNames = nullptr;
  mBoneCount = 0;
}

void SkinnedMeshC::CopyBoneNames(const char* const* names, int count) {
  mBoneCount = count;
  mBoneNames = new char*[count]();
  for (int i = 0; i < count; ++i) mBoneNames[i] = CopyText(names[i]);
}

// Expects the bone and sub-mesh blocks to be freed or not yet made, as it overwrites those
// pointers without deleting them; assignment calls FreeOwned first for this reason.
void SkinnedMeshC::CopyFrom(const SkinnedMeshC& other) {
  SetData(other.mData, other.mDataSize);
  mBoneCount = other.mBoneCount;
  mBoneMatrices = CopyMatrices(other.mBoneMatrices, other.mBoneCount);
  mBoneOffsets = CopyMatrices(other.mBoneOffsets, other.mBoneCount);
  if (other.mBoneNames != nullptr) CopyBoneNames(other.mBoneNames, other.mBoneCount);
  mSubmeshCount = other.mSubmeshCount;
  mCursor = other.mCursor;
  mOwnsSubmeshes = other.mOwnsSubmeshes;
  if (other.mSubmeshes != nullptr) {
    mSubmeshes = new CSkinMesh*[other.mSubmeshCount]();
    for (int i = 0; i < other.mSubmeshCount; ++i) {
      const CSkinMesh* source = other.mSubmeshes[i];
      // Owned sub-meshes are cloned, which keeps their derived type. Otherwise both models point
      // at the same ones and neither deletes them.
      mSubmeshes[i] = mOwnsSubmeshes && source != nullptr ? source->Clone() : other.mSubmeshes[i];
    }
  }
  mMin = other.mMin;
  mMax = other.mMax;
  mCenter = other.mCenter;
  mRadius = other.mRadius;
  mLefty = other.mLefty;
  mInvertU = other.mInvertU;
}

void SkinnedMeshC::CreateSubmeshes(int count) {
  FreeSubmeshes();
  if (count <= 0) return;
  mSubmeshes = CreateSkinMeshPtr(count);
  // Goes through the virtual factory, so a derived model can fill the array with its own kind of
  // sub-mesh.
  for (int i = 0; i < count; ++i) mSubmeshes[i] = CreateSkinMesh();
  mSubmeshCount = count;
}

// Starts a walk that GetNextSubmesh continues. With three sub-meshes it returns number 0, the next
// two calls return 1 and 2, and later calls return null. The cursor belongs to the model, so two
// walks cannot overlap.
CSkinMesh* SkinnedMeshC::GetFirstSubmesh() {
  mCursor = 1;
  return mSubmeshCount > 0 ? mSubmeshes[0] : nullptr;
}

CSkinMesh* SkinnedMeshC::GetNextSubmesh() {
  CSkinMesh* mesh = GetSubmesh(mCursor);
  ++mCursor;
  // The cursor stays past the end once there, however often it is asked.
  if (mCursor > mSubmeshCount) mCursor = mSubmeshCount;
  return mesh;
}

void SkinnedMeshC::SetBoneNames(const char* const* names, int count) {
  // The old names are freed before the new ones are read, so the argument must not be this model's
  // own name array.
  FreeBones();
  if (count > 0) CopyBoneNames(names, count);
}

// Both arrays are sized by the bone count, so the names must be set first; with no bones both stay
// null.
void SkinnedMeshC::CreateBoneMatrices() {
  delete[] mBoneMatrices;
  delete[] mBoneOffsets;
  mBoneMatrices = nullptr;
  mBoneOffsets = nullptr;
  if (mBoneCount == 0) return;
  mBoneMatrices = new CMatrix4[mBoneCount];
  mBoneOffsets = new CMatrix4[mBoneCount];
  for (int i = 0; i < mBoneCount; ++i) {
    mBoneMatrices[i] = CMatrix4(1);
    mBoneOffsets[i] = CMatrix4(1);
  }
}

void SkinnedMeshC::SetData(const BYTE* data, DWORD size) {
  BYTE* copy = nullptr;
  if (data != nullptr && size > 0) {
    copy = new BYTE[size];
    std::memcpy(copy, data, size);
  }
  // The old block is freed only after the copy, so the source may lie inside the data held now.
  delete[] mData;
  mData = copy;
  mDataSize = copy != nullptr ? size : 0;
}
