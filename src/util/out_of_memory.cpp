/*
 * Ends a conversion for want of memory by throwing memory_exhausted.
 */
#include "util/out_of_memory.h"

const char out_of_memory_message[] = "quillo: out of memory (fatal)\n";

void out_of_memory(const char *message) { throw memory_exhausted(message); }
