/*
 * Measures and paints list rows from model data through one shared layout step. `layoutLineItem`
 * turns an index and a width into line texts, widths and a height; `sizeHint`, `paint` and
 * `rowHeightAt` go through it, so the space reserved for a row matches what is drawn as long as
 * they work with the same width. The view adds the heights up into its own fixed height, again
 * whenever its width changes, because wrapping depends on the width. After a model change the
 * caller has to run `fitAllRows`. `LineItemAddRow` stands apart and keeps its colours in step with
 * its enabled state.
 */
#include "widgets/mobile/lists/line_item_list_view.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

constexpr int kLineItemAmountGap = 10;
constexpr int kLineItemNoteIcon = 14;

struct LineItemFonts {
  QFont title = LineItemListView::rowFont(13, QFont::DemiBold);
  QFont mutedTitle = LineItemListView::rowFont(13, QFont::DemiBold, true);
  QFont small = LineItemListView::rowFont(11.5);
  QFont italic = LineItemListView::rowFont(11.5, QFont::Normal, true);
  QFont amount = LineItemListView::rowFont(13.5, QFont::Bold);
  QFont amountMark = LineItemListView::rowFont(13.5, QFont::Normal, true);
};

const LineItemFonts& lineItemFonts() {
  // Built on the first call and kept for the run, so the application and its font must be set up
  // before a row is first measured.
  static const LineItemFonts fonts;
  return fonts;
}

// One row measured at one width. `title` and `detail` are already broken and elided, so `paint`
// draws the strings as they are.
struct LineItemLayout {
  QStringList title;
  QStringList detail;
  int leading = 0;  // the width the leading icon takes before the texts
  int amountWidth = 0;
  int textWidth = 0;
  int height = 0;
};

LineItemLayout layoutLineItem(const QModelIndex& index, int width) {
  const LineItemFonts& fonts = lineItemFonts();
  LineItemLayout layout;
  // The amount is drawn without elision in a box of this width, so it must be measured in the font
  // that `paint` picks for the same role.
  const QFont& amountFont = index.data(LineItemRoles::amountMark).toBool() ? fonts.amountMark : fonts.amount;
  layout.amountWidth = QFontMetrics(amountFont).horizontalAdvance(index.data(LineItemRoles::amount).toString());
  if (AppIcon(index.data(LineItemRoles::leadingIcon).toInt()) != AppIcon::none) {
    layout.leading = LineItemListView::leadingIconSize + LineItemListView::leadingIconGap;
  }
  // The amount is served first and the texts get the rest: at width 360 with a 60 px amount and no
  // icon, 360 - 32 - 0 - 10 - 60 = 258, and 228 with an icon. The floor of 20 keeps the width
  // positive when a long amount or a narrow list leaves nothing.
  layout.textWidth =
      std::max(20, width - 2 * LineItemListView::padding - layout.leading - kLineItemAmountGap - layout.amountWidth);
  const QFontMetrics titleMetrics(fonts.title);
  const QFontMetrics smallMetrics(fonts.small);
  layout.title = LineItemListView::titleLines(index.data(Qt::DisplayRole).toString(), titleMetrics, layout.textWidth);
  layout.height = 2 * LineItemListView::vertical + int(layout.title.size()) * titleMetrics.height();
  // Whether or not an icon is set, the note line is as tall as the taller of text and icon;
  // `paint` moves down by the same amount.
  if (!index.data(LineItemRoles::note).toString().isEmpty()) layout.height += std::max(smallMetrics.height(), kLineItemNoteIcon);
  const QString detail = index.data(LineItemRoles::detail).toString();
  if (index.data(LineItemRoles::detailWraps).toBool() && !detail.isEmpty()) {
    layout.detail = LineItemListView::titleLines(detail, smallMetrics, layout.textWidth);
  } else {
    // An empty detail ends up here too and gives a list of one empty string, so the row still
    // keeps the height of one detail line.
    layout.detail = {smallMetrics.elidedText(detail, Qt::ElideRight, layout.textWidth)};
  }
  // The 2 is the gap that `paint` leaves above the detail; the two must change together.
  layout.height += 2 + int(layout.detail.size()) * smallMetrics.height();
  // With a 16 px title line and a 14 px small line, a row without a note adds up to 20 + 16 + 2 +
  // 14 = 52 and is raised to 56.
  layout.height = std::max(layout.height, LineItemListView::minRowHeight);
  return layout;
}

class LineItemDelegate : public QStyledItemDelegate {
 public:
  // The list is the parent, which deletes the delegate, and also the source of the viewport width
  // and the drag offset.
  explicit LineItemDelegate(LineItemListView* list) : QStyledItemDelegate(list), _list(list) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // `rowHeightAt` takes the same viewport width, so the rows the view lays out add up to the
    // height that `fitAllRows` sets.
    const int width = _list->viewport()->width();
    return {width, layoutLineItem(index, width).height};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const LineItemFonts& fonts = lineItemFonts();
    const QRect rect = option.rect;
    const LineItemLayout layout = layoutLineItem(index, rect.width());
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Has to come before the other drawing: during a drag it leaves the painter shifted, and the
    // `restore` at the end undoes that for the next row.
    _list->paintSwipeBackground(painter, option, index.row());
    if (index.row() > 0) painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), ColorsConfig::dynamicBorder());

    const QColor text = ColorsConfig::dynamicTextPrimary();
    const QColor muted = ColorsConfig::dynamicTextSecondary();
    const QFontMetrics titleMetrics(fonts.title);
    const QFontMetrics smallMetrics(fonts.small);
    if (layout.leading > 0) {
      const QColor colour = (index.flags() & Qt::ItemIsEnabled) ? muted : ColorsConfig::withAlpha(muted, 0.4);
      const QRect zone = LineItemListView::leadingIconZone(rect);
      const int size = LineItemListView::leadingIconSize;
      painter->drawPixmap(QRect(zone.left(), zone.center().y() - size / 2, size, size),
                          AppIcons::pixmap(AppIcon(index.data(LineItemRoles::leadingIcon).toInt()), size, colour, ratio));
    }
    const int left = rect.left() + LineItemListView::padding + layout.leading;
    // The text block is the layout's height without its padding. In a rect as tall as the layout
    // this gives the top padding, for instance (56 - 36) / 2 = 10; a taller rect centres the
    // block.
    int y = rect.top() + (rect.height() - (layout.height - 2 * LineItemListView::vertical)) / 2;
    const bool mutedTitle = index.data(LineItemRoles::titleMuted).toBool();
    painter->setFont(mutedTitle ? fonts.mutedTitle : fonts.title);
    painter->setPen(mutedTitle ? muted : text);
    for (const QString& part : layout.title) {
      painter->drawText(QRect(left, y, layout.textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, part);
      y += titleMetrics.height();
    }
    const QString note = index.data(LineItemRoles::note).toString();
    if (!note.isEmpty()) {
      const QVariant colour = index.data(LineItemRoles::noteColor);
      const QColor noteColour = colour.isValid() ? colour.value<QColor>() : muted;
      const int lineHeight = std::max(smallMetrics.height(), kLineItemNoteIcon);
      int x = left;
      const auto icon = AppIcon(index.data(LineItemRoles::noteIcon).toInt());
      if (icon != AppIcon::none) {
        painter->drawPixmap(QRect(x, y + (lineHeight - kLineItemNoteIcon) / 2, kLineItemNoteIcon, kLineItemNoteIcon),
                            AppIcons::pixmap(icon, kLineItemNoteIcon, noteColour, ratio));
        x += kLineItemNoteIcon + 4;
      }
      // What the icon took comes off the note, so it ends at the same right edge as the title: 258
      // - 18 = 240 behind an icon.
      const int noteWidth = left + layout.textWidth - x;
      painter->setFont(index.data(LineItemRoles::noteItalic).toBool() ? fonts.italic : fonts.small);
      painter->setPen(noteColour);
      painter->drawText(QRect(x, y, noteWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                        smallMetrics.elidedText(note, Qt::ElideRight, noteWidth));
      y += lineHeight;
    }
    y += 2;
    painter->setFont(fonts.small);
    painter->setPen(muted);
    for (const QString& part : layout.detail) {
      painter->drawText(QRect(left, y, layout.textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, part);
      y += smallMetrics.height();
    }
    const bool mark = index.data(LineItemRoles::amountMark).toBool();
    const QVariant amountColour = index.data(LineItemRoles::amountColor);
    painter->setFont(mark ? fonts.amountMark : fonts.amount);
    painter->setPen(amountColour.isValid() ? amountColour.value<QColor>() : text);
    // `rect.right()` is the last pixel inside the rect, hence the extra 1 in the width. For a row
    // from 0 to 359 and a 60 px amount the box covers 283 to 343, which leaves exactly the 16 px
    // padding.
    painter->drawText(QRect(rect.right() - LineItemListView::padding - layout.amountWidth, rect.top(), layout.amountWidth + 1,
                            rect.height()),
                      Qt::AlignRight | Qt::AlignVCenter, index.data(LineItemRoles::amount).toString());
    painter->restore();
  }

 private:
  LineItemListView* _list;
};

}  // namespace

LineItemListView::LineItemListView(QWidget* parent) : SwipeRemoveListView(parent) {
  setItemDelegate(new LineItemDelegate(this));
  // The base class turns uniform sizes on, which would give the rows one common height; here a
  // wrapped title or a note makes a row taller.
  setUniformItemSizes(false);
}

// Fills the first line word by word and puts the remaining words on the second. With 40 px words,
// 4 px spaces and a width of 90, two words (84) fit and a third (128) starts the second line.
QStringList LineItemListView::titleLines(const QString& title, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(title) <= width) return {title};
  QString first;
  int cut = 0;
  const QStringList words = title.split(u' ');
  for (int i = 0; i < words.size(); ++i) {
    const QString candidate = first.isEmpty() ? words.at(i) : first + u' ' + words.at(i);
    if (metrics.horizontalAdvance(candidate) > width) break;
    first = candidate;
    cut = i + 1;
  }
  // The first word alone is too wide, so there is no place to break and the title stays on one
  // elided line.
  if (first.isEmpty()) return {metrics.elidedText(title, Qt::ElideRight, width)};
  return {first, metrics.elidedText(words.mid(cut).join(u' '), Qt::ElideRight, width)};
}

QFont LineItemListView::rowFont(double pixelSize, QFont::Weight weight, bool italic) {
  QFont font = QApplication::font();
  // `setPixelSize` takes whole pixels only, so a size such as 11.5 goes through points instead:
  // 11.5 * 0.75 = 8.625.
  if (pixelSize == std::floor(pixelSize)) {
    font.setPixelSize(int(pixelSize));
  } else {
    font.setPointSizeF(pixelSize * 0.75);  // 96 logical dots per inch: 0.75 pt a pixel
  }
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

// `paint` places the icon by this same zone, so a press tested against it matches what is on
// screen.
QRect LineItemListView::leadingIconZone(const QRect& rowRect) {
  return {rowRect.left() + padding, rowRect.top(), leadingIconSize, rowRect.height()};
}

int LineItemListView::rowHeightAt(int row) const {
  if (!model()) return 0;
  return layoutLineItem(model()->index(row, 0), viewport()->width()).height;
}

// No model or no rows gives height 0. The sum holds for the present viewport width only.
void LineItemListView::fitAllRows() {
  int height = 0;
  const int rows = model() ? model()->rowCount() : 0;
  for (int row = 0; row < rows; ++row) height += rowHeightAt(row);
  setFixedHeight(height);
}

void LineItemListView::resizeEvent(QResizeEvent* event) {
  SwipeRemoveListView::resizeEvent(event);
  // `fitAllRows` changes the height and so causes another resize event; its width is unchanged, so
  // it stops here instead of going round again.
  if (event->size().width() == event->oldSize().width()) return;
  fitAllRows();
  // In its default resize mode QListView keeps the old item positions on a resize, and those were
  // worked out for the former width.
  doItemsLayout();
}

LineItemAddRow::LineItemAddRow(const QString& label, QWidget* parent) : PressArea(parent) {
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(10);
  _icon = new AppIconView(AppIcon::addCircle, 18);
  row->addWidget(_icon);
  _label = makeLabel(label, LabelStyle(13, QFont::DemiBold));
  row->addWidget(_label);
  row->addStretch(1);
  // Uses `_icon` and `_label`, so it can only run once both exist.
  _colour();
}

void LineItemAddRow::_colour() {
  const QColor colour = isEnabled() ? ColorsConfig::dynamicPrimary() : ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.4);
  _icon->setColor(colour);
  setLabelColor(_label, colour);
}

void LineItemAddRow::changeEvent(QEvent* event) {
  PressArea::changeEvent(event);
  // The colours are set on the children rather than read while painting, so a change of the
  // enabled state has to push them again.
  if (event->type() == QEvent::EnabledChange) _colour();
}

void LineItemAddRow::paintEvent(QPaintEvent* event) {
  PressArea::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width(), 1), ColorsConfig::dynamicBorder());
  if (isEnabled() && (underMouse() || isDown())) {
    // Starts one pixel down so that the tint does not lie over the top line.
    painter.fillRect(rect().adjusted(0, 1, 0, 0), ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.05));
  }
}

}  // namespace tavoro
