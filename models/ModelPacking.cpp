/*
 * Turns a model into one flat string of bytes and back. The writer and the unpacker go through the
 * same fields in the same order with the same widths, so a change to one needs the same change to
 * the other. Numbers are copied as they lie in memory, so both ends must share a byte order.
 * Unpacking checks each count against the bytes left before using it, then refuses non-finite
 * vertices and welds the rest.
 */
#include "models/ModelPacking.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "models/ModelVertices.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

template <typename T>
void Put(std::string& bytes, T value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof value);
}

// Reads back what PackedModel wrote.
class Unpacker {
  public:
    explicit Unpacker(std::string_view bytes) : bytes_(bytes) {}

    Model model() {
        Model model;
        const auto up = take<std::uint8_t>();
        if (up > 3)
            fail();
        // 0 stands for no stated axis, so the axes are shifted by one: z, which is 2, travels as
        // 3.
        if (up > 0)
            model.statedUp = static_cast<UpAxis>(up - 1);
        const auto vertices = take<std::uint64_t>();
        // Dividing what is left, rather than multiplying the count, keeps a huge count from
        // overflowing past the check.
        if (vertices > left() / sizeof(Vertex))
            fail();
        model.vertices.resize(vertices);
        if (vertices > 0)  // an empty vector's data may be no address at all
            std::memcpy(model.vertices.data(), bytes_.data() + at_, vertices * sizeof(Vertex));
        at_ += vertices * sizeof(Vertex);
        const auto faces = take<std::uint64_t>();
        // A face takes at least the 4 bytes of its corner count, so this bounds the loop.
        if (faces > left() / 4)
            fail();
        for (std::uint64_t f = 0; f < faces; ++f) {
            const auto corners = take<std::uint32_t>();
            if (corners > left() / 4)
                fail();
            for (std::uint32_t i = 0; i < corners; ++i)
                model.faces.addCorner(corner(vertices));
            // A face left with fewer than three corners is dropped here, so the model may hold
            // fewer faces than were packed.
            model.faces.closeWithoutRepeats();
        }
        const auto lines = take<std::uint64_t>();
        if (lines > left() / 8)
            fail();
        for (std::uint64_t n = 0; n < lines; ++n) {
            // Read in its own statement, since the order in which a call's arguments are evaluated
            // is not fixed.
            const int from = corner(vertices);
            model.addLine(from, corner(vertices), false);
        }
        if (left() != 0)
            fail();
        return model;
    }

    struct Damaged {};

  private:
    [[noreturn]] static void fail() { throw Damaged{}; }
    std::size_t left() const { return bytes_.size() - at_; }

    template <typename T>
    T take() {
        if (left() < sizeof(T))
            fail();
        T value;
        // Copied, not cast, because the one-byte axis leaves the later numbers unaligned.
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

    int corner(std::uint64_t vertices) {
        const auto n = take<std::int32_t>();
        if (n < 1 || static_cast<std::uint64_t>(n) > vertices)
            fail();
        return n;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

// One triangle on three vertices, with no lines, takes 78 bytes: 2 + 8 + 36 + 8 + 16 + 8. Which
// lines are face edges is not packed.
std::string PackedModel(const Model& model) {
    std::string bytes = "M";
    Put<std::uint8_t>(bytes, model.statedUp ? static_cast<std::uint8_t>(*model.statedUp) + 1 : 0);
    Put<std::uint64_t>(bytes, model.vertices.size());
    for (const Vertex& v : model.vertices) {
        for (const float c : v)
            Put<float>(bytes, c);
    }
    Put<std::uint64_t>(bytes, model.faces.size());
    for (const std::span<const int> face : model.faces) {
        Put<std::uint32_t>(bytes, static_cast<std::uint32_t>(face.size()));
        for (const int corner : face)
            Put<std::int32_t>(bytes, corner);
    }
    Put<std::uint64_t>(bytes, model.lines.size());
    for (const auto& [from, to] : model.lines) {
        Put<std::int32_t>(bytes, from);
        Put<std::int32_t>(bytes, to);
    }
    return bytes;
}

std::string PackedError(std::string_view message) {
    return "E" + std::string(message);
}

Model UnpackedModel(std::string_view bytes, const std::string& damaged) {
    if (bytes.starts_with("E")) {
        std::string message(bytes.substr(1));
        for (char& c : message) {
            // The cast keeps UTF-8 bytes above 7F from counting as negative and being blanked.
            if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
                c = ' ';
        }
        throw ExitError{message.empty() ? damaged : message};
    }
    if (!bytes.starts_with("M"))
        throw ExitError{damaged};
    Model model;
    try {
        model = Unpacker(bytes.substr(1)).model();
    } catch (const Unpacker::Damaged&) {
        throw ExitError{damaged};
    }
    for (const Vertex& v : model.vertices) {
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
            throw ExitError{"a vertex is not a finite point"};
    }
    return WeldVertices(std::move(model));
}

}  // namespace trimensa
