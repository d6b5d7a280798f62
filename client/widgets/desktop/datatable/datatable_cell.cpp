/*
 * Turns `DatatableCell` values into painted table cells and handles the pointer over them. The
 * static factories fill a value whose `kind` later picks the branch in `paint`, `sizeHint`,
 * `cursorAt` and `editorEvent`. Painting and hit testing lay text out through one shared cache and
 * the same rectangle helpers, so a click lands where the text was drawn. Painting a list records
 * whether a line was cut; that flag and the item count decide whether hovering may open the list
 * overlay. A picture that is not loaded yet gets a placeholder, and its arrival repaints the
 * viewport.
 */
#include "widgets/desktop/datatable/datatable_cell.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/services/network_image_loader.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_host.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStaticText>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace tavoro {

// ---- cell values -------------------------------------------------------------------------------

DatatableCell DatatableCell::text(const QString& text, int fontWeight, bool alignRight) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::text;
  cell.title = text;
  cell.fontWeight = fontWeight;
  cell.alignRight = alignRight;
  return cell;
}

DatatableCell DatatableCell::twoLine(const QString& title, const std::optional<QString>& subtitle, int maxLines,
                                     int subtitleMaxLines, bool alignRight, int fontWeight) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::twoLine;
  cell.title = title;
  cell.subtitle = subtitle;
  // At least one line, so that the layout's `maxLines - 1` stays a valid line number and
  // `sizeHint` does not multiply the title height by zero.
  cell.maxLines = std::max(1, maxLines);
  cell.subtitleMaxLines = std::max(1, subtitleMaxLines);
  cell.alignRight = alignRight;
  cell.fontWeight = fontWeight;
  return cell;
}

// Status and tone are both kept as given; the label and colour are worked out from the pair at
// painting and measuring, so either may be absent here.
DatatableCell DatatableCell::statusPill(const std::optional<QString>& status, std::optional<StatusTone> tone) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::statusPill;
  cell.status = status;
  cell.tone = tone;
  return cell;
}

DatatableCell DatatableCell::name(const QString& name, const std::optional<QString>& subtitle,
                                  const std::optional<QString>& initialSource, const std::optional<QString>& imageUrl) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::name;
  cell.title = name;
  cell.subtitle = subtitle;
  cell.initialSource = initialSource;
  cell.imageUrl = imageUrl;
  // `paint` draws a name title with a literal 600 while `sizeHint` measures it with this field, so
  // the two have to change together.
  cell.fontWeight = 600;
  return cell;
}

DatatableCell DatatableCell::iconCell(AppIcon icon, const QString& title, const std::optional<QString>& subtitle,
                                      int fontWeight) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::icon;
  cell.icon = icon;
  cell.title = title;
  cell.subtitle = subtitle;
  cell.fontWeight = fontWeight;
  return cell;
}

// `onTap` runs on a left release over the link's text, and just when the cell has no `onTapAt`,
// which takes precedence in `editorEvent`. The target may be empty: the click is then still
// consumed.
DatatableCell DatatableCell::link(const QString& label, std::function<void()> onTap, int maxLines) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::link;
  cell.title = label;
  cell.onTap = std::move(onTap);
  cell.maxLines = std::max(1, maxLines);
  cell.fontWeight = 600;
  return cell;
}

// `seed` and `placeholderIcon` feed the tile that stands in while there is no picture, be it
// absent, still loading or failed.
DatatableCell DatatableCell::thumbnail(const QString& title, const std::optional<QString>& subtitle,
                                       const std::optional<QString>& imageUrl, const QVariant& seed,
                                       AppIcon placeholderIcon) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::thumbnail;
  cell.title = title;
  cell.subtitle = subtitle;
  cell.imageUrl = imageUrl;
  cell.thumbnailSeed = seed;
  cell.icon = placeholderIcon;
  cell.fontWeight = 600;
  return cell;
}

DatatableCell DatatableCell::truncatedList(const QStringList& items, int fontWeight, bool stacked, int maxItems,
                                           const QString& emptyText) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::truncatedList;
  cell.items = items;
  cell.fontWeight = fontWeight;
  cell.stacked = stacked;
  // Zero shows no item and leaves the count line alone. A negative count must not get through:
  // `mid(0, -1)` would return the whole list.
  cell.maxItems = std::max(0, maxItems);
  cell.emptyText = emptyText;
  return cell;
}

DatatableCell DatatableCell::thumbnailList(const QList<DatatableThumbnail>& thumbnails, const QStringList& items,
                                           int fontWeight, int maxItems, const QString& emptyText) {
  // Built as a stacked list and then given its own kind, so the text part follows the truncated
  // list's rules for `maxItems` and `emptyText`.
  DatatableCell cell = truncatedList(items, fontWeight, true, maxItems, emptyText);
  cell.kind = DatatableCellKind::thumbnailList;
  // Three pictures at most, which bounds the space before the text to 36 + 2 * 24 + 10 = 94 px.
  cell.thumbnails = thumbnails.mid(0, 3);
  return cell;
}

DatatableCell DatatableCell::rowActions(const QList<DatatableRowAction>& actions) {
  DatatableCell cell;
  cell.kind = DatatableCellKind::rowActions;
  cell.actions = actions;
  return cell;
}

DatatableCell DatatableCell::tableRowActions() {
  DatatableCell cell;
  cell.kind = DatatableCellKind::rowActions;
  // With this flag a click emits `tableRowActionsRequested` and leaves the menu to the receiver;
  // `actions` stays empty and is not read.
  cell.actionsFromTable = true;
  return cell;
}

// ---- text layout -------------------------------------------------------------------------------

namespace {

// Starts from the application font, so the family follows the application's setting while size and
// weight are the cell's. The weight is held to 100 … 900, whatever number the cell carries.
QFont datatableCellFont(int pixelSize, int weight) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
  return font;
}

QColor datatableUnderline() { return ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.45); }

// Absent and whitespace-only count alike, so a blank subtitle takes no second line and does not
// push the title off centre.
bool isBlankText(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// A text broken into at most `maxLines` lines of `width`, the last one elided; `cut` when
// something did not fit. Each line keeps its advance and a static text drawn without shaping it
// again.
struct DatatableTextBlock {
  QStringList lines;
  QList<int> advances;
  // Filled by the first draw, although the block is shared as const. This relies on the blocks
  // being drawn from one thread.
  mutable QList<QStaticText> painted;
  bool cut = false;
  int lineHeight = 0;
  int height() const { return int(lines.size()) * lineHeight; }
  int widest() const {
    int w = 0;
    for (int advance : advances) w = std::max(w, advance);
    return w;
  }
};

// One line is measured and elided directly; more lines go through `QTextLayout` for the word
// wrapping, with the last permitted line elided by hand, since the layout itself does not elide.
DatatableTextBlock layoutDatatableTextNow(const QString& text, const QFont& font, int width, int maxLines) {
  DatatableTextBlock block;
  const QFontMetrics metrics(font);
  block.lineHeight = metrics.height();
  // A column narrower than its paddings yields a zero or negative width; one pixel keeps the
  // eliding and wrapping defined.
  width = std::max(1, width);
  // Empty text takes this branch too, and so still yields one empty line: the block keeps a line's
  // height and callers may read its first line.
  if (maxLines <= 1 || text.isEmpty()) {
    block.cut = metrics.horizontalAdvance(text) > width;
    block.lines << (block.cut ? metrics.elidedText(text, Qt::ElideRight, width) : text);
  } else {
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks between words where possible and inside a word that is wider than the column by
    // itself.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width);
      // The last permitted line takes the entire remaining text instead of the wrapped piece. With
      // `maxLines` 2 this is reached when one line is stored: whatever follows it is measured as a
      // single line and, if wider than `width`, elided and reported as cut.
      if (int(block.lines.size()) == maxLines - 1) {
        const QString rest = text.mid(line.textStart());
        block.cut = metrics.horizontalAdvance(rest) > width;
        block.lines << metrics.elidedText(rest, Qt::ElideRight, width);
        break;
      }
      // A wrapped line keeps the space it was broken at; without trimming, a right-aligned line
      // would end short of the edge by that space.
      block.lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
  }
  // Measured on the final strings, after trimming and eliding, because right alignment and the
  // underline are placed by these advances.
  for (const QString& line : block.lines) block.advances << metrics.horizontalAdvance(line);
  return block;
}

// Laid-out texts by font, width, line count and text: a scrolled table paints the same cells
// frame after frame, and measuring, eliding and shaping each text anew took most of a paint.
// Kept for the painting thread in two generations of at most 1024 (what a few screens show):
// a full one becomes the older, whose entries come back when asked again; blocks handed out stay
// valid.
std::shared_ptr<const DatatableTextBlock> layoutDatatableText(const QString& text, const QFont& font, int width,
                                                              int maxLines) {
  using Kept = QHash<QString, std::shared_ptr<const DatatableTextBlock>>;
  // Unsynchronised statics: a second thread calling this would race on both tables.
  static Kept recent;
  static Kept older;
  // The cells' fonts differ only in these (QFont::key() costs more than the lookup saves).
  const QString key = font.family() + QLatin1Char('\x1f') +
                      QString::number(font.pixelSize() > 0 ? font.pixelSize() : -font.pointSizeF()) +
                      QLatin1Char('\x1f') + QString::number(font.weight()) + QLatin1Char(font.italic() ? 'i' : 'n') +
                      QString::number(width) + QLatin1Char('\x1f') + QString::number(maxLines) + QLatin1Char('\x1f') +
                      text;
  // The text is the last part of the key, so a separator character inside it cannot be taken for
  // the end of another field. Width is part of the key as well: resizing a column lays its texts
  // out anew.
  if (const auto it = recent.constFind(key); it != recent.constEnd()) return *it;
  std::shared_ptr<const DatatableTextBlock> block;
  // A hit here is inserted into `recent` again below, so a text still in use survives the next
  // turnover.
  if (const auto it = older.constFind(key); it != older.constEnd()) {
    block = *it;
  } else {
    block = std::make_shared<const DatatableTextBlock>(layoutDatatableTextNow(text, font, width, maxLines));
  }
  // With 1024 entries kept, the next new text moves them to `older`, drops what `older` held and
  // starts `recent` with that one text. The shared pointers keep a dropped block alive for a
  // caller still drawing it.
  if (recent.size() >= 1024) older = std::exchange(recent, Kept());
  recent.insert(key, block);
  return block;
}

// Draws the lines downwards from `top`, which the caller has already centred; `area` gives just
// the horizontal placement. Pen and font are left changed on the painter.
void drawDatatableBlock(QPainter* painter, const DatatableTextBlock& block, const QFont& font, const QColor& color,
                        const QRect& area, int top, bool alignRight, bool underline = false) {
  painter->setFont(font);
  painter->setPen(color);
  const QFontMetrics metrics(font);
  // The static texts are missing on a block's first draw and are prepared once; later draws of the
  // cached block reuse them. The cache key holds the font's properties, so a block is not met with
  // a different font.
  if (block.painted.size() != block.lines.size()) {
    block.painted.clear();
    for (const QString& line : block.lines) {
      QStaticText text(line);
      // Without this, `QStaticText` would guess the format and might read a value containing tags
      // as rich text.
      text.setTextFormat(Qt::PlainText);
      text.prepare(QTransform(), font);
      block.painted << text;
    }
  }
  int y = top;
  for (qsizetype i = 0; i < block.lines.size(); ++i) {
    // Clamped for the underline, which must not run past the area even where an elided line
    // measures slightly wider.
    const int w = std::min(area.width(), block.advances.at(i));
    // `QRect::right()` is the last pixel inside, hence the + 1. For an area from 10, 100 wide,
    // `right()` is 109; a line of 40 starts at 70 and ends with the area.
    const int x = alignRight ? area.right() + 1 - block.advances.at(i) : area.left();
    // Lines are elided to the area, which the cell's clip holds.
    painter->drawStaticText(QPoint(x, y), block.painted.at(i));
    if (underline) {
      const int ux = alignRight ? area.right() - w + 1 : area.left();
      // Two pixels below the text's baseline: with the line at y 20 and an ascent of 12 the
      // underline is drawn at 34.
      const int baseline = y + metrics.ascent() + 2;
      painter->fillRect(QRect(ux, baseline, w, 1), datatableUnderline());
    }
    y += block.lineHeight;
  }
}

// The lines a truncated-list cell shows, and whether one was cut.
struct DatatableListLines {
  // In stacked lists one block per shown item; otherwise a single block with the items joined.
  QList<std::shared_ptr<const DatatableTextBlock>> lines;  // one block each
  std::shared_ptr<const DatatableTextBlock> countLine;
  bool cut = false;
  int height() const {
    int h = 0;
    for (const auto& line : lines) h += line->height();
    // The 2 px between lines have to equal `datatableLineGap`, by which `paint` advances, or the
    // list would sit off centre. Two 16 px lines and a 15 px count line give 32 + 2 + 2 + 15 = 51.
    // The `max` covers a list with no shown line.
    h += 2 * std::max(0, int(lines.size()) - 1);
    if (countLine) h += 2 + countLine->height();
    return h;
  }
};

// Lays out the first `maxItems` items, either joined on one line or one to a line, and notes
// whether any text was elided. `paint` uses the result for drawing and for the cut flag,
// `sizeHint` for the natural size.
DatatableListLines layoutDatatableList(const DatatableCell& cell, int width) {
  DatatableListLines result;
  const QFont font = datatableCellFont(13, cell.fontWeight);
  const QStringList shown = cell.items.mid(0, cell.maxItems);
  // The joined form has no count line: items beyond `maxItems` are not mentioned in the text, and
  // the link colouring is what tells that there are more.
  if (!cell.stacked) {
    result.lines << layoutDatatableText(shown.join(QStringLiteral(", ")), font, width, 1);
    result.cut = result.lines.first()->cut;
    return result;
  }
  for (const QString& text : shown) {
    result.lines << layoutDatatableText(text, font, width, 1);
    result.cut = result.cut || result.lines.last()->cut;
  }
  // Five items with `maxItems` 3 leave 2 hidden, shown as "+2 more"; with nothing hidden there is
  // no count line and its height is not reserved.
  const int hidden = int(cell.items.size()) - int(shown.size());
  if (hidden > 0) {
    result.countLine = layoutDatatableText(QStringLiteral("+%1 more").arg(hidden), datatableCellFont(12, 600), width, 1);
    result.cut = result.cut || result.countLine->cut;
  }
  return result;
}

// Runs a caller's action behind a barrier: an exception must not travel up through Qt's event
// delivery, which does not support it, so it is logged and dropped here. An empty action is a
// no-op.
void runDatatableLinkTap(const std::function<void()>& onTap) {
  if (!onTap) return;
  try {
    onTap();
  } catch (const std::exception& error) {
    qWarning("link action failed: %s", error.what());
  } catch (...) {
    qWarning("link action failed");
  }
}

constexpr int datatableAvatarSize = 32;
constexpr int datatableIconBox = 36;
constexpr int datatableLeadGap = 10;
constexpr int datatableThumbnailSize = 36;
constexpr qreal datatableThumbnailRadius = 14;

// The picture's pixel size for `box` on the painter's device.
QSize datatableCoverPixels(QPainter* painter, const QRect& box) {
  // Pictures are prepared in device pixels to stay sharp: a 32 px box on a device with ratio 1.5
  // asks for 48 x 48.
  return (QSizeF(box.size()) * painter->device()->devicePixelRatioF()).toSize();
}
constexpr int datatableLineGap = 2;

// A thumbnail list's pictures: 32 px inside a 2 px frame, each 24 px right of the one before.
constexpr int datatableListThumbnailSize = 32;
constexpr int datatableListThumbnailFrame = 2;
// 32 + 2 * 2 = 36 px for a framed picture.
constexpr int datatableListThumbnailOuter = datatableListThumbnailSize + 2 * datatableListThumbnailFrame;
// Smaller than the 36 px frame, so neighbours overlap by 12 px.
constexpr int datatableListThumbnailStep = 24;
constexpr qreal datatableListThumbnailRadius = 10;

// The width a thumbnail list's pictures take before its list, the gap included (none without).
int datatableThumbnailsWidth(const DatatableCell& cell) {
  // Zero for the plain list as well, which lets both list kinds share the geometry code.
  if (cell.kind != DatatableCellKind::thumbnailList || cell.thumbnails.isEmpty()) return 0;
  // The first picture counts in full and each further one adds a step: two pictures take 36 + 24 +
  // 10 = 70 px.
  return datatableListThumbnailOuter + (int(cell.thumbnails.size()) - 1) * datatableListThumbnailStep +
         datatableLeadGap;
}

// Where a list cell's list lies within the cell's inner `area`: after its pictures, if any.
QRect datatableListArea(const DatatableCell& cell, const QRect& area) {
  // Moves the left edge alone, so the list's width shrinks by what the pictures take and its lines
  // are elided accordingly.
  return area.adjusted(datatableThumbnailsWidth(cell), 0, 0, 0);
}

QString datatableInitial(const DatatableCell& cell) { return cell.avatarInitial(); }

}  // namespace

QStringList datatableTextLines(const QString& text, const QFont& font, int width, int maxLines) {
  // Goes through the painting cache, so the lines are those a cell of this width would show; call
  // it on the painting thread.
  return layoutDatatableText(text, font, width, maxLines)->lines;
}

// An `initialSource` that is set but blank gives "?" and does not fall back to the title; the
// title is used when `initialSource` is absent.
QString DatatableCell::avatarInitial() const {
  const QString source = (initialSource ? *initialSource : title).trimmed();
  if (source.isEmpty()) return QStringLiteral("?");
  // A character outside the basic plane is a surrogate pair: keep both halves.
  const int length = source.at(0).isHighSurrogate() && source.size() > 1 ? 2 : 1;
  return source.left(length).toUpper();
}

// ---- the truncated list's overlay --------------------------------------------------------------

class DatatableListOverlayCard : public QWidget {
 public:
  // Builds one label per item and sizes the card from font metrics, before it is shown, so that it
  // can be placed at once. `maxWidth` must be at least 80, the lower bound of the clamp below.
  DatatableListOverlayCard(const QStringList& items, int maxWidth, std::function<void(bool)> onHover)
      : _onHover(std::move(onHover)) {
    setObjectName(QStringLiteral("datatable_list_overlay"));
    setAttribute(Qt::WA_Hover);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("datatable_list_overlay_scroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidgetResizable(true);
    auto* content = new QWidget();
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(11, 9, 13, 9);  // 12/10/14 inside the 1 px border
    column->setSpacing(6);
    const QFont font = datatableCellFont(13, 500);
    const QFontMetrics metrics(font);
    int widest = 0;
    int contentHeight = 0;
    // The 26 px are the card's horizontal margins: 11 + 13 inside the column and 1 on either side
    // for the border.
    const int wrapWidth = std::max(1, maxWidth - 26);
    for (const QString& text : items) {
      const QString line = QStringLiteral("•  ") + text;
      auto* label = new QLabel(content);
      label->setObjectName(QStringLiteral("datatable_list_overlay_item"));
      // Assistive tools get the plain line rather than the markup set below.
      label->setAccessibleName(line);
      label->setFont(font);
      label->setWordWrap(true);
      // Rich text is needed for the line height, which a plain label cannot set. The item must
      // therefore be escaped, or a "<" in it would be read as a tag.
      label->setTextFormat(Qt::RichText);
      label->setText(QStringLiteral("<div style=\"line-height:135%\">%1</div>").arg(line.toHtmlEscaped()));
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextPrimary());
      label->setPalette(palette);
      column->addWidget(label);
      widest = std::max(widest, metrics.horizontalAdvance(line));
      // Measured at the largest wrapping width. The card ends up narrower than `maxWidth` just
      // when its widest line fits unwrapped, so the height still holds then.
      contentHeight += label->heightForWidth(wrapWidth);
    }
    // Takes up spare height, which would otherwise be spread among the labels.
    column->addStretch(1);
    _scroll->setWidget(content);
    kit::setSeeThroughContent(_scroll, content);
    layout->addWidget(_scroll);
    // Adds the 6 px spacings and 20 px of vertical margins (9 + 9 + 1 + 1): three items of 18 px
    // come to 54 + 12 + 20 = 86.
    contentHeight += 6 * std::max(0, int(items.size()) - 1) + 20;
    const int width = std::clamp(widest + 26, 80, maxWidth);
    // Decided on the full content height, before the card is limited to 280 px; beyond that the
    // scroll area takes over.
    _scrolls = contentHeight > 280;
    resize(width, std::min(280, contentHeight));
  }

  bool scrolls() const { return _scrolls; }

 protected:
  // Tells `ListHover` when the pointer is on the card, which is what keeps the overlay open after
  // the pointer has left the cell. The events still go on to the widget.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Enter) _onHover(true);
    if (event->type() == QEvent::Leave) _onHover(false);
    return QWidget::event(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = kit::isDark();
    painter.setPen(QPen(dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xE5, 0xE7, 0xEB), 1.0));
    painter.setBrush(dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(Qt::white));
    // The half-pixel inset centres the 1 px pen on whole pixels; on the bare rectangle the border
    // would be blurred and half clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }

 private:
  std::function<void(bool)> _onHover;
  QScrollArea* _scroll = nullptr;
  bool _scrolls = false;
};

// Pointer state of the truncated-list cells of one view, and the one overlay they may show.
class DatatableCellDelegate::ListHover : public QObject {
 public:
  explicit ListHover(DatatableCellDelegate* delegate) : QObject(delegate), _delegate(delegate) {
    _closeTimer.setSingleShot(true);
    // The flags are looked at again on expiry, so the overlay goes only if the pointer is on
    // neither the cell nor the card by then.
    QObject::connect(&_closeTimer, &QTimer::timeout, this, [this] {
      if (!_overCell && !_overOverlay) closeOverlay();
    });
  }
  // The card sits on the overlay host and not under this object, so it has to be taken down
  // explicitly.
  ~ListHover() override { closeOverlay(); }

  // Takes the list cell under the pointer, or an invalid index when there is none.
  void setCell(const QModelIndex& index) {
    const QPersistentModelIndex next(index);
    // Moves within one cell end here, so they do not reach `sync` with each mouse event.
    if (next == _cell && _overCell == next.isValid()) return;
    if (next.isValid() && next != _cell && _overlay) {
      // Another cell takes over: its own overlay replaces this one.
      closeOverlay();
    }
    // An invalid index does not replace `_cell`: while the pointer crosses to the card or rests on
    // it, the overlay still needs its cell for placing and checking.
    if (next.isValid()) _cell = next;
    _overCell = next.isValid();
    sync();
  }
  void setOverOverlay(bool over) {
    _overOverlay = over;
    sync();
  }
  // Single place that turns the pointer flags into an open overlay or a pending close. It is
  // called after a flag changes and after a paint changes the cut flag. Being over the cell or the
  // card keeps the overlay; otherwise the close waits for the grace time, which lets the pointer
  // cross the 6 px between the two.
  void sync() {
    _closeTimer.stop();
    // `_cell` can have become invalid through a model change; it then counts as not openable and
    // the close is started.
    const bool openable = _cell.isValid() && _delegate->isOpenable(_cell);
    if (openable && (_overCell || _overOverlay)) {
      if (!_overlay) openOverlay();
      return;
    }
    _closeTimer.start(timings().datatableListOverlayGrace);
  }
  // The model changed: a different list (or stacking) in the open cell, or the cell gone, closes.
  void checkModel() {
    // Called for many model signals, so it costs nothing while no overlay is open.
    if (!_overlay) return;
    // A persistent index turns invalid when its row or column is removed or the model is reset.
    if (!_cell.isValid()) {
      closeOverlay();
      return;
    }
    DatatableCell spare;
    const DatatableCell cell = _delegate->cellAt(_cell, spare);
    // Compared with the copies taken at opening: an update elsewhere in the table, or one that
    // leaves this list the same, does not close the overlay.
    if (!cell.showsList() || cell.items != _items || cell.stacked != _stacked) {
      // The flag was measured for the old list; the next paint of the cell records it afresh.
      _delegate->_cut.remove(_cell);
      closeOverlay();
    }
  }
  // Puts the card under its cell again after scrolling or resizing, and closes it when there is no
  // visible cell to hang on: view gone or hidden, index invalid, or cell scrolled out of the
  // viewport.
  void place() {
    if (!_overlay) return;
    QAbstractItemView* view = _delegate->_view;
    if (!view || !_cell.isValid() || !view->isVisible()) {
      closeOverlay();
      return;
    }
    const QRect cell = view->visualRect(_cell);
    if (!cell.intersects(view->viewport()->rect())) {
      closeOverlay();
      return;
    }
    QWidget* host = _overlay->parentWidget();
    // Viewport and host have different origins, so the point goes through global coordinates.
    // `bottomLeft()` is the last row inside the cell, hence the extra 1: a cell at y 40, 48 high,
    // has its bottom at 87, and the card starts at 88 + 6 = 94.
    const QPoint topLeft = host->mapFromGlobal(view->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)));
    // Shifted by the cell's padding, so the card's left edge lines up with the cell's text.
    _overlay->move(topLeft.x() + DatatableCellDelegate::horizontalPadding, topLeft.y() + 6);
    _overlay->raise();
  }
  // May be called with nothing open; the timer and the overlay flag are reset in that case too.
  // `_cell` and `_overCell` are kept, as they describe the pointer and not the card.
  void closeOverlay() {
    _closeTimer.stop();
    _overOverlay = false;
    if (!_overlay) return;
    QWidget* overlay = _overlay;
    // Cleared before the card is hidden, so a call that comes back here during the hiding finds no
    // overlay and does not remove it twice.
    _overlay = nullptr;
    overlay->hide();
    if (auto* host = qobject_cast<OverlayHost*>(overlay->parentWidget())) {
      host->removeItem(overlay);
    } else {
      overlay->deleteLater();
    }
  }
  QWidget* overlay() const { return _overlay; }
  // Gives the cell just while the overlay is open, although `_cell` is remembered for longer.
  QModelIndex cell() const { return _overlay ? QModelIndex(_cell) : QModelIndex(); }
  // Unlike `cell()`, this depends on the pointer and not on an open overlay; `noteCut` needs it
  // for a cell that becomes openable under a resting pointer.
  QPersistentModelIndex pointerCell() const { return _overCell ? _cell : QPersistentModelIndex(); }

 private:
  // Does nothing without a view or an overlay host; the state stays as it was and a later `sync`
  // tries again.
  void openOverlay() {
    QAbstractItemView* view = _delegate->_view;
    if (!view) return;
    OverlayHost* host = OverlayHost::of(view);
    if (!host) return;
    DatatableCell spare;
    const DatatableCell& cell = _delegate->cellAt(_cell, spare);
    // Copied, because `cell` may refer to the model's own value, and because `checkModel` compares
    // the model against what the card shows.
    _items = cell.items;
    _stacked = cell.stacked;
    const QRect cellRect = view->visualRect(_cell);
    int maxWidth = 560;
    if (cellRect.isValid()) {
      const QPoint globalLeft = view->viewport()->mapToGlobal(cellRect.topLeft());
      const QScreen* screen = view->screen();
      const int screenRight = screen ? screen->geometry().right() + 1 : globalLeft.x() + 584;
      maxWidth = std::clamp(screenRight - globalLeft.x() - 24, 200, 560);
    }
    // The card's hover callback holds this weakly, as the card belongs to the host's widget tree
    // and might outlive this object.
    QPointer<ListHover> self{this};
    auto* card = new DatatableListOverlayCard(_items, maxWidth, [self](bool over) {
      if (self) self->setOverOverlay(over);
    });
    _overlay = card;
    host->addItem(card);
    card->show();
    // Has to follow the assignment to `_overlay`, which it works on; it may close the card again
    // at once if the view is hidden or the cell is out of sight.
    place();
  }

  DatatableCellDelegate* _delegate;
  // Persistent, so it keeps to its cell when rows are inserted or moved above it.
  QPersistentModelIndex _cell;
  QStringList _items;
  bool _stacked = false;
  bool _overCell = false;
  bool _overOverlay = false;
  // Becomes null by itself if the card is destroyed from elsewhere, for instance along with its
  // host.
  QPointer<QWidget> _overlay;
  QTimer _closeTimer;
};

// ---- the delegate ------------------------------------------------------------------------------

DatatableCellDelegate::DatatableCellDelegate(QAbstractItemView* view, int role)
    : QStyledItemDelegate(view), _view(view), _role(role) {
  _hover = new ListHover(this);
  // Without a view the delegate still paints and measures, but has no hover, cursor or overlay
  // handling.
  if (view) {
    // Qt otherwise delivers mouse moves just while a button is held, and hovering would go
    // unnoticed.
    view->setMouseTracking(true);
    view->viewport()->setMouseTracking(true);
    // The viewport receives the pointer and resize events, the view itself the hide event;
    // `eventFilter` tells the two apart.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    auto follow = [this] { _hover->place(); };
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
  }
}

DatatableCellDelegate::~DatatableCellDelegate() = default;

// Looks for a cell in three steps: directly from a model that is a `DatatableCellSource`, which
// avoids wrapping it in a `QVariant`; from the delegate's role; and last as a plain text cell made
// of the display text. The reference points into the model or into `spare`, so `spare` must live
// as long as it is used, and it must not be kept across a change of the model.
const DatatableCell& DatatableCellDelegate::cellAt(const QModelIndex& index, DatatableCell& spare) const {
  if (const auto* source = dynamic_cast<const DatatableCellSource*>(index.model()))
    if (const DatatableCell* cell = source->datatableCell(index)) return *cell;
  const QVariant value = index.data(_role);
  // The exact type is required besides convertibility, so a value that could merely be converted
  // falls through to the display text.
  if (value.canConvert<DatatableCell>() && value.userType() == qMetaTypeId<DatatableCell>()) {
    spare = value.value<DatatableCell>();
  } else {
    spare = DatatableCell::text(index.data(Qt::DisplayRole).toString());
  }
  return spare;
}

// False for a cell that has not been painted yet, as the flag comes from painting.
bool DatatableCellDelegate::isCut(const QModelIndex& index) const { return _cut.value(QPersistentModelIndex(index)); }

bool DatatableCellDelegate::isOpenable(const QModelIndex& index) const {
  DatatableCell spare;
  const DatatableCell& cell = cellAt(index, spare);
  if (!cell.showsList() || cell.items.isEmpty()) return false;
  // Five items with `maxItems` 3 can be opened whatever the width; two items can be opened only if
  // a line of theirs was elided at the last paint.
  return cell.items.size() > cell.maxItems || isCut(index);
}

QWidget* DatatableCellDelegate::listOverlay() const { return _hover->overlay(); }
QModelIndex DatatableCellDelegate::listOverlayIndex() const { return _hover->cell(); }

// Called from `paint`, hence const on mutable state. Most paints find the flag unchanged and
// return at once.
void DatatableCellDelegate::noteCut(const QModelIndex& index, bool cut) const {
  const QPersistentModelIndex key(index);
  // `value()` alone gives false for an unknown cell as well, so `contains` is what gets a first
  // false recorded.
  if (_cut.value(key) == cut && _cut.contains(key)) return;
  _cut.insert(key, cut);
  // The flag changed after layout: a cell under the pointer opens or keeps its overlay by it.
  if (_hover->pointerCell() == key || _hover->cell() == index) {
    QPointer<ListHover> hover{_hover};
    // Put off to the event loop, because `sync` may create and show the overlay, which must not
    // happen in the middle of a paint.
    QTimer::singleShot(0, _hover, [hover] {
      if (hover) hover->sync();
    });
  }
}

// Returns the picture scaled and cropped to `pixels`, or a null image, on which the caller draws
// its placeholder. A miss starts the load, so calling this from `paint` is enough to get the
// picture eventually.
QImage DatatableCellDelegate::cellCover(const QString& url, QSize pixels) const {
  // A URL that failed once is not asked for again during this delegate's life.
  if (url.trimmed().isEmpty() || _imagesFailed.contains(url) || pixels.isEmpty()) return {};
  const QString key = url + QLatin1Char('@') + QString::number(pixels.width()) + QLatin1Char('x') +
                      QString::number(pixels.height());
  if (const auto it = _covers.constFind(key); it != _covers.constEnd()) return *it;
  const QImage image = NetworkImageLoader::instance()->cached(QUrl(url));
  if (!image.isNull()) {
    // Scaled until both sides cover the box, then cropped around the middle: for a 36 x 36 box a
    // 400 x 200 picture becomes 72 x 36 and is cut from x 18.
    const QImage scaled = image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage cover = scaled.copy((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2,
                                     pixels.width(), pixels.height());
    // A bound on the kept covers: a long scroll through many pictures starts the set afresh.
    if (_covers.size() >= 1024) _covers.clear();
    _covers.insert(key, cover);
    return cover;
  }
  // One request per URL, however many cells, sizes and repaints ask while it is running. The key
  // has no size because the loaded picture serves all of them.
  if (_imagesRequested.contains(url)) return {};
  _imagesRequested.insert(url);
  QPointer<QAbstractItemView> view = _view;
  auto* self = const_cast<DatatableCellDelegate*>(this);
  NetworkImageLoader::instance()->load(QUrl(url), self, [self, url, view](const QImage& loaded) {
    // A picture that fails keeps the placeholder.
    if (loaded.isNull()) self->_imagesFailed.insert(url);
    // No image is stored here: the repaint calls this method again, which then finds the picture
    // in the loader's cache. The view is held weakly, as it may be gone when the load ends.
    if (view) view->viewport()->update();
  });
  return {};
}

// Gives a rounded picture or placeholder tile of `side` logical pixels, ready to be drawn
// unclipped. Results are kept, so rounding with antialiasing is done once per look and not at each
// paint.
QImage DatatableCellDelegate::cellThumbnail(const DatatableThumbnail& picture, int side, qreal radius,
                                            qreal ratio) const {
  const QSize pixels = (QSizeF(side, side) * ratio).toSize();
  const QImage cover = picture.imageUrl ? cellCover(*picture.imageUrl, pixels) : QImage();
  const QColor tile = cover.isNull() ? ProductThumbnail::backgroundFor(picture.seed, picture.title) : QColor();
  // A tile is keyed by its colour and icon, not its title, so rows that look alike share one. When
  // the picture arrives the key changes from "tile:" to "cover:", and the kept placeholder is no
  // longer found for it. A 36 px box at ratio 2 with radius 14 ends in "@72x72r14".
  const QString key = (cover.isNull() ? QStringLiteral("tile:%1:%2").arg(tile.rgba()).arg(int(picture.icon))
                                      : QStringLiteral("cover:") + *picture.imageUrl) +
                      QStringLiteral("@%1x%2r%3").arg(pixels.width()).arg(pixels.height()).arg(radius);
  if (const auto it = _thumbnails.constFind(key); it != _thumbnails.constEnd()) return *it;

  // The picture (or the tile with its icon) is cut to the rounded box once, in device pixels.
  QImage content = cover;
  if (content.isNull()) {
    content = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // Lets the tile be painted in logical units while it holds device pixels.
    content.setDevicePixelRatio(ratio);
    content.fill(tile);
    const int iconSize = ProductThumbnail::metricsFor(side, QSize()).iconSize;
    const QPixmap glyph = AppIcons::pixmap(picture.icon, iconSize, ProductThumbnail::_iconColorForBg(tile), ratio);
    QPainter tilePainter(&content);
    // Computed like `QRect::center()`, which rounds down, with the + 1 below making up for it: in
    // a 36 px box the centre is 17, and a 16 px icon starts at 10, leaving 10 px on both sides.
    const int centre = (side - 1) / 2;
    tilePainter.drawPixmap(QRect(centre - iconSize / 2 + 1, centre - iconSize / 2 + 1, iconSize, iconSize), glyph);
  }
  // The brush below has to map the content pixel for pixel onto `cut`, which is painted at ratio
  // 1; a ratio left on the content would shrink it there.
  content.setDevicePixelRatio(1);
  QImage cut(pixels, QImage::Format_ARGB32_Premultiplied);
  cut.fill(Qt::transparent);
  {
    // Scoped so that painting has ended before `cut` is tagged with its ratio and stored.
    QPainter cutPainter(&cut);
    cutPainter.setRenderHint(QPainter::Antialiasing);
    cutPainter.setPen(Qt::NoPen);
    cutPainter.setBrush(QBrush(content));
    // The painter works in device pixels here, so the radius is scaled as well: 14 at ratio 2 is
    // 28.
    cutPainter.drawRoundedRect(QRectF(QPointF(), QSizeF(pixels)), radius * ratio, radius * ratio);
  }
  cut.setDevicePixelRatio(ratio);
  // Tiles repeat across rows (a small palette, a few icons); pictures are bounded as covers are.
  if (_thumbnails.size() >= 1024) _thumbnails.clear();
  _thumbnails.insert(key, cut);
  return cut;
}

// The one source of the button's place for painting, cursor, click and tooltip. Its right edge
// reaches 4 px into the cell's padding. In a row 44 high from y 0 the centre is 21, so the button
// starts at 21 - 14 + 1 = 8 and leaves 8 px above and below.
QRect DatatableCellDelegate::actionsButtonRect(const QRect& rect) {
  const int side = 28;
  return {rect.right() - horizontalPadding + 4 - side + 1, rect.center().y() - side / 2 + 1, side, side};
}

// The clickable part of a link cell: as wide as the longest line and as high as the title's lines.
// The subtitle and the free space beside the text are outside it. `paint` takes its top from here,
// so the font and line limits used in both must stay the same.
QRect DatatableCellDelegate::linkTextRect(const DatatableCell& cell, const QRect& rect) {
  const QRect area = rect.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
  const QFont font = datatableCellFont(13, cell.fontWeight);
  const auto block = layoutDatatableText(cell.title, font, area.width(), cell.maxLines);
  const int w = std::min(area.width(), block->widest());
  const int h = block->height();
  int top = area.center().y() - h / 2 + 1;
  if (!isBlankText(cell.subtitle)) {
    // The link sits above its grey second line, the two centred together.
    const auto second = layoutDatatableText(*cell.subtitle, datatableCellFont(12, 400), area.width(), 1);
    // With a 16 px title, the 2 px gap and a 14 px subtitle in a row 64 high, the centre is 31 and
    // the link starts at 31 - 16 + 1 = 16.
    top = area.center().y() - (h + datatableLineGap + second->height()) / 2 + 1;
  }
  return {area.left(), top, w, h};
}

void DatatableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  // The item panel paints only a background brush and the selection (or hover): without either
  // there is nothing to draw, and taking the style option asks the model for every role.
  if ((option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) || index.data(Qt::BackgroundRole).isValid()) {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Just the panel is wanted; the cell's own text and glyphs are drawn by the branches below.
    background.text.clear();
    background.icon = QIcon();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);
  }

  DatatableCell spare;
  const DatatableCell& cell = cellAt(index, spare);
  const QRect rect = option.rect;
  const QRect area = rect.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
  const QColor mainText = ColorsConfig::dynamicTextPrimary();
  const QColor secondText = ColorsConfig::dynamicTextSecondary();
  const QColor primary = ColorsConfig::dynamicPrimary();
  // The view uses one painter for many cells, so pen, brush, font and clip must not leak into the
  // next. The branches below leave by `break` rather than `return` to reach the matching restore.
  painter->save();
  // A row may be lower than its text needs; the clip keeps the surplus lines out of the
  // neighbouring rows.
  painter->setClipRect(rect);
  painter->setRenderHint(QPainter::Antialiasing);

  // A title with an optional second line in `textArea`, centred vertically.
  auto paintTwoLines = [&](const QRect& textArea, const QString& title, const std::optional<QString>& subtitle,
                           int titleWeight, int maxLines, int subtitleMaxLines, bool alignRight) {
    const QFont titleFont = datatableCellFont(13, titleWeight);
    const auto first = layoutDatatableText(title, titleFont, textArea.width(), maxLines);
    int height = first->height();
    std::shared_ptr<const DatatableTextBlock> second;
    const QFont subtitleFont = datatableCellFont(12, 400);
    if (!isBlankText(subtitle)) {
      second = layoutDatatableText(*subtitle, subtitleFont, textArea.width(), subtitleMaxLines);
      height += datatableLineGap + second->height();
    }
    // Centres title, gap and subtitle as one block; without a subtitle the height is the title's
    // alone, which then sits in the middle.
    int top = textArea.center().y() - height / 2 + 1;
    drawDatatableBlock(painter, *first, titleFont, mainText, textArea, top, alignRight);
    if (second) {
      top += first->height() + datatableLineGap;
      drawDatatableBlock(painter, *second, subtitleFont, secondText, textArea, top, alignRight);
    }
  };

  switch (cell.kind) {
    case DatatableCellKind::text: {
      const QFont font = datatableCellFont(13, cell.fontWeight);
      const auto block = layoutDatatableText(cell.title, font, area.width(), 1);
      drawDatatableBlock(painter, *block, font, mainText, area, area.center().y() - block->height() / 2 + 1,
                         cell.alignRight);
      break;
    }
    case DatatableCellKind::twoLine:
      paintTwoLines(area, cell.title, cell.subtitle, cell.fontWeight, cell.maxLines, cell.subtitleMaxLines,
                    cell.alignRight);
      break;
    case DatatableCellKind::statusPill: {
      const QString label = DatatableStatusPill::labelFor(cell.status, cell.tone);
      const StatusTone tone = DatatableStatusPill::toneFor(cell.status, cell.tone);
      const QSize size = DatatableStatusPill::paintedSize(label);
      DatatableStatusPill::paint(*painter, QPoint(area.left(), area.center().y() - size.height() / 2 + 1), label, tone);
      break;
    }
    case DatatableCellKind::name: {
      const QRect avatar(area.left(), area.center().y() - datatableAvatarSize / 2 + 1, datatableAvatarSize,
                         datatableAvatarSize);
      painter->setPen(Qt::NoPen);
      painter->setBrush(primary);
      // Circle and initial are drawn regardless of the picture, which then covers them; until it
      // has loaded, or if it fails, they are what shows.
      painter->drawEllipse(avatar);
      painter->setFont(datatableCellFont(13, 700));
      painter->setPen(Qt::white);
      painter->drawText(avatar, Qt::AlignCenter, datatableInitial(cell));
      const QImage image = cell.imageUrl ? cellCover(*cell.imageUrl, datatableCoverPixels(painter, avatar)) : QImage();
      if (!image.isNull()) {
        QPainterPath circle;
        circle.addEllipse(QRectF(avatar));
        // The round clip has to be lifted again before the texts are drawn; intersecting it keeps
        // the cell's own clip in force for a partly visible avatar.
        painter->save();
        painter->setClipPath(circle, Qt::IntersectClip);
        painter->drawImage(avatar, image);
        painter->restore();
      }
      const QRect textArea = area.adjusted(datatableAvatarSize + datatableLeadGap, 0, 0, 0);
      paintTwoLines(textArea, cell.title, cell.subtitle, 600, 1, 1, false);
      break;
    }
    case DatatableCellKind::icon: {
      const QRect box(area.left(), area.center().y() - datatableIconBox / 2 + 1, datatableIconBox, datatableIconBox);
      painter->setPen(Qt::NoPen);
      painter->setBrush(ColorsConfig::withAlpha(primary, 0.12));
      painter->drawRoundedRect(QRectF(box), 14, 14);
      const qreal ratio = painter->device()->devicePixelRatioF();
      const QPixmap glyph = AppIcons::pixmap(cell.icon, 18, primary, ratio);
      // In the 36 px box the centre is 17, so the 18 px glyph starts at 17 - 9 + 1 = 9 and has 9
      // px around it.
      painter->drawPixmap(QRect(box.center().x() - 9 + 1, box.center().y() - 9 + 1, 18, 18), glyph);
      const QRect textArea = area.adjusted(datatableIconBox + datatableLeadGap, 0, 0, 0);
      paintTwoLines(textArea, cell.title, cell.subtitle, cell.fontWeight, 1, 1, false);
      break;
    }
    case DatatableCellKind::thumbnail: {
      const QRect box(area.left(), area.center().y() - datatableThumbnailSize / 2 + 1, datatableThumbnailSize,
                      datatableThumbnailSize);
      const DatatableThumbnail picture{cell.imageUrl, cell.thumbnailSeed, cell.title, cell.icon};
      // The image holds device pixels but is drawn into a box in logical units, so the painter's
      // ratio must be the one passed here.
      painter->drawImage(box, cellThumbnail(picture, datatableThumbnailSize, datatableThumbnailRadius,
                                            painter->device()->devicePixelRatioF()));
      const QRect textArea = area.adjusted(datatableThumbnailSize + datatableLeadGap, 0, 0, 0);
      paintTwoLines(textArea, cell.title, cell.subtitle, cell.fontWeight, 1, 1, false);
      break;
    }
    case DatatableCellKind::link: {
      const QFont font = datatableCellFont(13, cell.fontWeight);
      const auto block = layoutDatatableText(cell.title, font, area.width(), cell.maxLines);
      // Taken from the hit rectangle and not computed again, so the drawn link and its clickable
      // area cannot drift apart vertically.
      const int top = linkTextRect(cell, option.rect).top();
      drawDatatableBlock(painter, *block, font, primary, area, top, false, true);
      if (!isBlankText(cell.subtitle)) {
        const QFont subtitleFont = datatableCellFont(12, 400);
        const auto second = layoutDatatableText(*cell.subtitle, subtitleFont, area.width(), 1);
        drawDatatableBlock(painter, *second, subtitleFont, secondText, area, top + block->height() + datatableLineGap, false);
      }
      break;
    }
    case DatatableCellKind::truncatedList:
    case DatatableCellKind::thumbnailList: {
      // The pictures overlap left to right, each framed in the surface colour, the later on top.
      if (cell.kind == DatatableCellKind::thumbnailList) {
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->setPen(Qt::NoPen);
        painter->setBrush(ColorsConfig::dynamicSurface());
        // The frame's radius is the picture's plus the frame's width, 10 + 2 = 12, which keeps the
        // frame equally thick around the corners.
        const qreal frameRadius = datatableListThumbnailRadius + datatableListThumbnailFrame;
        for (qsizetype i = 0; i < cell.thumbnails.size(); ++i) {
          const QRect frame(area.left() + int(i) * datatableListThumbnailStep,
                            area.center().y() - datatableListThumbnailOuter / 2 + 1, datatableListThumbnailOuter,
                            datatableListThumbnailOuter);
          painter->drawRoundedRect(QRectF(frame), frameRadius, frameRadius);
          const int inset = datatableListThumbnailFrame;
          painter->drawImage(frame.adjusted(inset, inset, -inset, -inset),
                             cellThumbnail(cell.thumbnails.at(i), datatableListThumbnailSize,
                                           datatableListThumbnailRadius, ratio));
        }
      }
      const QRect list = datatableListArea(cell, area);
      // An empty list shows its replacement text and skips the cut flag: `isOpenable` refuses
      // empty lists anyway.
      if (cell.items.isEmpty()) {
        const QFont font = datatableCellFont(13, cell.fontWeight);
        const auto block = layoutDatatableText(cell.emptyText, font, list.width(), 1);
        drawDatatableBlock(painter, *block, font, mainText, list, list.center().y() - block->height() / 2 + 1, false);
        break;
      }
      const DatatableListLines lines = layoutDatatableList(cell, list.width());
      // Measured as laid out in this paint: a cut line makes the cell openable.
      noteCut(index, lines.cut);
      // The same rule as `isOpenable`, taken from this paint's own layout, so colour and underline
      // match what is drawn now.
      const bool openable = cell.items.size() > cell.maxItems || lines.cut;
      const QFont font = datatableCellFont(13, cell.fontWeight);
      int top = list.center().y() - lines.height() / 2 + 1;
      if (!cell.stacked) {
        // The joined line itself carries the link look when it can be opened; in the stacked form
        // that role falls to the count line.
        drawDatatableBlock(painter, *lines.lines.first(), font, openable ? primary : mainText, list, top, false,
                           openable);
        break;
      }
      for (const auto& line : lines.lines) {
        drawDatatableBlock(painter, *line, font, mainText, list, top, false);
        top += line->height() + datatableLineGap;
      }
      if (lines.countLine) {
        // `top` already includes the gap after the last item, so the count line follows directly.
        drawDatatableBlock(painter, *lines.countLine, datatableCellFont(12, 600), primary, list, top, false, true);
      }
      break;
    }
    case DatatableCellKind::rowActions: {
      const QRect button = actionsButtonRect(rect);
      const qreal ratio = painter->device()->devicePixelRatioF();
      const QPixmap glyph = AppIcons::pixmap(AppIcon::moreVertical, 20, secondText, ratio);
      painter->drawPixmap(QRect(button.center().x() - 10 + 1, button.center().y() - 10 + 1, 20, 20), glyph);
      break;
    }
  }
  painter->restore();
}

// Gives the size a cell would like: texts on one unwrapped line for the width, plus both paddings,
// and 16 px of vertical room.
QSize DatatableCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  DatatableCell spare;
  const DatatableCell& cell = cellAt(index, spare);
  const int pad = 2 * horizontalPadding;
  const QFontMetrics title(datatableCellFont(13, cell.fontWeight));
  const QFontMetrics subtitle(datatableCellFont(12, 400));
  const int vertical = 16;
  auto twoLineHeight = [&](int maxLines, int subtitleLines, bool hasSubtitle) {
    // Counts the permitted lines and not those the text would fill, so rows of one column come out
    // equally high. Two title lines of 16 px and a subtitle of 14 px make 32 + 2 + 14 = 48, before
    // the vertical room.
    return title.height() * maxLines + (hasSubtitle ? datatableLineGap + subtitle.height() * subtitleLines : 0);
  };
  switch (cell.kind) {
    case DatatableCellKind::text:
      return {title.horizontalAdvance(cell.title) + pad, title.height() + vertical};
    case DatatableCellKind::twoLine:
      return {std::max(title.horizontalAdvance(cell.title),
                       isBlankText(cell.subtitle) ? 0 : subtitle.horizontalAdvance(*cell.subtitle)) + pad,
              twoLineHeight(cell.maxLines, cell.subtitleMaxLines, !isBlankText(cell.subtitle)) + vertical};
    case DatatableCellKind::statusPill: {
      const QSize pill = DatatableStatusPill::paintedSize(DatatableStatusPill::labelFor(cell.status, cell.tone));
      return {pill.width() + pad, pill.height() + vertical};
    }
    case DatatableCellKind::name:
    case DatatableCellKind::icon:
    case DatatableCellKind::thumbnail: {
      const int lead = cell.kind == DatatableCellKind::name   ? datatableAvatarSize
                       : cell.kind == DatatableCellKind::icon ? datatableIconBox
                                                              : datatableThumbnailSize;
      const int text = std::max(title.horizontalAdvance(cell.title),
                                isBlankText(cell.subtitle) ? 0 : subtitle.horizontalAdvance(*cell.subtitle));
      // The taller of picture and text decides: texts of 16 + 2 + 14 = 32 px beside a 36 px box
      // give 36 + 16 = 52.
      return {lead + datatableLeadGap + text + pad, std::max(lead, twoLineHeight(1, 1, !isBlankText(cell.subtitle))) + vertical};
    }
    case DatatableCellKind::link:
      return {std::max(title.horizontalAdvance(cell.title),
                       isBlankText(cell.subtitle) ? 0 : subtitle.horizontalAdvance(*cell.subtitle)) + pad,
              (isBlankText(cell.subtitle) ? title.height() * cell.maxLines : twoLineHeight(cell.maxLines, 1, true)) +
                  vertical};
    case DatatableCellKind::truncatedList:
    case DatatableCellKind::thumbnailList: {
      const int lead = datatableThumbnailsWidth(cell);
      const int leadHeight = lead > 0 ? datatableListThumbnailOuter : 0;
      if (cell.items.isEmpty())
        return {lead + title.horizontalAdvance(cell.emptyText) + pad, std::max(leadHeight, title.height()) + vertical};
      // A width far beyond real columns keeps the lines from being elided, so their natural width
      // is measured. Going through `layoutDatatableList` counts the same lines that `paint` draws.
      const DatatableListLines lines = layoutDatatableList(cell, 100000);
      int widest = 0;
      for (const auto& line : lines.lines) widest = std::max(widest, line->widest());
      return {lead + widest + pad, std::max(leadHeight, lines.height()) + vertical};
    }
    case DatatableCellKind::rowActions:
      return {56, 28 + vertical};
  }
  return QStyledItemDelegate::sizeHint(option, index);
}

// No value means that the cell has no wish and the viewport's cursor is unset; an arrow is a
// definite choice for the part of a link or action cell beside its target.
std::optional<Qt::CursorShape> DatatableCellDelegate::cursorAt(const QModelIndex& index, QPoint viewportPos) const {
  if (!index.isValid() || !_view) return std::nullopt;
  DatatableCell spare;
  const DatatableCell& cell = cellAt(index, spare);
  const QRect rect = _view->visualRect(index);
  switch (cell.kind) {
    case DatatableCellKind::link:
      return linkTextRect(cell, rect).contains(viewportPos) ? Qt::PointingHandCursor : Qt::ArrowCursor;
    case DatatableCellKind::rowActions:
      return actionsButtonRect(rect).contains(viewportPos) ? Qt::PointingHandCursor : Qt::ArrowCursor;
    case DatatableCellKind::truncatedList:
    case DatatableCellKind::thumbnailList:
      if (cell.items.isEmpty()) return std::nullopt;
      return isOpenable(index) ? Qt::PointingHandCursor : Qt::ArrowCursor;
    default:
      return std::nullopt;
  }
}

// Handles left clicks on links and action buttons. Presses on a target are consumed without effect
// and the action runs on release; clicks beside a target return false and are left to the view.
bool DatatableCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
  // The second press of a double click arrives as its own event type and is treated as a plain
  // press.
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if (!press && !release) return QStyledItemDelegate::editorEvent(event, model, option, index);
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const QPoint pos = mouse->position().toPoint();
  // A copy: a link's action may rebuild the table, and so replace the model's cell.
  DatatableCell spare;
  const DatatableCell cell = cellAt(index, spare);
  if (cell.kind == DatatableCellKind::link && linkTextRect(cell, option.rect).contains(pos)) {
    if (release) {
      // Sent before the action runs, so receivers learn of the click even if the action throws or
      // rebuilds the table.
      emit cellContentClicked(index);
      if (cell.onTapAt && _view) {
        // The signal and the action are free to tear the view down, so the viewport is held weakly
        // and looked at again just before the tap.
        QPointer<QWidget> viewport = _view->viewport();
        const QRect linkRect = linkTextRect(cell, option.rect);
        runDatatableLinkTap([viewport, linkRect, tap = cell.onTapAt] {
          if (viewport) tap(viewport.data(), linkRect);
        });
      } else {
        runDatatableLinkTap(cell.onTap);
      }
    }
    return true;
  }
  if (cell.kind == DatatableCellKind::rowActions && actionsButtonRect(option.rect).contains(pos)) {
    if (release) {
      emit cellContentClicked(index);
      // Table-wide actions are not known to the cell: the request goes out with the button's
      // rectangle, in viewport coordinates, for the receiver to place its menu.
      if (cell.actionsFromTable)
        emit tableRowActionsRequested(index, actionsButtonRect(option.rect));
      else if (_view)
        showDatatableRowActionsMenu(_view->viewport(), cell.actions, actionsButtonRect(option.rect));
    }
    return true;
  }
  return false;
}

// Answers for the action button alone; elsewhere the base class shows the model's tooltip, if
// there is one.
bool DatatableCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
  DatatableCell spare;
  const DatatableCell& cell = cellAt(index, spare);
  if (cell.kind == DatatableCellKind::rowActions && actionsButtonRect(option.rect).contains(event->pos())) {
    QToolTip::showText(event->globalPos(), QStringLiteral("Actions"), view);
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Watches without consuming: it returns false on each path, so view and viewport handle their
// events as usual.
bool DatatableCellDelegate::eventFilter(QObject* watched, QEvent* event) {
  if (!_view) return false;
  if (watched == _view) {
    // The card lies on the overlay host and would stay visible after its table was hidden.
    if (event->type() == QEvent::Hide) _hover->closeOverlay();
    return false;
  }
  if (watched != _view->viewport()) return false;
  // Follow the view's model: a changed list under the open overlay closes it.
  if (_view->model() != _model) {
    // The model is compared on viewport events because `QAbstractItemView` has no signal for a new
    // one. The old model's connections to this delegate are dropped first, or its changes would go
    // on triggering checks.
    if (_model) disconnect(_model, nullptr, this, nullptr);
    _model = _view->model();
    if (_model) {
      auto check = [this] { _hover->checkModel(); };
      connect(_model, &QAbstractItemModel::dataChanged, this, check);
      connect(_model, &QAbstractItemModel::modelReset, this, check);
      connect(_model, &QAbstractItemModel::layoutChanged, this, check);
      connect(_model, &QAbstractItemModel::rowsRemoved, this, check);
      connect(_model, &QAbstractItemModel::columnsRemoved, this, check);
    }
  }
  switch (event->type()) {
    case QEvent::MouseMove: {
      const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
      const QModelIndex index = _view->indexAt(pos);
      DatatableCell spare;
      // For an invalid index the default `spare` merely gives the reference something to bind to;
      // `list` is false then, whatever it holds.
      const DatatableCell& cell = index.isValid() ? cellAt(index, spare) : spare;
      const bool list = index.isValid() && cell.showsList() && !cell.items.isEmpty();
      // Anything but a filled list counts as having left the list cells, which starts the
      // overlay's grace time.
      _hover->setCell(list ? index : QModelIndex());
      if (const auto shape = cursorAt(index, pos)) {
        _view->viewport()->setCursor(*shape);
      } else {
        _view->viewport()->unsetCursor();
      }
      break;
    }
    case QEvent::Leave:
      // The pointer may have moved onto the card, so the overlay is not closed here but given its
      // grace time.
      _hover->setCell(QModelIndex());
      break;
    case QEvent::Resize:
      // A resize can shift the cell or push it out of view; the card is moved along or closed.
      _hover->place();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace tavoro
