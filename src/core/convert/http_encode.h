#pragma once
// The form encoding of the scripts' HTTPENCODE: the text in the multi-byte
// code page (Shift_JIS, code page 932), each byte kept, made "+" or written
// as "%XX".

#include <string>
#include <string_view>

namespace kelp {

// Letters, digits, ! $ ' ( ) * - . _ and @ stay; a space becomes "+"; every
// other byte becomes "%" and two upper-case hexadecimal digits. The bytes
// end at the first zero byte. Characters code page 932 cannot hold are
// written as "?" first, so they come out as "%3F".
std::u16string HttpEncode(std::u16string_view text);

}  // namespace kelp
