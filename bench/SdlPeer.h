#pragma once
// SDL's software renderer as a peer: the segments drawn by SDL_RenderDrawLine into an 8-bit
// 320x200 surface, made once and reused.

#include "bench/Segments.h"

namespace trimensa {

class SdlPeer {
  public:
    SdlPeer();
    ~SdlPeer();
    SdlPeer(const SdlPeer&) = delete;
    SdlPeer& operator=(const SdlPeer&) = delete;
    void draw(const std::vector<Segment>& segments);
    void read(Pixels& pixels) const;  // 0/1 per pixel

  private:
    struct Surface;
    Surface* surface_;
};

}  // namespace trimensa
