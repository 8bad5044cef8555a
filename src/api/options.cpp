// The option setters of the public interface.
#include <cstring>
#include <new>

#include "api/settings.h"
#include "util/compare.h"

// Starts from a copy of the chosen descriptor. The page-break and metadata bits are cleared first
// so that the options alone decide them. Media is embedded only when the format carries
// FLAG_CAN_EMBED.
output_format working_format(const quillo_options &options) {
  output_format format = *options.format->format;
  format.width = options.width;
  format.flags &= ~(FLAG_PAGE_BREAKS | FLAG_METADATA);
  if (options.page_breaks) format.flags |= FLAG_PAGE_BREAKS;
  if (options.metadata) format.flags |= FLAG_METADATA;
  if (options.embed_media && (format.flags & FLAG_CAN_EMBED)) format.flags |= FLAG_EMBED_MEDIA;
  format.date = options.date;
  // An output time of 0 takes the current time at each call.
  format.modified = options.output_time != 0 ? options.output_time : std::time(nullptr);
  return format;
}

output_encoding working_encoding(const quillo_options &options) {
  // A UTF-8-only format overrides any choice. An 8-bit choice falls back to UTF-8 only when the
  // format has a reads_charset test and that test rejects the character set; with no test, any set
  // is kept.
  if (options.format->format->flags & FLAG_UTF8_ONLY) return ENCODING_UTF8;
  if (options.encoding == ENCODING_8BIT && options.format->reads_charset != nullptr &&
      !options.format->reads_charset(options.charset))
    return ENCODING_UTF8;
  return options.encoding;
}

namespace {

// The row of rows whose name is name in any ASCII letter case; null when
// there is none.
template <typename Row, std::size_t N>
const Row *find_row(const char *name, const Row (&rows)[N]) {
  // A null name matches no row, so the setters that use this return QUILLO_BAD_ARGUMENT.
  if (name == nullptr) return nullptr;
  for (const Row &row : rows)
    if (cmp_nocase(name, row.name) == 0) return &row;
  return nullptr;
}

// Sets *value to a copy of text (none for null).
quillo_status set_text(std::optional<std::string> *value, const char *text) {
  if (text == nullptr) {
    value->reset();
  } else {
    // Copying the text can throw bad_alloc, which is turned into a status here.
    try {
      *value = text;
    } catch (const std::bad_alloc &) {
      return QUILLO_OUT_OF_MEMORY;
    }
  }
  return QUILLO_OK;
}

}  // namespace

extern "C" {

// Null when memory runs out; the fields start at the defaults of quillo_options.
quillo_options *quillo_options_new(void) { return new (std::nothrow) quillo_options; }

void quillo_options_free(quillo_options *options) { delete options; }

quillo_status quillo_options_set_format(quillo_options *options, const char *name) {
  const format_row *row = find_row(name, format_table);
  if (row == nullptr) return QUILLO_BAD_ARGUMENT;
  options->format = row;
  return QUILLO_OK;
}

// The extension of the chosen format row.
const char *quillo_options_extension(const quillo_options *options) {
  return options->format->extension;
}

// Goes through working_encoding, so it reflects the UTF-8 fallback and not only the encoding set.
int quillo_options_writes_utf8(const quillo_options *options) {
  return working_encoding(*options) == ENCODING_UTF8 ? 1 : 0;
}

quillo_status quillo_options_set_encoding(quillo_options *options, const char *name) {
  // A named encoding from the table also resets the character set to the default byte_charset.
  if (const encoding_row *row = find_row(name, encoding_table)) {
    options->encoding = row->encoding;
    options->charset = byte_charset();
    return QUILLO_OK;
  }
  // iconv reads "NAME//OPTIONS" as NAME with options; no such name is a
  // character set's own.
  if (name == nullptr || std::strchr(name, '/') != nullptr) return QUILLO_BAD_ARGUMENT;
  // Any other name is loaded as an 8-bit character set; on failure the encoding is left as it was.
  if (options->charset.load(name) != CHARSET_LOADED) return QUILLO_BAD_ARGUMENT;
  options->encoding = ENCODING_8BIT;
  return QUILLO_OK;
}

quillo_status quillo_options_set_width(quillo_options *options, int width) {
  // A width of 0 is accepted.
  if (width < 0) return QUILLO_BAD_ARGUMENT;
  options->width = width;
  return QUILLO_OK;
}

quillo_status quillo_options_set_date_style(quillo_options *options, const char *name) {
  const date_row *row = find_row(name, date_format);
  if (row == nullptr) return QUILLO_BAD_ARGUMENT;
  options->date = row->date;
  return QUILLO_OK;
}

// A time of 0 returns to the current time of each conversion.
void quillo_options_set_output_time(quillo_options *options, time_t when) {
  options->output_time = when;
}

// Any nonzero on turns the setting on.
void quillo_options_set_page_breaks(quillo_options *options, int on) { options->page_breaks = on; }
void quillo_options_set_all_stories(quillo_options *options, int on) { options->all_stories = on; }
void quillo_options_set_show_deleted(quillo_options *options, int on) { options->show_deleted = on; }
void quillo_options_set_metadata(quillo_options *options, int on) { options->metadata = on; }
void quillo_options_set_raw(quillo_options *options, int on) { options->raw = on; }

void quillo_options_set_embed_media(quillo_options *options, int on) { options->embed_media = on; }

quillo_status quillo_options_set_password(quillo_options *options, const char *password) {
  return set_text(&options->password, password);
}

quillo_status quillo_options_set_media_folder(quillo_options *options, const char *folder) {
  // An empty folder name is refused, while null clears the folder.
  if (folder != nullptr && *folder == '\0') return QUILLO_BAD_ARGUMENT;
  return set_text(&options->media_folder, folder);
}

}  // extern "C"
