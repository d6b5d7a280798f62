/*
 * Shows the stores a user may open and starts entering the one chosen. The controller holds the
 * state: each `changed` runs `render`, which picks the ring, the error, the empty note or the list
 * and sets the tiles to match. A click goes through `chooseTile` to the controller, whose
 * `storeEntered` then starts the router's navigation. Layout, colours and content are kept apart
 * in `applyLayoutMode`, `refreshColours` and `render`; the first two end in `render`, so it must
 * be able to run at any time and repeatedly.
 */
#include "screens/admin/store_selection/store_selection_screen.h"
#include "widgets/shared/kit_context.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "screens/admin/store_selection/store_selection_list_model.h"
#include "screens/admin/store_selection/widgets/store_tile_delegate.h"
#include "widgets/shared/progress_ring.h"
#include "shared/helpers/color_contrast.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

// A namespace-scope object, so the page is registered during static initialisation, before any
// route asks for it by this name.
const PageRegistration kStoreSelectionPage(
    QStringLiteral("StoreSelectionScreen"),
    [](const PageRoute&, QWidget* parent) -> QWidget* { return new StoreSelectionScreen(parent); });

// The coroutines here take their QPointers by value. The copies live in the coroutine frame, so
// they outlast the click or timer that started the flow and turn null if the page goes away.
QCoro::Task<void> loadStores(QPointer<StoreSelectionController> c, QPointer<QWidget> page) {
  if (!c) co_return;
  co_await c->loadStores(page.data());
}

// `option` is a copy as well: the store list may be replaced while the entry is still running.
QCoro::Task<void> enterStore(QPointer<StoreSelectionController> c, QPointer<QWidget> page,
                             AuthStoreOption option) {
  if (!c) co_return;
  co_await c->selectStore(page.data(), option);
}

QCoro::Task<void> logoutAfterConfirm(QPointer<StoreSelectionController> c, QPointer<QWidget> page) {
  const std::optional<bool> answer = co_await showWarningDialog(
      page.data(), QStringLiteral("Logout"), QStringLiteral("Are you sure you want to logout?"));
  // The answer is optional, so this stops on a "no" as well as on a dialog closed without an
  // answer. The page and the controller may also have gone while the dialog was open.
  if (answer != true || !page || !c) co_return;
  co_await c->logout();
}

// Takes nothing from the page, since the navigation may replace the page while this still runs.
QCoro::Task<void> postStoreEntry() {
  if (AppRouter* router = AppRouter::instance()) co_await router->navigatePostStoreEntry();
}

}  // namespace

// 55% of the height, held between 220 and 420: a height of 600 gives 330, 300 gives 220 (not 165)
// and 1000 gives 420 (not 550).
int StoreSelectionScreen::listBoxMaxHeight(double availableHeight) {
  return int(std::clamp(availableHeight * 0.55, 220.0, 420.0));
}

// Builds all widgets before connecting the controller and the theme, because `render` and
// `refreshColours` touch nearly every one of them.
StoreSelectionScreen::StoreSelectionScreen(QWidget* parent)
    : QWidget(parent), _controller(new StoreSelectionController(this)) {
  setObjectName(QStringLiteral("store_selection_screen"));
  setAutoFillBackground(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _column = new QWidget(this);
  _column->setObjectName(QStringLiteral("store_selection_column"));
  outer->addWidget(_column);
  _columnLayout = new QVBoxLayout(_column);
  _columnLayout->setSpacing(0);

  _title = makeLabel(QStringLiteral("Continue to App"), LabelStyle(22, QFont::Bold), _column,
                     QStringLiteral("store_selection_title"));
  _subtitle = makeLabel(QStringLiteral("Select a store to load data"), LabelStyle(13), _column,
                        QStringLiteral("store_selection_subtitle"));
  // This spacer and `_bottomSpace` share the free height equally and so centre the content. They
  // are kept as members because `applyLayoutMode` collapses them on mobile.
  _topSpace = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
  _columnLayout->addItem(_topSpace);
  _columnLayout->addWidget(_title);
  _columnLayout->addSpacing(4);
  _columnLayout->addWidget(_subtitle);
  _headerGap = new QSpacerItem(0, 16, QSizePolicy::Minimum, QSizePolicy::Fixed);
  _columnLayout->addItem(_headerGap);

  // Holds the ring, the error, the empty note and the list in one layout. `render` leaves exactly
  // one of them visible, and the hidden ones take no room.
  _body = new QWidget(_column);
  auto* body = new QVBoxLayout(_body);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  _loading = new ProgressRing(32, _body);
  _loading->setObjectName(QStringLiteral("store_selection_loading"));
  body->addWidget(_loading, 0, Qt::AlignCenter);

  _errorBox = new QWidget(_body);
  _errorBox->setObjectName(QStringLiteral("store_selection_error"));
  auto* error = new QVBoxLayout(_errorBox);
  error->setSpacing(12);
  auto* errorIcon = new AppIconView(AppIcon::error, 56, _errorBox);
  errorIcon->setColor(QColor::fromRgba(0xFFFF5252));
  error->addWidget(errorIcon, 0, Qt::AlignHCenter);
  _errorText = makeLabel(QString(), LabelStyle(14), _errorBox, QStringLiteral("store_selection_error_text"));
  _errorText->setAlignment(Qt::AlignHCenter);
  _errorText->setWordWrap(true);
  error->addWidget(_errorText);
  // Runs the same load as the first one. The controller clears the error and signals at once, so
  // the ring replaces this box before any answer arrives.
  _retry = new PrimaryButton(
      QStringLiteral("Retry"),
      [this] { runDetached(loadStores(_controller, this), QStringLiteral("loading the stores")); }, _errorBox);
  _retry->setSemanticsIdentifier(QStringLiteral("store_selection_retry"));
  _retry->setLeadingIcon(AppIcon::refresh);
  _retry->setButtonHeight(44);
  error->addWidget(_retry, 0, Qt::AlignHCenter);
  body->addWidget(_errorBox, 0, Qt::AlignCenter);

  _emptyBox = new QWidget(_body);
  _emptyBox->setObjectName(QStringLiteral("store_selection_empty"));
  auto* empty = new QVBoxLayout(_emptyBox);
  empty->setSpacing(12);
  auto* emptyIcon = new AppIconView(AppIcon::store, 64, _emptyBox);
  emptyIcon->setColor(QColor(0x9E, 0x9E, 0x9E));
  empty->addWidget(emptyIcon, 0, Qt::AlignHCenter);
  _emptyText = makeLabel(QStringLiteral("No stores available"), LabelStyle(14), _emptyBox,
                         QStringLiteral("store_selection_empty_text"));
  empty->addWidget(_emptyText, 0, Qt::AlignHCenter);
  body->addWidget(_emptyBox, 0, Qt::AlignCenter);

  // The tiles are painted rows of one view over the page's store list (no widget per store).
  _listModel = new StoreSelectionListModel(&_controller->stores(), this, this);
  // Must exist before the spin animation and `refreshColours` use it.
  _tileDelegate = new StoreTileDelegate(this);
  _listView = new QListView(_body);
  _listView->setObjectName(QStringLiteral("store_selection_list"));
  _listView->setAccessibleName(QStringLiteral("Stores"));
  _listView->setFrameShape(QFrame::NoFrame);
  _listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _listView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _listView->setSelectionMode(QAbstractItemView::NoSelection);
  _listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  _listView->viewport()->setMouseTracking(true);  // `entered`: the hand over a tile that reacts
  // The page's background shows between and around the tiles.
  QPalette listPalette = _listView->palette();
  listPalette.setColor(QPalette::Base, Qt::transparent);
  _listView->setPalette(listPalette);
  _listView->viewport()->setAutoFillBackground(false);
  _listView->setItemDelegate(_tileDelegate);
  _listView->setModel(_listModel);
  // Tab focuses the tiles with the first one current; Enter or Space chooses the current tile
  // as a click does (one path: `clicked`).
  kit::setUpPaintedListKeys(_listView, {.radius = kit::radius,
                                        .markRect = [](const QModelIndex& index, const QRect& rowRect) {
                                          // Gives the tile's own rectangle rather than the full
                                          // row, so that the focus mark follows the tile.
                                          return StoreTileDelegate::tileRect(rowRect, index);
                                        }});
  connect(_listView, &QAbstractItemView::clicked, this, &StoreSelectionScreen::chooseTile);
  connect(_listView, &QAbstractItemView::entered, this, &StoreSelectionScreen::followPointer);
  // Sent when the pointer is over the viewport but not over a row; the invalid index brings the
  // arrow back.
  connect(_listView, &QAbstractItemView::viewportEntered, this, [this] { followPointer({}); });
  body->addWidget(_listView);
  // One turn takes 900 ms, so 450 ms is 180 degrees, and it repeats without end. Only `render`
  // starts and stops it.
  _spin = new QVariantAnimation(this);
  _spin->setStartValue(0);
  _spin->setEndValue(360);
  _spin->setDuration(900);
  _spin->setLoopCount(-1);
  connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
    _tileDelegate->setSpinAngle(angle.toInt());
    const int row = _listModel->enteringRow();
    // Repaints the one spinning tile on each step instead of the whole list. With no such row (-1)
    // there is nothing to repaint.
    if (row >= 0) _listView->viewport()->update(_listView->visualRect(_listModel->index(row)));
  });
  // The stretch of 1 is only a start; `applyLayoutMode` sets it again for each layout.
  _columnLayout->addWidget(_body, 1);

  _logout = new QPushButton(QStringLiteral("Logout"), _column);
  _logout->setObjectName(QStringLiteral("store_selection_logout"));
  _logout->setFlat(true);
  _logout->setCursor(Qt::PointingHandCursor);
  _logout->setIcon(AppIcons::icon(AppIcon::logout, kit::errorRed));
  _logout->setIconSize(QSize(18, 18));
  connect(_logout, &QPushButton::clicked, this, &StoreSelectionScreen::confirmLogout);
  _columnLayout->addSpacing(8);
  _columnLayout->addWidget(_logout, 0, Qt::AlignHCenter);
  _bottomSpace = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
  _columnLayout->addItem(_bottomSpace);

  connect(_controller, &StoreSelectionController::changed, this, &StoreSelectionScreen::render);
  // With `this` as the context the connection ends with the page, while the lambda itself captures
  // nothing.
  connect(_controller, &StoreSelectionController::storeEntered, this,
          [] { runDetached(postStoreEntry(), QStringLiteral("navigation after a store entry")); });
  // Without a theme service the page keeps the colours set just below.
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &StoreSelectionScreen::refreshColours);
  refreshColours();
  // The controller starts out as loading, so the ring is up from the first frame, before any
  // request is made.
  render();
}

// Qt sends this on every show, so the layout is checked each time, but the load is started once
// per page.
void StoreSelectionScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyLayoutMode();
  if (_loadStarted) return;
  // Set before the timer is queued, so hiding and showing the page again cannot queue a second
  // load.
  _loadStarted = true;
  // The first load starts once the first frame is drawn.
  QTimer::singleShot(
      0, this, [this] { runDetached(loadStores(_controller, this), QStringLiteral("loading the stores")); });
}

void StoreSelectionScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayoutMode();
}

void StoreSelectionScreen::keyPressEvent(QKeyEvent* event) {
  // No way back from here: the back keys are swallowed.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    // An accepted key event is not passed on to the parent widgets, which could otherwise treat it
    // as "back".
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Chooses between the centred column and the mobile page that fills the height, then sets margins,
// spacers and list limits to suit. Each branch must undo what the other one set, because a resize
// can switch between them either way.
void StoreSelectionScreen::applyLayoutMode() {
  const QSizeF view = AppLayout::viewSize(this);
  _fullLayout = AppLayout::isFullOrMid(view);
  QFont titleFont = _title->font();
  titleFont.setPixelSize(_fullLayout ? 22 : 18);
  _title->setFont(titleFont);
  if (_fullLayout) {
    // Keeps the content at about 520 px in the middle, with at least 24 px on each side: a width
    // of 1200 gives margins of 340, a width of 540 gives 24 rather than 10.
    const int side = qMax(24, (width() - 520) / 2);
    _columnLayout->setContentsMargins(side, 32 + 12, side, 32);
    _listView->setMaximumHeight(listBoxMaxHeight(height()));
    _listView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  } else {
    _columnLayout->setContentsMargins(16, 20 + 28, 16, 12);
    // Lifts the height cap left over from the full layout; otherwise the list could not grow to
    // fill the page.
    _listView->setMaximumHeight(QWIDGETSIZE_MAX);
    _listView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  }
  // With 0 the body keeps to its content and the spacers take the rest; with 1 the body takes the
  // spare height.
  _columnLayout->setStretchFactor(_body, _fullLayout ? 0 : 1);
  // Full layout: the column sits in the middle of the page; mobile: the list takes the height.
  const QSizePolicy::Policy around = _fullLayout ? QSizePolicy::Expanding : QSizePolicy::Fixed;
  // Fixed at height 0 the spacer vanishes, which leaves the height to the list on mobile.
  _topSpace->changeSize(0, 0, QSizePolicy::Minimum, around);
  _bottomSpace->changeSize(0, 0, QSizePolicy::Minimum, around);
  _headerGap->changeSize(0, _fullLayout ? 16 : 28, QSizePolicy::Minimum, QSizePolicy::Fixed);
  // A layout does not notice `changeSize` on its spacers by itself; without this the old sizes
  // would stay in use.
  _columnLayout->invalidate();
  // The list's height depends on `_fullLayout`, so it is worked out again after the switch.
  render();
}

// Brings the widgets in line with the controller and changes nothing in the controller, so extra
// calls do no harm. The conditions are ranked: loading hides a failure, and a failure hides the
// empty note.
void StoreSelectionScreen::render() {
  const bool loading = _controller->loading();
  const bool failed = !loading && _controller->loadError().has_value();
  const bool empty = !loading && !failed && _controller->storeList().isEmpty();
  _loading->setVisible(loading);
  _errorBox->setVisible(failed);
  _emptyBox->setVisible(empty);
  _listView->setVisible(!loading && !failed && !empty);
  // The page opens with the keyboard on the list (its first store current), unless the user has
  // already put the focus on another control of this page.
  if (!_listFocused && _listView->isVisible() && _listModel->rowCount() > 0) {
    // Spent on the first pass with a visible list, even if the focus is then left where it is, so
    // later passes do not pull the focus away. The passes in the constructor cannot use it up, as
    // nothing is visible yet.
    _listFocused = true;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) _listView->setFocus(Qt::OtherFocusReason);
  }
  if (failed) _errorText->setText(*_controller->loadError());
  const auto& entering = _controller->selectingOption();
  // No entering store clears the id, which makes the tiles react again after a failed entry.
  _listModel->setEnteringStore(entering ? std::optional<QString>(entering->id.toText()) : std::nullopt);
  // Several passes may come during one entry; the running spin goes on from its angle.
  if (entering && _spin->state() != QAbstractAnimation::Running) _spin->start();
  // Ends the timer steps and their repaints as soon as no store is being entered.
  if (!entering) _spin->stop();
  // `followPointer` runs only when the pointer moves to another place, so the hand left by the
  // click is reset here.
  if (entering) _listView->viewport()->setCursor(Qt::ArrowCursor);
  if (_fullLayout) {
    const int content = StoreTileDelegate::listHeight(_listModel->rowCount());
    // The list is as tall as its tiles up to the cap, and then scrolls: on a page 600 high, tiles
    // of 200 give 200 and tiles of 500 give 330. The height is never below 1.
    _listView->setFixedHeight(qMin(listBoxMaxHeight(height()), qMax(content, 1)));
  } else {
    // `setFixedHeight` sets both the minimum and the maximum, so both have to be released for
    // mobile.
    _listView->setMinimumHeight(0);
    _listView->setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

// The one way into a store from the list, for mouse and keyboard alike. Inert rows are refused
// here, and the controller also ignores a second entry while one runs.
void StoreSelectionScreen::chooseTile(const QModelIndex& index) {
  if (!index.isValid() || index.data(StoreSelectionListModel::inertRole).toBool()) return;
  const AuthStoreOption* option = _listModel->itemAt(index.row());
  if (!option) return;
  runDetached(enterStore(_controller, this, *option), QStringLiteral("entering a store"));
}

void StoreSelectionScreen::followPointer(const QModelIndex& index) {
  // A tile that reacts shows the hand; an inert one and the space between tiles the arrow.
  const bool reacts = index.isValid() && !index.data(StoreSelectionListModel::inertRole).toBool();
  _listView->viewport()->setCursor(reacts ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Sets the colours for the current theme, both at construction and on each theme change. The page
// colour is settled first because the readable shades below are computed against it.
void StoreSelectionScreen::refreshColours() {
  const bool dark = kit::isDark();
  const QColor page = QColor::fromRgba(dark ? 0xFF121212 : 0xFFF4F7F6);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, page);
  setPalette(palette);
  _title->setStyleSheet(QStringLiteral("color: %1;").arg(dark ? QStringLiteral("#FFFFFF") : QStringLiteral("#1F2933")));
  // The grey and the red read at 4.5:1 on the page (a shade darker on the light page).
  const QColor secondary = dark ? QColor(255, 255, 255, 179) : ColorContrast::readableShade(QColor(0x6B7280), page);
  _subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(secondary)));
  _emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(secondary)));
  // The selector uses the button's object name, so the two strings must stay the same for the
  // style to apply.
  _logout->setStyleSheet(QStringLiteral("QPushButton#store_selection_logout { color: %1; font-weight: 600;"
                                        " border: none; background: transparent; padding: 8px 12px; }")
                             .arg(cssColor(ColorContrast::readableShade(kit::errorRed, page))));
  _errorText->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextPrimary().name()));
  _tileDelegate->refreshColours();  // tiles take the new colours
  // The tiles are painted rather than widgets, so the new colours show only once the viewport
  // repaints.
  _listView->viewport()->update();
  render();
}

// Returns at once; the question and the sign-out both run inside the detached coroutine.
void StoreSelectionScreen::confirmLogout() {
  runDetached(logoutAfterConfirm(_controller, this), QStringLiteral("logout"));
}

}  // namespace tavoro
