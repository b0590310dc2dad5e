#pragma once
// TSearchState: the program's one search state, owned by the main window. It
// holds the search, replace and highlight texts with the flags of the
// "SEARCH" section, and runs the commands that use them: find next and
// previous with wrap-around, searching the selected phrase, the search and
// replace dialogs, the replace run and clearing the highlight. The highlight
// text is pushed to every editor view, which marks its matches as it paints.
//
// Other windows (the grep window) reach the state through the free
// SetSearchHighlight below, without knowing the main window.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "search/oni_regexp2.h"
#include "search/search_bm.h"
#include "search/text_find.h"

namespace kelp {

class TKelp22Form;
class TwNotePad;
class TFormSearch;
class TFormReplace;

// The direction of find next and of the dialogs' last search.
enum class TSearchDirection : uint8_t { Down, Up };

class TSearchState : public QObject {
  Q_OBJECT
 public:
  explicit TSearchState(TKelp22Form& form);
  ~TSearchState() override;

  // ---- the state
  const std::u16string& SearchText() const { return FSearchText; }
  const std::u16string& ReplaceText() const { return FReplaceText; }
  const std::u16string& HighlightText() const { return FHighlightText; }
  TSearchDirection Direction() const { return FDirection; }
  bool IgnoreCase() const;
  bool RegEx() const;
  bool Loop() const;
  bool Confirm() const;

  // ---- the commands
  // Find next / previous; with an empty search text the search dialog opens.
  void FindNext();
  void FindPrev();
  // The selection of the focused editor (one line, not empty) becomes the
  // search text and the highlight; one find without wrap-around.
  void SearchSelected(bool down);
  // The highlight goes from every view; the search text stays.
  void ClearHighlight();
  void OpenSearchDialog();
  void OpenReplaceDialog();
  // Search text = highlight text = AText, with the given case and
  // expression flags, pushed to every view.
  void SetSearchHighlight(std::u16string_view AText, bool AIgCase, bool ARegEx);
  // Sets the highlight text, ignore case and expression flag of every
  // document's editor view and of the main window's own editor.
  void PushHighlight();

  // The dialogs, once made (nullptr before the first use).
  TFormSearch* SearchForm() const;
  TFormReplace* ReplaceForm() const;

  // ---- seams
  // The beep of "nothing found"; tests count them. The default is the
  // platform's beep.
  static void SetBeepHook(std::function<void()> hook);

 private:
  void Find(TSearchDirection direction);
  TFindRequest Request() const;
  void EnsureCompiled();
  bool FindInEditor(TwNotePad& e, int64_t limit);
  bool FindFromOtherEnd(TwNotePad& e);
  void DialogFind(bool down);
  void ReplaceStart();
  void RunReplace(TwNotePad& e, int range);
  int64_t ReplaceRestIn(TwNotePad& e, const std::u16string& replacement, const std::u16string& tmpl, int64_t tail);
  void PutSearchHistory(const std::u16string& text);
  void PutReplaceHistory(const std::u16string& text);
  void RefillLists();
  void PlaceDialog(QWidget* w) const;
  void RememberPlace(QWidget* w);
  void Beep();
  TwNotePad* Target() const;

  TKelp22Form& FForm;
  TSearchBM FSearchBM;
  TOniRegexp2 FRegexp;
  std::u16string FSearchText;
  std::u16string FReplaceText;
  std::u16string FHighlightText;
  TSearchDirection FDirection = TSearchDirection::Down;
  bool FFirstReplaceSearch = false;
  QPointer<TFormSearch> FFormSearch;
  QPointer<TFormReplace> FFormReplace;
};

// The main window's search state, or nullptr before the main window exists.
TSearchState* MainSearchState();
void SetMainSearchState(TSearchState* state);

// Through the main window's search state: search text = highlight text =
// AText with the given flags, marked in every editor view. Nothing happens
// before the main window exists.
void SetSearchHighlight(std::u16string_view AText, bool AIgCase, bool ARegEx);

}  // namespace kelp
