// Whether a picture's file is sound enough for a program that reads it
// strictly (a typesetter stops at a broken PNG): a PNG's chunks all whole
// with their checksums up to its end chunk, a JPEG beginning as one.
#pragma once

#include <cstdint>

#include "input/container/compound_stream.h"
#include "input/pictures/office_art.h"

// Whether the picture at where, in stream, looks sound. Other kinds are
// taken as they are. Reads no more than *budget bytes, which it takes from
// it; false when the check would need more.
bool picture_is_sound(const compound_stream &stream, const picture_location &where,
                      uint64_t *budget);
