// Field instructions in the HTML page: the shared field handlers with the
// HTML equation converter, and instruction text made safe for the page.
#pragma once

#include <cstdio>

#include "format/output_format.h"
#include "format/fields.h"

// The field instructions the HTML back-end handles: "tc " and "eq ".
extern const field_command html_fields[2];

// The TOK_CODE start handler of html_format.
void html_field(const token *t, const output_format *format, FILE *out, void *state);
