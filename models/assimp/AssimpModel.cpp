#include "models/assimp/AssimpModel.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>

#include "console/Concat.h"
#include "console/ExitError.h"
#include "models/ModelEdges.h"
#include "models/ModelVertices.h"
#include "models/assimp/ChildProcess.h"

namespace trimensa {
namespace {

constexpr unsigned int readFlags = aiProcess_PreTransformVertices | aiProcess_ValidateDataStructure;

// A limit well beyond any model that can be simplified to a figure, so that a file cannot ask
// for more memory than it is worth.
constexpr std::size_t mostVertices = 50'000'000;

void TakeMesh(const aiMesh& mesh, Model& faces, Model& lines) {
    if (mesh.mVertices == nullptr)
        return;
    const int first = static_cast<int>(faces.vertices.size());
    for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
        const aiVector3D& v = mesh.mVertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw ExitError{"a vertex is not a finite number"};
        faces.vertices.push_back({v.x, v.y, v.z});
    }
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        std::vector<int> corners;
        for (unsigned int i = 0; i < face.mNumIndices; ++i) {
            if (face.mIndices[i] >= mesh.mNumVertices)
                throw ExitError{"a face names a vertex that does not exist"};
            corners.push_back(first + static_cast<int>(face.mIndices[i]) + 1);
        }
        if (corners.size() == 2) {
            lines.lines.push_back({corners[0], corners[1]});
            lines.faceEdge.push_back(false);
        } else if (corners.size() >= 3) {
            faces.faces.push_back(std::move(corners));
        }
    }
}

// The library's complaint as one line. It names the file it was given from memory by a made-up
// name; where it does, the reader of the format could not make sense of the file.
std::string Reason(std::string complaint, const ModelFormat& format) {
    if (complaint.find("$$$___magic___$$$") != std::string::npos)
        complaint.clear();
    for (char& c : complaint) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = ' ';
    }
    while (!complaint.empty() && complaint.back() == ' ')
        complaint.pop_back();
    if (complaint.empty())
        return Concat({"the ", format.name, " reader cannot read it"});
    return complaint;
}

// Read in the child process: the library's model with its faces and line primitives, or why
// it could not be read.
Model ReadScene(std::string_view bytes, const ModelFormat& format, const std::string& path) {
    Assimp::Importer importer;
    importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
    const aiScene* scene = nullptr;
    try {
        if (format.name == "glTF" && !path.empty()) {
            scene = importer.ReadFile(path, readFlags);
        } else {
            scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), readFlags,
                                                std::string(FirstEnding(format)).c_str());
        }
    } catch (const std::exception& error) {
        throw ExitError{error.what()};
    }
    if (scene == nullptr)
        throw ExitError{Reason(importer.GetErrorString(), format)};
    Model model;
    Model drawn;  // the line primitives, numbered as the model's vertices
    std::size_t vertices = 0;
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        if (scene->mMeshes[m] == nullptr)
            continue;
        vertices += scene->mMeshes[m]->mNumVertices;
        if (vertices > mostVertices)
            throw ExitError{"it has more than " + std::to_string(mostVertices) + " vertices"};
        TakeMesh(*scene->mMeshes[m], model, drawn);
    }
    model.lines = std::move(drawn.lines);
    model.faceEdge = std::move(drawn.faceEdge);
    return model;
}

// The model as bytes from the child to the parent: 'M', the vertices, the faces, the lines; or
// 'E' and the message.
template <typename T>
void Put(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string Packed(const Model& model) {
    std::string bytes = "M";
    Put<std::uint64_t>(bytes, model.vertices.size());
    bytes.append(reinterpret_cast<const char*>(model.vertices.data()),
                 model.vertices.size() * sizeof(Vertex));
    Put<std::uint64_t>(bytes, model.faces.size());
    for (const std::vector<int>& face : model.faces) {
        Put<std::uint32_t>(bytes, static_cast<std::uint32_t>(face.size()));
        for (int corner : face)
            Put<std::int32_t>(bytes, corner);
    }
    Put<std::uint64_t>(bytes, model.lines.size());
    for (const auto& [from, to] : model.lines) {
        Put<std::int32_t>(bytes, from);
        Put<std::int32_t>(bytes, to);
    }
    return bytes;
}

// Reads back what Packed wrote, checking every count and vertex number against what is there.
class Unpacker {
  public:
    explicit Unpacker(std::string_view bytes) : bytes_(bytes) {}

    Model model() {
        Model model;
        const std::uint64_t vertices = take<std::uint64_t>();
        if (vertices > left() / sizeof(Vertex))
            fail();
        model.vertices.resize(vertices);
        if (vertices > 0)  // an empty vector's data may be no address at all
            std::memcpy(model.vertices.data(), bytes_.data() + at_, vertices * sizeof(Vertex));
        at_ += vertices * sizeof(Vertex);
        const std::uint64_t faces = take<std::uint64_t>();
        if (faces > left() / 4)
            fail();
        model.faces.reserve(faces);
        for (std::uint64_t f = 0; f < faces; ++f) {
            const std::uint32_t corners = take<std::uint32_t>();
            if (corners > left() / 4)
                fail();
            std::vector<int> face;
            for (std::uint32_t i = 0; i < corners; ++i)
                face.push_back(corner(vertices));
            model.faces.push_back(std::move(face));
        }
        const std::uint64_t lines = take<std::uint64_t>();
        if (lines > left() / 8)
            fail();
        for (std::uint64_t n = 0; n < lines; ++n) {
            const int from = corner(vertices);
            model.addLine(from, corner(vertices), false);
        }
        if (left() != 0)
            fail();
        return model;
    }

    struct Damaged {};

  private:
    [[noreturn]] static void fail() { throw Damaged{}; }
    std::size_t left() const { return bytes_.size() - at_; }

    template <typename T>
    T take() {
        if (left() < sizeof(T))
            fail();
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

    int corner(std::uint64_t vertices) {
        const std::int32_t n = take<std::int32_t>();
        if (n < 1 || static_cast<std::uint64_t>(n) > vertices)
            fail();
        return n;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

Model ReadWithAssimp(std::string_view bytes, const ModelFormat& format, const std::string& path,
                     unsigned int seconds) {
    // The library's readers are not ours to mend, and some fail on damaged files by crashing or
    // leaking; they run in a process of their own with bounded time and memory.
    ChildLimits limits;
    limits.seconds = seconds;
    // Room for the program itself, and for the model a few dozen times its file.
    limits.memoryBytes = (std::size_t{512} << 20) + bytes.size() * 32;
    const std::optional<std::string> packed = RunInChildProcess(
        [&] {
            try {
                return Packed(ReadScene(bytes, format, path));
            } catch (const ExitError& error) {
                return "E" + error.message;
            }
        },
        limits);
    const std::string failed =
        Concat({"the ", format.name, " reader failed on it or took too long: it is damaged or not ",
                format.name});
    if (!packed || packed->empty())
        throw ExitError{failed};
    if ((*packed)[0] == 'E')
        throw ExitError{packed->substr(1)};
    Model model;
    try {
        model = Unpacker(std::string_view(*packed).substr(1)).model();
    } catch (const Unpacker::Damaged&) {
        throw ExitError{failed};
    }
    Model welded = WeldVertices(model);
    AddFaceEdges(welded);
    return welded;
}

}  // namespace trimensa
