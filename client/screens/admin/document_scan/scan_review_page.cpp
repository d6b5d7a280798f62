/*
 * Lays out the shared review page and keeps its widgets in step with the review. `setUpPage`
 * builds the bar, scroll and submit, connects the signals and does a first refresh; afterwards the
 * review's `changed` and the items host's change of mode both lead to `refresh`, which runs the
 * use's cards first and the submit controls last. Show and resize events go through `_placeSubmit`
 * instead, which settles where the submit sits. `_review` is a plain pointer, so the review must
 * live as long as the page can refresh.
 */
#include "screens/admin/document_scan/scan_review_page.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/document_scan/scan_review_controller.h"
#include "screens/admin/document_scan/scan_review_grid.h"
#include "screens/admin/document_scan/scan_review_parts.h"
#include "screens/admin/document_scan/scan_review_rows.h"
#include "screens/admin/document_scan/scan_step_kit.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_route.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <any>
#include <typeindex>

namespace tavoro {

namespace {

// Starts the review on the turn after the page's first show, then goes.
class ScanReviewFirstFrame : public QObject {
 public:
  ScanReviewFirstFrame(QWidget* page, ScanReviewController* review) : QObject(page), _review(review) {
    page->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      // Removed first because `deleteLater` acts only once control is back in the event loop;
      // another show before that would start the review twice.
      watched->removeEventFilter(this);
      QPointer<ScanReviewController> review = _review;
      // The page is the timer's context, so a page destroyed before the next turn drops the start;
      // the review may go on its own and is checked separately.
      QTimer::singleShot(0, watched, [review] {
        if (review) review->start();
      });
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<ScanReviewController> _review;
};

}  // namespace

// The page is the context of both connections, so they end with it. The bool in the `std::any`
// matches the type `pushScanReviewPage` opens the route for; leaving passes no value, which
// becomes false there.
void followScanReview(QWidget* page, ScanReviewController* review) {
  QObject::connect(review, &ScanReviewController::committed, page, [page] { closeRouteOf(page, std::any(true)); });
  QObject::connect(review, &ScanReviewController::leaveRequested, page, [page] { closeRouteOf(page); });
  new ScanReviewFirstFrame(page, review);
}

QCoro::Task<bool> pushScanReviewPage(QWidget* context, QWidget* page) {
  QPointer<OverlayRoute> route = openFullPage(context, page, std::type_index(typeid(bool)));
  const std::optional<bool> committed = co_await awaitOverlayValue<bool>(route);
  co_return committed.value_or(false);
}

ScanSubmitBar::ScanSubmitBar(PrimaryButton* button) : _button(button), _row(new QWidget()) {
  auto* row = new QHBoxLayout(_row);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(0);
  row->addWidget(_button);
  _bar = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), _row);
}

void ScanSubmitBar::place(const QWidget* page) {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(page));
  // `_placement` starts at -1, so the first call always gets through; later resizes within one
  // layout (1 against 1 on desktop) change nothing.
  if (_placement == int(desktop)) return;
  _placement = int(desktop);
  _button->setButtonWidth(desktop ? std::optional<double>(200) : std::optional<double>(AppButtonMetrics::fillWidth));
  // The empty alignment clears an earlier right alignment, so the button can fill the row again
  // back in the phone layout.
  static_cast<QHBoxLayout*>(_row->layout())->setAlignment(_button, desktop ? Qt::AlignRight : Qt::Alignment());
}

// ---- the page ------------------------------------------------------------------------------

ScanReviewPage::ScanReviewPage(QWidget* parent) : QWidget(parent) { kit::followPageBackground(this); }

ScanReviewPage::~ScanReviewPage() = default;

// Call it from the derived class once the cards exist: the final `refresh` reaches the pure
// virtual `refreshCards`, which may already use them. `_appBarSubmit` has to be made before the
// app bar that receives it.
void ScanReviewPage::setUpPage(ScanReviewController* review, const ScanReviewPageOptions& options,
                               const QList<QWidget*>& cards) {
  _review = review;
  _submitTask = options.submitTask;
  setObjectName(options.prefix + QStringLiteral("_screen"));

  QList<QWidget*> actions;
  if (options.appBarSubmitName) {
    _appBarSubmit = new AppBarPrimaryAction(options.submitText, [this] { _runSubmit(); }, options.submitIcon);
    _appBarSubmit->setSemanticsIdentifier(*options.appBarSubmitName);
    actions << _appBarSubmit;
  }
  QPointer<ScanReviewController> guarded = review;
  AppBar* bar = makeScanAppBar(
      options.backName, [guarded] {
        if (guarded) guarded->leave();
      },
      options.title, options.subtitle, options.prefix + QStringLiteral("_app_bar"), actions);
  QScrollArea* scroll = makeScanCardsScroll(options.prefix + QStringLiteral("_scroll"), cards);

  _bottomSubmit = new PrimaryButton(options.submitText, [this] { _runSubmit(); });
  kit::setDefaultAction(_bottomSubmit);
  _bottomSubmit->setSemanticsIdentifier(options.submitName);
  _bottomSubmit->setLeadingIcon(options.submitIcon);
  _bottomSubmit->setButtonHeight(options.submitHeight);
  if (options.submitRadius) _bottomSubmit->setBorderRadius(*options.submitRadius);
  if (options.submitTextColor) _bottomSubmit->setTextColor(*options.submitTextColor);
  _submitBar = std::make_unique<ScanSubmitBar>(_bottomSubmit);
  _submitBar->bar()->setObjectName(options.prefix + QStringLiteral("_bottom_bar"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_submitBar->bar());

  connect(review, &ScanReviewController::changed, this, &ScanReviewPage::refresh);
  followScanReview(this, review);
  _placeSubmit();
  refresh();
}

QWidget* ScanReviewPage::bottomBar() const { return _submitBar ? _submitBar->bar() : nullptr; }

bool ScanReviewPage::isDesktop() const { return _itemsHost && _itemsHost->isDesktop(); }

PrimaryButton* ScanReviewPage::submitControl() const {
  // `isVisibleTo` asks whether the control would show if the page did, so the answer holds before
  // the page is on screen, when `isVisible` would be false.
  if (_appBarSubmit && _appBarSubmit->isVisibleTo(this)) return _appBarSubmit;
  return _bottomSubmit;
}

void ScanReviewPage::followItemsHost(ResponsiveHost* host) {
  _itemsHost = host;
  // `refreshLineItems` fills only the side in use, so without this refresh the newly shown rows or
  // grid could keep stale lines.
  connect(host, &ResponsiveHost::modeChanged, this, [this] { refresh(); });
}

void ScanReviewPage::refresh() {
  if (!_review) return;
  refreshCards();
  const bool submitting = _review->submitting();
  // The app bar entry is null when the use gave no `appBarSubmitName`. While submitting, the
  // handler is an empty function; a refresh after the commit has ended puts the real one back.
  for (PrimaryButton* button : {static_cast<PrimaryButton*>(_appBarSubmit), _bottomSubmit}) {
    if (!button) continue;
    button->setLoading(submitting);
    button->setOnPressed(submitting ? std::function<void()>() : std::function<void()>([this] { _runSubmit(); }));
  }
}

void ScanReviewPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _placeSubmit();
}

void ScanReviewPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeSubmit();
}

// Resizes can come before `setUpPage`, when there is no bar yet. With an app bar submit one of the
// two controls is shown and the other hidden; without one the bottom bar stays and only its
// button's width and alignment follow the layout.
void ScanReviewPage::_placeSubmit() {
  if (!_submitBar) return;
  _submitBar->place(this);
  if (!_appBarSubmit) return;
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  _appBarSubmit->setVisible(desktop);
  _submitBar->bar()->setVisible(!desktop);
}

void ScanReviewPage::_runSubmit() {
  // Checked here although `refresh` clears the handlers: a press between the commit's start and
  // that refresh must not start a second commit.
  if (!_review || _review->submitting()) return;
  runDetached(_review->_submit(), _submitTask);
}

// ---- the shared Items and Scan Result cards -----------------------------------------------

QWidget* ScanReviewPage::makeLineItemsCard(ScanReviewController* review, const QString& prefix, ScanLineItemsOptions options) {
  QPointer<ScanReviewController> guarded = review;
  // `_lineRows`, `_emptyRows` and `_addRow` stay null until this factory has run. The actions hold
  // the review through a guarded pointer, as the widgets may call them after it is gone.
  auto phone = [this, guarded, prefix, options] {
    _lineRows = options.makeRows();
    ScanPhoneItemActions actions;
    actions.canEdit = [guarded] { return guarded && !guarded->submitting(); };
    const QString editTask = options.editTask;
    actions.open = [guarded, editTask](ScannedDocumentLine line) {
      if (guarded) runDetached(guarded->_editLine(std::move(line)), editTask);
    };
    actions.remove = [guarded](ScannedDocumentLine line) {
      if (guarded) guarded->_removeItem(line);
    };
    const QString addTask = options.addTask;
    actions.add = [guarded, addTask] {
      if (guarded) runDetached(guarded->_addItemViaSheet(), addTask);
    };
    const ScanPhoneItems items = makeScanPhoneItems(prefix, _lineRows, options.emptyText, actions);
    _emptyRows = items.empty;
    _addRow = items.addRow;
    return items.box;
  };
  auto desktop = [this, options]() -> QWidget* {
    _lineGrid = options.makeGrid();
    return _lineGrid;
  };
  const ScanItemsCard items = makeScanItemsCard(prefix, phone, desktop, options.noteName, options.noteStyle);
  followItemsHost(items.host);
  _grandTotal = items.totals.total;
  _totalsNote = items.totals.note;
  return items.card;
}

// Call it after `setUpPage` has set the review and `makeLineItemsCard` the totals: those are used
// without a null check, while the rows, the grid and the line count may be missing.
void ScanReviewPage::refreshLineItems(const QString& note, const QString& lineCountText) {
  const ScanReviewController& review = *_review;
  if (isDesktop()) {
    if (_lineGrid) _lineGrid->refresh();
  } else if (_lineRows) {
    // The model gets its lines before `fitAllRows`, so the fitting works on the new rows. The list
    // and the empty text are shown on opposite tests, never together.
    _lineRows->baseModel()->setLines(review.lines());
    _lineRows->fitAllRows();
    _lineRows->setVisible(!review.lines().empty());
    _lineRows->setInteractive(!review.submitting());
    _emptyRows->setVisible(review.lines().empty());
    _addRow->setEnabled(!review.submitting());
  }
  _grandTotal->setText(FormatHelper::currency(review._grandTotalValue()));
  _totalsNote->setText(note);
  _totalsNote->setVisible(!note.isEmpty());
  if (_lineCount) _lineCount->setText(lineCountText);
}

QWidget* ScanReviewPage::makeResultCard(const ScannedDocument& document, const QString& prefix, bool withSupplier) {
  const ScanResultCard result = makeScanResultCard(document, prefix, withSupplier);
  _lineCount = result.lineCount;
  return result.card;
}

}  // namespace tavoro
