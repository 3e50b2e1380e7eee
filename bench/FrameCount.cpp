// Preloaded into the program by bench/window.py: counts the frames the window sends to the
// display and those identical to the frame before, and writes both to the file named by
// TRIMENSA_FRAME_COUNT when the program ends (-1 identical when the frames went through an SDL
// renderer, whose picture it cannot read). Not linked into anything.
//
// The window is a module the program opens with its own (local) scope, so its SDL library is not
// in the global one, where RTLD_NEXT looks: the real functions are then looked up in that library.

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Counts {
    long frames = 0;
    long identical = 0;
    bool rendered = false;
    std::vector<unsigned char> last;

    ~Counts() {
        if (const char* file = std::getenv("TRIMENSA_FRAME_COUNT")) {
            if (FILE* out = std::fopen(file, "w")) {
                std::fprintf(out, "%ld %ld\n", frames, rendered ? -1 : identical);
                std::fclose(out);
            }
        }
    }

    void count(SDL_Window* window);
};

Counts counts;

// The SDL library the window's module loaded (its soname, which every SDL 2 build keeps).
void* LoadedSdl() {
    static void* library = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library;
}

template <typename Function>
Function Real(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr && LoadedSdl() != nullptr)
        found = dlsym(LoadedSdl(), name);
    if (found == nullptr) {
        std::fprintf(stderr, "frame counter: no %s in the loaded SDL library\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

void Counts::count(SDL_Window* window) {
    static auto surfaceOf = Real<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    SDL_Surface* surface = surfaceOf(window);
    ++frames;
    if (surface == nullptr)
        return;
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    const std::size_t size = static_cast<std::size_t>(surface->pitch) * surface->h;
    if (last.size() == size && std::memcmp(last.data(), pixels, size) == 0)
        ++identical;
    last.assign(pixels, pixels + size);
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto next = Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    counts.count(window);
    return next(window);
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
    static auto next =
        Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    counts.count(window);
    return next(window, rects, n);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto next = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    ++counts.frames;
    counts.rendered = true;
    next(renderer);
}
