#include "models/assimp/AssimpModel.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>

#include <assimp/Importer.hpp>
#include <cmath>
#include <exception>
#include <string>

#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

// A limit well beyond any model that can be simplified to a figure, so that a file cannot ask
// for more memory than it is worth.
constexpr std::size_t mostVertices = 50'000'000;

// No file but the one given from memory: what a model names beside it stays unread.
class NoFiles : public Assimp::IOSystem {
  public:
    bool Exists(const char*) const override { return false; }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char*, const char*) override { return nullptr; }
    void Close(Assimp::IOStream* stream) override { delete stream; }
};

void TakeMesh(const aiMesh& mesh, Model& model) {
    if (mesh.mVertices == nullptr)
        return;
    const int first = static_cast<int>(model.vertices.size());
    for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
        const aiVector3D& v = mesh.mVertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw ExitError{"a vertex is not a finite number"};
        model.vertices.push_back({v.x, v.y, v.z});
    }
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        for (unsigned int i = 0; i < face.mNumIndices; ++i) {
            if (face.mIndices[i] >= mesh.mNumVertices)
                throw ExitError{"a face names a vertex that does not exist"};
        }
        auto corner = [&](unsigned int i) {
            return first + static_cast<int>(face.mIndices[i]) + 1;
        };
        if (face.mNumIndices == 2) {
            model.addLine(corner(0), corner(1), false);
        } else if (face.mNumIndices >= 3) {
            for (unsigned int i = 0; i < face.mNumIndices; ++i)
                model.faces.addCorner(corner(i));
            model.faces.close();
        }
    }
}

// The library's complaint as one line. It names the file it was given from memory by a made-up
// name; where it does, the reader of the format could not make sense of the file.
std::string Reason(std::string complaint, std::string_view format) {
    if (complaint.find("$$$___magic___$$$") != std::string::npos)
        complaint.clear();
    for (char& c : complaint) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = ' ';
    }
    while (!complaint.empty() && complaint.back() == ' ')
        complaint.pop_back();
    if (complaint.empty() || complaint.size() > 200)
        return Concat({"the ", AsciiUpper(format), " reader cannot read it: it is damaged or not ",
                       AsciiUpper(format)});
    return complaint;
}

// The up axis a COLLADA document states: <up_axis>Z_UP</up_axis>.
std::optional<UpAxis> ColladaUp(std::string_view text) {
    const std::size_t start = text.find("<up_axis>");
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::string_view value = text.substr(start + 9, 8);
    for (const auto& [name, axis] : {std::pair{"X_UP", UpAxis::x}, std::pair{"Y_UP", UpAxis::y},
                                     std::pair{"Z_UP", UpAxis::z}}) {
        if (value.find(name) != std::string_view::npos)
            return axis;
    }
    return std::nullopt;
}

// The up axis an FBX file's global settings state (0 x, 1 y, 2 z).
std::optional<UpAxis> FbxUp(const aiScene& scene) {
    int axis = -1;
    if (scene.mMetaData == nullptr || !scene.mMetaData->Get("UpAxis", axis) || axis < 0 || axis > 2)
        return std::nullopt;
    return static_cast<UpAxis>(axis);
}

}  // namespace

Model ReadWithAssimp(std::string_view bytes, std::string_view ending) {
    Assimp::Importer importer;
    importer.SetIOHandler(new NoFiles);
    importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
    // The file's own coordinates: the up axis is the importer's to apply, as for every format.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, true);
    const aiScene* scene = nullptr;
    try {
        scene =
            importer.ReadFileFromMemory(bytes.data(), bytes.size(), aiProcess_ValidateDataStructure,
                                        std::string(ending).c_str());
        if (scene != nullptr && ending == "3ds" && scene->mRootNode != nullptr) {
            // The library stands a 3DS scene up (x, y, z) -> (x, z, -y); turned back.
            const aiMatrix4x4 back(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
            scene->mRootNode->mTransformation = back * scene->mRootNode->mTransformation;
        }
        if (scene != nullptr)
            scene = importer.ApplyPostProcessing(aiProcess_PreTransformVertices);
    } catch (const std::exception&) {
        scene = nullptr;
    }
    if (scene == nullptr)
        throw ExitError{Reason(importer.GetErrorString(), ending)};
    Model model;
    std::size_t vertices = 0;
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        if (scene->mMeshes[m] == nullptr)
            continue;
        vertices += scene->mMeshes[m]->mNumVertices;
        if (vertices > mostVertices)
            throw ExitError{"it has more than " + std::to_string(mostVertices) + " vertices"};
        TakeMesh(*scene->mMeshes[m], model);
    }
    if (ending == "dae")
        model.statedUp = ColladaUp(bytes.substr(0, 65536));
    else if (ending == "fbx")
        model.statedUp = FbxUp(*scene);
    return model;
}

}  // namespace trimensa
