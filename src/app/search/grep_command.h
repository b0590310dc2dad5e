#pragma once
// The command "テキストファイル検索(&I)...": a new grep window each time.

namespace kelp {

class TKelp22Form;
class TGrepForm;

// A new grep window, its tab made active: its search text is the main
// window's search text when there is one, its folder the folder of the
// active document when it has a file.
TGrepForm* NewGrepForm(TKelp22Form& f);

}  // namespace kelp
