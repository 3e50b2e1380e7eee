// Build-time check of the floors: fails when a source file of a floor includes a file of a floor
// that is not below it, whatever the form of the include (<viewer/View.h>, "viewer/View.h",
// "../viewer/View.h", "figure/../viewer/View.h"), a folder beside the top (tests/, bench/), a file
// outside the tree, a library's header outside the folders the build lets include it (<SDL.h>
// outside frontends/sdl, <assimp/scene.h> outside models/assimp), or a header that is neither the
// C or C++ standard library's nor of a library the build declares. The include roots of the build
// stop the plain forms at compile time; a path that climbs out of a folder reaches any file, and a
// library's header in /usr/include any target, and only this check stops those. The floors and
// the libraries' headers are the ones the build declares (CMake writes them to FLOORS_FILE).
//   layercheck SOURCE_ROOT FLOORS_FILE

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The floors file: one line a folder.
//   floor FOLDER BELOW...   a floor and every floor it may include
//   beside FOLDER           a folder beside the top: it includes any floor, no floor includes it
//   headers LIBRARY FOLDER... : PATTERN...
//                           a library's headers (a name, or with * for any characters) and the
//                           folders that may include them: a floor, or a folder inside one, and
//                           not the floors that stand inside those
struct Library {
    std::string name;
    std::vector<std::string> folders;
    std::vector<std::string> patterns;
};

struct Floors {
    std::map<std::string, std::set<std::string>> below;
    std::set<std::string> beside;
    std::vector<Library> libraries;
};

Floors ReadFloors(const fs::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read the floors file " + file.string());
    Floors floors;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string kind, folder;
        if (!(words >> kind) || kind.starts_with("#"))
            continue;
        if (!(words >> folder))
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": a line without a folder");
        if (kind == "floor") {
            auto& below = floors.below[folder];
            for (std::string lower; words >> lower;)
                below.insert(lower);
        } else if (kind == "headers") {
            Library library{folder, {}, {}};
            bool patterns = false;
            for (std::string word; words >> word;) {
                if (word == ":")
                    patterns = true;
                else
                    (patterns ? library.patterns : library.folders).push_back(word);
            }
            if (library.folders.empty() || library.patterns.empty())
                throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                         ": the headers of " + folder +
                                         " need folders, ':' and patterns");
            floors.libraries.push_back(std::move(library));
        } else if (kind == "beside") {
            floors.beside.insert(folder);
        } else {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": unknown kind '" + kind + "'");
        }
    }
    return floors;
}

bool IsSource(const fs::path& file) {
    static const std::set<std::string> endings = {".h",   ".hh", ".hpp", ".inl",
                                                  ".cpp", ".cc", ".cxx", ".c"};
    return endings.contains(file.extension().string());
}

// The innermost of the folders that holds the path ("" for none): frontends/sdl/SdlKeys.h is
// on frontends/sdl, not on a floor frontends/.
std::string FolderOf(std::string_view path, const std::set<std::string>& folders) {
    std::string found;
    for (const auto& folder : folders)
        if (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/' &&
            folder.size() > found.size())
            found = folder;
    return found;
}

struct Include {
    int line = 0;
    char form = 0;     // '<' or '"'; 0 for an include whose name is not written out (a macro)
    std::string name;  // as written between the brackets or quotes; the directive for form 0
};

// Spaces, tabs and /* */ comments from `at` on, as the preprocessor passes over them.
std::size_t SkipBlanks(const std::string& text, std::size_t at) {
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\f' || text[at] == '\v' ||
            text[at] == '\r') {
            ++at;
        } else if (text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            at = end == std::string::npos ? text.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The include directives of a file: a line whose first token is '#', then `include` (or
// `include_next`, `import`), lines joined where a backslash ends one. A directive inside a
// comment or a skipped #if is read too, which only errs on the strict side.
std::vector<Include> ReadIncludes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::vector<Include> includes;
    std::string physical, line;
    int number = 0, first = 0;
    while (std::getline(in, physical)) {
        ++number;
        if (line.empty())
            first = number;
        if (!physical.empty() && physical.back() == '\r')
            physical.pop_back();
        if (!physical.empty() && physical.back() == '\\') {
            physical.pop_back();
            line += physical;
            continue;
        }
        line += physical;
        std::size_t at = SkipBlanks(line, 0);
        if (line.compare(at, 1, "#") == 0) {
            at = SkipBlanks(line, at + 1);
            std::size_t end = at;
            while (end < line.size() && IsNameCharacter(line[end]))
                ++end;
            const std::string directive = line.substr(at, end - at);
            if (directive == "include" || directive == "include_next" || directive == "import") {
                Include include{first, 0, line};
                at = SkipBlanks(line, end);
                if (at < line.size() && (line[at] == '<' || line[at] == '"')) {
                    const char close = line[at] == '<' ? '>' : '"';
                    const std::size_t closing = line.find(close, at + 1);
                    if (closing != std::string::npos)
                        include = {first, line[at], line.substr(at + 1, closing - at - 1)};
                }
                includes.push_back(include);
            }
        }
        line.clear();
    }
    return includes;
}

std::string Normal(const fs::path& path) {
    return path.lexically_normal().generic_string();
}

// A name against a pattern in which * stands for any characters, '/' too.
bool Matches(std::string_view pattern, std::string_view name) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return pattern == name;
    if (!name.starts_with(pattern.substr(0, star)))
        return false;
    const std::string_view rest = pattern.substr(star + 1);
    for (std::size_t at = star; at <= name.size(); ++at)
        if (Matches(rest, name.substr(at)))
            return true;
    return false;
}

// The headers of the C++ standard library and of the C standard library, which every floor may
// include: the language names them, no build declares them.
bool StandardHeader(const std::string& name) {
    static const std::set<std::string> headers = {
        // C++
        "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype",
        "cerrno", "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale",
        "cmath", "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp",
        "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime",
        "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "expected", "filesystem",
        "format", "forward_list", "fstream", "functional", "future", "generator",
        "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "latch",
        "limits", "list", "locale", "map", "mdspan", "memory", "memory_resource", "mutex", "new",
        "numbers", "numeric", "optional", "ostream", "print", "queue", "random", "ranges", "ratio",
        "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span",
        "spanstream", "sstream", "stack", "stacktrace", "stdexcept", "stop_token", "streambuf",
        "string", "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits",
        "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant",
        "vector", "version",
        // C
        "assert.h", "complex.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h",
        "iso646.h", "limits.h", "locale.h", "math.h", "setjmp.h", "signal.h", "stdalign.h",
        "stdarg.h", "stdatomic.h", "stdbool.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h",
        "stdnoreturn.h", "string.h", "tgmath.h", "threads.h", "time.h", "uchar.h", "wchar.h",
        "wctype.h"};
    return headers.contains(name);
}

std::string Listed(const std::set<std::string>& folders) {
    if (folders.empty())
        return "none";
    std::string list;
    for (const auto& folder : folders)
        list += (list.empty() ? "" : ", ") + folder + "/";
    return list;
}

class Checker {
  public:
    Checker(fs::path root, Floors floors) : root_(std::move(root)), floors_(std::move(floors)) {
        for (const auto& [floor, below] : floors_.below)
            floorNames_.insert(floor);
        for (const auto& library : floors_.libraries)
            for (const auto& folder : library.folders)
                if (!floorNames_.contains(folder) && FolderOf(folder, floorNames_).empty())
                    throw std::runtime_error("the headers of " + library.name + " are let into " +
                                             folder + "/, which is on no floor");
    }

    // Every fault of the tree's floors, one line each, in the order of the files' paths.
    std::vector<std::string> faults() {
        std::vector<std::string> faults;
        for (const auto& file : floorFiles()) {
            const std::string floor = FolderOf(file, floorNames_);
            for (const auto& include : ReadIncludes(root_ / file)) {
                const std::string fault = check(file, floor, include);
                if (!fault.empty())
                    faults.push_back(file + ":" + std::to_string(include.line) + ": " + fault);
            }
        }
        return faults;
    }

    std::size_t filesChecked() const { return checked_; }

  private:
    std::set<std::string> floorFiles() {
        std::set<std::string> files;
        for (const auto& floor : floorNames_) {
            std::error_code error;
            if (!fs::is_directory(root_ / floor, error))
                continue;
            for (const auto& entry : fs::recursive_directory_iterator(root_ / floor))
                if (entry.is_regular_file() && IsSource(entry.path()))
                    files.insert(entry.path().lexically_relative(root_).generic_string());
        }
        checked_ = files.size();
        return files;
    }

    // Where the include leads, as a path of the tree: a quoted name is looked for beside the
    // including file first, as the compiler does; one that starts with ./ or ../ can only mean
    // that. Otherwise the name is taken from the top of the tree, as through an include root.
    std::string target(const std::string& file, const Include& include) const {
        const fs::path name(include.name);
        if (include.form == '"') {
            const std::string besideIt = Normal(fs::path(file).parent_path() / name);
            std::error_code error;
            if (include.name.starts_with("./") || include.name.starts_with("../") ||
                fs::is_regular_file(root_ / besideIt, error))
                return besideIt;
        }
        return Normal(name);
    }

    std::string check(const std::string& file, const std::string& floor,
                      const Include& include) const {
        const std::string from = floor + "/";
        if (include.form == 0)
            return "'" + include.name + "' names no file that can be checked";
        const std::string written =
            include.form == '<' ? "<" + include.name + ">" : '"' + include.name + '"';
        if (fs::path(include.name).is_absolute())
            return from + " includes " + written + " by an absolute path";
        const std::string to = target(file, include);
        if (to == ".." || to.starts_with("../"))
            return from + " includes " + written + ", which is outside the source tree";
        const std::string shown = written + (to == include.name ? "" : " (" + to + ")");
        const std::string toFloor = FolderOf(to, floorNames_);
        if (!toFloor.empty()) {
            const auto& below = floors_.below.at(floor);
            if (toFloor == floor || below.contains(toFloor))
                return "";
            return from + " includes " + shown + " of " + toFloor + "/, which is not below it (" +
                   from + " may include " + Listed(below) + ")";
        }
        if (!FolderOf(to, floors_.beside).empty())
            return from + " includes " + shown + ", which stands beside the top";
        std::error_code error;
        if (fs::is_regular_file(root_ / to, error))
            return from + " includes " + shown + ", which is on no floor";
        if (const Library* library = libraryOf(include.name)) {
            if (mayInclude(file, *library))
                return "";
            std::set<std::string> folders(library->folders.begin(), library->folders.end());
            return from + " includes " + written + " of " + library->name + ", which only " +
                   Listed(folders) + " may include";
        }
        if (include.form == '<' && !StandardHeader(include.name))
            return from + " includes " + written +
                   ", which is of no library the build declares (trimensa_headers)";
        return "";
    }

    const Library* libraryOf(const std::string& name) const {
        for (const auto& library : floors_.libraries)
            for (const auto& pattern : library.patterns)
                if (Matches(pattern, name))
                    return &library;
        return nullptr;
    }

    // Whether the file is in one of the library's folders, on that folder's floor: a floor that
    // stands inside the folder (models/assimp in models) is not let in with it.
    bool mayInclude(const std::string& file, const Library& library) const {
        const std::string floor = FolderOf(file, floorNames_);
        for (const auto& folder : library.folders) {
            const std::string folderFloor =
                floorNames_.contains(folder) ? folder : FolderOf(folder, floorNames_);
            if (file.starts_with(folder + "/") && floor == folderFloor)
                return true;
        }
        return false;
    }

    fs::path root_;
    Floors floors_;
    std::set<std::string> floorNames_;
    std::size_t checked_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: layercheck SOURCE_ROOT FLOORS_FILE\n";
        return 2;
    }
    try {
        Checker checker(argv[1], ReadFloors(argv[2]));
        const auto faults = checker.faults();
        for (const auto& fault : faults)
            std::cout << fault << "\n";
        if (!faults.empty()) {
            std::cout << "layercheck: " << faults.size()
                      << " include(s) against the floors (doc/ARCHITECTURE.md tells what each "
                         "floor may include)\n";
            return 1;
        }
        std::cout << "layercheck: the floors hold (" << checker.filesChecked() << " files)\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "layercheck: " << error.what() << "\n";
        return 2;
    }
}
