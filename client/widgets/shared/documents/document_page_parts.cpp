/*
 * Makes the parts of a document page: small factories return ready-styled labels, totals, parties
 * and cards, and DocumentItemsTable paints its rows itself. Sizes pass through docFont(), so text
 * is measured and drawn with the same fonts. In the table, _rowHeights() is the shared source of
 * geometry: heightForWidth() adds its values up for the layout, while rowRect() and paintEvent()
 * walk down them. A change to what a row draws therefore has to be matched in _rowHeight().
 */
#include "widgets/shared/documents/document_page_parts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

#include "app/config/colors_config.h"

namespace tavoro {

namespace {

// Fractional pixel sizes (12.5, 13.5) through the point size at the screen's logical resolution.
QFont docFont(double px, int weight, double letterSpacing = 0) {
  QFont font = QGuiApplication::font();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  // QFont::setPixelSize() takes whole pixels only, hence the points: at 96 dpi, 12.5 px becomes
  // 12.5 * 72 / 96 = 9.375 pt. The 96 above also serves when there is no screen.
  font.setPointSizeF(px * 72.0 / dpi);
  font.setWeight(QFont::Weight(weight));
  if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

QLabel* docLabel(const QString& text, const QFont& font, const QColor& color, Qt::Alignment align,
                 QWidget* parent, bool wrap = false) {
  auto* label = new QLabel(text, parent);
  // Shows names and notes that contain markup characters literally, where the default would guess
  // at rich text.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setAlignment(align | Qt::AlignTop);
  label->setWordWrap(wrap);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

constexpr int kDocRowPad = 8;
const QColor kDocReturnedOrange(0xFF, 0x98, 0x00);

}  // namespace

QLabel* DocumentPageParts::text(const QString& text, double px, int weight, const QColor& color, QWidget* parent) {
  return docLabel(text, docFont(px, weight), color, Qt::AlignLeft, parent, true);
}

QLabel* DocumentPageParts::caption(const QString& text, QWidget* parent) {
  return docLabel(text.toUpper(), docFont(10, 700, 1.1), ColorsConfig::dynamicTextSecondary(),
                  Qt::AlignLeft, parent);
}

QLabel* DocumentPageParts::metaLine(const DocumentMetaLine& line, QWidget* parent) {
  QLabel* label = docLabel(line.label + QStringLiteral(": ") + line.value, docFont(12, 400),
                           ColorsConfig::dynamicTextSecondary(), Qt::AlignRight, parent);
  // The name is derived from the label: "Due Date" gives document_meta_due_date. Two lines with
  // the same label share a name.
  label->setObjectName(QStringLiteral("document_meta_") + line.label.toLower().replace(u' ', u'_'));
  return label;
}

QVBoxLayout* DocumentPageParts::metaColumn(const std::vector<DocumentMetaLine>& lines, QWidget* parent) {
  auto* meta = new QVBoxLayout;
  meta->setSpacing(2);
  for (const DocumentMetaLine& line : lines) meta->addWidget(metaLine(line, parent));
  // Keeps the lines together at the top when the neighbouring column is taller.
  meta->addStretch(1);
  return meta;
}

// A strong row has a bold label and a 17 px value in the primary colour, others a regular label
// and 12.5 px. The value's weight comes from the row itself and does not depend on strong. The
// label's stretch pushes the value to the right edge.
QWidget* DocumentPageParts::totalsRow(const DocumentTotalsRow& row, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("document_total_") + row.label.toLower().replace(u' ', u'_'));
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 2, 0, 2);
  const QColor main = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  layout->addWidget(docLabel(row.label, docFont(12, row.strong ? 700 : 400), row.strong ? main : secondary,
                             Qt::AlignLeft, box), 1);
  QLabel* value = docLabel(row.value, docFont(row.strong ? 17 : 12.5, row.valueWeight),
                           row.strong ? ColorsConfig::dynamicPrimary() : main, Qt::AlignRight, box);
  value->setObjectName(QStringLiteral("value"));
  layout->addWidget(value);
  return box;
}

QWidget* DocumentPageParts::totalsBlock(const std::vector<DocumentTotalsRow>& rows, QWidget* parent) {
  auto* block = new QWidget(parent);
  block->setObjectName(QStringLiteral("document_totals"));
  block->setFixedWidth(280);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (const DocumentTotalsRow& row : rows) {
    // The order is extra space, then for a strong row the rule and 6 px, then the row, so the
    // space lies above the rule. The cast drops any fraction of a pixel.
    if (row.spaceBefore > 0) layout->addSpacing(int(row.spaceBefore));
    if (row.strong) {
      layout->addWidget(rule(block));
      layout->addSpacing(6);
    }
    layout->addWidget(totalsRow(row, block));
  }
  return block;
}

QWidget* DocumentPageParts::party(const QString& captionText, const QString& value, bool alignEnd,
                                  QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("document_party_") + captionText.toLower().replace(u' ', u'_'));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  const Qt::Alignment align = alignEnd ? Qt::AlignRight : Qt::AlignLeft;
  QLabel* head = caption(captionText, box);
  // caption() aligns left, so the side is set again here; setAlignment() replaces all flags, which
  // is why the top flag is repeated.
  head->setAlignment(align | Qt::AlignTop);
  layout->addWidget(head);
  QLabel* text = docLabel(value, docFont(13.5, 600), ColorsConfig::dynamicTextPrimary(), align, box, true);
  text->setObjectName(QStringLiteral("value"));
  layout->addWidget(text);
  return box;
}

QWidget* DocumentPageParts::rule(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
  line->setPalette(palette);
  return line;
}

QFrame* DocumentPageParts::card(QWidget* content, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("document_card"));
  // The selector names the card because QLabel is a QFrame too: a plain QFrame rule would draw a
  // border round the labels inside. HexArgb keeps the alpha of the theme colours.
  frame->setStyleSheet(QStringLiteral("QFrame#document_card { background: %1; border: 1px solid %2; "
                                      "border-radius: 14px; }")
                           .arg(ColorsConfig::dynamicSurface().name(QColor::HexArgb),
                                ColorsConfig::dynamicBorder().name(QColor::HexArgb)));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(32, 28, 32, 32);
  layout->addWidget(content);
  return frame;
}

// ---- DocumentItemsTable ---------------------------------------------------------------------

DocumentItemsTable::DocumentItemsTable(std::vector<Column> columns, std::vector<Row> rows,
                                       QString emptyText, QWidget* parent)
    : QWidget(parent), _columns(std::move(columns)), _rows(std::move(rows)), _emptyText(std::move(emptyText)) {
  setObjectName(QStringLiteral("document_items"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Makes layouts ask heightForWidth(), as the table grows taller when narrower names wrap.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setMinimumWidth(360);
}

// The name column gets what the figure columns leave, but at least 40: at width 640 with columns
// of 300 in all it is 340, and with columns of 620 it is 40 instead of 20.
int DocumentItemsTable::_nameWidth(int width) const {
  int fixed = 0;
  for (const Column& c : _columns) fixed += c.width;
  return std::max(40, width - fixed);
}

// Uses the font that paintEvent() sets for the header; paintEvent() subtracts the padding again to
// get the text height.
int DocumentItemsTable::_headerHeight() const {
  return kDocRowPad * 2 + int(std::ceil(QFontMetricsF(docFont(10, 700, 0.8)).height()));
}

namespace {

// A text's extent on its own lines, however wide they are.
QSizeF docUnwrappedSize(const QFont& font, const QString& text) {
  // The box is so wide that lines break just at the text's own line breaks.
  return QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextWordWrap, text).size();
}

// The name's height in at most `maxLines` lines (0: no limit) of `width`. `unwrapped` (may be
// null) is the text's extent on its own lines: narrower than `width` by more than a line's height,
// the text keeps those lines there and is not laid out again.
double docWrappedHeight(const QFont& font, const QString& text, double width, int maxLines,
                        const QSizeF* unwrapped = nullptr) {
  const QFontMetricsF metrics(font);
  double height = unwrapped && unwrapped->width() + metrics.height() <= width
                      ? unwrapped->height()
                      : metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
  // With a line spacing of 15, a limit of two lines cuts a height of 60 to 30. The last step gives
  // an empty text one line's height.
  if (maxLines > 0) height = std::min(height, metrics.lineSpacing() * maxLines);
  return std::max(height, metrics.height());
}

}  // namespace

// Adds up the one-pixel rule, the padding above and below, and the taller of the name block and
// the figures. A 17 px name with a 14 px detail line gives 1 + 16 + 31 = 48. The detail counts as
// one line because it is drawn elided, while notes wrap without a limit.
int DocumentItemsTable::_rowHeight(const Row& row, const Unwrapped& unwrapped, int nameWidth) const {
  double name = docWrappedHeight(docFont(13, 600), row.name, nameWidth, row.nameElided ? 2 : 0, &unwrapped.name);
  const QFontMetricsF small(docFont(11, 400));
  if (!row.detail.isEmpty()) name += small.lineSpacing();
  if (!row.notes.isEmpty()) name += docWrappedHeight(docFont(11, 400), row.notes, nameWidth, 0, &unwrapped.notes);
  const double figures = QFontMetricsF(docFont(12.5, 500)).lineSpacing();
  return 1 + kDocRowPad * 2 + int(std::ceil(std::max(name, figures)));
}

// Returns a reference into _measured, so use it before the next call: a new width can add or drop
// entries and invalidate it. The font is part of the key because docFont() follows the application
// font and the screen's resolution.
const std::vector<int>& DocumentItemsTable::_rowHeights(int nameWidth) const {
  const QFont font = docFont(13, 600);
  for (const MeasuredHeights& measured : _measured)
    if (measured.nameWidth == nameWidth && measured.font == font) return measured.heights;
  // These extents do not depend on the width, so one measurement serves all widths until the font
  // or the number of rows changes.
  if (_unwrapped.size() != _rows.size() || _unwrappedFont != font) {
    _unwrapped.clear();
    _unwrapped.reserve(_rows.size());
    const QFont small = docFont(11, 400);
    for (const Row& row : _rows)
      _unwrapped.push_back({docUnwrappedSize(font, row.name), row.notes.isEmpty() ? QSizeF() : docUnwrappedSize(small, row.notes)});
    _unwrappedFont = font;
  }
  // One layout asks at its width, the size hint's and the widths its minimum and maximum try.
  if (_measured.size() >= 8) _measured.erase(_measured.begin());
  MeasuredHeights& measured = _measured.emplace_back(MeasuredHeights{nameWidth, font, {}});
  measured.heights.reserve(_rows.size());
  for (std::size_t i = 0; i < _rows.size(); ++i) measured.heights.push_back(_rowHeight(_rows[i], _unwrapped[i], nameWidth));
  return measured.heights;
}

int DocumentItemsTable::heightForWidth(int width) const {
  int height = _headerHeight();
  // An empty table is the header, the rule, and one line of text with 16 above and below;
  // paintEvent() places the text by the same figures.
  if (_rows.empty()) return height + 1 + 16 * 2 + int(std::ceil(QFontMetricsF(docFont(12.5, 400)).height()));
  for (int h : _rowHeights(_nameWidth(width))) height += h;
  return height;
}

QSize DocumentItemsTable::sizeHint() const { return {640, heightForWidth(640)}; }

// The rectangle includes the row's rule and padding and holds for the current width. An index out
// of range gives a null rectangle.
QRect DocumentItemsTable::rowRect(int index) const {
  if (index < 0 || index >= int(_rows.size())) return {};
  const std::vector<int>& heights = _rowHeights(_nameWidth(width()));
  int y = _headerHeight();
  for (int i = 0; i < index; ++i) y += heights[std::size_t(i)];
  return {0, y, width(), heights[std::size_t(index)]};
}

void DocumentItemsTable::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QColor main = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const QColor border = ColorsConfig::dynamicBorder();
  const int nameWidth = _nameWidth(width());

  // Header.
  painter.setFont(docFont(10, 700, 0.8));
  painter.setPen(secondary);
  const int headerTextHeight = _headerHeight() - 2 * kDocRowPad;
  // The figure columns start where the name column ends; the rows reset x to the same value, which
  // keeps titles above their figures.
  int x = nameWidth;
  painter.drawText(QRect(0, kDocRowPad, nameWidth, headerTextHeight), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Item").toUpper());
  for (const Column& column : _columns) {
    painter.drawText(QRect(x, kDocRowPad, column.width, headerTextHeight), Qt::AlignRight | Qt::AlignTop,
                     column.title.toUpper());
    x += column.width;
  }

  int y = _headerHeight();
  if (_rows.empty()) {
    painter.fillRect(QRect(0, y, width(), 1), border);
    painter.setFont(docFont(12.5, 400));
    painter.setPen(secondary);
    painter.drawText(QRect(0, y + 1 + 16, width(), height()), Qt::AlignLeft | Qt::AlignTop, _emptyText);
    return;
  }
  // Stays valid through the loop because nothing in it calls _rowHeights() again.
  const std::vector<int>& heights = _rowHeights(nameWidth);
  const QFont pillFont = docFont(9, 700);
  const QFont smallFont = docFont(11, 400);
  const QFont figureFont = docFont(12.5, 500);
  const QFont amountFont = docFont(12.5, 600);
  // A name wrapped narrower than it was measured may run into the row below: a row above the
  // exposed part by less than its own height is drawn too.
  const int exposedTop = event->rect().top();
  const int exposedBottom = event->rect().bottom();
  for (std::size_t r = 0; r < _rows.size() && y <= exposedBottom; ++r) {
    const Row& row = _rows[r];
    const int h = heights[r];
    // A row at y = 100 with height 40 ends at 140 but is skipped just when the exposed part starts
    // at 180 or lower. Skipped rows still move y on.
    if (y + 2 * h <= exposedTop) {
      y += h;
      continue;
    }
    painter.fillRect(QRect(0, y, width(), 1), border);
    const int top = y + 1 + kDocRowPad;
    // Name, at most two lines when asked, cut with an ellipsis.
    QFont nameFont = docFont(13, 600);
    nameFont.setStrikeOut(row.returned);
    const QFontMetricsF nameMetrics(nameFont);
    QString name = row.name;
    double pillWidth = 0;
    // The pill needs its text plus 12 of inner padding and a gap of 8. With a text of 50 and a
    // name column of 200, the name keeps 200 - 12 - 70 = 118.
    if (row.returned) pillWidth = QFontMetricsF(pillFont).horizontalAdvance(QStringLiteral("RETURNED")) + 12 + 8;
    const double nameArea = std::max(20.0, nameWidth - 12 - pillWidth);
    const double nameHeight = docWrappedHeight(nameFont, name, nameArea, row.nameElided ? 2 : 0);
    // The full wrapped height exceeds the capped one just when lines were cut off; the 0.5 absorbs
    // rounding, so a name that fits in two lines is left alone.
    if (row.nameElided && nameMetrics.boundingRect(QRectF(0, 0, nameArea, 1e6), Qt::TextWordWrap, name).height() >
                              nameHeight + 0.5) {
      // Keep the first line whole and elide the second.
      QTextLayout layout(name, nameFont);
      layout.beginLayout();
      QTextLine first = layout.createLine();
      first.setLineWidth(nameArea);
      layout.endLayout();
      const QString rest = name.mid(first.textLength());
      name = name.left(first.textLength()) + u'\n' + nameMetrics.elidedText(rest, Qt::ElideRight, nameArea);
    }
    painter.setFont(nameFont);
    painter.setPen(row.returned ? secondary : main);
    // The extent of the drawn text gives its right edge, so the pill follows the widest line and
    // not the edge of the name area.
    const QRectF drawn = painter.boundingRect(QRectF(0, top, nameArea, nameHeight), Qt::TextWordWrap, name);
    painter.drawText(QRectF(0, top, nameArea, nameHeight), Qt::TextWordWrap, name);
    if (row.returned) {
      const QFontMetricsF pm(pillFont);
      const QRectF pill(drawn.right() + 8, top + 1, pm.horizontalAdvance(QStringLiteral("RETURNED")) + 12,
                        pm.height() + 4);
      painter.setPen(QPen(ColorsConfig::withAlpha(kDocReturnedOrange, 0.4), 1));
      painter.setBrush(ColorsConfig::withAlpha(kDocReturnedOrange, 0.1));
      painter.drawRoundedRect(pill, 14, 14);
      painter.setFont(pillFont);
      painter.setPen(kDocReturnedOrange);
      painter.drawText(pill, Qt::AlignCenter, QStringLiteral("RETURNED"));
    }
    // Runs down the name column as each part is drawn, with the same line spacing that
    // _rowHeight() adds for the detail.
    double sub = top + nameHeight;
    painter.setFont(smallFont);
    painter.setPen(secondary);
    if (!row.detail.isEmpty()) {
      const QFontMetricsF sm(smallFont);
      painter.drawText(QRectF(0, sub, nameWidth - 12, sm.lineSpacing()), Qt::AlignLeft | Qt::AlignTop,
                       sm.elidedText(row.detail, Qt::ElideRight, nameWidth - 12));
      sub += sm.lineSpacing();
    }
    if (!row.notes.isEmpty()) {
      painter.drawText(QRectF(0, sub, nameWidth - 12, 1e6), Qt::TextWordWrap, row.notes);
    }
    // Figures.
    x = nameWidth;
    // Stops at the shorter of the two lists: missing cells stay blank and extra ones are not
    // drawn.
    for (std::size_t i = 0; i < _columns.size() && i < row.cells.size(); ++i) {
      // The last column is set heavier as the amount, but just from three columns on: with three
      // it is index 2, with two there is none.
      const bool isAmount = i + 1 == _columns.size() && _columns.size() > 2;
      painter.setFont(isAmount ? amountFont : figureFont);
      // secondaryCells may be shorter than cells, and a missing entry counts as false. A returned
      // row is muted throughout.
      const bool second = row.returned || (i < row.secondaryCells.size() && row.secondaryCells[i]);
      painter.setPen(second ? secondary : main);
      painter.drawText(QRect(x, top, _columns[i].width, h), Qt::AlignRight | Qt::AlignTop, row.cells[i]);
      x += _columns[i].width;
    }
    y += h;
  }
}

}  // namespace tavoro
