/*
 * Turns a folder of model and figure files into PNG pictures, in worker processes when more than
 * one is wanted. RenderEach drives it: ParseEach splits the command line into its own options and
 * those passed on to render, FilesToRender lists the files and marks those with an up-to-date
 * picture, and RenderInWorkers renders the rest. Files are known by their index in the sorted job
 * list throughout, so outcomes that arrive in no fixed order are still reported in name order.
 * Forked workers share one atomic counter to take files and send their results back through a pipe
 * each. The contact sheet, if asked for, is built last from the pictures on disk.
 */
#include "app/RenderEach.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "app/HostFiles.h"
#include "app/RenderCommand.h"
#include "console/Font.h"
#include "models/ModelFormat.h"
#include "pictures/FittedPicture.h"
#include "pictures/png/PngFile.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/Cp437.h"
#include "text/ExitError.h"
#include "text/Printable.h"

namespace trimensa {
namespace {

namespace fs = std::filesystem;

const std::string role = "render";

struct EachRequest {
    fs::path folder;
    fs::path outFolder;
    bool recursive = false;
    // Zero stands for "not given", which ProcessCount can never return; ParseEach replaces it
    // before the request is handed on.
    int jobs = 0;
    std::optional<std::string> sheet;
    std::vector<std::string> options;  // the render options for every picture
};

// from_chars takes no leading blank or plus sign and stops at the first character that is no
// digit, so the test on end refuses "8x" and the test on error refuses an empty value. 1 and 256
// are both accepted; 0, -3 and 257 are not.
int ProcessCount(const std::string& value) {
    int jobs = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > 256)
        throw CommandLineMistake(
            "render: -j takes a whole number of processes from 1 to 256, "
            "not " +
            Quoted(value));
    return jobs;
}

EachRequest ParseEach(const std::vector<std::string>& arguments) {
    EachRequest request;
    // Without --each, find gives end() and the distance below is 0, so that case ends in the same
    // mistake.
    const auto each = std::find(arguments.begin() + 1, arguments.end(), "--each");
    // The distance counts --each itself and the two words after it. It is tested first because
    // each + 1 and each + 2 may only be read when it is at least 3. A word starting with "-" is
    // taken for an option put where a folder belongs.
    if (arguments.end() - each < 3 || (*(each + 1)).starts_with("-") ||
        (*(each + 2)).starts_with("-"))
        throw CommandLineMistake(
            "render --each needs the FOLDER of models and the OUTDIR of "
            "their pictures: render --each FOLDER OUTDIR");
    request.folder = *(each + 1);
    request.outFolder = *(each + 2);
    for (auto at = arguments.begin() + 1; at != arguments.end(); ++at) {
        // The three words --each FOLDER OUTDIR are already taken; the options may stand before or
        // after them.
        if (at >= each && at <= each + 2)
            continue;
        const std::string& word = *at;
        // Moves the loop's own iterator on to the value, so the value is not looked at again as an
        // option.
        auto value = [&]() -> const std::string& {
            if (at + 1 == arguments.end())
                throw CommandLineMistake("render: " + word + " needs a value");
            return *++at;
        };
        if (word == "-r" || word == "--recursive") {
            request.recursive = true;
        } else if (word == "-j" || word == "--jobs") {
            request.jobs = ProcessCount(value());
        } else if (word == "--contact-sheet") {
            request.sheet = value();
            if (!AsciiLower(*request.sheet).ends_with(".png"))
                throw CommandLineMistake("render: the contact sheet " + Quoted(*request.sheet) +
                                         " must end in .png");
        } else if (word == "-o" || word == "--output" || word == "--format") {
            throw CommandLineMistake(
                "render --each names each picture after its file, as a "
                "PNG: " +
                word + " is for one picture");
        } else if (word == "--each") {
            throw CommandLineMistake("render: --each takes one FOLDER and one OUTDIR");
        } else {
            // Unknown words are passed on in their order, an option's value as a word of its own
            // after it, so render sees them as they were typed.
            request.options.push_back(word);
        }
    }
    // The options checked once, as they would be for every file.
    std::vector<std::string> sample = {"render", "EACH.FIG", "EACH.png"};
    // The two file names only fill the places of render's input and output; nothing is read from
    // them. Without this check one mistyped option would come back as a failure of every file
    // instead of one mistake on the command line.
    sample.insert(sample.end(), request.options.begin(), request.options.end());
    CheckRenderArguments(sample);
    std::error_code error;
    if (!fs::is_directory(request.folder, error))
        throw ExitError{"render: " + Quoted(request.folder.string()) + " is not a folder"};
    // hardware_concurrency may return 0 when the number of cores is not known, hence the floor of
    // one.
    if (request.jobs == 0)
        request.jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return request;
}

// Whether a file is one render reads: a figure file, or a model by its ending.
bool Renderable(const fs::path& path) {
    // Endings are compared in lower case, so PART.STL and part.stl are treated alike. A name
    // without an ending gives "" and a name ending in a dot gives ".", both too short to go on
    // with.
    const std::string ending = AsciiLower(path.extension().string());
    if (ending.size() < 2)
        return false;
    if (ending == ".fig")
        return true;
    const std::string_view bare = std::string_view(ending).substr(1);
    for (const ModelFormat& format : ModelFormats()) {
        // The endings are one text parted by blanks. With "ab cd" the first turn compares "ab" and
        // removes 3 characters, the second finds no blank, compares "cd" and removes the 2 that
        // are left. Both min calls keep the last ending, which has no blank after it, within the
        // text.
        std::string_view endings = format.endings;
        while (!endings.empty()) {
            const std::size_t blank = std::min(endings.find(' '), endings.size());
            if (endings.substr(0, blank) == bare)
                return true;
            endings.remove_prefix(std::min(blank + 1, endings.size()));
        }
    }
    return false;
}

struct Job {
    fs::path source;
    fs::path relative;  // to the folder
    fs::path picture;
    // Set when the picture is at least as new as its file; such a job is not rendered but still
    // gets its place on the contact sheet.
    bool unchanged = false;
};

std::vector<Job> FilesToRender(const EachRequest& request) {
    std::vector<Job> jobs;
    std::error_code error;
    // Folders, special files and entries whose kind cannot be found out are passed over without a
    // word.
    auto take = [&](const fs::directory_entry& entry) {
        std::error_code unreadable;
        if (!entry.is_regular_file(unreadable) || !Renderable(entry.path()))
            return;
        Job job;
        job.source = entry.path();
        // The path below the folder is kept under the output folder: with folder in and output
        // out, in/a/part.stl has the relative path a/part.stl and the picture out/a/part.stl.png.
        job.relative = entry.path().lexically_relative(request.folder);
        job.picture = request.outFolder / job.relative;
        // The ending is added, not replaced, so two files that differ only in their endings do not
        // write to the same picture.
        job.picture += ".png";
        std::error_code missing;
        const auto sourceTime = fs::last_write_time(job.source, missing);
        const auto pictureTime = fs::last_write_time(job.picture, missing);
        // A picture that does not exist yet sets missing, and its file is rendered. Equal times
        // count as unchanged.
        job.unchanged = !missing && pictureTime >= sourceTime;
        jobs.push_back(std::move(job));
    };
    if (request.recursive) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(
                 request.folder, fs::directory_options::skip_permission_denied, error))
            take(entry);
    } else {
        for (const fs::directory_entry& entry : fs::directory_iterator(request.folder, error))
            take(entry);
    }
    if (error)
        throw ExitError{"render: cannot read the folder " + Quoted(request.folder.string()) + ": " +
                        error.message()};
    // The files' order is their names', whatever order the folder lists them in.
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return a.relative < b.relative; });
    return jobs;
}

// What became of one file; RenderOne makes it, and it crosses the pipe from a worker as text.
struct Outcome {
    bool failed = false;
    std::string said;  // the lines the render said, each ending in a newline
};

// One picture as render FILE PICTURE OPTIONS makes it, what it says kept.
Outcome RenderOne(const Job& job, const std::vector<std::string>& options) {
    Outcome outcome;
    std::ostringstream said;
    // Messages written to std::cerr during the render are caught here, so that RenderEach can
    // print them in the files' order. The buffer belongs to the whole process, which is why files
    // are rendered side by side in processes and not in threads. It must be put back before said
    // goes out of scope, or std::cerr would write into a destroyed buffer.
    std::streambuf* const standardError = std::cerr.rdbuf(said.rdbuf());
    try {
        std::error_code error;
        // A failure here is not reported on its own: the picture then cannot be written, and
        // RenderCommand throws for that.
        fs::create_directories(job.picture.parent_path(), error);
        std::vector<std::string> arguments = {"render", job.source.string(), job.picture.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        RenderCommand(arguments);
    } catch (const ExitError& error) {
        // Errors become text and a flag instead of leaving the function, so one bad file does not
        // stop the others.
        said << "trimensa: " << Printable(error.message) << "\n";
        outcome.failed = true;
    } catch (const std::exception& error) {
        said << "trimensa: render: " << Printable(Quoted(job.source.string())) << ": "
             << error.what() << "\n";
        outcome.failed = true;
    }
    std::cerr.rdbuf(standardError);
    outcome.said = said.str();
    return outcome;
}

// write may take only part of the bytes or be interrupted by a signal, so it is repeated from
// where it stopped. Any other error ends the sending quietly; the parent treats a file it heard
// nothing of as failed.
void PutAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<std::size_t>(n);
    }
}

// A worker: takes the next file to render from the shared counter until none is left, and
// sends each outcome as "index failed length\n" and the lines said.
[[noreturn]] void Work(const std::vector<std::size_t>& todo, const std::vector<Job>& jobs,
                       const std::vector<std::string>& options, std::atomic<std::size_t>& next,
                       int out) {
    for (;;) {
        const std::size_t k = next.fetch_add(1);
        if (k >= todo.size())
            break;
        const Outcome outcome = RenderOne(jobs[todo[k]], options);
        PutAll(out, std::to_string(todo[k]) + " " + (outcome.failed ? "1" : "0") + " " +
                        std::to_string(outcome.said.size()) + "\n" + outcome.said);
    }
    ::close(out);
    // _exit runs no exit handlers or static destructors, which belong to the parent and would
    // otherwise run in each child too. It flushes no streams either, so std::cout is flushed by
    // hand.
    std::cout.flush();
    ::_exit(0);
}

// The outcomes of the files to render, by index, rendered by `workers` processes.
std::map<std::size_t, Outcome> RenderInWorkers(const std::vector<std::size_t>& todo,
                                               const std::vector<Job>& jobs,
                                               const std::vector<std::string>& options,
                                               int workers) {
    std::map<std::size_t, Outcome> outcomes;
    if (todo.empty())
        return outcomes;
    // One worker needs no fork: the files are rendered in this process, one after another.
    if (workers <= 1) {
        for (const std::size_t index : todo)
            outcomes[index] = RenderOne(jobs[index], options);
        return outcomes;
    }
    // The counter the workers take files by, shared: the next file goes to the first worker free.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        throw ExitError{"render: cannot share the work between processes"};
    auto* next = new (shared) std::atomic<std::size_t>(0);
    // A fork copies unwritten stream buffers, and text left in them could be printed again by each
    // child.
    std::cout.flush();
    std::cerr.flush();
    std::vector<int> pipes;
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        int ends[2];
        // When a pipe or a process cannot be had, the workers already started go on and share all
        // the files through the counter. With none started, each file is marked as failed at the
        // end.
        if (::pipe(ends) != 0)
            break;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            // The child inherited the read ends of the earlier workers' pipes, which are the
            // parent's business. The parent in turn closes each write end before the next fork, so
            // no later child holds it open and the end of a pipe shows that its own worker is
            // done.
            for (const int other : pipes)
                ::close(other);
            Work(todo, jobs, options, *next, ends[1]);
        }
        ::close(ends[1]);
        if (child < 0) {
            ::close(ends[0]);
            break;
        }
        pipes.push_back(ends[0]);
        children.push_back(child);
    }
    // Each worker has its own buffer, since a read may end in the middle of a message and pieces
    // from different workers must not mix.
    std::vector<std::string> received(pipes.size());
    std::vector<pollfd> watched;
    for (const int descriptor : pipes)
        watched.push_back({descriptor, POLLIN, 0});
    std::size_t open = watched.size();
    char buffer[65536];
    // The pipes are emptied together while the workers run. Waiting for the children first could
    // hang: a worker blocks once its pipe is full.
    while (open > 0) {
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (std::size_t w = 0; w < watched.size(); ++w) {
            // poll passes over negative descriptors, so a finished pipe stays in its place as -1
            // and the index w keeps matching received.
            if (watched[w].fd < 0 || watched[w].revents == 0)
                continue;
            const ssize_t n = ::read(watched[w].fd, buffer, sizeof buffer);
            if (n > 0) {
                received[w].append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(watched[w].fd);
                watched[w].fd = -1;
                --open;
            }
        }
    }
    // Collects the ended children so that none stays a zombie. The exit status is not looked at: a
    // worker that died is noticed by the outcomes it did not send.
    for (const pid_t child : children) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::munmap(shared, sizeof(std::atomic<std::size_t>));
    for (const std::string& bytes : received) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            // For "12 1 5\nabcd\n" the newline is at 6, the 5 characters from 7 on are the text,
            // and the next message starts at 12. A head cut off before its newline is dropped, and
            // its file counts as unreported below.
            const std::size_t end = bytes.find('\n', at);
            if (end == std::string::npos)
                break;
            std::istringstream head(bytes.substr(at, end - at));
            std::size_t index = 0, length = 0;
            int failed = 0;
            head >> index >> failed >> length;
            outcomes[index] = {failed != 0, bytes.substr(end + 1, length)};
            at = end + 1 + length;
        }
    }
    // A file whose worker ended before saying how it went (killed, out of memory) failed.
    for (const std::size_t index : todo) {
        if (!outcomes.contains(index))
            outcomes[index] = {
                true, "trimensa: render: " + Printable(Quoted(jobs[index].source.string())) +
                          ": its worker ended before its picture was made\n"};
    }
    return outcomes;
}

// A name under a picture in the graphics screen's 8x8 font, cut to the cell, in code page 437.
void DrawName(ScreenImage& sheet, const std::string& name, int left, int top, int width, Rgb ink) {
    std::string text;
    // DecodeUtf8 moves at past the character it read, so the loop has no step of its own. A
    // character that code page 437 lacks becomes a question mark.
    for (std::size_t at = 0; at < name.size();) {
        const char32_t character = DecodeUtf8(name, at);
        text += static_cast<char>(UnicodeToCp437(character).value_or('?'));
    }
    // A cell 160 wide has room for 20 characters of 8 pixels; a longer name keeps its first 19 and
    // the mark.
    const std::size_t room = static_cast<std::size_t>(width / 8);
    if (text.size() > room && room > 1)
        text = text.substr(0, room - 1) + '\xAF';  // », the rest left out
    // Centres the name: 5 characters take 40 of 160 pixels, so it starts 60 to the right of left.
    const int start = left + (width - static_cast<int>(std::min(text.size(), room)) * 8) / 2;
    for (std::size_t c = 0; c < text.size() && c < room; ++c) {
        const auto glyph = Glyph8x8(static_cast<std::uint8_t>(text[c]));
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                // The highest bit of a glyph's row is its leftmost pixel. Bits that are not set
                // leave the sheet's background as it is.
                if ((glyph[row] & (0x80 >> bit)) == 0)
                    continue;
                const int x = start + static_cast<int>(c) * 8 + bit;
                const int y = top + row;
                if (x >= 0 && x < sheet.width && y >= 0 && y < sheet.height)
                    sheet.pixels[static_cast<std::size_t>(y) * sheet.width + x] = ink;
            }
        }
    }
}

// The pictures in a grid, about as wide as tall, each fitted to 160 x 100 with its name under.
void WriteSheet(const std::string& path, const std::vector<const Job*>& shown) {
    constexpr int cellWidth = 160, cellHeight = 100, gap = 8, nameHeight = 12;
    constexpr Rgb paper{32, 32, 32};
    constexpr Rgb ink{170, 170, 170};  // light grey, as the text screen's
    const int count = static_cast<int>(shown.size());
    // With cells of 160 x 100 the product under the root comes to the count itself: 10 pictures
    // give a root of 3.16, so 4 columns and 3 rows, on a sheet of 680 x 368. Without pictures both
    // floors of 1 hold, which avoids a division by zero and leaves an empty sheet of 176 x 128.
    const int columns =
        std::max(1, static_cast<int>(std::ceil(std::sqrt(count * 1.6 * cellHeight / cellWidth))));
    const int rows = std::max(1, (count + columns - 1) / columns);
    ScreenImage sheet;
    sheet.width = gap + columns * (cellWidth + gap);
    sheet.height = gap + rows * (cellHeight + nameHeight + gap);
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, paper);
    for (int k = 0; k < count; ++k) {
        const int left = gap + (k % columns) * (cellWidth + gap);
        const int top = gap + (k / columns) * (cellHeight + nameHeight + gap);
        std::optional<ScreenImage> picture;
        // A picture that cannot be read does not spoil the sheet: its cell stays in the paper
        // colour with the name under it.
        try {
            picture = DecodedPng(ReadHostFile(shown[k]->picture.string(), role, 64 << 20));
        } catch (const ExitError&) {
        }
        if (picture) {
            const ScreenImage cell = FittedPicture(*picture, cellWidth, cellHeight, paper);
            // Copied row by row because the sheet's rows are longer than the cell's. This relies
            // on FittedPicture returning exactly cellWidth x cellHeight pixels.
            for (int y = 0; y < cellHeight; ++y)
                std::copy_n(cell.pixels.begin() + static_cast<std::ptrdiff_t>(y) * cellWidth,
                            cellWidth,
                            sheet.pixels.begin() +
                                static_cast<std::ptrdiff_t>(top + y) * sheet.width + left);
        }
        // The name starts 3 pixels below the picture and is 8 high, so it ends within the 12 set
        // aside for it.
        DrawName(sheet, shown[k]->relative.generic_string(), left, top + cellHeight + 3, cellWidth,
                 ink);
    }
    const std::optional<std::string> bytes = PngBytes(sheet);
    if (!bytes)
        throw ExitError{"render: the contact sheet cannot be encoded as PNG"};
    WriteHostFileBytes(path, role, *bytes);
}

}  // namespace

// The search starts after the subcommand's name, so arguments must hold at least that one word.
bool AsksForEach(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin() + 1, arguments.end(), "--each") != arguments.end();
}

void RenderEach(const std::vector<std::string>& arguments) {
    const EachRequest request = ParseEach(arguments);
    const std::vector<Job> jobs = FilesToRender(request);
    // Holds indices into jobs, which is also how the outcomes are keyed.
    std::vector<std::size_t> todo;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        if (!jobs[k].unchanged)
            todo.push_back(k);
    }
    std::error_code error;
    fs::create_directories(request.outFolder, error);
    // No more processes than files: 8 asked for with 3 files to render gives 3, and with nothing
    // to render gives 0, which the summary leaves out.
    const int workers = std::min(request.jobs, static_cast<int>(todo.size()));
    std::map<std::size_t, Outcome> outcomes = RenderInWorkers(todo, jobs, request.options, workers);
    std::size_t failed = 0;
    std::vector<const Job*> shown;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        // An unchanged file has no outcome and goes straight to the sheet; a failed one is left
        // off it.
        const auto outcome = outcomes.find(k);
        if (outcome != outcomes.end()) {
            std::cerr << outcome->second.said;
            if (outcome->second.failed) {
                ++failed;
                continue;
            }
        }
        shown.push_back(&jobs[k]);
    }
    if (request.sheet)
        WriteSheet(*request.sheet, shown);
    const std::size_t made = todo.size() - failed;
    std::cerr << "trimensa: render: " << Grouped(made) << (made == 1 ? " picture" : " pictures")
              << " made, " << Grouped(jobs.size() - todo.size()) << " unchanged, "
              << Grouped(failed) << " failed";
    if (workers > 0)
        std::cerr << ", in " << workers << (workers == 1 ? " process" : " processes");
    std::cerr << "\n";
    // Thrown last, so the sheet and the summary are there even when some files failed.
    if (failed > 0)
        throw ExitError{
            Concat({"render: ", Grouped(failed), " of ", Grouped(jobs.size()),
                    jobs.size() == 1 ? " file" : " files", " in ", Quoted(request.folder.string()),
                    failed == 1 ? " has" : " have", " no picture"})};
}

}  // namespace trimensa
