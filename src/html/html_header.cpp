#include "html/html_header.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "html/html_chars.h"
#include "util/output_encoding.h"
#include "util/write_text.h"

namespace {

// The head line that names the page's character set: UTF-8, or a set that
// 8-bit output loaded by name; the built-in Windows-1252 goes unnamed.
std::string charset_line() {
  const char *name = "utf-8";
  if (current_output_encoding() != ENCODING_UTF8) {
    if (current_charset().builtin()) return "";
    name = current_charset().name();
  }
  return std::string("    <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=") + name +
         "\">\n";
}

// Appends "<META NAME=\"name\" CONTENT=\"value\">" on a line of its own when
// the document has the property id.
void add_meta(std::string *b, const char *name, const output_format *format, property_id id) {
  const std::string &value = property_of(format->properties, id);
  if (value.empty()) return;
  b->append("    <META NAME=\"").append(name).append("\" CONTENT=\"");
  translate_into(b, value.c_str(), html_attribute_map);
  b->append("\">\n");
}

// The head from the Keywords element to the title: the document's keywords
// follow quillo's own, its author and subject are named, and its title is
// the page's, else the page is titled with the document date dated.
std::string head_elements(const output_format *format, const char *dated) {
  std::string b = "    <META NAME=\"Keywords\" CONTENT=\"quilloversionex3 ";
  translate_into(&b, property_of(format->properties, PROPERTY_KEYWORDS).c_str(),
                 html_attribute_map);
  b.append("\">\n").append(charset_line());
  add_meta(&b, "Author", format, PROPERTY_AUTHOR);
  add_meta(&b, "Description", format, PROPERTY_SUBJECT);
  const std::string &title = property_of(format->properties, PROPERTY_TITLE);
  b.append("    <TITLE>");
  if (title.empty())
    b.append("Word document (").append(dated).append(")");
  else
    translate_into(&b, title.c_str(), html_char_map);
  b.append("</TITLE>\n");
  return b;
}

// The block that shows the document's properties at the top of the page:
// a definition list of each property the document has.
std::string properties_block(const document_properties &properties) {
  std::string b = "<DL CLASS=\"properties\">\n";
  for (int id = 0; id < PROPERTY_COUNT; ++id) {
    const std::string &value = properties[static_cast<property_id>(id)];
    if (value.empty()) continue;
    b.append("<DT>").append(property_names[id].label).append("</DT><DD>");
    translate_into(&b, value.c_str(), html_char_map);
    b.append("</DD>\n");
  }
  b.append("</DL>\n");
  return b;
}

}  // namespace

void html_document_start(const token *, const output_format *format, FILE *out, void *) {
  std::time_t now = std::time(nullptr);
  char *generated = format->date(now);
  char *dated = format->date(format->modified);
  std::fprintf(out,
               "<html>\n"
               "<head>\n"
               "    <!-- quillo %s -->\n"
               "    <META NAME=\"GENERATOR\" CONTENT=\"quillo/EX3 (OS/2; I)\">\n",
               generated ? generated : "");
  write_text(head_elements(format, dated ? dated : ""), out);
  std::fputs("</head>\n"
             "\n"
             "<body bgcolor=\"#ffffff\" text=\"#000000\">\n",
             out);
  if ((format->flags & FLAG_METADATA) && format->properties && !format->properties->empty())
    write_text(properties_block(*format->properties), out);
  std::free(generated);
  std::free(dated);
}

void html_document_end(const token *, const output_format *, FILE *out, void *) {
  std::fputs("\n\n</body>\n</html>\n", out);
}
