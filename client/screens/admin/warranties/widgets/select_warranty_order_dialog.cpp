/*
 * Shows a searchable order list in a dialog or a sheet and hands the chosen order to the coroutine
 * that opened it. Text from the field goes to the search object, whose change signal makes the
 * picker choose one page of its stacked area: idle, spinner, message or list. A click on a row
 * closes the overlay route with that row's option, which is the value the waiting coroutine
 * receives. The end of the route also closes the search, so a late answer cannot alter the picker.
 */
#include "screens/admin/warranties/widgets/select_warranty_order_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/layout/app_layout.h"
#include "shared/helpers/format_helper.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/progress_ring.h"

namespace tavoro {

namespace {

constexpr int kOrderPickWidth = 520;
constexpr double kOrderPickHeightShare = 0.72;
constexpr int kOrderPickMinHeight = 420;
constexpr int kOrderPickMaxHeight = 640;
constexpr int kOrderPickSideInset = 48;
constexpr int kOrderPickEndInset = 24;
constexpr int kOrderPickRowHeight = 60;
constexpr int kOrderPickIndent = 20;

QString orderPickTrimmedOrEmpty(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// The dialog's place: 520 px wide at most, 0.72 of the height within 420–640, centred.
void placeOrderPicker(QWidget* content, QSize area, qreal) {
  // With 48 px kept on each side, an area 400 wide gives 304 and one 1000 wide gives the full 520.
  // Below 96 the result is 0, not a negative width.
  const int width = std::clamp(area.width() - 2 * kOrderPickSideInset, 0, kOrderPickWidth);
  const int wanted = std::clamp(int(area.height() * kOrderPickHeightShare), kOrderPickMinHeight, kOrderPickMaxHeight);
  // The insets win over the minimum height: in an area 440 high the share is 316, raised to 420,
  // then cut to the 392 left between the insets.
  const int height = std::clamp(area.height() - 2 * kOrderPickEndInset, 0, wanted);
  content->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

}  // namespace

// ---- The rows

void WarrantyOrderModel::setOptions(const QList<WarrantyOrderOption>& options) {
  // The whole list is swapped inside a model reset, so the view drops its old indexes; a row
  // number kept from before may now mean another order.
  beginResetModel();
  _options = options;
  endResetModel();
}

// The list is flat, so a valid parent has no rows below it.
int WarrantyOrderModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_options.size()); }

// Gives the row as plain text, one part per line, while the delegate paints from the option
// itself. A blank customer or an unset status adds no line and an unset total counts as 0, so an
// order with neither customer nor status gives two lines.
QVariant WarrantyOrderModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _options.size() || role != Qt::DisplayRole) return {};
  const WarrantyOrderOption& option = _options.at(index.row());
  QStringList lines{option.reference};
  const QString customer = orderPickTrimmedOrEmpty(option.customerName);
  if (!customer.isEmpty()) lines << customer;
  if (option.status) lines << *option.status;
  lines << FormatHelper::currency(option.total.value_or(0));
  return lines.join(QLatin1Char('\n'));
}

// The height does not depend on the content; `paint` fits at most two lines of text into it.
QSize WarrantyOrderDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kOrderPickRowHeight};
}

// Needs the view to use a `WarrantyOrderModel` directly: behind a proxy model the cast gives null
// and the row stays unpainted.
void WarrantyOrderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const auto* model = qobject_cast<const WarrantyOrderModel*>(index.model());
  if (!model) return;
  const WarrantyOrderOption& order = model->optionAt(index.row());
  painter->save();
  const QRect row = option.rect;
  // The line belongs to the lower of two rows, so there is none above the first row or below the
  // last.
  if (index.row() > 0) {
    painter->setPen(QPen(overlay::border(), 1));
    painter->drawLine(row.left() + kOrderPickIndent, row.top(), row.right() - kOrderPickIndent, row.top());
  }
  // Taking 10 off the top and bottom leaves 40 of the 60 px for text.
  const QRect inner = row.adjusted(kOrderPickIndent, 10, -kOrderPickIndent, -10);

  QFont totalFont = option.font;
  totalFont.setPixelSize(13);
  totalFont.setWeight(QFont::DemiBold);
  QFont smallFont = option.font;
  smallFont.setPixelSize(12);
  QFont referenceFont = option.font;
  referenceFont.setPixelSize(14);
  referenceFont.setWeight(QFont::DemiBold);

  // The right side first: the total, then the status 12 to its left.
  const QString total = FormatHelper::currency(order.total.value_or(0));
  const int totalWidth = QFontMetrics(totalFont).horizontalAdvance(total);
  // With the inner right edge at 499 and a total 60 wide, the total starts at 439. The extra pixel
  // in the drawn rectangle makes it end exactly on 499, as `QRect` counts both edge pixels.
  int right = inner.right() - totalWidth;
  painter->setFont(totalFont);
  painter->setPen(overlay::text());
  painter->drawText(QRect(right, inner.top(), totalWidth + 1, inner.height()), Qt::AlignRight | Qt::AlignVCenter, total);
  if (order.status) {
    const int statusWidth = QFontMetrics(smallFont).horizontalAdvance(*order.status);
    // Continuing those numbers, a status 40 wide starts at 387 and ends on 427. Without a status
    // `right` stays at the total, and the left side gains that room.
    right -= 12 + statusWidth;
    painter->setFont(smallFont);
    painter->setPen(overlay::muted());
    painter->drawText(QRect(right, inner.top(), statusWidth + 1, inner.height()), Qt::AlignRight | Qt::AlignVCenter,
                      *order.status);
  }

  // The reference and customer get what the right side leaves, less a gap of 12; from 387 with the
  // inner left edge at 20 that is 355. The floor of 0 keeps a very narrow row from asking for a
  // negative width.
  const int leftWidth = std::max(0, right - 12 - inner.left());
  const QString customer = orderPickTrimmedOrEmpty(order.customerName);
  const QFontMetrics referenceMetrics(referenceFont);
  const QFontMetrics smallMetrics(smallFont);
  // Both lines are centred as one block. With line heights of 17 and 15 the block is 34 and starts
  // 3 below the inner top; without a customer it is 17 and starts 11 below.
  const int block = referenceMetrics.height() + (customer.isEmpty() ? 0 : 2 + smallMetrics.height());
  int top = inner.top() + (inner.height() - block) / 2;
  painter->setFont(referenceFont);
  painter->setPen(overlay::text());
  painter->drawText(QRect(inner.left(), top, leftWidth, referenceMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    referenceMetrics.elidedText(order.reference, Qt::ElideRight, leftWidth));
  if (!customer.isEmpty()) {
    top += referenceMetrics.height() + 2;
    painter->setFont(smallFont);
    painter->setPen(overlay::muted());
    painter->drawText(QRect(inner.left(), top, leftWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      smallMetrics.elidedText(customer, Qt::ElideRight, leftWidth));
  }
  painter->restore();
}

// ---- The picker

SelectWarrantyOrderPicker::SelectWarrantyOrderPicker(SelectOrderPresentation presentation, QWidget* parent)
    : QWidget(parent), _presentation(presentation) {
  setObjectName(QStringLiteral("select_warranty_order"));
  // Created before the field and the first `_refresh`, which both use it. As a child of the picker
  // it is destroyed with it.
  _search = new WarrantyOrderSearch(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (presentation == SelectOrderPresentation::sheet) {
    auto* handle = new SheetGrabHandle(overlay::border(), 10, 2, this);
    column->addWidget(handle, 0, Qt::AlignHCenter);
  }
  auto* header = new DialogHeader(AppIcon::findInPage, QStringLiteral("Select Order"), std::nullopt, std::nullopt, {},
                                  {}, this);
  column->addWidget(header);
  column->addWidget(makeDividerLine(this, QStringLiteral("select_warranty_order_header_divider")));

  auto* top = new QWidget(this);
  auto* topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(20, 12, 20, 12);
  topColumn->setSpacing(10);
  auto* hint = new QLabel(QStringLiteral("Search by transaction number or order reference"), top);
  hint->setObjectName(QStringLiteral("select_warranty_order_help"));
  hint->setWordWrap(true);
  QFont hintFont = hint->font();
  hintFont.setPixelSize(13);
  hint->setFont(hintFont);
  hint->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::muted())));
  topColumn->addWidget(hint);
  _field = new FormInput(QString(), top);
  _field->setSemanticsIdentifier(QStringLiteral("select_warranty_order_search"));
  _field->setHint(QStringLiteral("e.g. TXN-2026-…"));
  _field->setPrefixIcon(AppIcon::search);
  _field->setTextCapitalization(FormTextCapitalization::none);
  // An edit waits for the typing pause, while submitting the field searches at once and cancels
  // that wait.
  _field->setOnChanged([this](const QString& text) { _search->queryChanged(text); });
  _field->setOnFieldSubmitted([this](const QString& text) { _search->submit(text); });
  topColumn->addWidget(_field);
  column->addWidget(top);
  column->addWidget(makeDividerLine(this, QStringLiteral("select_warranty_order_area_divider")));

  _area = new QStackedWidget(this);
  _area->setObjectName(QStringLiteral("select_warranty_order_area"));
  _idle = new QWidget(_area);
  _spinner = new QWidget(_area);
  auto* spinnerColumn = new QVBoxLayout(_spinner);
  spinnerColumn->addWidget(new ProgressRing(24, _spinner), 0, Qt::AlignCenter);
  _message = new QLabel(_area);
  _message->setObjectName(QStringLiteral("select_warranty_order_message"));
  _message->setAlignment(Qt::AlignCenter);
  _message->setWordWrap(true);
  _message->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::muted())));
  _list = new QListView(_area);
  _list->setObjectName(QStringLiteral("select_warranty_order_list"));
  _model = new WarrantyOrderModel(_list);
  _list->setModel(_model);
  _list->setItemDelegate(new WarrantyOrderDelegate(_list));
  _list->setMouseTracking(true);
  _list->viewport()->setCursor(Qt::PointingHandCursor);
  kit::setUpPaintedList(_list);
  connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) _select(index.row());
  });
  for (QWidget* page : {_idle, _spinner, static_cast<QWidget*>(_message), static_cast<QWidget*>(_list)})
    _area->addWidget(page);
  // The stretch gives the area all the height the header and the field leave, so switching pages
  // does not move them.
  column->addWidget(_area, 1);

  // Connected once all pages exist, since `_refresh` touches the area, the message and the model.
  // The direct call sets the idle page, as no search has run yet.
  connect(_search, &WarrantyOrderSearch::changed, this, &SelectWarrantyOrderPicker::_refresh);
  _refresh();
}

// Null if the field's editor is not a `QLineEdit`.
QLineEdit* SelectWarrantyOrderPicker::searchEdit() const { return qobject_cast<QLineEdit*>(_field->editor()); }

// Derived from the page in view, so it cannot drift from what the user sees. A failure and an
// empty result share the message page, and only the error text tells them apart.
QString SelectWarrantyOrderPicker::shownState() const {
  QWidget* page = _area->currentWidget();
  if (page == _spinner) return QStringLiteral("loading");
  if (page == _list) return QStringLiteral("results");
  if (page == _message)
    return _search->errorText() ? QStringLiteral("error") : QStringLiteral("empty");
  return QStringLiteral("idle");
}

QString SelectWarrantyOrderPicker::shownMessage() const { return _area->currentWidget() == _message ? _message->text() : QString(); }

void SelectWarrantyOrderPicker::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A picker hidden and shown again neither takes the focus nor searches a second time.
  if (_opened) return;
  _opened = true;
  // After the first frame, while the picker is still open: the field takes the focus and the
  // newest orders are listed without typing.
  QTimer::singleShot(0, this, [this] {
    // A picker that sits in no route still goes on; only a route already closing stops it.
    if (OverlayRoute* route = OverlayRoute::of(this); route && route->isClosing()) return;
    _field->editor()->setFocus(Qt::OtherFocusReason);
    _search->submit(QString());
  });
}

// The order of the checks matters: loading comes first, so a new search hides the rows or message
// of the last one, and an error comes before the results, so a failure is not shown as "No orders
// found".
void SelectWarrantyOrderPicker::_refresh() {
  if (_search->isLoading()) {
    _area->setCurrentWidget(_spinner);
  } else if (_search->errorText()) {
    _message->setText(*_search->errorText());
    _area->setCurrentWidget(_message);
  } else if (_search->hasSearched() && !_search->options().isEmpty()) {
    _model->setOptions(_search->options());
    _area->setCurrentWidget(_list);
  } else if (_search->hasSearched()) {
    _message->setText(QStringLiteral("No orders found"));
    _area->setCurrentWidget(_message);
  } else {
    _area->setCurrentWidget(_idle);
  }
  // Rows from an earlier search must not remain in the model after a failure, nor before the first
  // search has finished.
  if (_search->errorText() || !_search->hasSearched()) _model->setOptions({});
}

void SelectWarrantyOrderPicker::_select(int row) {
  if (row < 0 || row >= _model->rowCount()) return;
  // The value must be a `WarrantyOrderOption`, the result type `show` sets on the route. It is
  // copied into the `std::any`, so it does not depend on the model, which goes with the picker.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->close(std::any(_model->optionAt(row)));
}

// ---- Opening

QCoro::Task<std::optional<WarrantyOrderOption>> SelectWarrantyOrderDialog::show(QWidget* context) {
  if (!context) co_return std::nullopt;
  SelectWarrantyOrderPicker* picker = nullptr;
  OverlayRoute* route = nullptr;
  // The choice is made once, from the view size at opening; a later resize does not turn the
  // dialog into a sheet or back.
  if (AppLayout::useDesktopChrome(AppLayout::viewSize(context))) {
    auto* surface = new DialogSurface();
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    picker = new SelectWarrantyOrderPicker(SelectOrderPresentation::dialog, surface);
    column->addWidget(picker);
    route = OverlayRoute::open(context, surface, placeOrderPicker, OverlayRoute::Options{});
  } else {
    AppDraggableSheetOptions options;
    options.initialSize = 0.9;
    options.minSize = 0.5;
    options.maxSize = 0.9;
    options.borderRadius = 14;
    options.backgroundColor = overlay::surface();
    // The sheet calls this to get its content, and the captured reference carries the new picker
    // back to this coroutine. The result list becomes the scroll body of the sheet.
    options.fillBuilder = [&picker](AppDraggableSheet* sheet) -> QWidget* {
      picker = new SelectWarrantyOrderPicker(SelectOrderPresentation::sheet, sheet);
      sheet->setScrollBody(picker->resultList());
      return picker;
    };
    route = AppDraggableSheet::open(context, new AppDraggableSheet(options));
  }
  // Without a route there is nothing to wait for, so the caller gets the same empty result as for
  // a null context.
  if (!route) co_return std::nullopt;
  // Must name the type that `_select` puts into the `std::any`, and must be set before the wait
  // starts.
  route->setResultType(std::type_index(typeid(WarrantyOrderOption)));
  // However the picker closes, the pause stops and answers still on their way change nothing.
  QPointer<WarrantyOrderSearch> search = picker ? picker->search() : nullptr;
  QObject::connect(route, &OverlayRoute::finished, route, [search] {
    if (search) search->close();
  });
  // The route can be destroyed during the wait, so the wait gets a guarded pointer instead of a
  // raw one.
  QPointer<OverlayRoute> guarded{route};
  co_return co_await awaitOverlayValue<WarrantyOrderOption>(guarded);
}

}  // namespace tavoro
