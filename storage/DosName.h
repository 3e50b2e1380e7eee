#pragma once
// DOS file names: an optional drive "X:", a name of 1 to 8 characters and an optional "." with
// 1 to 3 characters of extension, made only of characters a DOS name can hold. Nothing else is
// ever joined to a drive's folder, so a typed name cannot reach outside it.

#include <optional>
#include <string>
#include <string_view>

namespace trimensa {

// A name or pattern taken apart: the drive (0 = A ... 3 = D; -1 when none was given) and the
// rest, upper case.
struct DosPath {
    int drive = -1;
    std::string name;
};

// Whether a byte may stand in a DOS name (letters, digits, ! # $ % & ' ( ) - @ ^ _ ` { } ~ and
// the bytes 128-255).
bool IsDosNameCharacter(unsigned char character);

// The upper-case form of a host file name that is a valid 8.3 name ("cube.fig" -> "CUBE.FIG"), or
// nothing when it is not one (such as "notes.text" or ".hidden"). A name in UTF-8 stands for its
// code-page-437 characters ("CAFÉ.FIG" -> "CAF\x90.FIG"; a character the code page lacks makes
// it no DOS name); a name that is not valid UTF-8 is taken byte for byte.
std::optional<std::string> DosFileName(std::string_view hostName);

// The host's name for a DOS name: its characters beyond ASCII in UTF-8 ("CAF\x90.FIG" ->
// "CAFÉ.FIG"), so that no file name that is not valid UTF-8 is ever created, and DosFileName
// reads it back as the same name.
std::string HostFileName(std::string_view dosName);

// A typed name with its optional drive. Fails with 64 (Bad file name) when it is not a DOS name
// and with 71 (Disk not Ready) for a drive letter other than A to D.
DosPath ParseDosName(std::string_view text);

// A pattern such as "A:*.*" or "C*.F?G": the same rules, with the wildcards * and ? allowed.
// An empty pattern after the drive means every file.
DosPath ParseDosPattern(std::string_view text);

// Whether an upper-case 8.3 name matches an upper-case pattern, field by field as DOS does: a *
// fills the rest of its field with ?, and ? also matches the blanks that pad a short field, so
// "*.*" matches every name and "*" only names without an extension.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// The 12-character form of a directory listing: "CUBE    .FIG", "README      ".
std::string DirectoryEntry(std::string_view name);

}  // namespace trimensa
