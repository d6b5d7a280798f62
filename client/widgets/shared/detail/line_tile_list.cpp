/*
 * Shows a list of text tiles without a widget per row: LineTileModel holds the tiles,
 * LineTileDelegate paints them and LineTileListView makes itself as tall as its rows. Measuring,
 * painting and hit testing all go through tileGeometry, so a change to the layout belongs there.
 * Text widths and row heights are cached in the model, which drops them when setTiles replaces the
 * tiles. The view passes its width and font to the model after each reset and resize, because the
 * model's zones role works out the info mark's place from them.
 */
#include "widgets/shared/detail/line_tile_list.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace tavoro {

namespace {

QFont lineTileFont(const QFont& base, int pixelSize, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QFont lineTileFont(const QFont& base, const LineTileText& text) {
  return lineTileFont(base, text.pixelSize, text.weight);
}

// A line height of zero or less means the font's own height.
int lineTileLineHeight(const LineTileText& text, const QFont& font) {
  return text.lineHeight > 0 ? text.lineHeight : QFontMetrics(font).height();
}

// The width the text takes on one line, rounded up so that a text given its own width is never
// elided.
int lineTileAdvance(const LineTileText& text, const QFont& base) {
  if (text.runs.isEmpty()) return kit::textWidth(lineTileFont(base, text), text.text);
  int width = 0;
  // Each run is measured in its own weight, or the text's weight if it has none, and the widths
  // add up: runs of 40 and 25 px take 65 px.
  for (const LineTileRun& run : text.runs) width += kit::textWidth(lineTileFont(base, text.pixelSize, run.weight.value_or(text.weight)), run.text);
  return width;
}

// One-line widths depend on the font but not on the view's width, so the model can keep them while
// the view is resized.
LineTileAdvances lineTileAdvances(const LineTile& tile, const QFont& base) {
  LineTileAdvances advances;
  for (const LineTileText& text : tile.texts) advances.texts << lineTileAdvance(text, base);
  if (tile.end) advances.end = lineTileAdvance(*tile.end, base);
  if (tile.trailing) advances.trailing = lineTileAdvance(*tile.trailing, base);
  return advances;
}

// A text with one of these characters does not take the one-line shortcut in lineTileLines,
// however short it is.
bool lineTileBreaksLine(const QString& text) {
  return text.contains(u'\n') || text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator);
}

// The lines of a plain text within `width`: wrapped at word boundaries, the last allowed one
// taking the rest of the text with an ellipsis. `advance` is the text's one-line width: a text
// within the width is one line, found without laying it out.
QStringList lineTileLines(const LineTileText& text, const QFont& font, int width, int advance) {
  if (advance <= width && text.runs.isEmpty() && !lineTileBreaksLine(text.text))
    return {text.maxLines == 1 ? text.text : text.text.trimmed()};
  const QFontMetrics metrics(font);
  // Text made of runs also ends up as one entry here. paintPlaced draws the runs themselves, so
  // for them the entry serves to give the text one line of height.
  if (text.maxLines == 1 || !text.runs.isEmpty()) return {metrics.elidedText(text.text, Qt::ElideRight, width)};
  QTextLayout layout(text.text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // With maxLines 2, the second line created takes everything from its start to the end of the
    // text. simplified() turns line breaks inside that rest into spaces, and elidedText adds the
    // ellipsis only if the rest is too wide. A maxLines of 0 sets no limit.
    if (text.maxLines > 0 && lines.size() == text.maxLines - 1) {
      lines << metrics.elidedText(text.text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    lines << text.text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  // The result has at least one entry on every path, so a text takes up a line even when there is
  // nothing to draw.
  if (lines.isEmpty()) lines << QString();
  return lines;
}

// One text after layout. The rect and the info mark's square are relative to the tile's top left,
// and the height of the rect is that of the lines, or a little more if the mark needs it.
struct PlacedText {
  QRect rect;
  QStringList lines;
  int lineHeight = 0;
  QRect info;
};

// Where everything of a tile goes, relative to the tile's top left.
struct TileGeometry {
  QList<PlacedText> texts;
  std::optional<PlacedText> end;
  std::optional<PlacedText> trailing;
  int height = 0;
};

// Used for the end and trailing texts. The rect is one line high; the caller passes a width
// already limited to the free room and may move the rect down afterwards to centre it.
PlacedText placeOneLine(const LineTileText& text, const QFont& base, int x, int y, int width, int advance) {
  const QFont font = lineTileFont(base, text);
  const int height = lineTileLineHeight(text, font);
  return {QRect(x, y, width, height), lineTileLines(text, font, width, advance), height, {}};
}

// Splits the width from the outside in: padding, then the trailing text, then the end text, which
// shares the last text's row. For example, a width of 300 with 12 px padding on both sides leaves
// 276; a trailing text of 60 with spacing 8 leaves a column of 208; an end text of 50 with spacing
// 6 leaves 152 for the last text.
TileGeometry tileGeometry(const LineTile& tile, const LineTileStyle& style, int width, const QFont& base,
                          const LineTileAdvances& advances) {
  TileGeometry geometry;
  const QMargins& pad = style.padding;
  // Widths are held at 1 px or more, so a very narrow view cannot pass a zero or negative width to
  // the text layout.
  const int contentWidth = std::max(1, width - pad.left() - pad.right());
  int columnWidth = contentWidth;
  int trailingWidth = 0;
  if (tile.trailing) {
    trailingWidth = std::min(contentWidth, advances.trailing);
    columnWidth = std::max(1, contentWidth - trailingWidth - style.trailingSpacing);
  }
  int y = pad.top();
  for (qsizetype i = 0; i < tile.texts.size(); ++i) {
    const LineTileText& text = tile.texts[i];
    const bool last = i == tile.texts.size() - 1;
    int available = columnWidth;
    int endWidth = 0;
    if (last && tile.end) {
      endWidth = std::min(columnWidth, advances.end);
      available = std::max(1, columnWidth - endWidth - style.endSpacing);
    }
    const QFont font = lineTileFont(base, text);
    PlacedText placed;
    placed.lineHeight = lineTileLineHeight(text, font);
    // Room for the info mark is taken off before wrapping, so the mark still fits beside the
    // widest line.
    const int textWidth = text.info ? std::max(1, available - LineTileDelegate::infoGap - LineTileDelegate::infoSize)
                                    : available;
    placed.lines = lineTileLines(text, font, textWidth, advances.texts[i]);
    int height = int(placed.lines.size()) * placed.lineHeight;
    if (text.info) {
      // After a single line the mark follows the end of the text. Wrapped lines end at different
      // places, so there it stands past the full text width.
      const int used = placed.lines.size() == 1
                           ? std::min(textWidth, QFontMetrics(font).horizontalAdvance(placed.lines.first()))
                           : textWidth;
      // Beside the text, one pixel down to sit on the first line.
      placed.info = QRect(pad.left() + used + LineTileDelegate::infoGap, y + 1, LineTileDelegate::infoSize,
                          LineTileDelegate::infoSize);
      // The mark starts one pixel down, so the text needs that pixel on top of the mark's size.
      height = std::max(height, LineTileDelegate::infoSize + 1);
    }
    int rowHeight = height;
    if (last && tile.end) {
      PlacedText end = placeOneLine(*tile.end, base, pad.left() + columnWidth - endWidth, y, endWidth, advances.end);
      rowHeight = std::max(height, end.rect.height());
      // The lower of the two is centred on the higher one. With a text of 40 px and an end text of
      // 18 px, the end text moves down by 11 px.
      end.rect.moveTop(y + (rowHeight - end.rect.height()) / 2);
      geometry.end = end;
    }
    placed.rect = QRect(pad.left(), y + (rowHeight - height) / 2, textWidth, height);
    // The mark was placed from the row's top, so it has to make the same move as the text when a
    // taller end text pushes that down.
    placed.info.translate(0, placed.rect.top() - y);
    geometry.texts << placed;
    y += rowHeight + (last ? 0 : style.textSpacing);
  }
  const int columnHeight = y - pad.top();
  int bodyHeight = columnHeight;
  if (tile.trailing) {
    PlacedText trailing = placeOneLine(*tile.trailing, base, pad.left() + contentWidth - trailingWidth, pad.top(),
                                       trailingWidth, advances.trailing);
    bodyHeight = std::max(columnHeight, trailing.rect.height());
    // The trailing text is centred over the whole column of texts unless the tile asks for it at
    // the top.
    if (!tile.trailingTop) trailing.rect.moveTop(pad.top() + (bodyHeight - trailing.rect.height()) / 2);
    geometry.trailing = trailing;
  }
  geometry.height = pad.top() + bodyHeight + pad.bottom();
  return geometry;
}

// The divider above a row of a divided list.
int dividerAbove(const LineTileStyle& style, int row) { return style.frame == LineTileFrame::divided && row > 0 ? 1 : 0; }

// Adds what lies outside the tile itself: the divider above and the gap below. In a divided list
// with 60 px tiles and a gap of 8, the first row is 68 px high, a middle row 69 and the last one
// 61.
int tileRowHeight(const LineTile& tile, const LineTileStyle& style, int row, int rows, int width, const QFont& base,
                  const LineTileAdvances& advances) {
  return dividerAbove(style, row) + tileGeometry(tile, style, width, base, advances).height +
         (row < rows - 1 ? style.gap : 0);
}

void paintPlaced(QPainter* painter, const LineTileText& text, const PlacedText& placed, const QPoint& origin,
                 const QFont& base, const QColor& fallback) {
  const QColor color = text.color.isValid() ? text.color : fallback;
  const QRect rect = placed.rect.translated(origin);
  if (!text.runs.isEmpty()) {
    int x = rect.left();
    for (const LineTileRun& run : text.runs) {
      const QFont font = lineTileFont(base, text.pixelSize, run.weight.value_or(text.weight));
      const int width = kit::textWidth(font, run.text);
      painter->setFont(font);
      painter->setPen(run.color.isValid() ? run.color : color);
      // QRect::right() is left + width - 1, hence the + 1. A run gets at most the room that is
      // left: in a rect from 12 with width 100, a run starting at 92 gets up to 20 px, and one
      // starting past the edge gets none.
      painter->drawText(QRect(x, rect.top(), std::max(0, std::min(width, rect.right() + 1 - x)), placed.lineHeight),
                        Qt::AlignLeft | Qt::AlignVCenter, run.text);
      x += width;
    }
    return;
  }
  painter->setFont(lineTileFont(base, text));
  painter->setPen(color);
  for (qsizetype i = 0; i < placed.lines.size(); ++i) {
    painter->drawText(QRect(rect.left(), rect.top() + int(i) * placed.lineHeight, rect.width(), placed.lineHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, placed.lines[i]);
  }
  if (text.info) {
    const QRect info = placed.info.translated(origin);
    // Passing the device's pixel ratio lets the icon be rendered at the screen's real resolution.
    painter->drawPixmap(info, AppIcons::pixmap(AppIcon::info, LineTileDelegate::infoSize,
                                               ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.85),
                                               painter->device()->devicePixelRatioF()));
  }
}

// Uses the viewport's width, as rowsHeight does, so size hints and the view's total height come
// from the same cached layout.
int viewWidthOf(const QStyleOptionViewItem& option) {
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
  return option.rect.width();
}

}  // namespace

QString LineTileText::shown() const {
  if (runs.isEmpty()) return text;
  QString joined;
  for (const LineTileRun& run : runs) joined += run.text;
  return joined;
}

// ---- model --------------------------------------------------------------------------------------

LineTileModel::LineTileModel(LineTileStyle style, QObject* parent) : QAbstractListModel(parent), _style(std::move(style)) {}

// The caches are cleared before endResetModel because the view measures the new rows as soon as
// modelReset is emitted. Heights kept from the old tiles would be looked up by the new row
// numbers.
void LineTileModel::setTiles(QList<LineTile> tiles) {
  beginResetModel();
  _tiles = std::move(tiles);
  _heights.clear();
  _advances.clear();
  endResetModel();
}

// Keeps row heights for the eight most recently used pairs of width and font, newest first. A hit
// moves to the front and a new pair pushes out the last one, so going from 300 px to 320 and back
// measures nothing twice. The row must be within the tile list.
int LineTileModel::rowHeight(int row, int width, const QFont& font) const {
  constexpr qsizetype kKeptLayouts = 8;
  qsizetype at = 0;
  while (at < _heights.size() && !(_heights[at].width == width && _heights[at].font == font)) ++at;
  if (at == _heights.size()) {
    if (_heights.size() == kKeptLayouts) _heights.removeLast();
    _heights.prepend({width, font, QList<int>(_tiles.size(), -1)});
  } else if (at > 0) {
    _heights.move(at, 0);
  }
  int& height = _heights.first().heights[row];
  // -1 marks a row not measured yet for this width and font, so rows are laid out on first
  // request.
  if (height < 0) height = tileRowHeight(_tiles[row], _style, row, int(_tiles.size()), width, font, advances(row, font));
  return height;
}

// Holds widths for one font at a time: another font, or a tile count that no longer matches,
// starts an empty list. The returned reference points into that list, so use it before asking with
// another font or setting new tiles.
const LineTileAdvances& LineTileModel::advances(int row, const QFont& font) const {
  if (_advances.size() != _tiles.size() || _advancesFont != font) {
    _advancesFont = font;
    _advances = QList<std::optional<LineTileAdvances>>(_tiles.size());
  }
  std::optional<LineTileAdvances>& advances = _advances[row];
  if (!advances) advances = lineTileAdvances(_tiles[row], font);
  return *advances;
}

// Collects in tile order and, within a tile, texts first, then end and trailing. The strings are
// complete, without wrapping or ellipsis.
QStringList LineTileModel::textsNamed(const QString& name) const {
  QStringList texts;
  for (const LineTile& tile : _tiles) {
    for (const LineTileText& text : tile.texts) {
      if (text.name == name) texts << text.shown();
    }
    for (const auto* part : {&tile.end, &tile.trailing}) {
      if (*part && (*part)->name == name) texts << (*part)->shown();
    }
  }
  return texts;
}

// Notes the width and font that the zones role needs, since data() is not told which view is
// asking. It must be kept in step with the view, or the info zone would be off from the painted
// mark.
void LineTileModel::setLayoutBasis(int width, const QFont& font) {
  _width = width;
  _font = font;
}

int LineTileModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_tiles.size()); }

QVariant LineTileModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= _tiles.size()) return {};
  const LineTile& tile = _tiles[index.row()];
  switch (role) {
    case identifierRole:
      return tile.id;
    case Qt::AccessibleTextRole: {
      QStringList parts;
      for (const LineTileText& text : tile.texts) parts << text.shown();
      if (tile.end) parts << tile.end->shown();
      if (tile.trailing) parts << tile.trailing->shown();
      // Blank parts are dropped so that a screen reader meets no empty items: "Bolt", "" and "12
      // pcs" read as "Bolt, 12 pcs".
      parts.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
      return parts.join(QStringLiteral(", "));
    }
    case Qt::DisplayRole:
      return tile.texts.isEmpty() ? QString() : tile.texts.first().shown();
    // Keyed by text name; if two parts share a name, the later one replaces the earlier, with end
    // and trailing coming last.
    case textsRole: {
      QVariantMap texts;
      for (const LineTileText& text : tile.texts) texts.insert(text.name, text.shown());
      if (tile.end) texts.insert(tile.end->name, tile.end->shown());
      if (tile.trailing) texts.insert(tile.trailing->name, tile.trailing->shown());
      return texts;
    }
    case zonesRole: {
      QVariantMap zones;
      // The rectangle is relative to the row's top left, so users of this role add the row's
      // position. A tile without an info mark gives an empty map.
      const QRect info = LineTileDelegate::infoRect(tile, _style, index.row(), _width, _font);
      if (!info.isEmpty()) zones.insert(QStringLiteral("info"), info);
      return zones;
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> LineTileModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(identifierRole, "identifier");
  names.insert(textsRole, "texts");
  names.insert(zonesRole, "zones");
  return names;
}

// ---- delegate -----------------------------------------------------------------------------------

int LineTileDelegate::rowHeight(const LineTile& tile, const LineTileStyle& style, int row, int rows, int width,
                                const QFont& base) {
  // Measures from scratch, without the model's caches, and so works for a tile that is in no
  // model.
  return tileRowHeight(tile, style, row, rows, width, base, lineTileAdvances(tile, base));
}

QRect LineTileDelegate::infoRect(const LineTile& tile, const LineTileStyle& style, int row, int width, const QFont& base) {
  const TileGeometry geometry = tileGeometry(tile, style, width, base, lineTileAdvances(tile, base));
  for (qsizetype i = 0; i < tile.texts.size(); ++i) {
    // The first text with an info mark decides. The geometry starts below the divider, so the
    // divider's pixel is added to make the result relative to the row.
    if (tile.texts[i].info) return geometry.texts[i].info.translated(0, dividerAbove(style, row));
  }
  return {};
}

// Returns the lines after wrapping and eliding, joined by line breaks; a text made of runs comes
// back in full.
QStringList LineTileDelegate::paintedTexts(const LineTile& tile, const LineTileStyle& style, int width,
                                          const QFont& base) {
  const TileGeometry geometry = tileGeometry(tile, style, width, base, lineTileAdvances(tile, base));
  QStringList texts;
  for (qsizetype i = 0; i < tile.texts.size(); ++i)
    texts << (tile.texts[i].runs.isEmpty() ? geometry.texts[i].lines.join(u'\n') : tile.texts[i].shown());
  if (tile.end) texts << geometry.end->lines.join(u'\n');
  if (tile.trailing) texts << geometry.trailing->lines.join(u'\n');
  return texts;
}

// The index must come straight from a LineTileModel; with a proxy model in between, the cast fails
// and the size is invalid.
QSize LineTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const LineTileModel*>(index.model());
  if (!model || index.row() >= model->tiles().size()) return {};
  const int width = viewWidthOf(option);
  return {width, model->rowHeight(index.row(), width, option.font)};
}

// Paints from the back forwards: divider, frame, then texts. The geometry is worked out on each
// call, but the text widths come from the model's cache, so short one-line texts need no new
// measuring.
void LineTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const LineTileModel*>(index.model());
  if (!model || index.row() >= model->tiles().size()) return;
  const LineTile& tile = model->tiles()[index.row()];
  const LineTileStyle& style = model->style();
  const TileGeometry geometry =
      tileGeometry(tile, style, option.rect.width(), option.font, model->advances(index.row(), option.font));
  const QColor border = style.border.isValid() ? style.border : overlay::border();
  painter->save();
  const int divider = dividerAbove(style, index.row());
  if (divider) painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 1), border);
  // Uses the tile's own height instead of the row's, which keeps the frame out of the gap below.
  const QRect tileRect(option.rect.left(), option.rect.top() + divider, option.rect.width(), geometry.height);
  const auto* list = qobject_cast<const LineTileListView*>(option.widget);
  if (style.frame == LineTileFrame::panel && list && list->panelFrame()) {
    // Drawn as that panel widget would draw itself, with its style and style sheet.
    QFrame* panel = list->panelFrame();
    QStyleOptionFrame frame;
    frame.initFrom(panel);
    frame.state |= QStyle::State_Enabled;
    // Set after initFrom, which fills in the hidden panel's own rectangle.
    frame.rect = tileRect;
    frame.lineWidth = panel->lineWidth();
    frame.midLineWidth = panel->midLineWidth();
    frame.frameShape = QFrame::StyledPanel;
    panel->style()->drawPrimitive(QStyle::PE_Frame, &frame, painter, panel);
  } else if (style.frame == LineTileFrame::rounded) {
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the centre of the 1 px pen on pixel centres, so straight edges
    // cover whole pixels instead of blurring over two.
    path.addRoundedRect(QRectF(tileRect).adjusted(0.5, 0.5, -0.5, -0.5), style.radius, style.radius);
    if (style.background.isValid()) painter->fillPath(path, style.background);
    painter->setPen(QPen(border, 1.0));
    painter->drawPath(path);
    painter->setRenderHint(QPainter::Antialiasing, false);
  }
  const QColor fallback = option.widget ? option.widget->palette().color(QPalette::WindowText)
                                        : option.palette.color(QPalette::WindowText);
  const QPoint origin = tileRect.topLeft();
  for (qsizetype i = 0; i < tile.texts.size(); ++i)
    paintPlaced(painter, tile.texts[i], geometry.texts[i], origin, option.font, fallback);
  if (tile.end) paintPlaced(painter, *tile.end, *geometry.end, origin, option.font, fallback);
  if (tile.trailing) paintPlaced(painter, *tile.trailing, *geometry.trailing, origin, option.font, fallback);
  painter->restore();
}

// ---- view ---------------------------------------------------------------------------------------

LineTileListView::LineTileListView(LineTileStyle style, QWidget* parent) : QListView(parent) {
  // The padding has to be final before the style moves into the model below, since rows are
  // measured with the model's copy. Widening it by the frame keeps the texts off the border. The
  // panel stays hidden and serves as the source of the frame's look.
  if (style.frame == LineTileFrame::panel) {
    _panel = new QFrame(this);
    _panel->setObjectName(QStringLiteral("line_tile_panel"));
    _panel->setFrameShape(QFrame::StyledPanel);
    _panel->hide();
    const int frame = _panel->frameWidth();
    style.padding += QMargins(frame, frame, frame, frame);
  } else if (style.frame == LineTileFrame::rounded) {
    style.padding += QMargins(1, 1, 1, 1);  // inside the border
  }
  _model = new LineTileModel(std::move(style), this);
  setModel(_model);
  setItemDelegate(new LineTileDelegate(this));
  // Enter and Space open the current line's details, as a click on its info mark does.
  kit::setUpPaintedList(
      this, {.verticalScrollBar = false,
             .keys = kit::PaintedListKeys{.activate = [this](const QModelIndex& index) {
                                            if (!index.data(LineTileModel::zonesRole).toMap().value(QStringLiteral("info")).toRect().isEmpty())
                                              emit infoClicked(index.row());
                                          },
                                          .radius = 8}});
  setResizeMode(QListView::Adjust);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setMouseTracking(true);
  // New tiles change the total height, so each model reset refits the view. The direct call below
  // covers the state before any tiles arrive.
  connect(_model, &QAbstractItemModel::modelReset, this, &LineTileListView::_fit);
  _fit();
}

void LineTileListView::setTiles(QList<LineTile> tiles) { _model->setTiles(std::move(tiles)); }

int LineTileListView::rowsHeight() const {
  const int width = viewport()->width();
  int height = 0;
  // Row heights already include dividers and gaps, so a plain sum is the full height.
  for (int i = 0; i < _model->rowCount(); ++i) height += _model->rowHeight(i, width, font());
  return height;
}

// Updates the basis and the height together, so the info zones and the row heights describe the
// same width. Changing the height can bring another resize event and a second pass, which ends
// there because the width, and so the height, is the same.
void LineTileListView::_fit() {
  _model->setLayoutBasis(viewport()->width(), font());
  setFixedHeight(rowsHeight());
}

void LineTileListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Texts wrap differently at another width.
  _fit();
  // Makes the base view place its rows again with the new size hints, so that visualRect matches
  // the heights just computed.
  doItemsLayout();
}

// The point is in viewport coordinates while the zone is relative to its row, so the zone is moved
// to the row's place first. The row is written only on a hit, and callers that need just the
// answer may leave it null.
bool LineTileListView::_onInfo(const QPoint& point, int* row) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return false;
  const QRect info = index.data(LineTileModel::zonesRole).toMap().value(QStringLiteral("info")).toRect();
  if (info.isEmpty() || !info.translated(visualRect(index).topLeft()).contains(point)) return false;
  if (row) *row = index.row();
  return true;
}

void LineTileListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  int row = -1;
  // Checks where the button is released, after the base class has finished its own handling.
  if (event->button() == Qt::LeftButton && _onInfo(event->position().toPoint(), &row)) emit infoClicked(row);
}

void LineTileListView::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  // Reached without a pressed button too, because the constructor turns on mouse tracking for the
  // viewport.
  if (_onInfo(event->position().toPoint())) viewport()->setCursor(Qt::PointingHandCursor);
  else viewport()->unsetCursor();
}

// Tool tips are handled here for the whole viewport: the mark shows one, other places hide it.
// Returning true keeps the event from the base class, which would otherwise ask the delegate for a
// tip.
bool LineTileListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (_onInfo(help->pos())) QToolTip::showText(help->globalPos(), tr("Details"), viewport());
    else QToolTip::hideText();
    return true;
  }
  return QListView::viewportEvent(event);
}

}  // namespace tavoro
