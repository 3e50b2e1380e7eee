/*
 * Writes a snapshot as JSON text and a PNG picture of the screen. SnapshotJson builds the text by
 * hand from the recorded Snapshot, while the picture is drawn from the Console itself, so both
 * must describe the same moment. WriteSnapshotFiles prepares both files completely before it
 * commits either one.
 */
#include "frontends/script/SnapshotFiles.h"

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "console/ScreenImage.h"
#include "pictures/png/PngFile.h"
#include "storage/AtomicFile.h"

namespace trimensa {
namespace {

void AppendString(std::ostringstream& out, const std::string& text) {
    out << '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            // Quotes, backslashes and control characters are what JSON wants escaped; UTF-8 bytes
            // pass unchanged. The cast in the next test matters where char is signed, since those
            // bytes would otherwise count as below 0x20.
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out << "\\u00" << hex[(c >> 4) & 15] << hex[c & 15];
        } else {
            out << c;
        }
    }
    out << '"';
}

void AppendRows(std::ostringstream& out, const std::vector<std::string>& rows) {
    out << "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << (i ? ",\n    " : "\n    ");
        AppendString(out, rows[i]);
    }
    out << "\n  ]";
}

void AppendNumber(std::ostringstream& out, float value) {
    // Whole numbers go out as integers because the stream keeps six significant digits: 1234567
    // would become 1.23457e+06. The bound keeps the cast in range and sends infinity to the other
    // branch.
    if (value == std::floor(value) && std::fabs(value) < 1e9f) {
        out << static_cast<long long>(value);
    } else {
        out << value;
    }
}

}  // namespace

std::string SnapshotJson(const Snapshot& snap) {
    std::ostringstream out;
    out << "{\n  \"mode\": ";
    AppendString(out, snap.mode);
    out << ",\n  \"cursor\": [" << snap.cursorRow << ", " << snap.cursorColumn
        << "],\n  \"text\": ";
    AppendRows(out, snap.text);
    out << ",\n  \"fg\": ";
    AppendRows(out, snap.fg);
    out << ",\n  \"pixels\": ";
    // Text mode has no pixel rows and is written as null, not as an empty list.
    if (snap.pixels.empty()) {
        out << "null";
    } else {
        AppendRows(out, snap.pixels);
    }
    out << ",\n  \"background\": " << snap.background << ",\n  \"sounds\": [";
    for (std::size_t i = 0; i < snap.sounds.size(); ++i) {
        out << (i ? ", [" : "[");
        AppendNumber(out, snap.sounds[i].first);
        out << ", ";
        AppendNumber(out, snap.sounds[i].second);
        out << "]";
    }
    out << "],\n  \"files_open\": " << snap.filesOpen << "\n}\n";
    return out.str();
}

bool WriteSnapshotFiles(const std::filesystem::path& folder, const std::string& name,
                        const Snapshot& snapshot, const Console& console) {
    const std::unique_ptr<FileSystem> jsonFiles = NewHostFileSystem();
    const std::unique_ptr<FileSystem> pngFiles = NewHostFileSystem();
    return WriteSnapshotFiles(folder, name, snapshot, console, *jsonFiles, *pngFiles);
}

bool WriteSnapshotFiles(const std::filesystem::path& folder, const std::string& name,
                        const Snapshot& snapshot, const Console& console, FileSystem& jsonFiles,
                        FileSystem& pngFiles) {
    ScreenImage image;
    DrawScreen(console, image);
    // The picture is encoded before a file is opened, so a failure here leaves the folder
    // untouched.
    const std::optional<std::string> png = PngBytes(image);
    if (!png)
        return false;
    // The safe writer: beside, synced, renamed; a link of that name is replaced, never followed.
    // A file not committed is dropped when its writer goes.
    const std::filesystem::path jsonPath = folder / (name + ".json");
    const std::filesystem::path pngPath = folder / (name + ".png");
    AtomicFile jsonFile(jsonFiles);
    AtomicFile pngFile(pngFiles);
    // The chain stops at the first failure, so its order matters: the picture is committed only
    // after both files are written and finished. A commit moved earlier could leave a new file
    // beside an old one when a later write fails.
    if (jsonFile.open(jsonPath) != 0 || jsonFile.write(SnapshotJson(snapshot)) != 0 ||
        jsonFile.finish() != 0 || pngFile.open(pngPath) != 0 || pngFile.write(*png) != 0 ||
        pngFile.finish() != 0 || pngFile.commit() != 0)
        return false;  // nothing of the new pair is in place
    if (jsonFile.commit() != 0) {
        // The new picture stands beside an older text: neither is left.
        pngFiles.remove(pngPath);
        jsonFiles.remove(jsonPath);
        return false;
    }
    return true;
}

}  // namespace trimensa
