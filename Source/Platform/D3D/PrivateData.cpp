/*
 * Stores a private copy of the caller's bytes under a GUID in an ordered map, with Set replacing,
 * Get copying out and Free erasing.
 */
#include "D3D/PrivateData.h"

#include <cstring>

namespace Platform::D3D {
namespace {

// GUID has no ordering of its own, so its raw bytes serve as the map key.
std::vector<BYTE> TagKey(REFGUID tag) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&tag);
  return std::vector<BYTE>(bytes, bytes + sizeof(GUID));
}

}  // namespace

HRESULT PrivateData::Set(REFGUID tag, const void* data, DWORD size, DWORD flags) {
  // Interface pointers as private data (flag 1) would need a reference of their own.
  if (flags != 0 || (data == nullptr && size != 0)) return D3DERR_INVALIDCALL;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  mData[TagKey(tag)] = std::vector<BYTE>(bytes, bytes + size);
  return D3D_OK;
}

HRESULT PrivateData::Get(REFGUID tag, void* data, DWORD* size) const {
  if (size == nullptr) return D3DERR_INVALIDCALL;
  const auto found = mData.find(TagKey(tag));
  if (found == mData.end()) return D3DERR_NOTFOUND;
  const DWORD stored = static_cast<DWORD>(found->second.size());
  if (data == nullptr) {
    *size = stored;
    return D3D_OK;
  }
  // Nothing is copied into a buffer that is too short; the caller learns the needed size and can
  // call again.
  if (*size < stored) {
    *size = stored;
    return D3DERR_MOREDATA;
  }
  if (stored != 0) std::memcpy(data, found->second.data(), stored);
  *size = stored;
  return D3D_OK;
}

HRESULT PrivateData::Free(REFGUID tag) { return mData.erase(TagKey(tag)) != 0 ? D3D_OK : D3DERR_NOTFOUND; }

}  // namespace Platform::D3D
