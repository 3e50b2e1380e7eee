#pragma once
// The command line's inflater of deflated data, by zlib.

#include <cstddef>
#include <string>
#include <string_view>

namespace trimensa {

// As ModelReaders' Inflate: the zlib form when `zlibWrapped`, else raw deflate; at most `limit`
// bytes out. Throws ExitError on damaged data or past the limit.
std::string ZlibInflate(std::string_view compressed, bool zlibWrapped, std::size_t limit);

}  // namespace trimensa
