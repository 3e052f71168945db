/*
 * Counts UTF-8 characters without decoding them; continuation bytes add nothing.
 */
#include "text/utf8.h"

namespace utf8 {

std::size_t characters(std::string_view bytes) {
    std::size_t count = 0;
    for (char byte : bytes) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

}  // namespace utf8
