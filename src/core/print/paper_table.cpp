/*
 * Holds the built-in paper table as a function-local static array, built on first use, and looks
 * entries up by paper identifier. PaperInfoOf is the only way in: identifier k maps to array index
 * k - 1. The array order is therefore the identifier order, and a row inserted or removed anywhere
 * shifts every identifier after it.
 */
#include "print/paper_table.h"

#include <array>

namespace kelp {

namespace {

// Sheets of the engineering sizes and the reserved identifiers have no real
// size here: 100 x 100.
const std::array<TPaperInfo, kPaperInfoCount>& Table() {
  // The row count must equal kPaperInfoCount: aggregate initialisation rejects extra rows, but too
  // few would leave the trailing rows with an empty name and a 0 x 0 size.
  static const std::array<TPaperInfo, kPaperInfoCount> table = {{
      {u"DMPAPER_LETTER", {216, 279}},
      {u"DMPAPER_LETTERSMALL", {216, 279}},
      {u"DMPAPER_TABLOID", {279, 432}},
      {u"DMPAPER_LEDGER", {432, 279}},
      {u"DMPAPER_LEGAL", {216, 356}},
      {u"DMPAPER_STATEMENT", {140, 216}},
      {u"DMPAPER_EXECUTIVE", {184, 267}},
      {u"DMPAPER_A3", {297, 420}},
      {u"DMPAPER_A4", {210, 297}},
      {u"DMPAPER_A4SMALL", {210, 297}},
      {u"DMPAPER_A5", {148, 210}},
      {u"DMPAPER_B4", {250, 354}},
      {u"DMPAPER_B5", {182, 257}},
      {u"DMPAPER_FOLIO", {216, 330}},
      {u"DMPAPER_QUARTO", {215, 275}},
      {u"DMPAPER_10X14", {254, 356}},
      {u"DMPAPER_11X17", {279, 432}},
      {u"DMPAPER_NOTE", {216, 279}},
      {u"DMPAPER_ENV_9", {98, 225}},
      {u"DMPAPER_ENV_10", {105, 241}},
      {u"DMPAPER_ENV_11", {114, 264}},
      {u"DMPAPER_ENV_12", {121, 279}},
      {u"DMPAPER_ENV_14", {127, 292}},
      {u"DMPAPER_CSHEET", {100, 100}},
      {u"DMPAPER_DSHEET", {100, 100}},
      {u"DMPAPER_ESHEET", {100, 100}},
      {u"DMPAPER_ENV_DL", {110, 220}},
      {u"DMPAPER_ENV_C5", {162, 229}},
      {u"DMPAPER_ENV_C3", {324, 458}},
      {u"DMPAPER_ENV_C4", {229, 324}},
      {u"DMPAPER_ENV_C6", {114, 162}},
      {u"DMPAPER_ENV_C65", {114, 229}},
      {u"DMPAPER_ENV_B4", {250, 353}},
      {u"DMPAPER_ENV_B5", {176, 250}},
      {u"DMPAPER_ENV_B6", {176, 125}},
      {u"DMPAPER_ENV_ITALY", {110, 230}},
      {u"DMPAPER_ENV_MONARCH", {98, 191}},
      {u"DMPAPER_ENV_PERSONAL", {92, 165}},
      {u"DMPAPER_FANFOLD_US", {378, 279}},
      {u"DMPAPER_FANFOLD_STD_GERMAN", {216, 305}},
      {u"DMPAPER_FANFOLD_LGL_GERMAN", {216, 330}},
      {u"DMPAPER_ISO_B4", {250, 353}},
      {u"DMPAPER_JAPANESE_POSTCARD", {100, 148}},
      {u"DMPAPER_9X11", {229, 279}},
      {u"DMPAPER_10X11", {254, 279}},
      {u"DMPAPER_15X11", {381, 279}},
      {u"DMPAPER_ENV_INVITE", {220, 220}},
      {u"DMPAPER_RESERVED_48", {100, 100}},
      {u"DMPAPER_RESERVED_49", {100, 100}},
      {u"DMPAPER_LETTER_EXTRA", {241, 305}},
      {u"DMPAPER_LEGAL_EXTRA", {241, 381}},
      {u"DMPAPER_TABLOID_EXTRA", {297, 457}},
      {u"DMPAPER_A4_EXTRA", {235, 322}},
      {u"DMPAPER_LETTER_TRANSVERSE", {216, 279}},
      {u"DMPAPER_A4_TRANSVERSE", {210, 297}},
      {u"DMPAPER_LETTER_EXTRA_TRANSVERSE", {241, 305}},
      {u"DMPAPER_A_PLUS", {227, 356}},
      {u"DMPAPER_B_PLUS", {305, 487}},
      {u"DMPAPER_LETTER_PLUS", {216, 322}},
      {u"DMPAPER_A4_PLUS", {210, 330}},
      {u"DMPAPER_A5_TRANSVERSE", {148, 210}},
      {u"DMPAPER_B5_TRANSVERSE", {182, 257}},
      {u"DMPAPER_A3_EXTRA", {322, 445}},
      {u"DMPAPER_A5_EXTRA", {174, 235}},
      {u"DMPAPER_B5_EXTRA", {201, 276}},
      {u"DMPAPER_A2", {420, 594}},
      {u"DMPAPER_A3_TRANSVERSE", {297, 420}},
      {u"DMPAPER_A3_EXTRA_TRANSVERSE", {322, 445}},
  }};
  return table;
}

}  // namespace

// Example: id 9 passes the range check and yields Table()[8], the A4 row; id 0, id 69 or any
// negative id gives null.
const TPaperInfo* PaperInfoOf(int64_t id) {
  // Checked before subtracting, so id - 1 is never negative when it is cast to size_t.
  if (id < 1 || id > kPaperInfoCount) return nullptr;
  // The pointer is into static storage, so it stays valid for the rest of the program.
  return &Table()[static_cast<size_t>(id - 1)];
}

}  // namespace kelp
