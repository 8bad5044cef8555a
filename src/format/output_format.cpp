/*
 * Defines the handler that fills unused output_format handler slots.
 */
#include "format/output_format.h"

void nop_handler(const token *, const output_format *, FILE *, void *) {}
