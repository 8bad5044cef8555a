// Writes a picture's file from where its bytes lie, a stretch at a time:
// memory stays bounded by the stretch whatever the picture's size.
#pragma once

#include <cstdio>

#include "input/pictures/picture_catalog.h"

// Writes the file of the picture at where, read from streams, to out.
// Compressed metafiles are inflated, to no more than the size they declare
// and no more than DEFLATE can make of their stored bytes; a stream that
// does not inflate from its start is written as stored. False when the
// picture could not be read whole or out failed.
bool write_picture(const picture_streams &streams, const picture_location &where, std::FILE *out);
