// The document's properties as a YAML front matter block at the top of the
// Markdown output, which site generators and Pandoc read as metadata.
#pragma once

#include <cstdio>
#include <string>

#include "format/output_format.h"

// TOK_DOCUMENT start: with FLAG_METADATA and a document that has
// properties, "---", a "key: value" line for each property it has (texts
// and dates as double-quoted YAML strings, counts as numbers), "---" and an
// empty line; otherwise nothing.
void markdown_document_start(const token *t, const output_format *format, FILE *out, void *state);

// Appends text (UTF-8) to *out as a double-quoted YAML string: the
// backslash, the double quote, control characters and the characters YAML
// reads as line breaks escaped, every other character as itself.
void add_yaml_string(std::string *out, const std::string &text);
