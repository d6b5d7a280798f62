/*
 * Builds the widgets of a one-line-at-a-time editor and moves it between lines. A move goes
 * through `_setCurrent`, which stores the index, marks the side-list row, swaps the form and then
 * asks the lookup chain for that line. An edit instead queues a rebuild for the next event-loop
 * turn, which keeps the scroll position. Both end in `_rebuildForm`, which calls the page's own
 * `_buildForm` and then `_refreshChrome`. The `_make…` methods fill the pointers these paths use
 * unchecked, so they must run before the first move or refresh.
 */
#include "screens/admin/document_scan/scan_step_kit.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "screens/admin/document_scan/scan_add_name_dialog.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

// Already finished when returned: save handlers whose work is synchronous use it to satisfy a
// callback that must return a task.
QCoro::Task<void> scanStepDone() { co_return; }

ScanStepProgressBar::ScanStepProgressBar(int height, QWidget* parent) : QWidget(parent) { setFixedHeight(height); }

void ScanStepProgressBar::setShare(double share) {
  // Clamped here so that the fill cannot run past the track and `share()` returns what is painted:
  // 1.2 becomes 1.0.
  _share = std::clamp(share, 0.0, 1.0);
  update();
}

void ScanStepProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QColor primary = ColorsConfig::dynamicPrimary();
  painter.setBrush(ColorsConfig::withAlpha(primary, 0.15));
  painter.drawRoundedRect(rect(), 3, 3);
  painter.setBrush(primary);
  // Painted over the full-width faint track. At 200 px wide, a share of 0.75 fills 150 px;
  // `QRectF` keeps fractions of a pixel that `QRect` would drop.
  painter.drawRoundedRect(QRectF(0, 0, width() * _share, height()), 3, 3);
}

ScanStepItemDelegate::ScanStepItemDelegate(Metrics metrics, QObject* parent)
    : QStyledItemDelegate(parent), _metrics(std::move(metrics)) {}

// The height includes the gap between rows, which `paint` takes off again: the default 44 with a
// gap of 4 leaves a 40 px tint.
QSize ScanStepItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), _metrics.rowHeight};
}

void ScanStepItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The view paints its other rows with the same painter, so pen, brush, font and hints are put
  // back at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Half the gap goes above the row and the rest below, so an odd gap loses no pixel: 5 gives 2
  // above and 3 below.
  const int inset = _metrics.gap / 2;
  const QRect rect = option.rect.adjusted(6, inset, -6, -(_metrics.gap - inset));
  const bool current = index.data(scanStepCurrentRole).toBool();
  const bool complete = index.data(scanStepCompleteRole).toBool();
  const QColor primary = ColorsConfig::dynamicPrimary();
  if (current) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColorsConfig::withAlpha(primary, 0.08));
    painter->drawRoundedRect(rect, 8, 8);
  }
  // The icon is rendered for the device's pixel ratio to stay sharp on dense screens, while its
  // position stays in logical pixels.
  const qreal ratio = painter->device()->devicePixelRatioF();
  const int size = _metrics.iconSize;
  const QColor empty = _metrics.emptyIconColor.isValid() ? _metrics.emptyIconColor : ColorsConfig::dynamicTextSecondary();
  const QPixmap icon =
      AppIcons::pixmap(complete ? AppIcon::checkCircle : AppIcon::radioUnchecked, size, complete ? primary : empty, ratio);
  painter->drawPixmap(rect.left() + 8, rect.center().y() - size / 2, icon);
  QFont font = option.font;
  font.setPixelSize(13);
  font.setBold(current);
  painter->setFont(font);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  // 8 px before the icon and 10 after it: a 20 px icon puts the text 38 px from the row's left
  // edge. The width also leaves 8 px at the right.
  const int left = 8 + size + 10;
  const QRect text(rect.left() + left, rect.top(), rect.width() - left - 8, rect.height());
  painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
  painter->restore();
}

void setUpScanStepSideList(QListView* list, QAbstractItemModel* model, ScanStepItemDelegate::Metrics metrics) {
  list->setModel(model);
  // A view does not take ownership of its delegate, so the list is made its parent and deletes it.
  list->setItemDelegate(new ScanStepItemDelegate(std::move(metrics), list));
  // Holds because `sizeHint` gives each row the same height; the view can then measure one row for
  // the whole list.
  list->setUniformItemSizes(true);
  // The highlight comes from the model's `scanStepCurrentRole`, so a selection of the view's own
  // would be a second, competing mark.
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->viewport()->setAutoFillBackground(false);
  list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  list->setCursor(Qt::PointingHandCursor);
  // Enter and Space go to the current item as a click does.
  kit::setUpPaintedListKeys(list, {.radius = 8});
}

void replaceScanStepForm(QWidget* old, QWidget* fresh, QScrollArea* scroll, bool toTop) {
  // Read before the swap, since exchanging the forms can change the bar's range and with it the
  // value.
  const int scrolled = scroll ? scroll->verticalScrollBar()->value() : 0;
  if (old) {
    if (auto* layout = old->parentWidget() ? old->parentWidget()->layout() : nullptr) layout->replaceWidget(old, fresh);
    // `deleteLater` keeps the old form alive until control is back in the event loop; hidden at
    // once, it does not show over the fresh one, which has taken its place in the layout.
    old->hide();
    old->deleteLater();
  }
  if (!scroll) return;
  QPointer<QScrollArea> guarded = scroll;
  const int target = toTop ? 0 : scrolled;
  // The bar's range follows the fresh form only once that is laid out. A value set now would be
  // clamped to the earlier range.
  QTimer::singleShot(0, scroll, [guarded, target] {
    if (guarded) guarded->verticalScrollBar()->setValue(target);
  });
}

AppBar* makeScanAppBar(const QString& backName, std::function<void()> onBack, const QString& title, const QString& subtitle,
                       const QString& barName, QList<QWidget*> actions) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* back = new AppBackButton(std::move(onBack), primary);
  back->setObjectName(backName);
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(title, subtitle), 1);
  auto* bar = new AppBar(titleRow, std::move(actions), primary);
  bar->setObjectName(barName);
  return bar;
}

QScrollArea* makeScanScroll(const QString& objectName, QWidget* content) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(objectName);
  // The content follows the viewport's width, which matters because there is no horizontal bar to
  // reach anything wider.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kit::setSeeThroughContent(scroll, content);
  return scroll;
}

QScrollArea* makeScanCardsScroll(const QString& objectName, const QList<QWidget*>& cards) {
  auto* content = new QWidget();
  auto* body = new QVBoxLayout(content);
  body->setContentsMargins(16, 16, 16, 24);
  body->setSpacing(16);
  for (QWidget* card : cards) body->addWidget(card);
  // Takes the spare height, so that few cards stay at the top instead of being spread out.
  body->addStretch(1);
  return makeScanScroll(objectName, content);
}

PrimaryButton* makeScanStepAddButton(const QString& label, std::function<void()> onPressed) {
  auto* add = new PrimaryButton(label, std::move(onPressed));
  add->setLeadingIcon(AppIcon::add);
  // With no fill and no elevation, the primary button reads as plain text in the primary colour.
  add->setColor(QColor(Qt::transparent));
  add->setTextColor(ColorsConfig::dynamicPrimary());
  add->setElevation(0);
  add->setFontSize(12);
  add->setButtonHeight(28);
  return add;
}

// The row must already have a `QHBoxLayout`. Changing the mode empties it first: deleting a taken
// layout item frees only the item, not its button, so the same two buttons are added again.
void placeScanStepBottomBar(QWidget* row, OutlineButton* back, PrimaryButton* main, bool desktop) {
  auto* layout = static_cast<QHBoxLayout*>(row->layout());
  // The mode laid out last is kept as a property on the row. It is invalid before the first call,
  // so that call lays out in either mode.
  const QVariant laidOut = row->property("desktop");
  if (laidOut.isValid() && laidOut.toBool() == desktop) return;
  row->setProperty("desktop", desktop);
  while (layout->count() > 0) delete layout->takeAt(0);
  if (desktop) {
    back->setButtonWidth(120);
    main->setButtonWidth(200);
    layout->addStretch(1);
    layout->addWidget(back);
    layout->addWidget(main);
  } else {
    back->setButtonWidth(AppButtonMetrics::fillWidth);
    main->setButtonWidth(AppButtonMetrics::fillWidth);
    layout->addWidget(back, 1);
    // In a 360 px row with the 16 px margins and 12 px spacing of `_makeBottomBar`, 316 px are
    // shared: about 105 for back and 211 for main. While back is hidden, main takes the whole
    // width.
    layout->addWidget(main, 2);
  }
}

void ScanStepItemsModel::setCurrent(int index) {
  _current = index;
  refresh();
}

void ScanStepItemsModel::refresh() {
  // An empty model has no last row to name. Without a list of roles, the signal covers all of
  // them, so name, completeness and current mark are read again.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

// ---------------------------------------------------------------------------------------------
// The page

ScanStepPage::ScanStepPage(ScanLookupRequest lookup, QWidget* parent)
    : QWidget(parent), _lookups(new ScanLookupChain(std::move(lookup), this)) {}

void ScanStepPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _placeLayout();
  // A page can be hidden and shown again; the loads in `_start` must run only the first time,
  // while the layout is placed on each show.
  if (_started) return;
  _started = true;
  QPointer<ScanStepPage> self{this};
  // After the first frame.
  QTimer::singleShot(0, this, [self] {
    if (self) self->_start();
  });
}

void ScanStepPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Runs for every size change, also while a window edge is dragged, so an override should do
  // little when the mode stays the same.
  _placeLayout();
}

// Does not check the range; `goTo` and `back` do. The index is stored first because building the
// form and the chrome depends on it.
void ScanStepPage::_setCurrent(int index) {
  _index = index;
  _items->setCurrent(index);
  _rebuildForm(true);
  _lookups->ensureLookup(index);
}

void ScanStepPage::goTo(int index) {
  // With three lines, 0 to 2 are accepted. A click on the current line is ignored, so its form and
  // scroll position stay as they are.
  if (_closing || index == _index || index < 0 || index >= _stepCount()) return;
  _setCurrent(index);
}

void ScanStepPage::back() {
  if (_closing) return;
  if (_index > 0) {
    _setCurrent(_index - 1);
    return;
  }
  // Set before the route closes, so that a second press or a side-list click during the closing
  // does nothing.
  _closing = true;
  closeRouteOf(this);
}

void ScanStepPage::_rebuildForm(bool toTop) {
  QWidget* old = _form;
  QWidget* fresh = _buildForm();
  replaceScanStepForm(old, fresh, _scroll, toTop);
  // Stored before the chrome is refreshed, so `form()` already gives the new form there.
  _form = fresh;
  _refreshChrome();
}

void ScanStepPage::_scheduleRefresh() {
  // Several saves in one turn share a single rebuild.
  if (_refreshQueued) return;
  _refreshQueued = true;
  QPointer<ScanStepPage> self{this};
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Cleared before the rebuild, so that a request made while the form is being built queues
    // another turn instead of being lost.
    self->_refreshQueued = false;
    self->_rebuildForm(false);
  });
}

QCoro::Task<void> ScanStepPage::_addName(bool brand) {
  QPointer<ScanStepPage> self{this};
  // Taken before the dialog opens: the name goes to the line shown then, even if the page has
  // moved on by the time it closes.
  const ScannedLine line = _stepLine();
  const QString field = brand ? QStringLiteral("Brand") : QStringLiteral("Category");
  const QString title = brand ? QStringLiteral("Edit Brand") : QStringLiteral("Edit Category");
  const std::optional<QString> name = co_await ProductScanAddNameDialog::show(this, field, title);
  // The page may have been deleted during the wait, so `self` is checked before any member is
  // used. A dialog that gives no name or an empty one leaves the line as it was.
  if (!self || !name || name->isEmpty()) co_return;
  (brand ? line->brand : line->category) = *name;
  _scheduleRefresh();
}

AppBar* ScanStepPage::_makeAppBar(const QString& id, const QString& subtitle) {
  return makeScanAppBar(id + QStringLiteral("_close"), [this] { back(); }, QStringLiteral("New Products"), subtitle,
                        id + QStringLiteral("_app_bar"));
}

SectionCard* ScanStepPage::_makeSideCard(const QString& id, ScanStepItemsModel* items, ScanStepItemDelegate::Metrics metrics) {
  // `_setCurrent` and the chrome refresh use this model without a null check.
  _items = items;
  _sideList = new QListView();
  _sideList->setObjectName(id + QStringLiteral("_items"));
  setUpScanStepSideList(_sideList, _items, std::move(metrics));
  connect(_sideList, &QListView::clicked, this, [this](const QModelIndex& index) { goTo(index.row()); });
  auto* sideBox = new QWidget();
  auto* sideColumn = new QVBoxLayout(sideBox);
  sideColumn->setContentsMargins(4, 0, 4, 8);
  sideColumn->addWidget(_sideList);
  auto* card = new SectionCard(sideBox, scanCardOptions(QStringLiteral("Items")));
  card->setObjectName(id + QStringLiteral("_side"));
  return card;
}

QWidget* ScanStepPage::_makeProgress(const QString& id, int textSize, QWidget* lookup, int barHeight) {
  auto* box = new QWidget();
  box->setObjectName(id + QStringLiteral("_progress"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  _progressLabel = makeLabel(QString(), LabelStyle(textSize, QFont::DemiBold).coloured(ColorsConfig::dynamicTextPrimary()),
                             box, id + QStringLiteral("_progress_text"));
  row->addWidget(_progressLabel);
  row->addStretch(1);
  _lookupSpinner = new FieldSpinner(textSize, box);
  row->addWidget(_lookupSpinner);
  // From here on the status widget belongs to the header and is deleted with it.
  lookup->setParent(box);
  row->addWidget(lookup);
  column->addLayout(row);
  _progressBar = new ScanStepProgressBar(barHeight, box);
  _progressBar->setObjectName(id + QStringLiteral("_progress_bar"));
  column->addWidget(_progressBar);
  return box;
}

QWidget* ScanStepPage::_makeScroll(const QString& id, QWidget* progress) {
  auto* formSide = new QWidget();
  auto* formColumn = new QVBoxLayout(formSide);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(16);
  formColumn->addWidget(progress);
  _form = new QWidget();
  formColumn->addWidget(_form);
  formColumn->addStretch(1);
  auto* padded = new QWidget();
  auto* paddedColumn = new QVBoxLayout(padded);
  paddedColumn->addWidget(formSide);
  _scroll = makeScanScroll(id + QStringLiteral("_scroll"), padded);
  return padded;
}

// Creates the two buttons but leaves the row empty: `placeScanStepBottomBar` puts them in once the
// mode is known.
QWidget* ScanStepPage::_makeBottomBar(const QString& id) {
  _backButton = new OutlineButton(QStringLiteral("Back"), [this] { back(); });
  _backButton->setSemanticsIdentifier(id + QStringLiteral("_back"));
  _main = new PrimaryButton(QStringLiteral("Next"), [this] { next(); });
  _main->setSemanticsIdentifier(id + QStringLiteral("_next"));
  _bottomRow = new QWidget();
  auto* bottomLayout = new QHBoxLayout(_bottomRow);
  bottomLayout->setContentsMargins(16, 12, 16, 12);
  bottomLayout->setSpacing(12);
  return safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), _bottomRow);
}

QString ScanStepPage::_refreshStepChrome(const ScannedDocumentItem& current, bool looking, const QString& lastLabel,
                                         AppIcon lastIcon) {
  const int count = _stepCount();
  _progressLabel->setText(QStringLiteral("Item %1 of %2").arg(_index + 1).arg(count));
  // On the second of four lines the label says "Item 2 of 4" and the share is 0.5. With no lines
  // the bar is empty, and the division by zero is avoided.
  _progressBar->setShare(count > 0 ? double(_index + 1) / count : 0.0);
  _lookupSpinner->setVisible(looking);
  _backButton->setVisible(_index > 0);
  if (isLast()) {
    _main->setLabel(lastLabel);
    _main->setLeadingIcon(lastIcon);
  } else {
    _main->setLabel(QStringLiteral("Next"));
    _main->setLeadingIcon(AppIcon::arrowForward);
  }
  _main->setLoading(looking);
  // While the lookup runs the handler is empty, so a press cannot move on before its result is in.
  _main->setOnPressed(looking ? std::function<void()>() : std::function<void()>([this] { next(); }));
  _items->refresh();
  const QString source = current.suggestion ? scanStepText(current.suggestion->source) : QString();
  // Comes before the source, so a line being looked up again does not show where its earlier
  // suggestion came from.
  if (looking) return QStringLiteral("Looking it up…");
  if (!source.isEmpty()) return QStringLiteral("Looked up · ") + source;
  return QString();
}

}  // namespace tavoro
