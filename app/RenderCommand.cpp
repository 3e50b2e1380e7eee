/*
 * Turns one figure or model into one picture: a PNG, SVG or GIF, still or turning, flat or in
 * depth, or a plot-ready drawing. ParseRender reads the command line into a RenderRequest and
 * refuses options that contradict each other, so the drawing functions branch on it without
 * checking again. ReadInput then gives the figure, with a model's corners and faces, and one of
 * Plot, Turntable, DepthStill or StillPicture draws it through the one Program and returns
 * finished bytes. Those bytes are written last, so a failure on the way leaves the output
 * untouched.
 */
#include "app/RenderCommand.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/CommandLineReaders.h"
#include "app/HostFiles.h"
#include "app/ModelOptions.h"
#include "app/RenderEach.h"
#include "app/SubcommandArguments.h"
#include "app/Text.h"
#include "console/GraphicsScreen.h"
#include "files/OutputName.h"
#include "files/StrictFigureFile.h"
#include "models/ImportModel.h"
#include "models/ModelFormat.h"
#include "pictures/FittedPicture.h"
#include "pictures/gif/GifAnimation.h"
#include "pictures/png/ApngAnimation.h"
#include "pictures/png/PngFile.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/Failure.h"
#include "text/Printable.h"
#include "text/TextToNumber.h"
#include "viewer/Anaglyph.h"
#include "viewer/PlotPicture.h"
#include "viewer/Render.h"

namespace trimensa {
namespace {

const std::string role = "render";

// A number as the view's questions take it: the whole answer one number, nothing else.
std::optional<float> TypedNumber(const std::string& text) {
    const NumberFieldResult number = ReadNumberField(text);
    // Blank text is refused here on its own, whatever ReadNumberField makes of it.
    if (text.find_first_not_of(' ') == std::string::npos || number.error != FieldError::none)
        return std::nullopt;
    return static_cast<float>(number.value);
}

// The text must be used up to its end: "12" gives 12, while "12px", " 12", "+12" and empty text
// give nothing, as does a number too large for an int. A minus sign is taken, so callers check the
// range themselves.
std::optional<int> Whole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A whole number from `least` to `most`, or the mistake that names the option.
int WholeOption(const std::string& option, const std::string& value, int least, int most) {
    const std::optional<int> number = Whole(value);
    // The range is looked at only once there is a number; both bounds are allowed values.
    if (!number || *number < least || *number > most)
        throw CommandLineMistake(
            Concat({role, ": ", option, " takes a whole number from ", std::to_string(least),
                    " to ", std::to_string(most), ", not ", Quoted(value)}));
    return *number;
}

std::optional<Axis> AxisNamed(char name) {
    switch (AsciiLower(name)) {
        case 'x':
            return Axis::x;
        case 'y':
            return Axis::y;
        case 'z':
            return Axis::z;
        default:
            return std::nullopt;
    }
}

// Reads one turn, such as "y:-30": axis y, -30 degrees. The axis letter may be in either case, and
// the degrees may be negative or have a fraction.
RenderTurn ParseTurn(const std::string& value) {
    const std::string mistake =
        "render: --rotate takes X, Y or Z, a colon and the degrees, not " + Quoted(value);
    // Three characters are the least that hold an axis, the colon and a digit; the test also makes
    // the indexing below valid.
    if (value.size() < 3 || value[1] != ':')
        throw CommandLineMistake(mistake);
    const std::optional<Axis> axis = AxisNamed(value[0]);
    const std::optional<float> degrees = TypedNumber(value.substr(2));
    if (!axis || !degrees)
        throw CommandLineMistake(mistake);
    return {*axis, *degrees};
}

enum class PictureKind { png, svg, gif };

// Expects the name in lower case already; both callers put it through AsciiLower first.
std::optional<PictureKind> KindNamed(std::string_view name) {
    if (name == "png")
        return PictureKind::png;
    if (name == "svg")
        return PictureKind::svg;
    if (name == "gif")
        return PictureKind::gif;
    return std::nullopt;
}

// The kind by the path's ending, in either case: "out.PNG" is a PNG. A dot in a folder's name
// ("a.png/out") is no ending, nor is one that begins the file's name ("out/.png"). The test for
// dot == 0 must stay ahead of path[dot - 1], which would otherwise read before the text.
std::optional<PictureKind> KindOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos || dot == 0 ||
        path[dot - 1] == '/')
        return std::nullopt;
    return KindNamed(AsciiLower(std::string_view(path).substr(dot + 1)));
}

// Render's --size is the picture's; import's --size, the model's fit, is --model-size here.
const std::string modelSizeOption = "--model-size";

// A picture's size in pixels: N (N wide, in the view's shape) or W x H (the view fitted and
// centred, the rest in the background colour).
struct PictureSize {
    int width = 0;
    int height = 0;
};

// N gives a height in the view's shape, so "640" becomes 640 by 400; "640x480" is taken as typed.
// Both sides of the result lie from 1 to 4096, which the later code relies on.
PictureSize ParseSize(const std::string& value) {
    constexpr int most = 4096;
    // Import's --size is the model's extent: say where it went for one who reaches for it here.
    const std::string mistake =
        Concat({role, ": --size takes N or WxH, each 1 to ", std::to_string(most), " pixels, not ",
                Quoted(value), " (a model's size in units is ", modelSizeOption, ")"});
    // Without an x this is npos, and substr(0, npos) below is then the whole text.
    const std::size_t by = value.find_first_of("xX");
    const auto inRange = [](const std::optional<int>& pixels) {
        return pixels && *pixels >= 1 && *pixels <= most;
    };
    // Each side in its range before any arithmetic on it.
    const std::optional<int> width = Whole(std::string_view(value).substr(0, by));
    if (!inRange(width))
        throw CommandLineMistake(mistake);
    std::optional<int> height;
    if (by == std::string::npos) {
        // The view's 8:5, the height rounded.
        height = std::max(1, (*width * GraphicsScreen::height + GraphicsScreen::width / 2) /
                                 GraphicsScreen::width);
    } else {
        // All that follows the first x must be one number, so "640x" and "640x480x2" end as
        // mistakes below.
        height = Whole(std::string_view(value).substr(by + 1));
    }
    if (!inRange(height))
        throw CommandLineMistake(mistake);
    return {*width, *height};
}

// A page by its name or as W x H in the drawing's unit.
struct PageSize {
    double width = 0, height = 0;
    bool inMillimetres = false;  // a named page, whatever the unit
};

// A named page is in millimetres, and PlotOf converts it; W x H stays in the drawing's unit and is
// marked so. Nothing is returned for text that is neither, and the caller words the mistake.
std::optional<PageSize> PageNamed(const std::string& value) {
    const std::string name = AsciiLower(value);
    if (name == "a4")
        return PageSize{210, 297, true};
    if (name == "a3")
        return PageSize{297, 420, true};
    if (name == "letter")
        return PageSize{8.5 * 25.4, 11 * 25.4, true};
    const std::size_t by = name.find('x');
    if (by == std::string::npos)
        return std::nullopt;
    const std::optional<float> width = TypedNumber(name.substr(0, by));
    const std::optional<float> height = TypedNumber(name.substr(by + 1));
    // Written as !(x > 0) so that a value that is not a number fails too, along with 0 and
    // negatives.
    if (!width || !height || !(*width > 0) || !(*height > 0) || *width > 10000 || *height > 10000)
        return std::nullopt;
    return PageSize{*width, *height, false};
}

// All that the command line says, once ParseRender has checked it. The optional fields keep "not
// given" apart from a default, which the checks for options that exclude each other need: a zoom
// left out is drawn as 1 but does not clash with a size.
struct RenderRequest {
    std::string input;
    std::string output;
    PictureKind kind = PictureKind::png;
    RenderSettings settings;
    std::optional<int> zoom;
    std::optional<PictureSize> size;
    int frames = 0;  // a turntable's, or 0 for one picture
    int fps = 12;
    Axis axis = Axis::y;
    std::optional<PlotSettings> plot;  // a plot-ready drawing
    bool hiddenLines = false;
    ModelOptions model;        // how a model is imported
    bool anaglyph = false;     // both eyes, red and cyan
    std::optional<Eye> eye;    // one eye's picture alone
    float eyeSeparation = 10;  // in the figure's units, at the view's eye 100 units away
};

// The page, its unit and its margins for --units, --page and --margin (each may be left out).
PlotSettings PlotOf(const std::optional<std::string>& unit, const std::optional<std::string>& page,
                    const std::optional<std::string>& margin) {
    PlotSettings plot;
    if (unit) {
        if (AsciiLower(*unit) == "mm") {
            plot.unit = PlotUnit::mm;
        } else if (AsciiLower(*unit) == "in") {
            plot.unit = PlotUnit::in;
        } else {
            throw CommandLineMistake("render: --units takes mm or in, not " + Quoted(*unit));
        }
    }
    // Factor from millimetres to the drawing's unit: 1 for mm, 1/25.4 for inches, where A4's width
    // of 210 becomes about 8.27. Named pages and the default margin go through it; lengths typed
    // by the user do not.
    const double perMillimetre = plot.unit == PlotUnit::mm ? 1 : 1 / 25.4;
    // Without --page the drawing is on an upright A4, in either unit.
    PageSize size{210, 297, true};
    if (page) {
        const std::optional<PageSize> named = PageNamed(*page);
        if (!named)
            throw CommandLineMistake(
                "render: --page takes a4, a3, letter or WxH in the unit (such as 297x210), "
                "not " +
                Quoted(*page));
        size = *named;
    }
    plot.pageWidth = size.inMillimetres ? size.width * perMillimetre : size.width;
    plot.pageHeight = size.inMillimetres ? size.height * perMillimetre : size.height;
    // The default margin is 10 mm, about 0.39 when the unit is inches. A typed margin replaces it
    // and is taken in the unit itself.
    plot.margin = 10 * perMillimetre;
    if (margin) {
        const std::optional<float> given = TypedNumber(*margin);
        if (!given || !(*given >= 0))
            throw CommandLineMistake("render: --margin takes a length of 0 or more, not " +
                                     Quoted(*margin));
        plot.margin = *given;
    }
    // Both margins together must be strictly less than each side: on a page 210 wide, 104 leaves 2
    // to draw in and 105 is refused. This also stops the default margin on a tiny page.
    if (!(2 * plot.margin < plot.pageWidth && 2 * plot.margin < plot.pageHeight))
        throw CommandLineMistake("render: the margins leave no room on the page");
    return plot;
}

// The picture named by its argument or by -o (and --format for standard output).
void TakeOutput(RenderRequest& request, const Arguments& split,
                const std::optional<std::string>& named, const std::optional<PictureKind>& format) {
    // The counts are settled first, so that files[0] and files[1] are there when they are read
    // below.
    if (split.files.empty())
        throw CommandLineMistake("render needs FIGURE.FIG (or a model) and the picture");
    if (split.files.size() > 2)
        throw CommandLineMistake("render takes FIGURE.FIG and PICTURE, not " +
                                 std::to_string(split.files.size()) + " files");
    if (split.files.size() == 2 && named)
        throw CommandLineMistake(
            "render takes the picture once: as the second file or as -o PICTURE, not both");
    request.input = split.files[0];
    if (split.files.size() == 2) {
        request.output = split.files[1];
    } else if (named) {
        request.output = *named;
    } else {
        throw CommandLineMistake(
            "render needs the picture: render FIGURE.FIG PICTURE.png, or -o PICTURE.png (.svg, "
            ".gif; - for standard output)");
    }
    // Standard output has no ending to tell the kind, so --format decides, and PNG is taken
    // without it.
    if (request.output == standardStream) {
        request.kind = format.value_or(PictureKind::png);
        return;
    }
    std::optional<PictureKind> kind = KindOf(request.output);
    // A name of no kind (a thumbnailer's temporary file) takes the kind --format names; a figure
    // file's name is never a picture's.
    const bool figureName = AsciiLower(request.output).ends_with(".fig");
    // The format stands in only where the ending says nothing. So "thumb" with --format png is a
    // PNG, but "shape.fig" with --format png still has no kind and is refused, which keeps a
    // figure file from being overwritten by a picture.
    if (!kind && format && !figureName)
        kind = format;
    if (!kind)
        throw CommandLineMistake("render: the picture " + Quoted(request.output) +
                                 " must end in .png, .svg or .gif");
    // Reached with a kind from the ending or from --format itself; only the first can differ, as
    // in "out.svg" with --format png.
    if (format && *format != *kind)
        throw CommandLineMistake("render: --format names another kind than the picture " +
                                 Quoted(request.output) + "'s ending");
    request.kind = *kind;
}

// Works in two passes. The loop checks each value by itself, in the order typed; the rules between
// options come after it, since their options may be typed in either order. Throws a
// CommandLineMistake at the first fault found.
RenderRequest ParseRender(const std::vector<std::string>& arguments) {
    std::vector<std::string> valueOptions = ModelValueOptions(modelSizeOption);
    valueOptions.insert(valueOptions.end(),
                        {"-o", "--output", "--rotate", "--scale", "--background", "--zoom",
                         "--size", "-s", "--turntable", "--fps", "--axis", "--format", "--units",
                         "--page", "--margin", "--eye-separation", "--eye"});
    std::vector<std::string> flags = ModelFlags();
    flags.insert(flags.end(), {"--no-legends", "--hidden-lines", "--anaglyph"});
    // Split is told of the model options as well, so that it knows which of them take a value.
    // ReadModelOptions picks those out of the result, and the loop below passes over them because
    // no branch names them.
    const Arguments split = Split(arguments, role, valueOptions, flags);
    RenderRequest request;
    request.model = ReadModelOptions(split, role, modelSizeOption);
    std::optional<std::string> named;
    std::optional<PictureKind> format;
    std::optional<std::string> unit, page, margin;
    bool timed = false;
    bool separated = false;
    // An option given twice keeps its last value, except --rotate, whose turns add up in the order
    // typed.
    for (const auto& [option, value] : split.options) {
        if (option == "-o" || option == "--output") {
            named = value;
        } else if (option == "--rotate") {
            request.settings.turns.push_back(ParseTurn(value));
        } else if (option == "--scale") {
            // Only the values that F2 reaches: 1 to 20 in steps of 0.5.
            const std::optional<float> scale = TypedNumber(value);
            // Twice the scale must be whole: 1.5 gives 3 and passes, 1.25 gives 2.5 and is
            // refused. The negated range test also refuses a value that is not a number.
            if (!scale || !(*scale >= 1 && *scale <= 20) || std::floor(*scale * 2) != *scale * 2)
                throw CommandLineMistake("render: --scale takes 1 to 20 in steps of 0.5, not " +
                                         Quoted(value));
            request.settings.scale = *scale;
        } else if (option == "--background") {
            const std::optional<int> colour = Whole(value);
            if (!colour || *colour < 0 || *colour > 15)
                throw CommandLineMistake("render: --background takes a colour from 0 to 15, not " +
                                         Quoted(value));
            request.settings.background = *colour;
        } else if (option == "--zoom") {
            request.zoom = WholeOption(option, value, 1, 10);
        } else if (option == "--size" || option == "-s") {
            request.size = ParseSize(value);
        } else if (option == "--turntable") {
            request.frames = WholeOption(option, value, 1, 3600);
        } else if (option == "--fps") {
            request.fps = WholeOption(option, value, 1, 50);
            // The rate has a default, so its value cannot show whether the option was typed; this
            // flag does, for the turntable check below. --axis sets it for the same reason.
            timed = true;
        } else if (option == "--axis") {
            // The length is checked first, so that an empty value is never indexed and "xy" is not
            // read as x.
            const std::optional<Axis> axis = value.size() == 1 ? AxisNamed(value[0]) : std::nullopt;
            if (!axis)
                throw CommandLineMistake("render: --axis takes x, y or z, not " + Quoted(value));
            request.axis = *axis;
            timed = true;
        } else if (option == "--format") {
            format = KindNamed(AsciiLower(value));
            if (!format)
                throw CommandLineMistake("render: --format takes png, svg or gif, not " +
                                         Quoted(value));
        } else if (option == "--no-legends") {
            request.settings.legends = false;
        } else if (option == "--units") {
            unit = value;
        } else if (option == "--page") {
            page = value;
        } else if (option == "--margin") {
            margin = value;
        } else if (option == "--hidden-lines") {
            request.hiddenLines = true;
        } else if (option == "--anaglyph") {
            request.anaglyph = true;
        } else if (option == "--eye") {
            if (value != "left" && value != "right")
                throw CommandLineMistake("render: --eye takes left or right, not " + Quoted(value));
            request.eye = value == "left" ? Eye::left : Eye::right;
        } else if (option == "--eye-separation") {
            const std::optional<float> separation = TypedNumber(value);
            if (!separation || !(*separation > 0 && *separation <= 50))
                throw CommandLineMistake(
                    "render: --eye-separation takes a length above 0, up to 50 units, not " +
                    Quoted(value));
            request.eyeSeparation = *separation;
            // Remembered because the default separation of 10 could also have been typed.
            separated = true;
        }
    }
    // Asks the importer to keep the faces, from which ReadInput builds the triangles that hide
    // lines.
    request.model.settings.keepSurface = request.hiddenLines;
    // One of these options is enough to make the drawing plot-ready; the others then take PlotOf's
    // defaults.
    if (unit || page || margin || request.hiddenLines)
        request.plot = PlotOf(unit, page, margin);
    // Settles the kind of picture, so it must come before the checks below that ask for it.
    TakeOutput(request, split, named, format);
    if (request.anaglyph && request.eye)
        throw CommandLineMistake("render: --anaglyph is both eyes, --eye one: give one of them");
    if (separated && !request.anaglyph && !request.eye)
        throw CommandLineMistake("render: --eye-separation is for --anaglyph or --eye");
    // With this, DepthStill meets a GIF only for an anaglyph, and neither Plot nor Turntable ever
    // has to draw a single eye.
    if (request.eye && (request.kind != PictureKind::png || request.frames > 0 || request.plot))
        throw CommandLineMistake("render: --eye is for one PNG picture");
    // An anaglyph SVG is a drawing for two pens, red and cyan.
    if (request.anaglyph && request.kind == PictureKind::svg && !request.plot)
        request.plot = PlotOf(unit, page, margin);
    // The general plot check further down would refuse this too; coming first, this one can name
    // --anaglyph in its message.
    if (request.anaglyph && request.kind != PictureKind::svg && request.hiddenLines)
        throw CommandLineMistake(
            "render: --anaglyph with --hidden-lines is a plot-ready SVG: the picture must end "
            "in .svg");
    // A typed turntable has at least 1 frame, so 0 means that none was asked for.
    if (timed && request.frames == 0)
        throw CommandLineMistake("render: --fps and --axis are for a turntable (--turntable N)");
    if (request.zoom && request.size)
        throw CommandLineMistake("render: --zoom and --size do not go together");
    if (request.zoom && request.kind == PictureKind::svg)
        throw CommandLineMistake(
            "render: --zoom is for PNG and GIF pictures; an SVG picture scales freely");
    // Turntable and the GIF branches draw by zoom alone, so a size would have no effect there.
    if (request.size && (request.kind != PictureKind::png || request.frames > 0))
        throw CommandLineMistake(
            "render: --size is for one PNG picture; a GIF or a turntable takes --zoom");
    if (request.plot && request.kind != PictureKind::svg)
        throw CommandLineMistake(
            "render: --units, --page, --margin and --hidden-lines make a plot-ready SVG: the "
            "picture must end in .svg (or --format svg)");
    if (request.plot && request.frames > 0)
        throw CommandLineMistake("render: a plot-ready drawing is one picture, not a turntable");
    CheckNotTheInput(role, request.input, request.output);
    // A picture's bytes would only scramble a terminal.
    if (request.output == standardStream && request.kind != PictureKind::svg &&
        ::isatty(STDOUT_FILENO))
        throw CommandLineMistake(
            "render: standard output is a terminal: send the picture to a file or a pipe");
    return request;
}

// The figure of the input, and the faces its lines came from when it is a model.
struct RenderInput {
    Figure figure;
    std::vector<SpacePoint> corners;
    std::vector<std::array<int, 3>> triangles;  // the faces as fans, corners from 0
};

// A figure file in the strict form, or a model imported in memory as `import` imports it.
RenderInput ReadInput(const RenderRequest& request) {
    // The input is read once and both readers work on the same bytes, since standard input cannot
    // be read a second time. The limit is the model's, as it is not yet known which of the two it
    // is.
    const std::string bytes = ReadHostFile(request.input, role, maxModelBytes);
    RenderInput input;
    // Holds why the bytes are no figure file, or nothing when they are one. Bytes over a figure's
    // limit are not parsed as one, but may still be a model.
    std::optional<std::string> notFigure = bytes.size() > maxFigureBytes
                                               ? std::optional<std::string>("is larger than 4 MiB")
                                               : ReadStrictFigure(bytes, input.figure);
    if (!notFigure) {
        // A figure file ends here, so options that only a model can honour are refused rather than
        // silently dropped.
        if (request.hiddenLines)
            throw ExitError{role + ": --hidden-lines needs a model with faces: " +
                            ShownInput(request.input) + " is a figure file, which has only lines"};
        if (request.model.first)
            throw CommandLineMistake(Concat({role, ": ", *request.model.first,
                                             " is for a model: ", ShownInput(request.input),
                                             " is a figure file, drawn as it is"}));
        return input;
    }
    const bool piped = request.input == standardStream;
    const std::string name = piped ? "standard input" : request.input;
    // Neither a figure nor a known model: the message gives the strict reader's reason, or the
    // size. Piped input has no file name, so an empty one is passed and "standard input" is kept
    // for messages.
    if (!RecogniseModel(bytes, piped ? "" : request.input).format)
        throw ExitError{role + ": " + ShownInput(request.input) + " " + *notFigure};
    ImportedModel imported;
    try {
        // The importer's own message is thrown again below with the subcommand in front, so that
        // it reads like render's other errors.
        imported = ImportModel(bytes, name, request.model.settings, CommandLineReaders(),
                               piped ? "" : request.input);
    } catch (const ExitError& error) {
        throw ExitError{role + ": " + error.message};
    }
    // A model may hold lines or points but no faces, and then nothing could hide a line.
    if (request.hiddenLines && imported.surface.faces.empty())
        throw ExitError{role + ": --hidden-lines needs a model with faces: " + name + " has none"};
    // Said on standard error, because standard output may be carrying the picture itself.
    if (imported.simplified) {
        std::cerr << "trimensa: render: " << Printable(name) << ": "
                  << Grouped(imported.modelPoints) << " points, " << Grouped(imported.modelLines)
                  << " lines, simplified to " << imported.figure.pointCount << " points, "
                  << imported.figure.lineCount << " lines\n";
    }
    input.figure = imported.figure;
    for (const Vertex& v : imported.surface.vertices)
        input.corners.push_back(v);
    // Cuts each face into triangles that share its first corner, and turns corner numbers that
    // count from 1 into indices from 0. A face 1 2 3 4 gives (0,1,2) and (0,2,3); one with fewer
    // than three corners gives none.
    for (const std::span<const int> face : imported.surface.faces) {
        for (std::size_t i = 1; i + 1 < face.size(); ++i)
            input.triangles.push_back({face[0] - 1, face[i] - 1, face[i + 1] - 1});
    }
    return input;
}

std::string Length(double length, PlotUnit unit) {
    char text[32];
    std::snprintf(text, sizeof text, unit == PlotUnit::mm ? "%.0f mm" : "%.1f in", length);
    return text;
}

// The plot-ready drawing, and how far its pen travels lifted, said on standard error.
std::string Plot(const RenderRequest& request, Program& program, RenderInput& input) {
    // Must come before the segments are taken, since they are read from the program and these
    // corners. RenderCommand does not draw the view itself for a plot.
    RenderView(program, request.settings, input.corners);
    const PlotDrawing drawing =
        request.anaglyph
            ? AnaglyphPlot(program, request.eyeSeparation, input.corners,
                           request.hiddenLines ? &input.triangles : nullptr, *request.plot)
            : PlotSvg(program,
                      request.hiddenLines ? VisibleSegments(program, input.corners, input.triangles)
                                          : FigureSegments(program),
                      *request.plot);
    auto counted = [](std::size_t count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    std::cerr << "trimensa: render: " << counted(drawing.segments, "segment", "segments") << " in "
              << counted(drawing.polylines, "polyline", "polylines") << "; the pen travels "
              << Length(drawing.travelBefore, request.plot->unit)
              << " lifted in the figure's order, "
              << Length(drawing.travelAfter, request.plot->unit) << " as ordered\n";
    return drawing.svg;
}

// Turns an encoder's empty result into an error that names the kind, so that no missing picture
// reaches the writing step.
std::string Encoded(const std::optional<std::string>& bytes, const char* kind) {
    if (!bytes)
        throw ExitError{Concat({role, ": the picture cannot be encoded as ", kind})};
    return *bytes;
}

// One picture of the view as the graphics screen holds it.
std::string StillPicture(const RenderRequest& request, const Program& program) {
    const Console& console = program.console;
    // SVG and GIF return from inside the switch; PNG leaves it for the code below, where a size or
    // a zoom decides how it is made.
    switch (request.kind) {
        case PictureKind::svg:
            return SvgPicture(program, request.settings.legends);
        case PictureKind::gif: {
            // A still GIF is an animation of a single frame, made by the same encoder as a
            // turntable's.
            const std::unique_ptr<Animation> gif = NewGifAnimation(request.fps);
            gif->add(IndexedPicture(console, request.zoom.value_or(1)));
            return Encoded(gif->finish(), "GIF");
        }
        case PictureKind::png:
            break;
    }
    // The screen is drawn at its own size and then fitted to the one asked for. What the view
    // leaves free is filled with the screen's current background, so that --background reaches the
    // borders too.
    if (request.size) {
        ScreenImage screen;
        DrawScreen(console, screen);
        const Rgb background = GraphicsColour(0, console.graphicsScreen().background());
        return Encoded(
            PngBytes(FittedPicture(screen, request.size->width, request.size->height, background)),
            "PNG");
    }
    return Encoded(PngBytes(ZoomedPicture(console, request.zoom.value_or(1))), "PNG");
}

// The view in depth (or one eye's view) in red and cyan, as a PNG or a GIF.
IndexedImage DepthPicture(const RenderRequest& request, Program& program) {
    // Also 1 when a size was given, as ParseRender does not let the two go together; DepthStill
    // does the fitting afterwards.
    const int zoom = request.zoom.value_or(1);
    const bool legends = request.settings.legends;
    // ParseRender refuses --eye with --anaglyph, so without an eye the request is for both.
    if (request.eye)
        return EyePicture(program, *request.eye, request.eyeSeparation, zoom, legends);
    return AnaglyphPicture(program, request.eyeSeparation, zoom, legends);
}

// A still in depth, as a GIF of one frame or a PNG. SVG does not come here: an anaglyph SVG is a
// plot, and --eye takes PNG alone.
std::string DepthStill(const RenderRequest& request, Program& program) {
    const IndexedImage picture = DepthPicture(request, program);
    if (request.kind == PictureKind::gif) {
        const std::unique_ptr<Animation> gif = NewGifAnimation(request.fps);
        gif->add(picture);
        return Encoded(gif->finish(), "GIF");
    }
    // The fitting works on a ScreenImage, which holds colours, so each palette index is first
    // looked up. The borders get a default Rgb here, not the screen's background as in
    // StillPicture.
    if (request.size) {
        ScreenImage screen;
        screen.width = picture.width;
        screen.height = picture.height;
        for (const std::uint8_t index : picture.indices)
            screen.pixels.push_back(picture.palette[index]);
        return Encoded(
            PngBytes(FittedPicture(screen, request.size->width, request.size->height, Rgb{})),
            "PNG");
    }
    return Encoded(PngBytes(picture), "PNG");
}

// A turntable: every frame drawn, then encoded at once, so that none is kept longer.
std::string Turntable(const RenderRequest& request, Program& program) {
    const int zoom = request.zoom.value_or(1);
    // The lines of each frame are gathered as text, because SvgTurntable takes all frames at once.
    // These are flat views: ParseRender refuses a turning anaglyph in SVG.
    if (request.kind == PictureKind::svg) {
        std::vector<std::string> frames;
        RenderTurntable(program, request.settings, request.axis, request.frames,
                        [&](const Program& turned) { frames.push_back(SvgLines(turned)); });
        return SvgTurntable(program, frames, request.fps, request.settings.legends);
    }
    const bool gif = request.kind == PictureKind::gif;
    // Both encoders share the Animation interface, so the loop below is the same for GIF and
    // animated PNG.
    const std::unique_ptr<Animation> animation =
        gif ? NewGifAnimation(request.fps) : NewApngAnimation(request.fps);
    RenderTurntable(program, request.settings, request.axis, request.frames,
                    [&](const Program& turned) {
                        // A frame in depth is drawn anew from each eye: by the program itself,
                        // which `turned` shows.
                        animation->add(request.anaglyph ? DepthPicture(request, program)
                                                        : IndexedPicture(turned.console, zoom));
                    });
    return Encoded(animation->finish(), gif ? "GIF" : "animated PNG");
}

}  // namespace

// Parses and drops the request: a mistake is thrown just as RenderCommand would throw it, but no
// input is read and no picture is drawn or written.
void CheckRenderArguments(const std::vector<std::string>& arguments) {
    ParseRender(arguments);
}

// Carries out one render from arguments to written picture. Mistakes in the command line show
// before the input is read, and faults in the input before anything is drawn.
void RenderCommand(const std::vector<std::string>& arguments) {
    if (AsksForEach(arguments)) {
        RenderEach(arguments);
        return;
    }
    const RenderRequest request = ParseRender(arguments);
    // The program is built on a reference to the console, so the console must outlive it; declared
    // first, it is destroyed last.
    auto console = std::make_unique<Console>();
    auto program = std::make_unique<Program>(*console);
    RenderInput input = ReadInput(request);
    // The drawing functions read the figure from the program, so it must be in place before one of
    // them is called.
    program->figure = input.figure;
    std::string picture;
    try {
        // ParseRender has refused a plot with a turntable, so the order of these tests decides
        // nothing between them.
        if (request.plot) {
            picture = Plot(request, *program, input);
        } else if (request.frames > 0) {
            picture = Turntable(request, *program);
        } else {
            // Only stills have their view drawn here; Plot and Turntable set up their own.
            RenderView(*program, request.settings);
            picture = request.anaglyph || request.eye ? DepthStill(request, *program)
                                                      : StillPicture(request, *program);
        }
    } catch (const ConsoleFailure& failure) {
        // A failure of the console while drawing becomes an ordinary error with its text and, in
        // brackets, its number. An ExitError, such as one from Encoded, passes through unchanged.
        throw ExitError{role + ": the figure cannot be drawn: " + failure.what() + " (" +
                        std::to_string(failure.number()) + ")"};
    }
    // Reached only with a complete picture in memory, so a failed drawing never touches an
    // existing output file.
    WriteHostFileBytes(request.output, role, picture);
}

}  // namespace trimensa
