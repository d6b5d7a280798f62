/*
 * Turns a flat list of serial number entries into a scrolling list of cards, one per restock
 * group. The view's showEntries passes the entries to the model, which groups them and stores the
 * subtitle and height of each group; the delegate then sizes and paints a row from these stored
 * values. The card layout is written down twice, once as sums in the height helpers and once as
 * drawing steps in paint, so a change to one needs the same change in the other. A looping
 * animation in the view gives the delegate the angle for the spinner row and repaints that row.
 */
#include "screens/admin/inventory/widgets/serial_restock_group_list.h"

#include "app/config/colors_config.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"

#include <QApplication>
#include <QPainter>
#include <QVariantAnimation>
#include <QPainterPath>

namespace tavoro {

namespace {

// Pixel sizes shared by the height sums and by paint; a gap or line height typed directly into one
// of them would make the cards and their contents drift apart.
constexpr int kGroupPad = 16;
constexpr int kGroupHeaderBottom = 12;
constexpr int kGroupTitleLine = 20;
constexpr int kGroupSubtitleLine = 16;
constexpr int kGroupSerialLine = 18;
constexpr int kGroupNotesLine = 16;
constexpr int kGroupRowGap = 10;
constexpr int kGroupIcon = 18;

// Missing and blank text both become an empty string, so the height sum and the painting agree on
// whether an entry has a notes line.
QString groupEntryText(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Sized in pixels, not points, because the line heights the text has to fit are fixed in pixels
// too.
QFont groupFont(int pixelSize, QFont::Weight weight) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// Measured from one label at the first call and kept for the rest of the run, so each row is
// counted with the same pill height whatever its own status.
int groupPillHeight() {
  static const int height = DatatableStatusPill::paintedSize(QStringLiteral("Available")).height();
  return height;
}

// The text lines decide the height unless the pill is taller: 18 px for a serial alone, 18 + 2 +
// 16 = 36 with notes. Paint moves down by this same value.
int groupRowHeight(const StockSerialNumberEntry& entry) {
  int texts = kGroupSerialLine;
  if (!groupEntryText(entry.notes).isEmpty()) texts += 2 + kGroupNotesLine;
  return std::max(texts, groupPillHeight());
}

// From inside the top border down to and including the 1 px rule: 16 + 20 + 12 + 1 = 49 without a
// subtitle, and 18 more, 67, with one.
int groupHeaderHeight(bool withMeta) {
  return kGroupPad + kGroupTitleLine + (withMeta ? 2 + kGroupSubtitleLine : 0) + kGroupHeaderBottom + 1;
}

// Whether `longer` starts with every entry of `shorter` (by id, else serial number).
bool entriesExtend(const QList<StockSerialNumberEntry>& shorter, const QList<StockSerialNumberEntry>& longer) {
  // With nothing held yet the answer is no, so the first fill goes through a full reset. Two lists
  // of equal length may still pass, as an extension by nothing.
  if (shorter.isEmpty() || longer.size() < shorter.size()) return false;
  for (qsizetype i = 0; i < shorter.size(); ++i) {
    // Both the id and the serial number must match at each place; a difference in either one, or a
    // changed order, sends the caller to the full regrouping.
    if (!(shorter[i].id == longer[i].id) || shorter[i].serialNumber != longer[i].serialNumber)
      return false;
  }
  return true;
}

}  // namespace

// ---- model --------------------------------------------------------------------------------------

SerialRestockGroupModel::SerialRestockGroupModel(QObject* parent) : QAbstractListModel(parent) {}

void SerialRestockGroupModel::setEntries(const QList<StockSerialNumberEntry>& entries) {
  // Also the way for an empty new list, which is shorter than whatever was held.
  if (!entriesExtend(_entries, entries)) {
    beginResetModel();
    _entries = entries;
    // Emptied first because add is also used further down to build on the groups already held.
    _grouping.clear();
    _grouping.add(_entries);
    _rows = _grouping.groups().size();
    // Both lists get their length before the loop, since _measure writes by index, and are filled
    // before the reset ends, when views start asking for sizes again.
    _metas.resize(_rows);
    _heights.resize(_rows);
    for (qsizetype i = 0; i < _rows; ++i) _measure(i);
    endResetModel();
    return;
  }
  // Appended entries keep every group that was there in its place (keys keep their first
  // appearance): the groups that grew change and the new ones are inserted after them.
  const qsizetype from = _entries.size();
  // The old length was taken before this line replaces the list. With 50 entries held and 80
  // given, grouping starts at entry 50.
  _entries = entries;
  // From here the grouping may hold more groups than the views know of. rowCount and groupAt go by
  // _rows, so the new groups stay hidden until their insertion is announced.
  const SerialRestockGrouping::Added added = _grouping.add(_entries, from);
  // Measured before the signal goes out, so a view that reacts to it at once reads the new height
  // and subtitle.
  for (qsizetype row : added.grown) {
    _measure(row);
    emit dataChanged(index(int(row)), index(int(row)));
  }
  const qsizetype groups = _grouping.groups().size();
  // Skipped when no group is new, as the range would then end before it starts. With 4 rows and 6
  // groups, rows 4 and 5 are inserted and a spinner at row 4 moves to row 6.
  if (groups > _rows) {
    // The spinner row, if any, stays last.
    beginInsertRows({}, int(_rows), int(groups) - 1);
    _metas.resize(groups);
    _heights.resize(groups);
    for (qsizetype i = _rows; i < groups; ++i) _measure(i);
    // Raised between the begin and end calls, as Qt requires, so rowCount grows exactly within the
    // announced insertion.
    _rows = groups;
    endInsertRows();
  }
}

// Needs both lists to be long enough for `row` already. The subtitle is stored first because the
// height depends on whether there is one.
void SerialRestockGroupModel::_measure(qsizetype row) {
  const SerialRestockGroup& group = _grouping.groups()[row];
  _metas[row] = group.meta();
  _heights[row] = SerialRestockGroupDelegate::cardHeight(group, _metas[row].has_value());
}

void SerialRestockGroupModel::setLoadingMore(bool loadingMore) {
  // Without this check a repeated call would announce a second spinner row, or the removal of one
  // that is not there.
  if (loadingMore == _loadingMore) return;
  // The spinner's row number equals the group count: after 5 groups it is row 5 and rowCount gives
  // 6.
  const int row = int(_rows);
  if (loadingMore) {
    beginInsertRows({}, row, row);
    _loadingMore = true;
    endInsertRows();
  } else {
    beginRemoveRows({}, row, row);
    _loadingMore = false;
    endRemoveRows();
  }
}

// The pointer leads into the grouping's own list, so don't keep it past the next setEntries.
const SerialRestockGroup* SerialRestockGroupModel::groupAt(const QModelIndex& index) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= _rows) return nullptr;
  return &_grouping.groups()[index.row()];
}

int SerialRestockGroupModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: only the invisible root has rows.
  if (parent.isValid()) return 0;
  return int(_rows) + (_loadingMore ? 1 : 0);
}

QVariant SerialRestockGroupModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const SerialRestockGroup* group = groupAt(index);
  // A valid index without a group is taken to be the spinner row.
  if (!group) {
    if (role == LoadingMoreRole) return true;
    if (role == IdentifierRole) return QStringLiteral("serial_numbers_loading_more");
    if (role == Qt::AccessibleTextRole) return QStringLiteral("Loading more serial numbers");
    return {};
  }
  switch (role) {
    case IdentifierRole:
      return QStringLiteral("serial_group_card_") + QString::number(index.row());
    case Qt::AccessibleTextRole: {
      QStringList parts{group->label};
      if (const auto meta = metaAt(index.row())) parts << *meta;
      // Asks for the count through its own role, so the spoken text and the count role can't
      // differ. A group labelled A with three serials and no subtitle reads "A, 3 serials".
      parts << data(index, CountTextRole).toString();
      return parts.join(QStringLiteral(", "));
    }
    case Qt::DisplayRole:
    case LabelRole:
      return group->label;
    case MetaRole:
      if (const auto meta = metaAt(index.row())) return *meta;
      return {};
    case CountTextRole:
      return group->countText();
    case SerialsRole: {
      QStringList serials;
      for (const StockSerialNumberEntry& entry : group->entries) {
        const QString serial = groupEntryText(entry.serialNumber);
        serials << (serial.isEmpty() ? QStringLiteral("—") : serial);
      }
      return serials;
    }
    case LoadingMoreRole:
      return false;
    default:
      return {};
  }
}

// ---- delegate -----------------------------------------------------------------------------------

SerialRestockGroupDelegate::SerialRestockGroupDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Two 18 px rows under a header with a subtitle give a body of 32 + 18 + 10 + 18 = 78 and a card
// of 1 + 67 + 78 + 1 = 147, the outer ones being the borders. A group without entries drops the
// body and its padding.
int SerialRestockGroupDelegate::cardHeight(const SerialRestockGroup& group, bool withMeta) {
  int body = 2 * kGroupPad;
  for (qsizetype i = 0; i < group.entries.size(); ++i) body += groupRowHeight(group.entries[i]) + (i ? kGroupRowGap : 0);
  return 1 + groupHeaderHeight(withMeta) + (group.entries.isEmpty() ? 0 : body) + 1;
}

QSize SerialRestockGroupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const SerialRestockGroupModel*>(index.model());
  const SerialRestockGroup* group = model ? model->groupAt(index) : nullptr;
  // The 400 only stands in when the option carries no width. The height doesn't depend on it,
  // because texts are shortened to one line and never wrap.
  const int width = option.rect.width() > 0 ? option.rect.width() : 400;
  if (!group) return {width, spinnerRow};
  return {width, model->cardHeightAt(index.row()) + cardGap};
}

void SerialRestockGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const auto* model = qobject_cast<const SerialRestockGroupModel*>(index.model());
  const SerialRestockGroup* group = model ? model->groupAt(index) : nullptr;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  if (!group) {
    // The small spinner of the loading-more row.
    const QRectF ring(option.rect.center().x() - 10, option.rect.center().y() - 10, 20, 20);
    painter->setPen(QPen(primary, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise, so the minus sign makes the
    // ring turn clockwise: 90 degrees starts at -1440. The arc spans 270 degrees and leaves a
    // quarter open.
    painter->drawArc(ring, int(-_angle * 16), 270 * 16);
    painter->restore();
    return;
  }
  const bool dark = kit::isDark();
  // Takes off the gap that sizeHint added below the card. The half pixel inset centres the 1 px
  // border on whole pixels, which keeps it sharp under antialiasing.
  const QRectF card = QRectF(option.rect.adjusted(0, 0, 0, -cardGap)).adjusted(0.5, 0.5, -0.5, -0.5);
  painter->setPen(QPen(dark ? QColor(0xFF2D2D2D) : QColor(0xFFE2E8F0), 1.0));
  painter->setBrush(dark ? QColor(0xFF1E1E1E) : QColor(Qt::white));
  painter->drawRoundedRect(card, kit::radius, kit::radius);

  // Header: icon, label over the meta line, the count at the right, a rule under it.
  const int left = option.rect.left() + 1 + kGroupPad;
  // QRect::right() is already the last pixel, the border itself, so no extra 1 is taken off. In a
  // 400 px row from 0, content runs from 17 up to 383, with 16 px of padding on both sides.
  const int right = option.rect.right() - kGroupPad;
  int y = option.rect.top() + 1 + kGroupPad;
  const std::optional<QString> meta = model->metaAt(index.row());
  // The icon and the count are centred on this height: 38 with a subtitle, 20 without.
  const int headerTexts = kGroupTitleLine + (meta ? 2 + kGroupSubtitleLine : 0);
  painter->drawPixmap(QRect(left, y + (headerTexts - kGroupIcon) / 2, kGroupIcon, kGroupIcon),
                      AppIcons::pixmap(AppIcon::receiptLong, kGroupIcon, primary, painter->device()->devicePixelRatioF()));
  const QFont countFont = groupFont(12, QFont::DemiBold);
  const QString count = group->countText();
  const int countWidth = QFontMetrics(countFont).horizontalAdvance(count);
  painter->setFont(countFont);
  painter->setPen(muted);
  painter->drawText(QRect(right - countWidth, y, countWidth, headerTexts), Qt::AlignRight | Qt::AlignVCenter, count);
  const int textLeft = left + kGroupIcon + 10;
  // The count is measured first and keeps its full width; the label and subtitle share what is
  // left, and are cut with an ellipsis. The floor of 0 covers very narrow rows.
  const int textWidth = std::max(0, right - countWidth - 8 - textLeft);
  const QFont titleFont = groupFont(14, QFont::DemiBold);
  painter->setFont(titleFont);
  painter->setPen(ColorsConfig::dynamicTextSecondary());
  painter->drawText(QRect(textLeft, y, textWidth, kGroupTitleLine), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(titleFont).elidedText(group->label, Qt::ElideRight, textWidth));
  if (meta) {
    const QFont metaFont = groupFont(12, QFont::Normal);
    painter->setFont(metaFont);
    painter->drawText(QRect(textLeft, y + kGroupTitleLine + 2, textWidth, kGroupSubtitleLine),
                      Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(metaFont).elidedText(*meta, Qt::ElideRight, textWidth));
  }
  // Starts again from the card's top with the function cardHeight uses, so the serial rows begin
  // where the height sum expects them.
  y = option.rect.top() + 1 + groupHeaderHeight(meta.has_value());
  painter->fillRect(QRect(option.rect.left() + 1, y - 1, option.rect.width() - 2, 1),
                    dark ? QColor(255, 255, 255, 31) : QColor(0xFFE2E8F0));

  // One line per serial: the number and its notes, the status pill at the right.
  y += kGroupPad;
  const QFont serialFont = groupFont(13, QFont::DemiBold);
  const QFont notesFont = groupFont(12, QFont::Normal);
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QRect clip = option.rect;
  for (qsizetype i = 0; i < group->entries.size(); ++i) {
    const StockSerialNumberEntry& entry = group->entries[i];
    if (i) y += kGroupRowGap;
    const int rowHeight = groupRowHeight(entry);
    // A row starting below the item's rectangle ends the loop; that rectangle is the whole item,
    // not just its visible part.
    if (y > clip.bottom()) break;
    const QString status = groupEntryText(entry.status);
    const std::optional<QString> statusValue = status.isEmpty() ? std::nullopt : std::optional<QString>(status);
    const QString pillLabel = DatatableStatusPill::labelFor(statusValue, std::nullopt);
    const QSize pill = DatatableStatusPill::paintedSize(pillLabel);
    DatatableStatusPill::paint(*painter, QPoint(right - pill.width(), y), pillLabel,
                               DatatableStatusPill::toneFor(statusValue, std::nullopt));
    // Leaves 12 px before the pill. The notes use the same width, so they don't run under it
    // either.
    const int serialWidth = std::max(0, right - pill.width() - 12 - left);
    const QString serial = groupEntryText(entry.serialNumber);
    painter->setFont(serialFont);
    painter->setPen(text);
    painter->drawText(QRect(left, y, serialWidth, kGroupSerialLine), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(serialFont).elidedText(serial.isEmpty() ? QStringLiteral("—") : serial,
                                                          Qt::ElideRight, serialWidth));
    if (const QString notes = groupEntryText(entry.notes); !notes.isEmpty()) {
      painter->setFont(notesFont);
      painter->setPen(muted);
      painter->drawText(QRect(left, y + kGroupSerialLine + 2, serialWidth, kGroupNotesLine), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(notesFont).elidedText(notes, Qt::ElideRight, serialWidth));
    }
    y += rowHeight;
  }
  painter->restore();
}

SerialRestockGroupListView::SerialRestockGroupListView(QWidget* parent)
    : QListView(parent),
      _model(new SerialRestockGroupModel(this)),
      _delegate(new SerialRestockGroupDelegate(this)),
      _spin(new QVariantAnimation(this)) {
  setModel(_model);
  setItemDelegate(_delegate);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  // Cards differ in height with their entries, so the view must ask for each row's size.
  setUniformItemSizes(false);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  _spin->setStartValue(0.0);
  _spin->setEndValue(360.0);
  _spin->setDuration(900);
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    _delegate->setSpinnerAngle(angle.toReal());
    // Setting the angle repaints nothing by itself; only the last row, the spinner, is redrawn,
    // not the cards.
    if (_model->isLoadingMore()) viewport()->update(visualRect(_model->index(_model->rowCount() - 1)));
  });
}

void SerialRestockGroupListView::showEntries(const QList<StockSerialNumberEntry>& entries, bool loadingMore) {
  _model->setEntries(entries);
  _model->setLoadingMore(loadingMore);
  // Starting an animation that already runs does nothing, so repeated calls during one load don't
  // make the spinner jump back.
  if (loadingMore) _spin->start();
  else _spin->stop();
}

}  // namespace tavoro
