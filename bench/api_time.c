/* Times conversions through the C interface, the reference that
 * bench/python_overhead.py holds the Python module against.
 *
 * Usage: api_time PASSES THREADS FORMATS FILE...
 *
 * Reads every FILE into memory and converts each once untimed (so that the
 * timed conversions find the library's pages loaded and the heap grown).
 * Then, PASSES times, starts THREADS threads at once, each of which
 * converts every file in every format of FORMATS (comma-separated, such as
 * "text,markdown") in UTF-8, from memory into memory (a growing buffer, as
 * a program that keeps its output has it), and prints the wall and
 * processor seconds that the threads took, a line a pass: "wall 0.412 cpu
 * 0.809". Exit status 0, or 1 when a file cannot be read or a conversion
 * fails. */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "quillo.h"

typedef struct {
  char *bytes;
  size_t size, capacity;
} block;

/* What one thread converts, and whether a conversion failed. */
typedef struct {
  const block *files;
  int file_count;
  quillo_options *const *options;
  int option_count;
  int failed;
} work;

/* Appends to a block that doubles as it grows (the writer callback). */
static int append(void *context, const char *bytes, size_t length) {
  block *output = context;
  if (output->capacity - output->size < length) {
    size_t capacity = 2 * output->capacity;
    if (capacity < output->size + length) capacity = output->size + length;
    char *grown = realloc(output->bytes, capacity);
    if (grown == NULL) return 1;
    output->bytes = grown;
    output->capacity = capacity;
  }
  memcpy(output->bytes + output->size, bytes, length);
  output->size += length;
  return 0;
}

static void *convert_all(void *argument) {
  work *job = argument;
  for (int f = 0; f < job->file_count; ++f) {
    for (int o = 0; o < job->option_count; ++o) {
      block output = {NULL, 0, 0};
      quillo_status status = quillo_convert_memory(job->files[f].bytes, job->files[f].size,
                                                   job->options[o], append, &output);
      if (status != QUILLO_OK && status != QUILLO_NO_TEXT && status != QUILLO_NOT_WORD_DOCUMENT)
        job->failed = 1;
      free(output.bytes);
    }
  }
  return NULL;
}

static int read_file(const char *path, block *file) {
  FILE *in = fopen(path, "rb");
  if (in == NULL) return 0;
  *file = (block){NULL, 0, 0};
  char chunk[1 << 16];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, in)) > 0) append(file, chunk, got);
  int ok = !ferror(in);
  fclose(in);
  return ok;
}

static double seconds(clockid_t clock) {
  struct timespec now;
  clock_gettime(clock, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

/* Converts in thread_count threads at once and prints the seconds taken;
 * returns 1 when a conversion failed. */
static int timed_pass(const block *files, int file_count, quillo_options *const *options,
                      int option_count, int thread_count) {
  pthread_t threads[64];
  work jobs[64];
  double wall = seconds(CLOCK_MONOTONIC), cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int t = 0; t < thread_count; ++t) {
    jobs[t] = (work){files, file_count, options, option_count, 0};
    pthread_create(&threads[t], NULL, convert_all, &jobs[t]);
  }
  int failed = 0;
  for (int t = 0; t < thread_count; ++t) {
    pthread_join(threads[t], NULL);
    failed |= jobs[t].failed;
  }
  wall = seconds(CLOCK_MONOTONIC) - wall;
  cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
  printf("wall %.4f cpu %.4f\n", wall, cpu);
  return failed;
}

int main(int argc, char **argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: api_time PASSES THREADS FORMATS FILE...\n");
    return 1;
  }
  const int passes = atoi(argv[1]);
  int thread_count = atoi(argv[2]);
  if (thread_count < 1) thread_count = 1;
  if (thread_count > 64) thread_count = 64;
  quillo_options *options[8];
  int option_count = 0;
  for (char *name = strtok(argv[3], ","); name != NULL && option_count < 8; name = strtok(NULL, ",")) {
    options[option_count] = quillo_options_new();
    if (quillo_options_set_format(options[option_count], name) != QUILLO_OK) {
      fprintf(stderr, "api_time: unknown format %s\n", name);
      return 1;
    }
    ++option_count;
  }
  const int file_count = argc - 4;
  block *files = calloc(file_count, sizeof *files);
  for (int f = 0; f < file_count; ++f) {
    if (!read_file(argv[4 + f], &files[f])) {
      fprintf(stderr, "api_time: cannot read %s\n", argv[4 + f]);
      return 1;
    }
  }
  work warm_up = {files, file_count, options, 1, 0};
  convert_all(&warm_up);
  int failed = 0;
  for (int pass = 0; pass < passes; ++pass)
    failed |= timed_pass(files, file_count, options, option_count, thread_count);
  if (failed) fprintf(stderr, "api_time: a conversion failed\n");
  return failed;
}
