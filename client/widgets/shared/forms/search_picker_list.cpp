/*
 * Supplies the rows of the picker list: a flat model over untyped entries, and a delegate that
 * sizes and paints them. The delegate knows nothing of the entries and asks for everything through
 * the model's roles. Marks are not stored but worked out by the mark test each time a row is read,
 * so a change in what is picked has to be followed by `refreshMarks()`. An optional spinner row
 * sits after the last entry and has no entry of its own.
 */
#include "widgets/shared/forms/search_picker_list.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace tavoro {

namespace {

constexpr int kPickerRowPadX = 16;
constexpr int kPickerRowPadY = 12;
constexpr int kPickerSubGap = 2;
constexpr int kPickerCheckSize = 18;
constexpr int kPickerTickBoxSize = 20;
constexpr int kPickerTickGap = 12;
constexpr int kPickerTrailingGap = 12;
constexpr int kPickerSlotGap = 6;
constexpr int kPickerSpinnerSize = 20;
constexpr int kPickerSpinnerPad = 16;

QFont pickerFont(int px, int weight) {
  QFont f;
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  return f;
}

}  // namespace

// ---- model -------------------------------------------------------------------------------------

SearchPickerListModel::SearchPickerListModel(QObject* parent) : QAbstractListModel(parent) {}

// Replaces everything with a model reset, which makes attached views drop their selection and
// current row. The spinner flag is left alone, so a spinner that is on follows the new last entry.
void SearchPickerListModel::setEntries(QList<SearchPickerEntry> entries) {
  beginResetModel();
  _entries = std::move(entries);
  endResetModel();
}

// Adds rows without a reset, so a view keeps its place. With 20 entries and 10 more, rows 20 to 29
// are announced, and a spinner at row 20 moves to 30. An empty list must return early, as it would
// announce a last row before the first.
void SearchPickerListModel::appendEntries(const QList<SearchPickerEntry>& entries) {
  if (entries.isEmpty()) return;
  const int first = int(_entries.size());
  beginInsertRows({}, first, first + int(entries.size()) - 1);
  _entries.append(entries);
  endInsertRows();
}

// The test gets an entry's untyped value. Without a test only disabled rows count as marked.
void SearchPickerListModel::setMarkTest(std::function<bool(const std::any&)> test) {
  _markTest = std::move(test);
  refreshMarks();
}

void SearchPickerListModel::setCheckSlot(bool on) {
  if (_checkSlot == on) return;
  _checkSlot = on;
  refreshMarks();
}

// The spinner's row number equals the entry count. The flag has to change between the begin and
// end calls because `rowCount()` is computed from it, and the early return avoids announcing a row
// change that does not happen.
void SearchPickerListModel::setSpinnerRow(bool on) {
  if (_spinner == on) return;
  const int row = int(_entries.size());
  if (on) {
    beginInsertRows({}, row, row);
    _spinner = true;
    endInsertRows();
  } else {
    beginRemoveRows({}, row, row);
    _spinner = false;
    endRemoveRows();
  }
}

// Names no roles in the signal, which tells views that all of them may have changed. The spinner
// row is left out because it carries no mark.
void SearchPickerListModel::refreshMarks() {
  if (_entries.isEmpty()) return;
  emit dataChanged(index(0), index(int(_entries.size()) - 1));
}

// Returns null for the spinner row as well as for rows out of range; callers use that to tell the
// spinner apart. The pointer goes stale once the entries change.
const SearchPickerEntry* SearchPickerListModel::entryAt(int row) const {
  if (row < 0 || row >= _entries.size()) return nullptr;
  return &_entries.at(row);
}

// A valid parent is a row of this flat list, and rows have no children.
int SearchPickerListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return int(_entries.size()) + (_spinner ? 1 : 0);
}

// Disabled rows lose only the selectable flag. They stay enabled, so a view still emits its click
// signals for them, and a click handler has to check the entry itself.
Qt::ItemFlags SearchPickerListModel::flags(const QModelIndex& index) const {
  const SearchPickerEntry* entry = entryAt(index.row());
  if (!entry) return Qt::ItemIsEnabled;
  return entry->disabled ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

QVariant SearchPickerListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  // Answered before the entry lookup so that the spinner row gets an id too: after three entries
  // it is "picker_row_3".
  if (role == ListRoles::automationId) return QStringLiteral("picker_row_%1").arg(row);
  const SearchPickerEntry* entry = entryAt(row);
  if (!entry) {
    if (role == Qt::AccessibleTextRole && _spinner && row == _entries.size()) return QStringLiteral("Loading more");
    return role == spinnerRole ? QVariant(_spinner && row == _entries.size()) : QVariant();
  }
  // Screen readers get both lines as one text, such as "Oak, Brown" for label "Oak" and sub label
  // "Brown".
  if (role == Qt::AccessibleTextRole) {
    QStringList parts{entry->label};
    if (!entry->subLabel.isEmpty()) parts << entry->subLabel;
    return parts.join(QStringLiteral(", "));
  }
  switch (role) {
    case Qt::DisplayRole:
    case labelRole:
      return entry->label;
    case subLabelRole:
      return entry->subLabel;
    case markedRole:
      // A disabled row reads as marked without running the test, so it is painted with the tick
      // and the bold label.
      return entry->disabled || (_markTest && _markTest(entry->value));
    case disabledRole:
      return entry->disabled;
    case checkSlotRole:
      return _checkSlot;
    case trailingTextRole:
      // Missing trailing parts come back as invalid variants. The delegate reads those as empty
      // text, or as a cue to use its default colour.
      return entry->trailing ? QVariant(entry->trailing->text) : QVariant();
    case trailingSubTextRole:
      return entry->trailing && entry->trailing->subText ? QVariant(*entry->trailing->subText) : QVariant();
    case trailingColorRole:
      return entry->trailing && entry->trailing->color ? QVariant(*entry->trailing->color) : QVariant();
    case trailingSubColorRole:
      return entry->trailing && entry->trailing->subColor ? QVariant(*entry->trailing->subColor) : QVariant();
    case spinnerRole:
      return false;
    default:
      return {};
  }
}

QHash<int, QByteArray> SearchPickerListModel::roleNames() const {
  // Starts from the base names so that the standard roles keep theirs.
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(labelRole, "label");
  names.insert(subLabelRole, "subLabel");
  names.insert(markedRole, "marked");
  names.insert(disabledRole, "disabled");
  names.insert(checkSlotRole, "checkSlot");
  names.insert(trailingTextRole, "trailingText");
  names.insert(trailingSubTextRole, "trailingSubText");
  names.insert(trailingColorRole, "trailingColor");
  names.insert(spinnerRole, "spinner");
  names.insert(trailingSubColorRole, "trailingSubColor");
  return names;
}

// ---- delegate ----------------------------------------------------------------------------------

SearchPickerRowDelegate::SearchPickerRowDelegate(SearchPickerRowStyle style, QObject* parent)
    : QStyledItemDelegate(parent),
      _style(style),
      _labelFont(pickerFont(14, 400)),
      _labelBoldFont(pickerFont(14, 600)),
      _subFont(pickerFont(12, 400)),
      _trailingFont(pickerFont(13, 600)),
      _trailingSubFont(pickerFont(11, 400)) {}

// Measures the label in the bold font whatever the mark, so ticking a row does not change its
// height. With a 17 px label line and a 14 px sub line a row is 24 + 17 + 2 + 14 = 57 px. A
// two-line trailing block or the multi picker's tick box can raise the content height, and the
// tallest wins. What `paint()` stacks must stay in step with this sum.
QSize SearchPickerRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (index.data(SearchPickerListModel::spinnerRole).toBool()) {
    // 16 + 20 + 16 = 52 px.
    return {option.rect.width(), kPickerSpinnerPad * 2 + kPickerSpinnerSize};
  }
  int h = QFontMetrics(_labelBoldFont).height();
  if (!index.data(SearchPickerListModel::subLabelRole).toString().isEmpty()) {
    h += kPickerSubGap + QFontMetrics(_subFont).height();
  }
  if (_style == SearchPickerRowStyle::multi) h = std::max(h, kPickerTickBoxSize);
  if (!index.data(SearchPickerListModel::trailingSubTextRole).toString().isEmpty()) {
    h = std::max(h, QFontMetrics(_trailingFont).height() + QFontMetrics(_trailingSubFont).height());
  }
  return {option.rect.width(), kPickerRowPadY * 2 + h};
}

// Works inwards from both edges: `left` and `right` bound the free space, each mark or trailing
// block takes its share, and the label gets what remains. The steps therefore have to run before
// the label is drawn.
void SearchPickerRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect r = option.rect;
  const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
  const QColor text = overlay::text();
  const QColor muted = overlay::muted();
  const QColor accent = ColorsConfig::dynamicPrimary();
  // The painter is shared with the other rows, so opacity, font and pen must be restored on every
  // way out, including the early return for the spinner.
  p->save();
  p->setRenderHint(QPainter::Antialiasing);

  if (index.data(SearchPickerListModel::spinnerRole).toBool()) {
    const QRectF arc(r.center().x() - kPickerSpinnerSize / 2.0 + 1, r.top() + kPickerSpinnerPad + 1,
                     kPickerSpinnerSize - 2, kPickerSpinnerSize - 2);
    p->setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
    // `drawArc` counts in sixteenths of a degree, counter-clockwise. Negating the angle turns the
    // arc clockwise as `_angle` grows, and 270 * 16 draws three quarters of a circle.
    p->drawArc(arc, -_angle * 16, 270 * 16);
    p->restore();
    return;
  }

  const bool disabled = index.data(SearchPickerListModel::disabledRole).toBool();
  const bool marked = index.data(SearchPickerListModel::markedRole).toBool();
  // Stays in force until the restore, so the tick, the trailing text and the label all fade
  // together.
  if (disabled) p->setOpacity(0.55);
  if (!disabled && (option.state & QStyle::State_MouseOver)) {
    QColor hover = text;
    hover.setAlphaF(0.05);
    p->fillRect(r, hover);
  }

  int left = r.left() + kPickerRowPadX;
  // `QRect::right()` is the last pixel inside, hence the + 1. For a row 480 px wide at x 0 the
  // content runs from 16 to 480 - 16 = 464.
  int right = r.right() + 1 - kPickerRowPadX;

  if (_style == SearchPickerRowStyle::multi) {
    // The tick box: an accent square with a white tick, or an empty muted outline.
    const QRectF box(left + 2.5, r.center().y() - 7.5, 15, 15);
    if (marked) {
      QPainterPath path;
      path.addRoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), 2.5, 2.5);
      p->fillPath(path, accent);
      p->drawPixmap(QPointF(left + 3, r.center().y() - 7), AppIcons::pixmap(AppIcon::check, 14, Qt::white, dpr));
    } else {
      p->setPen(QPen(muted, 2));
      p->setBrush(Qt::NoBrush);
      p->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
    // The slot is taken whether or not the row is ticked, so labels line up. In the 480 px row
    // they start at 16 + 20 + 12 = 48.
    left += kPickerTickBoxSize + kPickerTickGap;
  }

  if (_style == SearchPickerRowStyle::single) {
    if (marked) {
      p->drawPixmap(QPointF(right - kPickerCheckSize, r.center().y() - kPickerCheckSize / 2.0),
                    AppIcons::pixmap(AppIcon::check, kPickerCheckSize, accent, dpr));
      // Only a marked row gives up this room: its label space shrinks from 448 to 430 px.
      right -= kPickerCheckSize;
    }
  } else if (_style == SearchPickerRowStyle::async) {
    if (index.data(SearchPickerListModel::checkSlotRole).toBool()) {
      if (marked) {
        p->drawPixmap(QPointF(right - kPickerCheckSize, r.center().y() - kPickerCheckSize / 2.0),
                      AppIcons::pixmap(AppIcon::check, kPickerCheckSize, accent, dpr));
      }
      // Taken from unmarked rows too, so the trailing texts of all rows end at the same x, here
      // 464 - 24 = 440.
      right -= kPickerCheckSize + kPickerSlotGap;
    }
    const QString trailing = index.data(SearchPickerListModel::trailingTextRole).toString();
    const QString trailingSub = index.data(SearchPickerListModel::trailingSubTextRole).toString();
    if (!trailing.isEmpty() || !trailingSub.isEmpty()) {
      const QVariant colour = index.data(SearchPickerListModel::trailingColorRole);
      const QFontMetrics fm(_trailingFont);
      const QFontMetrics sm(_trailingSubFont);
      // A pixel or two of slack: the painter's text layout may round wider than the metrics.
      const int w = std::min(std::max(fm.horizontalAdvance(trailing), sm.horizontalAdvance(trailingSub)) + 2,
                             (right - left) / 2);
      // One or two trailing lines are treated as a block and centred on the row. The width above
      // is capped at half the free space, so a long trailing text cannot squeeze out the label:
      // between 16 and 440 it gets at most 212 px.
      const int blockH = fm.height() + (trailingSub.isEmpty() ? 0 : sm.height());
      int y = r.center().y() - blockH / 2;
      p->setFont(_trailingFont);
      p->setPen(colour.isValid() ? colour.value<QColor>() : text);
      p->drawText(QRect(right - w, y, w, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                  fm.elidedText(trailing, Qt::ElideRight, w));
      if (!trailingSub.isEmpty()) {
        y += fm.height();
        p->setFont(_trailingSubFont);
        const QVariant subColour = index.data(SearchPickerListModel::trailingSubColorRole);
        p->setPen(subColour.isValid() ? subColour.value<QColor>() : muted);
        p->drawText(QRect(right - w, y, w, sm.height()), Qt::AlignRight | Qt::AlignVCenter,
                    sm.elidedText(trailingSub, Qt::ElideRight, w));
      }
      right -= w + kPickerTrailingGap;
    }
  }

  const QString label = index.data(SearchPickerListModel::labelRole).toString();
  const QString sub = index.data(SearchPickerListModel::subLabelRole).toString();
  // Eliding has to use the metrics of the font that is drawn, as bold text runs wider.
  const QFont& labelFont = marked ? _labelBoldFont : _labelFont;
  const QFontMetrics lm(labelFont);
  const QFontMetrics sm(_subFont);
  // A very narrow row can leave `right` before `left`; the width then becomes 0 rather than
  // negative.
  const int width = std::max(0, right - left);
  const int blockH = lm.height() + (sub.isEmpty() ? 0 : kPickerSubGap + sm.height());
  // Label and sub label are centred as one block, so a row without a sub label has its label in
  // the middle.
  int y = r.center().y() - blockH / 2;
  p->setFont(labelFont);
  p->setPen(text);
  p->drawText(QRect(left, y, width, lm.height()), Qt::AlignLeft | Qt::AlignVCenter,
              lm.elidedText(label, Qt::ElideRight, width));
  if (!sub.isEmpty()) {
    y += lm.height() + kPickerSubGap;
    p->setFont(_subFont);
    p->setPen(muted);
    p->drawText(QRect(left, y, width, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                sm.elidedText(sub, Qt::ElideRight, width));
  }
  p->restore();
}

}  // namespace tavoro
