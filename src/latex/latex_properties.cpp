#include "latex/latex_properties.h"

#include <string>

#include "format/latex_chars.h"
#include "util/utf8.h"
#include "util/write_text.h"

namespace {

// The PDF information entries and the properties they come from.
struct pdf_entry {
  const char *key;
  property_id id;
};
const pdf_entry pdf_entries[] = {
    {"Title", PROPERTY_TITLE},
    {"Author", PROPERTY_AUTHOR},
    {"Subject", PROPERTY_SUBJECT},
    {"Keywords", PROPERTY_KEYWORDS},
};

// Appends "\NAME{VALUE}\n" with the value escaped as text.
void add_command(std::string *b, const char *name, const std::string &value) {
  b->append("\\").append(name).append("{");
  translate_into(b, value.c_str(), latex_char_map);
  b->append("}\n");
}

// Appends text (UTF-8) as a PDF string in hexadecimal: UTF-16BE after the
// byte order mark, which reads the same whatever the input encoding and
// needs no escape.
void add_pdf_string(std::string *b, const std::string &text) {
  static const char digits[] = "0123456789ABCDEF";
  auto add_unit = [&](char32_t unit) {
    for (int shift = 12; shift >= 0; shift -= 4) b->push_back(digits[(unit >> shift) & 0xF]);
  };
  b->append("<FEFF");
  const auto *p = reinterpret_cast<const unsigned char *>(text.data());
  const auto *end = p + text.size();
  while (p < end) {
    char32_t c;
    p += decode_utf8(p, end, &c);
    if (c < 0x10000) {
      add_unit(c);
    } else {
      add_unit(0xD800 + ((c - 0x10000) >> 10));
      add_unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  b->append(">");
}

// The PDF information dictionary's entries for the properties the document
// has; empty when it has none of them.
std::string pdf_information(const document_properties *properties) {
  std::string entries;
  for (const pdf_entry &entry : pdf_entries) {
    const std::string &value = property_of(properties, entry.id);
    if (value.empty()) continue;
    if (!entries.empty()) entries.push_back(' ');
    entries.append("/").append(entry.key).append(" ");
    add_pdf_string(&entries, value);
  }
  return entries;
}

// Appends the information entries as \quillopdfinfo and their use, guarded
// by the engine: LuaTeX's \pdfextension and pdfTeX's \pdfinfo in PDF mode,
// XeTeX's special for its PDF driver; DVI output goes without.
void add_pdf_information(std::string *b, const std::string &entries) {
  b->append("\\def\\quillopdfinfo{").append(entries).append("}\n");
  b->append("\\ifdefined\\pdfextension\\ifnum\\outputmode>0 \\pdfextension info{\\quillopdfinfo}\\fi\n"
            "\\else\\ifdefined\\XeTeXrevision\\AtBeginDvi{\\special{pdf:docinfo<<\\quillopdfinfo>>}}\n"
            "\\else\\ifdefined\\pdfinfo\\ifnum\\pdfoutput>0 \\pdfinfo{\\quillopdfinfo}\\fi\n"
            "\\fi\\fi\\fi\n");
}

bool has_title_page(const document_properties *properties) {
  return !property_of(properties, PROPERTY_TITLE).empty() ||
         !property_of(properties, PROPERTY_AUTHOR).empty();
}

}  // namespace

void write_property_preamble(const output_format *format, FILE *out) {
  const document_properties *properties = format->properties;
  std::string b;
  const std::string &title = property_of(properties, PROPERTY_TITLE);
  const std::string &author = property_of(properties, PROPERTY_AUTHOR);
  // \maketitle needs a title, if only an empty one.
  if (!title.empty() || ((format->flags & FLAG_METADATA) && has_title_page(properties)))
    add_command(&b, "title", title);
  if (!author.empty()) add_command(&b, "author", author);
  std::string entries = pdf_information(properties);
  if (!entries.empty()) add_pdf_information(&b, entries);
  write_text(b, out);
}

void write_title_page(const output_format *format, FILE *out) {
  if ((format->flags & FLAG_METADATA) && has_title_page(format->properties))
    std::fputs("\\maketitle\n", out);
}
