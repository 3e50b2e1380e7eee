/*
 * Turns a zip package of XML into one triangle model in millimetres. Reading starts at the main
 * model part, goes through the items of its build and follows components down to meshes,
 * multiplying transforms on the way; each mesh reached is added to one shared model, which is
 * welded at the end. Parts are parsed when first named and kept with their meshes, so an object
 * placed many times is read once. The first part loaded also sets the unit for the whole package,
 * so the main part has to be loaded before anything is placed.
 */
#include "models/ThreeMfModel.h"

#include <charconv>
#include <map>
#include <memory>

#include "models/ModelText.h"
#include "models/ModelTransform.h"
#include "models/ModelUnits.h"
#include "models/ModelVertices.h"
#include "models/ModelXml.h"
#include "models/ZipArchive.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/FloatChars.h"

namespace trimensa {
namespace {

// Components place objects that may be made of components again.
constexpr int deepest = 64;

[[noreturn]] void Fail(std::string_view what) {
    throw ExitError{std::string(what)};
}

// The part a relationship or a component names: its name in the archive, without the leading
// slash.
std::string PartName(std::string_view target) {
    while (target.starts_with('/'))
        target.remove_prefix(1);
    return std::string(target);
}

// Tries the quick parser first and falls back on NumberOf for text it does not take whole; only
// when both refuse does the read fail.
double Coordinate(const XmlNode& vertex, std::string_view axis) {
    const std::string_view text = Attribute(vertex, axis).value_or("");
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = FloatFromChars(text.data(), end, value);
    // The whole text has to be used up, so "1.5mm" does not pass here as 1.5.
    if (error == std::errc() && stop == end && std::isfinite(value))
        return value;
    if (const std::optional<double> slow = NumberOf(text))
        return *slow;
    Fail(Concat({"a vertex's ", axis, " is '", Shown(text), "', not a number"}));
}

// The corner as the file has it, counted from 0. from_chars skips no spaces and takes no sign for
// an unsigned type, so " 3" and "-1" are refused.
std::size_t Index(const XmlNode& triangle, std::string_view corner, std::size_t count) {
    const std::string_view text = Attribute(triangle, corner).value_or("");
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        Fail(Concat({"a triangle's ", corner, " is '", Shown(text), "', not a vertex number"}));
    // In a mesh of 8 vertices the last index is 7; an 8 is refused, and the message, counting from
    // 1, calls it vertex 9.
    if (value >= count)
        Fail(Concat({"a triangle names vertex ", std::to_string(value + 1), " of a mesh of ",
                     std::to_string(count)}));
    return value;
}

// "m00 m01 m02 m10 m11 m12 m20 m21 m22 m30 m31 m32": a row (x, y, z, 1) times the matrix.
Transform TransformOf(const XmlNode& node) {
    const std::optional<std::string_view> text = Attribute(node, "transform");
    if (!text)
        return {};
    double m[12];
    std::size_t count = 0;
    NumberList numbers(*text);
    double value = 0;
    while (count < 12 && numbers.next(value, "a transform"))
        m[count++] = value;
    // The loop stops at twelve without looking further, so this extra next() is what notices a
    // thirteenth number.
    if (count != 12 || numbers.next(value, "a transform"))
        Fail("a transform does not hold twelve numbers");
    Transform t;
    // The file's matrix is for row vectors, so it is transposed here, its last three numbers
    // ending the first three rows. "1 0 0 0 1 0 0 0 1 5 6 7" becomes the rows 1 0 0 5, 0 1 0 6, 0
    // 0 1 7: a move by (5, 6, 7).
    t.m = {m[0], m[3], m[6], m[9], m[1], m[4], m[7], m[10], m[2], m[5], m[8], m[11], 0, 0, 0, 1};
    return t;
}

// Good for one read(), which moves the model out at its end.
class Reader {
  public:
    Reader(std::string_view bytes, const Inflate& inflate) : zip_(bytes, inflate) {}

    Model read() {
        const std::string main = mainPart();
        // Must come before the loop below: loading this first part sets unit_, which every item's
        // transform is multiplied by.
        const Part& part = partNamed(main);
        const XmlNode& root = part.document->root();
        const XmlNode* build = Child(root, "build");
        if (!build)
            Fail("its model has no <build>");
        for (const XmlNode* item = Child(*build, "item"); item; item = Next(*item, "item")) {
            const std::string path = PartName(Attribute(*item, "path").value_or(main));
            // The unit stands on the left, so it applies last and scales the item's move too: in a
            // file in centimetres, a move of 2 becomes 20 mm.
            place(path, Attribute(*item, "objectid").value_or(""), unit_ * TransformOf(*item), 0);
        }
        if (model_.faces.empty())
            Fail("its build places no object with triangles");
        return WeldVertices(std::move(model_));
    }

  private:
    // The maps borrow from the document: their node pointers are only good while it lives, so the
    // three are kept together.
    struct Part {
        std::unique_ptr<XmlDocument> document;
        std::map<std::string_view, const XmlNode*> objects;
        std::map<const XmlNode*, MeshPart> meshes;
    };

    // The model part the package's relationships name, else the one by default.
    std::string mainPart() {
        if (const ZipArchive::Entry* relations = zip_.find("_rels/.rels")) {
            const XmlDocument document(zip_.read(*relations), "3MF");
            for (const XmlNode* relation = Child(document.root(), "Relationship"); relation;
                 relation = Next(*relation, "Relationship")) {
                // Only the end of the type is compared, and the first relationship that matches is
                // taken.
                if (Attribute(*relation, "Type").value_or("").ends_with("/3dmodel"))
                    return PartName(Attribute(*relation, "Target").value_or(""));
            }
        }
        return "3D/3dmodel.model";
    }

    Part& partNamed(const std::string& name) {
        // The slot is made, still null, before the part is loaded, so it already counts in
        // parts_.size() below.
        std::unique_ptr<Part>& part = parts_[name];
        if (part)
            return *part;
        const ZipArchive::Entry* entry = zip_.find(name);
        if (!entry)
            Fail(Concat({"its package has no model part ", Shown(name, 80)}));
        part = std::make_unique<Part>();
        part->document = std::unique_ptr<XmlDocument>(
            new XmlDocument(zip_.read(*entry), "3MF", {"vertices", "triangles"}));
        const XmlNode& root = part->document->root();
        if (LocalName(root) != "model")
            Fail("its model part is not a 3MF <model>");
        // A size of 1 means this is the first part, the main one. Units stated by later parts are
        // not looked at; their coordinates count in the main part's unit.
        if (parts_.size() == 1) {
            const std::string_view unit = Attribute(root, "unit").value_or("");
            const std::optional<double> millimetres = Millimetres(unit);
            if (!millimetres)
                Fail(Concat({"its unit '", Shown(unit), "' is none of 3MF's"}));
            unit_ = Transform::Scaled(*millimetres, *millimetres, *millimetres);
        }
        if (const XmlNode* resources = Child(root, "resources")) {
            for (const XmlNode* object = Child(*resources, "object"); object;
                 object = Next(*object, "object"))
                part->objects.emplace(Attribute(*object, "id").value_or(""), object);
        }
        return *part;
    }

    // Adds object `id` of the part `path` to the model. `where` takes the object's own coordinates
    // to the build's millimetres, and `depth` is the number of components above it.
    void place(const std::string& path, std::string_view id, const Transform& where, int depth) {
        if (depth > deepest)
            Fail("its components are nested too deep, or an object holds itself");
        // Called for each placing, repeats included. The depth limit alone does not keep the total
        // small: with ten components in every object, the sixth level down has a million placings.
        placings_.next();
        Part& part = partNamed(path);
        const auto found = part.objects.find(id);
        if (found == part.objects.end())
            Fail(Concat({"it places object ", Shown(id), ", which it does not have"}));
        const XmlNode& object = *found->second;
        if (const XmlNode* mesh = Child(object, "mesh")) {
            // Keyed by the object's node, so a second placing finds the mesh already read and only
            // places it again.
            auto [at, added] = part.meshes.try_emplace(&object);
            if (added)
                readMesh(*mesh, at->second);
            PlaceMesh(at->second, where, model_);
        } else if (const XmlNode* components = Child(object, "components")) {
            for (const XmlNode* component = Child(*components, "component"); component;
                 component = Next(*component, "component")) {
                const std::optional<std::string_view> other = Attribute(*component, "path");
                // A component without a path is looked up in the part that holds it, not in the
                // main part. Its own transform applies first, then those of the objects around it.
                place(other ? PartName(*other) : path,
                      Attribute(*component, "objectid").value_or(""),
                      where * TransformOf(*component), depth + 1);
            }
        }
    }

    static void readMesh(const XmlNode& mesh, MeshPart& part) {
        if (const XmlNode* vertices = Child(mesh, "vertices")) {
            EachElement(*vertices, "vertex", [&](const XmlNode& vertex) {
                const Vertex v{static_cast<float>(Coordinate(vertex, "x")),
                               static_cast<float>(Coordinate(vertex, "y")),
                               static_cast<float>(Coordinate(vertex, "z"))};
                // Checked again as floats: 1e39 is finite as a double but beyond a float's range.
                if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                    Fail("a vertex is not a finite number");
                part.positions.push_back(v);
            });
        }
        // Taken once all vertices are in, since triangles are checked against it; in a mesh
        // without vertices any triangle is refused.
        const std::size_t count = part.positions.size();
        if (const XmlNode* triangles = Child(mesh, "triangles")) {
            EachElement(*triangles, "triangle", [&](const XmlNode& triangle) {
                // The model's faces count vertices from 1 and the file from 0, so v1="0" becomes
                // corner 1.
                for (const char* corner : {"v1", "v2", "v3"})
                    part.faces.addCorner(static_cast<int>(Index(triangle, corner, count)) + 1);
                part.faces.closeWithoutRepeats();
            });
        }
    }

    ZipArchive zip_;
    PlacingCount placings_;
    std::map<std::string, std::unique_ptr<Part>> parts_;
    Transform unit_;
    Model model_;
};

}  // namespace

Model ReadThreeMf(std::string_view bytes, const Inflate& inflate) {
    return Reader(bytes, inflate).read();
}

}  // namespace trimensa
