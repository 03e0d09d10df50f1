#include "heap_prefault.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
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

// Joined at exit at the latest: a thread left running would end the program.
struct Toucher {
  std::thread thread;
  ~Toucher() {
    if (thread.joinable()) thread.join();
  }
};

}  // namespace

void StartHeapPrefault() {
  static Toucher toucher;
  if (toucher.thread.joinable()) return;
  mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
  mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlockLimit);
  void* block = std::malloc(kPrefaultBytes);
  if (block == nullptr) return;
  try {
    toucher.thread = std::thread([block] {
      // A write to each page; volatile, as stores just before a free are otherwise dead.
      const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
      auto* bytes = static_cast<volatile char*>(block);
      for (size_t at = 0; at < kPrefaultBytes; at += page) bytes[at] = 0;
      std::free(block);
    });
  } catch (const std::system_error&) {
    std::free(block);  // no second thread: the main thread takes the faults as it goes
  }
}

}  // namespace qv
