#pragma once
// Vertex buffers, index buffers and vertex declarations that live in memory: what the device
// makes for the program's geometry. The renderer reads a buffer's bytes when it draws from it and
// hands the vertices to the GL device; nothing is kept on the video device between draws.
#include <utility>
#include <vector>

#include "D3D/D3D9Geometry.h"
#include "D3D/D3D9Interfaces.h"
#include "D3D/DeviceObject.h"
#include "D3D/PrivateData.h"

namespace Platform::D3D {

// The largest buffer the device makes: far above any mesh of the game, and a length read from a
// damaged file cannot take the machine's memory.
constexpr UINT kMostBufferBytes = 64u << 20;

// The resource members every buffer shares: tagged private data and a priority.
template <class Interface>
class MemoryResource : public DeviceObject<Interface> {
 public:
  HRESULT SetPrivateData(REFGUID tag, const void* data, DWORD size, DWORD flags) override {
    return mPrivateData.Set(tag, data, size, flags);
  }
  HRESULT GetPrivateData(REFGUID tag, void* data, DWORD* size) override { return mPrivateData.Get(tag, data, size); }
  HRESULT FreePrivateData(REFGUID tag) override { return mPrivateData.Free(tag); }
  DWORD SetPriority(DWORD priority) override {
    const DWORD previous = mPriority;
    mPriority = priority;
    return previous;
  }
  DWORD GetPriority() override { return mPriority; }
  void PreLoad() override {}

 private:
  DWORD mPriority = 0;
  PrivateData mPrivateData;
};

// The bytes of a buffer and its locks. Locks nest; each is within the buffer.
class BufferMemory {
 public:
  explicit BufferMemory(UINT length) : mBytes(length, 0) {}
  // Offset and size 0 lock the whole buffer; size 0 alone locks from the offset to the end.
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
  HRESULT Unlock();
  const BYTE* Bytes() const { return mBytes.data(); }
  UINT Size() const { return static_cast<UINT>(mBytes.size()); }
  bool IsLocked() const { return mLocks > 0; }

 private:
  std::vector<BYTE> mBytes;
  UINT mLocks = 0;
};

class MemoryVertexBuffer final : public MemoryResource<IDirect3DVertexBuffer9> {
 public:
  // D3DERR_INVALIDCALL for a length of 0, a null out pointer or the scratch pool;
  // D3DERR_OUTOFVIDEOMEMORY beyond kMostBufferBytes.
  static HRESULT Create(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer);

  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override {
    return mMemory.Lock(offset, size, data, flags);
  }
  HRESULT Unlock() override { return mMemory.Unlock(); }
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }

 private:
  MemoryVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
      : mMemory(length), mUsage(usage), mFvf(fvf), mPool(pool) {}

  BufferMemory mMemory;
  DWORD mUsage;
  DWORD mFvf;
  D3DPOOL mPool;
};

class MemoryIndexBuffer final : public MemoryResource<IDirect3DIndexBuffer9> {
 public:
  // As a vertex buffer; the format is D3DFMT_INDEX16 or D3DFMT_INDEX32.
  static HRESULT Create(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer9** buffer);

  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override {
    return mMemory.Lock(offset, size, data, flags);
  }
  HRESULT Unlock() override { return mMemory.Unlock(); }
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }

 private:
  MemoryIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
      : mMemory(length), mUsage(usage), mFormat(format), mPool(pool) {}

  BufferMemory mMemory;
  DWORD mUsage;
  D3DFORMAT mFormat;
  D3DPOOL mPool;
};

class MemoryVertexDeclaration final : public DeviceObject<IDirect3DVertexDeclaration9> {
 public:
  // The elements up to their end (at most MAXD3DDECLLENGTH with it). D3DERR_INVALIDCALL for no
  // end, no element, a stream, type, method or usage out of range, or a usage given twice.
  static HRESULT Create(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration);

  HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) override;
  // The elements without their end.
  const std::vector<D3DVERTEXELEMENT9>& Elements() const { return mElements; }

 private:
  explicit MemoryVertexDeclaration(std::vector<D3DVERTEXELEMENT9> elements) : mElements(std::move(elements)) {}

  std::vector<D3DVERTEXELEMENT9> mElements;
};

}  // namespace Platform::D3D
