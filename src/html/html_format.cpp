// Stand-in until the html back-end lands.
#include "driver/output_format.h"

namespace {
void *html_begin() { return nullptr; }
void html_finish(void *) {}
}  // namespace

const output_format html_format = {
    0, 76, html_begin, html_finish,
    {{nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}, {nop_handler, nop_handler}, {nop_handler, nop_handler},
     {nop_handler, nop_handler}},
    nullptr};
