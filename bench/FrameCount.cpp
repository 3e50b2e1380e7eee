// Preloaded into the program by bench/window.py: counts the frames the window sends to the
// display and those identical to the frame before, and writes both to the file named by
// TRIMENSA_FRAME_COUNT when the program ends (-1 identical when the frames went through an SDL
// renderer, whose picture it cannot read). Not linked into anything.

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

    void count(SDL_Window* window) {
        using Surface = SDL_Surface* (*)(SDL_Window*);
        static auto surfaceOf =
            reinterpret_cast<Surface>(dlsym(RTLD_DEFAULT, "SDL_GetWindowSurface"));
        SDL_Surface* surface = surfaceOf != nullptr ? surfaceOf(window) : nullptr;
        ++frames;
        if (surface == nullptr)
            return;
        const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
        const std::size_t size = static_cast<std::size_t>(surface->pitch) * surface->h;
        if (last.size() == size && std::memcmp(last.data(), pixels, size) == 0)
            ++identical;
        last.assign(pixels, pixels + size);
    }
};

Counts counts;

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    counts.count(window);
    return next(window);
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
    static auto next =
        Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    counts.count(window);
    return next(window, rects, n);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    ++counts.frames;
    counts.rendered = true;
    next(renderer);
}
