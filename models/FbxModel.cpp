/*
 * Reads a binary or ASCII FBX file into one welded Model. Both forms are parsed into the same tree
 * of named nodes, so the scene code runs on either. That code gathers models and geometries by
 * key, then the connections between them, and builds meshes last, since a mesh's place depends on
 * its model's whole chain of parents. Texts and binary arrays in the tree are views into the
 * caller's bytes, which must stay in place until the model is done; binary arrays are decoded when
 * a mesh asks for them.
 */
#include "models/FbxModel.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "models/LittleEndian.h"
#include "models/ModelTransform.h"
#include "models/ModelVertices.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/FloatChars.h"

namespace trimensa {
namespace {

// The length is given because the magic ends in a zero byte, at which a plain C string would stop:
// 18 characters, two spaces and the zero make 21.
constexpr std::string_view binaryMagic("Kaydara FBX Binary  \0", 21);
// The magic, two more bytes, and the version in the last four, from byte 23.
constexpr std::size_t binaryHeadBytes = 27;
// Nodes inside nodes are read by recursion: a file deeper than this is damaged, not a model.
constexpr int deepest = 64;
// Deflate packs at most about 1 032 bytes into one: an array said to be larger than that than
// its compressed bytes is damaged, and is refused before anything is set aside for it.
constexpr std::uint64_t mostDeflateRatio = 1032;
// The most one array may take once decoded, however many bytes it is stored in: 2 GiB, or
// 268,435,456 doubles.
constexpr std::uint64_t mostArrayBytes = std::uint64_t{1} << 31;

[[noreturn]] void Fail(std::string_view what) {
    throw ExitError{std::string(what)};
}

// One of a node's values: a number (kept whole too, for the 64-bit numbers that name objects), a
// text, or an array of numbers: parsed (ASCII) or the file's bytes, decoded when asked (binary).
struct FbxValue {
    // Says which of the other fields count. An ASCII array leaves type at 0 and has its numbers in
    // parsed; a binary one sets type, count and bytes and leaves parsed empty.
    enum class Kind { number, text, array } kind = Kind::number;
    double number = 0;
    std::int64_t whole = 0;
    std::string_view text;
    std::vector<double> parsed;
    char type = 0;            // a binary array's element: f, d, l, i, b or c
    bool deflated = false;    // a binary array's bytes are deflated
    std::uint32_t count = 0;  // a binary array's elements
    std::string_view bytes;   // a binary array's bytes in the file
};

struct FbxNode {
    std::string_view name;
    std::vector<FbxValue> values;
    std::vector<FbxNode> children;

    // The first child of that name, or null when there is none.
    const FbxNode* child(std::string_view wanted) const {
        for (const FbxNode& node : children) {
            if (node.name == wanted)
                return &node;
        }
        return nullptr;
    }
};

// The default stands for d and l. Callers pass letters that BinaryReader::value() has accepted, so
// no others arrive here.
std::size_t ElementBytes(char type) {
    switch (type) {
        case 'b':
        case 'c':
            return 1;
        case 'f':
        case 'i':
            return 4;
        default:
            return 8;
    }
}

// The numbers of an array value, or of the number values of an ASCII node of version 6
// ("Vertices: 0,0,0,1,...").
std::vector<double> Numbers(const FbxNode& node, const Inflate& inflate) {
    if (node.values.size() == 1 && node.values[0].kind == FbxValue::Kind::array) {
        const FbxValue& array = node.values[0];
        // A type of 0 marks an array from the ASCII form, whose numbers are already parsed.
        if (array.type == 0)
            return array.parsed;
        const std::size_t size = ElementBytes(array.type);
        const std::size_t total = std::size_t{array.count} * size;
        std::string inflated;
        std::string_view bytes = array.bytes;
        if (array.deflated) {
            if (!inflate)
                Fail("it holds compressed arrays, and this program has no inflater");
            // The expected size goes along to the inflater. The size test below covers inflated
            // and plain bytes alike, so the loop can count on whole elements.
            inflated = inflate(array.bytes, true, total);
            bytes = inflated;
        }
        if (bytes.size() != total)
            Fail("an array's bytes do not hold its numbers: the file is damaged");
        std::vector<double> numbers(array.count);
        for (std::size_t i = 0; i < array.count; ++i) {
            const char* at = bytes.data() + i * size;
            switch (array.type) {
                case 'f':
                    numbers[i] = LittleNumber<float, std::uint32_t>(at);
                    break;
                case 'd':
                    numbers[i] = LittleNumber<double, std::uint64_t>(at);
                    break;
                case 'i':
                    numbers[i] = Little<std::int32_t>(at);
                    break;
                case 'l':
                    // Exact up to 2^53 in magnitude and rounded beyond.
                    numbers[i] = static_cast<double>(Little<std::int64_t>(at));
                    break;
                default:
                    numbers[i] = static_cast<unsigned char>(*at);
                    break;
            }
        }
        return numbers;
    }
    // Here each value of the node is one number; texts among them are passed over.
    std::vector<double> numbers;
    numbers.reserve(node.values.size());
    for (const FbxValue& value : node.values) {
        if (value.kind == FbxValue::Kind::number)
            numbers.push_back(value.number);
    }
    return numbers;
}

class BinaryReader {
  public:
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

    FbxNode read() {
        if (bytes_.size() < binaryHeadBytes)
            Fail("it is too short for an FBX file");
        // From 7500 on, the three words that head a node take 8 bytes each instead of 4, so this
        // must be known before the first record() call.
        wide_ = Little<std::uint32_t>(bytes_.data() + 23) >= 7500;
        FbxNode top;
        std::size_t at = binaryHeadBytes;
        FbxNode node;
        // The null record that closes the top list ends the loop, and whatever follows it in the
        // file is not read.
        while (record(at, bytes_.size(), node, 0)) {
            top.children.push_back(std::move(node));
            // record() appends to the node it is given, so a moved-from node is made new before it
            // is used again.
            node = {};
        }
        return top;
    }

  private:
    std::uint64_t offset(std::size_t at) const {
        return wide_ ? Little<std::uint64_t>(bytes_.data() + at)
                     : Little<std::uint32_t>(bytes_.data() + at);
    }

    // Reads the node at `at`, which ends by `end`; false at the null record that closes a list
    // of nodes, or where too little is left for one.
    bool record(std::size_t& at, std::size_t end, FbxNode& node, int depth) {
        if (depth > deepest)
            Fail("its nodes are nested too deep");
        const std::size_t word = wide_ ? 8 : 4;
        // A node's end, its number of values and their bytes, then one byte for the length of its
        // name: 13 bytes, or 25 with wide offsets.
        const std::size_t head = 3 * word + 1;
        // The subtraction needs at <= end. That holds because a node's end is checked against its
        // holder's before at is moved there.
        if (end - at < head) {
            at = end;
            return false;
        }
        const std::uint64_t nodeEnd = offset(at);
        const std::uint64_t valueCount = offset(at + word);
        const std::uint64_t listBytes = offset(at + 2 * word);
        const auto nameBytes = static_cast<unsigned char>(bytes_[at + head - 1]);
        if (nodeEnd == 0) {
            at += head;
            return false;
        }
        std::size_t p = at + head;
        // Ends are offsets from the start of the file, not lengths. Each must lie past the node's
        // head and within its holder, so a child cannot reach out of its parent and reading moves
        // forward.
        if (nodeEnd < p || nodeEnd > end || nameBytes > nodeEnd - p)
            Fail(
                "a node runs past the end of the one that holds it: the file is cut short or "
                "damaged");
        node.name = bytes_.substr(p, nameBytes);
        p += nameBytes;
        // Each value takes at least the byte of its type, so there cannot be more values than
        // bytes. This also bounds the reserve() below by the size of the file.
        if (listBytes > nodeEnd - p || valueCount > listBytes)
            Fail("a node's values run past its end: the file is damaged");
        const std::size_t listEnd = p + listBytes;
        node.values.reserve(valueCount);
        for (std::uint64_t i = 0; i < valueCount; ++i)
            node.values.push_back(value(p, listEnd));
        // Children start at the stated end of the values, even when the values took fewer bytes.
        p = listEnd;
        FbxNode child;
        // Children fill the rest of the node unless a null record closes them earlier; in both
        // cases at then moves to the node's stated end.
        while (p < nodeEnd && record(p, nodeEnd, child, depth + 1)) {
            node.children.push_back(std::move(child));
            child = {};
        }
        at = nodeEnd;
        return true;
    }

    void need(std::size_t p, std::size_t end, std::uint64_t bytes) const {
        // p is tested first so that the subtraction cannot wrap, and comparing with what is left
        // means a huge size cannot overflow a sum.
        if (p > end || bytes > end - p)
            Fail("a node's value runs past its end: the file is damaged");
    }

    // Reads one value, a type letter and then its data, and moves p past it. The pointer to the
    // data is formed before the checks but followed after them.
    FbxValue value(std::size_t& p, std::size_t end) {
        need(p, end, 1);
        const char type = bytes_[p++];
        const char* at = bytes_.data() + p;
        FbxValue value;
        auto whole = [&](std::int64_t n, std::size_t size) {
            need(p, end, size);
            value.whole = n;
            value.number = static_cast<double>(n);
            p += size;
        };
        switch (type) {
            case 'C':
                // The argument of whole() is read before whole() makes its own check, so the bytes
                // must be checked here first. The same goes for the cases below.
                need(p, end, 1);
                whole(static_cast<unsigned char>(*at), 1);
                break;
            case 'Y':
                need(p, end, 2);
                whole(Little<std::int16_t>(at), 2);
                break;
            case 'I':
                need(p, end, 4);
                whole(Little<std::int32_t>(at), 4);
                break;
            case 'L':
                need(p, end, 8);
                whole(Little<std::int64_t>(at), 8);
                break;
            case 'F':
                need(p, end, 4);
                value.number = LittleNumber<float, std::uint32_t>(at);
                p += 4;
                break;
            case 'D':
                need(p, end, 8);
                value.number = LittleNumber<double, std::uint64_t>(at);
                p += 8;
                break;
            case 'S':
            case 'R': {
                need(p, end, 4);
                const std::uint32_t size = Little<std::uint32_t>(at);
                // Two checks are needed: the length word before it is read, then the text it
                // announces before that is cut out.
                need(p + 4, end, size);
                value.kind = FbxValue::Kind::text;
                value.text = bytes_.substr(p + 4, size);
                p += 4 + size;
                break;
            }
            case 'f':
            case 'd':
            case 'l':
            case 'i':
            case 'b':
            case 'c': {
                // Three words head an array: its count, its encoding and its stored bytes. The
                // elements stay as they are in the file until Numbers() wants them.
                need(p, end, 12);
                value.kind = FbxValue::Kind::array;
                value.type = type;
                value.count = Little<std::uint32_t>(at);
                const std::uint32_t encoding = Little<std::uint32_t>(at + 4);
                const std::uint32_t stored = Little<std::uint32_t>(at + 8);
                need(p + 12, end, stored);
                // Worked out in 64 bits, as a count near 2^32 times 8 would overflow 32.
                const std::uint64_t total = std::uint64_t{value.count} * ElementBytes(type);
                value.deflated = encoding == 1;
                // A plain array must match its size exactly. A deflated one is held to the ratio,
                // with 64 bytes of slack for tiny arrays: 100 stored bytes may stand for at most
                // 1032 * 100 + 64 = 103,264.
                if (encoding > 1 || (!value.deflated && stored != total) ||
                    total > mostDeflateRatio * stored + 64 || total > mostArrayBytes)
                    Fail("an array's size does not match its bytes: the file is damaged");
                value.bytes = bytes_.substr(p + 12, stored);
                p += 12 + stored;
                break;
            }
            default:
                Fail("a node has a value of a kind FBX does not have: the file is damaged");
        }
        return value;
    }

    std::string_view bytes_;
    bool wide_ = false;  // version 7.5 and later: 64-bit offsets
};

// Parses the ASCII form by recursive descent. at_ is the place in the text that the methods share
// and move on; line_ follows the line ends passed, so that errors can name a line.
class TextReader {
  public:
    explicit TextReader(std::string_view text) : text_(text) {}

    FbxNode read() {
        FbxNode top;
        // Blanks are passed before the end is tested, so blanks or comments after the last node do
        // not start another.
        while (skipBlanks(true), at_ < text_.size()) {
            if (text_[at_] == '}')
                fail("a } closes no node");
            top.children.push_back(node(0));
        }
        return top;
    }

  private:
    [[noreturn]] void fail(std::string_view what) const {
        throw ExitError{Concat({"line ", std::to_string(line_), ": ", what})};
    }

    // Passes over blanks and comments (from ';' to the line's end), and line ends when asked.
    void skipBlanks(bool lineEnds) {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ';') {
                while (at_ < text_.size() && text_[at_] != '\n')
                    ++at_;
            } else if (c == '\n') {
                // A line end closes a list of values, so it is left in place for the caller to
                // see.
                if (!lineEnds)
                    return;
                ++line_;
                ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
            } else {
                return;
            }
        }
    }

    static bool EndsWord(char c) {
        return c == ',' || c == '{' || c == '}' || c == ':' || c == ';' || c == ' ' || c == '\t' ||
               c == '\r' || c == '\n';
    }

    std::string_view word() {
        const std::size_t start = at_;
        while (at_ < text_.size() && !EndsWord(text_[at_]))
            ++at_;
        return text_.substr(start, at_ - start);
    }

    FbxNode node(int depth) {
        if (depth > deepest)
            fail("its nodes are nested too deep");
        FbxNode node;
        node.name = word();
        if (node.name.empty() || at_ >= text_.size() || text_[at_] != ':')
            fail("a node's name is not followed by ':'");
        ++at_;
        // Line ends are not passed here: a node with neither values nor braces stops at the end of
        // its line, and the next line is another node.
        skipBlanks(false);
        if (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '{' && text_[at_] != '}') {
            while (true) {
                node.values.push_back(value(depth));
                skipBlanks(false);
                if (at_ >= text_.size() || text_[at_] != ',')
                    break;
                ++at_;
                // After a comma the values may go on in the next line.
                skipBlanks(true);
            }
        }
        // The brace must stand on the line where the values end.
        skipBlanks(false);
        if (at_ < text_.size() && text_[at_] == '{') {
            ++at_;
            while (true) {
                skipBlanks(true);
                if (at_ >= text_.size())
                    fail("a node's { is not closed");
                if (text_[at_] == '}') {
                    ++at_;
                    break;
                }
                node.children.push_back(this->node(depth + 1));
            }
        }
        return node;
    }

    FbxValue value(int depth) {
        FbxValue value;
        if (at_ >= text_.size())
            fail("the file ends inside a node");
        if (text_[at_] == '"') {
            // There are no escapes: the next quote ends the text. Line ends inside it are counted
            // so that line_ stays right.
            const std::size_t end = text_.find('"', at_ + 1);
            if (end == std::string_view::npos)
                fail("a text does not end");
            value.kind = FbxValue::Kind::text;
            value.text = text_.substr(at_ + 1, end - at_ - 1);
            for (char c : value.text)
                line_ += c == '\n';
            at_ = end + 1;
            return value;
        }
        if (text_[at_] == '*') {
            ++at_;
            word();  // the count, which the numbers themselves give
            return array(depth);
        }
        const std::string_view token = word();
        if (token.empty()) {
            if (at_ < text_.size() && text_[at_] == ',') {
                value.kind = FbxValue::Kind::text;  // an empty value before more ("Content: ,")
                return value;
            }
            fail("a node has an empty value");
        }
        const char* first = token.data();
        const char* last = first + token.size();
        // Whole numbers are tried first to keep 64-bit ids exact. "12.5" stops that parse at the
        // point and is then read as 12.5; "Y" fails both parses and becomes a text.
        if (std::from_chars(first, last, value.whole).ptr == last) {
            value.number = static_cast<double>(value.whole);
        } else if (const auto [end, error] = FloatFromChars(first, last, value.number);
                   error != std::errc() || end != last) {
            value.kind = FbxValue::Kind::text;  // a word: T, Y, W
            value.text = token;
        }
        return value;
    }

    // An array of version 7: "*N {", a node "a:" of its numbers, "}".
    FbxValue array(int depth) {
        skipBlanks(true);
        if (at_ >= text_.size() || text_[at_] != '{')
            fail("an array's numbers are not in { }");
        ++at_;
        FbxValue array;
        array.kind = FbxValue::Kind::array;
        while (true) {
            skipBlanks(true);
            if (at_ >= text_.size())
                fail("an array's { is not closed");
            if (text_[at_] == '}') {
                ++at_;
                return array;
            }
            const std::string_view name = word();
            if (name != "a" || at_ >= text_.size() || text_[at_] != ':')
                fail("an array holds something other than its numbers");
            ++at_;
            // Reads one number a pass and goes on while a comma follows. A comma with no number
            // after it gives an empty word and so an error.
            while (true) {
                skipBlanks(true);
                const std::string_view token = word();
                double number = 0;
                const char* last = token.data() + token.size();
                if (token.empty() || FloatFromChars(token.data(), last, number).ptr != last)
                    fail("an array holds something that is not a number");
                array.parsed.push_back(number);
                skipBlanks(true);
                if (at_ >= text_.size() || text_[at_] != ',')
                    break;
                ++at_;
            }
            (void)depth;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

using Vector = std::array<double, 3>;

Transform Translation(const Vector& v) {
    return Transform::Moved(v[0], v[1], v[2]);
}

Transform Scaling(const Vector& v) {
    return Transform::Scaled(v[0], v[1], v[2]);
}

Vector Negated(const Vector& v) {
    return {-v[0], -v[1], -v[2]};
}

Transform AxisTurn(int axis, double degrees) {
    // The comparisons serve as the axis itself: axis 1 gives (0, 1, 0).
    return Transform::Turned(axis == 0, axis == 1, axis == 2, degrees);
}

// Turns by Euler angles in degrees, the first axis of `order` turned by first (FBX's rotation
// orders 0-5: XYZ, XZY, YZX, YXZ, ZXY, ZYX).
Transform EulerTurn(const Vector& degrees, int order) {
    static constexpr int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0},
                                         {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
    // A number outside 0 to 5 turns as XYZ.
    const int* axes = orders[order >= 0 && order < 6 ? order : 0];
    Transform r;
    // Each turn goes on the left, so the first axis acts first: order 0 gives Z * Y * X. The angle
    // is picked by axis and not by step, so order 5 starts with degrees[2].
    for (int i = 0; i < 3; ++i)
        r = AxisTurn(axes[i], degrees[axes[i]]) * r;
    return r;
}

// The transpose of a pure turn is its inverse, which is how LocalTransform() undoes PostRotation.
// It holds for turns alone: a move or a scale would not be undone.
Transform Transposed(const Transform& turn) {
    Transform t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            t.m[r * 4 + c] = turn.m[c * 4 + r];
    }
    return t;
}

// The properties of a node: version 7's "Properties70" of "P" (name, type, label, flags,
// values), version 6's "Properties60" of "Property" (name, type, flags, values).
class Properties {
  public:
    explicit Properties(const FbxNode& node) {
        // first_ is the index of an entry's first value. With neither list present list_ ends up
        // null, and lookups give their fallbacks.
        if ((list_ = node.child("Properties70")) != nullptr) {
            entry_ = "P";
            first_ = 4;
        } else if ((list_ = node.child("Properties60")) != nullptr) {
            entry_ = "Property";
            first_ = 3;
        }
    }

    const FbxNode* find(std::string_view name) const {
        if (list_ == nullptr)
            return nullptr;
        for (const FbxNode& p : list_->children) {
            // Asking for more than first_ values lets whole() read values[first_] without a test
            // of its own.
            if (p.name == entry_ && p.values.size() > first_ &&
                p.values[0].kind == FbxValue::Kind::text && p.values[0].text == name)
                return &p;
        }
        return nullptr;
    }

    Vector vector(std::string_view name, Vector otherwise) const {
        const FbxNode* p = find(name);
        // All three numbers or none: if one is missing, not a number or not finite, the whole
        // fallback is returned and no half-read vector.
        if (p == nullptr || p->values.size() < first_ + 3)
            return otherwise;
        Vector v{};
        for (int i = 0; i < 3; ++i) {
            const FbxValue& value = p->values[first_ + static_cast<std::size_t>(i)];
            if (value.kind != FbxValue::Kind::number || !std::isfinite(value.number))
                return otherwise;
            v[i] = value.number;
        }
        return v;
    }

    std::optional<std::int64_t> whole(std::string_view name) const {
        const FbxNode* p = find(name);
        if (p == nullptr || p->values[first_].kind != FbxValue::Kind::number)
            return std::nullopt;
        // Taken from number and not from whole, which the binary form's floating-point values
        // leave at 0.
        return static_cast<std::int64_t>(p->values[first_].number);
    }

  private:
    const FbxNode* list_ = nullptr;
    std::string_view entry_;
    std::size_t first_ = 0;
};

// The name an object is connected by: its number (version 7) or its name (version 6).
std::string KeyOf(const FbxValue& value) {
    // The whole number and not the double, which is exact only up to 2^53 and could give two large
    // ids the same key.
    if (value.kind == FbxValue::Kind::number)
        return std::to_string(value.whole);
    if (value.kind == FbxValue::Kind::text)
        return std::string(value.text);
    return "";
}

// A model node's own place in its parent's axes: FBX's move, turn about a pivot (with the turns
// before and after it) and scale about a pivot.
Transform LocalTransform(const FbxNode& model) {
    const Properties p(model);
    const Vector zero{0, 0, 0};
    const int order = static_cast<int>(p.whole("RotationOrder").value_or(0));
    const Vector rotationPivot = p.vector("RotationPivot", zero);
    const Vector scalingPivot = p.vector("ScalingPivot", zero);
    // Factors act on a point from right to left: scaling first, the node's translation last. With
    // RotationPivot (1, 0, 0) and a quarter turn about z, (2, 0, 0) shifts to (1, 0, 0), turns to
    // (0, 1, 0) and shifts back to (1, 1, 0). The turns before and after are XYZ whatever the
    // node's own order.
    return Translation(p.vector("Lcl Translation", zero)) *
           Translation(p.vector("RotationOffset", zero)) * Translation(rotationPivot) *
           EulerTurn(p.vector("PreRotation", zero), 0) *
           EulerTurn(p.vector("Lcl Rotation", zero), order) *
           Transposed(EulerTurn(p.vector("PostRotation", zero), 0)) *
           Translation(Negated(rotationPivot)) * Translation(p.vector("ScalingOffset", zero)) *
           Translation(scalingPivot) * Scaling(p.vector("Lcl Scaling", {1, 1, 1})) *
           Translation(Negated(scalingPivot));
}

// What turns, scales and moves the mesh of a model node and no node below it.
Transform GeometricTransform(const FbxNode& model) {
    // Kept apart from LocalTransform() because worldOf() carries that one down to the child
    // models; mesh() applies this one by itself.
    const Properties p(model);
    const Vector zero{0, 0, 0};
    return Translation(p.vector("GeometricTranslation", zero)) *
           EulerTurn(p.vector("GeometricRotation", zero), 0) *
           Scaling(p.vector("GeometricScaling", {1, 1, 1}));
}

class SceneReader {
  public:
    // Both are kept by reference and must outlive the reader.
    SceneReader(const FbxNode& top, const Inflate& inflate) : top_(top), inflate_(inflate) {}

    Model read() {
        if (const FbxNode* settings = top_.child("GlobalSettings")) {
            // The number is cast as it stands, so UpAxis must hold x, y and z as 0, 1 and 2.
            if (const auto up = Properties(*settings).whole("UpAxis"); up && *up >= 0 && *up <= 2)
                model_.statedUp = static_cast<UpAxis>(*up);
        }
        const FbxNode* objects = top_.child("Objects");
        if (objects == nullptr)
            Fail("it holds no objects");
        std::vector<const FbxNode*> geometries;
        for (const FbxNode& object : objects->children) {
            // An object without values has no key to be connected by. Leaving it out also makes
            // values[0] valid for the geometries read below.
            if (object.values.empty())
                continue;
            const std::string key = KeyOf(object.values[0]);
            if (object.name == "Model") {
                models_[key] = &object;
                if (object.child("Vertices") != nullptr)  // version 6: the mesh in its model
                    meshOf_[key].push_back(key);
            }
            if (object.name == "Geometry")
                geometries.push_back(&object);
        }
        // Needs models_ complete: connect() tells by it whether a child is itself a model or
        // something a model holds.
        connect();
        for (const FbxNode* geometry : geometries) {
            const auto found = meshOf_.find(KeyOf(geometry->values[0]));
            if (found == meshOf_.end())
                continue;  // in no model: not in the scene
            // A geometry connected to several models is built once for each, at that model's
            // place.
            for (const std::string& model : found->second)
                mesh(*geometry, model);
        }
        for (const auto& [key, model] : models_) {
            const auto found = meshOf_.find(key);
            if (found != meshOf_.end() && model->child("Vertices") != nullptr)
                mesh(*model, key);
        }
        if (model_.faces.empty())
            Fail("it holds no mesh with polygons");
        return WeldVertices(std::move(model_));
    }

  private:
    // Which model holds each model and each mesh: "C: "OO", child, parent" (version 7) or
    // "Connect: "OO", child, parent" (version 6).
    void connect() {
        const FbxNode* connections = top_.child("Connections");
        if (connections == nullptr)
            return;
        for (const FbxNode& c : connections->children) {
            // "OO" joins an object to an object; connections of other kinds do not place anything.
            if ((c.name != "C" && c.name != "Connect") || c.values.size() < 3 ||
                c.values[0].text != "OO")
                continue;
            const std::string child = KeyOf(c.values[1]);
            const std::string parent = KeyOf(c.values[2]);
            // Whatever else a model holds, materials included, also lands in meshOf_, but read()
            // looks up just the keys of geometries and models. A model connected twice keeps the
            // later parent.
            if (models_.contains(child))
                parentOf_[child] = parent;
            else if (models_.contains(parent))
                meshOf_[child].push_back(parent);
        }
    }

    Transform worldOf(const std::string& key) {
        Transform world;
        std::string at = key;
        // A chain through n models takes n steps and one more to find that the last parent, the
        // scene's root, is no model. With 3 models that is steps 0 to 3; a chain still going after
        // that has met a model twice.
        for (std::size_t steps = 0; steps <= models_.size(); ++steps) {
            const auto model = models_.find(at);
            if (model == models_.end())
                return world;
            // Goes on the left because the climb runs outward from the mesh's model: the parent's
            // transform acts after the child's.
            world = LocalTransform(*model->second) * world;
            const auto parent = parentOf_.find(at);
            if (parent == parentOf_.end())
                return world;
            at = parent->second;
        }
        Fail("its models hold one another in a ring");
    }

    void mesh(const FbxNode& geometry, const std::string& modelKey) {
        const FbxNode* vertexNode = geometry.child("Vertices");
        const FbxNode* polygonNode = geometry.child("PolygonVertexIndex");
        if (vertexNode == nullptr || polygonNode == nullptr)
            return;
        // The geometric transform acts first, then the chain of models. at() finds the key, since
        // meshOf_ lists models that are in models_ and no others.
        const Transform transform = worldOf(modelKey) * GeometricTransform(*models_.at(modelKey));
        const std::vector<double> coordinates = Numbers(*vertexNode, inflate_);
        const std::size_t count = coordinates.size() / 3;
        // Taken before this mesh's vertices go in, as its corners are numbered from here.
        const auto first = static_cast<long long>(model_.vertices.size());
        model_.vertices.reserve(model_.vertices.size() + count);
        for (std::size_t i = 0; i < count; ++i) {
            const Vector p = transform.apply(
                {coordinates[3 * i], coordinates[3 * i + 1], coordinates[3 * i + 2]});
            const Vertex v{static_cast<float>(p[0]), static_cast<float>(p[1]),
                           static_cast<float>(p[2])};
            if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]))
                Fail("a vertex is not a finite number");
            model_.vertices.push_back(v);
        }
        const std::vector<double> corners = Numbers(*polygonNode, inflate_);
        for (double value : corners) {
            // Keeps the cast below in range. It is written with ! so that a NaN, which fails every
            // comparison, is refused too.
            if (!(std::fabs(value) <= static_cast<double>(count) + 1))
                Fail(Concat(
                    {"a polygon names a vertex beyond its mesh of ", std::to_string(count)}));
            const auto index = static_cast<long long>(value);
            // A negative index marks a polygon's last corner and stands for -index - 1: 0, 1, 2,
            // -4 is a quad of corners 0 to 3. In a mesh of 4 vertices, -5 passes the first test
            // but means corner 4 and is refused here.
            const long long corner = index < 0 ? -index - 1 : index;
            if (value != std::floor(value) || corner >= static_cast<long long>(count)) {
                Fail(Concat({"a polygon names vertex ", std::to_string(corner + 1),
                             " of a mesh of ", std::to_string(count)}));
            }
            // Faces number vertices from 1 across the whole model: after 8 earlier vertices,
            // corner 3 becomes 8 + 3 + 1 = 12.
            model_.faces.addCorner(static_cast<int>(first + corner + 1));
            if (index < 0)
                model_.faces.closeWithoutRepeats();
        }
        // A last polygon without its negative index is closed here, before another mesh can add
        // corners to it.
        if (model_.faces.openCorners() > 0)
            model_.faces.closeWithoutRepeats();
    }

    const FbxNode& top_;
    const Inflate& inflate_;
    // Ordered by key, so version 6 meshes are built in the same order on each run.
    std::map<std::string, const FbxNode*> models_;
    std::map<std::string, std::string> parentOf_;
    std::map<std::string, std::vector<std::string>> meshOf_;  // a mesh's models
    Model model_;
};

}  // namespace

Model ReadFbx(std::string_view bytes, const Inflate& inflate) {
    // Without this test a file with the right words and the wrong bytes after them would go to the
    // ASCII parser, whose error would hide the cause.
    if (bytes.starts_with("Kaydara FBX Binary") && !bytes.starts_with(binaryMagic))
        Fail("its binary FBX header is damaged");
    const FbxNode top =
        bytes.starts_with(binaryMagic) ? BinaryReader(bytes).read() : TextReader(bytes).read();
    return SceneReader(top, inflate).read();
}

}  // namespace trimensa
