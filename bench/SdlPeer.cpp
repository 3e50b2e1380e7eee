/*
 * Draws segments through SDL's software renderer into a paletted surface it owns, then turns
 * palette indices into 0/1 pixels. Each draw() wipes the surface first, so read() gives the last
 * list of segments alone. The same surface and renderer serve every call until the destructor.
 */
#include "bench/SdlPeer.h"

#include <SDL.h>

namespace trimensa {

struct SdlPeer::Surface {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

SdlPeer::SdlPeer() : surface_(new Surface) {
    surface_->surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 8, SDL_PIXELFORMAT_INDEX8);
    // Index 0 black, every other white: white maps to index 1.
    SDL_Color colours[256];
    for (SDL_Color& c : colours)
        c = {255, 255, 255, 255};
    colours[0] = {0, 0, 0, 255};
    SDL_SetPaletteColors(surface_->surface->format->palette, colours, 0, 256);
    surface_->renderer = SDL_CreateSoftwareRenderer(surface_->surface);
}

// The renderer draws into the surface, so it is destroyed before the surface is freed.
SdlPeer::~SdlPeer() {
    SDL_DestroyRenderer(surface_->renderer);
    SDL_FreeSurface(surface_->surface);
    delete surface_;
}

void SdlPeer::draw(const std::vector<Segment>& segments) {
    SDL_Renderer* renderer = surface_->renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    for (const Segment& s : segments)
        SDL_RenderDrawLine(renderer, s.x0, s.y0, s.x1, s.y1);
    // SDL may queue the lines; the flush carries them out, so that read() finds them in the
    // surface's memory.
    SDL_RenderFlush(renderer);
}

void SdlPeer::read(Pixels& pixels) const {
    const SDL_Surface* surface = surface_->surface;
    const auto* data = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
            pixels[y * 320 + x] = data[y * surface->pitch + x] != 0 ? 1 : 0;
    }
}

}  // namespace trimensa
