#include "util/out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

const char out_of_memory_message[] = "quillo: out of memory (fatal)\n";

void out_of_memory(const char *message) {
  std::fputs(message, stderr);
  std::exit(2);
}

void end_on_failed_new() {
  std::set_new_handler([] { out_of_memory(out_of_memory_message); });
}
