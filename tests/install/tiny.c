/* A tiny C program built against the installed library: converts the
 * document named by its argument to Markdown on the standard output stream,
 * then prints its title; the exit status is the conversion's status. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <quillo.h>

static int to_stdout(void *context, const char *bytes, size_t length) {
  return fwrite(bytes, 1, length, (FILE *)context) == length ? 0 : 1;
}

int main(int argc, char **argv) {
  if (argc != 2) return 100;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 101;
  quillo_options *options = quillo_options_new();
  quillo_options_set_format(options, "markdown");
  quillo_document *document = NULL;
  quillo_status status = quillo_open_fd(fd, options, &document);
  close(fd);
  if (status == QUILLO_OK) status = quillo_convert(document, options, to_stdout, stdout);
  if (status == QUILLO_OK)
    printf("title: %s\n", quillo_property_value(document, QUILLO_PROPERTY_TITLE));
  else
    fprintf(stderr, "tiny: %s\n", document ? quillo_message(document) : quillo_status_message(status));
  quillo_close(document);
  quillo_options_free(options);
  return (int)status;
}
