#pragma once
// libgd as a peer: the segments drawn by gdImageLine into a 320x200 palette image, made once and
// reused, cleared with memset.

#include "bench/Segments.h"

namespace trimensa {

class GdPeer {
  public:
    GdPeer();
    ~GdPeer();
    GdPeer(const GdPeer&) = delete;
    GdPeer& operator=(const GdPeer&) = delete;
    void draw(const std::vector<Segment>& segments);
    void read(Pixels& pixels) const;  // 0/1 per pixel

  private:
    struct Image;
    Image* image_;
};

}  // namespace trimensa
