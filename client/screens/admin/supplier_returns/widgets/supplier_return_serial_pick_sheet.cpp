/*
 * Shows the serial picker as a modal dialog: note, search field, chips of the chosen serials,
 * result area and buttons. The pick controller owns the search and the choice; input is forwarded
 * to it, and its changed() signal redraws the whole view from its state. The row model reads the
 * controller's results directly, the delegate paints them and the list reports activated rows
 * back. The static open() checks its input, builds the dialog and ties the controller's end to the
 * route's, and show() awaits the saved list.
 */
#include "screens/admin/supplier_returns/widgets/supplier_return_serial_pick_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "screens/admin/supplier_returns/widgets/supplier_return_serial_pick_controller.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/progress_ring.h"

namespace tavoro {

namespace {

// A painted row's measures.
constexpr int kRetSerialRowPadH = 12;
constexpr int kRetSerialRowPadV = 10;
constexpr int kRetSerialBox = 20;
constexpr int kRetSerialGap = 10;

// Shared by sizeHint() and paint(), so a row is measured with the same size and weight it is drawn
// with.
QFont retSerialNumberFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(13);
  font.setWeight(QFont::DemiBold);
  return font;
}

// The model hands out an empty string for a missing status; the pill helpers take an optional, so
// it is turned back into none here.
std::optional<QString> retSerialPillStatus(const QString& status) {
  return status.isEmpty() ? std::nullopt : std::optional<QString>(status);
}

QString retSerialTrim(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

}  // namespace

// ---- the rows ----

SupplierReturnSerialRowModel::SupplierReturnSerialRowModel(const SupplierReturnSerialPickController* controller,
                                                           QObject* parent)
    : QAbstractListModel(parent), _controller(controller) {}

// Called after the controller has changed. New results reset the model; a tick or untick only
// repaints, which keeps the view's current row and scroll position.
void SupplierReturnSerialRowModel::refresh() {
  if (_controller->resultsVersion() != _version) {
    beginResetModel();
    _version = _controller->resultsVersion();
    // The count is cached inside the reset, so the view sees the row count change only between the
    // begin and end calls, even though the controller replaced its list earlier.
    _rows = int(_controller->results().size());
    endResetModel();
    return;
  }
  // A tick can change rows other than its own: reaching the maximum makes the unchosen ones inert,
  // so the whole range is announced. With no rows there would be no valid range.
  if (_rows > 0) emit dataChanged(index(0), index(_rows - 1));
}

// This is a flat list, so a valid parent, which is a row, has no children.
int SupplierReturnSerialRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _rows; }

QVariant SupplierReturnSerialRowModel::data(const QModelIndex& index, int role) const {
  // The row is checked against both the cached count and the live list, as the two can differ
  // between the controller taking new results and the next refresh().
  if (index.parent().isValid() || index.row() < 0 || index.row() >= _rows ||
      index.row() >= _controller->results().size()) {
    return {};
  }
  const StockSerialNumberEntry& row = _controller->results().at(index.row());
  const QString number = retSerialTrim(row.serialNumber);
  switch (role) {
    case Qt::DisplayRole:
      // The dash is for display only; numberRole keeps the empty string, so a reader of the data
      // can still tell that there is no number.
      return number.isEmpty() ? QStringLiteral("—") : number;
    case numberRole:
      return number;
    case statusRole:
      return retSerialTrim(row.status);
    case selectableRole:
      // This depends on the status alone, while interactiveRole also weighs the id, the maximum
      // and the current choice. An available serial at the maximum is therefore selectable but not
      // interactive.
      return SupplierReturnSerialPickController::isSelectableStatus(row.status);
    case interactiveRole:
      return _controller->isInteractive(row);
    case Qt::CheckStateRole:
      return _controller->isChosen(row.id) ? Qt::Checked : Qt::Unchecked;
    case ListRoles::automationId:
      return QStringLiteral("return_serial_row_%1").arg(index.row());
    case Qt::AccessibleTextRole: {
      // Spoken as, for example, "SN-104, Available, selected"; the status is left out when it is
      // empty.
      QStringList parts{number.isEmpty() ? QStringLiteral("Serial without a number") : number};
      if (const QString status = retSerialTrim(row.status); !status.isEmpty()) parts << status;
      if (_controller->isChosen(row.id)) parts << QStringLiteral("selected");
      return parts.join(QStringLiteral(", "));
    }
    default:
      return {};
  }
}

// An inert row gets no flags at all and so counts as disabled. No row is selectable in Qt's sense,
// because the choice is kept in the controller and not in the view's selection model.
Qt::ItemFlags SupplierReturnSerialRowModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return index.data(interactiveRole).toBool() ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
}

QHash<int, QByteArray> SupplierReturnSerialRowModel::roleNames() const {
  // Starts from the base names so that Qt's own roles keep theirs.
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(numberRole, "number");
  names.insert(statusRole, "status");
  names.insert(selectableRole, "selectable");
  names.insert(interactiveRole, "interactive");
  return names;
}

// Must add up the same parts that paint() draws, or the content would be clipped or off centre.
QSize SupplierReturnSerialRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int text = QFontMetrics(retSerialNumberFont(option.font)).height();
  const QString status = index.data(SupplierReturnSerialRowModel::statusRole).toString();
  const int pill = status.isEmpty() ? 0
                                    : DatatableStatusPill::paintedSize(
                                          DatatableStatusPill::labelFor(retSerialPillStatus(status), std::nullopt))
                                          .height();
  // The line between rows is painted at the top of every row but the first, which therefore needs
  // one pixel less.
  const int divider = index.row() > 0 ? 1 : 0;
  // With text and pill no taller than the 20 px box, the first row is 2 * 10 + 20 = 40 px high and
  // each later one 41.
  return {option.rect.width(), divider + 2 * kRetSerialRowPadV + std::max({kRetSerialBox, text, pill})};
}

// Draws from the outside in: divider, hover tint, mark on the left, pill on the right, and last
// the number in the space left between them. Everything is read through the model's roles, not
// from the controller.
void SupplierReturnSerialRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  // The painter is shared with the view's other rows, so the pen, font and render hints set here
  // are undone at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QRect row = option.rect;
  if (index.row() > 0) {
    painter->fillRect(QRect(row.left(), row.top(), row.width(), 1), overlay::border());
    // Moves the top edge without moving the bottom, so the hover tint and the vertical centring
    // leave out the divider.
    row.setTop(row.top() + 1);
  }
  const bool chosen = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  const bool selectable = index.data(SupplierReturnSerialRowModel::selectableRole).toBool();
  const bool interactive = index.data(SupplierReturnSerialRowModel::interactiveRole).toBool();
  const QColor primary = ColorsConfig::dynamicPrimary();
  // The tint appears only where a click would do something, so inert rows give no response to the
  // pointer.
  if (interactive && (option.state & QStyle::State_MouseOver)) {
    QColor hover = overlay::text();
    hover.setAlphaF(0.04);
    painter->fillRect(row, hover);
  }

  // The mark: a ticked box, an empty box, or the block sign of a serial that cannot be chosen.
  const QRectF box(row.left() + kRetSerialRowPadH, row.center().y() - kRetSerialBox / 2.0 + 0.5, kRetSerialBox,
                   kRetSerialBox);
  // A chosen serial keeps its ticked box even if its status is no longer selectable, so the rows
  // agree with the chips.
  if (!selectable && !chosen) {
    QColor muted = overlay::muted();
    muted.setAlphaF(0.55);
    painter->setPen(muted);
    painter->setFont(AppIcons::font(kRetSerialBox));
    painter->drawText(box, Qt::AlignCenter, AppIcons::glyph(AppIcon::block));
  } else if (chosen) {
    const QRectF inner = box.adjusted(2, 2, -2, -2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(primary);
    painter->drawRoundedRect(inner, 3, 3);
    // The points are fractions of the inner square, 16 px wide after taking 2 px off each side of
    // 20. The stroke runs from about (3.5, 8.3) down to (6.7, 11.5) and up to (12.5, 4.8).
    QPainterPath tick;
    tick.moveTo(inner.left() + inner.width() * 0.22, inner.top() + inner.height() * 0.52);
    tick.lineTo(inner.left() + inner.width() * 0.42, inner.top() + inner.height() * 0.72);
    tick.lineTo(inner.left() + inner.width() * 0.78, inner.top() + inner.height() * 0.30);
    painter->setPen(QPen(QColor(Qt::white), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(tick);
  } else {
    painter->setPen(QPen(overlay::muted(), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(box.adjusted(3, 3, -3, -3), 2, 2);
  }

  // The status pill at the end.
  const QString status = index.data(SupplierReturnSerialRowModel::statusRole).toString();
  // QRect::right() is the last pixel inside the rectangle, hence the added 1. In a row 400 px wide
  // starting at 0, the content ends at 399 + 1 - 12 = 388.
  int right = row.right() + 1 - kRetSerialRowPadH;
  if (!status.isEmpty()) {
    const std::optional<QString> value = retSerialPillStatus(status);
    const QString label = DatatableStatusPill::labelFor(value, std::nullopt);
    const QSize pill = DatatableStatusPill::paintedSize(label);
    DatatableStatusPill::paint(*painter, QPoint(right - pill.width(), row.center().y() - pill.height() / 2 + 1), label,
                               DatatableStatusPill::toneFor(value, std::nullopt));
    // Continuing that example, a pill 80 px wide starts at 308 and leaves the number's space
    // ending at 388 - 80 - 10 = 298.
    right -= pill.width() + kRetSerialGap;
  }

  // The number, struck through in the secondary colour when it cannot be chosen.
  QFont font = retSerialNumberFont(option.font);
  // Follows the status only: an available serial that is inert because the maximum is reached is
  // not struck through.
  font.setStrikeOut(!selectable);
  const QFontMetrics metrics(font);
  const int left = int(box.right()) + kRetSerialGap;
  // The box ends at 12 + 20 = 32, so the number starts at 42 and has 298 - 42 = 256 px in the
  // example. In a very narrow row the difference turns negative and is held at 0.
  const int width = std::max(0, right - left);
  painter->setFont(font);
  painter->setPen(selectable ? overlay::text() : overlay::muted());
  painter->drawText(QRect(left, row.top(), width, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
  painter->restore();
}

SupplierReturnSerialRowList::SupplierReturnSerialRowList(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("return_serial_results"));
  // Enter, Return or Space on the current row act as a click.
  kit::PaintedListKeys keys;
  keys.radius = 0;
  kit::PaintedListOptions options;
  options.tracksMouse = true;
  options.hover = true;
  options.keys = keys;
  kit::setUpPaintedList(this, options);
  // Pointer clicks and the list keys end in the same slot, so one check covers both.
  connect(this, &QAbstractItemView::clicked, this, &SupplierReturnSerialRowList::_activate);
}

// Sets the cursor for the row now under a resting mouse. Rows can change, or become inert, without
// any mouse movement, and then no move event would correct it.
void SupplierReturnSerialRowList::updateCursor() {
  const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
  // The mouse may be anywhere on the screen; outside the viewport no row counts as being under it
  // and the cursor is given back.
  const QModelIndex index = viewport()->rect().contains(at) ? indexAt(at) : QModelIndex();
  if (!index.isValid()) {
    viewport()->unsetCursor();
    return;
  }
  const bool interactive = index.data(SupplierReturnSerialRowModel::interactiveRole).toBool();
  viewport()->setCursor(interactive ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}

void SupplierReturnSerialRowList::mouseMoveEvent(QMouseEvent* event) {
  // The base class runs first so that the view's own handling of the move is kept.
  QListView::mouseMoveEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) {
    viewport()->unsetCursor();
    return;
  }
  const bool interactive = index.data(SupplierReturnSerialRowModel::interactiveRole).toBool();
  viewport()->setCursor(interactive ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}

void SupplierReturnSerialRowList::_activate(const QModelIndex& index) {
  // An inert row ignores the pointer (and the keys).
  if (!index.isValid() || !index.data(SupplierReturnSerialRowModel::interactiveRole).toBool()) return;
  // Passes the row number, which the sheet resolves against the controller's current results.
  emit rowActivated(index.row());
}

// ---- the dialog ----

SupplierReturnSerialPickSheet::SupplierReturnSerialPickSheet(QList<Id> excludedSerialIds, Id goodsReceiptItemId,
                                                             QString productName, int maxCount,
                                                             QList<SupplierReturnSerialSelection> initial,
                                                             QWidget* parent)
    : QWidget(parent),
      _controller(new SupplierReturnSerialPickController(this, std::move(excludedSerialIds),
                                                         std::move(goodsReceiptItemId), maxCount,
                                                         std::move(initial))) {
  // The controller is already built as this widget's child with the widget as request context, so
  // both end together. Widgets come first and the controller's signals are connected last, because
  // the redraw touches nearly all of them.
  setObjectName(QStringLiteral("return_serial_pick"));
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 14, 20, 16);
  column->setSpacing(10);

  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(0);
  auto* heading = new QVBoxLayout();
  heading->setSpacing(2);
  heading->addWidget(makeLabel(QStringLiteral("Select serials"), LabelStyle(16, QFont::Bold).coloured(overlay::text()),
                               this, QStringLiteral("return_serial_title")));
  auto* name = new ElidedLabel(productName, this);
  name->setObjectName(QStringLiteral("return_serial_product"));
  QFont nameFont = name->font();
  nameFont.setPixelSize(12);
  name->setFont(nameFont);
  name->setColor(overlay::muted());
  heading->addWidget(name);
  titleRow->addLayout(heading, 1);
  auto* close = new CompactIconButton(AppIcon::close, 22, 40, this);
  close->setObjectName(QStringLiteral("return_serial_close"));
  close->setToolTip(QStringLiteral("Close"));
  close->setAccessibleName(QStringLiteral("Close"));
  close->setIconColor(overlay::headerForeground());
  // Closes the route without a value, as Cancel does, so the ticks made here are not handed back.
  connect(close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  titleRow->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(titleRow);

  QColor tint = primary;
  tint.setAlphaF(0.08);
  // Created empty, as the text depends on the number chosen and is written by each redraw.
  _note = makeLabel(QString(), LabelStyle(12).coloured(primary).wrapped(), this, QStringLiteral("return_serial_note"));
  _note->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;padding:8px 10px;").arg(overlay::css(tint)));
  column->addWidget(_note);

  _search = new FormInput(QStringLiteral("Search / scan"), this);
  _search->setObjectName(QStringLiteral("return_serial_search_field"));
  _search->setHint(QStringLiteral("Serial number…"));
  _search->setPrefixIcon(AppIcon::qrCodeScanner);
  _search->setTextCapitalization(FormTextCapitalization::none);
  _search->setSemanticsIdentifier(QStringLiteral("return_serial_search"));
  auto* clear = new CompactIconButton(AppIcon::close, 18, 32, this);
  clear->setObjectName(QStringLiteral("return_serial_clear"));
  clear->setToolTip(QStringLiteral("Clear"));
  clear->setAccessibleName(QStringLiteral("Clear the search"));
  clear->setIconColor(overlay::muted());
  connect(clear, &QToolButton::clicked, this, &SupplierReturnSerialPickSheet::_clearSearch);
  _clear = clear;
  _search->setSuffix(clear);
  clear->hide();  // shown while the field holds text
  _search->setOnChanged([this](const QString& text) { _onSearchChanged(text); });
  // Submitting searches at once: a scanner that ends its input with Enter does not have to wait
  // for the typing pause.
  _search->setOnFieldSubmitted([this](const QString& text) { _controller->searchNow(text); });
  column->addWidget(_search);

  _chips = new QWidget(this);
  _chips->setObjectName(QStringLiteral("return_serial_chips"));
  _chipLayout = new WrapLayout(_chips, 6, 6);
  _chipLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_chips);

  _area = new QStackedWidget(this);
  _loading = new QWidget(_area);
  _loading->setObjectName(QStringLiteral("return_serial_loading"));
  auto* loadingLayout = new QVBoxLayout(_loading);
  auto* ring = new ProgressRing(28, _loading);
  ring->setColor(primary);
  loadingLayout->addWidget(ring, 0, Qt::AlignCenter);
  _area->addWidget(_loading);
  // Makes a centred message label and adds it as a page of the result area, so each message is
  // shown by switching pages.
  auto centred = [this](const QString& objectName, const QString& text) {
    auto* label = makeLabel(text, LabelStyle(13).coloured(overlay::muted()).wrapped(), _area, objectName);
    label->setAlignment(Qt::AlignCenter);
    _area->addWidget(label);
    return label;
  };
  _error = centred(QStringLiteral("return_serial_error"), QString());
  _empty = centred(QStringLiteral("return_serial_empty"), QStringLiteral("No serials found."));
  _list = new SupplierReturnSerialRowList(_area);
  // The model belongs to the list but reads the controller through a plain pointer, so it must not
  // be used after the controller is gone.
  _model = new SupplierReturnSerialRowModel(_controller, _list);
  _list->setModel(_model);
  _list->setItemDelegate(new SupplierReturnSerialRowDelegate(_list));
  connect(_list, &SupplierReturnSerialRowList::rowActivated, this, &SupplierReturnSerialPickSheet::_toggleRow);
  _area->addWidget(_list);
  column->addWidget(_area, 1);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  auto* cancel = new OutlineButton(QStringLiteral("Cancel"), [this] { closeRouteOf(this); }, this);
  cancel->setObjectName(QStringLiteral("return_serial_cancel"));
  cancel->setButtonHeight(42);
  cancel->setButtonWidth(AppButtonMetrics::fillWidth);
  // The label is only the starting text; the redraw below sets it again together with the enabled
  // state.
  _use = new PrimaryButton(QStringLiteral("Select at least 1"), [this] { _save(); }, this);
  _use->setObjectName(QStringLiteral("return_serial_use"));
  _use->setButtonHeight(42);
  _use->setButtonWidth(AppButtonMetrics::fillWidth);
  buttons->addWidget(cancel, 1);
  buttons->addWidget(_use, 1);
  column->addLayout(buttons);

  connect(_controller, &SupplierReturnSerialPickController::changed, this, &SupplierReturnSerialPickSheet::_redraw);
  connect(_controller, &SupplierReturnSerialPickController::searchTextCleared, this, [this] {
    // The flag is up only around setText(), so that emptying the field after a scan does not count
    // as typing and start a search that would replace the matched row.
    _settingText = true;
    _search->setText(QString());
    _settingText = false;
  });
  // Fills in the note, the button and the chips of the initial choice. The controller starts out
  // as loading, so the ring is shown before the first search has begun.
  _redraw();
}

QLineEdit* SupplierReturnSerialPickSheet::searchEdit() const { return _search->lineEdit(); }
QAbstractButton* SupplierReturnSerialPickSheet::useButton() const { return _use; }

// Names the page on display: return_serial_loading, return_serial_error, return_serial_empty or
// return_serial_results.
QString SupplierReturnSerialPickSheet::shownState() const {
  QWidget* page = _area->currentWidget();
  return page == _list ? QStringLiteral("return_serial_results") : page->objectName();
}

void SupplierReturnSerialPickSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can receive several show events, for instance when its window is restored; only the
  // first may start the opening search.
  if (_started) return;
  _started = true;
  // After the first frame (the route has taken the focus by then), if the dialog is still open:
  // the field takes the focus and the line's serials are searched with an empty keyword.
  QTimer::singleShot(0, this, [this] {
    // Only a route that is closing stops the start; a sheet shown outside any route goes on and
    // searches.
    if (OverlayRoute* route = OverlayRoute::of(this); route && route->isClosing()) return;
    _search->lineEdit()->setFocus(Qt::OtherFocusReason);
    _controller->searchNow(QString());
  });
}

void SupplierReturnSerialPickSheet::_onSearchChanged(const QString& text) {
  // Runs before the flag is tested, so the clear button also follows text that was set in code.
  _clear->setVisible(!text.isEmpty());
  if (_settingText) return;
  _controller->searchChanged(text);
}

// Empties the field under the flag, so that the change does not start the typing pause, and then
// runs the unfiltered search at once. The focus goes back from the button to the field for the
// next scan.
void SupplierReturnSerialPickSheet::_clearSearch() {
  _settingText = true;
  _search->setText(QString());
  _settingText = false;
  _controller->searchNow(QString());
  _search->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void SupplierReturnSerialPickSheet::_toggleRow(int row) {
  const QList<StockSerialNumberEntry>& rows = _controller->results();
  // The number comes from the view, so it is checked against the list as it is now before being
  // used.
  if (row < 0 || row >= rows.size()) return;
  const StockSerialNumberEntry& entry = rows.at(row);
  const QString status = retSerialTrim(entry.status);
  // Number and status are passed trimmed, so the chip shows the same text as the row. A missing
  // status stays none; toggle() then looks it up, finds none again and does not add the serial.
  _controller->toggle(SupplierReturnSerialSelection{entry.id, retSerialTrim(entry.serialNumber)}, false,
                      entry.status ? std::optional<QString>(status) : std::nullopt);
}

void SupplierReturnSerialPickSheet::_save() {
  // Repeats the rule behind the button's enabled state, so an empty or oversized choice cannot
  // leave the dialog by this path.
  if (!_controller->canSave()) return;
  // std::any gives its value back only under the exact type, so this must remain the list type
  // that open() registers and show() awaits. The list is copied because the controller keeps its
  // own.
  closeRouteOf(this, std::any(QList<SupplierReturnSerialSelection>(_controller->selected())));
}

// Rebuilds everything visible from the controller's state, so it can run after any change. Loading
// wins over an error, an error over an empty result, and the rows come last.
void SupplierReturnSerialPickSheet::_redraw() {
  const qsizetype chosen = _controller->selected().size();
  _note->setText(SupplierReturnSerialPickController::noteText(_controller->maxCount(), chosen));
  const bool canSave = _controller->canSave();
  _use->setLabel(canSave ? QStringLiteral("Use %1").arg(chosen) : QStringLiteral("Select at least 1"));
  _use->setEnabled(canSave);
  _redrawChips();
  if (_controller->isLoading()) {
    _area->setCurrentWidget(_loading);
  } else if (_controller->errorText()) {
    // The model is not refreshed here: a failed search leaves the results as they were, and the
    // next successful one brings a new version.
    _error->setText(*_controller->errorText());
    _area->setCurrentWidget(_error);
  } else if (_controller->results().isEmpty()) {
    // Resets the hidden list to no rows, so it does not hold on to those of an earlier search.
    _model->refresh();
    _area->setCurrentWidget(_empty);
  } else {
    // Refreshed before the page is switched, so the list does not appear with old rows. The cursor
    // is updated after both, since it asks which row now lies under the mouse.
    _model->refresh();
    _area->setCurrentWidget(_list);
    _list->updateCursor();
  }
}

// Drops all chips and builds them again in the order of choice, so the index in each object name
// always matches its place in the selection.
void SupplierReturnSerialPickSheet::_redrawChips() {
  while (QLayoutItem* item = _chipLayout->takeAt(0)) {
    // Out of the dialog at once (its delete mark may be the caller), deleted later.
    if (QWidget* w = item->widget()) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    // takeAt() hands over the layout item, which does not own its widget, so the two are disposed
    // of separately.
    delete item;
  }
  const QColor primary = ColorsConfig::dynamicPrimary();
  QColor tint = primary;
  tint.setAlphaF(0.12);
  const QList<SupplierReturnSerialSelection>& selected = _controller->selected();
  for (qsizetype i = 0; i < selected.size(); ++i) {
    // A copy, because the click handler outlives this loop and its toggle() erases the entry from
    // the very list a reference would point into.
    const SupplierReturnSerialSelection chosen = selected.at(i);
    auto* chip = new QFrame(_chips);
    chip->setObjectName(QStringLiteral("return_serial_chip_%1").arg(i));
    // The rule is tied to this frame's object name, so the background and radius do not spread to
    // the label and button inside it.
    chip->setStyleSheet(
        QStringLiteral("QFrame#%1{background:%2;border-radius:12px;}").arg(chip->objectName(), overlay::css(tint)));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(makeLabel(chosen.serialNumber, LabelStyle(12).coloured(primary), chip));
    auto* remove = new CompactIconButton(AppIcon::cancel, 16, 24, chip);
    remove->setObjectName(QStringLiteral("return_serial_chip_remove_%1").arg(i));
    remove->setToolTip(QStringLiteral("Remove"));
    remove->setAccessibleName(QStringLiteral("Remove %1").arg(chosen.serialNumber));
    remove->setIconColor(primary);
    // Passes no status, as unticking needs none. This removes a serial even when the present
    // search does not list it or its row is inert.
    connect(remove, &QToolButton::clicked, this, [this, chosen] { _controller->toggle(chosen); });
    row->addWidget(remove);
    _chipLayout->addWidget(chip);
  }
  // A hidden widget takes no room in the column, so there is no gap while nothing is chosen.
  _chips->setVisible(!selected.isEmpty());
}

// Builds the sheet inside a dialog surface and opens it as a route, whose result is the saved
// list.
OverlayRoute* SupplierReturnSerialPickSheet::open(QWidget* context, QList<Id> excludedSerialIds,
                                                  Id goodsReceiptItemId, QString productName, int maxCount,
                                                  QList<SupplierReturnSerialSelection> initial) {
  // Refuses what could never lead to a choice: no widget to open over, no receipt line to search,
  // or a maximum that leaves no room for one serial. The null is passed on by show() as none.
  if (!context || goodsReceiptItemId.isNone() || maxCount < 1) return nullptr;
  auto* surface = new DialogSurface();
  auto* column = new QVBoxLayout(surface);
  column->setContentsMargins(0, 0, 0, 0);
  auto* sheet = new SupplierReturnSerialPickSheet(std::move(excludedSerialIds), std::move(goodsReceiptItemId),
                                                  std::move(productName), maxCount, std::move(initial), surface);
  column->addWidget(sheet);
  auto placement = [](QWidget* w, QSize area, qreal) {
    // Takes the smaller of the maximum size and the area less a margin on both sides, not below 0
    // in a tiny window, and centres it: a 300 px width in a 400 px area starts at 50.
    const int width = std::max(0, std::min(dialogMaxWidth, area.width() - 2 * windowMargin));
    const int height = std::max(0, std::min(dialogMaxHeight, area.height() - 2 * windowMargin));
    w->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
  };
  OverlayRoute::Options options;
  // A press beside the dialog does not close it, so a stray click cannot discard the ticks.
  options.barrierDismissible = false;
  OverlayRoute* route = OverlayRoute::open(context, surface, placement, options);
  route->setResultType(std::type_index(typeid(QList<SupplierReturnSerialSelection>)));
  // However the dialog closes, the pending pause stops and a late answer changes nothing.
  QPointer<SupplierReturnSerialPickController> controller = sheet->controller();
  // The sheet is the receiver, so the connection ends with it; the guarded pointer covers a
  // controller already destroyed when the route finishes.
  QObject::connect(route, &OverlayRoute::finished, sheet, [controller] {
    if (controller) controller->close();
  });
  return route;
}

QCoro::Task<std::optional<QList<SupplierReturnSerialSelection>>> SupplierReturnSerialPickSheet::show(
    QPointer<QWidget> context, QList<Id> excludedSerialIds, Id goodsReceiptItemId, QString productName, int maxCount,
    QList<SupplierReturnSerialSelection> initial) {
  // Held as a guarded pointer, since the route may be destroyed while the caller is still waiting.
  QPointer<OverlayRoute> route = open(context.data(), std::move(excludedSerialIds), std::move(goodsReceiptItemId),
                                      std::move(productName), maxCount, std::move(initial));
  // Refused input and a cancelled dialog both give none, while a saved choice is never an empty
  // list.
  if (!route) co_return std::nullopt;
  co_return co_await awaitOverlayValue<QList<SupplierReturnSerialSelection>>(route);
}

}  // namespace tavoro
