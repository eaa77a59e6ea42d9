/*
 * Takes large pixel blocks straight from the kernel on Linux and the rest from the ordinary
 * allocators. AllocatePixels returns a buffer whose deleter carries the byte count, because the
 * size alone decides between munmap and free. MapSdlPixelMemory puts wrappers over SDL's memory
 * functions; SDL frees by pointer alone, so the wrappers keep a locked list of the blocks they
 * mapped.
 */
#include "engine/render/PixelMemory.h"

#include <SDL_stdinc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {
namespace {

constexpr size_t kMappedFrom = size_t{1} << 20;
constexpr size_t kHugePage = size_t{2} << 20;

// Rounds up to a multiple of 2 MB, 3 MB becoming 4 MB; the mask works because kHugePage is a power
// of two. Unmapping must round the same byte count again.
size_t MappedSize(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

// Allocation and PixelFree both ask this, so it must give the same answer for the same size
// throughout a run.
bool Mapped(size_t bytes) {
#if defined(__linux__)
  return bytes >= kMappedFrom;
#else
  (void)bytes;
  return false;
#endif
}

// A 2 MB-aligned anonymous mapping (zero-filled by the kernel as it is touched).
void* MapAligned(size_t bytes) {
#if defined(__linux__)
  const size_t size = MappedSize(bytes);
  // mmap promises only page alignment, so 2 MB extra is mapped and the ends trimmed: a base at 5
  // MB starts the block at 6 MB, with 1 MB returned in front and 1 MB behind.
  void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto base = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t start = (base + kHugePage - 1) & ~(kHugePage - 1);
  const size_t head = start - base;
  if (head) munmap(raw, head);
  if (kHugePage - head) munmap(reinterpret_cast<void*>(start + size), kHugePage - head);
  madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);  // a hint: refused is fine
  return reinterpret_cast<void*>(start);
#else
  (void)bytes;
  return nullptr;
#endif
}

// SDL's memory functions as they were, and the large blocks handed out in their place.
struct SdlMemory {
  SDL_malloc_func malloc = nullptr;
  SDL_calloc_func calloc = nullptr;
  SDL_realloc_func realloc = nullptr;
  SDL_free_func free = nullptr;
  std::mutex mutex;
  std::vector<std::pair<void*, size_t>> mapped;
  std::atomic<size_t> mappedCount{0};
};

SdlMemory& Sdl() {
  static SdlMemory memory;
  return memory;
}

void* MapForSdl(size_t bytes) {
  void* p = MapAligned(bytes);
  if (!p) return nullptr;
  SdlMemory& m = Sdl();
  std::lock_guard lock(m.mutex);
  m.mapped.emplace_back(p, bytes);
  m.mappedCount = m.mapped.size();
  return p;
}

// The size of a block this file mapped for SDL, removed from the list; 0 for any other block.
size_t TakeMapped(void* p, bool remove) {
  SdlMemory& m = Sdl();
  // Skips the lock while nothing is mapped. A mapped block handed over properly between threads
  // keeps the count above zero until it is freed.
  if (m.mappedCount.load(std::memory_order_relaxed) == 0) return 0;
  std::lock_guard lock(m.mutex);
  auto it = std::find_if(m.mapped.begin(), m.mapped.end(), [p](const auto& e) { return e.first == p; });
  if (it == m.mapped.end()) return 0;
  const size_t bytes = it->second;
  if (remove) {
    m.mapped.erase(it);
    m.mappedCount = m.mapped.size();
  }
  return bytes;
}

void* SDLCALL SdlMalloc(size_t bytes) {
  if (Mapped(bytes))
    if (void* p = MapForSdl(bytes)) return p;
  // Also the fallback when mapping fails; such a block is not in the list, so SdlFree returns it
  // to the same allocator.
  return Sdl().malloc(bytes);
}

void* SDLCALL SdlCalloc(size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) return nullptr;
  if (Mapped(count * size))
    if (void* p = MapForSdl(count * size)) return p;  // fresh pages are zero
  return Sdl().calloc(count, size);
}

void SDLCALL SdlFree(void* p) {
  if (!p) return;
#if defined(__linux__)
  // The entry leaves the list before munmap; otherwise another thread could be given the same
  // address and list it twice.
  if (const size_t bytes = TakeMapped(p, true)) {
    munmap(p, MappedSize(bytes));
    return;
  }
#endif
  Sdl().free(p);
}

void* SDLCALL SdlRealloc(void* p, size_t bytes) {
  const size_t old = p ? TakeMapped(p, false) : 0;
  // A block from SDL's former allocator stays there even when it grows past 1 MB.
  if (!old) return p ? Sdl().realloc(p, bytes) : SdlMalloc(bytes);
  void* moved = SdlMalloc(bytes);
  // The old block is released only after the copy, so a failed request leaves it intact, as
  // realloc requires.
  if (!moved) return nullptr;
  std::memcpy(moved, p, std::min(old, bytes));
  SdlFree(p);
  return moved;
}

}  // namespace

void MapSdlPixelMemory() {
  if (!Mapped(kMappedFrom)) return;
  static std::once_flag once;
  std::call_once(once, [] {
    SdlMemory& m = Sdl();
    // The originals must be fetched first: the wrappers call them, and fetching afterwards would
    // make the wrappers call themselves.
    SDL_GetMemoryFunctions(&m.malloc, &m.calloc, &m.realloc, &m.free);
    SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree);
  });
}

void PixelFree::operator()(std::uint32_t* pixels) const {
  if (!pixels) return;
#if defined(__linux__)
  if (Mapped(bytes_)) {
    munmap(pixels, MappedSize(bytes_));
    return;
  }
#endif
  std::free(pixels);
}

PixelBuffer AllocatePixels(size_t count, bool zeroed) {
  // Rejects counts whose byte size would overflow.
  if (count == 0 || count > SIZE_MAX / 4) return {};
  const size_t bytes = count * 4;
  // Mapped blocks are zero either way, so zeroed matters only for the heap.
  void* p = Mapped(bytes) ? MapAligned(bytes) : zeroed ? std::calloc(count, 4) : std::malloc(bytes);
  return PixelBuffer(static_cast<std::uint32_t*>(p), PixelFree(bytes));
}

}  // namespace engine
