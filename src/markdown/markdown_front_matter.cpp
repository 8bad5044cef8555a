/*
 * Writes the document properties as YAML front matter between "---" lines when metadata is asked
 * for. Each text value becomes a double-quoted YAML string, read one UTF-8 character at a time.
 */
#include "markdown/markdown_front_matter.h"

#include "util/utf8.h"
#include "util/write_text.h"

namespace {

// The escape of c inside a double-quoted YAML string, or null when c stands
// as itself.
const char *yaml_escape(char32_t c, char *buffer, size_t size) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case 0x85: return "\\N";    // next line
    case 0x2028: return "\\L";  // line separator
    case 0x2029: return "\\P";  // paragraph separator
    case 0xFEFF: return "\\uFEFF";
    default: break;
  }
  // C0 controls, DEL and C1 controls become \xNN; a tab gives "\x09", which with its NUL fits the
  // eight-byte buffer.
  if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) return nullptr;
  std::snprintf(buffer, size, "\\x%02X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace

void add_yaml_string(std::string *out, const std::string &text) {
  out->push_back('"');
  const auto *p = reinterpret_cast<const unsigned char *>(text.data());
  const auto *end = p + text.size();
  while (p < end) {
    char32_t c;
    int length = decode_utf8(p, end, &c);
    char buffer[8];
    if (const char *escape = yaml_escape(c, buffer, sizeof buffer))
      out->append(escape);
    else if (c == replacement_char)
      out->append("\xEF\xBF\xBD");  // a malformed byte, as the character it reads as
    else
      out->append(reinterpret_cast<const char *>(p), static_cast<size_t>(length));
    p += length;
  }
  out->push_back('"');
}

void markdown_document_start(const token *, const output_format *format, FILE *out, void *) {
  const document_properties *properties = format->properties;
  // Without the metadata flag or any property value nothing is written, not even the delimiters.
  if ((format->flags & FLAG_METADATA) == 0 || properties == nullptr || properties->empty()) return;
  std::string b = "---\n";
  for (int id = 0; id < PROPERTY_COUNT; ++id) {
    const std::string &value = (*properties)[static_cast<property_id>(id)];
    if (value.empty()) continue;
    b.append(property_names[id].key).append(": ");
    // Numeric properties go bare so that YAML reads them as numbers, and every other value is
    // quoted.
    if (property_names[id].number)
      b.append(value);
    else
      add_yaml_string(&b, value);
    b.push_back('\n');
  }
  // The empty line is written here because block_writer::begin adds none before the first block.
  b.append("---\n\n");
  write_text(b, out);
}
