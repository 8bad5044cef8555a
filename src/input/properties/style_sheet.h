// The style sheet of a Word document (its STSH): the styles by index
// (istd), each with its built-in id, name, base style, and paragraph
// properties and font resolved through its chain of base styles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input/container/compound_stream.h"
#include "input/properties/paragraph_props.h"
#include "input/properties/property_fib.h"

class style_sheet {
 public:
  // The properties of the styles point into the sheet's own sprms: a sheet
  // moves but is never copied.
  style_sheet() = default;
  style_sheet(const style_sheet &) = delete;
  style_sheet &operator=(const style_sheet &) = delete;
  style_sheet(style_sheet &&) = default;
  style_sheet &operator=(style_sheet &&) = default;

  // Parses the style sheet at data (len bytes), in the Word 97 form when
  // word97 is set, else in the Word 6/95 form. A damaged entry is kept as
  // an empty slot and a sheet that cannot be read at all leaves *out empty:
  // its paragraphs then have default properties. Word 6/95 styles carry
  // only what a Word 6/95 sprm tells.
  static void parse(const unsigned char *data, size_t len, bool word97, style_sheet *out);

  // The style sheet at place in table (the main stream in Word 6/95), as
  // parse reads it; empty when it does not lie in the stream.
  static style_sheet read(const compound_stream &table, const fib_place &place, bool word97);

  // The properties of style istd with its bases applied; defaults for an
  // empty slot or an index out of range.
  paragraph_props paragraph(int istd) const;

  // The font that style istd or one of its bases gives its text; no_font
  // when none does, for an empty slot and for an index out of range.
  uint16_t font(size_t istd) const {
    return istd < styles_.size() ? styles_[istd].font : no_font;
  }
  static constexpr uint16_t no_font = 0xFFFF;

  // The heading level, 1 to 9, of a paragraph with properties props: that
  // of its style when the style is a built-in heading or named "heading N",
  // else one more than its outline level; 0 for body text and for a
  // paragraph in a style that lists headings or terms (contents, index,
  // table of figures or of authorities), whatever its outline level.
  int heading_level(const paragraph_props &props) const;

  // Whether style istd is a built-in style of a list of headings or terms:
  // contents, index, table of figures or of authorities; false for an
  // empty slot and an index out of range.
  bool lists_headings(int istd) const;

  // The number of style slots.
  size_t size() const { return styles_.size(); }

 private:
  struct style {
    bool present = false;
    int sti = 0x0FFF;                     // built-in id; 0x0FFE user-defined, 0x0FFF none
    int kind = 0;                         // 1 paragraph, 2 character
    int base = 0x0FFF;                    // base style's istd; 0x0FFF none
    std::string name;                     // ASCII letters lowered; others '?'
    std::vector<unsigned char> grpprl;    // paragraph sprms
    paragraph_props resolved;             // filled by resolve
    int state = 0;                        // resolve: 0 to do, 1 in progress, 2 done
    uint16_t own_font = no_font;          // the font its character sprms give
    uint16_t font = no_font;              // filled by resolve
  };

  // Fills styles_[istd].resolved from its base chain; a cycle stops at the
  // style met twice.
  void resolve(size_t istd);
  // The heading level style istd's id or name gives; 0 when none.
  int style_heading(int istd) const;

  std::vector<style> styles_;
  bool word97_ = true;  // the sheet's sprms are Word 97 ones
};
