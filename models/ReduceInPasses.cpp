#include "models/ReduceInPasses.h"

namespace trimensa {

namespace {

// Triangles over only the vertices they use, and the number each of those had before.
struct CompactTriangles {
    TriangleIndices triangles;
    std::vector<Vertex> vertices;
    std::vector<unsigned int> original;
};

CompactTriangles Compacted(TriangleIndices triangles, const std::vector<Vertex>& vertices) {
    constexpr unsigned int unused = ~0U;
    std::vector<unsigned int> renumbered(vertices.size(), unused);
    CompactTriangles compact;
    for (unsigned int& n : triangles) {
        if (renumbered[n] == unused) {
            renumbered[n] = static_cast<unsigned int>(compact.original.size());
            compact.original.push_back(n);
            compact.vertices.push_back(vertices[n]);
        }
        n = renumbered[n];
    }
    compact.triangles = std::move(triangles);
    return compact;
}

// About `target` triangles of `given`: the careful simplifier, and where it stops short (it
// will not tear the surface), the one that may.
TriangleIndices Reduced(const TriangleIndices& given, const std::vector<Vertex>& vertices,
                        std::size_t target, float anyError, const SimplifierPasses& passes) {
    const float* positions = vertices.front().data();
    TriangleIndices reduced(given.size());
    std::size_t count = passes.careful(reduced.data(), given.data(), given.size(), positions,
                                       vertices.size(), sizeof(Vertex), target * 3, anyError);
    if (passes.sloppy != nullptr && count > target * 3 + target * 3 / 10) {
        count = passes.sloppy(reduced.data(), given.data(), given.size(), positions,
                              vertices.size(), sizeof(Vertex), target * 3, anyError);
    }
    reduced.resize(count);
    return reduced;
}

}  // namespace

TriangleIndices ReduceInPasses(const TriangleIndices& given, const std::vector<Vertex>& vertices,
                               std::size_t target, const SimplifierPasses& passes) {
    const float anyError = 1;  // relative to the model's size: as far as the count needs
    // A model of hundreds of thousands of triangles is first brought to a hundred thousand by
    // the simplifier that merges the vertices of a fine grid: fast, and a fraction of the
    // memory the careful one takes on all of them, at a resolution far finer than the figure's.
    // The careful one then works on the vertices those use only: it keeps some 40 bytes for
    // every vertex it is given, used or not.
    constexpr std::size_t roughly = 100'000;
    if (passes.sloppy == nullptr || !(given.size() > roughly * 3 * 2 && target < roughly))
        return Reduced(given, vertices, target, anyError, passes);
    TriangleIndices rough(given.size());
    rough.resize(passes.sloppy(rough.data(), given.data(), given.size(), vertices.front().data(),
                               vertices.size(), sizeof(Vertex), roughly * 3, anyError));
    if (rough.empty())
        return Reduced(given, vertices, target, anyError, passes);
    rough.shrink_to_fit();
    const CompactTriangles compact = Compacted(std::move(rough), vertices);
    TriangleIndices reduced =
        Reduced(compact.triangles, compact.vertices, target, anyError, passes);
    for (unsigned int& n : reduced)
        n = compact.original[n];
    return reduced;
}

}  // namespace trimensa
