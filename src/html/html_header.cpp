#include "html/html_header.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "util/output_encoding.h"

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

}  // namespace

void html_document_start(const token *, const output_format *format, FILE *out, void *) {
  std::time_t now = std::time(nullptr);
  char *generated = format->date(now);
  std::time_t modified = now;  // a file system that cannot tell goes unmentioned
  output_file_time(out, &modified);
  char *dated = format->date(modified);
  std::fprintf(out,
               "<html>\n"
               "<head>\n"
               "    <!-- quillo %s -->\n"
               "    <META NAME=\"GENERATOR\" CONTENT=\"quillo/EX3 (OS/2; I)\">\n"
               "    <META NAME=\"Keywords\" CONTENT=\"quilloversionex3 \">\n"
               "%s"
               "    <TITLE>Word document (%s)</TITLE>\n"
               "</head>\n"
               "\n"
               "<body bgcolor=\"#ffffff\" text=\"#000000\">\n",
               generated ? generated : "", charset_line().c_str(), dated ? dated : "");
  std::free(generated);
  std::free(dated);
}

void html_document_end(const token *, const output_format *, FILE *out, void *) {
  std::fputs("\n\n</body>\n</html>\n", out);
}
