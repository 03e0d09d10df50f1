#include "heap_prefault.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

namespace qv {
namespace {

constexpr size_t kPrefaultBytes = size_t{2} << 20;
// Blocks up to this size come from the heap instead of fresh mappings of their
// own, so the backing store lands in the touched memory; and up to twice this
// much freed memory stays in the process instead of going back and being
// faulted in again.
constexpr int kHeapBlockLimit = 8 << 20;

struct Prefault {
  void* block = nullptr;
  std::thread toucher;

  ~Prefault() { Finish(); }
  void Finish() {
    if (toucher.joinable()) toucher.join();
    std::free(block);
    block = nullptr;
  }
};

Prefault& ThePrefault() {
  static Prefault prefault;
  return prefault;
}

}  // namespace

void StartHeapPrefault() {
  Prefault& prefault = ThePrefault();
  if (prefault.block != nullptr) return;
  mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
  mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlockLimit);
  prefault.block = std::malloc(kPrefaultBytes);
  if (prefault.block == nullptr) return;
  try {
    prefault.toucher =
        std::thread([block = prefault.block] { std::memset(block, 0, kPrefaultBytes); });
  } catch (const std::system_error&) {
    // No second thread: the main thread takes the faults as it goes, as before.
  }
}

void FinishHeapPrefault() { ThePrefault().Finish(); }

}  // namespace qv
