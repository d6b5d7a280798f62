/*
 * Shows the source document of a return as one of four pages: loading, error, nothing chosen, or a
 * header card above a painted list of lines. A rebuild asks the subclass for a fresh view, stores
 * it, and updates only the page it calls for; the rows then go to the list's model. One layout
 * function places everything in a row, and sizing, painting, hit testing and the reported click
 * zones all use it, so they agree. Presses by mouse or keyboard leave the list as a row number,
 * and pressReturn checks it against the stored view before the subclass acts.
 */
#include "screens/admin/create_return/widgets/return_source_panel_base.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/selection/isolated_selection_area.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/status_pill.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

constexpr int kRowPadX = 16;
constexpr int kRowPadY = 12;
constexpr int kColumnGap = 12;
constexpr int kLineGap = 2;
constexpr int kTagHeight = 20;
constexpr int kAmountHeight = 20;
constexpr int kButtonHeight = 28;
constexpr int kButtonWidth = 84;
constexpr int kRightGap = 4;

const QString kReturnedTag = QStringLiteral("Returned");
const QString kAddedTag = QStringLiteral("Added");
const QString kReturnText = QStringLiteral("Return");

// Sizes are in pixels, so the text keeps step with the pixel constants of the row layout above.
QFont rspFont(int pixels, QFont::Weight weight, bool strike = false) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  font.setWeight(weight);
  font.setStrikeOut(strike);
  return font;
}

// Picks the orange by the lightness of the surface: the lighter tone on a dark surface, the deeper
// one on a light surface.
QColor rspOrange() { return ColorsConfig::dynamicSurface().lightness() < 128 ? QColor(0xFB, 0x92, 0x3C) : QColor(0xEA, 0x58, 0x0C); }

// The title's lines in `width`: two at most, the second cut with an ellipsis.
QStringList rspTitleLines(const QString& title, const QFont& font, int width) {
  // With no room to wrap, the title stays whole as one line, so the layout still gets a row
  // height.
  if (width <= 0) return {title};
  const QFontMetrics metrics(font);
  QTextLayout layout(title, font);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    lines << title.mid(line.textStart(), line.textLength()).trimmed();
    // When text remains after the second line, that line is made again from its start to the end
    // of the title and then elided. Eliding only the wrapped part would show no ellipsis, as that
    // part already fits.
    if (lines.size() == 2 && line.textStart() + line.textLength() < title.size())
      lines.last() = metrics.elidedText(title.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
  }
  layout.endLayout();
  return lines.isEmpty() ? QStringList{title} : lines;
}

// The right column's width: what the widest of tag, amount and button takes.
int rspRightWidth(const ReturnSourceLineRow& row) {
  const QFontMetrics tag(StatusPill::labelFontFor(StatusPillSize::compact));
  const QMargins pad = StatusPill::paddingFor(StatusPillSize::compact);
  // Measures the "Returned" tag even for a row that has no tag. The column width, and with it the
  // title's wrapping, therefore stays the same when a row's state changes.
  const int tagWidth = tag.horizontalAdvance(kReturnedTag) + pad.left() + pad.right();
  const int amount = QFontMetrics(rspFont(14, QFont::DemiBold)).horizontalAdvance(row.amount) + 1;
  return std::max({tagWidth, amount, kButtonWidth});
}

// Boxes are in the coordinates of the rectangle given to rspLayout. The variant and serial boxes
// stay null when the row has no such text.
struct RspRowLayout {
  QStringList titleLines;
  QRect title, variant, serial, quantity, tag, amount, button;
  int height = 0;
};

// The row inside `rect`. Its height depends on the width and the texts only, never on the
// row's state, so a line moving in or out of the draft repaints without a new layout.
RspRowLayout rspLayout(const QRect& rect, const ReturnSourceLineRow& row) {
  RspRowLayout l;
  const int right = rspRightWidth(row);
  const int left = rect.left() + kRowPadX;
  // The text takes what the right column leaves: a 400 pixel row with an 84 pixel column gives 400
  // - 32 - 84 - 12 = 272. The clamp keeps a very narrow view from producing a negative width.
  const int textWidth = std::max(0, rect.width() - 2 * kRowPadX - right - kColumnGap);
  const QFont titleFont = rspFont(14, QFont::DemiBold, row.returned);
  const int small = QFontMetrics(rspFont(12, QFont::Normal)).height();
  l.titleLines = rspTitleLines(row.title, titleFont, textWidth);
  int y = rect.top() + kRowPadY;
  l.title = QRect(left, y, textWidth, QFontMetrics(titleFont).height() * int(l.titleLines.size()));
  y += l.title.height();
  if (row.variant) {
    l.variant = QRect(left, y + kLineGap, textWidth, small);
    // QRect::bottom() is the last row of pixels inside the box, so the next free position is one
    // further down.
    y = l.variant.bottom() + 1;
  }
  if (row.serial) {
    l.serial = QRect(left, y + kLineGap, textWidth, small);
    y = l.serial.bottom() + 1;
  }
  l.quantity = QRect(left, y + kLineGap, textWidth, small);
  y = l.quantity.bottom() + 1;
  const int rightX = rect.right() + 1 - kRowPadX - right;
  int ry = rect.top() + kRowPadY;
  l.tag = QRect(rightX, ry, right, kTagHeight);
  ry += kTagHeight + kRightGap;
  l.amount = QRect(rightX, ry, right, kAmountHeight);
  ry += kAmountHeight + kRightGap;
  // The button keeps its fixed width and lines up with the right edge, even when a long amount
  // makes the column wider. Its place is worked out for rows without a button too, so that the
  // height does not vary with state.
  l.button = QRect(rect.right() + 1 - kRowPadX - kButtonWidth, ry, kButtonWidth, kButtonHeight);
  ry += kButtonHeight;
  // The taller column decides. The right one ends at 12 + 20 + 4 + 20 + 4 + 28 = 88, so with the
  // bottom padding a row is at least 100 pixels high.
  l.height = std::max(y, ry) + kRowPadY - rect.top();
  return l;
}

// Row heights depend on the width, so sizing must use the width the rows are shown in. The
// option's own rectangle is only a fallback for when no item view is given.
int rspViewportWidth(const QStyleOptionViewItem& option) {
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) return view->viewport()->width();
  return option.rect.width();
}

}  // namespace

QString returnSourceQuantityText(double quantity) {
  // Whole numbers lose their decimals: 3.0 gives "3", while 2.5 falls through and gives "2.5". The
  // finite check is needed because infinity equals its own rounding and must not be cast to an
  // integer.
  if (std::isfinite(quantity) && quantity == std::round(quantity)) return QString::number(qint64(std::round(quantity)));
  return QString::number(quantity, 'g', 12);
}

// ---- model

void ReturnSourceLineModel::setRows(std::vector<ReturnSourceLineRow> rows) {
  // The same keys in the same order mean the same lines, so only the rows that differ are
  // announced. A model reset would make the view lose its current row, which would happen on each
  // change to the draft.
  const bool sameLines = rows.size() == _rows.size() &&
                         std::equal(rows.begin(), rows.end(), _rows.begin(),
                                    [](const ReturnSourceLineRow& a, const ReturnSourceLineRow& b) { return a.key == b.key; });
  if (!sameLines) {
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
    return;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == _rows[i]) continue;
    // The new row must be stored before the signal, because views read the model again while
    // handling it.
    _rows[i] = std::move(rows[i]);
    const QModelIndex changed = index(int(i));
    emit dataChanged(changed, changed);
  }
}

// A valid parent would ask for the children of a row, and a flat list has none.
int ReturnSourceLineModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

QVariant ReturnSourceLineModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(_rows.size())) return {};
  const ReturnSourceLineRow& row = _rows[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole: return row.title;
    case ListRoles::automationId: return QStringLiteral("return_source_row_%1").arg(row.key);
    // The zone is relative to the row's own top left corner, not to the viewport.
    case ListRoles::clickZones: {
      // The row as the list lays it out: the width of the view it is shown in.
      const auto* view = qobject_cast<const QAbstractItemView*>(QObject::parent());
      const int width = view ? view->viewport()->width() : 0;
      // Laid out twice: first for the height, then for the button, since returnButtonRect gives
      // nothing for an empty rectangle. Without a parent view the width is 0, so no zone is
      // reported.
      const QRect button = ReturnSourceLineDelegate::returnButtonRect(QRect(0, 0, width, rspLayout(QRect(0, 0, width, 0), row).height), row);
      if (button.isEmpty()) return {};
      return QVariantMap{{QStringLiteral("return"), button}};
    }
    // The row is painted rather than built from widgets, so its texts, tag and button have to be
    // put into words here. Missing parts are skipped, and "Returned" wins over "Added" just as in
    // the painted tag.
    case Qt::AccessibleTextRole: {
      QStringList parts{row.title};
      if (row.variant) parts << *row.variant;
      if (row.serial) parts << *row.serial;
      parts << row.quantityLine << row.amount;
      if (row.returned) parts << kReturnedTag;
      else if (row.inDraft) parts << kAddedTag;
      if (row.canReturn) parts << kReturnText;
      return parts.join(QStringLiteral(", "));
    }
    default: return {};
  }
}

// ---- delegate

QHash<int, QByteArray> ReturnSourceLineModel::roleNames() const {
  // Starts from the inherited names, so the standard roles keep theirs and the zones are added to
  // them.
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::clickZones, QByteArrayLiteral("zones"));
  return names;
}

// The result is in the same coordinates as the rectangle passed in: viewport coordinates for hit
// testing, row coordinates for the click zones. It is empty when the row cannot be returned, so no
// caller needs its own check.
QRect ReturnSourceLineDelegate::returnButtonRect(const QRect& rect, const ReturnSourceLineRow& row) {
  if (!row.canReturn || rect.isEmpty()) return {};
  return rspLayout(rect, row).button;
}

QSize ReturnSourceLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const ReturnSourceLineModel*>(index.model());
  if (!model || index.row() >= int(model->rows().size())) return {};
  const int width = rspViewportWidth(option);
  // The height of 0 passed in is harmless, as rspLayout reads only the position and width and
  // works out the height itself.
  return {width, rspLayout(QRect(0, 0, width, 0), model->rows()[size_t(index.row())]).height};
}

void ReturnSourceLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const ReturnSourceLineModel*>(index.model());
  if (!model || index.row() >= int(model->rows().size())) return;
  const ReturnSourceLineRow& row = model->rows()[size_t(index.row())];
  const RspRowLayout l = rspLayout(option.rect, row);
  const QColor primary = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const bool muted = row.returned || row.inDraft;

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The divider is drawn at the top of a row, and the first row has none because the strip above
  // already ends in a border. The half pixel offset centres the one pixel line on a row of pixels,
  // which keeps it sharp under antialiasing.
  if (index.row() > 0) {
    painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    painter->drawLine(QPointF(option.rect.left(), option.rect.top() + 0.5),
                      QPointF(option.rect.right() + 1, option.rect.top() + 0.5));
  }

  const QFont titleFont = rspFont(14, QFont::DemiBold, row.returned);
  painter->setFont(titleFont);
  painter->setPen(muted ? secondary : primary);
  const int titleLine = QFontMetrics(titleFont).height();
  // The lines were already broken and elided by the layout, so each is drawn alone in its own box.
  // Letting the painter wrap again could break the text differently from the measured height.
  for (int i = 0; i < l.titleLines.size(); ++i)
    painter->drawText(QRect(l.title.left(), l.title.top() + i * titleLine, l.title.width(), titleLine),
                      Qt::AlignLeft | Qt::AlignVCenter, l.titleLines[i]);
  const QFont small = rspFont(12, QFont::Normal);
  const QFontMetrics smallMetrics(small);
  painter->setFont(small);
  painter->setPen(secondary);
  auto line = [&](const QRect& box, const QString& text) {
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, smallMetrics.elidedText(text, Qt::ElideRight, box.width()));
  };
  if (row.variant) line(l.variant, *row.variant);
  if (row.serial) line(l.serial, *row.serial);
  line(l.quantity, row.quantityLine);

  // A line that is both returned and drafted shows only "Returned".
  if (row.returned || row.inDraft) {
    const QColor tone = row.returned ? rspOrange() : ColorsConfig::dynamicPrimary();
    const QString& text = row.returned ? kReturnedTag : kAddedTag;
    const QFont tagFont = StatusPill::labelFontFor(StatusPillSize::compact);
    const QMargins pad = StatusPill::paddingFor(StatusPillSize::compact);
    const int width = QFontMetrics(tagFont).horizontalAdvance(text) + pad.left() + pad.right();
    // The pill is as wide as its own text and ends at the column's right edge, so "Added" is
    // narrower than the space kept for "Returned".
    const QRect box(l.tag.right() + 1 - width, l.tag.top(), width, l.tag.height());
    StatusPill::paintPill(*painter, box, text, tone, ColorsConfig::withAlpha(tone, 0.14), std::nullopt, tagFont, pad);
  }
  // Sets font and pen again, since the small text and the pill were drawn in between.
  painter->setFont(rspFont(14, QFont::DemiBold));
  painter->setPen(muted ? secondary : primary);
  painter->drawText(l.amount, Qt::AlignRight | Qt::AlignVCenter, row.amount);

  if (row.canReturn) {
    const QRectF box = QRectF(l.button).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(ColorsConfig::dynamicPrimary(), 1));
    painter->setBrush(ColorsConfig::dynamicSurface());
    painter->drawRoundedRect(box, 8, 8);
    painter->setFont(rspFont(13, QFont::Medium));
    painter->setPen(primary);
    painter->drawText(l.button, Qt::AlignCenter, kReturnText);
  }
  painter->restore();
}

// ---- list

ReturnSourceLineList::ReturnSourceLineList(QWidget* parent) : QListView(parent), _model(new ReturnSourceLineModel(this)) {
  setObjectName(QStringLiteral("return_source_rows"));
  kit::PaintedListOptions options;
  options.tracksMouse = true;
  kit::setUpPaintedList(this, options);
  // A new width can wrap titles differently and change row heights, so the rows must be laid out
  // again on resize.
  setResizeMode(QListView::Adjust);
  setModel(_model);
  setItemDelegate(new ReturnSourceLineDelegate(this));
  // Without tracking, move events arrive only while a button is held, and the pointer would not
  // change over "Return".
  viewport()->setMouseTracking(true);
  // Enter or Space on the current row press its "Return", as a click does.
  kit::PaintedListKeys keys;
  keys.activate = [this](const QModelIndex& index) {
    // Sent for the current row even when it has no button; pressReturn drops the ones that cannot
    // be returned.
    if (index.isValid()) emit returnPressed(index.row());
  };
  keys.radius = 0;
  kit::setUpPaintedListKeys(this, keys);
}

// Gives a place on the screen, or nothing when the row is out of range, the list is not visible or
// the row has no button. Callers must read it before the draft changes, because a fully drafted
// row loses its button.
std::optional<QRect> ReturnSourceLineList::returnButtonGlobalRect(int row) const {
  if (row < 0 || row >= int(_model->rows().size()) || !isVisible()) return std::nullopt;
  const QRect box = ReturnSourceLineDelegate::returnButtonRect(visualRect(_model->index(row)), _model->rows()[size_t(row)]);
  if (box.isEmpty()) return std::nullopt;
  return QRect(viewport()->mapToGlobal(box.topLeft()), box.size());
}

// Returns -1 both when the point is beside the rows and when it is on a row but off its button.
int ReturnSourceLineList::_returnRowAt(const QPoint& at) const {
  const QModelIndex index = indexAt(at);
  if (!index.isValid()) return -1;
  const QRect box = ReturnSourceLineDelegate::returnButtonRect(visualRect(index), _model->rows()[size_t(index.row())]);
  return box.contains(at) ? index.row() : -1;
}

void ReturnSourceLineList::mousePressEvent(QMouseEvent* event) {
  // Remembers where the press began; any other mouse button clears it.
  _pressedRow = event->button() == Qt::LeftButton ? _returnRowAt(event->position().toPoint()) : -1;
  QListView::mousePressEvent(event);
}

void ReturnSourceLineList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  // Taken and cleared before the checks and the signal, so one press can lead to one return at
  // most, even if handling the signal rebuilds the rows.
  const int pressed = _pressedRow;
  _pressedRow = -1;
  if (event->button() != Qt::LeftButton || pressed < 0) return;
  // Counts as a click only when press and release hit the button of the same row. Pressing on row
  // 2 and letting go on row 3, or off the button, does nothing.
  if (_returnRowAt(event->position().toPoint()) == pressed) emit returnPressed(pressed);
}

void ReturnSourceLineList::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  if (_returnRowAt(event->position().toPoint()) >= 0) viewport()->setCursor(Qt::PointingHandCursor);
  else viewport()->unsetCursor();
}

// ---- panel

QString ReturnSourcePanelBase::_progressLabel(int eligible, int added, int returnable) {
  // Must come first: with nothing returnable, the next line could read "All 0 returnable item(s)
  // added". Otherwise eligible 0 of 3 gives "All 3 returnable item(s) added", and eligible 2 with
  // one added gives "1 of 3 returnable added".
  if (returnable == 0) return QStringLiteral("Nothing left to return");
  if (eligible == 0) return QStringLiteral("All %1 returnable item(s) added").arg(returnable);
  return QStringLiteral("%1 of %2 returnable added").arg(added).arg(returnable);
}

namespace {

// Equal stretches above and below keep the children in the middle. Adding them to the layout makes
// the page their parent, so they may be created without one.
QWidget* rspCentred(QWidget* parent, const std::vector<QWidget*>& children) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(10);
  layout->addStretch(1);
  for (QWidget* child : children) layout->addWidget(child, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

QLabel* rspLabel(const QString& objectName, int pixels, QFont::Weight weight, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setFont(rspFont(pixels, weight));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The bordered, rounded card that holds the item rows.
class RspItemsCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    painter.setBrush(ColorsConfig::dynamicSurface());
    // The half pixel inset keeps the whole one pixel outline inside the widget and sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  }
};

// The strip above the rows; its bottom border parts it from them.
class RspItemsStrip : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
  }
};

}  // namespace

ReturnSourceView ReturnSourcePanelBase::_noSourceView(const ReturnDraftController& draft, const QString& noneMessage,
                                                      const QString& noneHint) {
  ReturnSourceView view;
  // Loading is tested before the error, so a retry shows the spinner even if the last error is
  // still set. The given texts are used only when neither applies.
  if (draft.isLoading()) {
    view.kind = ReturnSourceView::Kind::loading;
  } else if (draft.loadError()) {
    view.kind = ReturnSourceView::Kind::error;
    view.message = *draft.loadError();
  } else {
    view.kind = ReturnSourceView::Kind::none;
    view.message = noneMessage;
    view.hint = noneHint;
  }
  return view;
}

// Subclasses must call _rebuild at the end of their own constructor, as their _build cannot be
// reached from here. The order in which pages are added below matters, because _rebuild selects
// them by number: 0 loading, 1 error, 2 nothing chosen, 3 document.
ReturnSourcePanelBase::ReturnSourcePanelBase(ReturnDraftController* draft, QWidget* parent) : QWidget(parent) {
  connect(draft, &ReturnDraftController::isLoadingChanged, this, [this] { _rebuild(); });
  connect(draft, &ReturnDraftController::loadErrorChanged, this, [this] { _rebuild(); });
  connect(draft, &ReturnDraftController::draftLinesChanged, this, [this] { _rebuild(); });
  _pages = new QStackedWidget(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(_pages);

  // Loading.
  auto* spinner = new QuickViewSpinner;
  auto* loadingText = rspLabel(QStringLiteral("return_source_loading_text"), 13, QFont::Normal, nullptr);
  loadingText->setText(QStringLiteral("Loading…"));
  QWidget* loading = rspCentred(_pages, {spinner, loadingText});
  loading->setObjectName(QStringLiteral("return_source_loading"));
  _pages->addWidget(loading);

  // Error, with "Retry" once the screen gives one: a failed load is never the end of the page.
  _errorText = rspLabel(QStringLiteral("return_source_error_text"), 14, QFont::Normal, nullptr);
  // The callback is looked up at the click, so setRetry may be called, or called again, after
  // construction.
  auto* retry = new OutlineButton(QStringLiteral("Retry"), [this] {
    if (_onRetry) _onRetry();
  });
  retry->setObjectName(QStringLiteral("return_source_retry"));
  _retry = new NonSelectable(retry);
  _retry->setVisible(false);
  QWidget* error = rspCentred(_pages, {_errorText, _retry});
  error->setObjectName(QStringLiteral("return_source_error"));
  _pages->addWidget(error);

  // Nothing chosen.
  auto* icon = new AppIconView(AppIcon::receiptLong, 48);
  icon->setObjectName(QStringLiteral("return_source_none_icon"));
  _noneTitle = rspLabel(QStringLiteral("return_source_none_title"), 16, QFont::Bold, nullptr);
  _noneHint = rspLabel(QStringLiteral("return_source_none_hint"), 13, QFont::Normal, nullptr);
  QWidget* none = rspCentred(_pages, {icon, _noneTitle, _noneHint});
  none->setObjectName(QStringLiteral("return_source_none"));
  _pages->addWidget(none);

  // The document: header card, then the items card filling the rest.
  auto* documentInner = new QWidget;
  _documentLayout = new QVBoxLayout(documentInner);
  _documentLayout->setContentsMargins(16, 16, 16, 16);
  _documentLayout->setSpacing(12);

  auto* items = new RspItemsCard;
  items->setObjectName(QStringLiteral("return_source_items"));
  auto* itemsLayout = new QVBoxLayout(items);
  // One pixel on each side, so the strip and the list do not cover the card's painted border.
  itemsLayout->setContentsMargins(1, 1, 1, 1);
  itemsLayout->setSpacing(0);
  auto* strip = new RspItemsStrip;
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(16, 12, 16, 12);
  auto* stripText = new QVBoxLayout;
  stripText->setSpacing(2);
  _itemsTitle = new QLabel;
  _itemsTitle->setObjectName(QStringLiteral("return_source_items_title"));
  _itemsTitle->setFont(rspFont(15, QFont::DemiBold));
  _progress = new QLabel;
  _progress->setObjectName(QStringLiteral("return_source_progress"));
  _progress->setFont(rspFont(12, QFont::Normal));
  stripText->addWidget(_itemsTitle);
  stripText->addWidget(_progress);
  stripLayout->addLayout(stripText, 1);
  auto* returnAll = new OutlineButton(QStringLiteral("Return all"), [this] { _returnAll(); });
  returnAll->setObjectName(QStringLiteral("return_source_return_all"));
  _returnAllSlot = new NonSelectable(returnAll);
  stripLayout->addWidget(_returnAllSlot, 0, Qt::AlignVCenter);
  itemsLayout->addWidget(strip);

  // Also selected by number: 0 is the list, 1 the text shown in its place.
  _itemsBody = new QStackedWidget;
  _rows = new ReturnSourceLineList;
  connect(_rows, &ReturnSourceLineList::returnPressed, this, &ReturnSourcePanelBase::pressReturn);
  _itemsBody->addWidget(_rows);
  auto* boxIcon = new AppIconView(AppIcon::inventory2, 40);
  _itemsEmptyText = rspLabel(QStringLiteral("return_source_items_empty_text"), 13, QFont::Normal, nullptr);
  QWidget* itemsEmpty = rspCentred(_itemsBody, {boxIcon, _itemsEmptyText});
  itemsEmpty->setObjectName(QStringLiteral("return_source_items_empty"));
  _itemsBody->addWidget(itemsEmpty);
  itemsLayout->addWidget(_itemsBody, 1);
  _documentLayout->addWidget(items, 1);

  _document = new IsolatedSelectionArea(documentInner, _pages);
  _document->setObjectName(QStringLiteral("return_source_document"));
  _pages->addWidget(_document);
  // Gives the labels their first colours. It must stay after all of them are created, because
  // changeEvent uses each one; the null event stands for this first call.
  changeEvent(nullptr);
}

void ReturnSourcePanelBase::setRetry(std::function<void()> retry) {
  _onRetry = std::move(retry);
  _retry->setVisible(bool(_onRetry));
}

void ReturnSourcePanelBase::changeEvent(QEvent* event) {
  if (event) QWidget::changeEvent(event);
  // The colours are written into style sheets as fixed values, so they do not follow a theme
  // change by themselves and are set again here.
  if (event && event->type() != QEvent::PaletteChange && event->type() != QEvent::StyleChange) return;
  const QString secondary = ColorsConfig::dynamicTextSecondary().name();
  const QString primary = ColorsConfig::dynamicTextPrimary().name();
  for (QLabel* label : {_errorText, _noneHint, _progress, _itemsEmptyText})
    label->setStyleSheet(QStringLiteral("color: %1;").arg(secondary));
  for (QLabel* label : {_noneTitle, _itemsTitle}) label->setStyleSheet(QStringLiteral("color: %1;").arg(primary));
}

void ReturnSourcePanelBase::_rebuild() {
  ReturnSourceView next = _build();
  // Compared before the stored view is replaced. A change to the draft leaves these facts alone,
  // so the header card and its toggle are kept and only the rows and counts are updated.
  const bool headerChanged = next.kind != _view.kind || next.title != _view.title || next.status != _view.status ||
                             next.details != _view.details || !_header;
  _view = std::move(next);
  switch (_view.kind) {
    // The three pages without a document return early and leave the list's model as it was.
    // Presses are checked against the stored view, not against that model.
    case ReturnSourceView::Kind::loading: _pages->setCurrentIndex(0); return;
    case ReturnSourceView::Kind::error:
      _errorText->setText(_view.message);
      _pages->setCurrentIndex(1);
      return;
    case ReturnSourceView::Kind::none:
      _noneTitle->setText(_view.message);
      _noneHint->setText(_view.hint);
      _pages->setCurrentIndex(2);
      return;
    case ReturnSourceView::Kind::document: break;
  }
  if (headerChanged) _showHeader();
  _itemsTitle->setText(QStringLiteral("Items (%1)").arg(_view.rows.size()));
  _progress->setText(_progressLabel(_view.eligible, _view.added, _view.returnable));
  _returnAllSlot->setVisible(_view.eligible > 0);
  if (_view.rows.empty()) {
    _itemsEmptyText->setText(_view.noLinesText);
    _itemsBody->setCurrentIndex(1);
  } else if (_view.returnable > 0) {
    _itemsBody->setCurrentIndex(0);
  } else {
    _itemsEmptyText->setText(_view.allReturnedText);
    _itemsBody->setCurrentIndex(1);
  }
  _rows->rowModel()->setRows(_view.rows);
  _pages->setCurrentIndex(3);
}

// Builds the whole card anew from the stored view and the open or closed state, then swaps it in.
// The view must therefore be stored before this is called.
void ReturnSourcePanelBase::_showHeader() {
  auto* trailing = new QWidget;
  auto* trailingLayout = new QHBoxLayout(trailing);
  trailingLayout->setContentsMargins(0, 0, 0, 0);
  trailingLayout->setSpacing(6);
  auto* pill = new DatatableStatusPill(_view.status);
  pill->setObjectName(QStringLiteral("return_source_status"));
  trailingLayout->addWidget(pill);
  auto* toggle = new CompactIconButton(_detailsShown ? AppIcon::chevronUp : AppIcon::chevronDown, 22, 32);
  toggle->setObjectName(QStringLiteral("return_source_details_toggle"));
  toggle->setToolTip(_detailsShown ? QStringLiteral("Hide details") : QStringLiteral("Show details"));
  toggle->setAccessibleName(toggle->toolTip());
  connect(toggle, &QToolButton::clicked, this, &ReturnSourcePanelBase::_toggleDetails);
  trailingLayout->addWidget(new NonSelectable(toggle));

  QWidget* body = nullptr;
  if (_detailsShown) {
    std::vector<QWidget*> rows;
    for (const ReturnSourceDetail& detail : _view.details) {
      LabeledDetailRow::Options options;
      options.labelWidth = 90;
      auto* row = new LabeledDetailRow(detail.label, detail.value, detail.color.value_or(ColorsConfig::dynamicTextPrimary()),
                                       ColorsConfig::dynamicTextSecondary(), options);
      row->setObjectName(QStringLiteral("return_source_detail_%1").arg(detail.label));
      rows.push_back(row);
    }
    body = new LabeledDetailRows(rows);
  } else {
    body = new QWidget;
    // Closed details still pass the card a body, one without height, rather than a null widget.
    body->setFixedHeight(0);
  }
  SectionCard::Options options;
  options.title = _view.title;
  options.titleColor = ColorsConfig::dynamicTextPrimary();
  options.trailing = trailing;
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("return_source_header"));
  if (_header) {
    // Takes the old card's place in the layout, so the header stays above the items.
    _documentLayout->replaceWidget(_header, card);
    // Gone later (its toggle may be the sender now); until then nothing finds it by name.
    _header->setObjectName(QString());
    for (QObject* child : _header->findChildren<QObject*>()) child->setObjectName(QString());
    _header->deleteLater();
    // Deletion waits for the event loop, so the old card is hidden now to keep it from showing
    // beside the new one.
    _header->hide();
  } else {
    _documentLayout->insertWidget(0, card);
  }
  _header = card;
}

void ReturnSourcePanelBase::_toggleDetails() {
  // Kept on the panel rather than in the card, so the choice outlasts a header rebuilt for another
  // document.
  _detailsShown = !_detailsShown;
  _showHeader();
}

void ReturnSourcePanelBase::pressReturn(int row) {
  // The single gate for mouse and keyboard. A press on a row that is out of range, already
  // returned or fully drafted ends here, so subclasses receive only rows from the current view.
  if (row < 0 || row >= int(_view.rows.size()) || !_view.rows[size_t(row)].canReturn) return;
  _returnLine(row, _rows->returnButtonGlobalRect(row));
}

}  // namespace tavoro
