/*
 * Finds the files of a zip archive held in memory and gives their contents. The constructor
 * searches backwards for the end record, follows it to the central directory and keeps one entry
 * for each record there; reading a file then goes from its entry to its local header and the data
 * behind it. Sizes and method are taken from the directory, not the local header. All reads draw
 * on one allowance, so reading a file twice is charged twice. The archive's bytes are viewed, not
 * copied, and must outlive the object.
 */
#include "models/ZipArchive.h"

#include <algorithm>

#include "models/LittleEndian.h"
#include "models/ModelText.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

constexpr std::uint32_t localSignature = 0x04034b50;
constexpr std::uint32_t centralSignature = 0x02014b50;
constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::size_t endBytes = 22;
constexpr std::size_t centralBytes = 46;
constexpr std::size_t localBytes = 30;
// What the files of one archive may inflate to in total: far more than a model's XML compresses
// from, far less than a deflate stream's most (about a thousand times its size).
constexpr std::size_t inflateFloor = std::size_t{64} << 20;
// An archive of 1 MiB may give 64 + 64 = 128 MiB; the 2 GiB cap is reached at 31 MiB.
constexpr std::size_t inflateFactor = 64;
constexpr std::size_t inflateMost = std::size_t{2} << 30;

[[noreturn]] void Damaged(std::string_view what) {
    throw ExitError{Concat({"its zip archive is damaged: ", what})};
}

// Only a pointer goes on to Little, so the caller must first make sure that the bytes at `at`
// exist.
std::uint16_t Little16(std::string_view bytes, std::size_t at) {
    return Little<std::uint16_t>(bytes.data() + at);
}

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    return Little<std::uint32_t>(bytes.data() + at);
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes, Inflate inflate)
    : bytes_(bytes),
      inflate_(std::move(inflate)),
      inflateLeft_(std::min(inflateMost, inflateFloor + inflateFactor * bytes.size())) {
    // The size is tested first, as the subtraction below would wrap for fewer than 22 bytes. An
    // archive must begin with a file's header, so one with other data in front, or with no files,
    // is refused.
    if (bytes.size() < endBytes || Little32(bytes, 0) != localSignature)
        throw ExitError{"it is not a zip archive"};
    // The end record is the archive's last 22 bytes and its comment (at most 65535).
    std::size_t end = bytes.size() - endBytes;
    // The lowest place the end record can start, 65557 bytes before the end, or 0 in a shorter
    // archive. With 100000 bytes the search runs from 99978 down to 34443.
    const std::size_t lowest = bytes.size() - std::min(bytes.size(), endBytes + 0xFFFF);
    while (Little32(bytes, end) != endSignature) {
        if (end == lowest)
            Damaged("its directory's end is not found (is it cut short?)");
        --end;
    }
    const std::uint16_t count = Little16(bytes, end + 10);
    const std::uint32_t directorySize = Little32(bytes, end + 12);
    const std::uint32_t directoryStart = Little32(bytes, end + 16);
    // Compared by subtraction, because the sum of two 32-bit values could wrap; the first test
    // keeps end - directoryStart from doing so.
    if (directoryStart > end || directorySize > end - directoryStart)
        Damaged("its directory lies outside the archive");
    std::string_view directory = bytes.substr(directoryStart, directorySize);
    // The count is only a claim: a directory of 460 bytes has room for 10 records, so no more are
    // reserved even if it says 65535.
    entries_.reserve(std::min<std::size_t>(count, directory.size() / centralBytes));
    for (std::uint16_t i = 0; i < count; ++i) {
        if (directory.size() < centralBytes || Little32(directory, 0) != centralSignature)
            Damaged("its directory ends before all its files");
        Entry entry;
        entry.method = Little16(directory, 10);
        entry.compressedSize = Little32(directory, 20);
        entry.size = Little32(directory, 24);
        const std::size_t nameSize = Little16(directory, 28);
        const std::size_t extraSize = Little16(directory, 30);
        const std::size_t commentSize = Little16(directory, 32);
        entry.headerOffset = Little32(directory, 42);
        const std::size_t recordSize = centralBytes + nameSize + extraSize + commentSize;
        // Checked before the name is cut out and the record removed, so the next round starts
        // exactly at the following record.
        if (recordSize > directory.size())
            Damaged("a file's name runs past its directory");
        entry.name = directory.substr(centralBytes, nameSize);
        directory.remove_prefix(recordSize);
        entries_.push_back(std::move(entry));
    }
}

// Goes through the entries in directory order, so the first of two equal names wins. The pointer
// is into entries_ and lasts no longer than the archive.
const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
    const std::string wanted = AsciiLower(name);
    for (const Entry& entry : entries_) {
        if (AsciiLower(entry.name) == wanted)
            return &entry;
    }
    return nullptr;
}

std::string ZipArchive::read(const Entry& entry) {
    const std::size_t at = entry.headerOffset;
    if (at > bytes_.size() || bytes_.size() - at < localBytes ||
        Little32(bytes_, at) != localSignature)
        Damaged(Concat({"the head of ", Shown(entry.name), " is not where its directory says"}));
    // The local header has its own name and extra lengths, which may differ from the directory's,
    // so the data's start comes from these. A header at 100 with a name of 10 and 4 extra bytes
    // puts the data at 144.
    const std::size_t start =
        at + localBytes + Little16(bytes_, at + 26) + Little16(bytes_, at + 28);
    if (start > bytes_.size() || entry.compressedSize > bytes_.size() - start)
        Damaged(Concat({Shown(entry.name), " runs past the archive's end (is it cut short?)"}));
    const std::string_view data = bytes_.substr(start, entry.compressedSize);
    // Tested on the stated size before anything is copied or inflated; stored files count as well.
    if (entry.size > inflateLeft_)
        throw ExitError{Concat({"its zip archive's files come to more than ",
                                std::to_string(inflateLeft_ >> 20), " MiB"})};
    std::string content;
    if (entry.method == 0) {
        if (entry.size != entry.compressedSize)
            Damaged(Concat({Shown(entry.name), " is stored with two sizes"}));
        content = data;
    } else if (entry.method == 8) {
        // Asked only here, so an archive of stored files can be read without an inflater.
        if (!inflate_)
            throw ExitError{"its files are compressed, and this program has no inflater"};
        content = inflate_(data, false, entry.size);
        if (content.size() != entry.size)
            Damaged(Concat({Shown(entry.name), " inflates to less than its directory says"}));
    } else {
        throw ExitError{Concat({"its file ", Shown(entry.name), " is compressed by method ",
                                std::to_string(entry.method), ", not stored or deflated"})};
    }
    // Cannot wrap: both branches leave content at exactly entry.size, which was tested against the
    // allowance above.
    inflateLeft_ -= content.size();
    return content;
}

}  // namespace trimensa
