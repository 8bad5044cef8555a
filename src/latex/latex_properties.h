// The document's properties in LaTeX: \title and \author in the preamble,
// the PDF's own title, author, subject and keywords, and \maketitle when
// the run asks for the properties to be shown.
#pragma once

#include <cstdio>

#include "format/output_format.h"

// Writes the preamble lines for the document's properties (none when it
// has none): \title{} and \author{}, escaped as text, and the PDF document
// information, which only the engines writing PDF take (pdfTeX and LuaTeX in
// PDF mode, XeTeX), each through its own primitive.
void write_property_preamble(const output_format *format, FILE *out);

// Writes "\maketitle" after \begin{document} when the run shows the
// properties (FLAG_METADATA) and the document has a title or an author.
void write_title_page(const output_format *format, FILE *out);
