// The document's properties as read from its file, in the form the output
// formats show them.
#pragma once

#include "format/document_properties.h"
#include "input/summary/document_summary.h"

// The properties of summary, the counts written in decimal.
document_properties properties_of(const document_summary &summary);
