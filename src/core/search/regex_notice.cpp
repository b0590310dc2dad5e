/*
 * Builds the about-box notice for the regular-expression library by joining a fixed heading, the
 * version text that RegexEngineVersion reports and the library's BSD-2-Clause licence, which is
 * kept here as one constant with "\n" line ends.
 */
#include "search/regex_notice.h"

#include "search/regex_matcher.h"

namespace kelp {

namespace {

// Oniguruma's licence (BSD-2-Clause), as its distribution carries it.
constexpr char16_t kLicence[] =
    u"Copyright (c) 2002-2020 K.Kosako <kkosako0@gmail.com>\n"
    u"All rights reserved.\n"
    u"\n"
    u"Redistribution and use in source and binary forms, with or without modification, are permitted "
    u"provided that the following conditions are met:\n"
    u"1. Redistributions of source code must retain the above copyright notice, this list of conditions "
    u"and the following disclaimer.\n"
    u"2. Redistributions in binary form must reproduce the above copyright notice, this list of conditions "
    u"and the following disclaimer in the documentation and/or other materials provided with the "
    u"distribution.\n"
    u"\n"
    u"THIS SOFTWARE IS PROVIDED BY THE AUTHOR AND CONTRIBUTORS ``AS IS'' AND ANY EXPRESS OR IMPLIED "
    u"WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR "
    u"A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE AUTHOR OR CONTRIBUTORS BE LIABLE FOR ANY "
    u"DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT LIMITED "
    u"TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS "
    u"INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR "
    u"TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF "
    u"ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.\n";

}  // namespace

// The notice is built anew on each call, nothing is cached, so the version part is asked of the
// library every time.
std::u16string RegexLibraryNotice() {
  return u"正規表現ライブラリ " + RegexEngineVersion() + u"\n" + kLicence;
}

}  // namespace kelp
