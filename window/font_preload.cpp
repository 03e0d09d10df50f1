#include "font_preload.h"

#include <dlfcn.h>

#include <thread>

namespace qv {
namespace {

// Joined at exit at the latest: a thread left running would end the program.
struct Preload {
  std::thread thread;
  ~Preload() { Join(); }
  void Join() {
    if (thread.joinable()) thread.join();
  }
};

Preload& TheFontPreload() {
  static Preload preload;
  return preload;
}

}  // namespace

void StartFontPreload() {
  // Qt loads fontconfig with its GUI library; looking the function up keeps the
  // editor free of a build dependency and of an assumption about Qt's font backend.
  using Init = int (*)();
  const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
  Preload& preload = TheFontPreload();
  if (init != nullptr && !preload.thread.joinable()) preload.thread = std::thread(init);
}

void WaitForFontPreload() { TheFontPreload().Join(); }

}  // namespace qv
