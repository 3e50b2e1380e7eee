/*
 * Inflates a whole buffer held in memory into a string that grows towards a limit set by the
 * caller. One loop feeds zlib and counts what it consumed and produced; success means that zlib
 * itself reported the end of the stream, and other endings throw ExitError after the zlib state is
 * released.
 */
#include "models/zlib/ZlibInflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "text/ExitError.h"

namespace trimensa {

std::string ZlibInflate(std::string_view compressed, bool zlibWrapped, std::size_t limit) {
    z_stream stream{};
    // Negative window bits tell zlib to expect raw deflate, with no header or checksum.
    if (inflateInit2(&stream, zlibWrapped ? MAX_WBITS : -MAX_WBITS) != Z_OK)
        throw ExitError{"there is not memory enough to inflate its compressed data"};
    std::string out;
    // Grown as the data inflates, so that a size claimed by a damaged file costs nothing.
    out.resize(std::min<std::size_t>(limit, std::max<std::size_t>(compressed.size() * 4, 4096)));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    std::size_t unread = compressed.size();
    int status = Z_OK;
    std::size_t written = 0;
    while (status == Z_OK) {
        // With 1000 bytes in and a limit of 10000, the buffer goes from 4096 to 8192 to 10000. At
        // the limit, one spare byte tells a stream that just fits from one that has more to give.
        if (written == out.size()) {
            if (out.size() >= limit) {
                // Full: only the end of the stream may follow.
                unsigned char probe = 0;
                stream.next_out = &probe;
                stream.avail_out = 1;
                status = inflate(&stream, Z_NO_FLUSH);
                if (stream.avail_out == 0) {
                    inflateEnd(&stream);
                    throw ExitError{"its compressed data inflates to more than it says"};
                }
                break;
            }
            out.resize(std::min(limit, out.size() * 2));
        }
        // zlib counts in uInt, which may be narrower than size_t, so larger buffers go through in
        // pieces.
        const auto inChunk =
            static_cast<uInt>(std::min<std::size_t>(unread, std::numeric_limits<uInt>::max()));
        const auto outChunk = static_cast<uInt>(
            std::min<std::size_t>(out.size() - written, std::numeric_limits<uInt>::max()));
        stream.avail_in = inChunk;
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        stream.avail_out = outChunk;
        status = inflate(&stream, Z_NO_FLUSH);
        unread -= inChunk - stream.avail_in;
        written += outChunk - stream.avail_out;
        // There was room for output, so no progress with no input left means the data was cut
        // short; the status stays an error and is thrown below.
        if (status == Z_BUF_ERROR && unread == 0)
            break;
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw ExitError{"its compressed data is damaged"};
    out.resize(written);
    return out;
}

}  // namespace trimensa
