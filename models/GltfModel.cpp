/*
 * Turns a glTF document, either plain JSON text or a GLB container with a binary chunk, into a
 * Model of faces and lines. ReadGltf splits the container, parses the JSON and hands both to a
 * Reader, which walks the node tree down from the scene's roots, multiplying transforms on the
 * way. At a node with a mesh, accessors are checked against their buffer views and decoded,
 * positions become vertices in world coordinates, and indices become faces or lines according to
 * the primitive's mode. Buffers are fetched when an accessor first needs them and kept by number.
 * Malformed input ends in an ExitError: the checks call Fail, and ReadGltf turns the JSON
 * library's own exceptions into the same kind.
 */
#include "models/GltfModel.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "models/ModelText.h"
#include "models/ModelVertices.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

using Json = nlohmann::json;
using Matrix = std::array<double, 16>;  // column by column, as glTF gives it

// The most a buffer in a file of its own may hold.
constexpr std::uintmax_t mostBufferBytes = 256 * 1024 * 1024;

// Being [[noreturn]], it lets the checks below stand as plain guards: code after a failed check
// can rely on the condition without an else branch.
[[noreturn]] void Fail(std::string_view what) {
    throw ExitError{std::string(what)};
}

// Builds the value from its highest byte down, so the result does not depend on the host's byte
// order. The bytes 02 01 00 00 give 258. The caller must have made sure that four bytes exist from
// `at` on.
std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A member of a JSON object as a whole number from 0 up, or `otherwise` when it is not there.
std::uint64_t Whole(const Json& object, const char* name, std::uint64_t otherwise,
                    std::string_view where) {
    const auto found = object.find(name);
    if (found == object.end())
        return otherwise;
    // The parser marks an integer as unsigned only when it is written without a minus sign or a
    // fraction, so -1, 3.0 and "3" are all refused here. Nothing is rounded or converted on the
    // way to an index or a size.
    if (!found->is_number_unsigned())
        Fail(Concat({where, "'s ", name, " is not a whole number"}));
    return found->get<std::uint64_t>();
}

// Looks up an index that the file itself supplies, so the list's presence, its length and the
// entry's being an object are all checked here. The result is a reference into the document, not a
// copy, and lives as long as the document does.
const Json& Item(const Json& document, const char* list, std::uint64_t index) {
    const auto found = document.find(list);
    if (found == document.end() || !found->is_array() || index >= found->size() ||
        !(*found)[index].is_object())
        Fail(Concat({"it names ", list, " ", std::to_string(index), ", which it does not have"}));
    return (*found)[index];
}

// Collects six bits for each character and writes a byte as soon as eight are waiting. For "TWFu",
// T is 19 and W is 22, which makes 1238 in 12 bits; the top eight are 77, the letter M, and four
// bits wait for the next character. Both the usual and the URL alphabet are taken, the first '='
// ends the data, and white space is refused like other foreign characters.
std::string Base64Decoded(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned int bits = 0;
    int held = 0;
    for (const char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+' || c == '-')
            value = 62;
        else if (c == '/' || c == '_')
            value = 63;
        else if (c == '=')
            break;
        else
            Fail("a data URI is not base64");
        // At most 12 bits are still needed at this point, so the mask drops only bits that have
        // already been written out.
        bits = (bits << 6 | static_cast<unsigned int>(value)) & 0xFFFFFF;
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    // Fewer than eight bits may be left over; they are padding and are dropped.
    return bytes;
}

// A URI's %XX escapes undone.
std::string PercentDecoded(std::string_view uri) {
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        // A '%' without two hexadecimal digits after it is kept as it stands, so "50%" stays "50%"
        // while "a%20b" becomes "a b". The digit test also keeps stoi from throwing.
        if (uri[i] == '%' && i + 2 < uri.size() &&
            std::isxdigit(static_cast<unsigned char>(uri[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(uri[i + 2]))) {
            path += static_cast<char>(std::stoi(std::string(uri.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    return path;
}

// A buffer in a file of its own, in the model's folder or below it: a URI that leads anywhere
// else (up out of the folder, an absolute path, another scheme, a link that points out) is
// refused, so that a model cannot make the program read a file it was not given.
std::string BufferFile(std::string_view uri, const std::string& file) {
    // The escapes are undone before the checks, so these see the name that will be opened:
    // "%2e%2e/a.bin" is judged as "../a.bin".
    const std::string named = PercentDecoded(uri);
    const std::string quoted = Quoted(named);
    if (file.empty())
        Fail(Concat({"its buffer ", quoted,
                     " is a file of its own, which cannot be read here: a .glb file holds all"}));
    // An absolute path must be turned away before the join below, because joining one to the
    // folder would replace the folder altogether. The colon test covers URI schemes, and drive
    // letters too.
    const std::filesystem::path relative(named);
    const bool scheme = named.find(':') != std::string::npos;
    if (scheme || relative.is_absolute() || named.empty() || named.find('\0') != std::string::npos)
        Fail(Concat({"its buffer ", quoted,
                     " is not a file beside it: nothing outside its folder is read"}));
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(
        std::filesystem::absolute(file, error).parent_path(), error);
    // Canonical form resolves ".." and the symbolic links that exist, so the comparison is made
    // between real places and not between spellings.
    const std::filesystem::path target =
        std::filesystem::weakly_canonical(folder / relative, error);
    // The paths are compared component by component, not as text: with the folder /m/a, the target
    // /m/ab/x.bin differs at the second name and is refused, although its text begins the same.
    // The target lies below the folder when the folder's components run out first and the target
    // still has some left.
    const auto [folderEnd, targetAt] =
        std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    if (error || folderEnd != folder.end() || targetAt == target.end())
        Fail(Concat(
            {"its buffer ", quoted, " leaves the model's folder: nothing outside it is read"}));
    const std::uintmax_t size = std::filesystem::file_size(target, error);
    if (error || !std::filesystem::is_regular_file(target, error))
        Fail(Concat({"its buffer ", quoted, " cannot be read beside it"}));
    // The size is tested before the string is made, so an oversized file costs no memory.
    if (size > mostBufferBytes)
        Fail(Concat({"its buffer ", quoted, " is larger than 256 MiB"}));
    std::ifstream in(target, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
        Fail(Concat({"its buffer ", quoted, " cannot be read beside it"}));
    return bytes;
}

// The starting transform for root nodes, and the base LocalTransform builds on. It reads the same
// by rows as by columns.
Matrix Identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// The product applies `b` first and then `a`, so a parent's transform belongs on the left. Entry
// (row, column) is stored at column * 4 + row; swapping the two would transpose the transforms.
Matrix Times(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    }
    return product;
}

// An absent member gives an empty vector, which is how LocalTransform tells "not given" from a
// given value; a present one must have exactly `count` numbers. Since `count` is never 0 here, the
// two cases cannot be confused.
std::vector<double> Numbers(const Json& node, const char* name, std::size_t count) {
    const auto found = node.find(name);
    if (found == node.end())
        return {};
    if (!found->is_array() || found->size() != count)
        Fail(Concat({"a node's ", name, " is not ", std::to_string(count), " numbers"}));
    std::vector<double> numbers;
    for (const Json& value : *found) {
        if (!value.is_number())
            Fail(Concat({"a node's ", name, " is not ", std::to_string(count), " numbers"}));
        numbers.push_back(value.get<double>());
    }
    return numbers;
}

// A node's own transform: its matrix, or its translation, rotation and scale.
Matrix LocalTransform(const Json& node) {
    const std::vector<double> matrix = Numbers(node, "matrix", 16);
    // A given matrix is used alone, and a translation, rotation or scale beside it is not looked
    // at.
    if (!matrix.empty()) {
        Matrix m{};
        std::copy(matrix.begin(), matrix.end(), m.begin());
        return m;
    }
    Matrix m = Identity();
    const std::vector<double> t = Numbers(node, "translation", 3);
    const std::vector<double> r = Numbers(node, "rotation", 4);
    const std::vector<double> s = Numbers(node, "scale", 3);
    // The rotation is a quaternion in the order x, y, z, w, taken to be of unit length, as it is
    // not normalised here. A quarter turn about z, (0, 0, 0.7071, 0.7071), gives a first column of
    // about (0, 1, 0): the x axis is turned onto y.
    if (!r.empty()) {
        const double x = r[0], y = r[1], z = r[2], w = r[3];
        m = {1 - 2 * (y * y + z * z),
             2 * (x * y + z * w),
             2 * (x * z - y * w),
             0,
             2 * (x * y - z * w),
             1 - 2 * (x * x + z * z),
             2 * (y * z + x * w),
             0,
             2 * (x * z + y * w),
             2 * (y * z - x * w),
             1 - 2 * (x * x + y * y),
             0,
             0,
             0,
             0,
             1};
    }
    // Multiplying whole columns puts the scale to the right of the rotation, so a point is scaled
    // along the node's own axes before it is turned. Scaling rows instead would stretch it along
    // the parent's axes.
    if (!s.empty()) {
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                m[column * 4 + row] *= s[static_cast<std::size_t>(column)];
    }
    // The translation goes into the last column after scaling, so it is neither scaled nor turned:
    // the node's transform is translation times rotation times scale.
    if (!t.empty()) {
        m[12] = t[0];
        m[13] = t[1];
        m[14] = t[2];
    }
    return m;
}

// Holds references to the document and the file name, so both must outlive it. It serves one
// reading, because read() moves the finished model out.
class Reader {
  public:
    Reader(const Json& document, std::string_view binary, const std::string& file)
        : document_(document), binary_(binary), file_(file) {}

    Model read() {
        // The extensions that change how the geometry is stored; the others (materials, lights,
        // textures) change nothing a figure shows.
        const auto required = document_.find("extensionsRequired");
        // Only required extensions are judged here. A file that merely uses compression for some
        // primitives is caught later, in addMesh or accessor, when such data is reached.
        if (required != document_.end() && required->is_array()) {
            for (const Json& name : *required) {
                // An entry that is not text becomes an empty name, which matches neither test and
                // is passed over.
                const std::string extension = name.is_string() ? name.get<std::string>() : "";
                if (extension.find("draco") != std::string::npos ||
                    extension.find("meshopt") != std::string::npos)
                    Fail(Concat({"it needs the glTF extension ", Quoted(extension),
                                 " (compressed meshes), which is not read here"}));
            }
        }
        std::vector<std::uint64_t> roots;
        const auto scenes = document_.find("scenes");
        if (scenes != document_.end() && scenes->is_array() && !scenes->empty()) {
            // Only one scene is read: the one the file names, or the first when it names none. A
            // scene without nodes gives an empty list of roots, not the fallback below.
            const Json& scene = Item(document_, "scenes", Whole(document_, "scene", 0, "the file"));
            const auto nodes = scene.find("nodes");
            if (nodes != scene.end() && nodes->is_array()) {
                for (const Json& node : *nodes) {
                    if (!node.is_number_unsigned())
                        Fail("a scene's node is not a whole number");
                    roots.push_back(node.get<std::uint64_t>());
                }
            }
        } else {
            roots = RootNodes();
        }
        for (const std::uint64_t root : roots)
            place(root, Identity(), 0);
        return WeldVertices(std::move(model_));
    }

  private:
    // The nodes no node names as a child, for a file without scenes.
    std::vector<std::uint64_t> RootNodes() const {
        const auto nodes = document_.find("nodes");
        if (nodes == document_.end() || !nodes->is_array())
            return {};
        // One flag for each node, set when another node lists it as a child; those left unset are
        // the roots. A child number beyond the list is ignored here, and place refuses it if the
        // walk reaches it.
        std::vector<bool> child(nodes->size(), false);
        for (const Json& node : *nodes) {
            const auto children = node.find("children");
            if (!node.is_object() || children == node.end() || !children->is_array())
                continue;
            for (const Json& c : *children) {
                if (c.is_number_unsigned() && c.get<std::uint64_t>() < child.size())
                    child[c.get<std::uint64_t>()] = true;
            }
        }
        std::vector<std::uint64_t> roots;
        // Nodes that lie only in a loop are each other's children, so none of them becomes a root
        // and they are not drawn.
        for (std::size_t n = 0; n < child.size(); ++n) {
            if (!child[n])
                roots.push_back(n);
        }
        return roots;
    }

    // Walks depth first, passing the transform down by reference. A node listed under two parents
    // is placed twice, once with each parent's transform.
    void place(std::uint64_t index, const Matrix& parent, int depth) {
        // The limit also ends a loop of children, which would otherwise recurse until the stack
        // ran out. Roots have depth 0.
        if (depth > 64)
            Fail("its nodes are nested more than 64 deep, or in a loop");
        const Json& node = Item(document_, "nodes", index);
        // The parent's transform is on the left: a point goes through the node's own transform
        // first, then through its ancestors' from the nearest outwards.
        const Matrix transform = Times(parent, LocalTransform(node));
        if (node.contains("mesh"))
            addMesh(Item(document_, "meshes", Whole(node, "mesh", 0, "a node")), transform);
        const auto children = node.find("children");
        if (children != node.end() && children->is_array()) {
            for (const Json& child : *children) {
                if (!child.is_number_unsigned())
                    Fail("a node's child is not a whole number");
                place(child.get<std::uint64_t>(), transform, depth + 1);
            }
        }
    }

    std::string_view buffer(std::uint64_t index) {
        const Json& description = Item(document_, "buffers", index);
        // Item has already refused a number beyond the file's list of buffers, so a wild index
        // cannot make these vectors grow without bound.
        if (buffers_.size() <= index) {
            buffers_.resize(index + 1);
            owned_.resize(index + 1);
            loaded_.resize(index + 1, false);
        }
        if (!loaded_[index]) {
            const auto uri = description.find("uri");
            // A buffer without a URI is the GLB's binary chunk. In a plain JSON file that chunk is
            // empty, so such a buffer fails the length test below as soon as it claims a byte.
            if (uri == description.end()) {
                buffers_[index] = binary_;
            } else if (!uri->is_string()) {
                Fail("a buffer's uri is not text");
            } else {
                const std::string text = uri->get<std::string>();
                if (text.starts_with("data:")) {
                    const std::size_t comma = text.find(',');
                    if (comma == std::string::npos ||
                        text.substr(0, comma).find(";base64") == std::string::npos)
                        Fail("a data URI is not base64");
                    owned_[index] = Base64Decoded(std::string_view(text).substr(comma + 1));
                } else {
                    owned_[index] = BufferFile(text, file_);
                }
                buffers_[index] = owned_[index];
            }
            // More bytes than declared are accepted, because a binary chunk may end in padding;
            // only too few are an error.
            if (buffers_[index].size() < Whole(description, "byteLength", 0, "a buffer"))
                Fail(Concat({"buffer ", std::to_string(index), " holds fewer bytes than it says"}));
            // Marked as loaded only after the length test, so later accessors can take the buffer
            // without repeating the test or the file reading.
            loaded_[index] = true;
        }
        return buffers_[index];
    }

    // The values of an accessor: `count` elements of `components` numbers each.
    struct Values {
        // Points at the first element inside a buffer that the Reader keeps; Values owns nothing.
        const char* data = nullptr;
        std::uint64_t count = 0;
        std::uint64_t stride = 0;
        std::uint64_t componentType = 0;
        bool normalized = false;

        // Reads one component as a double, which holds the 8, 16 and 32 bit integers and floats
        // used here exactly. There is no range check: accessor has already shown that elements
        // below `count` lie inside the view.
        double at(std::uint64_t element, int component) const {
            const char* at = data + element * stride +
                             static_cast<std::uint64_t>(component) * Size(componentType);
            switch (componentType) {
                case 5120:
                    return Scaled(static_cast<double>(Read<std::int8_t>(at)), 127.0);
                case 5121:
                    return Scaled(static_cast<double>(Read<std::uint8_t>(at)), 255.0);
                case 5122:
                    return Scaled(static_cast<double>(Read<std::int16_t>(at)), 32767.0);
                case 5123:
                    return Scaled(static_cast<double>(Read<std::uint16_t>(at)), 65535.0);
                case 5125:
                    return static_cast<double>(Read<std::uint32_t>(at));
                default:
                    break;
            }
            return static_cast<double>(Read<float>(at));
        }

        // Maps normalized integers to 0..1, or to -1..1 for signed ones. The lower bound matters
        // for the one extra negative value: the signed byte -128 gives -128 / 127, about -1.008,
        // and is raised to -1.
        double Scaled(double value, double most) const {
            return normalized ? std::max(value / most, -1.0) : value;
        }

        // Copies the bytes instead of casting the pointer, since the data may lie at an address
        // not aligned for T.
        template <typename T>
        static T Read(const char* at) {
            T value;
            std::memcpy(&value, at, sizeof value);  // little-endian, as glTF is and hosts are
            return value;
        }

        // Types other than the 8 and 16 bit ones count as four bytes, which holds for the two
        // others that accessor lets through, 5125 and 5126.
        static std::uint64_t Size(std::uint64_t componentType) {
            switch (componentType) {
                case 5120:
                case 5121:
                    return 1;
                case 5122:
                case 5123:
                    return 2;
                default:
                    break;
            }
            return 4;
        }
    };

    // Resolves accessor, buffer view and buffer, and checks that the elements fit before handing
    // out a pointer. `whole` asks for indices, which must be an unsigned type; otherwise floats
    // and the 8 and 16 bit integers are taken.
    Values accessor(std::uint64_t index, int components, bool whole) {
        const Json& description = Item(document_, "accessors", index);
        if (description.contains("sparse"))
            Fail("a sparse accessor is not read here");
        Values values;
        values.componentType = Whole(description, "componentType", 0, "an accessor");
        const bool known = whole ? values.componentType == 5121 || values.componentType == 5123 ||
                                       values.componentType == 5125
                                 : values.componentType == 5126 || (values.componentType >= 5120 &&
                                                                    values.componentType <= 5123);
        if (!known)
            Fail(Concat(
                {"accessor ", std::to_string(index), " has a component type not read here"}));
        // A value that is not a boolean makes the JSON library throw, which ReadGltf reports as a
        // file without the form of glTF.
        values.normalized = description.value("normalized", false);
        values.count = Whole(description, "count", 0, "an accessor");
        const std::uint64_t element =
            Values::Size(values.componentType) * static_cast<std::uint64_t>(components);
        if (!description.contains("bufferView"))
            Fail("an accessor without a buffer view is not read here");
        const Json& view =
            Item(document_, "bufferViews", Whole(description, "bufferView", 0, "an accessor"));
        if (view.contains("extensions"))
            Fail("a compressed buffer view is not read here");
        const std::string_view bytes = buffer(Whole(view, "buffer", 0, "a buffer view"));
        const std::uint64_t viewOffset = Whole(view, "byteOffset", 0, "a buffer view");
        const std::uint64_t viewLength = Whole(view, "byteLength", 0, "a buffer view");
        const std::uint64_t offset = Whole(description, "byteOffset", 0, "an accessor");
        // Without a byteStride the elements are packed tightly: three floats give a stride of 12.
        // A larger stride steps over other data interleaved with them.
        values.stride = Whole(view, "byteStride", element, "a buffer view");
        // This also keeps the stride above zero, which the division below relies on.
        if (values.stride < element || values.stride > 252)
            Fail("a buffer view's byteStride is smaller than its elements or too large");
        // Written with a subtraction, because viewOffset + viewLength could wrap round for huge
        // values and seem to fit. The first test keeps the subtraction from going below zero.
        if (viewOffset > bytes.size() || viewLength > bytes.size() - viewOffset)
            Fail("a buffer view reaches beyond its buffer");
        // The last element needs only its own size, not a full stride. With 36 bytes and stride
        // and element of 12, a count of 3 needs 2 * 12 + 12 = 36 and fits, while 4 needs 48 and is
        // refused. The division comes before the multiplication so that a huge count cannot
        // overflow the product, and the test for zero comes first because count - 1 would wrap
        // round.
        if (values.count > 0 &&
            (offset > viewLength || (values.count - 1) > (viewLength - offset) / values.stride ||
             (values.count - 1) * values.stride + element > viewLength - offset))
            Fail(Concat({"accessor ", std::to_string(index), " reaches beyond its buffer view"}));
        values.data = bytes.data() + viewOffset + offset;
        return values;
    }

    // Each primitive appends its own block of vertices, already transformed, and then its faces or
    // lines. A mesh used by several nodes is therefore added once for each use.
    void addMesh(const Json& mesh, const Matrix& transform) {
        const auto primitives = mesh.find("primitives");
        if (primitives == mesh.end() || !primitives->is_array())
            return;
        for (const Json& primitive : *primitives) {
            if (!primitive.is_object())
                Fail("a mesh's primitive is not an object");
            const auto extensions = primitive.find("extensions");
            if (extensions != primitive.end() && extensions->contains("KHR_draco_mesh_compression"))
                Fail("its meshes are compressed with Draco, which is not read here");
            // Without positions there is nothing to place, so the primitive is passed over and the
            // rest of the mesh is still read.
            const auto attributes = primitive.find("attributes");
            if (attributes == primitive.end() || !attributes->contains("POSITION"))
                continue;
            const Values positions =
                accessor(Whole(*attributes, "POSITION", 0, "a primitive"), 3, false);
            // Tested before the vertices are added. The limit also keeps vertex numbers within an
            // int, which `first` and addPrimitive's numbers depend on.
            if (model_.vertices.size() + positions.count > mostVertices)
                Fail(Concat({"it has more than ", std::to_string(mostVertices), " vertices"}));
            // The primitive's indices count from 0 within its own positions; this is what shifts
            // them to their place in the whole model.
            const int first = static_cast<int>(model_.vertices.size());
            for (std::uint64_t n = 0; n < positions.count; ++n) {
                double p[3];
                for (int axis = 0; axis < 3; ++axis)
                    p[axis] = positions.at(n, axis);
                Vertex v{};
                // The point is multiplied as a column with a fourth coordinate of 1, so the last
                // column, the translation, is added in full. The bottom row of the matrix is not
                // used.
                for (int row = 0; row < 3; ++row) {
                    v[row] = static_cast<float>(transform[row] * p[0] + transform[4 + row] * p[1] +
                                                transform[8 + row] * p[2] + transform[12 + row]);
                }
                // Tested on the result, so that both a NaN or infinity in the buffer and a
                // transform that carries the point out of a float's range are caught.
                if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                    Fail("a vertex is not a finite point");
                model_.vertices.push_back(v);
            }
            std::vector<std::uint32_t> indices;
            if (primitive.contains("indices")) {
                const Values given =
                    accessor(Whole(primitive, "indices", 0, "a primitive"), 1, true);
                indices.reserve(given.count);
                for (std::uint64_t n = 0; n < given.count; ++n) {
                    const double index = given.at(n, 0);
                    // An index must be below this primitive's own count. A larger one could
                    // otherwise land on another primitive's vertices or beyond the model's end.
                    if (index >= static_cast<double>(positions.count))
                        Fail("a primitive names a vertex it does not have");
                    indices.push_back(static_cast<std::uint32_t>(index));
                }
            } else {
                // Without indices the positions are used in the order they are stored, as if the
                // indices were 0, 1, 2 and so on.
                for (std::uint64_t n = 0; n < positions.count; ++n)
                    indices.push_back(static_cast<std::uint32_t>(n));
            }
            addPrimitive(Whole(primitive, "mode", 4, "a primitive"), indices, first);
        }
    }

    // Points (0) draw nothing; lines (1), a loop (2) and a strip of lines (3) are lines;
    // triangles (4), a strip (5) and a fan (6) of them are faces.
    void addPrimitive(std::uint64_t mode, const std::vector<std::uint32_t>& indices, int first) {
        // The model numbers its vertices from 1: with 8 vertices before this primitive, its index
        // 0 becomes 8 + 0 + 1 = 9.
        auto number = [&](std::size_t i) { return first + static_cast<int>(indices[i]) + 1; };
        auto triangle = [&](std::size_t a, std::size_t b, std::size_t c) {
            model_.faces.addCorner(number(a));
            model_.faces.addCorner(number(b));
            model_.faces.addCorner(number(c));
            model_.faces.closeWithoutRepeats();
        };
        const std::size_t n = indices.size();
        switch (mode) {
            case 1:
                // Takes the indices in pairs; an odd one at the end is left out. Here and below
                // the bounds are written as i + 1 < n, because n - 1 would wrap round when there
                // are no indices.
                for (std::size_t i = 0; i + 1 < n; i += 2)
                    model_.addLine(number(i), number(i + 1), false);
                break;
            case 2:
            case 3:
                for (std::size_t i = 0; i + 1 < n; ++i)
                    model_.addLine(number(i), number(i + 1), false);
                // Closes the loop from the last point to the first. With only two points this
                // would draw the same line again, hence n > 2.
                if (mode == 2 && n > 2)
                    model_.addLine(number(n - 1), number(0), false);
                break;
            case 4:
                // One or two indices left over at the end make no triangle and are dropped: 7
                // indices give 2 triangles.
                for (std::size_t i = 0; i + 2 < n; i += 3)
                    triangle(i, i + 1, i + 2);
                break;
            case 5:
                // Each index from the third on makes a triangle with the two before it. Every
                // second one has its first two corners swapped, or its winding would face the
                // other way: indices 0 to 3 give (0, 1, 2) and (2, 1, 3).
                for (std::size_t i = 0; i + 2 < n; ++i) {
                    if (i % 2 == 0)
                        triangle(i, i + 1, i + 2);
                    else
                        triangle(i + 1, i, i + 2);
                }
                break;
            case 6:
                // Every triangle shares the first index: 5 indices give (0, 1, 2), (0, 2, 3) and
                // (0, 3, 4).
                for (std::size_t i = 1; i + 1 < n; ++i)
                    triangle(0, i, i + 1);
                break;
            default:
                break;
        }
    }

    static constexpr std::uint64_t mostVertices = 50'000'000;

    const Json& document_;
    std::string_view binary_;
    const std::string& file_;
    // This vector and the two after it are indexed by the buffer's number in the document and are
    // resized together.
    std::vector<std::string_view> buffers_;
    std::vector<std::string> owned_;  // the buffers that are not the GLB's binary chunk
    std::vector<bool> loaded_;
    Model model_;
};

}  // namespace

// Looks only at the first four bytes; ReadGltf checks the version and the chunks.
bool IsGlb(std::string_view bytes) {
    return bytes.starts_with("glTF");
}

// `file` is used only to find buffers stored beside the model. When it is empty, a document that
// needs such a buffer is refused, while data URIs and the binary chunk still work.
Model ReadGltf(std::string_view bytes, const std::string& file) {
    std::string_view text = WithoutByteOrderMark(bytes);
    std::string_view binary;
    if (IsGlb(bytes)) {
        // The 20 bytes are the 12 of the file header and the 8 that open the first chunk, its
        // length at 12 and its type at 16. The size is tested first, as Little32 does not check
        // its range and the subtraction below must not wrap.
        if (bytes.size() < 20 || Little32(bytes, 4) != 2)
            Fail("it is not a binary glTF file of version 2");
        const std::uint32_t jsonLength = Little32(bytes, 12);
        if (Little32(bytes, 16) != 0x4E4F534A || jsonLength > bytes.size() - 20)
            Fail("its first chunk is not its JSON");
        text = bytes.substr(20, jsonLength);
        const std::size_t next = 20 + static_cast<std::size_t>(jsonLength);
        // The second chunk may be absent or of another type; `binary` then stays empty. With a
        // JSON chunk of 100 bytes, its length is read at 120, its type at 124 and its data from
        // 128.
        if (bytes.size() - next >= 8 && Little32(bytes, next + 4) == 0x004E4942) {
            const std::uint32_t binaryLength = Little32(bytes, next);
            if (binaryLength > bytes.size() - next - 8)
                Fail("its binary chunk is cut short");
            binary = bytes.substr(next + 8, binaryLength);
        }
    }
    try {
        const Json document = Json::parse(text.begin(), text.end());
        if (!document.is_object())
            Fail("its JSON is not an object");
        const auto asset = document.find("asset");
        if (asset == document.end() || !asset->is_object() ||
            !asset->value("version", std::string()).starts_with("2."))
            Fail("it is not glTF of version 2");
        // The Reader works on references to `document` and views of `bytes`, so it has to finish
        // inside this block; the model it returns is moved out of it.
        return Reader(document, binary, file).read();
    } catch (const Json::parse_error& error) {
        // Stands before the general handler because parse_error derives from Json::exception and
        // would be caught there without its byte position.
        Fail(Concat({"its JSON cannot be read (at byte ", std::to_string(error.byte), ")"}));
    } catch (const Json::exception&) {
        Fail("its JSON does not have the form of glTF");
    }
}

}  // namespace trimensa
