/*
 * Turns a figure of points and lines into closed shells of triangles and writes them as binary STL
 * or 3MF bytes. StrutsOfFigure goes through the lines first, making a cylinder for each usable one
 * and marking its points, then puts a sphere at each marked point. Cylinder and Sphere add their
 * vertices and triangles through a ShellBuilder, which turns the triangles outward and notes in
 * shellEnds where the shell stops. StlBytes writes the triangles in one run, while ThreeMfBytes
 * goes by shellEnds to give each shell an object of its own, and packs the XML with StoredZip.
 */
#include "models/StrutModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <set>
#include <utility>

namespace trimensa {
namespace {

using Vector = std::array<double, 3>;

Vector Minus(const Vector& a, const Vector& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vector& a, const Vector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vector Scaled(const Vector& a, double k) {
    return {a[0] * k, a[1] * k, a[2] * k};
}

// The vector must not be of zero length, which would divide by zero.
Vector Unit(const Vector& a) {
    return Scaled(a, 1 / std::sqrt(Dot(a, a)));
}

// A point of the figure in the output's axes: the view's left-handed axes (y up, the eye
// towards +z) as a model's right-handed ones with z up, as an STL file's are read back.
Vector OutputPoint(const Figure& figure, int point, double perUnit) {
    // Exchanging y and z does both things at once: it makes z the upward axis and changes the
    // handedness, so the solid is not a mirror image.
    return {figure.points.x[point] * perUnit, figure.points.z[point] * perUnit,
            figure.points.y[point] * perUnit};
}

// Builds one shell at a time at the end of a shared mesh: add the vertices, then the triangles by
// the numbers add() gave, then close(). Vertices are not shared between shells, which ThreeMfBytes
// relies on when it renumbers them.
class ShellBuilder {
  public:
    explicit ShellBuilder(StrutMesh& mesh) : mesh_(mesh) {}

    int add(const Vector& v) {
        mesh_.vertices.push_back(
            {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
        return static_cast<int>(mesh_.vertices.size() - 1);
    }

    // A triangle turned so that it faces away from `inside` (every shell here is convex).
    void triangle(int a, int b, int c, const Vector& inside) {
        const Vector pa = at(a), pb = at(b), pc = at(c);
        const Vector normal = Cross(Minus(pb, pa), Minus(pc, pa));
        const Vector centre =
            Scaled({pa[0] + pb[0] + pc[0], pa[1] + pb[1] + pc[1], pa[2] + pb[2] + pc[2]}, 1.0 / 3);
        // The normal points inward when it goes against the way from `inside` to the triangle's
        // centre; exchanging two corners reverses it. Callers may therefore name corners in any
        // turn, but `inside` must lie strictly within the shell.
        if (Dot(normal, Minus(centre, inside)) < 0)
            std::swap(b, c);
        mesh_.triangles.push_back({a, b, c});
    }

    // Stores the running total of triangles, so a shell goes from the previous entry, or 0, up to
    // this one.
    void close() { mesh_.shellEnds.push_back(mesh_.triangles.size()); }

  private:
    Vector at(int v) const {
        const auto& p = mesh_.vertices[static_cast<std::size_t>(v)];
        return {p[0], p[1], p[2]};
    }

    StrutMesh& mesh_;
};

// Two directions across `axis`, at right angles to it and to each other.
std::pair<Vector, Vector> Across(const Vector& axis) {
    const Vector w = Unit(axis);
    // The helper must not be nearly parallel to the axis, or the cross product would come close to
    // zero and lose its direction. An axis along x has w[0] = 1 and so takes y.
    const Vector helper = std::abs(w[0]) < 0.9 ? Vector{1, 0, 0} : Vector{0, 1, 0};
    const Vector u = Unit(Cross(w, helper));
    return {u, Cross(w, u)};
}

// The two ends must differ, since the axis is made a unit vector; StrutsOfFigure leaves out lines
// of no length before it calls this. There must be at least 3 segments for the polygon to have an
// area.
void Cylinder(StrutMesh& mesh, const Vector& from, const Vector& to, double diameter,
              int segments) {
    // The polygon's radius that gives its area the circle's.
    const double n = segments;
    // A polygon of n corners at radius r has the area n / 2 * r * r * sin(2 * pi / n); set equal
    // to the circle's, this gives r. With 24 segments and a diameter of 1 it is about 0.5029
    // rather than 0.5.
    const double radius =
        diameter / 2 * std::sqrt(2 * std::numbers::pi / (n * std::sin(2 * std::numbers::pi / n)));
    const auto [u, v] = Across(Minus(to, from));
    ShellBuilder shell(mesh);
    const Vector middle = Scaled({from[0] + to[0], from[1] + to[1], from[2] + to[2]}, 0.5);
    std::vector<int> start, end;
    for (int k = 0; k < segments; ++k) {
        // The corners start at a golden fraction of a segment, so that two struts that meet at a
        // point share no corner there, as they would at a right angle if both started across.
        const double angle = 2 * std::numbers::pi * (k + 0.381966) / n;
        const Vector out = Scaled({u[0] * std::cos(angle) + v[0] * std::sin(angle),
                                   u[1] * std::cos(angle) + v[1] * std::sin(angle),
                                   u[2] * std::cos(angle) + v[2] * std::sin(angle)},
                                  radius);
        start.push_back(shell.add({from[0] + out[0], from[1] + out[1], from[2] + out[2]}));
        end.push_back(shell.add({to[0] + out[0], to[1] + out[1], to[2] + out[2]}));
    }
    // Each side is a four-cornered face cut along the same diagonal, start[k] to end[next]. The
    // remainder brings the last side back to corner 0, which closes the ring.
    for (int k = 0; k < segments; ++k) {
        const int next = (k + 1) % segments;
        shell.triangle(start[k], start[next], end[next], middle);
        shell.triangle(start[k], end[next], end[k], middle);
    }
    // The ends as fans from their first corner: no corner at a point's own place, which the
    // struts meeting there would share.
    for (int k = 1; k + 1 < segments; ++k) {
        // A fan takes segments - 2 triangles. With 24 segments that is 22 for each end and 48 for
        // the sides, 92 in the whole shell.
        shell.triangle(start[0], start[k + 1], start[k], middle);
        shell.triangle(end[0], end[k], end[k + 1], middle);
    }
    shell.close();
}

// The corners of a sphere of radius 1: poles on z, rings of `segments` corners between.
std::vector<Vector> SphereCorners(int segments, int rings) {
    std::vector<Vector> corners{{0, 0, 1}, {0, 0, -1}};
    for (int ring = 1; ring < rings; ++ring) {
        // Rings 1 to rings - 1 leave out the angles 0 and pi, where a ring would shrink to a pole.
        // The poles are corners 0 and 1 already.
        const double polar = std::numbers::pi * ring / rings;
        for (int k = 0; k < segments; ++k) {
            const double azimuth = 2 * std::numbers::pi * k / segments;
            corners.push_back({std::sin(polar) * std::cos(azimuth),
                               std::sin(polar) * std::sin(azimuth), std::cos(polar)});
        }
    }
    return corners;
}

// The triangles of SphereCorners' sphere, in any turn.
std::vector<std::array<int, 3>> SphereTriangles(int segments, int rings) {
    std::vector<std::array<int, 3>> triangles;
    // Corner numbers follow the order in which SphereCorners adds them: two poles, then ring by
    // ring. With 24 segments, ring 1 starts at 2 and ring 2 at 26, and k = 24 wraps round to k =
    // 0.
    auto corner = [segments](int ring, int k) { return 2 + (ring - 1) * segments + k % segments; };
    // Each step of k adds one triangle at either pole and two for every band between neighbouring
    // rings. With 24 segments and 12 rings that is 24 * (2 + 10 * 2) = 528.
    for (int k = 0; k < segments; ++k) {
        triangles.push_back({0, corner(1, k), corner(1, k + 1)});
        triangles.push_back({1, corner(rings - 1, k + 1), corner(rings - 1, k)});
        for (int ring = 1; ring + 1 < rings; ++ring) {
            triangles.push_back({corner(ring, k), corner(ring + 1, k), corner(ring + 1, k + 1)});
            triangles.push_back({corner(ring, k), corner(ring + 1, k + 1), corner(ring, k + 1)});
        }
    }
    return triangles;
}

void Sphere(StrutMesh& mesh, const Vector& centre, double diameter, int segments) {
    // At least 2, so that there is one ring between the poles for the triangles to hang on; 24
    // segments give 12.
    const int rings = std::max(2, segments / 2);
    const std::vector<Vector> corners = SphereCorners(segments, rings);
    const std::vector<std::array<int, 3>> triangles = SphereTriangles(segments, rings);
    // The volume of the unit sphere's triangles, for the radius that holds the sphere's own.
    double volume = 0;
    // Each triangle makes a tetrahedron with the centre, a sixth of the triple product. The
    // absolute value is needed because the triangles come in any turn, and opposite signs would
    // cancel.
    for (const auto& t : triangles)
        volume += std::abs(Dot(corners[t[0]], Cross(corners[t[1]], corners[t[2]]))) / 6;
    // Volume grows with the cube of the radius, hence the cube root. The flat triangles lie within
    // the unit sphere, so the radius comes out a little over half the diameter.
    const double radius = diameter / 2 * std::cbrt(4 * std::numbers::pi / 3 / volume);
    ShellBuilder shell(mesh);
    std::vector<int> numbers;
    for (const Vector& c : corners) {
        numbers.push_back(shell.add(
            {centre[0] + c[0] * radius, centre[1] + c[1] * radius, centre[2] + c[2] * radius}));
    }
    for (const auto& t : triangles)
        shell.triangle(numbers[t[0]], numbers[t[1]], numbers[t[2]], centre);
    shell.close();
}

// Writes the lowest `size` bytes of the value, lowest first, the order that both ZIP and binary
// STL use.
void PutWord(std::string& bytes, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k)
        bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

void PutFloat(std::string& bytes, float value) {
    std::uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    PutWord(bytes, word, 4);
}

// The usual ZIP checksum, worked bit by bit from the lowest. The inner mask is all ones when the
// bit shifted out is 1 and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

// A ZIP archive of stored (uncompressed) files, in the order given: what a 3MF package is.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string archive, directory;
    for (const auto& file : files) {
        // Named, not bound: a lambda below uses them, which some compilers refuse of a binding.
        const std::string& name = file.first;
        const std::string& content = file.second;
        // Taken before anything of this file is written, so it is where the file's local header
        // starts. The directory entry below must carry the same number.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        const std::uint32_t crc = Crc32(content);
        const auto size = static_cast<std::uint32_t>(content.size());
        // These fields stand in the same order in a file's local header and in its directory
        // entry, so one lambda writes both and they cannot differ.
        auto common = [&](std::string& out) {
            PutWord(out, 20, 2);    // version needed: 2.0
            PutWord(out, 0, 2);     // flags
            PutWord(out, 0, 2);     // stored
            PutWord(out, 0, 2);     // time
            PutWord(out, 0x21, 2);  // date: 1980-01-01
            PutWord(out, crc, 4);
            // Written twice, as the compressed and the uncompressed size, which are equal for
            // stored content.
            PutWord(out, size, 4);
            PutWord(out, size, 4);
            PutWord(out, static_cast<std::uint32_t>(name.size()), 2);
            PutWord(out, 0, 2);  // no extra field
        };
        PutWord(archive, 0x04034B50U, 4);
        common(archive);
        archive += name;
        archive += content;
        PutWord(directory, 0x02014B50U, 4);
        PutWord(directory, 20, 2);  // made by: 2.0
        common(directory);
        PutWord(directory, 0, 2);  // no comment
        PutWord(directory, 0, 2);  // disk
        PutWord(directory, 0, 2);  // internal attributes
        PutWord(directory, 0, 4);  // external attributes
        PutWord(directory, offset, 4);
        directory += name;
    }
    // Noted before the directory is added, since the end record must say where it begins.
    const auto directoryAt = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    PutWord(archive, 0x06054B50U, 4);
    PutWord(archive, 0, 2);
    PutWord(archive, 0, 2);
    // The number of files on this disk, then in the whole archive: the same, as there is only one
    // disk.
    PutWord(archive, static_cast<std::uint32_t>(files.size()), 2);
    PutWord(archive, static_cast<std::uint32_t>(files.size()), 2);
    PutWord(archive, static_cast<std::uint32_t>(directory.size()), 4);
    PutWord(archive, directoryAt, 4);
    PutWord(archive, 0, 2);
    return archive;
}

std::string Decimal(float value) {
    char text[32];
    // Nine significant digits are enough for any float to be read back as the same value.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

StrutMesh StrutsOfFigure(const Figure& figure, const StrutSettings& settings) {
    StrutMesh mesh;
    const int points = std::min(figure.pointCount, pointCapacity);
    // Points are numbered from 1, so entry 0 stays unused.
    std::vector<bool> used(static_cast<std::size_t>(points) + 1, false);
    std::set<std::pair<int, int>> joined;
    for (int line = 1; line <= std::min(figure.lineCount, lineCapacity); ++line) {
        const int from = figure.lines.fromPoint[line];
        const int to = figure.lines.toPoint[line];
        // Must come before OutputPoint, which takes the points' coordinates by these numbers.
        if (from < 1 || from > points || to < 1 || to > points) {
            mesh.linesOutside.push_back(line);
            continue;
        }
        const Vector a = OutputPoint(figure, from, settings.perUnit);
        const Vector b = OutputPoint(figure, to, settings.perUnit);
        // Compares places, not numbers, so two different points at one position count too. The
        // line is left before its points are marked: a point with no other line gets no sphere.
        if (a == b) {
            mesh.zeroLines.push_back(line);
            continue;
        }
        used[from] = used[to] = true;
        // The smaller number goes first, so that a line from 3 to 7 and one from 7 to 3 are the
        // same pair. The first of them gets the cylinder.
        if (!joined.insert({std::min(from, to), std::max(from, to)}).second) {
            mesh.repeatedLines.push_back(line);
            continue;
        }
        Cylinder(mesh, a, b, settings.strutDiameter, settings.segments);
        ++mesh.struts;
    }
    for (int point = 1; point <= points; ++point) {
        if (!used[point]) {
            mesh.unusedPoints.push_back(point);
            continue;
        }
        Sphere(mesh, OutputPoint(figure, point, settings.perUnit), settings.nodeDiameter,
               settings.segments);
        ++mesh.nodes;
    }
    return mesh;
}

std::string StlBytes(const StrutMesh& mesh) {
    std::string bytes(strutsMaker);
    // Pads the maker's words to the fixed 80-byte header, so the count that follows lands at byte
    // 80.
    bytes.resize(80, ' ');
    PutWord(bytes, static_cast<std::uint32_t>(mesh.triangles.size()), 4);
    for (const auto& t : mesh.triangles) {
        const auto& a = mesh.vertices[t[0]];
        const auto& b = mesh.vertices[t[1]];
        const auto& c = mesh.vertices[t[2]];
        Vector normal =
            Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]});
        const double length = std::sqrt(Dot(normal, normal));
        // A triangle with no area keeps a zero normal instead of dividing by zero.
        if (length > 0)
            normal = Scaled(normal, 1 / length);
        for (const double n : normal)
            PutFloat(bytes, static_cast<float>(n));
        for (const auto* corner : {&a, &b, &c}) {
            for (const float value : *corner)
                PutFloat(bytes, value);
        }
        // The two bytes that end each triangle's record and bring it to 50.
        PutWord(bytes, 0, 2);
    }
    return bytes;
}

std::string ThreeMfBytes(const StrutMesh& mesh) {
    std::string model =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<model unit=\"millimeter\" xml:lang=\"en-US\" "
        "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
        "<metadata name=\"Application\">" +
        std::string(strutsMaker) + "</metadata>\n<resources>\n";
    std::size_t start = 0;
    std::size_t id = 1;
    // Every shell must hold at least one triangle, as its first is read to start the search for
    // the lowest and highest vertex.
    for (const std::size_t end : mesh.shellEnds) {
        // A shell's vertices are its own and follow one another: number them from its first.
        int first = mesh.triangles[start][0];
        int last = first;
        for (std::size_t t = start; t < end; ++t) {
            for (const int v : mesh.triangles[t]) {
                first = std::min(first, v);
                last = std::max(last, v);
            }
        }
        model += "<object id=\"" + std::to_string(id++) + "\" type=\"model\"><mesh><vertices>\n";
        for (int v = first; v <= last; ++v) {
            const auto& p = mesh.vertices[static_cast<std::size_t>(v)];
            model += "<vertex x=\"" + Decimal(p[0]) + "\" y=\"" + Decimal(p[1]) + "\" z=\"" +
                     Decimal(p[2]) + "\"/>\n";
        }
        model += "</vertices><triangles>\n";
        for (std::size_t t = start; t < end; ++t) {
            // Object vertices count from 0. If two cylinders of 48 vertices come first, the second
            // has 48 to 95, and its vertex 50 is written as 2.
            const auto& tri = mesh.triangles[t];
            model += "<triangle v1=\"" + std::to_string(tri[0] - first) + "\" v2=\"" +
                     std::to_string(tri[1] - first) + "\" v3=\"" + std::to_string(tri[2] - first) +
                     "\"/>\n";
        }
        model += "</triangles></mesh></object>\n";
        start = end;
    }
    // After the loop `id` is one past the last shell's, so it is free for the object that gathers
    // them, and the shells are exactly 1 to id - 1.
    model += "<object id=\"" + std::to_string(id) + "\" type=\"model\"><components>\n";
    for (std::size_t shell = 1; shell < id; ++shell)
        model += "<component objectid=\"" + std::to_string(shell) + "\"/>\n";
    model += "</components></object>\n</resources>\n<build><item objectid=\"" + std::to_string(id) +
             "\"/></build>\n</model>\n";
    const std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"model\" "
        "ContentType=\"application/vnd.ms-package.3dmanufacturing-3dmodel+xml\"/></Types>\n";
    const std::string relationships =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
        "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>"
        "</Relationships>\n";
    // The last name must agree with the relationship's target, and its ending with the content
    // type given for "model": that is how a reader finds the model in the package.
    return StoredZip({{"[Content_Types].xml", types},
                      {"_rels/.rels", relationships},
                      {"3D/3dmodel.model", model}});
}

}  // namespace trimensa
