/*
 * Finds the SDL module at run time and loads it, so that the program can start without it. The
 * path is chosen first, then the file is checked, loaded and matched to this build; each failure
 * gives nullptr and a message. An accepted module is not unloaded here, which keeps the returned
 * pointer valid.
 */
#include "sdl_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "screen/printable.h"

namespace tarn {

namespace {

// readlink adds no ending zero and cuts a long path silently, so a full buffer counts as failure.
// /opt/game/bin/play gives /opt/game/bin.
std::string programFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || length >= static_cast<ssize_t>(sizeof path)) return {};
  const std::string_view whole(path, static_cast<size_t>(length));
  return std::string(whole.substr(0, whole.rfind('/')));
}

// A FIFO or a device under the module's name would hold dlopen's read.
bool isRegularFile(const std::string& file, std::string& error) {
  // O_NONBLOCK keeps this open from itself waiting on a FIFO, and O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    error = printableText(file, 300) + ": " + std::strerror(errno);
    return false;
  }
  struct stat status {};
  const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  close(descriptor);
  if (!regular) error = printableText(file, 300) + " is not a regular file";
  return regular;
}

}  // namespace

const SdlModule* loadSdlModuleFrom(const std::string& file, std::string& error) {
  if (!isRegularFile(file, error)) return nullptr;
  // RTLD_NOW makes a missing symbol fail here, with a message, and not at some later call.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = printableText(reason != nullptr ? reason : file, 400);
    return nullptr;
  }
  using Entry = const SdlModule* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, sdlModuleEntry));
  const SdlModule* module = entry != nullptr ? entry() : nullptr;
  // The stamp is compared before the module is handed out, since another build's table could be
  // laid out differently.
  if (module == nullptr || module->stamp != sdlModuleStamp) {
    dlclose(handle);  // nothing of it was made yet
    error = printableText(file, 300) + " is not the module of this build";
    return nullptr;
  }
  return module;
}

const SdlModule* loadSdlModule(std::string& error) {
  if (!TARNWICK_HAS_SDL) {
    error = "this build has neither a window nor sound (it was built without SDL)";
    return nullptr;
  }
  const std::string folder = programFolder();
  for (const std::string& place : {folder, folder + "/" + TARNWICK_MODULE_FROM_PROGRAM}) {
    const std::string file = place + "/" + sdlModuleFile;
    // The first file that exists decides: if it fails to load, the second place is not tried, and
    // the message is about that file.
    if (access(file.c_str(), F_OK) == 0) return loadSdlModuleFrom(file, error);
  }
  error = std::string(sdlModuleFile) + " is neither beside the program nor in " +
          printableText(folder + "/" + TARNWICK_MODULE_FROM_PROGRAM, 300);
  return nullptr;
}

}  // namespace tarn
