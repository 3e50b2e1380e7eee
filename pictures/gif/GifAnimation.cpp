/*
 * Encodes indexed frames into a GIF held in memory, with giflib handing its output to a callback
 * that appends to the writer's string. The first frame opens the file and writes the header,
 * palette and loop extension; later frames are compared with the one before and reduced to the
 * rectangle that differs. A failure is remembered, so later frames are ignored and finish gives
 * nothing.
 */
#include "pictures/gif/GifAnimation.h"

#include <gif_lib.h>

#include <cstring>

namespace trimensa {
namespace {

// giflib is C code, so no exception may pass through it; a failed append becomes a short count
// instead.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::string*>(gif->UserData);
    try {
        bytes->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    } catch (...) {
        return 0;  // giflib takes a short write as the failure it is
    }
    return length;
}

// A colour table of 2, 4, ... 256 entries: as many as GIF allows that hold the palette.
int TableSize(std::size_t colours) {
    int size = 2;
    while (size < static_cast<int>(colours))
        size *= 2;
    return size;
}

class GifWriter final : public Animation {
  public:
    explicit GifWriter(int fps) : fps_(fps) {}
    // Frees giflib's state when finish was not called. Closing may still write through
    // AppendBytes, which works because bytes_ is destroyed after this body has run.
    ~GifWriter() override {
        if (gif_)
            EGifCloseFile(gif_, nullptr);
    }

    void add(const IndexedImage& frame) override {
        if (failed_)
            return;
        if (frames_ == 0) {
            failed_ = !start(frame);
        } else {
            failed_ = !put(frame, ChangedBetween(previous_, frame));
        }
        // The whole frame is kept, not just the rectangle written, since the next comparison needs
        // all its pixels.
        previous_ = frame;
        ++frames_;
    }

    std::optional<std::string> finish() override {
        if (!gif_)
            return std::nullopt;
        // Closing writes the trailer, so it must come before bytes_ is handed over. Clearing gif_
        // then keeps the destructor from closing it again.
        const int closed = EGifCloseFile(gif_, nullptr);
        gif_ = nullptr;
        if (failed_ || closed != GIF_OK)
            return std::nullopt;
        return std::move(bytes_);
    }

  private:
    bool start(const IndexedImage& frame) {
        int error = 0;
        gif_ = EGifOpen(&bytes_, AppendBytes, &error);
        if (!gif_)
            return false;
        EGifSetGifVersion(gif_, true);  // GIF89a: delays and the loop
        // Entries beyond the palette stay zero, filling the table up to its power of two.
        std::vector<GifColorType> colours(TableSize(frame.palette.size()));
        for (std::size_t i = 0; i < frame.palette.size(); ++i)
            colours[i] = {frame.palette[i].r, frame.palette[i].g, frame.palette[i].b};
        ColorMapObject* table = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
        if (!table)
            return false;
        const bool described =
            EGifPutScreenDesc(gif_, frame.width, frame.height, 8, 0, table) == GIF_OK;
        // giflib keeps its own copy of the table, so this one is freed whether or not the
        // descriptor was written.
        GifFreeMapObject(table);
        // The application extension browsers and viewers read the loop from: 0, for ever.
        const unsigned char loop[3] = {1, 0, 0};
        return described && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
               EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_OK &&
               EGifPutExtensionBlock(gif_, 3, loop) == GIF_OK &&
               EGifPutExtensionTrailer(gif_) == GIF_OK &&
               put(frame, {0, 0, frame.width, frame.height});
    }

    // The frame's area over what stays of the frame before.
    bool put(const IndexedImage& frame, ChangedArea area) {
        if (area.width == 0)
            area = {0, 0, 1, 1};  // nothing changed: one pixel, as it was, for the frame's time
        GraphicsControlBlock control{};
        // Leaving the picture in place is what lets the next frame carry its changed rectangle
        // alone.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        // add raises frames_ after this call, so here it is still this frame's index, counted from
        // 0.
        control.DelayTime = FrameCentiseconds(frames_, fps_);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) !=
                GIF_OK ||
            EGifPutImageDesc(gif_, area.left, area.top, area.width, area.height, false, nullptr) !=
                GIF_OK)
            return false;
        row_.resize(static_cast<std::size_t>(area.width));
        for (int y = area.top; y < area.top + area.height; ++y) {
            // EGifPutLine takes a pointer it may write through, so it gets a copy and the caller's
            // frame stays untouched.
            std::memcpy(row_.data(),
                        &frame.indices[static_cast<std::size_t>(y) * frame.width + area.left],
                        row_.size());
            if (EGifPutLine(gif_, row_.data(), area.width) != GIF_OK)
                return false;
        }
        return true;
    }

    int fps_;
    int frames_ = 0;
    bool failed_ = false;
    GifFileType* gif_ = nullptr;
    std::string bytes_;
    IndexedImage previous_;
    std::vector<GifPixelType> row_;
};

}  // namespace

std::unique_ptr<Animation> NewGifAnimation(int fps) {
    return std::make_unique<GifWriter>(fps);
}

// Each delay is the difference of two rounded start times, so rounding errors do not add up. At 12
// a second the starts are 0, 8, 17 and 25, giving 8, 9 and 8. `fps` must not be zero.
int FrameCentiseconds(int frame, int fps) {
    auto at = [fps](int k) { return (k * 100 + fps / 2) / fps; };
    return at(frame + 1) - at(frame);
}

}  // namespace trimensa
