/*
 * Turns a PLY file, text or binary, into a Model. ReadHeader lists the elements and their
 * properties in file order, and that list is the only map of the body: ReadPly walks it while
 * Values hands out one number after another. Values nobody wants must still be read, or all that
 * follows would be taken from the wrong place. Faces and edges are checked against the vertices
 * read so far, so these have to come earlier in the file. Equal positions are welded at the very
 * end, when no index in the file's numbering is left to read.
 */
#include "models/PlyModel.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "models/ModelText.h"
#include "models/ModelVertices.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

enum class Encoding { text, little, big };

enum class Scalar { int8, uint8, int16, uint16, int32, uint32, float32, float64 };

// For a list, `type` is that of its items and countType that of the number before them; otherwise
// countType is unused. The name is a view into the file's bytes, which must outlive it.
struct Property {
    std::string_view name;
    Scalar type = Scalar::float32;
    bool list = false;
    Scalar countType = Scalar::uint8;
};

// The order of the properties is the order of the values in the body, so it must not be changed.
struct Element {
    std::string_view name;
    std::uint64_t count = 0;
    std::vector<Property> properties;
};

[[noreturn]] void Fail(std::string_view what) {
    throw ExitError{std::string(what)};
}

// Takes both spellings of each type, the C-like one and the one with its size; any other word, or
// other letter case, gives nothing.
std::optional<Scalar> ScalarNamed(std::string_view name) {
    const struct {
        std::string_view name;
        Scalar type;
    } names[] = {
        {"char", Scalar::int8},      {"int8", Scalar::int8},       {"uchar", Scalar::uint8},
        {"uint8", Scalar::uint8},    {"short", Scalar::int16},     {"int16", Scalar::int16},
        {"ushort", Scalar::uint16},  {"uint16", Scalar::uint16},   {"int", Scalar::int32},
        {"int32", Scalar::int32},    {"uint", Scalar::uint32},     {"uint32", Scalar::uint32},
        {"float", Scalar::float32},  {"float32", Scalar::float32}, {"double", Scalar::float64},
        {"float64", Scalar::float64}};
    for (const auto& entry : names) {
        if (entry.name == name)
            return entry.type;
    }
    return std::nullopt;
}

// Bytes a value takes in a binary body. Values::next moves on by this much, so a wrong size would
// shift every later value.
std::size_t SizeOf(Scalar type) {
    switch (type) {
        case Scalar::int8:
        case Scalar::uint8:
            return 1;
        case Scalar::int16:
        case Scalar::uint16:
            return 2;
        case Scalar::int32:
        case Scalar::uint32:
        case Scalar::float32:
            return 4;
        case Scalar::float64:
            break;
    }
    return 8;
}

// `body` and the names inside `elements` are views into the bytes given to ReadHeader and are
// valid only as long as those are.
struct Header {
    Encoding encoding = Encoding::text;
    std::vector<Element> elements;
    std::string_view body;
};

Header ReadHeader(std::string_view bytes) {
    Header header;
    TextWords words(bytes);
    if (words.next() != std::string_view("ply"))
        Fail("it does not start with 'ply'");
    bool formatGiven = false;
    while (true) {
        const std::optional<std::string_view> keyword = words.next();
        if (!keyword)
            Fail("its header has no end_header");
        if (*keyword == "end_header") {
            // The body starts straight after this line. In a binary file its first byte may happen
            // to equal a space or a newline, so it cannot be found by skipping to the next word.
            header.body = words.afterLine();
            break;
        }
        if (*keyword == "comment" || *keyword == "obj_info") {
            // The rest has to be skipped as a whole: a comment such as "comment element sizes"
            // would otherwise have its second word read as a keyword.
            words.restOfLine();
        } else if (*keyword == "format") {
            const std::optional<std::string_view> form = words.onLine();
            if (form == std::string_view("ascii"))
                header.encoding = Encoding::text;
            else if (form == std::string_view("binary_little_endian"))
                header.encoding = Encoding::little;
            else if (form == std::string_view("binary_big_endian"))
                header.encoding = Encoding::big;
            else
                words.fail("the format is not ascii, binary_little_endian or binary_big_endian");
            // Whatever follows the form, normally the version, is passed over unchecked.
            words.restOfLine();
            formatGiven = true;
        } else if (*keyword == "element") {
            const std::optional<std::string_view> name = words.onLine();
            const std::optional<std::string_view> count = words.onLine();
            if (!name || !count)
                words.fail("an element needs a name and a count");
            // The limit of 2^40 only keeps the number within bounds; ReadPly compares it with the
            // size of the body before it reserves or reads anything.
            header.elements.push_back(
                {*name,
                 static_cast<std::uint64_t>(words.whole(*count, std::int64_t{1} << 40)),
                 {}});
        } else if (*keyword == "property") {
            // A property belongs to the element declared last, so there has to be one.
            if (header.elements.empty())
                words.fail("a property before any element");
            Property property;
            std::optional<std::string_view> type = words.onLine();
            // "property list uchar int vertex_indices" gives countType uint8 and type int32: the
            // word after "list" is the count's type, and the item type is then read in the place
            // where a plain property has its own.
            if (type == std::string_view("list")) {
                property.list = true;
                const std::optional<std::string_view> countType = words.onLine();
                const std::optional<Scalar> scalar =
                    countType ? ScalarNamed(*countType) : std::nullopt;
                // Signed types pass here, so a count may still turn out negative; ReadPly checks
                // for that when it reads one.
                if (!scalar || *scalar == Scalar::float32 || *scalar == Scalar::float64)
                    words.fail("a list's count is not of a whole-number type");
                property.countType = *scalar;
                type = words.onLine();
            }
            const std::optional<Scalar> scalar = type ? ScalarNamed(*type) : std::nullopt;
            const std::optional<std::string_view> name = words.onLine();
            if (!scalar || !name)
                words.fail("a property needs a known type and a name");
            property.type = *scalar;
            property.name = *name;
            header.elements.back().properties.push_back(property);
        } else {
            // A line of no keyword (an old tool's "Created by ..." in place of a comment).
            words.restOfLine();
        }
    }
    // The format line may stand anywhere before end_header, so its absence shows only now. Without
    // it, Encoding::text would be assumed for a body that may be binary.
    if (!formatGiven)
        Fail("its header gives no format");
    return header;
}

// The values of the body, one at a time, as text or binary numbers.
class Values {
  public:
    // Both views cover the same body, but only one moves: words_ for text, at_ within body_ for
    // binary.
    Values(std::string_view body, Encoding encoding)
        : words_(body), body_(body), encoding_(encoding) {}

    // A double holds every one of these types exactly, 32-bit integers included, so one return
    // type serves all. In text the type is ignored, and 300 in a uchar property comes back as 300.
    double next(Scalar type) {
        if (encoding_ == Encoding::text) {
            const std::optional<std::string_view> word = words_.next();
            if (!word)
                Fail("it ends before all its elements are read");
            return words_.numberOf(*word);
        }
        const std::size_t size = SizeOf(type);
        // at_ grows only after this check, so it never passes the end and the subtraction cannot
        // wrap below zero.
        if (body_.size() - at_ < size)
            Fail("it ends before all its elements are read");
        unsigned char raw[8];
        std::memcpy(raw, body_.data() + at_, size);
        at_ += size;
        // Swaps when the file's byte order differs from the machine's: a big-endian file on a
        // little-endian machine gives true == true, a little-endian one there false == true.
        const bool swap =
            (encoding_ == Encoding::big) == (std::endian::native == std::endian::little);
        if (swap) {
            // Reverses the bytes in place: 00 00 01 02, which is 258 in big-endian, becomes 02 01
            // 00 00. A single byte is left as it is.
            for (std::size_t i = 0; i < size / 2; ++i)
                std::swap(raw[i], raw[size - 1 - i]);
        }
        switch (type) {
            case Scalar::int8:
                return static_cast<std::int8_t>(raw[0]);
            case Scalar::uint8:
                return raw[0];
            case Scalar::int16:
                return As<std::int16_t>(raw);
            case Scalar::uint16:
                return As<std::uint16_t>(raw);
            case Scalar::int32:
                return As<std::int32_t>(raw);
            case Scalar::uint32:
                return As<std::uint32_t>(raw);
            case Scalar::float32:
                return As<float>(raw);
            case Scalar::float64:
                break;
        }
        return As<double>(raw);
    }

    // Whether `count` more elements of at least `least` values each may be there at all: a
    // count far beyond the file is refused before anything is made for it.
    bool room(std::uint64_t count, std::size_t least) const {
        // For text, `least` counts values, each taken as two bytes, a character and a separator,
        // and the whole body is the measure because at_ stands still. For binary, `least` is in
        // bytes and only what is left counts: 1200 bytes at 15 each leave room for 80. Dividing
        // avoids the overflow that count * least could bring.
        const std::size_t left =
            encoding_ == Encoding::text ? body_.size() / 2 : body_.size() - at_;
        return least == 0 || count <= left / least;
    }

  private:
    template <typename T>
    static double As(const unsigned char* raw) {
        T value;
        // Copying the bytes is the defined way to read them as another type; a cast pointer would
        // break the aliasing rules.
        std::memcpy(&value, raw, sizeof value);
        return static_cast<double>(value);
    }

    TextWords words_;
    std::string_view body_;
    std::size_t at_ = 0;
    Encoding encoding_;
};

// Turns a file index, from 0, into the model's number, from 1. The negated comparison also refuses
// NaN, and the range is checked before the cast, which is undefined for a value an int cannot
// hold.
int VertexNumber(double index, std::size_t vertices) {
    if (!(index >= 0) || index >= static_cast<double>(vertices) || index != std::floor(index))
        Fail(Concat({"a face or an edge names a vertex the file does not have (it has ",
                     std::to_string(vertices), ")"}));
    return static_cast<int>(index) + 1;
}

}  // namespace

Model ReadPly(std::string_view bytes) {
    const Header header = ReadHeader(bytes);
    Values values(header.body, header.encoding);
    Model model;
    std::size_t least = 0;
    for (const Element& element : header.elements) {
        // The least one element can take. A list adds only its count, since it may be empty: x, y
        // and z as floats with three uchar colours need 15 bytes, a face with one uchar-counted
        // list just 1.
        least = 0;
        for (const Property& property : element.properties)
            least += header.encoding == Encoding::text
                         ? 1
                         : SizeOf(property.list ? property.countType : property.type);
        if (!values.room(element.count, least))
            Fail(Concat({"it has fewer bytes than its ", std::to_string(element.count), " ",
                         element.name, " elements need"}));
        // Such an element has no values in the body, and room lets any count of it through, so the
        // loop below could otherwise turn up to 2^40 times for nothing.
        if (element.properties.empty())
            continue;
        const bool vertex = element.name == "vertex";
        const bool face = element.name == "face";
        const bool edge = element.name == "edge";
        if (vertex)
            model.vertices.reserve(element.count);
        // Which property gives what.
        int coordinate[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        // Positions in element.properties, with -1 for none. They are settled once for each
        // element, so the loop over the values compares numbers and not names.
        int indices = -1;
        int ends[2] = {-1, -1};
        for (std::size_t p = 0; p < element.properties.size(); ++p) {
            const Property& property = element.properties[p];
            if (vertex && !property.list) {
                if (property.name == "x")
                    coordinate[0] = static_cast<int>(p);
                else if (property.name == "y")
                    coordinate[1] = static_cast<int>(p);
                else if (property.name == "z")
                    coordinate[2] = static_cast<int>(p);
            }
            // The first list serves until one with a known name turns up: with "texcoord" before
            // "vertex_indices", `indices` goes from 0 to 1; the other way round it stays 0.
            if (face && property.list &&
                (indices < 0 || property.name == "vertex_indices" ||
                 property.name == "vertex_index"))
                indices = static_cast<int>(p);
            if (edge && !property.list) {
                if (property.name == "vertex1")
                    ends[0] = static_cast<int>(p);
                else if (property.name == "vertex2")
                    ends[1] = static_cast<int>(p);
            }
        }
        if (vertex && (coordinate[0] < 0 || coordinate[1] < 0 || coordinate[2] < 0))
            Fail("its vertices have no x, y and z");
        // How many vertices came before this element, which is the range its indices are checked
        // against. Faces placed ahead of the vertices find 0 here, and any index in them fails.
        const std::size_t vertices = model.vertices.size();
        for (std::uint64_t n = 0; n < element.count; ++n) {
            Vertex v{};
            // 0 is free to mean "no first end yet", because VertexNumber gives numbers from 1.
            int from = 0;
            for (std::size_t p = 0; p < element.properties.size(); ++p) {
                const Property& property = element.properties[p];
                if (!property.list) {
                    const double value = values.next(property.type);
                    for (int axis = 0; axis < 3; ++axis) {
                        if (coordinate[axis] == static_cast<int>(p))
                            v[axis] = static_cast<float>(value);
                    }
                    if (ends[0] == static_cast<int>(p))
                        from = VertexNumber(value, vertices);
                    if (ends[1] == static_cast<int>(p) && from != 0)
                        model.addLine(from, VertexNumber(value, vertices), false);
                    continue;
                }
                const double count = values.next(property.countType);
                // The tests run from left to right: negative counts and NaN go first, then the
                // bound that makes the cast to an integer defined, and only then the comparison
                // with the file. An item is taken as one unit whatever its type; if the items
                // still run out, `next` fails.
                if (!(count >= 0) || count > 1e9 ||
                    !values.room(static_cast<std::uint64_t>(count), 1))
                    Fail("a list is longer than the file");
                // Other lists are read item by item all the same, to bring the cursor to the
                // property after them.
                const bool corners = static_cast<int>(p) == indices;
                for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(count); ++i) {
                    const double value = values.next(property.type);
                    if (corners)
                        model.faces.addCorner(VertexNumber(value, vertices));
                }
                if (corners)
                    model.faces.closeWithoutRepeats();
            }
            // The vertex is stored only after all its properties, since x, y and z may come in any
            // order with others between them. The number in the message counts from 1, unlike the
            // file's indices.
            if (vertex) {
                if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                    Fail(Concat({"vertex ", std::to_string(n + 1), " is not a finite point"}));
                model.vertices.push_back(v);
            }
        }
    }
    return WeldVertices(std::move(model));
}

}  // namespace trimensa
