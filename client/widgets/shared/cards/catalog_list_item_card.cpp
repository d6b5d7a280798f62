/*
 * Lays out and paints one catalog list row: an image or icon tile, a column of texts, chips, a
 * ribbon and a border, with room for an expanded area below. Data and the sizes of embedded child
 * widgets go through `layout()`, which gives rectangles, then `prepare()`, which elides the texts
 * into them, then `paint()`, which draws in back-to-front order. The widget keeps the data, the
 * loaded picture and the child widgets, and runs that path again for its paint events. The same
 * layout also places the children and decides what a click hit, so drawing and hit testing agree.
 * Fonts and colours are held in the painter and need `refresh()` when the theme or the window
 * changes.
 */
#include "widgets/shared/cards/catalog_list_item_card.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/layout/app_layout.h"
#include "app/services/network_image_loader.h"
#include "shared/constants/list_card_text.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/status_ribbon.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QUrl>
#include <QVariantAnimation>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tavoro {

namespace {

using L = CatalogListItemCardLayout;

// Multiplied by the title's pixel size and rounded up to get the height of one title line.
constexpr double kTitleLineHeight = 1.25;
constexpr int kLeadingIconSize = 28;
constexpr int kTrailingIconSize = 22;
// The dot and its gap take 14 px off the left of the status label's room, in measuring, eliding
// and bones alike.
constexpr int kOnlineDot = 8;
constexpr int kOnlineDotGap = 6;
constexpr int kMetaGap = 8;
constexpr int kChipPaddingX = 8;
constexpr int kSkeletonChipWidth = 64;
constexpr int kSkeletonChipHeight = 20;

// The family comes from the application font. The size is set in pixels, so text keeps its
// proportion to the card's pixel constants whatever the font's point size was.
QFont cardFont(int pixelSize, QFont::Weight weight) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// Blank text counts as absent. A true result also means the optional holds a value, so callers may
// dereference it.
bool shown(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

// The title's lines: one elided line, or up to `maxLines` wrapped lines with the last one elided.
QStringList titleLinesFor(const QFont& font, const QString& title, qreal width, int maxLines) {
  // The result has at least one entry on every path, even for an empty title or no width, so the
  // title block is never zero lines high.
  const QFontMetricsF metrics(font);
  if (width <= 0) return {QString()};
  if (maxLines <= 1) return {metrics.elidedText(title, Qt::ElideRight, width)};
  QTextLayout layout(title, font);
  QTextOption option;
  // Breaking inside a word is the fallback, so a long code without spaces still wraps instead of
  // running past the width.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last permitted line takes all the text that remains from its start, not just what fits,
    // so the ellipsis shows that something was cut. With `maxLines` 2 this happens when one line
    // is already stored. `simplified()` turns line breaks in the rest into single spaces, because
    // the result is drawn as one line.
    if (lines.size() == maxLines - 1) {
      lines << metrics.elidedText(title.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    lines << title.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  if (lines.isEmpty()) lines << QString();
  return lines;
}

// Icons painted once per kind, size, colour and device ratio.
const QPixmap& cachedIcon(AppIcon icon, int size, const QColor& color, qreal ratio) {
  static QHash<quint64, QPixmap> cache;
  // The key packs colour in the top 32 bits, then 12 bits of icon, 10 of size and 10 of ratio
  // times 100. A ratio of 1.5 is stored as 150; sizes up to 1023 and ratios up to 10.23 fit
  // without wrapping into another entry's key.
  const quint64 key = (quint64(color.rgba()) << 32) | (quint64(int(icon)) & 0xFFF) << 20 |
                      (quint64(size) & 0x3FF) << 10 | (quint64(qRound(ratio * 100)) & 0x3FF);
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  // The whole cache is dropped when it grows past the limit. Clearing or inserting can invalidate
  // earlier references, so a returned reference must be used before the next call.
  if (cache.size() > 256) cache.clear();
  return *cache.insert(key, AppIcons::pixmap(icon, size, color, ratio));
}

// The icon is centred in the box. Dividing the pixmap's size by its own ratio turns device pixels
// into logical ones: a 56 px pixmap at ratio 2 is drawn 28 wide.
void drawIcon(QPainter& painter, AppIcon icon, int size, const QColor& color, const QRectF& box, qreal ratio) {
  const QPixmap& pixmap = cachedIcon(icon, size, color, ratio);
  const QSizeF drawn = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
  painter.drawPixmap(QPointF(box.center().x() - drawn.width() / 2, box.center().y() - drawn.height() / 2), pixmap);
}

CatalogListItemPreparedCard::Text textLine(QString text, const QRectF& rect, Qt::Alignment alignment) {
  return {std::move(text), rect, alignment};
}

// Pen and font are the caller's job; the text was already cut to its rectangle in `prepare()`,
// apart from chip labels, whose rectangles are sized to fit them.
void drawLine(QPainter& painter, const CatalogListItemPreparedCard::Text& line) {
  painter.drawText(line.rect, line.alignment | Qt::TextSingleLine, line.text);
}

// The painter maps the origin to a whole device pixel at `ratio`: a pre-rendered part drawn there
// lands pixel for pixel.
bool onWholeDevicePixels(const QPainter& painter, qreal ratio) {
  // The device transform includes the screen's scale, so its factors are compared with the ratio
  // itself. Rotation, shear or an extra zoom fail the test. At ratio 1.5 a row at y 80 starts at
  // device pixel 120 and passes, while one at y 81 starts at 121.5 and does not, so it is painted
  // directly.
  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale || !qFuzzyCompare(t.m11(), ratio) || !qFuzzyCompare(t.m22(), ratio))
    return false;
  const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
  return whole(t.dx()) && whole(t.dy());
}

// One counter serves every painter, so two refreshes don't share a number even when they belong to
// different painters. The first value is 1, which leaves 0 free.
quint64 nextPainterGeneration() {
  static std::atomic<quint64> counter{0};
  return ++counter;
}

// Both caches are emptied completely on reaching their limit; there is no eviction by age.
constexpr qsizetype kChromeCacheSize = 32;
constexpr qsizetype kPictureCacheSize = 64;

}  // namespace

// The height depends on the permitted number of lines, not on how many the title needs, so rows
// with the same setting are equally high. Two lines and three lines get the same extra.
int CatalogListItemCardLayout::bodyHeightFor(int titleMaxLines) {
  return bodyHeight + (titleMaxLines >= 2 ? tallTitleExtra : 0);
}

int CatalogListItemCardLayout::rowHeightFor(int titleMaxLines) { return bodyHeightFor(titleMaxLines) + 2 * marginY; }

// A ribbon changes the space kept free at the right, so the text column ends before it.
int CatalogListItemCardLayout::rightInsetFor(bool hasRibbon) { return hasRibbon ? ribbonInset : inset; }

CatalogListItemCardPainter::CatalogListItemCardPainter(QSizeF windowSize) { refresh(windowSize); }

// Call this again after a theme or window size change: fonts and colours are stored here, and a
// repaint alone would reuse the old ones. The chrome pictures are dropped because they contain the
// old colours; the cropped product pictures contain none and stay.
void CatalogListItemCardPainter::refresh(QSizeF windowSize) {
  _title = cardFont(ListCardText::title(windowSize), ListCardText::titleWeight(windowSize));
  _subtitle = cardFont(12, QFont::Medium);
  _secondSubtitle = cardFont(11, QFont::Normal);
  _amount = cardFont(13, QFont::Bold);
  _meta = cardFont(12, QFont::DemiBold);
  _chip = cardFont(11, QFont::DemiBold);
  _colours = coloursFor(kit::isDark());
  // `prepare()` stamps this number on its cards. A card with an older number had its texts
  // measured with earlier fonts.
  _generation = nextPainterGeneration();
  _chromeCache.clear();
}

// The values are matched to fields by position, so their order here must follow the struct's
// declaration.
CatalogListItemCardPainter::Colours CatalogListItemCardPainter::coloursFor(bool dark) {
  return Colours{QColor::fromRgba(dark ? 0xFFE0E0E0 : 0xFF1F2933), QColor::fromRgba(dark ? 0xFF9E9E9E : 0xFF6B7280),
                 QColor::fromRgba(dark ? 0xFF2D2D2D : 0xFFE2E8F0), QColor::fromRgba(dark ? 0xFF1E1E1E : 0xFFFFFFFF),
                 ColorsConfig::dynamicPrimary()};
}

// Rounding up keeps lines on whole pixels: a 15 px title gives 18.75, so 19. Layout, prepared
// texts and skeleton bones all step by this value and must keep doing so to line up.
int CatalogListItemCardPainter::titleLineHeight() const {
  return int(std::ceil(_title.pixelSize() * kTitleLineHeight));
}

// Builds one comma-separated description in a fixed reading order. Blank parts are skipped so no
// empty commas appear, and chips that are skeleton bones are left out because they show no label.
QString catalogCardAccessibleText(const CatalogListItemCardData& card) {
  QStringList parts;
  const auto add = [&parts](const QString& text) {
    if (!text.trimmed().isEmpty()) parts << text.trimmed();
  };
  add(card.title);
  if (card.leadingTitleChip && !card.leadingTitleChip->bone) add(card.leadingTitleChip->label);
  if (card.titleChip && !card.titleChip->bone) add(card.titleChip->label);
  if (card.subtitle) add(*card.subtitle);
  if (card.secondSubtitle) add(*card.secondSubtitle);
  if (card.amount) add(*card.amount);
  if (card.onlineStatus) add(card.onlineStatus->label);
  if (card.meta) add(*card.meta);
  if (card.ribbon) add(card.ribbon->label);
  return parts.join(QStringLiteral(", "));
}

// Without an explicit seed the title is used, so the placeholder colour depends on the product
// rather than on its place in the list.
QString CatalogListItemCardPainter::tileSeed(const CatalogListItemCardData& data) {
  return data.imageSeed.value_or(data.title);
}

QColor CatalogListItemCardPainter::accentOf(const CatalogListItemCardData& data) {
  return data.accentColor.value_or(ColorsConfig::dynamicPrimary());
}

// Works from the right edge inwards first, because the trailing button and the chevron decide how
// wide the text column is, then fills that column from the top, and last pins the footer to its
// bottom. The rectangles are in the coordinates of `outer`. An optional rectangle left unset means
// that part is not shown, and painting and placing rely on that.
CatalogListItemCardLayout CatalogListItemCardPainter::layout(const CatalogListItemCardData& data, const QRectF& outer,
                                                             const CatalogListItemCardSlots& parts) const {
  L out;
  out.surface = outer.adjusted(L::marginX, L::marginY, -L::marginX, -L::marginY);
  // The body's height comes from the line limit and not from `outer`, so when the row grows for
  // expanded content the tile and the texts stay where they were and the surface alone gets
  // taller.
  out.body = QRectF(out.surface.left(), out.surface.top(), out.surface.width(), L::bodyHeightFor(data.titleMaxLines));
  out.tile = QRectF(out.body.left(), out.body.top(), L::tileWidth, out.body.height());

  // The right end: the trailing button 4 from the edge, the chevron before it (12 from the edge
  // without a button).
  qreal right = out.body.right();
  // A real child widget takes precedence over the painted icon. Its width is used as given, while
  // the height stays the fixed button side.
  const qreal trailingWidth = parts.trailingWidth > 0 ? parts.trailingWidth
                              : data.trailingIcon ? L::trailingButtonSide : 0;
  if (trailingWidth > 0) {
    out.trailing = QRectF(right - L::trailingButtonEdge - trailingWidth,
                          out.body.center().y() - L::trailingButtonSide / 2.0, trailingWidth, L::trailingButtonSide);
    right = out.trailing->left();
  }
  if (parts.chevronWidth > 0) {
    // The edge distance applies to the chevron when it is the outermost part; next to a button it
    // touches the button's left side.
    if (!out.trailing) right -= L::chevronEdge;
    out.chevron = QRectF(right - parts.chevronWidth, out.body.center().y() - parts.chevronWidth / 2,
                         parts.chevronWidth, parts.chevronWidth);
    right = out.chevron->left();
  }
  const qreal left = out.tile.right() + L::inset;
  out.text = QRectF(left, out.body.top() + L::inset,
                    std::max<qreal>(0, right - L::rightInsetFor(data.ribbon.has_value()) - left),
                    out.body.height() - 2 * L::inset);

  // Title row: the title, then 8 px and the element (after the leading chip and 8 px when there is one).
  const auto chipSize = [this](const CatalogListItemCardChip& chip) {
    // A bone has no label to measure, so it gets a fixed 64 by 20. A real chip with a 40 px label
    // is 56 wide: 8 px of padding on each side.
    return chip.bone ? QSizeF(kSkeletonChipWidth, kSkeletonChipHeight)
                     : QSizeF(kit::textWidth(_chip, chip.label) + 2 * kChipPaddingX, QFontMetricsF(_chip).height() + 4);
  };
  qreal titleWidth = out.text.width();
  QSizeF element;
  // An embedded widget replaces the data's chip here, and further down it also suppresses the
  // leading chip.
  if (parts.titleElementWidth > 0) {
    element = QSizeF(parts.titleElementWidth, parts.titleElementHeight);
  } else if (data.titleChip) {
    element = chipSize(*data.titleChip);
  }
  if (element.width() > 0) {
    // The element ends at the right edge of the text column. With a column of 200 and an element
    // of 50 the title keeps 142 and the element starts at 150, after the 8 px gap.
    titleWidth = std::max<qreal>(0, titleWidth - L::elementGap - element.width());
    out.titleElement = QRectF(out.text.left() + titleWidth + L::elementGap, out.text.top(), element.width(),
                              element.height());
  }
  // Takes its room from what the title has left, so it must come after the element above.
  // Continuing with 142 and a leading chip of 40: the title keeps 94, and the chip covers 102 to
  // 142, just before the gap of the element at 150.
  if (data.leadingTitleChip && parts.titleElementWidth <= 0) {
    const QSizeF leading = chipSize(*data.leadingTitleChip);
    titleWidth = std::max<qreal>(0, titleWidth - L::elementGap - leading.width());
    out.leadingTitleElement = QRectF(out.text.left() + titleWidth + L::elementGap, out.text.top(), leading.width(),
                                     leading.height());
  }
  // Room for the info icon is taken out before wrapping, so the title can't run under it. The
  // minimum of 1 keeps `titleLinesFor` on its eliding path instead of its no-width one.
  const qreal titleTextWidth = std::max<qreal>(1, titleWidth - (data.hasTitleTap ? L::infoGap + L::infoSize : 0));
  out.titleLines = titleLinesFor(_title, data.title, titleTextWidth, data.titleMaxLines);
  // The height follows the lines actually produced, so a short title in a two-line card lets the
  // subtitle move up.
  out.title = QRectF(out.text.left(), out.text.top(), titleTextWidth, out.titleLines.size() * titleLineHeight());
  // The icon stands after the title's whole room, not after its last letter, so it doesn't move
  // with the length of the title.
  if (data.hasTitleTap)
    out.info = QRectF(out.title.right() + L::infoGap, out.text.top() + 1, L::infoSize, L::infoSize);

  qreal y = out.title.bottom();
  if (shown(data.subtitle)) {
    y += 2;
    out.subtitle = QRectF(out.text.left(), y, out.text.width(), QFontMetricsF(_subtitle).height());
    y = out.subtitle->bottom();
  }
  if (shown(data.secondSubtitle)) {
    y += 2;
    out.secondSubtitle = QRectF(out.text.left(), y, out.text.width(), QFontMetricsF(_secondSubtitle).height());
  }

  const bool hasMain = data.onlineStatus.has_value() || shown(data.amount);
  const bool hasMeta = shown(data.meta);
  if (hasMain || hasMeta) {
    // Both footer texts share one height, the larger of the two fonts, so that centring them
    // vertically puts them on the same middle. The footer hangs from the bottom of the column,
    // whatever the number of subtitles above.
    const qreal height = std::max(QFontMetricsF(_amount).height(), QFontMetricsF(_meta).height());
    const qreal top = out.text.bottom() - height;
    qreal mainRight = out.text.right();
    if (hasMeta) {
      // The meta text gets its natural width first and the main text takes the rest. In a column
      // of 200, a meta of 60 starts at 140 and leaves the main text 132 after the 8 px gap. A meta
      // wider than the column is capped to it.
      const qreal metaWidth = std::min<qreal>(out.text.width(), kit::textWidth(_meta, data.meta->trimmed()));
      out.meta = QRectF(out.text.right() - metaWidth, top, metaWidth, height);
      mainRight = out.meta->left() - (hasMain ? kMetaGap : 0);
    }
    if (hasMain) out.footerMain = QRectF(out.text.left(), top, std::max<qreal>(0, mainRight - out.text.left()), height);
  }
  return out;
}

// Gives one bone per visible text line, sized from the text itself. `l` must come from `layout()`
// with the same data: a rectangle set there is taken as proof that the matching text exists.
QList<QRectF> CatalogListItemCardPainter::textRects(const CatalogListItemCardData& data,
                                                    const CatalogListItemCardLayout& l) const {
  QList<QRectF> rects;
  const QFontMetricsF title(_title);
  for (int i = 0; i < l.titleLines.size(); ++i) {
    const QRectF line(l.title.left(), l.title.top() + i * titleLineHeight(), l.title.width(), titleLineHeight());
    rects << skeleton::boneForLine(title, l.titleLines.at(i), line, Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (l.subtitle)
    rects << skeleton::boneForLine(QFontMetricsF(_subtitle), data.subtitle->trimmed(), *l.subtitle, Qt::AlignLeft | Qt::AlignVCenter);
  if (l.secondSubtitle)
    rects << skeleton::boneForLine(QFontMetricsF(_secondSubtitle), data.secondSubtitle->trimmed(), *l.secondSubtitle,
                                   Qt::AlignLeft | Qt::AlignVCenter);
  if (l.footerMain) {
    // An online status wins over an amount, and with it comes the meta font and the shift past the
    // dot. `prepare()` and `paint()` make the same choice and have to change together with this.
    const QString main = data.onlineStatus ? data.onlineStatus->label : data.amount->trimmed();
    const QRectF room = data.onlineStatus ? l.footerMain->adjusted(kOnlineDot + kOnlineDotGap, 0, 0, 0) : *l.footerMain;
    rects << skeleton::boneForLine(QFontMetricsF(data.onlineStatus ? _meta : _amount), main, room,
                                   Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (l.meta)
    rects << skeleton::boneForLine(QFontMetricsF(_meta), data.meta->trimmed(), *l.meta, Qt::AlignLeft | Qt::AlignVCenter);
  return rects;
}

// Does the measuring and eliding once, so a prepared card can be painted many times without
// repeating it. Everything is placed relative to (0, 0); `paint()` moves it to the row's position.
CatalogListItemPreparedCard CatalogListItemCardPainter::prepare(CatalogListItemCardData data, QSizeF size,
                                                               const CatalogListItemCardSlots& parts) const {
  CatalogListItemPreparedCard card;
  card.layout = layout(data, QRectF(QPointF(0, 0), size), parts);
  card.parts = parts;
  card.size = size;
  card.generation = _generation;
  const L& l = card.layout;
  constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  for (int i = 0; i < l.titleLines.size(); ++i)
    card.titleLines << textLine(l.titleLines.at(i),
                                  QRectF(l.title.left(), l.title.top() + i * titleLineHeight(), l.title.width(),
                                         titleLineHeight()),
                                  left);
  if (l.subtitle)
    card.subtitle = textLine(
        QFontMetricsF(_subtitle).elidedText(data.subtitle->trimmed(), Qt::ElideRight, l.subtitle->width()),
        *l.subtitle, left);
  if (l.secondSubtitle)
    card.secondSubtitle = textLine(QFontMetricsF(_secondSubtitle)
                                         .elidedText(data.secondSubtitle->trimmed(), Qt::ElideRight,
                                                     l.secondSubtitle->width()),
                                     *l.secondSubtitle, left);
  // The label's room starts after the dot, so eliding must use that smaller width, or the end of a
  // long label would reach into the meta text.
  if (l.footerMain && data.onlineStatus) {
    const QRectF room = l.footerMain->adjusted(kOnlineDot + kOnlineDotGap, 0, 0, 0);
    card.footerMain =
        textLine(QFontMetricsF(_meta).elidedText(data.onlineStatus->label, Qt::ElideRight, room.width()),
                   room, left);
  } else if (l.footerMain) {
    card.footerMain = textLine(
        QFontMetricsF(_amount).elidedText(data.amount->trimmed(), Qt::ElideRight, l.footerMain->width()),
        *l.footerMain, left);
  }
  if (l.meta)
    card.meta = textLine(QFontMetricsF(_meta).elidedText(data.meta->trimmed(), Qt::ElideRight, l.meta->width()),
                           *l.meta, left);
  // A bone keeps its text unset, which is how `paint()` knows to draw the shape alone. With an
  // embedded widget in this place there is nothing to paint.
  if (l.titleElement && data.titleChip && !data.titleChip->bone && parts.titleElementWidth <= 0)
    card.chip = textLine(data.titleChip->label, *l.titleElement, Qt::AlignCenter);
  if (l.leadingTitleElement && !data.leadingTitleChip->bone)
    card.leadingChip = textLine(data.leadingTitleChip->label, *l.leadingTitleElement, Qt::AlignCenter);
  if (data.imageUrl) {
    card.pictureUrl = QUrl(data.imageUrl->trimmed());
    card.tileColour = ProductThumbnail::backgroundFor(QVariant(tileSeed(data)), data.title);
  }
  // Moving comes last because the lines above still read from `data`.
  card.data = std::move(data);
  return card;
}

// Prepares the card anew on each call. For data that seldom changes, keeping a prepared card and
// using the other overload avoids that cost.
void CatalogListItemCardPainter::paint(QPainter& painter, const QRectF& outer, const CatalogListItemCardData& data,
                                       const Frame& frame, const CatalogListItemCardSlots& parts) const {
  paint(painter, outer, prepare(data, outer.size(), parts), frame);
}

// Light mode: the soft 0x140D1B2A shadow below the card, faded out within the row's margin (a row
// paints only its own rect, so the shadow may not reach into the next one); the card's fill; a
// plain tile as a rounded fill whose right corners the card's own fill covers again (clipping to
// a path costs too much of a frame).
void CatalogListItemCardPainter::_paintSurface(QPainter& painter, const L& l, bool dark,
                                               const std::optional<QColor>& tile) const {
  if (!dark) {
    painter.setPen(Qt::NoPen);
    // Four overlapping layers, each one pixel lower and half a pixel wider per side than the one
    // before. Each has alpha 5 (0x14 is 20, divided by 4), so the tint is strongest where all four
    // overlap and fades towards the outermost, 4 px down.
    for (int step = 1; step <= 4; ++step) {
      painter.setBrush(QColor(0x0D, 0x1B, 0x2A, 0x14 / 4));
      painter.drawRoundedRect(l.surface.translated(0, step).adjusted(-step / 2.0, 0, step / 2.0, 0), L::radius,
                              L::radius);
    }
  }
  QPainterPath surface;
  surface.addRoundedRect(l.surface, L::radius, L::radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(_colours.fill);
  painter.drawPath(surface);
  // The rounded tile is drawn one radius too wide, so its right corners fall outside the tile's
  // real area; the rectangle after it paints that strip back in the card's fill. The order
  // matters: swapped, the strip would stay in the tile's colour.
  if (tile) {
    painter.setBrush(*tile);
    painter.drawRoundedRect(l.tile.adjusted(0, 0, L::radius, 0), L::radius, L::radius);
    painter.setBrush(_colours.fill);
    painter.drawRect(QRectF(l.tile.right(), l.tile.top(), L::radius, l.tile.height()));
  }
}

void CatalogListItemCardPainter::_paintBorder(QPainter& painter, const L& l) const {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(_colours.border, 1));
  // A 1 px pen is centred on its path, so the half-pixel inset makes the line cover one whole
  // pixel inside the surface instead of blurring across two.
  painter.drawRoundedRect(l.surface.adjusted(0.5, 0.5, -0.5, -0.5), L::radius, L::radius);
}

// Returns either the lower layer (shadow, fill, plain tile) or the border, as `key.overlay` says.
// What is drawn must be fully described by the key: a new colour or size used in the drawing but
// not added to the key would bring back a stale picture. The reference holds until the next call,
// which may clear the cache.
const QPixmap& CatalogListItemCardPainter::_chrome(const ChromeKey& key, const L& l, qreal ratio,
                                                   const std::optional<QColor>& tile) const {
  auto found = _chromeCache.constFind(key);
  if (found != _chromeCache.constEnd()) return *found;
  if (_chromeCache.size() >= kChromeCacheSize) _chromeCache.clear();
  // Rounding up keeps the last partial pixel: 81 logical pixels at ratio 1.25 are 101.25, so 102
  // are allocated.
  QPixmap pixmap(QSize(int(std::ceil(key.size.width() * ratio)), int(std::ceil(key.size.height() * ratio))));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is put into the cache; a pixmap should
    // not be copied while it is still being painted on.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (key.overlay) _paintBorder(p, l);
    else _paintSurface(p, l, key.dark, tile);
  }
  return *_chromeCache.insert(key, pixmap);
}

// The picture cropped to the tile (covering it, centred) and to the card's left corners, at the
// device ratio: scaled once, not on every frame.
const QPixmap& CatalogListItemCardPainter::_pictureTile(const QImage& picture, const L& l, qreal ratio) const {
  // The image's cache key identifies its pixel content, so a newly loaded picture gets its own
  // entry. Tile size and ratio are included because the crop is made for exactly one pair of them.
  const PictureKey key{picture.cacheKey(), l.tile.size().toSize(), qRound(ratio * 100)};
  auto found = _pictureCache.constFind(key);
  if (found != _pictureCache.constEnd()) return *found;
  if (_pictureCache.size() >= kPictureCacheSize) _pictureCache.clear();
  QPixmap pixmap(QSize(int(std::ceil(l.tile.width() * ratio)), int(std::ceil(l.tile.height() * ratio))));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Moves the tile's corner to the pixmap's origin, so the card's own coordinates can be used
    // below.
    p.translate(-l.tile.topLeft());
    QPainterPath surface;
    surface.addRoundedRect(l.surface, L::radius, L::radius);
    // The rounded surface shapes the left corners and the tile's rectangle then cuts the right
    // side straight. The second clip has to intersect, since replacing the first would lose the
    // corners.
    p.setClipPath(surface);
    p.setClipRect(l.tile, Qt::IntersectClip);
    const QSizeF source = picture.size();
    // The larger of the two factors fills the tile and lets the excess overhang. A 400 by 300
    // picture in an 80 by 120 tile gives 0.2 and 0.4; 0.4 makes it 160 by 120, with 40 px cut off
    // at each side. The picture must not be null, which `paint()` checks, or this would divide by
    // zero.
    const qreal scale = std::max(l.tile.width() / source.width(), l.tile.height() / source.height());
    const QSizeF drawn = source * scale;
    p.drawImage(QRectF(l.tile.center().x() - drawn.width() / 2, l.tile.center().y() - drawn.height() / 2,
                       drawn.width(), drawn.height()),
                picture);
  }
  return *_pictureCache.insert(key, pixmap);
}

// The order of drawing is the stacking order: surface, picture or icon, hover tint, texts, chips
// and icons, ribbon, border. The painter's state is restored at the end, so callers can paint
// several rows with one painter.
void CatalogListItemCardPainter::paint(QPainter& painter, const QRectF& outer, const CatalogListItemPreparedCard& card,
                                       const Frame& frame) const {
  const L& l = card.layout;
  const CatalogListItemCardData& data = card.data;
  const CatalogListItemCardSlots& parts = card.parts;
  const bool dark = kit::isDark();
  const qreal ratio = frame.devicePixelRatio;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The clip is set before the move to the row's origin because `outer` is in the caller's
  // coordinates. It intersects, so a clip the caller already set still holds.
  painter.setClipRect(outer, Qt::IntersectClip);
  // The card is laid out at the origin; whole-pixel rows keep every part on the pixels it had.
  painter.translate(outer.topLeft());

  const QColor accent = accentOf(data);
  // A URL without a loaded image doesn't count as a picture. What then fills the tile is chosen
  // below: the leading icon if the data asks for it, a faint colour while loading, or the full
  // colour with a product icon once loading has ended without an image.
  const bool picture = data.imageUrl && !frame.picture.isNull();
  // The plain tile's fill: the 8 % accent behind the leading icon, or the picture's placeholder.
  const bool iconTile = !data.imageUrl || (!picture && data.iconUntilPicture);
  std::optional<QColor> tile;
  if (iconTile) tile = ColorsConfig::withAlpha(accent, 0.08);
  else if (!picture) tile = frame.pictureLoading ? ColorsConfig::withAlpha(card.tileColour, 0.15) : card.tileColour;

  // Tested after the translation, because it is the row's final position that has to fall on whole
  // pixels.
  const bool prerendered = onWholeDevicePixels(painter, ratio);
  ChromeKey key;
  if (prerendered) {
    key.size = card.size.toSize();
    key.bodyHeight = int(l.body.height());
    key.ratio = qRound(ratio * 100);
    key.fill = _colours.fill.rgba();
    key.dark = dark;
    // Stored apart from the colour because 0 is also a valid colour value, so no tile and a fully
    // transparent one stay different keys.
    key.hasTile = tile.has_value();
    key.tile = tile ? tile->rgba() : 0;
    painter.drawPixmap(QPointF(0, 0), _chrome(key, l, ratio, tile));
  } else {
    _paintSurface(painter, l, dark, tile);
  }

  if (picture) {
    if (prerendered) {
      painter.drawPixmap(l.tile.topLeft(), _pictureTile(frame.picture, l, ratio));
    } else {
      // The same covering crop as `_pictureTile`, drawn straight from the image, because a
      // ready-made pixmap at a fractional position would be resampled and look soft. The inner
      // save and restore keep the rounded clip away from the parts drawn later.
      const QSizeF source = frame.picture.size();
      const qreal scale = std::max(l.tile.width() / source.width(), l.tile.height() / source.height());
      const QSizeF drawn = source * scale;
      QPainterPath surface;
      surface.addRoundedRect(l.surface, L::radius, L::radius);
      painter.save();
      painter.setClipPath(surface, Qt::IntersectClip);
      painter.setClipRect(l.tile, Qt::IntersectClip);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRectF(l.tile.center().x() - drawn.width() / 2, l.tile.center().y() - drawn.height() / 2,
                               drawn.width(), drawn.height()),
                        frame.picture);
      painter.restore();
    }
  } else if (iconTile) {
    drawIcon(painter, data.leadingIcon, kLeadingIconSize, accent, l.tile, ratio);
  } else if (!frame.pictureLoading) {
    const auto metrics = ProductThumbnail::metricsFor(std::nullopt, l.tile.size().toSize());
    drawIcon(painter, AppIcon::inventory2, metrics.iconSize, ProductThumbnail::_iconColorForBg(card.tileColour),
             l.tile, ratio);
  }
  // Lies over the tile and the picture but under the texts, so the tint doesn't dull them.
  if (frame.hovered) {
    QPainterPath surface;
    surface.addRoundedRect(l.surface, L::radius, L::radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorsConfig::withAlpha(_colours.primaryText, 0.04));
    painter.drawPath(surface);
  }

  if (frame.skeleton) {
    // The sweep arrives in the caller's coordinates and the painter has been moved to the row's
    // origin, so it is shifted back by the same amount. This lets neighbouring rows share one
    // continuous shimmer; without a sweep the card uses its own surface.
    const QRectF sweep = frame.shimmerSweep.isEmpty() ? l.surface : frame.shimmerSweep.translated(-outer.topLeft());
    skeleton::paintBones(painter, textRects(data, l), frame.shimmerPhase, sweep, dark);
  } else if (!frame.hideTexts) {
    painter.setPen(_colours.primaryText);
    painter.setFont(_title);
    for (const CatalogListItemPreparedCard::Text& line : card.titleLines) drawLine(painter, line);
    painter.setPen(_colours.secondaryText);
    if (card.subtitle) {
      painter.setFont(_subtitle);
      drawLine(painter, *card.subtitle);
    }
    if (card.secondSubtitle) {
      painter.setFont(_secondSubtitle);
      drawLine(painter, *card.secondSubtitle);
    }
    // The dot uses the status colour while its label keeps the secondary text colour, so the pen
    // is set again after the dot.
    if (l.footerMain && data.onlineStatus) {
      const QRectF dot(l.footerMain->left(), l.footerMain->center().y() - kOnlineDot / 2.0, kOnlineDot, kOnlineDot);
      painter.setPen(Qt::NoPen);
      painter.setBrush(StatusPalette::foreground(data.onlineStatus->online ? StatusTone::success : StatusTone::neutral));
      painter.drawEllipse(dot);
      painter.setPen(_colours.secondaryText);
      painter.setFont(_meta);
      if (card.footerMain) drawLine(painter, *card.footerMain);
    } else if (card.footerMain) {
      // An amount without its own colour takes the card's accent, the same colour as the leading
      // icon.
      painter.setPen(data.amountColor.value_or(accent));
      painter.setFont(_amount);
      drawLine(painter, *card.footerMain);
    }
    if (card.meta) {
      painter.setPen(_colours.secondaryText);
      painter.setFont(_meta);
      drawLine(painter, *card.meta);
    }
  }

  // Draws both chip kinds. A bone is a plain block in the border colour without an outline or
  // text; a real chip gets the background, border and text colours of its tone.
  const auto paintChip = [&](const CatalogListItemCardChip& chip, const QRectF& rect,
                             const std::optional<CatalogListItemPreparedCard::Text>& text) {
    painter.setPen(chip.bone ? QPen(Qt::NoPen) : QPen(StatusPalette::border(chip.tone), 1));
    painter.setBrush(chip.bone ? _colours.border : StatusPalette::background(chip.tone));
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), L::radius, L::radius);
    if (text) {
      painter.setPen(StatusPalette::foreground(chip.tone));
      painter.setFont(_chip);
      drawLine(painter, *text);
    }
  };
  // When a child widget occupies this place it paints itself, so the data's chip is skipped, as is
  // the trailing icon below when a button is embedded.
  if (l.titleElement && data.titleChip && parts.titleElementWidth <= 0) paintChip(*data.titleChip, *l.titleElement, card.chip);
  if (l.leadingTitleElement && data.leadingTitleChip)
    paintChip(*data.leadingTitleChip, *l.leadingTitleElement, card.leadingChip);
  if (l.info)
    drawIcon(painter, AppIcon::info, L::infoSize, ColorsConfig::withAlpha(_colours.primary, 0.85), *l.info, ratio);
  if (l.trailing && data.trailingIcon && parts.trailingWidth <= 0)
    drawIcon(painter, *data.trailingIcon, kTrailingIconSize, _colours.secondaryText, *l.trailing, ratio);
  if (data.ribbon) {
    const QColor fill = data.ribbon->color.value_or(StatusPalette::foreground(data.ribbon->tone));
    // The band is fitted to the body rather than the surface, so it stays in place while the
    // expanded area opens.
    StatusRibbon::paintBand(painter, l.body, L::radius, data.ribbon->label, fill, data.ribbon->side);
  }

  if (prerendered) {
    // A key of its own without fill or tile colour, so cards that differ in those share one border
    // picture. `overlay` keeps it apart from the lower layer of the same size. Drawn last, the
    // border stays unbroken over tile, picture and ribbon.
    ChromeKey border;
    border.size = key.size;
    border.bodyHeight = key.bodyHeight;
    border.ratio = key.ratio;
    border.border = _colours.border.rgba();
    border.overlay = true;
    painter.drawPixmap(QPointF(0, 0), _chrome(border, l, ratio, std::nullopt));
  } else {
    _paintBorder(painter, l);
  }
  painter.restore();
}

// ---- the widget ----

CatalogListItemCard::CatalogListItemCard(CatalogListItemCardData data, QWidget* parent)
    : QWidget(parent), _data(std::move(data)), _expandAnimation(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("catalog_list_item_card"));
  setAccessibleName(_data.title);
  // With a fixed vertical policy the row's height is exactly its size hint, so height changes have
  // to go through `updateGeometry()`.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setMouseTracking(true);
  _expandAnimation->setEasingCurve(QEasingCurve::OutCubic);
  // Each step changes the size hint, so the parent layout is told first and the children are then
  // placed for the new height.
  connect(_expandAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _expandedHeight = value.toInt();
    updateGeometry();
    _place();
  });
  // The painter holds theme colours, so it must be refreshed before the repaint.
  kit::onThemeChange(this, [this] {
    _painter.refresh(AppLayout::viewSize(this));
    update();
  });
  _loadPicture();
}

void CatalogListItemCard::setData(CatalogListItemCardData data) {
  // Compared before the data is overwritten. With an unchanged URL the loaded picture stays, so
  // updating a text doesn't make the image vanish and load again.
  const bool urlChanged = data.imageUrl != _data.imageUrl;
  _data = std::move(data);
  setAccessibleName(_data.title);
  if (urlChanged) _loadPicture();
  updateGeometry();
  _place();
  update();
}

void CatalogListItemCard::setOnTap(std::function<void()> onTap) {
  _onTap = std::move(onTap);
  setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CatalogListItemCard::setOnTitleTap(std::function<void()> onTitleTap) {
  _onTitleTap = std::move(onTitleTap);
  // The flag makes `layout()` reserve room for the info icon, which narrows the title, so the
  // children are placed again too.
  _data.hasTitleTap = bool(_onTitleTap);
  _place();
  update();
}

namespace {
// The card takes ownership of the widget. The previous one goes through `deleteLater()` because
// the call may come from one of its own signals; passing the same widget again keeps it, and null
// empties the slot. Changing the parent hides a widget, hence the explicit `show()`.
void adopt(QPointer<QWidget>& slot, QWidget* widget, QWidget* card) {
  if (slot && slot != widget) slot->deleteLater();
  slot = widget;
  if (widget) {
    widget->setParent(card);
    widget->show();
  }
}
}  // namespace

// While an element is set, it stands in for both title chips of the data.
void CatalogListItemCard::setTitleTrailing(QWidget* element) {
  adopt(_titleTrailing, element, this);
  _place();
  update();
}

void CatalogListItemCard::setExpandChevron(QWidget* chevron) {
  adopt(_chevron, chevron, this);
  _place();
  update();
}

void CatalogListItemCard::setTrailingButton(QWidget* button) {
  adopt(_trailing, button, this);
  _place();
  update();
}

// Takes ownership of the content and animates from the current height to the new one, so a change
// in mid-animation goes on from where it was. With null the old content is removed at once and the
// empty space closes.
void CatalogListItemCard::setExpandedContent(QWidget* content) {
  if (content == _expanded) return;
  if (_expanded) _expanded->deleteLater();
  _expanded = content;
  if (content) {
    content->setParent(this);
    content->show();
  }
  _expandAnimation->stop();
  _expandAnimation->setDuration(int(timings().cardExpand.count()));
  _expandAnimation->setStartValue(_expandedHeight);
  _expandAnimation->setEndValue(_expandedTarget());
  // With no duration the final height is applied directly, without depending on the animation to
  // report it.
  if (_expandAnimation->duration() <= 0) {
    _expandedHeight = _expandedTarget();
    updateGeometry();
    _place();
  } else {
    _expandAnimation->start();
  }
}

int CatalogListItemCard::_expandedTarget() const {
  if (!_expanded) return 0;
  // The content is as wide as the surface. Before the first layout the card may have hardly any
  // width, so at least 1 is passed on.
  const int width = std::max(1, this->width() - 2 * L::marginX);
  const int content = _expanded->hasHeightForWidth() ? _expanded->heightForWidth(width) : _expanded->sizeHint().height();
  // A widget without a layout can report a height of -1, which is clamped to 0. Content 120 high
  // gives 121.
  return 1 + std::max(0, content);  // the divider and the content
}

// Sizes come from the children's hints and not from their current geometry, since that geometry is
// itself a result of this layout.
CatalogListItemCardSlots CatalogListItemCard::_slots() const {
  CatalogListItemCardSlots parts;
  if (_titleTrailing) {
    const QSize hint = _titleTrailing->sizeHint();
    parts.titleElementWidth = hint.width();
    parts.titleElementHeight = hint.height();
  }
  if (_chevron) parts.chevronWidth = _chevron->sizeHint().width();
  if (_trailing) parts.trailingWidth = _trailing->sizeHint().width();
  return parts;
}

// Worked out afresh on each call from the current data, size and children, so there is no stored
// layout to go stale.
CatalogListItemCardLayout CatalogListItemCard::cardLayout() const {
  return _painter.layout(_data, QRectF(rect()), _slots());
}

int CatalogListItemCard::bodyHeight() const { return L::bodyHeightFor(_data.titleMaxLines); }

// Must agree with the light-mode condition in `_paintSurface`.
bool CatalogListItemCard::hasShadow() const { return !kit::isDark(); }

QList<QRectF> CatalogListItemCard::skeletonTextRects() const { return _painter.textRects(_data, cardLayout()); }

void CatalogListItemCard::setSkeletonTextsHidden(bool hidden) {
  _textsHidden = hidden;
  update();
}

QSize CatalogListItemCard::sizeHint() const { return {360, L::rowHeightFor(_data.titleMaxLines) + _expandedHeight}; }

// The width covers the tile, margins and insets, so the text column may shrink to nothing before
// the tile is cut.
QSize CatalogListItemCard::minimumSizeHint() const {
  return {L::tileWidth + 2 * L::marginX + 2 * L::inset, sizeHint().height()};
}

// Has to run after every change of data, size, child widgets or expanded height. `toAlignedRect()`
// rounds outwards, so a child at a fractional position isn't cut: 10.5 to 30.5 becomes 10 to 31.
void CatalogListItemCard::_place() {
  const L l = cardLayout();
  if (_titleTrailing && l.titleElement) _titleTrailing->setGeometry(l.titleElement->toAlignedRect());
  if (_chevron && l.chevron) _chevron->setGeometry(l.chevron->toAlignedRect());
  if (_trailing && l.trailing) _trailing->setGeometry(l.trailing->toAlignedRect());
  if (_expanded) {
    // Starts 1 px under the body to leave the divider visible. At a height of 0 or 1 there is no
    // room for content, so it is hidden.
    const QRectF area(l.surface.left(), l.body.bottom() + 1, l.surface.width(), std::max(0, _expandedHeight - 1));
    _expanded->setGeometry(area.toAlignedRect());
    _expanded->setVisible(_expandedHeight > 1);
  }
}

void CatalogListItemCard::_loadPicture() {
  // Raised even when there is no new URL, so that an answer still on its way for the previous one
  // is ignored.
  const int serial = ++_pictureSerial;
  _picture = QImage();
  _pictureLoading = false;
  const QString url = _data.imageUrl.value_or(QString()).trimmed();
  if (url.isEmpty()) return;
  // Set before the request, so an answer delivered during the `load()` call itself can still clear
  // it.
  _pictureLoading = true;
  QPointer<CatalogListItemCard> self(this);
  NetworkImageLoader::instance()->load(QUrl(url), this, [self, serial](const QImage& image) {
    // Two checks: the card may have been deleted, or its URL may have changed. If the answer to
    // request 1 arrives after request 2 was made, the serials differ and the old picture is
    // dropped.
    if (!self || self->_pictureSerial != serial) return;
    self->_picture = image;
    self->_pictureLoading = false;
    self->update();
  });
}

void CatalogListItemCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  CatalogListItemCardPainter::Frame frame;
  frame.picture = _picture;
  frame.pictureLoading = _pictureLoading;
  // A card without a tap handler shows no hover tint, so it doesn't look clickable.
  frame.hovered = _hovered && _onTap;
  frame.hideTexts = _textsHidden;
  frame.devicePixelRatio = devicePixelRatioF();
  const CatalogListItemCardSlots parts = _slots();
  // The painter lays out the body; the row it paints in holds the expanded area too.
  _painter.paint(painter, QRectF(rect()), _data, frame, parts);
  if (_expandedHeight > 0) {
    const L l = cardLayout();
    // Fills the first pixel row of the expanded area; `_place()` starts the content right after
    // it.
    painter.fillRect(QRectF(l.surface.left(), l.body.bottom(), l.surface.width(), 1), _painter.colours().border);
  }
}

void CatalogListItemCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _place();
}

void CatalogListItemCard::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void CatalogListItemCard::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs the left button both pressed and released on this card. The flag is cleared
  // before any return, so it can't carry over to the next release.
  const bool click = _pressed && event->button() == Qt::LeftButton;
  _pressed = false;
  if (!click) return QWidget::mouseReleaseEvent(event);
  const L l = cardLayout();
  const QPointF at = event->position();
  // The widget also covers the margins around the card, and after a press it receives the release
  // even when the pointer has left; both cases are ignored here.
  if (!l.surface.contains(at)) return;
  // The info icon is tested first because it lies inside the surface. Without a title handler the
  // click falls through to the card's own.
  if (l.info && l.info->contains(at) && _onTitleTap) {
    _onTitleTap();
    return;
  }
  if (_onTap) _onTap();
}

void CatalogListItemCard::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QWidget::enterEvent(event);
}

void CatalogListItemCard::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QWidget::leaveEvent(event);
}

bool CatalogListItemCard::event(QEvent* event) {
  // The title font depends on the view's size, which can change when the card is shown or moved to
  // another parent, so the fonts are taken anew at both points.
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
    _painter.refresh(AppLayout::viewSize(this));
    updateGeometry();
  }
  return QWidget::event(event);
}

// ---- the skeleton ----

CatalogListItemCardData catalogListItemSkeletonCardData(const CatalogListItemSkeletonOptions& options) {
  CatalogListItemCardData data;
  data.title = QStringLiteral("PO-2026-00000");
  data.titleMaxLines = 1;
  data.subtitle = QStringLiteral("Placeholder name");
  if (options.showSecondSubtitle) data.secondSubtitle = QStringLiteral("Xxxxxxx · 00 Xxx 0000");
  if (options.showAmount) data.amount = QStringLiteral("0,000.00");
  // The meta text needs the amount as well: `showMeta` alone has no effect.
  if (options.showAmount && options.showMeta) data.meta = QStringLiteral("0 items");
  if (options.showTitleChip) data.titleChip = CatalogListItemCardChip{QString(), StatusTone::neutral, true};
  data.leadingIcon = AppIcon::receipt;
  return data;
}

CatalogListItemSkeletonCard::CatalogListItemSkeletonCard(const CatalogListItemSkeletonOptions& options, QWidget* parent)
    : SkeletonPlaceholder(new CatalogListItemCard(catalogListItemSkeletonCardData(options)), parent) {
  setObjectName(QStringLiteral("catalog_list_item_skeleton_card"));
}

// The cast holds because the constructor hands a `CatalogListItemCard` to the base class as its
// sample.
CatalogListItemCard* CatalogListItemSkeletonCard::card() const { return static_cast<CatalogListItemCard*>(sample()); }

}  // namespace tavoro
