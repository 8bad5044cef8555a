// Opening, converting and closing documents through the public interface.
// Memory that runs out anywhere in the library unwinds (as std::bad_alloc)
// to the functions here, which turn it into QUILLO_OUT_OF_MEMORY; nothing
// else leaves them but a status.
#include <unistd.h>

#include <cstdlib>
#include <istream>
#include <optional>
#include <string>

#include "api/convert.h"
#include "api/output_block.h"
#include "api/output_sink.h"
#include "api/properties.h"
#include "api/settings.h"
#include "input/open_document.h"
#include "util/out_of_memory.h"

namespace {

// The status of a document that open_document refused, and its kind.
quillo_status refusal(document_status status, quillo_kind *kind) {
  switch (status) {
    case DOCUMENT_OPENED: return QUILLO_OK;
    case DOCUMENT_ENCRYPTED: return QUILLO_ENCRYPTED;
    case DOCUMENT_WRONG_PASSWORD: return QUILLO_WRONG_PASSWORD;
    case DOCUMENT_CIPHER_UNSUPPORTED: return QUILLO_CIPHER_UNSUPPORTED;
    case DOCUMENT_CIPHER_DAMAGED: return QUILLO_CIPHER_DAMAGED;
    case DOCUMENT_UNREADABLE: return QUILLO_UNREADABLE;
    case DOCUMENT_RTF: *kind = QUILLO_KIND_RTF; break;
    case DOCUMENT_ZIP: *kind = QUILLO_KIND_ZIP; break;
    case DOCUMENT_PDF: *kind = QUILLO_KIND_PDF; break;
  }
  return QUILLO_NOT_WORD_DOCUMENT;
}

// What a refused kind is, as messages name it.
const char *kind_name(quillo_kind kind) {
  switch (kind) {
    case QUILLO_KIND_RTF: return "RTF";
    case QUILLO_KIND_ZIP: return "a ZIP container";
    default: return "PDF";
  }
}

// The message of a conversion whose pictures' files could not all be
// written, as media says.
std::string media_message(const media_outcome &media) {
  if (media.folder_failed) return "could not create the media folder";
  const unwritten_picture &first = media.unwritten.front();
  return "could not write picture " + std::to_string(first.number) + " to " + first.path;
}

// Records status and its message on document; returns status.
quillo_status settle(quillo_document *document, quillo_status status) {
  if (status == QUILLO_NOT_WORD_DOCUMENT) {
    document->message = std::string("not a Word document (it is ") + kind_name(document->kind) + ")";
  } else if (status == QUILLO_MEDIA_FAILED) {
    document->message = media_message(document->media);
  } else if (status == QUILLO_OK) {
    document->message.clear();
  } else {
    document->message = quillo_status_message(status);
  }
  return status;
}

// Reads a document with open (which calls open_document with the options,
// the reader and the summary it is given) into a new *document.
template <class Open>
quillo_status open_with(const quillo_options *options, quillo_document **document, Open open) {
  if (document == nullptr) return QUILLO_BAD_ARGUMENT;
  *document = nullptr;
  if (options == nullptr) return QUILLO_BAD_ARGUMENT;
  try {
    auto opened = std::make_unique<quillo_document>();
    open_options reading;
    reading.raw = options->raw;
    reading.story_groups = options->all_stories;
    reading.keep_deleted = options->show_deleted;
    reading.password = options->password;
    reading.pictures = options->media_folder.has_value() || options->embed_media;
    document_summary summary;
    quillo_status status = refusal(open(reading, &opened->buffer, &summary), &opened->kind);
    opened->properties = properties_of(summary);
    if (opened->buffer != nullptr && opened->buffer->media() != nullptr)
      opened->damaged_pictures = opened->buffer->media()->damaged();
    // A raw file is passed on as it is, even when empty; any other needs
    // a character at least.
    if (status == QUILLO_OK && !options->raw &&
        opened->buffer->sgetc() == std::char_traits<char>::eof())
      status = opened->buffer->read_failed() ? QUILLO_UNREADABLE : QUILLO_NO_TEXT;
    if (status != QUILLO_OK) opened->buffer.reset();
    *document = opened.release();
    return settle(*document, status);
  } catch (const std::bad_alloc &) {
    return QUILLO_OUT_OF_MEMORY;
  }
}

// Converts the opened document into the stream of sink, first writing the
// pictures' files when options extract them; QUILLO_UNREADABLE when the
// document could not be read to its end, QUILLO_MEDIA_FAILED when a
// picture's file could not be written.
quillo_status convert_into(quillo_document *document, const quillo_options &options,
                           const output_sink &sink) {
  const output_format format = working_format(options);
  output_format with_properties = format;
  with_properties.properties = &document->properties;
  const media_source *media = document->buffer->media();
  const bool extract = options.media_folder.has_value();
  std::optional<document_pictures> pictures;
  if (media != nullptr && (extract || (format.flags & FLAG_EMBED_MEDIA))) {
    std::string reference;
    if (extract) reference = options.media_reference ? *options.media_reference : *options.media_folder;
    pictures.emplace(*media, std::move(reference));
    if (extract) document->media = pictures->write_files(*options.media_folder);
    with_properties.pictures = &*pictures;
  }
  encoding_scope encoding(working_encoding(options), &options.charset);
  std::istream in(document->buffer.get());
  // A failure inside the reader (memory running out) comes through.
  in.exceptions(std::ios::badbit);
  convert_stream(in, sink.stream(), with_properties, document->buffer->marks_groups(),
                 document->buffer->has_paragraph_marks());
  document->unwritable = take_unwritable();
  if (document->buffer->read_failed()) return QUILLO_UNREADABLE;
  const bool media_failed = document->media.folder_failed || !document->media.unwritten.empty();
  return media_failed ? QUILLO_MEDIA_FAILED : QUILLO_OK;
}

}  // namespace

extern "C" {

const char *quillo_version(void) { return "0.1"; }

const char *quillo_status_message(quillo_status status) {
  switch (status) {
    case QUILLO_OK: return "converted";
    case QUILLO_NOT_WORD_DOCUMENT: return "not a Word document";
    case QUILLO_ENCRYPTED: return "encrypted, and no password was given";
    case QUILLO_WRONG_PASSWORD: return "wrong password";
    case QUILLO_CIPHER_UNSUPPORTED: return "encrypted in a way quillo cannot decrypt";
    case QUILLO_CIPHER_DAMAGED: return "damaged encryption header";
    case QUILLO_UNREADABLE: return "could not read the document";
    case QUILLO_NO_TEXT: return "no text found";
    case QUILLO_OUT_OF_MEMORY: return "out of memory";
    case QUILLO_WRITE_FAILED: return "could not write the output";
    case QUILLO_BAD_ARGUMENT: return "bad argument";
    case QUILLO_MEDIA_FAILED: return "could not write the file of a picture";
  }
  return "unknown status";
}

quillo_status quillo_open_memory(const void *data, size_t size, const quillo_options *options,
                                 quillo_document **document) {
  if (data == nullptr && size != 0) return QUILLO_BAD_ARGUMENT;
  return open_with(options, document, [&](const open_options &reading, auto *reader, auto *summary) {
    std::string bytes(static_cast<const char *>(data), size);
    return open_document(std::move(bytes), reading, reader, summary);
  });
}

quillo_status quillo_open_memory_in_place(const void *data, size_t size, const quillo_options *options,
                                          quillo_document **document) {
  if (data == nullptr && size != 0) return QUILLO_BAD_ARGUMENT;
  return open_with(options, document, [&](const open_options &reading, auto *reader, auto *summary) {
    return open_document_in_place(static_cast<const char *>(data), size, reading, reader, summary);
  });
}

quillo_status quillo_open_fd(int fd, const quillo_options *options, quillo_document **document) {
  return open_with(options, document, [&](const open_options &reading, auto *reader, auto *summary) {
    // The reader closes the descriptor it is given: it gets one of its own.
    const int own = dup(fd);
    return own < 0 ? DOCUMENT_UNREADABLE : open_document(own, reading, reader, summary);
  });
}

quillo_status quillo_convert(quillo_document *document, const quillo_options *options,
                             quillo_writer write, void *context) {
  if (document == nullptr || options == nullptr || write == nullptr || document->buffer == nullptr)
    return QUILLO_BAD_ARGUMENT;
  quillo_status status;
  try {
    output_sink sink(write, context);
    if (sink.stream() == nullptr) return settle(document, QUILLO_OUT_OF_MEMORY);
    status = convert_into(document, *options, sink);
    if (!sink.finish() && status == QUILLO_OK) status = QUILLO_WRITE_FAILED;
  } catch (const std::bad_alloc &) {
    status = QUILLO_OUT_OF_MEMORY;
  } catch (const std::exception &) {
    status = QUILLO_UNREADABLE;
  }
  // A document is read once.
  document->buffer.reset();
  return settle(document, status);
}

quillo_status quillo_convert_to_memory(quillo_document *document, const quillo_options *options,
                                       char **output, size_t *length) {
  if (output == nullptr || length == nullptr) return QUILLO_BAD_ARGUMENT;
  *output = nullptr;
  *length = 0;
  output_block block;
  quillo_status status = quillo_convert(document, options, output_block::append, &block);
  // The block's writer fails only when memory runs out.
  if (status == QUILLO_WRITE_FAILED) status = settle(document, QUILLO_OUT_OF_MEMORY);
  if (status != QUILLO_OK) return status;
  *output = block.release(length);
  return *output != nullptr ? QUILLO_OK : settle(document, QUILLO_OUT_OF_MEMORY);
}

void quillo_free(char *output) { std::free(output); }

const char *quillo_message(const quillo_document *document) { return document->message.c_str(); }

quillo_kind quillo_document_kind(const quillo_document *document) { return document->kind; }

const char *quillo_property_value(const quillo_document *document, quillo_property id) {
  if (id < 0 || id >= QUILLO_PROPERTY_COUNT) return "";
  return document->properties.values[id].c_str();
}

const char *quillo_property_key(quillo_property id) {
  return id >= 0 && id < QUILLO_PROPERTY_COUNT ? property_names[id].key : nullptr;
}

const char *quillo_property_label(quillo_property id) {
  return id >= 0 && id < QUILLO_PROPERTY_COUNT ? property_names[id].label : nullptr;
}

long quillo_unwritable(const quillo_document *document) { return document->unwritable; }

long quillo_damaged_pictures(const quillo_document *document) {
  return static_cast<long>(document->damaged_pictures);
}

void quillo_close(quillo_document *document) { delete document; }

quillo_status quillo_convert_memory(const void *data, size_t size, const quillo_options *options,
                                   quillo_writer write, void *context) {
  quillo_document *document = nullptr;
  quillo_status status = quillo_open_memory_in_place(data, size, options, &document);
  if (status == QUILLO_OK) status = quillo_convert(document, options, write, context);
  quillo_close(document);
  return status;
}

quillo_status quillo_convert_fd(int fd, const quillo_options *options, quillo_writer write,
                               void *context) {
  quillo_document *document = nullptr;
  quillo_status status = quillo_open_fd(fd, options, &document);
  if (status == QUILLO_OK) status = quillo_convert(document, options, write, context);
  quillo_close(document);
  return status;
}

}  // extern "C"
