#pragma once
// A model as the readers give it: vertices, the lines drawn between two of them, and the faces
// the lines of faces came from (kept so that the edges between two flat faces can be left out,
// and so that a model too large can be simplified). Everything is kept in flat arrays, so that
// a model of millions of triangles costs a few bytes a corner and no allocation a face.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "program/Figure.h"

namespace trimensa {

using Vertex = std::array<float, 3>;

// The faces of a model: every face's corners (vertex numbers from 1) one after the other, and
// where each face ends.
class Faces {
  public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::size_t cornerCount() const { return corners_.size(); }

    std::span<const int> operator[](std::size_t face) const {
        const std::size_t start = face == 0 ? 0 : ends_[face - 1];
        return {corners_.data() + start, ends_[face] - start};
    }

    void add(std::span<const int> corners) {
        corners_.insert(corners_.end(), corners.begin(), corners.end());
        close();
    }

    // A face given a corner at a time: its corners, then close() (or abandon()).
    void addCorner(int corner) { corners_.push_back(corner); }
    void close() { ends_.push_back(static_cast<std::uint32_t>(corners_.size())); }
    // The corners given since the last face was closed.
    std::size_t openCorners() const { return corners_.size() - (ends_.empty() ? 0 : ends_.back()); }
    void abandon() { corners_.resize(corners_.size() - openCorners()); }
    // Closes the face without the corners it repeats in a row (its last one the same as its
    // first among them); a face left with fewer than three is abandoned.
    void closeWithoutRepeats() {
        const std::size_t first = corners_.size() - openCorners();
        std::size_t kept = first;
        for (std::size_t i = first; i < corners_.size(); ++i) {
            if (kept == first || corners_[kept - 1] != corners_[i])
                corners_[kept++] = corners_[i];
        }
        while (kept - first > 1 && corners_[kept - 1] == corners_[first])
            --kept;
        corners_.resize(kept);
        if (kept - first >= 3)
            close();
        else
            abandon();
    }

    void reserve(std::size_t faces, std::size_t corners) {
        ends_.reserve(faces);
        corners_.reserve(corners);
    }
    void clear() {
        corners_ = {};
        ends_ = {};
    }
    // Every corner, for a change in place that keeps the faces' sizes (a renumbering).
    std::vector<int>& corners() { return corners_; }
    const std::vector<int>& corners() const { return corners_; }

    class Iterator {
      public:
        Iterator(const Faces& faces, std::size_t face) : faces_(&faces), face_(face) {}
        std::span<const int> operator*() const { return (*faces_)[face_]; }
        Iterator& operator++() {
            ++face_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return face_ != other.face_; }

      private:
        const Faces* faces_;
        std::size_t face_;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

  private:
    std::vector<int> corners_;
    std::vector<std::uint32_t> ends_;
};

// The axis a model's file holds as up.
enum class UpAxis { x, y, z };

struct Model {
    std::vector<Vertex> vertices;
    std::vector<std::pair<int, int>> lines;  // vertex numbers from 1
    // Whether lines[i] is the edge of a face (rather than a line the model draws as it stands);
    // as long as `lines`.
    std::vector<bool> faceEdge;
    Faces faces;
    // The up axis the file says it has (a COLLADA or FBX file does), in its own coordinates;
    // nothing when it does not say.
    std::optional<UpAxis> statedUp;

    void addLine(int from, int to, bool ofFace) {
        lines.push_back({from, to});
        faceEdge.push_back(ofFace);
    }
};

// Whether the model fits a figure's tables.
inline bool FitsFigure(std::size_t points, std::size_t lines) {
    return points <= static_cast<std::size_t>(pointCapacity) &&
           lines <= static_cast<std::size_t>(lineCapacity);
}

// The figure of a model that fits into the tables.
Figure FigureOfModel(const Model& model);

}  // namespace trimensa
