/*
 * Reads the meshes of a 3DS file into one Model. Chunks cuts a run of bytes into chunks, checking
 * each length, and Reader goes down through the editor and object chunks to the meshes, passing
 * over other kinds. Each mesh appends its vertices and faces to the one model that Reader holds,
 * with the mesh's own corner numbers shifted to the model's. Damage met on the way ends the
 * reading with an ExitError; otherwise the finished model goes through WeldVertices.
 */
#include "models/ThreeDsModel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "models/LittleEndian.h"
#include "models/ModelVertices.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

constexpr std::uint16_t mainChunk = 0x4D4D;
constexpr std::uint16_t editorChunk = 0x3D3D;
constexpr std::uint16_t objectChunk = 0x4000;
constexpr std::uint16_t meshChunk = 0x4100;
constexpr std::uint16_t vertexChunk = 0x4110;
constexpr std::uint16_t faceChunk = 0x4120;
// A chunk's head is its id in 2 bytes and its length in 4; the length counts the head as well.
constexpr std::size_t headBytes = 6;
// Chunks inside chunks are read by recursion: a file deeper than this is damaged, not a model.
constexpr int deepest = 64;

[[noreturn]] void Fail(std::string_view what) {
    throw ExitError{std::string(what)};
}

struct Chunk {
    std::uint16_t id;
    std::string_view content;  // after its head
};

// The chunks one after another in `bytes`, each checked against what is there.
class Chunks {
  public:
    explicit Chunks(std::string_view bytes) : bytes_(bytes) {}

    bool next(Chunk& chunk) {
        if (bytes_.size() < headBytes)
            return false;  // a few bytes of padding at a chunk's end are no chunk
        const std::uint32_t length = Little<std::uint32_t>(bytes_.data() + 2);
        // A length under 6 would make the subtraction below wrap round, and a length of 0 would
        // leave next() at the same place for good.
        if (length < headBytes || length > bytes_.size())
            Fail(
                "a chunk runs past the end of the one that holds it: the file is cut short or "
                "damaged");
        chunk = {Little<std::uint16_t>(bytes_.data()),
                 bytes_.substr(headBytes, length - headBytes)};
        bytes_.remove_prefix(length);
        return true;
    }

  private:
    std::string_view bytes_;
};

class Reader {
  public:
    Model read(std::string_view bytes) {
        Chunks top(bytes);
        Chunk main{};
        // Only the first chunk is read; bytes after the main chunk are not looked at.
        if (!top.next(main) || main.id != mainChunk)
            Fail("it does not start with a 3DS file's main chunk");
        inside(main.content, 0);
        if (model_.faces.empty())
            Fail("it holds no object with triangles");
        // The model is moved out, so a Reader serves for one file.
        return WeldVertices(std::move(model_));
    }

  private:
    // The chunks that lead to meshes: the main chunk, the editor's, the objects'.
    void inside(std::string_view content, int depth) {
        // The main chunk's content is depth 0, so depth 64 is still read and 65 is refused. This
        // bounds the stack that a file can make the recursion use.
        if (depth > deepest)
            Fail("its chunks are nested too deep");
        Chunks chunks(content);
        Chunk chunk{};
        while (chunks.next(chunk)) {
            switch (chunk.id) {
                case editorChunk:
                    inside(chunk.content, depth + 1);
                    break;
                case objectChunk: {
                    // An object's content begins with its name, ended by a zero byte; its chunks
                    // start right after that.
                    const std::size_t nameEnd = chunk.content.find('\0');
                    if (nameEnd == std::string_view::npos)
                        Fail("an object's name does not end");
                    inside(chunk.content.substr(nameEnd + 1), depth + 1);
                    break;
                }
                case meshChunk:
                    mesh(chunk.content);
                    break;
                default:
                    break;  // lights, cameras, materials, the keyframer
            }
        }
    }

    void mesh(std::string_view content) {
        // Taken before this mesh adds its vertices, so it is the number of those from earlier
        // meshes, the shift for this mesh's corners.
        const auto first = static_cast<int>(model_.vertices.size());
        std::size_t count = 0;
        bool haveVertices = false;
        Chunks chunks(content);
        Chunk chunk{};
        while (chunks.next(chunk)) {
            if (chunk.id == vertexChunk) {
                // `first` and `count` describe a single unbroken run of vertices, so a second list
                // would not fit them.
                if (haveVertices)
                    Fail("a mesh has two lists of vertices");
                haveVertices = true;
                count = vertices(chunk.content);
            } else if (chunk.id == faceChunk) {
                // Corners are checked against `count`, which is known only once the vertices are
                // read.
                if (!haveVertices)
                    Fail("a mesh's triangles come before its vertices");
                triangles(chunk.content, first, count);
            }
        }
    }

    std::size_t vertices(std::string_view content) {
        if (content.size() < 2)
            Fail("a list of vertices is cut short");
        const std::size_t count = Little<std::uint16_t>(content.data());
        // Two bytes of count, then 12 for each vertex. The count has 16 bits, so the sum stays
        // under 800,000 and cannot overflow.
        if (2 + count * 12 > content.size())
            Fail("a list of vertices ends before all its vertices");
        const char* at = content.data() + 2;
        for (std::size_t i = 0; i < count; ++i, at += 12) {
            const Vertex v{LittleFloat(at), LittleFloat(at + 4), LittleFloat(at + 8)};
            if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                Fail("a vertex is not a finite number");
            model_.vertices.push_back(v);
        }
        return count;
    }

    void triangles(std::string_view content, int first, std::size_t count) {
        if (content.size() < 2)
            Fail("a list of triangles is cut short");
        const std::size_t triangles = Little<std::uint16_t>(content.data());
        // A triangle takes 8 bytes: three corners of 2 bytes, then 2 more that are passed over.
        if (2 + triangles * 8 > content.size())
            Fail("a list of triangles ends before all its triangles");
        const char* at = content.data() + 2;
        for (std::size_t t = 0; t < triangles; ++t, at += 8) {
            for (int c = 0; c < 3; ++c) {
                const std::uint16_t corner = Little<std::uint16_t>(at + 2 * c);
                // Corners count from 0 within the mesh, so `count` itself is already outside; the
                // message adds 1 to count from 1.
                if (corner >= count) {
                    Fail(Concat({"a triangle names vertex ", std::to_string(corner + 1),
                                 " of a mesh of ", std::to_string(count)}));
                }
                // Faces number vertices from 1 over the whole model: after 8 vertices of earlier
                // meshes, corner 0 becomes 8 + 0 + 1 = 9.
                model_.faces.addCorner(first + corner + 1);
            }
            model_.faces.closeWithoutRepeats();
        }
    }

    Model model_;
};

}  // namespace

Model ReadThreeDs(std::string_view bytes) {
    return Reader().read(bytes);
}

}  // namespace trimensa
