// Office Art records, the drawing layer of a Word document: the record
// headers, the shape properties that name a picture and describe it, and
// the picture records (BLIPs) that hold a picture's file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/container/compound_stream.h"

// The 8-byte header that begins every record, and where its body lies.
struct art_record {
  uint16_t version = 0;   // 0xF: a container, whose body is a run of records
  uint16_t instance = 0;
  uint16_t type = 0;
  uint32_t length = 0;    // bytes of body
  uint64_t body = 0;      // where the body begins in its stream
  uint64_t end() const { return body + length; }
  bool is_container() const { return version == 0xF; }
};

// Record types read here.
enum : uint16_t {
  ART_BSTORE = 0xF001,
  ART_DG = 0xF002,
  ART_SPGR = 0xF003,
  ART_SP = 0xF004,
  ART_FBSE = 0xF007,
  ART_FSP = 0xF00A,
  ART_FOPT = 0xF00B,
  ART_FOPT_SECONDARY = 0xF121,
  ART_FOPT_TERTIARY = 0xF122,
  ART_BLIP_FIRST = 0xF018,
  ART_BLIP_LAST = 0xF117,
};

// Reads the header of the record at `at` of stream; false when the header
// or the body it declares does not lie in [at, end).
bool read_art_record(const compound_stream &stream, uint64_t at, uint64_t end, art_record *out);

// What a shape's properties say of its picture: the number of the picture
// store entry it shows (from 1; 0 none), its name and its alternative text
// (UTF-16; empty when not given).
struct shape_picture_info {
  uint32_t pib = 0;
  std::u16string name;
  std::u16string description;
};

// Reads the shape container sp of stream (a record of type ART_SP): its
// property tables fill *info, as far as *budget, the bytes of property
// tables left to read, allows (it is used up by those read). False when sp
// holds no shape header.
bool read_shape(const compound_stream &stream, const art_record &sp, shape_picture_info *info,
                uint64_t *budget);

// A shape container and its shape id.
struct shape_place {
  uint32_t spid = 0;
  art_record sp;
};

// Appends to *out the shape containers among the records in [from, end)
// of stream and in the groups among them, nested at most depth deep.
void collect_shapes(const compound_stream &stream, uint64_t from, uint64_t end, int depth,
                    std::vector<shape_place> *out);

// The kinds of picture file a BLIP holds.
enum class picture_kind { emf, wmf, pict, jpeg, png, dib, tiff };

// The file name extension of a kind ("png").
const char *picture_extension(picture_kind kind);

// Which of a document's streams holds a picture's bytes.
enum class picture_stream : uint8_t { main, table, data };

// Where a picture's file lies: the bytes of prefix (a file header that the
// stored form lacks; a PICT file's 512-byte header is not kept here but
// written with the file), then length bytes of its stream from offset, as they
// stand or, when deflated, inflated from a zlib stream to at most
// inflated_size bytes.
struct picture_location {
  picture_kind kind = picture_kind::png;
  picture_stream stream = picture_stream::data;
  uint64_t offset = 0;
  uint32_t length = 0;
  bool deflated = false;
  uint32_t inflated_size = 0;
  std::string prefix;
};

// Reads the BLIP record blip of the stream `which` (stream itself) into
// *out; false when it is no BLIP of a known kind or its data does not fit.
bool read_blip(const compound_stream &stream, picture_stream which, const art_record &blip,
               picture_location *out);

// The 22-byte header that makes a Windows metafile of width by height
// twips a placeable one.
std::string placeable_wmf_header(int32_t width, int32_t height);
