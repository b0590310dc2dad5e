/*
 * A list widget whose rows come from a fixed table that pairs a caption with a token element. A
 * custom delegate paints each row, taking its colour and font style from the TNotePadOptions and
 * the colour callbacks given to SetSource. The list keeps only a pointer to those options, so the
 * caller must keep them alive. SetSource repaints at once; later changes to the options show at
 * the next repaint.
 */
#include "app/dialogs/token_list.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "app/dialogs/color_button.h"

namespace kelp {

namespace {

struct TTokenRow {
  const char16_t* caption;
  int element;
};

// The table order is the display order. ElementOfRow and CaptionOfRow index it without a range
// check, so row must lie in 0..22.
constexpr TTokenRow kRows[TTokenList::kRowCount] = {
    {u"リンク", teLink},           {u"全角カナ", teDBKana},       {u"全角かな", teDBHira},
    {u"全角英字", teDBAlph},       {u"全角漢字", teDBKanji},      {u"全角記号", teDBSymbol},
    {u"全角数字", teDBInt},        {u"半角ｶﾅ", teSBKana},         {u"半角英字", teAnk},
    {u"半角記号", teSymbol},       {u"数値", teInteger},          {u"予約語", teReserve},
    {u"準・予約語", teReserve2},   {u"準準・予約語", teReserve3}, {u"検索結果", teHighlight},
    {u"文字列", teString},         {u"HTMLタグ", teHtmlTag},      {u"コメント", teComment},
    {u"ディレクティブ", tePrefix}, {u"ヒア 文字列", teHere},      {u"諸外国語", teAlphabetic},
    {u"制御文字", teControl},      {u"その他の文字", teUnicode},
};

}  // namespace

class TTokenRowDelegate final : public QStyledItemDelegate {
 public:
  explicit TTokenRowDelegate(TTokenList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    const QRect r = option.rect;
    // fore serves the "*" marker, captions whose colour is clNone, and the focus frame.
    const QColor fore = QColorOf(list_->BasicFore());
    p->save();
    p->setClipRect(r);
    p->fillRect(r, QColorOf(list_->BasicBack()));
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    if (selected) {
      p->setPen(fore);
      p->setFont(list_->font());
      // The "*" sits in the 17-pixel left margin that the caption's offset and sizeHint's extra
      // width leave free.
      p->drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                  QStringLiteral("*"));
    }
    const TColor c = list_->RowColor(row);
    const TFontStyles s = list_->RowStyle(row);
    QFont f = list_->font();
    f.setBold((s & fsBold) != 0);
    f.setItalic((s & fsItalic) != 0);
    f.setUnderline((s & fsUnderline) != 0);
    f.setStrikeOut((s & fsStrikeOut) != 0);
    p->setFont(f);
    p->setPen(c == clNone ? fore : QColorOf(c));
    p->drawText(r.adjusted(17, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                TTokenList::CaptionOfRow(row));
    if (selected && list_->hasFocus()) {
      p->setBrush(Qt::NoBrush);
      p->setPen(QPen(fore, 1, Qt::DotLine));
      // Shrinking by one pixel keeps the right and bottom edges inside the clipped rect.
      p->drawRect(r.adjusted(0, 0, -1, -1));
    }
    p->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The height is fixed at kRowHeight whatever the font; the width gains the 17-pixel marker
    // margin.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + 17, TTokenList::kRowHeight);
  }

 private:
  TTokenList* list_;
};

TTokenList::TTokenList(QWidget* parent) : QListWidget(parent) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new TTokenRowDelegate(this));
  // The item text is the caption too, though paint draws the caption itself from the table.
  for (int row = 0; row < kRowCount; ++row) addItem(CaptionOfRow(row));
}

void TTokenList::SetSource(const TNotePadOptions* options, std::function<TColor()> fore,
                           std::function<TColor()> back) {
  options_ = options;
  fore_ = std::move(fore);
  back_ = std::move(back);
  viewport()->update();
}

int TTokenList::ElementOfRow(int row) { return kRows[row].element; }

QString TTokenList::CaptionOfRow(int row) { return QString::fromUtf16(kRows[row].caption); }

TColor TTokenList::RowColor(int row) const {
  // With no options or an out-of-range row the result is clNone, which paint draws in the basic
  // text colour.
  return options_ && row >= 0 && row < kRowCount ? options_->ElementColor(ElementOfRow(row)) : clNone;
}

TFontStyles TTokenList::RowStyle(int row) const {
  return options_ && row >= 0 && row < kRowCount ? options_->ElementStyle(ElementOfRow(row)) : 0;
}

}  // namespace kelp
