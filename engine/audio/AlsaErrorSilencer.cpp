#include "engine/audio/AlsaErrorSilencer.h"

#include <dlfcn.h>

namespace engine {

namespace {
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(ErrorHandler handler);

void Quiet(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

bool AlsaErrorSilencer::Install() {
  static bool installed = false;
  if (installed) return true;
  // Kept loaded for the life of the process: SDL opens this same library
  // again and shares the handler set here.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return false;
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (!set) return false;
  installed = set(&Quiet) == 0;
  return installed;
}

}  // namespace engine
