#include "viewer/TechnicalViews.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace trimensa {
namespace {

struct ViewRow {
    const char* name;
    std::vector<RenderTurn> turns;
    // Where the view stands on a third-angle sheet, in views from the front: right and down.
    int column, row;
};

const std::vector<ViewRow>& ViewTable() {
    // A turn about X by a positive angle brings the top towards the eye, one about Y the left
    // side (the view's own turns, as F3 gives them).
    static const std::vector<ViewRow> rows = {
        {"front", {}, 0, 0},
        {"top", {{Axis::x, 90}}, 0, -1},
        {"right", {{Axis::y, -90}}, 1, 0},
        {"left", {{Axis::y, 90}}, -1, 0},
        {"bottom", {{Axis::x, -90}}, 0, 1},
        {"back", {{Axis::y, 180}}, 2, 0},
        {"iso", {{Axis::y, -45}, {Axis::x, 35.26439F}}, 1, -1},
    };
    return rows;
}

const ViewRow* RowNamed(std::string_view name) {
    for (const ViewRow& row : ViewTable()) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

struct Box {
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    void take(const std::vector<ScreenSegment>& segments) {
        for (const ScreenSegment& s : segments) {
            left = std::min({left, double(s.x0), double(s.x1)});
            right = std::max({right, double(s.x0), double(s.x1)});
            top = std::min({top, double(s.y0), double(s.y1)});
            bottom = std::max({bottom, double(s.y0), double(s.y1)});
        }
    }
    bool empty() const { return !(right >= left); }
    double width() const { return empty() ? 0 : right - left; }
    double height() const { return empty() ? 0 : bottom - top; }
};

}  // namespace

const std::vector<std::string>& ViewNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ViewRow& row : ViewTable())
            all.push_back(row.name);
        return all;
    }();
    return names;
}

std::optional<std::vector<RenderTurn>> ViewTurns(std::string_view name) {
    const ViewRow* row = RowNamed(name);
    if (!row)
        return std::nullopt;
    return row->turns;
}

void LayOutSheet(std::vector<SheetView>& views, bool firstAngle) {
    // Each view's cell; first-angle mirrors the places about the front.
    std::vector<std::array<int, 2>> cells;
    std::vector<Box> boxes;
    double largest = 0;
    for (const SheetView& view : views) {
        const ViewRow* row = RowNamed(view.name);
        int column = row ? row->column : 0, line = row ? row->row : 0;
        if (firstAngle) {
            // The back stays at the far right, beyond the side view placed there.
            column = column == 2 ? 2 : -column;
            line = -line;
        }
        cells.push_back({column, line});
        Box box;
        box.take(view.seen);
        box.take(view.hidden);
        boxes.push_back(box);
        largest = std::max({largest, box.width(), box.height()});
    }
    // The widest view of each column and the highest of each row set the sheet's grid.
    std::map<int, double> widths, heights;
    for (std::size_t i = 0; i < views.size(); ++i) {
        widths[cells[i][0]] = std::max(widths[cells[i][0]], boxes[i].width());
        heights[cells[i][1]] = std::max(heights[cells[i][1]], boxes[i].height());
    }
    const double gap = largest / 10;
    std::map<int, double> columnCentre, rowCentre;
    double at = 0;
    for (const auto& [column, width] : widths) {
        columnCentre[column] = at + width / 2;
        at += width + gap;
    }
    at = 0;
    for (const auto& [row, height] : heights) {
        rowCentre[row] = at + height / 2;
        at += height + gap;
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (boxes[i].empty())
            continue;
        // The view's box centred in its cell: views in a column or a row, which show the model's
        // same width or height, line up.
        const auto dx =
            static_cast<float>(columnCentre[cells[i][0]] - (boxes[i].left + boxes[i].right) / 2);
        const auto dy =
            static_cast<float>(rowCentre[cells[i][1]] - (boxes[i].top + boxes[i].bottom) / 2);
        for (std::vector<ScreenSegment>* layer : {&views[i].seen, &views[i].hidden}) {
            for (ScreenSegment& s : *layer)
                s = {s.x0 + dx, s.y0 + dy, s.x1 + dx, s.y1 + dy};
        }
    }
}

}  // namespace trimensa
