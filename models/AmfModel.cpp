/*
 * Turns an AMF document, plain or zipped, into one welded Model scaled to millimetres. The reader
 * first files the root's objects and constellations by id, then walks down from the constellations
 * no other one places, multiplying transforms on the way, or places each object once when there
 * are no constellations. An object's meshes are parsed at its first placing and kept in its own
 * coordinates, so later placings only transform them again. Whatever is refused here leaves as an
 * ExitError, and no partial model is returned.
 */
#include "models/AmfModel.h"

#include <charconv>
#include <map>
#include <set>

#include "models/ModelText.h"
#include "models/ModelTransform.h"
#include "models/ModelUnits.h"
#include "models/ModelVertices.h"
#include "models/ModelXml.h"
#include "models/ZipArchive.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

// Constellations place objects and constellations.
constexpr int deepest = 64;

[[noreturn]] void Fail(std::string_view what) {
    throw ExitError{std::string(what)};
}

// The number of the element named `name` in `parent`; `otherwise` when there is none.
double NumberIn(const XmlNode& parent, std::string_view name, double otherwise) {
    const XmlNode* node = Child(parent, name);
    if (!node)
        return otherwise;
    // Only a missing element gets the default; one that is there but is no number refuses the
    // whole file.
    const std::optional<double> value = NumberOf(Text(*node));
    if (!value)
        Fail(Concat({"a <", name, "> holds '", Shown(Text(*node)), "', not a number"}));
    return *value;
}

// Gives the zero-based index as the file writes it, checked against the count of the mesh's
// vertices, so the caller may add its offset unchecked.
std::size_t IndexIn(const XmlNode& triangle, std::string_view name, std::size_t count) {
    const XmlNode* node = Child(triangle, name);
    if (!node)
        Fail(Concat({"a triangle has no <", name, ">"}));
    std::string_view text = Text(*node);
    // from_chars skips no white space and the whole text must be used up, so both ends are trimmed
    // first. Signs, fractions and numbers too big for size_t are still refused.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t' ||
                             text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t' ||
                             text.back() == '\r'))
        text.remove_suffix(1);
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        Fail(Concat({"a triangle's <", name, "> is '", Shown(text), "', not a vertex number"}));
    // Messages count from one: index 8 in a mesh of 8 vertices is reported as vertex 9 of 8.
    if (value >= count)
        Fail(Concat({"a triangle names vertex ", std::to_string(value + 1), " of an object of ",
                     std::to_string(count)}));
    return value;
}

// The document of a zipped AMF: the archive's first file ending in .amf, else its only file.
std::string Unzipped(std::string_view bytes, const Inflate& inflate) {
    ZipArchive zip(bytes, inflate);
    for (const ZipArchive::Entry& entry : zip.entries()) {
        if (AsciiLower(entry.name).ends_with(".amf"))
            return zip.read(entry);
    }
    // A lone file is taken whatever its name; two or more with no .amf ending are refused rather
    // than guessed at.
    if (zip.entries().size() == 1)
        return zip.read(zip.entries().front());
    Fail("its zip archive holds no AMF document");
}

class Reader {
  public:
    explicit Reader(std::string text) : document_(std::move(text), "AMF", {"vertices", "volume"}) {}

    Model read() {
        const XmlNode& root = document_.root();
        if (LocalName(root) != "amf")
            Fail("it is not an AMF document: its first element is not <amf>");
        const std::string_view unit = Attribute(root, "unit").value_or("");
        const std::optional<double> millimetres = Millimetres(AsciiLower(unit));
        if (!millimetres)
            Fail(Concat({"its unit '", Shown(unit), "' is none of AMF's"}));
        // This starts every chain of transforms, so the unit is applied once, however deep the
        // nesting.
        const Transform scale = Transform::Scaled(*millimetres, *millimetres, *millimetres);
        std::set<std::string_view> instanced;
        for (const XmlNode* node = root.first_node(); node; node = node->next_sibling()) {
            if (node->type() != rapidxml::node_element)
                continue;
            const std::string_view id = Attribute(*node, "id").value_or("");
            // emplace keeps the first element of an id; a later one of the same kind and id is
            // passed over.
            if (LocalName(*node) == "object")
                objects_.emplace(id, node);
            else if (LocalName(*node) == "constellation")
                constellations_.emplace(id, node);
        }
        // Collects the ids of objects and constellations alike; only those of constellations
        // matter when the starting ones are picked below.
        for (const auto& [id, constellation] : constellations_) {
            for (const XmlNode* instance = Child(*constellation, "instance"); instance;
                 instance = Next(*instance, "instance"))
                instanced.insert(Attribute(*instance, "objectid").value_or(""));
        }
        if (constellations_.empty()) {
            for (const auto& [id, object] : objects_)
                placeObject(*object, scale);
        } else {
            // The constellations no other one places, each where it stands.
            for (const auto& [id, constellation] : constellations_) {
                // Constellations that only place each other in a ring are all instanced, so none
                // starts and the check for faces below refuses the file. Objects that no
                // constellation places are left out.
                if (!instanced.contains(id))
                    placeConstellation(*constellation, scale, 0);
            }
        }
        if (model_.faces.empty())
            Fail("it holds no object with triangles");
        // The model is moved out, so a Reader is good for one read.
        return WeldVertices(std::move(model_));
    }

  private:
    void placeConstellation(const XmlNode& constellation, const Transform& where, int depth) {
        // A starting constellation has depth 0, so depth 64 still passes and 65 is refused. This
        // is what ends a ring reached from outside it.
        if (depth > deepest)
            Fail("its constellations are nested too deep, or one places itself");
        // Counted apart from depth, which does not bound the work: ten instances on each of six
        // levels already make a million placings.
        placings_.next();
        for (const XmlNode* instance = Child(constellation, "instance"); instance;
             instance = Next(*instance, "instance")) {
            const std::string_view id = Attribute(*instance, "objectid").value_or("");
            // The order of the factors matters, as turns about different axes do not commute: the
            // parent's placing, the shift, then rz, ry and rx. A missing element counts as 0.
            const Transform placed =
                where *
                Transform::Moved(NumberIn(*instance, "deltax", 0), NumberIn(*instance, "deltay", 0),
                                 NumberIn(*instance, "deltaz", 0)) *
                Transform::Turned(0, 0, 1, NumberIn(*instance, "rz", 0)) *
                Transform::Turned(0, 1, 0, NumberIn(*instance, "ry", 0)) *
                Transform::Turned(1, 0, 0, NumberIn(*instance, "rx", 0));
            // Objects are looked up first, so an id shared by an object and a constellation means
            // the object.
            if (const auto object = objects_.find(id); object != objects_.end())
                placeObject(*object->second, placed);
            else if (const auto inner = constellations_.find(id); inner != constellations_.end())
                placeConstellation(*inner->second, placed, depth + 1);
            else
                Fail(Concat({"a constellation places ", Shown(id), ", which it does not have"}));
        }
    }

    void placeObject(const XmlNode& object, const Transform& where) {
        placings_.next();
        // Keyed by the element itself; only the first placing finds no entry and reads the meshes.
        auto [at, added] = meshes_.try_emplace(&object);
        if (added) {
            for (const XmlNode* mesh = Child(object, "mesh"); mesh; mesh = Next(*mesh, "mesh"))
                readMesh(*mesh, at->second);
        }
        PlaceMesh(at->second, where, model_);
    }

    // A mesh's vertices, then its volumes' triangles, numbered in its vertices.
    static void readMesh(const XmlNode& mesh, MeshPart& part) {
        // All meshes of an object share one part, but each numbers its vertices from 0. After a
        // first mesh of 8 vertices, index 0 of the second becomes corner 8 + 0 + 1 = 9, as corners
        // count from one.
        const std::size_t first = part.positions.size();
        if (const XmlNode* vertices = Child(mesh, "vertices")) {
            EachElement(*vertices, "vertex", [&](const XmlNode& vertex) {
                const XmlNode* at = Child(vertex, "coordinates");
                if (!at)
                    Fail("a vertex has no <coordinates>");
                const Vertex v{static_cast<float>(NumberIn(*at, "x", 0)),
                               static_cast<float>(NumberIn(*at, "y", 0)),
                               static_cast<float>(NumberIn(*at, "z", 0))};
                // Checked after narrowing, since a number such as 1e39 fits a double but not a
                // float.
                if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                    Fail("a vertex is not a finite number");
                part.positions.push_back(v);
            });
        }
        // Taken once the vertices are in; a mesh without any has a count of 0, so any triangle in
        // it is refused.
        const std::size_t count = part.positions.size() - first;
        for (const XmlNode* volume = Child(mesh, "volume"); volume;
             volume = Next(*volume, "volume")) {
            EachElement(*volume, "triangle", [&](const XmlNode& triangle) {
                for (const char* corner : {"v1", "v2", "v3"}) {
                    const std::size_t index = IndexIn(triangle, corner, count);
                    part.faces.addCorner(static_cast<int>(first + index) + 1);
                }
                part.faces.closeWithoutRepeats();
            });
        }
    }

    // Owns the nodes that the maps below point to, so it must live as long as they do.
    XmlDocument document_;
    PlacingCount placings_;
    std::map<std::string_view, const XmlNode*> objects_;
    std::map<std::string_view, const XmlNode*> constellations_;
    std::map<const XmlNode*, MeshPart> meshes_;
    Model model_;
};

}  // namespace

Model ReadAmf(std::string_view bytes, const Inflate& inflate) {
    // The zip signature decides, not a file name. Either way the Reader is given a string of its
    // own.
    if (bytes.starts_with("PK\x03\x04"))
        return Reader(Unzipped(bytes, inflate)).read();
    return Reader(std::string(bytes)).read();
}

}  // namespace trimensa
