/*
 * Lets the user find the source of a return by typing and closes the route with the tapped row's
 * option. The controller holds the search state: a keystroke or a submit leads to `_search`, which
 * emits `changed` when it starts and again when its answer is accepted. The picker responds with
 * `_redraw`, which shows one page of a stacked area and hands the rows to the model, whose roles
 * the delegate paints. `open` ties the route's `finished` signal to the controller's `close`,
 * after which no search starts and no answer is taken.
 */
#include "screens/admin/returns_common/return_source_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "shared/helpers/format_helper.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/progress_ring.h"

namespace tavoro {

namespace {

// The dialog: 520 wide, 72 % of the window's height held in 420..640, kept 48 from the sides
// and 24 from the top and bottom. The sheet: 90 % of the height, shrinking to 50 %.
constexpr int kRetPickDialogWidth = 520;
constexpr double kRetPickDialogHeightFactor = 0.72;
constexpr int kRetPickDialogMinHeight = 420;
constexpr int kRetPickDialogMaxHeight = 640;
constexpr int kRetPickDialogSideMargin = 48;
constexpr int kRetPickDialogEndMargin = 24;
constexpr double kRetPickSheetSize = 0.9;
constexpr double kRetPickSheetMinSize = 0.5;

// A painted row's measures.
constexpr int kRetPickRowPadH = 20;
constexpr int kRetPickRowPadV = 12;
constexpr int kRetPickRowGap = 2;
constexpr int kRetPickRowColumnGap = 12;

// Copies the view's font and changes size and weight alone, so the family stays the view's.
// `sizeHint` and `paint` both get their fonts through these helpers; a size changed in just one of
// them would clip or misplace the text.
QFont retPickFont(const QFont& base, int pixelSize, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}
QFont retPickLabelFont(const QFont& base) { return retPickFont(base, 14, QFont::DemiBold); }
QFont retPickSmallFont(const QFont& base) { return retPickFont(base, 12, QFont::Normal); }
QFont retPickAmountFont(const QFont& base) { return retPickFont(base, 13, QFont::DemiBold); }

// No text and blank text both become "", so callers need a single `isEmpty` test.
QString retPickTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

}  // namespace

// ---- the search ----

ReturnSourcePickerController::ReturnSourcePickerController(QString failureText, QObject* parent)
    : QObject(parent), _failureText(std::move(failureText)), _timer(new QTimer(this)) {
  _timer->setSingleShot(true);
  // Reads `_pending` when the pause ends, not when it began, so the last text typed is the one
  // searched.
  connect(_timer, &QTimer::timeout, this, [this] {
    if (_closed) return;
    runDetached(_search(_pending.trimmed()), QStringLiteral("searching return sources"));
  });
}

Json ReturnSourcePickerController::searchBody(const QString& query) {
  return Json{{"keyword", query.toStdString()}, {"page", 1}, {"limit", 20}, {"sort_by", "created_at"},
              {"order_by", "DESC"}};
}

// Starting a running timer restarts it: three quick letters lead to one search, not three.
void ReturnSourcePickerController::queryChanged(const QString& text) {
  if (_closed) return;
  _pending = text;
  _timer->start(timings().returnSourceSearchDebounce);
}

void ReturnSourcePickerController::submit(const QString& text) {
  if (_closed) return;
  // Without this stop, a pause still running from the last keystroke would start a second search
  // after this one.
  _timer->stop();
  runDetached(_search(text.trimmed()), QStringLiteral("searching return sources"));
}

// Closing is final, as nothing resets `_closed`. It emits no signal, and a search under way leaves
// `_loading` true because its answer is dropped.
void ReturnSourcePickerController::close() {
  _closed = true;
  _timer->stop();
}

// Takes `query` by value because the coroutine goes on after its caller's string is gone. Until
// the checks behind the `co_await` have passed, the answer lives in locals and no member is
// touched.
QCoro::Task<void> ReturnSourcePickerController::_search(QString query) {
  // The controller may be deleted while the request is under way; this pointer then turns null and
  // tells the resumed coroutine so.
  QPointer self{this};
  // Two searches may overlap. If the first holds 1 and the second raises the counter to 2, the
  // first finds 1 != 2 on its return and leaves, with `_loading` still true for the second.
  const quint64 generation = ++_generation;
  _loading = true;
  // The old error goes at once, but the old `_results` stay until an answer is accepted, so
  // readers must test `isLoading` first.
  _error.reset();
  emit changed();
  QList<ReturnSourceRow> rows;
  bool failed = false;
  try {
    rows = co_await fetch(searchBody(query));
  } catch (const std::exception&) {
    // The REST client has shown its error toast; the picker shows the failure in place of rows.
    logCaught(QStringLiteral("ReturnSourcePickerController::search"));
    // The failure is only noted here, so that it passes the same checks as a success: an outdated
    // search that fails must not put its error over a newer one.
    failed = true;
  }
  // `self` has to be tested first, since reading `_closed` on a deleted controller would be
  // undefined.
  if (!self || _closed) co_return;
  // A newer search started after this one: its answer decides.
  if (generation != _generation) co_return;
  // A failure also empties the rows, so those of an earlier search can't pass for the answer to
  // this one.
  _results = failed ? QList<ReturnSourceRow>() : rows;
  if (failed) _error = _failureText;
  // Set after a failure too, and never cleared. It means that some search has ended, not that it
  // succeeded.
  _searched = true;
  _loading = false;
  emit changed();
}

// ---- the rows ----

void ReturnSourceRowModel::setRows(const QList<ReturnSourceRow>& rows) {
  // The rows are replaced as a whole, so the model announces a reset; views drop their selection
  // and current index with it.
  beginResetModel();
  _rows = rows;
  endResetModel();
}

int ReturnSourceRowModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is itself a row and has no children.
  return parent.isValid() ? 0 : int(_rows.size());
}

QVariant ReturnSourceRowModel::data(const QModelIndex& index, int role) const {
  if (index.parent().isValid() || index.row() < 0 || index.row() >= _rows.size()) return {};
  const ReturnSourceRow& row = _rows.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case labelRole:
      return row.label;
    case subtitleRole:
      return retPickTrimmed(row.subtitle);
    case statusRole:
      // Unlike the subtitle, the status isn't trimmed.
      return row.status.value_or(QString());
    case amountRole:
      // An amount of 0 is still shown as money; only a missing one gives "".
      return row.amount ? FormatHelper::currency(*row.amount) : QString();
    case ListRoles::automationId:
      // The id follows the position, not the record, so the same source may carry another id after
      // the next search.
      return QStringLiteral("%1_row_%2").arg(_name).arg(index.row());
    case Qt::AccessibleTextRole: {
      // Builds one spoken line by asking `data` again for the other roles, so it uses the same
      // texts as the painted row. Blank parts are left out: a label "A1" with no subtitle, the
      // status "Paid" and no amount gives "A1, Paid".
      QStringList parts{row.label};
      for (const int r : {int(subtitleRole), int(statusRole), int(amountRole)}) {
        const QString part = data(index, r).toString();
        if (!part.trimmed().isEmpty()) parts << part;
      }
      return parts.join(QStringLiteral(", "));
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> ReturnSourceRowModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, "automationId");
  names.insert(labelRole, "label");
  names.insert(subtitleRole, "subtitle");
  names.insert(statusRole, "status");
  names.insert(amountRole, "amount");
  return names;
}

// Must use the same fonts, gaps and padding as `paint`. The right column counts two lines even
// when status or amount is missing. With line heights of 17 (label), 15 (small) and 16 (amount), a
// subtitle makes the left 17 + 2 + 15 = 34 and the right 15 + 2 + 16 = 33, so the first row is 24
// + 34 = 58 high and later ones 59.
QSize ReturnSourceRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool hasSubtitle = !index.data(ReturnSourceRowModel::subtitleRole).toString().isEmpty();
  int left = QFontMetrics(retPickLabelFont(option.font)).height();
  if (hasSubtitle) left += kRetPickRowGap + QFontMetrics(retPickSmallFont(option.font)).height();
  const int right = QFontMetrics(retPickSmallFont(option.font)).height() + kRetPickRowGap +
                    QFontMetrics(retPickAmountFont(option.font)).height();
  const int divider = index.row() > 0 ? 1 : 0;
  return {option.rect.width(), divider + 2 * kRetPickRowPadV + std::max(left, right)};
}

void ReturnSourceRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  // The view uses one painter for many rows, so the font, pen and render hint set here have to be
  // undone by the `restore` at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QRect row = option.rect;
  if (index.row() > 0) {
    painter->fillRect(QRect(row.left() + kRetPickRowPadH, row.top(), row.width() - 2 * kRetPickRowPadH, 1),
                      overlay::border());
    // Takes the divider's pixel off the row, so the hover tint doesn't cover it and the texts are
    // centred in what is left. It matches the extra pixel in `sizeHint`.
    row.setTop(row.top() + 1);
  }
  if (option.state & QStyle::State_MouseOver) {
    QColor hover = overlay::text();
    hover.setAlphaF(0.04);
    painter->fillRect(row, hover);
  }
  const QRect inner = row.adjusted(kRetPickRowPadH, kRetPickRowPadV, -kRetPickRowPadH, -kRetPickRowPadV);

  // The right column: status over amount, as wide as its texts (at most half the row).
  const QString status = index.data(ReturnSourceRowModel::statusRole).toString();
  const QString amount = index.data(ReturnSourceRowModel::amountRole).toString();
  const QFont small = retPickSmallFont(option.font);
  const QFont amountFont = retPickAmountFont(option.font);
  const QFontMetrics smallMetrics(small);
  const QFontMetrics amountMetrics(amountFont);
  int rightWidth = 0;
  if (!status.isEmpty()) rightWidth = std::max(rightWidth, smallMetrics.horizontalAdvance(status));
  if (!amount.isEmpty()) rightWidth = std::max(rightWidth, amountMetrics.horizontalAdvance(amount));
  // A pixel or two of slack: eliding measures a little wider than the advance.
  if (rightWidth > 0) rightWidth += 2;
  // The cap keeps half the row for the label. In an inner width of 300, texts 50 and 70 wide give
  // 72 with the slack, while one 200 wide is cut to 150 and elided.
  rightWidth = std::min(rightWidth, inner.width() / 2);
  const bool bothRight = !status.isEmpty() && !amount.isEmpty();
  // `center()` rounds down because a QRect's bottom edge is inclusive, hence the + 1. For a top of
  // 12 and a height of 34 it gives 28 + 1 = 29, the true middle; half of the text block's height
  // is then taken off to get the first line's top.
  int y = inner.center().y() + 1 -
          (bothRight ? smallMetrics.height() + kRetPickRowGap + amountMetrics.height()
                     : (status.isEmpty() ? amountMetrics.height() : smallMetrics.height())) /
              2;
  // `right()` is the last pixel inside the rectangle, so the + 1 gives the edge just past it.
  const int rightLeft = inner.right() + 1 - rightWidth;
  auto rightLine = [&](const QString& text, const QFont& font, const QColor& colour) {
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(QRect(rightLeft, y, rightWidth, metrics.height()), Qt::AlignRight | Qt::AlignVCenter,
                      metrics.elidedText(text, Qt::ElideRight, rightWidth));
    // `y` is captured by reference: drawing a line moves it down for the next, so the order of the
    // calls is the order on screen.
    y += metrics.height() + kRetPickRowGap;
  };
  if (!status.isEmpty()) rightLine(status, small, overlay::muted());
  if (!amount.isEmpty()) rightLine(amount, amountFont, overlay::text());

  // The left column: label over the subtitle.
  const QString subtitle = index.data(ReturnSourceRowModel::subtitleRole).toString();
  const QFont labelFont = retPickLabelFont(option.font);
  const QFontMetrics labelMetrics(labelFont);
  // With an inner left of 20, a width of 300 and a right column of 72, `rightLeft` is 248 and the
  // label gets 248 - 12 - 20 = 216. Without a right column it gets all 300.
  const int leftWidth = std::max(0, (rightWidth > 0 ? rightLeft - kRetPickRowColumnGap : inner.right() + 1) - inner.left());
  // Starts `y` afresh, since the right column has moved it; the two columns are centred
  // independently.
  y = inner.center().y() + 1 -
      (subtitle.isEmpty() ? labelMetrics.height() : labelMetrics.height() + kRetPickRowGap + smallMetrics.height()) / 2;
  auto leftLine = [&](const QString& text, const QFont& font, const QColor& colour) {
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(QRect(inner.left(), y, leftWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(text, Qt::ElideRight, leftWidth));
    y += metrics.height() + kRetPickRowGap;
  };
  leftLine(index.data(ReturnSourceRowModel::labelRole).toString(), labelFont, overlay::text());
  if (!subtitle.isEmpty()) leftLine(subtitle, small, overlay::muted());
  painter->restore();
}

// ---- the picker ----

ReturnSourcePicker::ReturnSourcePicker(ReturnSourcePickerPresentation presentation, ReturnSourcePickerTexts texts,
                                       ReturnSourcePickerController* controller, QWidget* parent)
    : QWidget(parent), _presentation(presentation), _texts(std::move(texts)), _controller(controller) {
  // From here the controller is deleted with the picker, and a search still under way then finds
  // its `self` null.
  _controller->setParent(this);
  setObjectName(_texts.name);
  const QString& name = _texts.name;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  if (_presentation == ReturnSourcePickerPresentation::sheet) {
    auto* handle = new SheetGrabHandle(overlay::border(), 10, 2, this);
    handle->setBarWidth(36);
    handle->setObjectName(name + QStringLiteral("_handle"));
    column->addWidget(handle, 0, Qt::AlignHCenter);
  }
  auto* header = new DialogHeader(AppIcon::findInPage, _texts.title, std::nullopt, std::nullopt, {}, {}, this);
  header->closeButton()->setObjectName(name + QStringLiteral("_close"));
  column->addWidget(header);
  column->addWidget(makeDividerLine(this, name + QStringLiteral("_header_divider")));

  auto* searchBlock = new QVBoxLayout();
  searchBlock->setContentsMargins(20, 14, 20, 14);
  searchBlock->setSpacing(10);
  searchBlock->addWidget(makeLabel(_texts.help, LabelStyle(13).coloured(overlay::muted()).wrapped(), this,
                                   name + QStringLiteral("_help")));
  _search = new FormInput(this);
  _search->setHint(_texts.hint);
  _search->setPrefixIcon(AppIcon::search);
  _search->setTextCapitalization(FormTextCapitalization::none);
  _search->setUnfocusOnTapOutside(true);
  _search->setSemanticsIdentifier(name + QStringLiteral("_search"));
  _search->setOnChanged([this](const QString& text) { _controller->queryChanged(text); });
  _search->setOnFieldSubmitted([this](const QString& text) { _controller->submit(text); });
  searchBlock->addWidget(_search);
  column->addLayout(searchBlock);
  column->addWidget(makeDividerLine(this, name + QStringLiteral("_search_divider")));

  _area = new QStackedWidget(this);
  _idle = new QWidget(_area);
  _idle->setObjectName(name + QStringLiteral("_idle"));
  _area->addWidget(_idle);

  _loading = new QWidget(_area);
  _loading->setObjectName(name + QStringLiteral("_loading"));
  auto* loadingLayout = new QVBoxLayout(_loading);
  auto* ring = new ProgressRing(28, _loading);
  ring->setColor(ColorsConfig::dynamicPrimary());
  loadingLayout->addWidget(ring, 0, Qt::AlignCenter);
  _area->addWidget(_loading);

  // The failure and the empty page are plain labels that serve as pages themselves. The empty text
  // is fixed here, while `_redraw` fills in the failure text from the controller.
  auto centredText = [this](const QString& objectName, const QColor& colour) {
    auto* label = makeLabel(QString(), LabelStyle(14).coloured(colour).wrapped(), _area, objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(20, 20, 20, 20);
    _area->addWidget(label);
    return label;
  };
  _error = centredText(name + QStringLiteral("_error"), overlay::muted());
  _empty = centredText(name + QStringLiteral("_empty"), overlay::muted());
  _empty->setText(_texts.emptyText);

  _resultsPage = new QWidget(_area);
  _resultsPage->setObjectName(name + QStringLiteral("_results_page"));
  auto* resultsLayout = new QVBoxLayout(_resultsPage);
  resultsLayout->setContentsMargins(0, 8, 0, 8);
  _list = new QListView(_resultsPage);
  _list->setObjectName(name + QStringLiteral("_results"));
  // `setModel` and `setItemDelegate` take no ownership, so the list is passed as parent to have
  // both deleted with it.
  _model = new ReturnSourceRowModel(name, _list);
  _list->setModel(_model);
  _list->setItemDelegate(new ReturnSourceRowDelegate(_list));
  kit::setUpPaintedList(_list, {.tracksMouse = true, .hover = true, .keys = kit::PaintedListKeys{.radius = 0}});
  _list->viewport()->setCursor(Qt::PointingHandCursor);
  connect(_list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) _select(index.row());
  });
  resultsLayout->addWidget(_list);
  _area->addWidget(_resultsPage);
  column->addWidget(_area, 1);

  connect(_controller, &ReturnSourcePickerController::changed, this, &ReturnSourcePicker::_redraw);
  // Shows the controller's present state once, as `changed` reports later changes only.
  _redraw();
}

QLineEdit* ReturnSourcePicker::searchEdit() const { return _search->lineEdit(); }

// The list sits in a wrapper page that adds the margins, so for that page the list's own name is
// given instead of the wrapper's.
QString ReturnSourcePicker::shownState() const {
  QWidget* page = _area->currentWidget();
  return page == _resultsPage ? _list->objectName() : page->objectName();
}

void ReturnSourcePicker::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once; the flag keeps a later show from taking the focus and
  // searching again.
  if (_started) return;
  _started = true;
  // After the first frame (the route has taken the focus by then), if the picker is still open:
  // the field takes the focus and the newest sources are searched.
  QTimer::singleShot(0, this, [this] {
    // The timer is dropped if the picker is deleted first; this test covers a picker that still
    // exists while its route is closing.
    if (OverlayRoute* route = OverlayRoute::of(this); route && route->isClosing()) return;
    _search->lineEdit()->setFocus(Qt::OtherFocusReason);
    _controller->submit(QString());
  });
}

void ReturnSourcePicker::_select(int row) {
  // `rowAt` doesn't check its argument, so the row is checked here.
  if (row < 0 || row >= _model->rowCount()) return;
  closeRouteOf(this, _model->rowAt(row).option);
}

// The order of the tests matters, because old rows may still be held during a new search: loading
// comes first, then the failure, then "not searched yet", and only then are the rows looked at.
// The model gets its rows in the last branch alone and keeps the old ones while another page is
// shown.
void ReturnSourcePicker::_redraw() {
  if (_controller->isLoading()) {
    _area->setCurrentWidget(_loading);
  } else if (_controller->errorText()) {
    _error->setText(*_controller->errorText());
    _area->setCurrentWidget(_error);
  } else if (!_controller->hasSearched()) {
    _area->setCurrentWidget(_idle);
  } else if (_controller->results().isEmpty()) {
    _area->setCurrentWidget(_empty);
  } else {
    _model->setRows(_controller->results());
    _area->setCurrentWidget(_resultsPage);
  }
}

// Gives null without a context. Otherwise `make` has to have run in either branch before the route
// is wired up, because `picker` is used there without a null test.
OverlayRoute* ReturnSourcePicker::open(QWidget* context, const Maker& make, std::type_index resultType) {
  if (!context) return nullptr;
  OverlayRoute* route = nullptr;
  ReturnSourcePicker* picker = nullptr;
  if (AppLayout::useDesktopChrome(AppLayout::viewSize(context))) {
    auto* surface = new DialogSurface();
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    picker = make(ReturnSourcePickerPresentation::dialog);
    picker->setParent(surface);
    column->addWidget(picker);
    auto placement = [](QWidget* w, QSize area, qreal) {
      const int width = std::max(0, std::min(kRetPickDialogWidth, area.width() - 2 * kRetPickDialogSideMargin));
      // The limits apply before the margins, so the margins win in a low window. A height of 1000
      // gives 720, held to 640; 500 gives 360, raised to 420; 440 also gives 420, but then 440 -
      // 48 = 392 is used.
      const int wanted = std::clamp(int(area.height() * kRetPickDialogHeightFactor), kRetPickDialogMinHeight,
                                    kRetPickDialogMaxHeight);
      const int height = std::max(0, std::min(wanted, area.height() - 2 * kRetPickDialogEndMargin));
      w->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
    };
    route = OverlayRoute::open(context, surface, placement, OverlayRoute::Options{});
  } else {
    AppDraggableSheetOptions options;
    options.initialSize = kRetPickSheetSize;
    options.minSize = kRetPickSheetMinSize;
    // The largest size equals the opening size, so the sheet can be dragged down but not above
    // where it opened.
    options.maxSize = kRetPickSheetSize;
    options.borderRadius = 14;
    options.backgroundColor = overlay::surface();
    // `make` and `picker` are captured by reference, so this builder may run only while `open` is
    // still on the stack.
    options.fillBuilder = [&make, &picker](AppDraggableSheet* sheet) -> QWidget* {
      picker = make(ReturnSourcePickerPresentation::sheet);
      picker->setParent(sheet);
      // A drag on the rows moves the sheet first.
      sheet->setScrollBody(picker->resultList());
      return picker;
    };
    route = AppDraggableSheet::open(context, new AppDraggableSheet(options));
  }
  route->setResultType(resultType);
  // However the picker closes, what is pending stops and a late answer changes nothing.
  QPointer<ReturnSourcePickerController> controller = picker->controller();
  // The picker is the connection's context, so the connection ends with it; the QPointer covers a
  // controller deleted earlier.
  QObject::connect(route, &OverlayRoute::finished, picker, [controller] {
    if (controller) controller->close();
  });
  return route;
}

}  // namespace tavoro
