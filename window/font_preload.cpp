#include "font_preload.h"

#include <dlfcn.h>

#include <QFontDatabase>
#include <QStringList>
#include <future>
#include <thread>

namespace qv {
namespace {

// Joined at exit at the latest: a thread left running would end the program.
struct Preload {
  std::thread thread;
  std::promise<bool> application;  // whether the thread may go on to Qt's font database
  bool told = false;

  ~Preload() { Join(); }
  void Tell(bool hasApplication) {
    if (told) return;
    told = true;
    application.set_value(hasApplication);
  }
  void Join() {
    Tell(false);
    if (thread.joinable()) thread.join();
  }
};

Preload& TheFontPreload() {
  static Preload preload;
  return preload;
}

}  // namespace

void StartFontPreload() {
  Preload& preload = TheFontPreload();
  if (preload.thread.joinable() || preload.told) return;
  // Qt loads fontconfig with its GUI library; looking the function up keeps the
  // editor free of a build dependency and of an assumption about Qt's font backend.
  using Init = int (*)();
  const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
  preload.thread = std::thread([init, application = preload.application.get_future()]() mutable {
    if (init != nullptr) init();
    if (application.get()) QFontDatabase::families();
  });
}

void PreloadFontDatabase() {
  Preload& preload = TheFontPreload();
  if (preload.thread.joinable()) preload.Tell(true);
}

void WaitForFontPreload() { TheFontPreload().Join(); }

}  // namespace qv
