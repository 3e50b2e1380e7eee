/*
 * Reads an STL model held in memory, in either of its two forms, into a Model of triangles.
 * ReadStl picks the form: bytes whose size agrees with the count they hold go to ReadBinary;
 * others go to ReadText if they begin like text, and otherwise to ReadBinary, whose own checks
 * then decide. Both readers pass every corner through a PositionNumbers bound to the model's
 * vertices and give the face the number it returns, then close the face after its corners.
 */
#include "models/StlModel.h"

#include <cmath>
#include <cstring>

#include "models/ModelText.h"
#include "models/ModelVertices.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

constexpr std::size_t headerBytes = 84;
// A normal of 12 bytes, three corners of 12 bytes each, and 2 bytes more: 12 + 36 + 2.
constexpr std::size_t triangleBytes = 50;

// The count is the four bytes from 80 on, lowest first, so the loop runs from the highest down.
// The bytes must reach headerBytes, which both callers check first.
std::uint32_t TriangleCount(std::string_view bytes) {
    std::uint32_t count = 0;
    for (int i = 3; i >= 0; --i)
        count = count << 8 | static_cast<unsigned char>(bytes[80 + static_cast<std::size_t>(i)]);
    return count;
}

float LittleFloat(const char* at) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = bits << 8 | static_cast<unsigned char>(at[i]);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool LooksLikeText(std::string_view bytes) {
    const std::string_view text = WithoutByteOrderMark(bytes);
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return text.substr(i).starts_with("solid") &&
           text.substr(0, 4096).find('\0') == std::string_view::npos;
}

Model ReadBinary(std::string_view bytes) {
    if (bytes.size() < headerBytes)
        throw ExitError{"it is too short for an STL file"};
    const std::uint64_t count = TriangleCount(bytes);
    // Worked in 64 bits, so that the largest 32-bit count cannot wrap round, and checked before
    // the reserve below, so that a damaged count claims no memory. Bytes after the last triangle
    // are let pass.
    if (headerBytes + count * triangleBytes > bytes.size()) {
        throw ExitError{Concat({"it ends before its ", std::to_string(count),
                                " triangles: it is cut short or damaged"})};
    }
    Model model;
    model.faces.reserve(count, count * 3);
    PositionNumbers numbers(model.vertices, count / 2);
    for (std::uint64_t t = 0; t < count; ++t) {
        // The 12 bytes skipped are the facet's normal; the corners' winding is kept as it comes.
        const char* corner = bytes.data() + headerBytes + t * triangleBytes + 12;
        for (int c = 0; c < 3; ++c, corner += 12) {
            const Vertex v{LittleFloat(corner), LittleFloat(corner + 4), LittleFloat(corner + 8)};
            if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                throw ExitError{Concat({"triangle ", std::to_string(t + 1),
                                        " has a corner that is not a finite number"})};
            model.faces.addCorner(numbers.numberOf(v));
        }
        model.faces.closeWithoutRepeats();
    }
    return model;
}

// The words that matter are "vertex" and its three numbers, and the end of a facet; the others
// ("facet normal ...", "outer loop", the solid's name) are passed over.
Model ReadText(std::string_view bytes) {
    Model model;
    PositionNumbers numbers(model.vertices);
    TextWords words(bytes);
    bool inFacet = false;
    while (const std::optional<std::string_view> word = words.next()) {
        // The whole line is passed over, since a name may itself hold the word "vertex".
        if (*word == "solid" || *word == "endsolid") {
            words.restOfLine();  // the name
        } else if (*word == "vertex") {
            Vertex v{};
            for (float& c : v) {
                const std::optional<std::string_view> number = words.onLine();
                if (!number)
                    words.fail("a vertex needs x, y and z");
                c = words.numberOf(*number);
            }
            model.faces.addCorner(numbers.numberOf(v));
            inFacet = true;
        } else if (*word == "endfacet" && inFacet) {
            model.faces.closeWithoutRepeats();
            inFacet = false;
        }
    }
    if (inFacet)
        model.faces.closeWithoutRepeats();
    return model;
}

}  // namespace

bool IsBinaryStl(std::string_view bytes) {
    // For example, 184 bytes leave 100 after the header, so the count must be 2. The size is
    // tested first because TriangleCount reads up to byte 83.
    return bytes.size() >= headerBytes && (bytes.size() - headerBytes) % triangleBytes == 0 &&
           TriangleCount(bytes) == (bytes.size() - headerBytes) / triangleBytes;
}

Model ReadStl(std::string_view bytes) {
    return !IsBinaryStl(bytes) && LooksLikeText(bytes) ? ReadText(bytes) : ReadBinary(bytes);
}

}  // namespace trimensa
