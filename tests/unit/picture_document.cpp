#include "picture_document.h"

#include <zlib.h>

#include "cfb_builder.h"
#include "word_formatting.h"

namespace {

std::string u16s(uint16_t v) {
  std::string s(2, '\0');
  put_u16(&s, 0, v);
  return s;
}

std::string u32s(uint32_t v) {
  std::string s(4, '\0');
  put_u32(&s, 0, v);
  return s;
}

// An Office Art record.
std::string record(uint16_t version, uint16_t instance, uint16_t type, const std::string &body) {
  return u16s(static_cast<uint16_t>(version | instance << 4)) + u16s(type) +
         u32s(static_cast<uint32_t>(body.size())) + body;
}

const std::string uid(16, '\x5A');

// A shape whose properties are a picture store index (0: none) and, when
// not empty, a description and a name.
std::string shape(uint32_t spid, uint32_t pib, const std::u16string &description,
                  const std::u16string &name) {
  std::string entries, complex;
  uint16_t count = 0;
  auto add_text = [&](uint16_t id, const std::u16string &text) {
    if (text.empty()) return;
    std::string data = wide_text(text) + std::string(2, '\0');
    entries += u16s(id | 0x8000) + u32s(static_cast<uint32_t>(data.size()));
    complex += data;
    ++count;
  };
  if (pib != 0) {
    entries += u16s(0x4104) + u32s(pib);
    ++count;
  }
  add_text(0x0381, description);
  add_text(0x0380, name);
  return record(0xF, 0, 0xF004,
                record(2, 75, 0xF00A, u32s(spid) + u32s(0xA00)) +
                    record(3, count, 0xF00B, entries + complex));
}

// A picture store entry; with blip, holding it; else pointing at delay.
std::string store_entry(uint8_t kind, const std::string &blip, uint32_t delay) {
  std::string body(2, static_cast<char>(kind));
  body += uid + u16s(0xFF) + u32s(static_cast<uint32_t>(blip.size())) + u32s(1) + u32s(delay) +
          std::string(4, '\0');
  return record(2, kind, 0xF007, body + blip);
}

// A bitmap BLIP; an odd instance has two UIDs.
std::string bitmap_blip(uint16_t type, uint16_t instance, const std::string &file) {
  return record(0, instance, type, uid + (instance & 1 ? uid : "") + "\xFF" + file);
}

std::string deflated(const std::string &bytes) {
  uLongf size = compressBound(bytes.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef *>(out.data()), &size,
           reinterpret_cast<const Bytef *>(bytes.data()), bytes.size());
  out.resize(size);
  return out;
}

// A compressed EMF BLIP that says it inflates to declared bytes.
std::string emf_blip(const std::string &stored, uint32_t declared) {
  return record(0, 0x3D4, 0xF01A,
                uid + u32s(declared) + std::string(16, '\0') + u32s(914400) + u32s(914400) +
                    u32s(static_cast<uint32_t>(stored.size())) + std::string("\x00\xFE", 2) +
                    stored);
}

// A Word 97 picture record before content, with mapping mode mm.
std::string picf(int16_t mm, const std::string &content, uint16_t header = 0x44) {
  std::string head(0x44, '\0');
  put_u32(&head, 0, static_cast<uint32_t>(0x44 + content.size()));
  put_u16(&head, 4, header);
  put_u16(&head, 6, static_cast<uint16_t>(mm));
  put_u16(&head, 8, 2540);   // 1 inch wide ...
  put_u16(&head, 10, 1270);  // ... half an inch high
  return head + content;
}

// A PNG chunk of type and data, with its length and CRC.
std::string png_chunk(const std::string &type, const std::string &data) {
  std::string length(4, '\0');
  for (int i = 0; i < 4; ++i) length[i] = static_cast<char>(data.size() >> (24 - 8 * i));
  std::string typed = type + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef *>(typed.data()), typed.size());
  std::string sum(4, '\0');
  for (int i = 0; i < 4; ++i) sum[i] = static_cast<char>(crc >> (24 - 8 * i));
  return length + typed + sum;
}

}  // namespace

std::string tiny_png() {
  const std::string header("\0\0\0\x01\0\0\0\x01\x08\x00\x00\x00\x00", 13);  // 1 by 1, grey
  return std::string("\x89PNG\r\n\x1A\n", 8) + png_chunk("IHDR", header) +
         png_chunk("IDAT", deflated(std::string("\0\xFF", 2))) + png_chunk("IEND", "");
}

std::vector<std::pair<std::string, std::string>> picture_document(const picture_files &files) {
  const std::string bomb = std::string(1 << 20, '\0');
  std::string data;
  std::vector<uint32_t> at;
  auto add = [&](const std::string &block) {
    at.push_back(static_cast<uint32_t>(data.size()));
    data += block;
  };
  add(picf(0x64, shape(1, 1, u"Alt <text>", u"Picture 1") +
                     store_entry(6, bitmap_blip(0xF01E, 0x6E0, files.png), 0)));
  add(picf(0x64, shape(2, 1, u"", u"") +
                     emf_blip(deflated(files.emf), static_cast<uint32_t>(files.emf.size()))));
  add(picf(0x64, shape(3, 0, u"", u""), 0x2F));
  add(picf(8, files.wmf));
  add(picf(0x64, shape(4, 0, u"", u"")));
  add(picf(0x64, shape(5, 1, u"", u"") + emf_blip(deflated(bomb), 1000)));
  const std::u16string text = u"a\x01" u"b\x08" u"c\x01" u"d\x01" u"e\x01" u"f\x01" u"g\x01\r";
  word_layout layout;
  layout.pieces = {{wide_text(text), true}};
  auto streams = word_streams(layout);
  std::string &main = streams[0].second, &table = streams[1].second;
  word_formatting f;
  f.fonts = {{"Times New Roman", 0}};
  f.runs = {{1, ""}};
  for (size_t i = 0; i < at.size(); ++i) {
    f.runs.push_back({1, u16s(0x6A03) + u32s(at[i])});  // sprmCPicLocation
    f.runs.push_back({i == 0 ? 3 : 1, ""});
  }
  add_word97_formatting(&main, &table, f);
  // The floating picture at character 3: its BLIP in the main stream, its
  // entry in the drawing group's store, its shape in a group of the main
  // text's drawing (the header drawing before it holds the same shape).
  const uint32_t delay = static_cast<uint32_t>(main.size());
  main += bitmap_blip(0xF01D, 0x46B, files.jpeg);
  std::string anchors = u32s(3) + u32s(static_cast<uint32_t>(text.size())) + u32s(1026) +
                        std::string(22, '\0');
  put_u32(&main, 0x1DA, static_cast<uint32_t>(table.size()));
  put_u32(&main, 0x1DE, static_cast<uint32_t>(anchors.size()));
  table += anchors;
  std::string drawing_group =
      record(0xF, 0, 0xF000,
             record(0, 0, 0xF006, std::string(16, '\0')) +
                 record(0xF, 1, 0xF001, store_entry(5, "", delay)));
  auto drawing = [](uint32_t pib) {
    return record(0xF, 1, 0xF002,
                  record(0, 0, 0xF008, std::string(8, '\0')) +
                      record(0xF, 0, 0xF003,
                             shape(1024, 0, u"", u"") +
                                 record(0xF, 0, 0xF003, shape(1026, pib, u"", u"Picture 2"))));
  };
  std::string dgg = drawing_group + '\x01' + drawing(0) + '\0' + drawing(1);
  put_u32(&main, 0x22A, static_cast<uint32_t>(table.size()));
  put_u32(&main, 0x22E, static_cast<uint32_t>(dgg.size()));
  table += dgg;
  streams.push_back({"Data", data});
  return streams;
}
