/*
 * Reads a model with Assimp and flattens its meshes into one Model with a single vertex list and
 * corner numbers that count from 1. Faces and two-point primitives are gathered apart, joined once
 * the last mesh is taken, then welded and given their face edges. Input that Assimp refuses, or
 * that fails the checks made while copying, ends in a ModelError.
 */
#include "app/AssimpModel.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <exception>

#include "app/ModelEdges.h"
#include "app/ModelError.h"
#include "app/ModelVertices.h"

namespace trimensa {
namespace {

// Pre-transforming bakes the node transforms into the vertices, so the meshes can be read without
// walking the node tree.
constexpr unsigned int readFlags = aiProcess_PreTransformVertices | aiProcess_ValidateDataStructure;

// A limit well beyond any model that can be simplified to a figure, so that a file cannot ask
// for more memory than it is worth.
constexpr std::size_t mostVertices = 50'000'000;

void TakeMesh(const aiMesh& mesh, Model& faces, Model& lines) {
    if (mesh.mVertices == nullptr)
        return;
    // Taken before this mesh's vertices are added, so it is the offset of its first one; the
    // caller's vertex limit keeps it within int.
    const int first = static_cast<int>(faces.vertices.size());
    for (unsigned int i = 0; i < mesh.mNumVertices; ++i) {
        const aiVector3D& v = mesh.mVertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            throw ModelError{"a vertex is not a finite number"};
        faces.vertices.push_back({v.x, v.y, v.z});
    }
    for (unsigned int f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        std::vector<int> corners;
        for (unsigned int i = 0; i < face.mNumIndices; ++i) {
            if (face.mIndices[i] >= mesh.mNumVertices)
                throw ModelError{"a face names a vertex that does not exist"};
            // With 8 vertices already held, this mesh's index 0 becomes corner 9.
            corners.push_back(first + static_cast<int>(face.mIndices[i]) + 1);
        }
        // Faces of fewer than two corners are dropped. faceEdge gains one entry for each line, so
        // the two lists stay parallel.
        if (corners.size() == 2) {
            lines.lines.push_back({corners[0], corners[1]});
            lines.faceEdge.push_back(false);
        } else if (corners.size() >= 3) {
            faces.faces.push_back(std::move(corners));
        }
    }
}

}  // namespace

Model ReadWithAssimp(std::string_view bytes, ModelFormat format, const std::string& path) {
    Assimp::Importer importer;
    importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
    const aiScene* scene = nullptr;
    try {
        // A glTF file may name buffers in files beside it, which a read from memory has no folder
        // to find them in.
        if (format == ModelFormat::gltf && !path.empty()) {
            scene = importer.ReadFile(path, readFlags);
        } else {
            scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), readFlags,
                                                ModelFormatEnding(format));
        }
    } catch (const std::exception& error) {
        throw ModelError{error.what()};
    }
    if (scene == nullptr) {
        std::string reason = importer.GetErrorString();
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
            reason.pop_back();
        throw ModelError{reason.empty() ? "it cannot be read" : reason};
    }
    Model model;
    Model drawn;  // the line primitives, numbered as the model's vertices
    std::size_t vertices = 0;
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        if (scene->mMeshes[m] == nullptr)
            continue;
        vertices += scene->mMeshes[m]->mNumVertices;
        // Checked on the running sum before the copy, so a mesh that passes the limit is never
        // taken.
        if (vertices > mostVertices)
            throw ModelError{"it has more than " + std::to_string(mostVertices) + " vertices"};
        TakeMesh(*scene->mMeshes[m], model, drawn);
    }
    model.lines = std::move(drawn.lines);
    model.faceEdge = std::move(drawn.faceEdge);
    Model welded = WeldVertices(model);
    AddFaceEdges(welded);
    return welded;
}

}  // namespace trimensa
