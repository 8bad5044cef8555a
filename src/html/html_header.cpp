#include "html/html_header.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

namespace {

// The modification time of the file behind out; now when it is unknown.
std::time_t document_time(FILE *out, std::time_t now) {
  struct stat status;
  if (fstat(fileno(out), &status) != 0) return now;
  return status.st_mtime;
}

}  // namespace

void html_document_start(const token *, const output_format *format, FILE *out, void *) {
  std::time_t now = std::time(nullptr);
  char *generated = format->date(now);
  char *dated = format->date(document_time(out, now));
  std::fprintf(out,
               "<html>\n"
               "<head>\n"
               "    <!-- quillo %s -->\n"
               "    <META NAME=\"GENERATOR\" CONTENT=\"quillo/EX3 (OS/2; I)\">\n"
               "    <META NAME=\"Keywords\" CONTENT=\"quilloversionex3 \">\n"
               "    <TITLE>Word document (%s)</TITLE>\n"
               "</head>\n"
               "\n"
               "<body bgcolor=\"#ffffff\" text=\"#000000\">\n",
               generated ? generated : "", dated ? dated : "");
  std::free(generated);
  std::free(dated);
}

void html_document_end(const token *, const output_format *, FILE *out, void *) {
  std::fputs("\n\n</body>\n</html>\n", out);
}
