/*
 * Builds the counter page and its phone layout, and connects both layouts to one shared
 * controller. The controller belongs to the locator and not to the page, so it can outlive the
 * widgets; callbacks therefore hold guarded pointers. On the phone page, user actions go to the
 * controller, and its signals come back to the `_refresh` methods, which read its state and set
 * texts, counts and visibility. The start-up load is queued only after the page has been put
 * together.
 */
#include "screens/counter/counter_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/zelka/zelka_panel_host.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_screen_desktop.h"
#include "screens/counter/widgets/counter_cart_panels.h"
#include "screens/counter/widgets/counter_catalog_tiles.h"
#include "screens/counter/widgets/counter_controls.h"
#include "screens/counter/widgets/counter_search_screen.h"
#include "screens/counter/widgets/counter_screen_parts.h"
#include "screens/counter/widgets/saved_carts_views.h"
#include "screens/counter/counter_screen_rules.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/responsive_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Being a namespace-scope constant, it is constructed during static initialisation, before any
// page exists. The lambda builds nothing until it is called, and it ignores the route because the
// counter takes no arguments from it.
const PageRegistration kCounterPage(QStringLiteral("CounterScreen"),
                                    [](const PageRoute&, QWidget* parent) -> QWidget* {
                                      return buildCounterScreen(parent);
                                    });

QWidget* counterPhoneLine(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorsConfig::dynamicBorder().name()));
  return line;
}

}  // namespace

// Finds the controller in the locator or creates it there on first use. The locator takes
// ownership through the `unique_ptr`, so callers get a borrowed pointer and must not delete it. A
// second visit to the counter finds the same object with its state as long as the locator still
// holds it.
CounterController* counterControllerForScreen() {
  Locator& locator = Locator::instance();
  if (CounterController* existing = locator.find<CounterController>()) return existing;
  return &locator.put<CounterController>(std::make_unique<CounterController>());
}

// Accepts null, in which case only the navigation happens. The search is reset first because the
// controller may stay in the locator after the page is gone, and its search would otherwise still
// be there at the next visit. When there is nothing to pop back to, the dashboard is opened
// instead.
void exitCounter(CounterController* controller) {
  if (controller) controller->resetSearchOnExit();
  AppNavigation* navigation = AppNavigation::instance();
  if (!navigation) return;
  if (navigation->canPop()) navigation->pop();
  else navigation->go(QStringLiteral("/dashboard"));
}

// --- phone page ---

CounterPhoneScreen::CounterPhoneScreen(CounterController* controller, std::function<void()> onExit, QWidget* parent)
    : QWidget(parent), _controller(controller), _onExit(std::move(onExit)) {
  setObjectName(QStringLiteral("counter_screen_phone"));
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("counter_phone_app_bar"));
  bar->setFixedHeight(barHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 3, 4, 3);
  row->setSpacing(8);
  // Calling an empty `std::function` throws, so the callback is tested before use.
  row->addWidget(new AppCloseButton([this] { if (_onExit) _onExit(); }, primary, bar));
  counterBarIconsFollowTheme(bar);

  // The search field: a button that opens the search page; its clear mark takes its own taps.
  _searchField = new QToolButton(bar);
  _searchField->setObjectName(QStringLiteral("counter_search_field"));
  _searchField->setAccessibleName(QStringLiteral("Search products"));
  _searchField->setFixedHeight(40);
  _searchField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _searchField->setCursor(Qt::PointingHandCursor);
  _searchField->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:14px;background:%1;}")
                                  .arg(ColorsConfig::dynamicSurface().darker(104).name()));
  auto* fieldRow = new QHBoxLayout(_searchField);
  fieldRow->setContentsMargins(12, 0, 4, 0);
  auto* icon = new AppIconView(AppIcon::search, 20, _searchField);
  // The icon and the text label lie on top of the button and would take the press themselves;
  // letting mouse events through makes the whole field clickable. The clear button does not get
  // this attribute.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  fieldRow->addWidget(icon);
  _searchText = new QLabel(_searchField);
  _searchText->setObjectName(QStringLiteral("counter_search_field_text"));
  _searchText->setAttribute(Qt::WA_TransparentForMouseEvents);
  fieldRow->addWidget(_searchText, 1);
  _clearSearch = new QToolButton(_searchField);
  _clearSearch->setObjectName(QStringLiteral("counter_search_clear"));
  _clearSearch->setAccessibleName(QStringLiteral("Clear search"));
  _clearSearch->setAutoRaise(true);
  _clearSearch->setIcon(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()));
  fieldRow->addWidget(_clearSearch);
  // Only the controller is told. The field's text is redrawn by `_refreshSearchField` through the
  // `searchStateChanged` connection below.
  connect(_clearSearch, &QToolButton::clicked, this, [this] {
    if (_controller) _controller->clearSearch();
  });
  // `_openSearch` is a coroutine and a click handler cannot await it, so the task is handed to
  // `runDetached`.
  connect(_searchField, &QToolButton::clicked, this, [this] { runDetached(_openSearch(), QStringLiteral("counter search")); });
  row->addWidget(_searchField, 1);

  // The separator and the source buttons share one slot, so hiding the slot in `_refresh` leaves
  // no stray line in the bar.
  _sourceGroupSlot = new QWidget(bar);
  _sourceGroupSlot->setObjectName(QStringLiteral("counter_source_group_slot"));
  auto* groupRow = new QHBoxLayout(_sourceGroupSlot);
  groupRow->setContentsMargins(0, 0, 0, 0);
  auto* separator = new QWidget(_sourceGroupSlot);
  separator->setFixedSize(1, 20);
  separator->setStyleSheet(QStringLiteral("background:%1;").arg(ColorsConfig::dynamicBorder().name()));
  groupRow->addWidget(separator);
  // Icons only while the screen's shortest side is under 600.
  const QSize screenSize = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
  // The compact choice is made once, at construction, from the screen's size and not the window's,
  // so resizing the window does not change it.
  groupRow->addWidget(new CounterSourceButtonGroup(controller, counterSourceGroupCompact(screenSize), _sourceGroupSlot));
  _sourceGroupSlot->hide();
  row->addWidget(_sourceGroupSlot);

  _savedCarts = new CounterBadgeButton(AppIcon::tray, primary, bar);
  _savedCarts->setObjectName(QStringLiteral("counter_saved_carts_button"));
  _savedCarts->setToolTip(QStringLiteral("Saved carts"));
  _savedCarts->setAccessibleName(QStringLiteral("Saved carts"));
  connect(_savedCarts, &QToolButton::clicked, this,
          [this] { runDetached(SavedCartsSheet::show(this), QStringLiteral("saved carts")); });
  row->addWidget(_savedCarts);
  _cartButton = new CounterCartButton(primary, bar);
  _cartButton->setObjectName(QStringLiteral("counter_cart_button"));
  _cartButton->setAccessibleName(QStringLiteral("Cart"));
  _cartButton->setToolTip(QStringLiteral("Cart"));
  // The member is read at the time of the click, so it works although it is assigned further down,
  // and a later replacement takes effect.
  connect(_cartButton, &QToolButton::clicked, this, [this] { if (_openCartDrawer) _openCartDrawer(); });
  row->addWidget(_cartButton);
  page->addWidget(bar);

  _topFilterBar = new QWidget(this);
  _topFilterBar->setObjectName(QStringLiteral("counter_top_filter_bar"));
  _topFilterBar->setFixedHeight(barHeight);
  auto* topRow = new QVBoxLayout(_topFilterBar);
  topRow->setContentsMargins(0, 0, 0, 0);
  topRow->setSpacing(0);
  _sourceTabs = new CounterChipBar(CounterChipBar::Kind::source, controller, _topFilterBar);
  _topCategories = new CounterChipBar(CounterChipBar::Kind::topCategory, controller, _topFilterBar);
  // Both chip bars have the same stretch, but `_refresh` shows at most one of them, which then
  // gets all the height above the line.
  topRow->addWidget(_sourceTabs, 1);
  topRow->addWidget(_topCategories, 1);
  topRow->addWidget(counterPhoneLine(_topFilterBar));
  page->addWidget(_topFilterBar);

  _alert = new BootstrapAlert(QStringLiteral("POS is disabled for this branch. Checkout is unavailable."),
                              BootstrapAlertType::danger, this);
  _alert->setObjectName(QStringLiteral("counter_pos_disabled_alert"));
  page->addWidget(_alert);

  auto* body = new QHBoxLayout();
  body->setContentsMargins(0, 0, 0, 0);
  auto* catalogHolder = new QWidget(this);
  catalogHolder->setObjectName(QStringLiteral("counter_catalog_slot"));
  _catalogSlot = new QStackedLayout(catalogHolder);
  _catalogStandIn = new QLabel(catalogHolder);
  _catalogStandIn->setObjectName(QStringLiteral("counter_catalog_stand_in"));
  _catalogStandIn->setAlignment(Qt::AlignCenter);
  _catalogSlot->addWidget(_catalogStandIn);
  auto* grid = new CounterCatalogGrid(controller, CounterTileLayout::card, catalogHolder);
  grid->setObjectName(QStringLiteral("counter_catalog"));
  grid->setTouchPicker(true);
  grid->setCartTarget([this]() -> QWidget* { return _cartButton; });
  _catalogSlot->addWidget(grid);
  _catalogSlot->setCurrentWidget(grid);
  body->addWidget(catalogHolder, 1);
  _rail = new AlphabetRail(this);
  _rail->setObjectName(QStringLiteral("counter_alphabet_rail"));
  counterRailFollowsTheme(_rail);
  // This callback is a plain function without a receiver object, so Qt does not drop it when the
  // controller is destroyed. The `QPointer` turns null instead, and the tap then does nothing.
  QPointer<CounterController> counter(controller);
  _rail->setOnSelect([counter](const QString& letter) {
    if (counter) counter->selectLetter(letter);
  });
  body->addWidget(_rail);
  page->addLayout(body, 1);

  _bottomFilterBar = new QWidget(this);
  _bottomFilterBar->setObjectName(QStringLiteral("counter_bottom_filter_bar"));
  auto* bottom = new QVBoxLayout(_bottomFilterBar);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->setSpacing(0);
  bottom->addWidget(counterPhoneLine(_bottomFilterBar));
  _bottomCategories = new CounterChipBar(CounterChipBar::Kind::bottomCategory, controller, _bottomFilterBar);
  _brands = new CounterChipBar(CounterChipBar::Kind::brand, controller, _bottomFilterBar);
  bottom->addWidget(_bottomCategories);
  bottom->addWidget(_brands);
  page->addWidget(_bottomFilterBar);

  // Settings and filter changes can alter which bars are shown, so they run the full `_refresh`;
  // the other signals update just the part they concern. With `this` as receiver, the connections
  // end with the page even when the controller lives on. They are made after all the widgets
  // exist, because the slots use the widgets without null checks.
  connect(controller, &CounterController::settingsChanged, this, &CounterPhoneScreen::_refresh);
  connect(controller, &CounterController::catalogFiltersChanged, this, &CounterPhoneScreen::_refresh);
  connect(controller, &CounterController::catalogChanged, this, &CounterPhoneScreen::_refreshCatalog);
  connect(controller, &CounterController::searchStateChanged, this, &CounterPhoneScreen::_refreshSearchField);
  connect(controller, &CounterController::cartCountChanged, this, &CounterPhoneScreen::_refreshCounts);
  connect(controller, &CounterController::savedCartsChanged, this, &CounterPhoneScreen::_refreshCounts);
  connect(controller, &CounterController::cartBumpChanged, _cartButton, &CounterCartButton::bump);
  // The search page and the cart sheet are opened through function members, so what they open can
  // be exchanged without touching the buttons.
  _openSearchPage = &CounterSearchScreen::open;
  _openCartDrawer = [this] {
    if (_controller) CounterCartSheet::open(this, _controller);
  };
  // Signals report only later changes, so the present state is read once here. `_refresh` does not
  // cover the badges, hence the second call.
  _refresh();
  _refreshCounts();
}

// Puts `view` on top in the catalogue slot. Adding it to the layout gives it the slot's widget as
// parent, which then owns it. The grid is not removed; it stays in the stack, hidden.
void CounterPhoneScreen::setCatalogView(QWidget* view) {
  _catalogSlot->addWidget(view);
  _catalogSlot->setCurrentWidget(view);
}

QString CounterPhoneScreen::searchFieldText() const { return _searchText->text(); }

// The namespace is spelled out because the member of the same name would otherwise hide the free
// function. `_refresh` only tests the result against 0 to show or hide the bar; the bar's drawn
// height is the fixed `barHeight`.
int CounterPhoneScreen::topFilterBarHeight() const {
  if (!_controller) return 0;
  return counter_screen::topFilterBarHeight(_controller->showClassificationChips(), !_controller->sourceTabs().isEmpty(),
                                            _controller->showCategoryChips());
}

QCoro::Task<void> CounterPhoneScreen::_openSearch() {
  QPointer<CounterPhoneScreen> self{this};
  if (!_openSearchPage) co_return;
  // The page can be destroyed while the search page is open, for instance when the counter is
  // closed. After this line `this` may dangle, so everything goes through `self`, which lives in
  // the coroutine's own frame.
  const std::optional<QString> keyword = co_await _openSearchPage(this);
  if (!self || !self->_controller) co_return;
  // The search page may have changed the history.
  self->_controller->_loadSearchHistory();
  // No value means that nothing was submitted, and the current search stays. An empty keyword is
  // still a value and is submitted.
  if (keyword) self->_controller->submitSearch(*keyword);
}

// Sets the visibility of every optional part from the controller's present state, so it can be run
// at any time and as often as needed. It ends with the search field and the catalogue text, which
// depend on the same settings and filters.
void CounterPhoneScreen::_refresh() {
  if (!_controller) return;
  const CounterController& c = *_controller;
  const bool classification = c.showClassificationChips();
  _topFilterBar->setVisible(topFilterBarHeight() > 0);
  _sourceTabs->setVisible(classification);
  // Classification tabs win over categories: when both are enabled, only the tabs appear in the
  // top bar.
  _topCategories->setVisible(!classification && c.showCategoryChips());
  _bottomFilterBar->setVisible(c.showBottomFilterChips());
  _bottomCategories->setVisible(c.showBottomCategoryChips());
  // The bottom bar has the same kind of rule: brands appear only while the bottom categories do
  // not.
  _brands->setVisible(!c.showBottomCategoryChips() && c.showBrandChips());
  _rail->setVisible(c.settings().showAlphabetFilters);
  _alert->setVisible(c.isPosDisabled());
  _savedCarts->setVisible(c.saveCartsEnabled());
  _sourceGroupSlot->setVisible(c.showSourceButtonGroup());
  _refreshSearchField();
  _refreshCatalog();
}

// Shows the first that applies: the typed text, the selected letter, the hint. Text of blanks
// counts as none, so blanks with the letter B give "Letter: B" in the muted colour.
void CounterPhoneScreen::_refreshSearchField() {
  if (!_controller) return;
  const CounterController& c = *_controller;
  const QString text = c.searchText().trimmed();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  if (!text.isEmpty()) {
    _searchText->setText(text);
    _searchText->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::dynamicTextPrimary().name()));
  } else {
    _searchText->setText(c.selectedLetter() ? QStringLiteral("Letter: ") + *c.selectedLetter() : c.searchHint());
    _searchText->setStyleSheet(QStringLiteral("color:%1;").arg(muted.name()));
  }
  // A selected letter filters without any text, so it needs the clear mark as well.
  _clearSearch->setVisible(!text.isEmpty() || c.selectedLetter().has_value());
  // The rail is updated even when there is no letter, which removes the mark of an earlier one.
  _rail->setCurrentLetter(c.selectedLetter());
}

// Touches just the two badges, so a change in the cart does not run through the filter bars and
// the catalogue again.
void CounterPhoneScreen::_refreshCounts() {
  if (!_controller) return;
  _cartButton->setCount(_controller->cartCount());
  _savedCarts->setCount(_controller->heldCartCount());
}

void CounterPhoneScreen::_refreshCatalog() {
  if (!_controller) return;
  const CounterController& c = *_controller;
  const qint64 count = c.isPlansSource() ? c.membershipPlans().size() : c.products().size();
  const std::optional<QString>& error = c.isPlansSource() ? c.planList().errorMessage() : c.productList().errorMessage();
  // The order matters. Loading hides everything else, and an error is shown only when there is
  // nothing in the list: after a failed reload with 12 products still held, the text is "12
  // products".
  if (c.isLoading()) _catalogStandIn->setText(QStringLiteral("Loading…"));
  else if (count == 0 && error) _catalogStandIn->setText(*error);
  else if (count == 0) _catalogStandIn->setText(c.emptyResultsMessage());
  else _catalogStandIn->setText(QStringLiteral("%1 %2").arg(count).arg(c.isPlansSource() ? "plans" : "products"));
}

void CounterPhoneScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The exchange returns the old flag and sets it in one step, so only the first show gets past
  // this line. Coming back to the page later leaves the focus where it is.
  if (std::exchange(_focusedOnOpen, true)) return;
  // The keyboard starts on the search field (Enter or Space opens the search page).
  QPointer<CounterPhoneScreen> self(this);
  // The work waits for the event loop, so that the show is finished before focus and visibility
  // are examined.
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->_searchField->isVisible()) return;
    const QWidget* focused = QApplication::focusWidget();
    // Focus is left alone when a visible widget of the same window outside this page has it. Focus
    // on a widget inside the page does move to the search field.
    if (focused && focused->isVisible() && focused->window() == self->window() && !self->isAncestorOf(focused)) return;
    self->_searchField->setFocus(Qt::OtherFocusReason);
  });
}

// --- the page ---

QWidget* buildCounterScreen(QWidget* parent) {
  // Both layouts get the same controller, so a switch between phone and desktop keeps the cart and
  // the search.
  CounterController* controller = counterControllerForScreen();
  QPointer<CounterController> counter(controller);
  // The guarded pointer becomes null if the controller is gone; `exitCounter` accepts that and
  // still leaves the page.
  auto onExit = [counter] { exitCounter(counter); };
  // The host gets two builders and not two finished widgets. They may run later than this
  // function, so each one checks the controller again and returns an empty widget if it no longer
  // exists.
  auto* host = new ResponsiveHost(
      [counter, onExit]() -> QWidget* { return counter ? new CounterPhoneScreen(counter, onExit) : new QWidget(); },
      [counter, onExit]() -> QWidget* { return counter ? new CounterScreenDesktop(counter, onExit) : new QWidget(); });
  host->setObjectName(QStringLiteral("counter_responsive_host"));
  auto* page = new ZelkaPanelHost(host, parent);
  page->setObjectName(QStringLiteral("counter_page"));
  // After the first frame: the start-up load (a run already going is joined).
  QPointer<QWidget> view(page);
  // With `page` as context, the call is dropped if the page is destroyed first. The load gets the
  // page as a guarded pointer because it may outlast it.
  QTimer::singleShot(0, page, [counter, view] {
    if (counter && view) runDetached(counter->init(QPointer<QObject>(view.data())), QStringLiteral("counter start-up"));
  });
  return page;
}

// `findChild` searches all levels, so the host is found although the panel host wraps it. The text
// must equal the object name set in `buildCounterScreen`; a page without such a child gives null.
ResponsiveHost* counterScreenHost(QWidget* page) {
  return page ? page->findChild<ResponsiveHost*>(QStringLiteral("counter_responsive_host")) : nullptr;
}

}  // namespace tavoro
