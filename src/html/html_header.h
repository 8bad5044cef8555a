// The fixed head and foot of the HTML page.
#pragma once

#include <cstdio>

#include "format/output_format.h"

// Writes the page header with the generation date (now) and the document
// date (the output file's modification time, or now when that cannot be
// had), both spelt by format->date.
void html_document_start(const token *t, const output_format *format, FILE *out, void *state);

// Closes the body and the page.
void html_document_end(const token *t, const output_format *format, FILE *out, void *state);
