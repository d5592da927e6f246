#include "platform/input/sdl_library.h"

#include <dlfcn.h>

#include <atomic>

namespace sc {
namespace {

constexpr const char* kLibraryFile = "libSDL2-2.0.so.0";

struct Loaded {
    SdlLibrary library;
    std::string problem;  // empty once every function was found
};

Loaded Load() {
    Loaded loaded;
    void* handle = ::dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        loaded.problem = std::string("cannot open ") + kLibraryFile + " (" + (why ? why : "?") + ")";
        return loaded;
    }
    // The library stays open for the rest of the process: SDL keeps threads and handlers.
#define SC_SDL_RESOLVE(name)                                                                  \
    loaded.library.name =                                                                     \
        reinterpret_cast<decltype(&::SDL_##name)>(::dlsym(handle, "SDL_" #name));             \
    if (!loaded.library.name && loaded.problem.empty())                                       \
        loaded.problem = std::string(kLibraryFile) + " has no SDL_" #name;
    SC_SDL_FUNCTIONS(SC_SDL_RESOLVE)
#undef SC_SDL_RESOLVE
    return loaded;
}

const Loaded& Library() {
    static const Loaded loaded = Load();
    return loaded;
}

std::atomic<bool> g_opened{false};  // set by whichever thread opens the library first

}  // namespace

const SdlLibrary* SdlLibrary::Open(std::string& problem) {
    const Loaded& loaded = Library();
    if (!loaded.problem.empty()) {
        problem = loaded.problem;
        return nullptr;
    }
    g_opened = true;
    return &loaded.library;
}

const SdlLibrary* SdlLibrary::Opened() { return g_opened ? &Library().library : nullptr; }

}  // namespace sc
