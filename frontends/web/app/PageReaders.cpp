#include "frontends/web/app/PageReaders.h"

#include "frontends/web/PageModelReaders.h"
#include "models/ModelFormat.h"
#include "models/ModelPacking.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {

ModelReaders PageReaders() {
    ModelReaders readers;
    readers.assetLibrary = [](std::string_view bytes, const ModelFormat& format, const std::string&,
                              unsigned int) {
        return UnpackedModel(
            ReadModelInPage(FirstEnding(format), bytes),
            Concat({"the page's ", format.name, " reader cannot read it: it is damaged or not ",
                    format.name}));
    };
    readers.reduceTriangles = [](const TriangleIndices& triangles,
                                 const std::vector<Vertex>& vertices, std::size_t target) {
        std::optional<TriangleIndices> reduced =
            ReduceTrianglesInPage(triangles, vertices.front().data(), vertices.size(), target);
        if (!reduced)
            throw ExitError{"the page's simplifier could not be loaded"};
        return std::move(*reduced);
    };
    return readers;
}

}  // namespace trimensa
