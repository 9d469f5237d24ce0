/*
 * Keeps global memory blocks in one process-wide map from handle to heap buffer. GlobalAlloc adds
 * an entry, GlobalLock turns a handle into an address, and GlobalFree erases the entry. The map
 * and the lock counts are only touched under the table's mutex, while the size limit is a separate
 * atomic.
 */
#include "Win32/GlobalMemory.h"

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace {

struct Block {
  std::unique_ptr<unsigned char[]> data;
  SIZE_T size = 0;
  int locks = 0;
  bool movable = false;
};

struct Blocks {
  std::mutex mutex;
  std::map<HGLOBAL, Block> blocks;
  // Movable handles are small numbers that no address can be.
  std::uintptr_t nextMovable = 0x100008;
};

Blocks& TheBlocks() {
  static Blocks* blocks = new Blocks;  // kept to process exit: blocks may be freed late
  return *blocks;
}

// The block of a handle, or null with ERROR_INVALID_HANDLE. The caller holds the mutex.
Block* FindBlock(Blocks& b, HGLOBAL memory) {
  auto it = b.blocks.find(memory);
  if (it != b.blocks.end()) return &it->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

std::atomic<SIZE_T> gMemoryLimit{0};

}  // namespace

void Platform::SetGlobalMemoryLimit(SIZE_T bytes) { gMemoryLimit = bytes; }

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  // Copied once, so the zero test and the comparison see the same limit even if another thread
  // changes it.
  const SIZE_T limit = gMemoryLimit;
  if (limit != 0 && bytes > limit) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A request for 0 bytes still gets one byte of storage, while GlobalSize answers 0 for it.
  std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[bytes ? bytes : 1]);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (flags & GMEM_ZEROINIT) std::memset(data.get(), 0, bytes);
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> lock(b.mutex);
  const bool movable = (flags & GMEM_MOVEABLE) != 0;
  // The counter advances before use, so the first movable handle is 0x100010.
  HGLOBAL handle = movable ? reinterpret_cast<HGLOBAL>(b.nextMovable += 8) : static_cast<HGLOBAL>(data.get());
  b.blocks[handle] = Block{std::move(data), bytes, 0, movable};
  return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> lock(b.mutex);
  Block* block = FindBlock(b, memory);
  if (!block) return nullptr;
  // A fixed block's count stays 0, so GlobalUnlock on one answers FALSE with ERROR_NOT_LOCKED.
  if (block->movable) ++block->locks;
  return block->data.get();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> lock(b.mutex);
  Block* block = FindBlock(b, memory);
  if (!block) return FALSE;
  if (block->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  // After two locks, the first unlock leaves 1 and answers TRUE; the second reaches 0 and answers
  // FALSE with NO_ERROR.
  if (--block->locks > 0) return TRUE;
  SetLastError(NO_ERROR);
  return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> lock(b.mutex);
  if (!FindBlock(b, memory)) return memory;
  // Erasing the entry also frees its buffer, so addresses got from GlobalLock end here.
  b.blocks.erase(memory);
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL memory) {
  Blocks& b = TheBlocks();
  std::lock_guard<std::mutex> lock(b.mutex);
  // Searches without FindBlock, so an unknown handle leaves the last error as it was.
  auto it = b.blocks.find(memory);
  return it == b.blocks.end() ? 0 : it->second.size;
}
