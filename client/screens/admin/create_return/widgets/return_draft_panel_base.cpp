/*
 * Shows a return being put together as hand-painted rows inside a scrolling panel, and sends what
 * the user does to the draft's controller. The panel asks its virtual functions for line views,
 * the list's model compares them with the old ones, and the delegate computes one set of
 * rectangles per row that painting, hit tests, the focus ring and the screen reader share. Mouse,
 * keys and assistive presses end in one signal, which the panel turns into a change by line id.
 * build() has to run before any refresh function, because those use the widgets it creates. After
 * a change of reason, notes or lines, the footer is worked out again to decide whether the return
 * can be submitted.
 */
#include "screens/admin/create_return/widgets/return_draft_panel_base.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/returns_common/return_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

namespace {

// Pixel measures behind geometry(); kLine is the slot for one line of small text, and a title line
// gets kLine + 2. Row heights are built from these, not from font metrics, so a larger font here
// needs a larger slot too. kLabelWidth belongs to the detail rows of the panel.
constexpr int kPad = 12;
constexpr int kTop = 10;
constexpr int kGap = 6;
constexpr int kLine = 18;
constexpr int kRemove = 28;
constexpr int kStepButton = 28;
constexpr int kStepQty = 40;
constexpr int kBottomRow = 32;
constexpr int kLabelWidth = 96;

// fromRgba keeps the alpha held in the constant; the plain QColor(QRgb) constructor would drop it.
QColor errorRed() { return QColor::fromRgba(EditInPlaceValueDisplay::errorRed); }

// Geometry measures with the same fonts that paint draws with, so a size changed in one place has
// to change in the other or text will be cut.
QFont panelFont(int pixels, bool bold = false, bool italic = false) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Look of a field without a value: italic and not underlined, with the colour telling a required
// field from an optional one.
EditInPlaceTextStyle emptyStyle(const QColor& color) {
  return EditInPlaceTextStyle{.font = panelFont(13, false, true), .color = color, .underline = false};
}

// Counts the wrapped lines by dividing the height by the line spacing, rounded up, and keeps the
// result within 1 and `most`. With a spacing of 17, a height of 34 gives (34 + 16) / 17 = 2, and
// 35 gives 3, which a limit of 2 brings back to 2. Empty text still counts as one line, so its
// slot stays.
int textLines(const QFontMetrics& metrics, int width, const QString& text, int most) {
  if (width <= 0 || text.isEmpty()) return 1;
  const QRect bound = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
  return std::clamp((bound.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, most);
}

// Text in `rect` over at most `lines` lines, the last one elided.
void drawWrapped(QPainter& painter, const QRect& rect, const QString& text, int lines) {
  // Metrics come from the painter's current font, so the caller sets the font first.
  const QFontMetrics metrics(painter.font());
  // Text that fits on one line is centred over the whole rectangle, even when two lines were
  // allowed.
  if (lines <= 1 || metrics.horizontalAdvance(text) <= rect.width()) {
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, rect.width()));
    return;
  }
  // Break after the last word that fits on the first line; the rest elided on the second.
  int cut = text.size();
  // Each pass moves back to the previous space. If only "Blue cotton" of "Blue cotton shirt" fits,
  // cut goes from 17 to 11. A word too long for the line has no space to go back to and loses one
  // character at a time, so it breaks inside the word. cut shrinks on every pass, which ends the
  // loop.
  while (cut > 0 && metrics.horizontalAdvance(text.left(cut)) > rect.width()) {
    const int space = text.lastIndexOf(QLatin1Char(' '), cut - 1);
    cut = space > 0 ? space : cut - 1;
  }
  // The second line takes the height less this half, so an odd height loses no pixel.
  const int half = rect.height() / 2;
  painter.drawText(QRect(rect.left(), rect.top(), rect.width(), half), Qt::AlignLeft | Qt::AlignVCenter,
                   text.left(cut));
  // trimmed() drops the space at the break, which would otherwise indent the second line.
  painter.drawText(QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, rect.width()));
}

QString priceTimes(double price) { return QStringLiteral("× ") + FormatHelper::currency(price); }

}  // namespace

// A task that is finished at once, for save and select callbacks that must return a task but have
// done their work before returning.
QCoro::Task<void> returnDraftDone() { co_return; }

// The one rule for submitting, asked when the button is set up and again when it is pressed. A
// reason of blanks counts as missing, and a submit under way blocks a second one.
bool returnDraftCanSubmit(const ReturnDraftSubmitState& s) {
  return !s.submitting && s.hasSource && s.lineCount > 0 && !s.reason.trimmed().isEmpty() && s.everyConditionSet &&
         s.everySerialMatches;
}

QString returnDraftQuantityText(double quantity) {
  if (std::isfinite(quantity) && quantity == std::trunc(quantity)) return QString::number(qint64(quantity));
  return QLocale::c().toString(quantity, 'f', QLocale::FloatingPointShortest);
}

// The quantity is rounded before comparing, so 2.4 is matched by two serials and 2.5 by three.
// Zero serials don't match even a quantity of 0.
bool returnDraftSerialsMatch(qsizetype count, double quantity) {
  return count > 0 && double(count) == std::round(quantity);
}

// Returns an empty string without serials, which returnDraftSubLine() takes as nothing to show.
QString returnDraftSerialText(const QList<SupplierReturnSerialSelection>& serials) {
  if (serials.isEmpty()) return {};
  if (serials.size() == 1) return QStringLiteral("SN: ") + serials.front().serialNumber;
  QStringList numbers;
  for (const SupplierReturnSerialSelection& serial : serials) numbers << serial.serialNumber;
  // Gives for example "2 serials: A1, A2". The numbers are put in last, so a percent sign inside a
  // serial isn't taken for a placeholder.
  return QStringLiteral("%1 serials: %2").arg(serials.size()).arg(numbers.join(QStringLiteral(", ")));
}

// Finds words that contain the query, ignoring case and outer blanks. Order and spelling of the
// words are kept, and an empty query matches every word.
QStringList returnDraftWordMatches(const QStringList& words, const QString& query) {
  const QString needle = query.trimmed().toLower();
  QStringList matches;
  for (const QString& word : words)
    if (word.toLower().contains(needle)) matches << word;
  return matches;
}

// The dash stands for "nothing to say" and keeps the slot from looking blank. The model compares
// against the same dash to leave it out of the spoken text, so both must change together.
QString returnDraftSubLine(const std::optional<QString>& variant, const QString& serialText) {
  QStringList parts;
  if (variant && !variant->trimmed().isEmpty()) parts << *variant;
  if (!serialText.isEmpty()) parts << serialText;
  return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral(" · "));
}

// ---- Model ------------------------------------------------------------------------------------

int ReturnDraftLineModel::rowCount(const QModelIndex& parent) const {
  // A flat list: rows themselves have no children, hence 0 for a valid parent.
  return parent.isValid() ? 0 : int(_lines.size());
}

// An index outside the lines gives an empty value through lineAt().
QVariant ReturnDraftLineModel::data(const QModelIndex& index, int role) const {
  const ReturnDraftLineView* line = lineAt(index.row());
  if (!line) return {};
  // The three texts go in with one arg() call, so a title that contains "%2" isn't filled in by a
  // later argument.
  if (role == Qt::DisplayRole)
    return QStringLiteral("%1, %2 × %3").arg(line->title, returnDraftQuantityText(line->quantity),
                                            FormatHelper::currency(line->price));
  if (role == Qt::AccessibleTextRole) {
    // Every text the row paints, in its order.
    QStringList parts{line->title};
    // The dash only fills space on screen and would be noise when read aloud.
    if (line->subLine != QStringLiteral("—")) parts << line->subLine;
    parts << (line->condition.trimmed().isEmpty() ? QStringLiteral("no condition set")
                                                  : QStringLiteral("condition ") + line->condition);
    if (line->serialized && !line->serialsMatch) parts << QStringLiteral("serial required");
    parts << QStringLiteral("quantity %1 × %2").arg(returnDraftQuantityText(line->quantity), FormatHelper::currency(line->price));
    parts << QStringLiteral("total ") + FormatHelper::currency(line->price * line->quantity);
    return parts.join(QStringLiteral(", "));
  }
  return {};
}

// Returns null outside the range, which callers rely on when they pass -1 for "no row". The
// pointer leads into _lines and may dangle after the next setLines(), so copy what has to outlive
// a change.
const ReturnDraftLineView* ReturnDraftLineModel::lineAt(int row) const {
  return row >= 0 && row < _lines.size() ? &_lines[row] : nullptr;
}

// Picks the smallest notification that fits. From A, B to A, B, C the two rows stay and row 2 is
// inserted; from A, B to B the model is reset. Changed content under the same ids is announced row
// by row, so an open condition popover survives an edit of quantity or condition.
void ReturnDraftLineModel::setLines(QList<ReturnDraftLineView> lines) {
  const qsizetype shared = std::min(lines.size(), _lines.size());
  // Fewer lines than before means one was removed, which is handled as a reset like a changed
  // order.
  bool sameOrder = lines.size() >= _lines.size();
  for (qsizetype i = 0; sameOrder && i < shared; ++i) sameOrder = lines[i].id == _lines[i].id;
  if (!sameOrder) {
    beginResetModel();
    _lines = std::move(lines);
    endResetModel();
    // Sent after the reset has ended, because the list answers by summing the heights of the new
    // lines.
    emit rowHeightsChanged();
    return;
  }
  bool heights = false;
  for (qsizetype i = 0; i < shared; ++i) {
    if (lines[i] == _lines[i]) continue;
    // Fields that can alter the row's height; keep them in step with the key in rowHeight(). A new
    // quantity or price needs a repaint but no new layout.
    heights = heights || lines[i].title != _lines[i].title || lines[i].subLine != _lines[i].subLine ||
              lines[i].serialized != _lines[i].serialized;
    // Stored before the signal, so that whoever answers reads the new line.
    _lines[i] = lines[i];
    emit dataChanged(index(int(i)), index(int(i)));
  }
  if (lines.size() > shared) {
    // The last row is inclusive: going from two lines to three inserts rows 2 to 2.
    beginInsertRows({}, int(shared), int(lines.size() - 1));
    for (qsizetype i = shared; i < lines.size(); ++i) _lines.append(lines[i]);
    endInsertRows();
    heights = true;
  }
  // Sent once after all changes, so the list is fitted to the final set of lines.
  if (heights) emit rowHeightsChanged();
}

// ---- Row --------------------------------------------------------------------------------------

ReturnDraftLineDelegate::ReturnDraftLineDelegate(QListView* list) : QStyledItemDelegate(list), _list(list) {}

// A row's height depends on the width, the title, the sub-line and whether it has the serials
// row (and the fonts), never on the quantity, price or condition.
int ReturnDraftLineDelegate::rowHeight(int width, const ReturnDraftLineView& line) const {
  // A default font follows the application's font, from which panelFont() starts, so comparing it
  // notices a font change. Width and font apply to the whole cache, which is therefore emptied
  // when either differs or when it has grown past 4096 entries.
  const QFont font;
  if (width != _heightsWidth || font != _heightsFont || _heights.size() > 4096) {
    _heights.clear();
    _heightsWidth = width;
    _heightsFont = font;
  }
  // The leading title length keeps joined texts apart: "AB" with "C" gives "2-ABC", while "A" with
  // "BC" gives "1-ABC".
  const QString key = QString::number(line.title.size()) + (line.serialized ? u'+' : u'-') + line.title + line.subLine;
  const auto known = _heights.constFind(key);
  if (known != _heights.constEnd()) return *known;
  // The height of the rectangle is not used by geometry(), so 0 will do. The total sits in the
  // bottom strip, so its lower edge plus the padding is the row's height. One-line texts without
  // serials give 106 + 1 + 10 = 117, and the serials strip adds 6 + 18, making 141.
  const Geometry g = geometry(QRect(0, 0, width, 0), line);
  const int height = g.total.bottom() + 1 + kTop;
  _heights.insert(key, height);
  return height;
}

// Lays the row out from top to bottom, with y as the next free pixel. The same rectangles are
// painted, tapped and reported to the screen reader, so a control moves everywhere when it moves
// here. QRect edges are inclusive, hence the many + 1: a row 300 wide has left 12, right 287 and
// 276 pixels inside.
ReturnDraftLineDelegate::Geometry ReturnDraftLineDelegate::geometry(const QRect& rect,
                                                                    const ReturnDraftLineView& line) const {
  Geometry g;
  const int left = rect.left() + kPad;
  const int right = rect.right() - kPad;
  // The floor of 40 keeps the widths below positive in a very narrow list: the title still gets 40
  // - 28 - 6 = 6.
  const int inner = std::max(right - left + 1, 40);
  int y = rect.top() + kTop;

  const int titleWidth = inner - kRemove - kGap;
  const int titleLines = textLines(QFontMetrics(panelFont(14, true)), titleWidth, line.title, 2);
  g.title = QRect(left, y, titleWidth, titleLines * (kLine + 2));
  // Raised by 4 so that the middle of the 28 high button meets the middle of the first title line,
  // which is 20 high.
  g.remove = QRect(right - kRemove + 1, y - 4, kRemove, kRemove);
  y = g.title.bottom() + 1 + kGap;

  // The sub-line gets what the widest allowed condition leaves, not what the current word leaves.
  // Otherwise picking a longer condition could wrap the sub-line anew and change a height that
  // rowHeight() has cached without the condition.
  const int conditionWidth = std::min(ReturnDraftLineDelegate::conditionWidth, inner / 2);
  const int subWidth = inner - conditionWidth - kGap;
  const int subLines = textLines(QFontMetrics(panelFont(12)), subWidth, line.subLine, 2);
  g.subLine = QRect(left, y, subWidth, subLines * kLine);
  const QFontMetrics conditionMetrics(panelFont(13));
  const QString shown = line.condition.trimmed().isEmpty() ? QStringLiteral("Set condition") : line.condition;
  // The tap area hugs the word, with 4 pixels of slack, up to the cap; longer words are elided
  // when painted.
  const int conditionText = std::min(conditionMetrics.horizontalAdvance(shown) + 4, conditionWidth);
  g.condition = QRect(right - conditionText + 1, y, conditionText, kLine + 4);
  y = std::max(g.subLine.bottom(), g.condition.bottom()) + 1;

  if (line.serialized) {
    y += kGap;
    const QFontMetrics noteMetrics(panelFont(12, false, true));
    // With matching serials the note has no width and the link moves to the left edge in its
    // place.
    const int noteWidth = line.serialsMatch ? 0 : noteMetrics.horizontalAdvance(QStringLiteral("Serial required")) + 2;
    g.note = QRect(left, y, noteWidth, kLine);
    const QFontMetrics linkMetrics(panelFont(12, true));
    const QString link = line.serialsMatch ? QStringLiteral("Change serials") : QStringLiteral("Select serials");
    const int linkLeft = noteWidth > 0 ? g.note.right() + 1 + kPad : left;
    g.serials = QRect(linkLeft, y, linkMetrics.horizontalAdvance(link) + 4, kLine);
    y = g.serials.bottom() + 1;
  }

  y += 8;
  g.divider = QRect(left, y, inner, 1);
  y += 9;
  // A fixed quantity leaves stepper, minus and plus as null rectangles. Painting and hit tests
  // read that as "not there", so no other flag is needed.
  if (line.fixedQuantity) {
    g.quantity = QRect(left, y, QFontMetrics(panelFont(14, true)).horizontalAdvance(returnDraftQuantityText(line.quantity)) + 4,
                       kBottomRow);
  } else {
    g.stepper = QRect(left, y + 2, kStepButton * 2 + kStepQty, kBottomRow - 4);
    g.minus = QRect(g.stepper.left(), g.stepper.top(), kStepButton, g.stepper.height());
    g.quantity = QRect(g.minus.right() + 1, g.stepper.top(), kStepQty, g.stepper.height());
    g.plus = QRect(g.quantity.right() + 1, g.stepper.top(), kStepButton, g.stepper.height());
  }
  // The total is measured first and pinned to the right, then the price gets the space between.
  // When room is short the price is elided, down to a width of 0, and the total keeps its full
  // text.
  const int priceLeft = (g.stepper.isValid() ? g.stepper.right() : g.quantity.right()) + 1 + kGap;
  const QFontMetrics totalMetrics(panelFont(14, true));
  const int totalWidth = totalMetrics.horizontalAdvance(FormatHelper::currency(line.price * line.quantity)) + 4;
  g.total = QRect(right - totalWidth + 1, y, totalWidth, kBottomRow);
  g.price = QRect(priceLeft, y, std::max(g.total.left() - kGap - priceLeft, 0), kBottomRow);
  return g;
}

// Gives a null rectangle for Zone::none and for a control this row doesn't have, so callers must
// check before using it.
QRect ReturnDraftLineDelegate::zoneRect(const Geometry& g, Zone zone) {
  switch (zone) {
    case Zone::remove: return g.remove;
    case Zone::condition: return g.condition;
    case Zone::serials: return g.serials;
    case Zone::minus: return g.minus;
    case Zone::plus: return g.plus;
    case Zone::none: break;
  }
  return {};
}

// With quantity 1 and a maximum of 3, minus is off and plus is on. Going below 1 is left to the
// remove button. The panel changes the quantity without checking these bounds again, so whatever
// reports a tap has to ask here first.
bool ReturnDraftLineDelegate::zoneEnabled(const ReturnDraftLineView& line, Zone zone) {
  switch (zone) {
    case Zone::remove:
    case Zone::condition: return true;
    case Zone::serials: return line.serialized;
    case Zone::minus: return !line.fixedQuantity && line.quantity > 1;
    case Zone::plus: return !line.fixedQuantity && line.quantity < line.maxQuantity;
    case Zone::none: break;
  }
  return false;
}

ReturnDraftLineDelegate::Zone ReturnDraftLineDelegate::zoneAt(const QRect& rect, const ReturnDraftLineView& line,
                                                              const QPoint& pos) const {
  const Geometry g = geometry(rect, line);
  for (Zone zone : {Zone::remove, Zone::condition, Zone::serials, Zone::minus, Zone::plus}) {
    const QRect area = zoneRect(g, zone);
    // The area is 2 pixels larger on each side than what is painted. A disabled control that is
    // hit gives Zone::none, so it neither reacts nor shows the hand cursor.
    if (area.isValid() && area.adjusted(-2, -2, 2, 2).contains(pos)) return zoneEnabled(line, zone) ? zone : Zone::none;
  }
  return Zone::none;
}

QSize ReturnDraftLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  // The cast needs the list to use ReturnDraftLineModel directly; a proxy model in between would
  // make it invalid.
  const auto* model = static_cast<const ReturnDraftLineModel*>(index.model());
  const ReturnDraftLineView* line = model->lineAt(index.row());
  // Measured against the viewport, like the list's own size hint, so that single rows and their
  // sum agree.
  const int width = _list->viewport()->width();
  return {width, line ? rowHeight(width, *line) : 0};
}

void ReturnDraftLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const auto* model = static_cast<const ReturnDraftLineModel*>(index.model());
  const ReturnDraftLineView* line = model->lineAt(index.row());
  if (!line) return;
  const Geometry g = geometry(option.rect, *line);
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor border = ColorsConfig::dynamicBorder();
  const QColor red = errorRed();

  // The view uses one painter for all rows, so fonts, pens and hints set here are undone at the
  // end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  painter->setFont(panelFont(14, true));
  painter->setPen(text);
  // The number of lines is read back from the measured height: a title of 20 is one line, 40 is
  // two. Wrapping thus follows what geometry() decided.
  drawWrapped(*painter, g.title, line->title, g.title.height() > kLine + 2 ? 2 : 1);
  const int iconSize = 18;
  painter->drawPixmap(g.remove.center() - QPoint(iconSize / 2, iconSize / 2),
                      AppIcons::pixmap(AppIcon::close, iconSize, muted, painter->device()->devicePixelRatioF()));

  painter->setFont(panelFont(12));
  painter->setPen(muted);
  drawWrapped(*painter, g.subLine, line->subLine, g.subLine.height() > kLine ? 2 : 1);

  const bool noCondition = line->condition.trimmed().isEmpty();
  QFont conditionFont = panelFont(13, false, noCondition);
  conditionFont.setUnderline(true);
  painter->setFont(conditionFont);
  // A missing condition blocks submitting, so its prompt is red and italic instead of looking like
  // a value.
  painter->setPen(noCondition ? red : text);
  painter->drawText(g.condition, Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(conditionFont)
                        .elidedText(noCondition ? QStringLiteral("Set condition") : line->condition, Qt::ElideRight,
                                    g.condition.width()));

  if (line->serialized) {
    if (!line->serialsMatch) {
      painter->setFont(panelFont(12, false, true));
      painter->setPen(red);
      painter->drawText(g.note, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Serial required"));
    }
    QFont linkFont = panelFont(12, true);
    linkFont.setUnderline(true);
    painter->setFont(linkFont);
    painter->setPen(line->serialsMatch ? primary : red);
    painter->drawText(g.serials, Qt::AlignLeft | Qt::AlignVCenter,
                      line->serialsMatch ? QStringLiteral("Change serials") : QStringLiteral("Select serials"));
  }

  painter->fillRect(g.divider, border);

  if (g.stepper.isValid()) {
    painter->setPen(QPen(border, 1));
    painter->setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the 1 pixel pen on whole pixels, which keeps the antialiased
    // border sharp.
    painter->drawRoundedRect(QRectF(g.stepper).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    for (Zone zone : {Zone::minus, Zone::plus}) {
      const bool on = zoneEnabled(*line, zone);
      // A step at its bound stays in place and fades, so the row doesn't shift as the quantity
      // changes.
      const QColor color = on ? primary : ColorsConfig::withAlpha(muted, 0.4);
      const QRect area = zoneRect(g, zone);
      const AppIcon icon = zone == Zone::minus ? AppIcon::remove : AppIcon::add;
      // The centre of an even width rounds down: in 28 pixels it is 13, and 13 - 8 + 1 = 6 leaves
      // 6 pixels on both sides of the 16 pixel icon.
      painter->drawPixmap(area.center() - QPoint(8, 8) + QPoint(1, 1),
                          AppIcons::pixmap(icon, 16, color, painter->device()->devicePixelRatioF()));
    }
  }
  painter->setFont(panelFont(14, true));
  painter->setPen(text);
  painter->drawText(g.quantity, (g.stepper.isValid() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter),
                    returnDraftQuantityText(line->quantity));
  painter->setFont(panelFont(13));
  painter->setPen(muted);
  painter->drawText(g.price, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(painter->font()).elidedText(priceTimes(line->price), Qt::ElideRight, g.price.width()));
  painter->setFont(panelFont(14, true));
  painter->setPen(primary);
  painter->drawText(g.total, Qt::AlignRight | Qt::AlignVCenter, FormatHelper::currency(line->price * line->quantity));

  // A line between rows, left out under the last one, where the card ends.
  if (index.row() + 1 < model->rowCount()) painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), border);
  painter->restore();
}

// ---- List -------------------------------------------------------------------------------------

ReturnDraftLineList::ReturnDraftLineList(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("draft_lines"));
  _model = new ReturnDraftLineModel(this);
  _delegate = new ReturnDraftLineDelegate(this);
  setModel(_model);
  setItemDelegate(_delegate);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);  // Tab reaches it once it has lines
  kit::exposeAccessibleParts(this, QAccessible::List, viewport());
  // The list is made as tall as all its rows, so there is nothing for its own scroll bars to do.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without tracking, moves arrive only while a button is held and the hand cursor wouldn't appear
  // on hover.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  // Rows are laid out again and the list takes the new total height, which also moves whatever
  // follows it in the panel.
  connect(_model, &ReturnDraftLineModel::rowHeightsChanged, this, [this] {
    scheduleDelayedItemsLayout();
    fitHeight();
  });
  // After a reset the row behind an open condition popover may be gone or elsewhere, so the
  // popover is closed.
  connect(_model, &QAbstractItemModel::modelReset, this, [this] {
    if (_conditionField) _conditionField->popover()->close();
  });
  connect(_model, &QAbstractItemModel::modelReset, this, &ReturnDraftLineList::syncFocus);
  connect(_model, &QAbstractItemModel::rowsInserted, this, &ReturnDraftLineList::syncFocus);
  connect(_model, &QAbstractItemModel::dataChanged, this, [this] {
    // A control may have gone (a stepper end at its bound stays; a serials link does not).
    if (const ReturnDraftLineView* line = _model->lineAt(_focusRow);
        line && _focusZone != Zone::none && !tabZones(*line).contains(_focusZone)) {
      _focusZone = Zone::none;
    }
    viewport()->update();
  });

  // An invisible anchor for the condition popover, shared by all rows and moved to the row in
  // question. It ignores the mouse, so presses on the painted text beneath it still reach the
  // list.
  _conditionField = new DesktopEditInPlaceDropdownField<QString>({}, viewport());
  _conditionField->setObjectName(QStringLiteral("draft_condition_anchor"));
  _conditionField->setAttribute(Qt::WA_TransparentForMouseEvents);
  _conditionField->hide();
}

// Sums the same cached heights that the delegate reports per row; no lines give 0.
QSize ReturnDraftLineList::sizeHint() const {
  int height = 0;
  const int width = std::max(viewport()->width(), 1);
  for (const ReturnDraftLineView& line : _model->lines()) height += _delegate->rowHeight(width, line);
  return {QListView::sizeHint().width(), height};
}

void ReturnDraftLineList::fitHeight() {
  const int height = sizeHint().height();
  if (height != this->height()) setFixedHeight(height);
  // The width the height was worked out for. resizeEvent() compares against it and skips resizes
  // that change only the height, such as the one setFixedHeight() causes here.
  _fittedWidth = viewport()->width();
}

void ReturnDraftLineList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Another width can wrap titles and sub-lines differently, so both the layout and the total
  // height are renewed.
  if (viewport()->width() != _fittedWidth) {
    scheduleDelayedItemsLayout();
    fitHeight();
  }
}

// The body around the list scrolls; the list itself never does.
void ReturnDraftLineList::wheelEvent(QWheelEvent* event) { event->ignore(); }

// In viewport coordinates, because visualRect() gives the row there. A missing row or control
// gives a null rectangle.
QRect ReturnDraftLineList::zoneRect(int row, Zone zone) const {
  const ReturnDraftLineView* line = _model->lineAt(row);
  if (!line) return {};
  return ReturnDraftLineDelegate::zoneRect(_delegate->geometry(visualRect(_model->index(row)), *line), zone);
}

ReturnDraftLineList::Zone ReturnDraftLineList::zoneUnder(const QPoint& pos, int* row) const {
  const QModelIndex index = indexAt(pos);
  const ReturnDraftLineView* line = _model->lineAt(index.row());
  // Written even when nothing is hit; outside the rows it becomes -1.
  if (row) *row = index.row();
  return line ? _delegate->zoneAt(visualRect(index), *line, pos) : Zone::none;
}

void ReturnDraftLineList::mousePressEvent(QMouseEvent* event) {
  // Remembers where the press began for the release to compare. Any other button clears the zone,
  // which is enough to stop the release from counting.
  _pressZone = event->button() == Qt::LeftButton ? zoneUnder(event->position().toPoint(), &_pressRow) : Zone::none;
  event->accept();
}

void ReturnDraftLineList::mouseMoveEvent(QMouseEvent* event) {
  const Zone zone = zoneUnder(event->position().toPoint(), nullptr);
  // A disabled step counts as no zone, so it keeps the arrow.
  viewport()->setCursor(zone == Zone::none ? Qt::ArrowCursor : Qt::PointingHandCursor);
  event->accept();
}

void ReturnDraftLineList::mouseReleaseEvent(QMouseEvent* event) {
  int row = -1;
  const Zone zone = zoneUnder(event->position().toPoint(), &row);
  const Zone pressed = _pressZone;
  // Cleared before the signal goes out, since the answer may change the lines. A tap counts when
  // press and release meet the same control of the same row; dragging off it cancels.
  _pressZone = Zone::none;
  event->accept();
  if (zone != Zone::none && zone == pressed && row == _pressRow) emit zoneTapped(row, zone);
}

// ---- Keys ----------------------------------------------------------------------------------------

QList<ReturnDraftLineList::Zone> ReturnDraftLineList::lineControls(const ReturnDraftLineView& line) {
  // The order here is the numbering of a row's parts for the screen reader, so counting,
  // describing, pressing and reporting focus must all use this list. Disabled steps stay in it.
  QList<Zone> zones{Zone::remove, Zone::condition};
  if (line.serialized) zones << Zone::serials;
  if (!line.fixedQuantity) zones << Zone::minus << Zone::plus;
  return zones;
}

// Tab stops inside a line. Remove, minus and plus are left out because Delete, - and + work from
// anywhere on the line. The result holds at least the condition, which focusInEvent() relies on
// when it takes the last one.
QList<ReturnDraftLineList::Zone> ReturnDraftLineList::tabZones(const ReturnDraftLineView& line) {
  QList<Zone> zones{Zone::condition};
  if (line.serialized) zones << Zone::serials;
  return zones;
}

// Brings the keyboard position back in line with the rows after a reset or an insert. With focus
// on row 2 of three and the last line removed, the position is clamped to row 1 and falls back to
// the line itself. A control the line no longer has does the same.
void ReturnDraftLineList::syncFocus() {
  const int rows = _model->rowCount();
  setFocusPolicy(rows > 0 ? Qt::TabFocus : Qt::NoFocus);
  if (rows == 0) {
    _focusRow = -1;
    _focusZone = Zone::none;
    // An empty list gives focus away. The row was cleared above, so focusNextPrevChild() finds no
    // line to walk through and moves on to the next widget.
    if (hasFocus()) focusNextPrevChild(true);
  } else if (_focusRow >= rows || (_focusRow < 0 && hasFocus())) {
    // The line that took the place of a removed last one keeps the keys.
    _focusRow = std::clamp(_focusRow, 0, rows - 1);
    _focusZone = Zone::none;
  } else if (const ReturnDraftLineView* line = _model->lineAt(_focusRow);
             line && _focusZone != Zone::none && !tabZones(*line).contains(_focusZone)) {
    _focusZone = Zone::none;
  }
  viewport()->update();
  // Told last, when row and zone are settled, because the parts are read from them.
  kit::accessiblePartsChanged(this);
  kit::announceAccessiblePartFocus(this);
}

void ReturnDraftLineList::setFocusAt(int row, Zone zone) {
  // No move means no repaint and no repeated announcement, for example with Up on the first line.
  if (row == _focusRow && zone == _focusZone) return;
  _focusRow = row;
  _focusZone = zone;
  revealFocus();
  viewport()->update();
  kit::announceAccessiblePartFocus(this);
}

// Scrolls the nearest enclosing scroll area, as the list doesn't scroll itself. ensureVisible()
// takes a point, so the row's middle is passed with half its height plus 8 as margin: for a row of
// 117 that is 58 + 8 = 66 above and below.
void ReturnDraftLineList::revealFocus() {
  const QRect row = visualRect(_model->index(_focusRow));
  if (!row.isValid()) return;
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    auto* scroll = qobject_cast<QScrollArea*>(up);
    if (!scroll || !scroll->widget()) continue;
    const QPoint centre = viewport()->mapTo(scroll->widget(), row.center());
    scroll->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 8);
    return;
  }
}

// Way in for keys and assistive presses. It checks that the control is enabled, as zoneAt() does
// for the mouse, then sends the same signal.
void ReturnDraftLineList::pressZone(int row, Zone zone) {
  const ReturnDraftLineView* line = _model->lineAt(row);
  if (!line || zone == Zone::none || !ReturnDraftLineDelegate::zoneEnabled(*line, zone)) return;
  emit zoneTapped(row, zone);
}

void ReturnDraftLineList::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  const int rows = _model->rowCount();
  // Coming back keeps the row the user left; the first row is used when there was none or it has
  // gone.
  if (rows > 0 && (_focusRow < 0 || _focusRow >= rows)) _focusRow = 0;
  if (const ReturnDraftLineView* line = _model->lineAt(_focusRow)) {
    // Shift+Tab from the control after the list lands on the line's last control.
    if (event->reason() == Qt::BacktabFocusReason) _focusZone = tabZones(*line).last();
    else if (event->reason() == Qt::TabFocusReason) _focusZone = Zone::none;
    // Any other focus reason, such as the window becoming active again, leaves the zone as it was.
    revealFocus();
  }
  viewport()->update();
  kit::announceAccessiblePartFocus(this);
}

void ReturnDraftLineList::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  viewport()->update();
}

// Makes Tab walk through a line before leaving the list: the line itself, its condition, its
// serials link if it has one, then the next widget. Other lines are reached with the arrow keys,
// so a long draft doesn't trap Tab.
bool ReturnDraftLineList::focusNextPrevChild(bool next) {
  if (hasFocus()) {
    if (const ReturnDraftLineView* line = _model->lineAt(_focusRow)) {
      const QList<Zone> zones = tabZones(*line);
      const int at = int(zones.indexOf(_focusZone));  // -1: the line itself
      // On the line itself `at` is -1, so the next stop is 0. On the last of two stops 1 + 1 is
      // not below 2, and the base class takes over.
      if (next && at + 1 < zones.size()) {
        setFocusAt(_focusRow, zones.at(at + 1));
        return true;
      }
      if (!next && at >= 0) {
        setFocusAt(_focusRow, at == 0 ? Zone::none : zones.at(at - 1));
        return true;
      }
    }
  }
  return QListView::focusNextPrevChild(next);
}

void ReturnDraftLineList::keyPressEvent(QKeyEvent* event) {
  const int rows = _model->rowCount();
  // The keypad flag is masked out, so + and - there work like those on the main keys.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Shortcuts go to the base class. Shift is not among them, since many layouts need it to type a
  // plus; Key_Equal covers the same key without Shift.
  if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || rows == 0) {
    QListView::keyPressEvent(event);
    return;
  }
  const int row = std::clamp(_focusRow, 0, rows - 1);
  switch (event->key()) {
    case Qt::Key_Up:
    // Moving to another line drops the control and starts on the line itself, stopping at both
    // ends.
    case Qt::Key_Down: setFocusAt(std::clamp(row + (event->key() == Qt::Key_Down ? 1 : -1), 0, rows - 1), Zone::none); break;
    case Qt::Key_Home: setFocusAt(0, Zone::none); break;
    case Qt::Key_End: setFocusAt(rows - 1, Zone::none); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: pressZone(row, Zone::plus); break;
    case Qt::Key_Minus: pressZone(row, Zone::minus); break;
    case Qt::Key_Delete: pressZone(row, Zone::remove); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A held key presses once, while + and - may repeat. On the line itself the zone is none,
      // and pressZone() does nothing.
      if (!event->isAutoRepeat()) pressZone(row, _focusZone);
      break;
    // Returns without accepting, so the base class decides whether the key was used.
    default: QListView::keyPressEvent(event); return;
  }
  event->accept();
}

void ReturnDraftLineList::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  const ReturnDraftLineView* line = _model->lineAt(_focusRow);
  if (!hasFocus() || !line) return;
  const QRect zone = zoneRect(_focusRow, _focusZone);
  const QRect row = visualRect(_model->index(_focusRow));
  // Drawn after the rows so that it lies on top. Around a whole line the ring is set inwards,
  // since outside the row it would be clipped or touch its neighbour; around a control it is set
  // outwards to clear the text.
  const QRectF ring = zone.isEmpty() ? QRectF(row).adjusted(3, 3, -3, -3) : QRectF(zone).adjusted(-3, -2, 3, 2);
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ColorsConfig::dynamicFocusBorder(), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(ring, zone.isEmpty() ? 10 : 6, zone.isEmpty() ? 10 : 6);
}

// ---- Screen reader -------------------------------------------------------------------------------

namespace {

// Each name carries the line's title, because a screen reader may read a button without its row.
QString returnDraftControlName(ReturnDraftLineDelegate::Zone zone, const ReturnDraftLineView& line) {
  using Zone = ReturnDraftLineDelegate::Zone;
  switch (zone) {
    case Zone::remove: return QStringLiteral("Remove ") + line.title;
    case Zone::condition:
      return QStringLiteral("Condition of %1: %2")
          .arg(line.title, line.condition.trimmed().isEmpty() ? QStringLiteral("not set") : line.condition);
    case Zone::serials:
      return (line.serialsMatch ? QStringLiteral("Change serials of ") : QStringLiteral("Select serials of ")) + line.title;
    case Zone::minus: return QStringLiteral("Decrease quantity of ") + line.title;
    case Zone::plus: return QStringLiteral("Increase quantity of ") + line.title;
    case Zone::none: break;
  }
  return line.title;
}

// Must match keyPressEvent(). Condition and serials have no key of their own and answer to Return
// once Tab has reached them.
QString returnDraftControlKey(ReturnDraftLineDelegate::Zone zone) {
  using Zone = ReturnDraftLineDelegate::Zone;
  switch (zone) {
    case Zone::remove: return QStringLiteral("Delete");
    case Zone::minus: return QStringLiteral("-");
    case Zone::plus: return QStringLiteral("+");
    default: return QStringLiteral("Return");
  }
}

}  // namespace

// The parts form two levels: a negative parent means the list, whose parts are lines; otherwise
// the parent is a row, whose parts are its controls.
int ReturnDraftLineList::accessiblePartCount(int parent) const {
  if (parent < 0) return _model->rowCount();
  const ReturnDraftLineView* line = _model->lineAt(parent);
  return line ? int(lineControls(*line).size()) : 0;
}

kit::AccessiblePart ReturnDraftLineList::accessiblePart(int parent, int index) const {
  kit::AccessiblePart part;
  if (parent < 0) {
    const ReturnDraftLineView* line = _model->lineAt(index);
    if (!line) return {};
    part.role = QAccessible::ListItem;
    part.name = line->title;
    part.description = _model->index(index).data(Qt::AccessibleTextRole).toString();
    part.rect = visualRect(_model->index(index));
    part.focusable = true;
    // Focus is on either the line or one of its controls, so the line claims it just while no
    // control is chosen.
    part.focused = hasFocus() && index == _focusRow && _focusZone == Zone::none;
    return part;
  }
  const ReturnDraftLineView* line = _model->lineAt(parent);
  if (!line) return {};
  const QList<Zone> zones = lineControls(*line);
  if (index < 0 || index >= zones.size()) return {};
  const Zone zone = zones.at(index);
  part.role = QAccessible::Button;
  part.name = returnDraftControlName(zone, *line);
  part.rect = zoneRect(parent, zone);
  // A step at its bound is reported as disabled rather than left out, so the indexes of a row's
  // parts hold while the quantity changes.
  part.enabled = ReturnDraftLineDelegate::zoneEnabled(*line, zone);
  part.focusable = tabZones(*line).contains(zone);
  part.focused = hasFocus() && parent == _focusRow && zone == _focusZone;
  part.pressable = true;
  part.keyBinding = returnDraftControlKey(zone);
  return part;
}

// Goes through pressZone(), so a disabled control is refused here as it is for keys.
void ReturnDraftLineList::pressAccessiblePart(int parent, int index) {
  const ReturnDraftLineView* line = _model->lineAt(parent);
  if (!line) return;
  const QList<Zone> zones = lineControls(*line);
  if (index >= 0 && index < zones.size()) pressZone(parent, zones.at(index));
}

std::pair<int, int> ReturnDraftLineList::focusedAccessiblePart() const {
  const ReturnDraftLineView* line = _model->lineAt(_focusRow);
  if (!line) return {-1, -1};
  if (_focusZone == Zone::none) return {-1, _focusRow};
  // Indexes count in lineControls(), not in tabZones(). For the serials link of row 2 that is 2,
  // giving {2, 2}, though it is the second Tab stop. The line itself is reported as {-1, row}.
  return {_focusRow, int(lineControls(*line).indexOf(_focusZone))};
}

void ReturnDraftLineList::openConditionPicker(int row, std::function<void(QString)> onPicked) {
  const ReturnDraftLineView* line = _model->lineAt(row);
  // The single field serves all rows, so a new request is ignored while its popover is open or
  // still closing.
  if (!line || _conditionField->popover()->isOpen() || _conditionField->popover()->isClosing()) return;
  DesktopEditInPlaceDropdownParams<QString> params;
  params.displayText = line->condition;
  params.title = QStringLiteral("Condition");
  params.placeholder = QStringLiteral("Set condition");
  params.labelOf = [](const QString& word) { return word; };
  // A blank condition leaves the selection unset instead of selecting an empty word.
  if (!line->condition.trimmed().isEmpty()) params.selected = line->condition;
  params.options = kReturnConditions;
  params.showSearch = true;
  params.isError = line->condition.trimmed().isEmpty();
  // The row already paints the condition, so the field shows a blank widget.
  params.displayBuilder = [](std::function<void()>) { return new QWidget; };
  params.onSelected = [onPicked = std::move(onPicked)](QString word) {
    onPicked(word);
    return returnDraftDone();
  };
  _conditionField->setParams(std::move(params));
  // The field is a child of the viewport, so the zone's coordinates fit as they are. It is placed
  // and shown before its popover opens, so it has the right position by then.
  _conditionField->setGeometry(zoneRect(row, Zone::condition));
  _conditionField->show();
  _conditionField->openPopover();
}

// ---- Panel ------------------------------------------------------------------------------------

ReturnDraftPanelBase::ReturnDraftPanelBase(ReturnDraftController* draft, Texts texts, Submit onSubmit, QWidget* parent)
    : QWidget(parent), _draft(draft), _texts(std::move(texts)), _onSubmit(std::move(onSubmit)) {
  // Reason, notes and date are followed here. Source and lines are not, so a change of those needs
  // its refresh called from elsewhere.
  connect(draft, &ReturnDraftController::reasonChanged, this, [this] { refreshHeaderFields(); });
  connect(draft, &ReturnDraftController::notesChanged, this, [this] { refreshHeaderFields(); });
  connect(draft, &ReturnDraftController::returnDateChanged, this, [this] { refreshDate(); });
}

// Without a controller the fields read as empty.
QString ReturnDraftPanelBase::reasonValue() const { return _draft ? _draft->reason() : QString(); }
QString ReturnDraftPanelBase::notesValue() const { return _draft ? _draft->notes() : QString(); }

// The day that is sent (today in company time while the start value stands), so the field never
// shows another day than the one the return gets.
std::optional<QDateTime> ReturnDraftPanelBase::dateValue() const {
  const std::optional<QString> day = _draft ? _draft->_returnDateValue() : std::nullopt;
  if (!day) return std::nullopt;
  const QDate date = QDate::fromString(*day, Qt::ISODate);
  // A day that can't be read as an ISO date falls back to the controller's own date value. _draft
  // isn't null here, as a day was obtained from it.
  return date.isValid() ? std::optional<QDateTime>(QDateTime(date, QTime(0, 0))) : _draft->returnDate();
}

void ReturnDraftPanelBase::saveDate(const QDate& day) {
  // The picker yields a day and the controller takes a date with time, so midnight is filled in,
  // as in dateValue().
  if (_draft) _draft->updateReturnDate(QDateTime(day, QTime(0, 0)));
}

QWidget* ReturnDraftPanelBase::itemsCard() const { return _itemsCard; }

EditableDetailRow* ReturnDraftPanelBase::addRow(QVBoxLayout* rows, const QString& label, QWidget* field, bool first) {
  // A divider goes above each row but the first, so none is left hanging at the end.
  if (!first) {
    auto* divider = new QFrame;
    // applyTheme() finds the dividers by this name to colour them.
    divider->setObjectName(QStringLiteral("draft_row_divider"));
    divider->setFixedHeight(1);
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(16, 0, 16, 0);
    inset->addWidget(divider);
    rows->addLayout(inset);
  }
  auto* row = new EditableDetailRow(label, field, ColorsConfig::dynamicTextSecondary(), kLabelWidth);
  row->setObjectName(QStringLiteral("draft_row_") + label.toLower());
  rows->addWidget(row);
  // Kept so that applyTheme() can recolour the labels.
  _rows << row;
  return row;
}

// Call it once, from a derived constructor or later: the refreshes at its end use virtual
// functions, which don't reach the overrides while the base class is being constructed. The extra
// rows go between date and reason.
void ReturnDraftPanelBase::build(const QList<QPair<QString, QWidget*>>& extraRows) {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  _handle = new QWidget;
  _handle->setObjectName(QStringLiteral("draft_drag_handle"));
  _handle->setFixedSize(40, 4);
  auto* handleRow = new QHBoxLayout;
  handleRow->setContentsMargins(0, 8, 0, 0);
  handleRow->addWidget(_handle, 0, Qt::AlignHCenter);
  root->addLayout(handleRow);

  _header = new QWidget;
  _header->setObjectName(QStringLiteral("draft_header"));
  auto* header = new QHBoxLayout(_header);
  header->setSpacing(8);
  auto* icon = new AppIconView(AppIcon::undo, 20);
  icon->setObjectName(QStringLiteral("draft_header_icon"));
  _title = new QLabel(QStringLiteral("To Return"));
  _title->setObjectName(QStringLiteral("draft_title"));
  _title->setFont(panelFont(16, true));
  _count = new QLabel(QStringLiteral("0"));
  _count->setObjectName(QStringLiteral("draft_count"));
  _count->setAlignment(Qt::AlignCenter);
  _count->setFont(panelFont(12, true));
  _count->setMinimumWidth(24);
  header->addWidget(icon);
  header->addWidget(_title);
  header->addStretch(1);
  header->addWidget(_count);
  root->addWidget(_header);
  root->addWidget(makeDividerLine(this, QStringLiteral("draft_header_divider")));

  // Body: "Return details", then "Items to return".
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("draft_body_content"));
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(12, 12, 12, 12);
  bodyLayout->setSpacing(12);

  auto* details = new QWidget;
  auto* rows = new QVBoxLayout(details);
  rows->setContentsMargins(0, 4, 0, 4);
  rows->setSpacing(0);
  _source = new EditInPlaceValueDisplay;
  _source->setObjectName(QStringLiteral("draft_source"));
  // A signal can't wait for a coroutine, so choosing the source runs detached, with its failures
  // reported by the helper.
  connect(_source, &EditInPlaceValueDisplay::tapped, this,
          [this] { runDetached(chooseSource(), _texts.choosing, ShowFailure::apiMessage); });
  addRow(rows, _texts.sourceLabel, _source, true);

  _date = new EditInPlaceDatePickerField;
  _date->setObjectName(QStringLiteral("draft_return_date"));
  _date->setPlaceholder(QStringLiteral("Add date"));
  _date->setOnSave([this](QDate day) {
    saveDate(day);
    return returnDraftDone();
  });
  addRow(rows, QStringLiteral("Return date"), _date, false);
  for (const auto& [label, field] : extraRows) addRow(rows, label, field, false);

  // Empty for now; refreshHeaderFields() supplies the real settings at the end of build().
  EditInPlaceDialogFieldParams none;
  _reason = new EditInPlaceDialogField(none);
  _reason->setObjectName(QStringLiteral("draft_reason"));
  addRow(rows, QStringLiteral("Reason"), _reason, false);
  _notes = new EditInPlaceDialogField(none);
  _notes->setObjectName(QStringLiteral("draft_notes"));
  addRow(rows, QStringLiteral("Notes"), _notes, false);

  _detailsCard = new SectionCard(details, SectionCardOptions{.title = QStringLiteral("Return details")});
  _detailsCard->setObjectName(QStringLiteral("draft_details_card"));
  bodyLayout->addWidget(_detailsCard);

  auto* items = new QWidget;
  auto* itemsLayout = new QVBoxLayout(items);
  itemsLayout->setContentsMargins(0, 0, 0, 0);
  itemsLayout->setSpacing(0);
  _hint = new QLabel;
  _hint->setObjectName(QStringLiteral("draft_hint"));
  _hint->setWordWrap(true);
  _hint->setAlignment(Qt::AlignCenter);
  _hint->setContentsMargins(16, 20, 16, 20);
  _hint->setFont(panelFont(13));
  _lines = new ReturnDraftLineList;
  // Hint and list share the card, and refreshLines() shows one or the other.
  itemsLayout->addWidget(_hint);
  itemsLayout->addWidget(_lines);
  _itemsCard = new SectionCard(items, SectionCardOptions{.title = QStringLiteral("Items to return")});
  _itemsCard->setObjectName(QStringLiteral("draft_items_card"));
  bodyLayout->addWidget(_itemsCard);
  bodyLayout->addStretch(1);

  _scroll = new QScrollArea;
  _scroll->setObjectName(QStringLiteral("draft_body"));
  // The body follows the width of the scroll area, which is what makes the rows wrap anew when the
  // panel is resized.
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidget(body);
  // The body takes the spare height, so header and footer stay in view while it scrolls.
  root->addWidget(_scroll, 1);
  root->addWidget(makeDividerLine(this, QStringLiteral("draft_footer_divider")));

  _footer = new QWidget;
  _footer->setObjectName(QStringLiteral("draft_footer"));
  auto* footer = new QVBoxLayout(_footer);
  footer->setSpacing(10);
  auto* sums = new QHBoxLayout;
  _footerCount = new QLabel;
  _footerCount->setObjectName(QStringLiteral("draft_footer_count"));
  _footerCount->setFont(panelFont(13));
  _footerTotal = new QLabel;
  _footerTotal->setObjectName(QStringLiteral("draft_footer_total"));
  _footerTotal->setFont(panelFont(16, true));
  sums->addWidget(_footerCount);
  sums->addStretch(1);
  sums->addWidget(_footerTotal);
  footer->addLayout(sums);
  _submit = new PrimaryButton(QStringLiteral("Submit Return"));
  _submit->setObjectName(QStringLiteral("draft_submit"));
  _submit->setSemanticsIdentifier(QStringLiteral("form_submit"));
  _submit->setButtonWidth(AppButtonMetrics::fillWidth);
  footer->addWidget(_submit);
  root->addWidget(_footer);

  connect(_lines, &ReturnDraftLineList::zoneTapped, this, &ReturnDraftPanelBase::onZone);

  // All widgets exist from here on, which the calls below depend on.
  applyTheme();
  syncChrome();
  refreshSource();
  refreshDate();
  refreshHeaderFields();
  refreshLines();
}

void ReturnDraftPanelBase::onZone(int row, ReturnDraftLineDelegate::Zone zone) {
  const ReturnDraftLineView* line = _lines->lineModel()->lineAt(row);
  if (!line) return;
  // Copied, because `line` points into the model and the calls below may lead to new lines being
  // set.
  const Id id = line->id;
  using Zone = ReturnDraftLineDelegate::Zone;
  switch (zone) {
    case Zone::remove: removeLine(id); break;
    // No check of the bounds here: a tap is reported only for an enabled control.
    case Zone::minus: changeQuantity(id, line->quantity - 1); break;
    case Zone::plus: changeQuantity(id, line->quantity + 1); break;
    case Zone::serials: editSerials(id); break;
    case Zone::condition: {
      // The choice comes later, when the panel may be gone or the row may have moved. Hence the
      // guarded pointer, and the id instead of the row number.
      QPointer<ReturnDraftPanelBase> self{this};
      _lines->openConditionPicker(row, [self, id](const QString& word) {
        if (self) self->changeCondition(id, word);
      });
      break;
    }
    case Zone::none: break;
  }
}

// The hint in the items card also depends on the source, so a changed source needs refreshLines()
// as well.
void ReturnDraftPanelBase::refreshSource() {
  const std::optional<QString> text = sourceText();
  EditInPlaceValueDisplayParams params;
  params.isEmpty = !text.has_value();
  params.text = text.value_or(_texts.selectSource);
  params.enabled = true;
  _source->setParams(params);
}

void ReturnDraftPanelBase::refreshDate() { _date->setValue(dateValue()); }

// Hands both fields complete settings each time, as texts, error state and colours are all part of
// them. That is why a theme change calls this too.
void ReturnDraftPanelBase::refreshHeaderFields() {
  const QString reason = reasonValue();
  EditInPlaceDialogFieldParams r;
  r.value = reason;
  r.title = QStringLiteral("Return Reason");
  r.emptyDisplayText = QStringLiteral("Add reason");
  r.minLines = 2;
  r.maxLines = 4;
  r.isError = reason.trimmed().isEmpty();
  r.emptyValueStyle = emptyStyle(errorRed());
  // Blanks alone are refused, by the same test that returnDraftCanSubmit() applies to the reason.
  r.validator = [](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Reason is required");
    return std::nullopt;
  };
  QPointer<ReturnDraftPanelBase> self{this};
  r.onSave = [self](QString text) {
    // Stored trimmed. The guards cover a save that ends after the panel or the controller has
    // gone.
    if (self && self->_draft) self->_draft->updateReason(text.trimmed());
    return returnDraftDone();
  };
  _reason->setParams(std::move(r));

  EditInPlaceDialogFieldParams n;
  n.value = notesValue();
  n.title = QStringLiteral("Notes");
  n.emptyDisplayText = QStringLiteral("Add notes");
  n.minLines = 2;
  n.maxLines = 4;
  n.emptyValueStyle = emptyStyle(ColorsConfig::dynamicTextSecondary());
  // Notes have no validator, so saving an empty text clears them.
  n.onSave = [self](QString text) {
    if (self && self->_draft) self->_draft->updateNotes(text.trimmed());
    return returnDraftDone();
  };
  _notes->setParams(std::move(n));
  // The reason decides whether the return can be submitted, so the button is brought up to date as
  // well.
  refreshFooter();
}

void ReturnDraftPanelBase::refreshLines() {
  QList<ReturnDraftLineView> views = lineViews();
  // Taken before the views are moved into the model; the count below has to be read before that
  // too.
  const bool any = !views.isEmpty();
  _count->setText(QString::number(views.size()));
  _lines->lineModel()->setLines(std::move(views));
  _lines->setVisible(any);
  _hint->setVisible(!any);
  _hint->setText(sourceText() ? _texts.hintWithSource : _texts.hintNoSource);
  refreshFooter();
}

void ReturnDraftPanelBase::refreshFooter() {
  const ReturnDraftSubmitState state = submitState();
  // Counts lines, not units: one line with quantity 5 is one item.
  _footerCount->setText(QStringLiteral("%1 item(s)").arg(state.lineCount));
  _footerTotal->setText(FormatHelper::currency(total()));
  _submit->setLabel(state.submitting ? QStringLiteral("Submitting…") : QStringLiteral("Submit Return"));
  if (returnDraftCanSubmit(state)) {
    QPointer<ReturnDraftPanelBase> self{this};
    _submit->setOnPressed([self] {
      // Asked again at the moment of the press, since the state may have changed after the button
      // was set up.
      if (self && self->_onSubmit && returnDraftCanSubmit(self->submitState())) self->_onSubmit();
    });
  } else {
    // An empty handler leaves nothing to run on a press.
    _submit->setOnPressed({});
  }
}

// The drag handle belongs to the narrow layout. Its row already adds space above the header, so
// the header's top margin is 8 there and 16 on desktop.
void ReturnDraftPanelBase::syncChrome() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  _desktop = desktop;
  _handle->setVisible(!desktop);
  _header->layout()->setContentsMargins(16, desktop ? 16 : 8, 16, 12);
  _footer->layout()->setContentsMargins(16, 12, 16, 12);
}

// The style sheets hold colours as plain text and don't follow the palette, so all of them are
// written again whenever the theme changes.
void ReturnDraftPanelBase::applyTheme() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor border = ColorsConfig::dynamicBorder();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  _handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(cssColor(border)));
  if (auto* icon = _header->findChild<AppIconView*>(QStringLiteral("draft_header_icon"))) icon->setColor(primary);
  _title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(ColorsConfig::dynamicTextPrimary())));
  _count->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 2px 8px;")
                            .arg(cssColor(primary), cssColor(ColorsConfig::withAlpha(primary, 0.14))));
  _hint->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(muted)));
  _footerCount->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(muted)));
  _footerTotal->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(ColorsConfig::dynamicTextPrimary())));
  for (QFrame* divider : findChildren<QFrame*>(QStringLiteral("draft_row_divider")))
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(border)));
  for (EditableDetailRow* row : _rows) row->setLabelColor(muted);
  _scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
}

void ReturnDraftPanelBase::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // _title is null until build() has run, and palette events can arrive before that.
  if (_title && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)) {
    applyTheme();
    refreshHeaderFields();
    // Rows look up their colours while painting, so a repaint is enough for them.
    _lines->viewport()->update();
  }
}

void ReturnDraftPanelBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Resizes can come before build(), when there is no handle or header to adjust.
  if (_handle) syncChrome();
}

void ReturnDraftPanelBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The panel may have been built before it had its final window, so the layout is chosen again
  // when it is shown.
  if (_handle) syncChrome();
}

}  // namespace tavoro
