/*
 * Creates vertex buffers, index buffers and vertex declarations in ordinary memory, each through a
 * static Create that checks its arguments before allocating, so a refused call leaves the out
 * pointer unwritten. Both buffer classes hand Lock and Unlock to a BufferMemory, which gives out
 * pointers straight into its bytes and counts open locks. A declaration is copied once without its
 * end marker, which GetDeclaration adds again for the caller.
 */
#include "D3D/MemoryBuffers.h"

#include <cstring>
#include <set>
#include <utility>

namespace Platform::D3D {
namespace {

// What every buffer creation checks: the out pointer, the length and the pool.
HRESULT CheckBuffer(UINT length, D3DPOOL pool, const void* out) {
  if (out == nullptr || length == 0 || pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
  if (length > kMostBufferBytes) return D3DERR_OUTOFVIDEOMEMORY;
  return D3D_OK;
}

}  // namespace

// The flags are ignored, so a discard or read-only lock gets the same pointer as a plain one. The
// byte vector keeps its length after construction, so pointers from nested locks stay valid
// together.
HRESULT BufferMemory::Lock(UINT offset, UINT size, void** data, DWORD) {
  if (data == nullptr) return D3DERR_INVALIDCALL;
  const UINT length = Size();
  if (size == 0) {
    if (offset > length) return D3DERR_INVALIDCALL;
  } else if (offset > length || size > length - offset) {
    // Comparing with the room left avoids the wrap that offset + size could have: in 100 bytes,
    // offset 90 with size 20 fails because 20 > 10.
    return D3DERR_INVALIDCALL;
  }
  *data = mBytes.data() + offset;
  ++mLocks;
  return D3D_OK;
}

HRESULT BufferMemory::Unlock() {
  if (mLocks == 0) return D3DERR_INVALIDCALL;
  --mLocks;
  return D3D_OK;
}

HRESULT MemoryVertexBuffer::Create(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer) {
  const HRESULT checked = CheckBuffer(length, pool, buffer);
  if (FAILED(checked)) return checked;
  *buffer = new MemoryVertexBuffer(length, usage, fvf, pool);
  return D3D_OK;
}

HRESULT MemoryVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = D3DVERTEXBUFFER_DESC{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, mUsage, mPool, mMemory.Size(), mFvf};
  return D3D_OK;
}

HRESULT MemoryIndexBuffer::Create(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DIndexBuffer9** buffer) {
  if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
  const HRESULT checked = CheckBuffer(length, pool, buffer);
  if (FAILED(checked)) return checked;
  *buffer = new MemoryIndexBuffer(length, usage, format, pool);
  return D3D_OK;
}

HRESULT MemoryIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = D3DINDEXBUFFER_DESC{mFormat, D3DRTYPE_INDEXBUFFER, mUsage, mPool, mMemory.Size()};
  return D3D_OK;
}

HRESULT MemoryVertexDeclaration::Create(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration) {
  if (elements == nullptr || declaration == nullptr) return D3DERR_INVALIDCALL;
  std::vector<D3DVERTEXELEMENT9> kept;
  std::set<std::pair<BYTE, BYTE>> usages;
  for (UINT i = 0;; ++i) {
    if (i == MAXD3DDECLLENGTH) return D3DERR_INVALIDCALL;  // no end within the longest declaration
    const D3DVERTEXELEMENT9& element = elements[i];
    // The end marker is tested before the range checks, which would otherwise refuse its stream
    // 0xFF.
    if (element.Stream == 0xFF) break;
    // insert reports false for a usage and index pair already seen, so COLOR 0 and COLOR 1 may
    // stand together but two COLOR 0 may not.
    if (element.Stream >= kD3DMaxStreams || element.Type >= D3DDECLTYPE_UNUSED ||
        element.Method > D3DDECLMETHOD_LOOKUPPRESAMPLED || element.Usage > D3DDECLUSAGE_SAMPLE ||
        !usages.insert({element.Usage, element.UsageIndex}).second)
      return D3DERR_INVALIDCALL;
    kept.push_back(element);
  }
  if (kept.empty()) return D3DERR_INVALIDCALL;
  *declaration = new MemoryVertexDeclaration(std::move(kept));
  return D3D_OK;
}

HRESULT MemoryVertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) {
  if (count == nullptr) return D3DERR_INVALIDCALL;
  // The count includes the end marker: a declaration of two elements reports 3. With null elements
  // the call only reports this, so a caller can size its array first.
  const UINT needed = static_cast<UINT>(mElements.size()) + 1;
  if (elements != nullptr) {
    if (*count < needed) return D3DERR_INVALIDCALL;
    std::memcpy(elements, mElements.data(), mElements.size() * sizeof(D3DVERTEXELEMENT9));
    elements[mElements.size()] = D3DDECL_END();
  }
  *count = needed;
  return D3D_OK;
}

}  // namespace Platform::D3D
