#pragma once
// The one reader and writer of text files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/file_code.h"

namespace kelp {

// The largest file the reader reads whole.
inline constexpr size_t kTextFileReadLimit = 2147483647;

// The size of the regular file at `path`, or nullopt when there is none to be
// read. A file larger than kTextFileReadLimit is not read: the reader fails.
std::optional<uint64_t> TextFileSize(const std::string& path);

// Reads the whole file (at most kTextFileReadLimit bytes) and decodes it. `code` is
// in and out: the encoding to use, or fcNONE to detect; on return, the one
// used (fcNONE stays when detection found only 7-bit text or nothing that
// fits, which are decoded as code page 932). With `replaceNul` NUL characters
// become spaces; without it they empty the text. `failed` tells that the file
// could not be opened or read (the text is then empty); `hadNul` that NUL
// characters were met. Line ends are left as the file has them.
std::u16string LoadTextFile(const std::string& path, TFileCode& code, bool replaceNul, bool& failed,
                            bool& hadNul);

// LoadTextFile for a large file on a worker thread: the file is read and
// decoded in pieces, and after each piece `progress` is told how far the whole
// has come (`done` of `total`, both growing with the file's size). When it
// answers false the load stops: `stopped` is set and the text is empty.
// The text, encoding and flags are those LoadTextFile gives. A piece is about
// `pieceBytes` of the file.
using TLoadProgress = std::function<bool(uint64_t done, uint64_t total)>;
inline constexpr size_t kLoadPieceBytes = size_t{16} << 20;
std::u16string LoadTextFileInPieces(const std::string& path, TFileCode& code, bool replaceNul, bool& failed,
                                    bool& hadNul, const TLoadProgress& progress, bool& stopped,
                                    size_t pieceBytes = kLoadPieceBytes);

// Encodes `text` by `code` and writes it as the whole file. The new contents
// go to a temporary file in the same folder that then replaces the file, so a
// failure leaves the file as it was; the file's permission bits are kept, and
// a symbolic link is written through to its target. Only when no file can be
// created in that folder is the file rewritten in place. A file without any
// write permission is not written. Returns false on every failure.
bool SaveTextFile(const std::string& path, std::u16string_view text, TFileCode code);

// The bytes SaveTextFile writes for `text` (byte-order marks included).
// *usedDefault, when given, is set when a character had to be replaced.
std::string EncodeText(std::u16string_view text, TFileCode code, bool* usedDefault = nullptr);

// The decoding of LoadTextFile for bytes already read, NUL rules included.
std::u16string DecodeText(std::string bytes, TFileCode& code, bool replaceNul, bool& hadNul);

}  // namespace kelp
