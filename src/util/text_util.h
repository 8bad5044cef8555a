// Text operations that every back-end shares: the word filler, character
// substitution, case-insensitive comparison, heading numbers and the
// analyses on which table layout rests. None writes to a stream; those that
// produce text append it to a std::string. Each lives in its own file; this
// header brings them all in.
#pragma once

#include "util/column_layout.h"
#include "util/compare.h"
#include "util/fill.h"
#include "util/section_number.h"
#include "util/tblock.h"
#include "util/translate.h"
