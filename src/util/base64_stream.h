// A stream that writes the Base64 encoding (RFC 4648, with padding and no
// line breaks) of the bytes written to it, so that a file of any size is
// encoded with a few bytes of memory.
#pragma once

#include <cstdio>

// A new stream whose bytes reach out in Base64; closing it writes the last
// group with its padding. Null when the stream cannot be made.
std::FILE *open_base64(std::FILE *out);
