// Stand-in until the latex back-end lands.
#include "driver/output_format.h"

namespace {
// Creates no per-conversion state: the null it returns is what the finish callback receives, and
// it ignores it.
void *latex_begin() { return nullptr; }
void latex_finish(void *) {}
}  // namespace

// All ten handler pairs are nop_handler, and the last field is null.
const output_format latex_format = {
    0, 76, latex_begin, latex_finish,
    {{nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}},
    nullptr};
