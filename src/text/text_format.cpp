// Stand-in until the text back-end lands.
#include "driver/output_format.h"

namespace {
void *text_begin() { return nullptr; }
void text_finish(void *) {}
}  // namespace

const output_format text_format = {
    0, 76, text_begin, text_finish,
    {{nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}},
    nullptr};
