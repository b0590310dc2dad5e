#pragma once
// The token list of the options dialog: 23 rows of 17 pixels, each naming a
// class of characters and tokens and standing for one token element's colour
// and style in the options it draws from. Rows are drawn on the basic
// background colour, the caption in the row's colour (the basic text colour
// when it has none) and style; the selected row has a "*" and, while the list
// has the focus, a dotted frame.

#include <QListWidget>
#include <functional>

#include "view/notepad_options.h"

namespace kelp {

class TTokenList : public QListWidget {
  Q_OBJECT
 public:
  static constexpr int kRowCount = 23;
  static constexpr int kRowHeight = 17;

  explicit TTokenList(QWidget* parent = nullptr);

  // The options whose token colours and styles the rows show, and the basic
  // text and background colours they are drawn with.
  void SetSource(const TNotePadOptions* options, std::function<TColor()> fore, std::function<TColor()> back);
  // The token element of a row.
  static int ElementOfRow(int row);
  static QString CaptionOfRow(int row);

  TColor BasicFore() const { return fore_ ? fore_() : 0; }
  TColor BasicBack() const { return back_ ? back_() : 0x00FFFFFF; }
  TColor RowColor(int row) const;
  TFontStyles RowStyle(int row) const;

 private:
  friend class TTokenRowDelegate;
  const TNotePadOptions* options_ = nullptr;
  std::function<TColor()> fore_, back_;
};

}  // namespace kelp
