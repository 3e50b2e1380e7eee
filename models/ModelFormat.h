#pragma once
// The model formats read, as one table: each row the format's name, its file endings, the test
// that knows it by its content and its reader. A format is added with one row (and a fixture
// in tests/models/).

#include <span>
#include <string>
#include <string_view>

#include "models/Model.h"
#include "models/ModelReaders.h"

namespace trimensa {

struct ModelFormat;

// What a reader is given besides the bytes.
struct ModelReading {
    const ModelFormat& format;
    const std::string& file;  // the file the bytes came from, or ""
    unsigned int seconds;     // the processor time a reader in a child process may take
    const ModelReaders& readers;
};

// How a format is known by its content.
enum class Evidence {
    signature,   // its first bytes say what it is
    statements,  // a line holds one of its statements, as any text may: tried last, after the
                 // formats with a signature and after the figure file's form
};

// Which of the model's points the figure keeps.
enum class Points {
    asNumbered,  // every one, in the file's numbering, drawn or not: an exported figure comes back
    drawn,       // only those some line joins
};

struct ModelFormat {
    std::string_view name;  // in messages: "STL", "glTF"
    // The file endings that choose it where the content does not, apart by blanks; the first is
    // the one the asset library takes the format by.
    std::string_view endings;
    Evidence evidence;
    bool (*content)(std::string_view bytes);
    // Throws ExitError saying what is wrong, without naming the file.
    Model (*read)(std::string_view bytes, const ModelReading& reading);
    Points points;
    // The axis that is up in the format's files when a file does not say: as the standard has it
    // (glTF) or as the tools that write the format make it (z for the 3D printers' and CAD
    // formats, y for OBJ).
    UpAxis up;
};

// The table, in the order its content tests are made (those by statements after the others).
std::span<const ModelFormat> ModelFormats();

// The names of the formats, for messages: "OBJ, STL, PLY, ...".
std::string ModelFormatNames();

// The first of the format's endings ("stl").
std::string_view FirstEnding(const ModelFormat& format);

struct Recognised {
    const ModelFormat* format = nullptr;
    std::string what;  // when no format: what the file was found to be ("a figure file")
};

// The format of the bytes by their content first, then by the ending of `path`.
Recognised RecogniseModel(std::string_view bytes, const std::string& path);

}  // namespace trimensa
