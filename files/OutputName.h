#pragma once
// The checks on a subcommand's output before anything is read or written: that its ending is the
// kind the subcommand writes, that it is not the input, and whether the program can load it.

#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

// A CommandLineMistake unless the file name ends in `ending` (".FIG"), in any case. `what` names
// the output in the message ("figure"). "-", standard output, has no ending to check.
void CheckOutputEnding(const std::string& role, const std::string& path, const std::string& ending,
                       const std::string& what);

// A CommandLineMistake when both name one file (the same text, or the same file by another name);
// "-" is standard input as the input and standard output as the output.
void CheckNotTheInput(const std::string& role, const std::string& input, const std::string& output);

// Nothing when the file name is an 8.3 name that the drives reach; else an ASCII 8.3 name of
// the figure that Load reaches by typing it, from the name given ("icosphere.fig" ->
// "ICOSPHER.FIG", "€URO.FIG" -> "EURO.FIG", "日本.FIG" -> "FIGURE.FIG").
std::optional<std::string> LoadableName(const std::string& path);

// The first part of such a name, from a name without its ending: its ASCII letters, digits and
// signs that a DOS name holds (a Latin letter without its accent), at most 8, upper case;
// "FIGURE" when none is left.
std::string LoadableStem(std::string_view name);

}  // namespace trimensa
