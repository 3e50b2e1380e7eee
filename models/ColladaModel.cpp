/*
 * Turns a COLLADA document, unzipped first when it comes in an archive, into one welded Model in
 * metres. The reader indexes the elements by id, then walks the visual scene from its top nodes
 * down, multiplying transforms on the way, and sets each instanced geometry into the model.
 * Geometries and position sources are parsed when first needed and kept by the address of their
 * element, so repeated instances share the work. The index has to be filled before anything is
 * looked up. The finished model is moved out at the end, so a reader serves for one read.
 */
#include "models/ColladaModel.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "models/ModelText.h"
#include "models/ModelTransform.h"
#include "models/ModelVertices.h"
#include "models/ModelXml.h"
#include "models/ZipArchive.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

// Library nodes instance one another by recursion: a scene deeper than this is damaged (or
// instances itself).
constexpr int deepest = 64;

[[noreturn]] void Fail(std::string_view what) {
    throw ExitError{std::string(what)};
}

std::string_view Id(const XmlNode& node) {
    return Attribute(node, "id").value_or("");
}

// One primitive's inputs: how many indices each of its corners has and which is the vertex's.
struct Corners {
    // One more than the largest offset among the inputs, not the number of inputs, as inputs may
    // share an offset: 0, 1, 2 and 2 give 3 indices a corner.
    std::size_t stride = 0;
    std::size_t vertex = 0;
    // Null when the primitive has no VERTEX input. readMesh() then skips the primitive, so a
    // CornerList can count on a stride of at least 1; with 0 it would read nothing and never come
    // to an end.
    const XmlNode* vertexSource = nullptr;
};

// A name of the archive as a manifest writes it: "./duck%20zae.dae" is "duck zae.dae".
std::string ArchiveName(std::string_view written) {
    while (!written.empty() && (written.front() == ' ' || written.front() == '\n' ||
                                written.front() == '\r' || written.front() == '\t'))
        written.remove_prefix(1);
    while (!written.empty() && (written.back() == ' ' || written.back() == '\n' ||
                                written.back() == '\r' || written.back() == '\t'))
        written.remove_suffix(1);
    if (written.starts_with("./"))
        written.remove_prefix(2);
    std::string name;
    for (std::size_t i = 0; i < written.size(); ++i) {
        // The value of the hex digit at a place, or -1. Places past the end read as 'x', which is
        // no hex digit, so a name ending in "%2" is kept as written and nothing is read out of
        // bounds.
        const auto digit = [&](std::size_t at) {
            const char c = at < written.size() ? written[at] : 'x';
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        if (written[i] == '%' && digit(i + 1) >= 0 && digit(i + 2) >= 0) {
            // "%20" gives 2 * 16 + 0 = 32, a space.
            name += static_cast<char>(digit(i + 1) * 16 + digit(i + 2));
            i += 2;
        } else {
            name += written[i];
        }
    }
    return name;
}

// The document of a zipped COLLADA file (.zae): the one its manifest names, else the archive's
// first file ending in .dae.
std::string Unzipped(std::string_view bytes, const Inflate& inflate) {
    ZipArchive zip(bytes, inflate);
    if (const ZipArchive::Entry* manifest = zip.find("manifest.xml")) {
        const XmlDocument document(zip.read(*manifest), "a COLLADA archive's manifest");
        // A manifest with some other root is ignored and the search by ending takes over. One that
        // names a missing file is an error, as another .dae picked in its place could be the wrong
        // document.
        if (LocalName(document.root()) == "dae_root") {
            const std::string name = ArchiveName(Text(document.root()));
            if (const ZipArchive::Entry* entry = zip.find(name))
                return zip.read(*entry);
            Fail(Concat({"its manifest names ", Shown(name, 80), ", which it does not hold"}));
        }
    }
    for (const ZipArchive::Entry& entry : zip.entries()) {
        // Compared in lower case so that "MODEL.DAE" counts too.
        if (AsciiLower(entry.name).ends_with(".dae"))
            return zip.read(entry);
    }
    Fail("its zip archive holds no COLLADA document");
}

class Reader {
  public:
    explicit Reader(std::string text) : document_(std::move(text), "COLLADA") {}

    Model read() {
        const XmlNode& root = document_.root();
        if (LocalName(root) != "COLLADA")
            Fail("it is not a COLLADA document: its first element is not <COLLADA>");
        // Must come before VisualScene() and place(): urls are resolved through ids_ alone, and
        // one may name an element further down the document.
        gatherIds(root, 0);
        double metres = 1;
        if (const XmlNode* asset = Child(root, "asset")) {
            if (const XmlNode* unit = Child(*asset, "unit")) {
                const std::optional<double> meter =
                    NumberOf(Attribute(*unit, "meter").value_or(""));
                // A missing, unreadable, zero or negative unit leaves the metre: a zero would
                // flatten the model to a point and a negative one would mirror it.
                if (meter && *meter > 0)
                    metres = *meter;
            }
            // The axis is noted in the model; no coordinates are turned here.
            if (const XmlNode* up = Child(*asset, "up_axis"))
                model_.statedUp = UpOf(Text(*up));
        }
        // This is the outermost transform, so it scales the nodes' moves as well as the vertices.
        // With a meter of 0.01, a point at 250 under a node moved by 50 ends at 300 * 0.01 = 3.
        const Transform unit = Transform::Scaled(metres, metres, metres);
        if (const XmlNode* scene = VisualScene(root)) {
            for (const XmlNode* node = Child(*scene, "node"); node; node = Next(*node, "node"))
                place(*node, unit, 0);
        } else {
            // No scene: every geometry as it stands.
            for (const XmlNode* library = Child(root, "library_geometries"); library;
                 library = Next(*library, "library_geometries")) {
                for (const XmlNode* geometry = Child(*library, "geometry"); geometry;
                     geometry = Next(*geometry, "geometry"))
                    PlaceMesh(meshOf(*geometry), unit, model_);
            }
        }
        if (model_.faces.empty() && model_.lines.empty())
            Fail("its scene holds no mesh with polygons or lines");
        return WeldVertices(std::move(model_));
    }

  private:
    // Searches inside the text, so blanks and line ends around the value do not matter. With none
    // of the three the model's axis stays unstated.
    static std::optional<UpAxis> UpOf(std::string_view text) {
        if (text.find("X_UP") != std::string_view::npos)
            return UpAxis::x;
        if (text.find("Z_UP") != std::string_view::npos)
            return UpAxis::z;
        if (text.find("Y_UP") != std::string_view::npos)
            return UpAxis::y;
        return std::nullopt;
    }

    // Goes through the tree in document order, each element before its children. emplace() keeps
    // what is there, so of two elements with the same id the earlier one is found.
    void gatherIds(const XmlNode& node, int depth) {
        for (const XmlNode* child = node.first_node(); child; child = child->next_sibling()) {
            if (child->type() != rapidxml::node_element)
                continue;
            const std::string_view id = Id(*child);
            if (!id.empty())
                ids_.emplace(id, child);
            gatherIds(*child, depth + 1);
        }
    }

    // The element a url ("#id") names, when it is in the document and has the name given.
    const XmlNode* named(std::string_view url, std::string_view name) const {
        // References out of the document, such as "other.dae#part", give null, and so does an id
        // that belongs to an element of another name. Callers can therefore rely on the kind of
        // element they get.
        if (!url.starts_with('#'))
            return nullptr;
        const auto found = ids_.find(url.substr(1));
        if (found == ids_.end() || LocalName(*found->second) != name)
            return nullptr;
        return found->second;
    }

    // The scene the document asks for or, if that is not given or its url leads nowhere, the first
    // visual scene of the first library. Null makes read() place the geometries by the unit alone.
    const XmlNode* VisualScene(const XmlNode& root) const {
        if (const XmlNode* scene = Child(root, "scene")) {
            if (const XmlNode* instance = Child(*scene, "instance_visual_scene")) {
                if (const XmlNode* visual =
                        named(Attribute(*instance, "url").value_or(""), "visual_scene"))
                    return visual;
            }
        }
        if (const XmlNode* library = Child(root, "library_visual_scenes"))
            return Child(*library, "visual_scene");
        return nullptr;
    }

    // The node's own transform: its matrices, moves, turns and scales in their order.
    static Transform LocalTransform(const XmlNode& node) {
        Transform local;
        for (const XmlNode* part = node.first_node(); part; part = part->next_sibling()) {
            if (part->type() != rapidxml::node_element)
                continue;
            const std::string_view name = LocalName(*part);
            if (name != "matrix" && name != "translate" && name != "rotate" && name != "scale")
                continue;
            double values[16] = {};
            std::size_t count = 0;
            NumberList numbers(Text(*part));
            double value = 0;
            // The count is tested first, so a seventeenth number is not written past the array.
            while (count < 16 && numbers.next(value, Concat({"a node's <", name, ">"})))
                values[count++] = value;
            // A short list is refused because the zeros left in the array would pass for data: a
            // <scale> of two numbers would flatten the node along z.
            const std::size_t wanted = name == "matrix" ? 16 : name == "rotate" ? 4 : 3;
            if (count != wanted)
                Fail(Concat({"a node's <", name, "> holds ", std::to_string(count),
                             " numbers, not ", std::to_string(wanted)}));
            Transform step;
            // COLLADA writes a matrix row by row, and the numbers are copied in that order.
            if (name == "matrix")
                std::copy(values, values + 16, step.m.begin());
            else if (name == "translate")
                step = Transform::Moved(values[0], values[1], values[2]);
            else if (name == "rotate")
                step = Transform::Turned(values[0], values[1], values[2], values[3]);
            else
                step = Transform::Scaled(values[0], values[1], values[2]);
            // Multiplied on the right, so the part written last acts on a point first. With
            // <translate> 5 0 0 and then <scale> 2 2 2, a point at x = 1 goes to 2 and then to 7.
            local = local * step;
        }
        return local;
    }

    void place(const XmlNode& node, const Transform& above, int depth) {
        if (depth > deepest)
            Fail("its scene's nodes are nested too deep, or a node instances itself");
        // Called for each visit, not for each node: a node instanced from ten places comes by here
        // ten times.
        placings_.next();
        // A point goes through this node's transform first, then through those of the nodes above
        // it, out to the unit.
        const Transform world = above * LocalTransform(node);
        for (const XmlNode* part = node.first_node(); part; part = part->next_sibling()) {
            if (part->type() != rapidxml::node_element)
                continue;
            const std::string_view name = LocalName(*part);
            const std::string_view url = Attribute(*part, "url").value_or("");
            if (name == "node") {
                place(*part, world, depth + 1);
            } else if (name == "instance_node") {
                const XmlNode* instanced = named(url, "node");
                if (!instanced)
                    Fail(Concat({"a node instances ", Shown(url, 60), ", which is no node"}));
                // The instanced node keeps its own transform, set inside this one's. Passing depth
                // + 1 is what ends a node that instances itself.
                place(*instanced, world, depth + 1);
            } else if (name == "instance_geometry") {
                const XmlNode* geometry = named(url, "geometry");
                if (!geometry)
                    Fail(Concat({"a node instances ", Shown(url, 60), ", which is no geometry"}));
                PlaceMesh(meshOf(*geometry), world, model_);
            } else if (name == "instance_controller") {
                // A skinned or morphed mesh: its geometry in the pose it is modelled in.
                if (const XmlNode* geometry = controlled(named(url, "controller")))
                    PlaceMesh(meshOf(*geometry), world, model_);
            }
        }
    }

    // The geometry a controller deforms, or null when the controller is missing, is neither a skin
    // nor a morph, or names no geometry as its source. Unlike a broken <instance_geometry>, that
    // is no error: place() draws nothing for it.
    const XmlNode* controlled(const XmlNode* controller) const {
        if (!controller)
            return nullptr;
        for (const char* kind : {"skin", "morph"}) {
            if (const XmlNode* control = Child(*controller, kind))
                return named(Attribute(*control, "source").value_or(""), "geometry");
        }
        return nullptr;
    }

    // The geometry's mesh, read the first time it is placed.
    const MeshPart& meshOf(const XmlNode& geometry) {
        // The slot is empty on first use and filled below. A geometry with neither <mesh> nor
        // <convex_mesh>, such as a spline, keeps an empty part.
        std::unique_ptr<MeshPart>& mesh = meshes_[&geometry];
        if (mesh)
            return *mesh;
        mesh = std::make_unique<MeshPart>();
        const XmlNode* content = Child(geometry, "mesh");
        if (!content)
            content = Child(geometry, "convex_mesh");
        if (content)
            readMesh(*content, *mesh);
        return *mesh;
    }

    // The positions of a <source> (or of the <vertices> that names one).
    const std::vector<Vertex>& positionsOf(const XmlNode& from) {
        // Kept by the element asked for, so primitives over the same <vertices> parse the numbers
        // once. The vector sits behind a pointer, so references handed out stay good while the map
        // grows.
        auto& positions = positions_[&from];
        if (positions)
            return *positions;
        positions = std::make_unique<std::vector<Vertex>>();
        const XmlNode* source = &from;
        if (LocalName(from) == "vertices") {
            // A <vertices> holds no numbers itself; its POSITION input leads to the source that
            // does. The reset to null lets one without such an input be caught below.
            source = nullptr;
            for (const XmlNode* input = Child(from, "input"); input;
                 input = Next(*input, "input")) {
                if (Attribute(*input, "semantic").value_or("") == "POSITION")
                    source = named(Attribute(*input, "source").value_or(""), "source");
            }
            if (!source)
                Fail("a mesh's vertices name no source of positions");
        }
        const XmlNode* array = Child(*source, "float_array");
        const XmlNode* common = Child(*source, "technique_common");
        const XmlNode* accessor = common ? Child(*common, "accessor") : nullptr;
        if (!array)
            Fail("a mesh's source of positions holds no <float_array>");
        std::vector<double> numbers;
        NumberList list(Text(*array));
        double value = 0;
        while (list.next(value, "a <float_array>"))
            numbers.push_back(value);
        // Without an accessor the numbers are packed triples from the first on. With one, missing
        // attributes take COLLADA's defaults, offset 0 and stride 1, and a stride of 1 is then
        // refused as too short for a position.
        std::size_t stride = 3, count = numbers.size() / 3, offset = 0;
        if (accessor) {
            auto whole = [&](std::string_view attribute, std::size_t otherwise) {
                const std::optional<double> given =
                    NumberOf(Attribute(*accessor, attribute).value_or(""));
                if (!given)
                    return otherwise;
                // The upper bound keeps the conversion to an integer in range, and the floor()
                // test turns away values such as 2.5.
                if (*given < 0 || *given > 4e9 || *given != std::floor(*given))
                    Fail(Concat({"an accessor's ", attribute, " is not a count"}));
                return static_cast<std::size_t>(*given);
            };
            stride = whole("stride", 1);
            offset = whole("offset", 0);
            count = whole("count", count);
        }
        if (stride < 3)
            Fail("a source of positions has fewer than three numbers a position");
        // The offset is tested first so that the subtraction cannot wrap, and dividing avoids a
        // product that could overflow. With 11 numbers, offset 3 and stride 4, (11 - 3) / 4 = 2
        // positions fit, starting at numbers 3 and 7.
        if (offset > numbers.size() || count > (numbers.size() - offset) / stride)
            Fail(Concat({"a source of positions counts ", std::to_string(count),
                         " positions and holds fewer"}));
        positions->reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const double* p = numbers.data() + offset + i * stride;
            const Vertex v{static_cast<float>(p[0]), static_cast<float>(p[1]),
                           static_cast<float>(p[2])};
            // Tested after the narrowing, so a double too large for a float is caught as well.
            if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                Fail("a position is not a finite number");
            positions->push_back(v);
        }
        return *positions;
    }

    void readMesh(const XmlNode& mesh, MeshPart& part) {
        // Each primitive's vertices are numbered in their own source; the positions of every
        // source the mesh's primitives use are put one after the other.
        std::map<const XmlNode*, int> firstOf;
        for (const XmlNode* primitive = mesh.first_node(); primitive;
             primitive = primitive->next_sibling()) {
            if (primitive->type() != rapidxml::node_element)
                continue;
            const std::string_view kind = LocalName(*primitive);
            if (kind != "triangles" && kind != "polylist" && kind != "polygons" &&
                kind != "lines" && kind != "linestrips" && kind != "tristrips" && kind != "trifans")
                continue;
            const Corners corners = cornersOf(*primitive);
            if (!corners.vertexSource)
                continue;  // no positions: nothing drawn
            const std::vector<Vertex>& positions = positionsOf(*corners.vertexSource);
            // The start is taken before the positions go in, and a source already present keeps
            // its first one. Sources of 8 and 4 positions start at 0 and 8, so index 2 of the
            // second becomes vertex 8 + 2 + 1 = 11.
            auto [at, added] =
                firstOf.emplace(corners.vertexSource, static_cast<int>(part.positions.size()));
            if (added)
                part.positions.insert(part.positions.end(), positions.begin(), positions.end());
            readPrimitive(*primitive, kind, corners, at->second, positions.size(), part);
        }
    }

    Corners cornersOf(const XmlNode& primitive) const {
        Corners corners;
        for (const XmlNode* input = Child(primitive, "input"); input;
             input = Next(*input, "input")) {
            const std::optional<double> offset =
                NumberOf(Attribute(*input, "offset").value_or("0"));
            // The offset decides how many indices are read for each corner, so an absurd one is
            // refused before it becomes a stride.
            if (!offset || *offset < 0 || *offset > 64 || *offset != std::floor(*offset))
                Fail("a primitive's input has an offset that is not a small count");
            const auto at = static_cast<std::size_t>(*offset);
            corners.stride = std::max(corners.stride, at + 1);
            if (Attribute(*input, "semantic").value_or("") == "VERTEX") {
                const std::string_view url = Attribute(*input, "source").value_or("");
                // VERTEX normally names a <vertices>; a <source> named directly is taken too, as
                // positionsOf() accepts either.
                corners.vertexSource = named(url, "vertices");
                if (!corners.vertexSource)
                    corners.vertexSource = named(url, "source");
                if (!corners.vertexSource)
                    Fail(Concat({"a primitive's vertices are ", Shown(url, 60),
                                 ", which is not in the document"}));
                corners.vertex = at;
            }
        }
        return corners;
    }

    // The vertex numbers of a <p>, one for each corner.
    class CornerList {
      public:
        // Holds the corners by reference, so they must outlive the list.
        CornerList(const XmlNode& p, const Corners& corners, int first, std::size_t count)
            : numbers_(Text(p)), corners_(corners), first_(first), count_(count) {}

        // The next corner's vertex (from 1 in the mesh's positions); false at the end.
        bool next(int& vertex) {
            std::size_t index = 0, value = 0;
            // Reads all of a corner's indices and keeps the vertex's: with a stride of 3 and the
            // vertex at 0, "4 0 7" gives index 4. The list may end before a corner but not inside
            // one.
            for (std::size_t i = 0; i < corners_.stride; ++i) {
                if (!numbers_.nextIndex(value, "a primitive's <p>")) {
                    if (i == 0)
                        return false;
                    Fail("a primitive's <p> ends inside a corner");
                }
                if (i == corners_.vertex)
                    index = value;
            }
            // Tested before first_ is added; afterwards a wrong index could land unnoticed among
            // the positions of another source.
            if (index >= count_)
                Fail(Concat({"a primitive names vertex ", std::to_string(index + 1),
                             " of a source of ", std::to_string(count_)}));
            vertex = first_ + static_cast<int>(index) + 1;
            return true;
        }

      private:
        NumberList numbers_;
        const Corners& corners_;
        int first_;
        std::size_t count_;
    };

    // Adds the primitive's faces or lines to the part. A face is open from its first addCorner()
    // until it is closed, so each branch must leave none open for the next <p>.
    static void readPrimitive(const XmlNode& primitive, std::string_view kind,
                              const Corners& corners, int first, std::size_t count,
                              MeshPart& part) {
        Faces& faces = part.faces;
        if (kind == "polylist") {
            const XmlNode* p = Child(primitive, "p");
            const XmlNode* vcount = Child(primitive, "vcount");
            if (!p || !vcount)
                return;
            CornerList list(*p, corners, first, count);
            NumberList sizes(Text(*vcount));
            std::size_t size = 0;
            int vertex = 0;
            while (sizes.nextIndex(size, "a <vcount>")) {
                // The counts cut one index list into polygons: with a <vcount> of "3 4" the first
                // 3 corners make one face and the next 4 another.
                for (std::size_t i = 0; i < size; ++i) {
                    if (!list.next(vertex))
                        Fail("a <polylist>'s <p> ends before the corners its <vcount> counts");
                    faces.addCorner(vertex);
                }
                faces.closeWithoutRepeats();
            }
            return;
        }
        for (const XmlNode* p = primitive.first_node(); p; p = p->next_sibling()) {
            if (p->type() != rapidxml::node_element)
                continue;
            // A polygon with holes: its outline.
            const XmlNode* outline = LocalName(*p) == "ph" ? Child(*p, "p") : p;
            if (!outline || LocalName(*outline) != "p")
                continue;
            CornerList list(*outline, corners, first, count);
            int vertex = 0;
            if (kind == "polygons") {
                while (list.next(vertex))
                    faces.addCorner(vertex);
                faces.closeWithoutRepeats();
            } else if (kind == "triangles") {
                while (list.next(vertex)) {
                    faces.addCorner(vertex);
                    if (faces.openCorners() == 3)
                        faces.closeWithoutRepeats();
                }
                // One or two corners may be left after the last whole triangle; kept open, they
                // would run into the next face.
                faces.abandon();
            } else if (kind == "lines") {
                int to = 0;
                while (list.next(vertex)) {
                    if (!list.next(to))
                        Fail("a <lines>' <p> ends inside a line");
                    if (vertex != to)
                        part.lines.push_back({vertex, to});
                }
            } else if (kind == "linestrips") {
                // Vertices count from 1, so 0 can stand for no vertex yet.
                int previous = 0;
                while (list.next(vertex)) {
                    if (previous != 0 && previous != vertex)
                        part.lines.push_back({previous, vertex});
                    previous = vertex;
                }
            } else {
                // Strips and fans of triangles: each corner after the second makes one with the
                // two before it (a strip's every other one turned back) or with the first and
                // the one before it.
                int a = 0, b = 0;
                std::size_t n = 0;
                while (list.next(vertex)) {
                    if (n >= 2) {
                        // For corners 1 2 3 4 5 a strip gives 1 2 3, then 3 2 4 with its pair
                        // swapped, then 3 4 5, so that all face the same way. A fan gives 1 2 3, 1
                        // 3 4 and 1 4 5.
                        const bool flip = kind == "tristrips" && n % 2 == 1;
                        for (int corner : {flip ? b : a, flip ? a : b, vertex})
                            faces.addCorner(corner);
                        faces.closeWithoutRepeats();
                    }
                    // A strip moves both a and b along by one corner; a fan keeps its first corner
                    // in a and moves b alone.
                    if (kind == "tristrips")
                        a = b;
                    else if (n == 0)
                        a = vertex;
                    b = vertex;
                    ++n;
                }
            }
        }
    }

    // Declared before the maps and so destroyed after them: ids_ holds views of its text, and the
    // maps point to its nodes or are keyed by them.
    XmlDocument document_;
    PlacingCount placings_;
    std::unordered_map<std::string_view, const XmlNode*> ids_;
    std::unordered_map<const XmlNode*, std::unique_ptr<MeshPart>> meshes_;
    std::unordered_map<const XmlNode*, std::unique_ptr<std::vector<Vertex>>> positions_;
    Model model_;
};

}  // namespace

Model ReadCollada(std::string_view bytes, const Inflate& inflate) {
    // These four bytes open the first entry of a zip file. Anything else is taken as XML and
    // copied, as the reader needs a text of its own.
    if (bytes.starts_with("PK\x03\x04"))
        return Reader(Unzipped(bytes, inflate)).read();
    return Reader(std::string(bytes)).read();
}

}  // namespace trimensa
