/*
 * Manages the memory of skinned meshes: CSkinMesh keeps one submesh's fields and its three buffer
 * objects, and SkinnedMeshC keeps an array of submeshes with the bone data and a raw data block.
 * Copies duplicate the heap arrays, but device buffers are not copied and must be filled again.
 * Submeshes are cloned or shared according to mOwnsSubmeshes, which also decides whether freeing
 * the array deletes them. Bone names set the bone count, so they come before the bone matrices.
 */
#include "model/SkinMesh.h"

#include <algorithm>
#include <cstring>

namespace {

// The caller owns the result and frees it with delete[]. Null stays null, so a bone without a name
// survives copying.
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

// The three buffer objects live as long as the mesh. Release calls through them without a null
// check, so they must exist before anything else runs.
CSkinMesh::CSkinMesh()
    : mVertexBuffer0(new CVertexBuffer8), mVertexBuffer1(new CVertexBuffer8), mIndexBuffer(new CIndexBuffer8) {}

// Delegating first creates the buffer objects that CopyFields releases.
CSkinMesh::CSkinMesh(const CSkinMesh& other) : CSkinMesh() { CopyFields(other); }

CSkinMesh& CSkinMesh::operator=(const CSkinMesh& other) {
  // Copying a mesh onto itself would release its buffers and leave them empty.
  if (this != &other) CopyFields(other);
  return *this;
}

CSkinMesh::~CSkinMesh() {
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
  // The record holds an owned array, so a plain assignment would have two meshes delete the same
  // indices.
  SetVertDup(other.mVertDup);
  mChildIndex = other.mChildIndex;
  mFlags = other.mFlags;
  mType = other.mType;
}

// Empties the buffers but keeps the buffer objects, so the mesh can be filled again afterwards.
void CSkinMesh::Release() {
  mVertexBuffer0->Release();
  mVertexBuffer1->Release();
  mIndexBuffer->Release();
}

void CSkinMesh::InitPointAndFacesCount(int points, int faces) {
  mNumVertices = points;
  mNumFaces = faces;
}

void CSkinMesh::FreeVertDup() {
  delete[] mVertDup.indices;
  mVertDup = VertDupS{};
}

void CSkinMesh::SetVertDup(const VertDupS& dup) {
  // The fields of dup are read again after FreeVertDup, which would already have reset them if dup
  // were this mesh's own record.
  if (&dup == &mVertDup) return;
  DWORD* indices = nullptr;
  if (dup.indices != nullptr && dup.duplicates > 0) {
    indices = new DWORD[dup.duplicates];
    std::copy(dup.indices, dup.indices + dup.duplicates, indices);
  }
  FreeVertDup();
  // The count never claims indices that are not held: a record with 5 duplicates but a null array
  // is stored with 0.
  mVertDup.duplicates = indices != nullptr ? dup.duplicates : 0;
  mVertDup.originalVertices = dup.originalVertices;
  mVertDup.indices = indices;
}

// Locks mVertexBuffer0 only; mVertexBuffer1 is not reached by this pair. Returns E_FAIL while the
// buffer is empty, for example after a copy or Release.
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
    // CopyFrom overwrites the owning pointers without freeing the old arrays, so they have to go
    // first.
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
  // Shared submeshes belong to someone else; only the pointer array is freed for them.
  if (mOwnsSubmeshes && mSubmeshes != nullptr) {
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
    // Needs the old mBoneCount, which is why the count is reset last.
    for (int i = 0; i < mBoneCount; ++i) delete[] mBoneNames[i];
  }
  delete[] mBoneNames;
  mBoneNames = nullptr;
  mBoneCount = 0;
}

void SkinnedMeshC::CopyBoneNames(const char* const* names, int count) {
  mBoneCount = count;
  // The parentheses zero the array. Should a later allocation throw, the unfilled entries are null
  // and FreeBones can still walk the whole count.
  mBoneNames = new char*[count]();
  for (int i = 0; i < count; ++i) mBoneNames[i] = CopyText(names[i]);
}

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
      // An owning copy gets its own clones, since both objects will delete theirs. A non-owning
      // copy shares the pointers.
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
  for (int i = 0; i < count; ++i) mSubmeshes[i] = CreateSkinMesh();
  // The count is set once every slot is filled. A count of zero or less leaves the mesh without
  // submeshes.
  mSubmeshCount = count;
}

// Restarts the walk and leaves the cursor on index 1, the one GetNextSubmesh takes next.
CSkinMesh* SkinnedMeshC::GetFirstSubmesh() {
  mCursor = 1;
  return mSubmeshCount > 0 ? mSubmeshes[0] : nullptr;
}

CSkinMesh* SkinnedMeshC::GetNextSubmesh() {
  // With 3 submeshes, the calls after GetFirstSubmesh ask for indices 1, 2 and 3, and then 3 again
  // each time. The cursor is part of the mesh, so two walks over one mesh disturb each other.
  CSkinMesh* mesh = GetSubmesh(mCursor);
  ++mCursor;
  // The cursor stays past the end once there, however often it is asked.
  if (mCursor > mSubmeshCount) mCursor = mSubmeshCount;
  return mesh;
}

void SkinnedMeshC::SetBoneNames(const char* const* names, int count) {
  // Drops the matrices as well as the names, so CreateBoneMatrices has to be called after this.
  FreeBones();
  if (count > 0) CopyBoneNames(names, count);
}

// Sizes both arrays by the current mBoneCount and discards their earlier contents.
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

// Copies before freeing, so data may point into the block already held. Null data or a size of 0
// clears the block.
void SkinnedMeshC::SetData(const BYTE* data, DWORD size) {
  BYTE* copy = nullptr;
  if (data != nullptr && size > 0) {
    copy = new BYTE[size];
    std::memcpy(copy, data, size);
  }
  delete[] mData;
  mData = copy;
  mDataSize = copy != nullptr ? size : 0;
}
