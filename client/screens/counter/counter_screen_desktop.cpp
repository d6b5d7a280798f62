/*
 * Builds the desktop page of the counter over a controller it is handed: a top bar, the POS alert,
 * a catalogue column and a resizable cart panel. The constructor creates the widgets once and
 * wires them to the controller's signals; after that `_applyLayout` shows, hides and sizes them
 * from the page size and the controller's settings. A catalogue overlay covers the column with
 * product details or the variant picker in the wide layout, and is suspended in the narrow one.
 * Controller changes come back through the `_refresh…` methods, which read the controller afresh
 * and keep no copy of its data.
 */
#include "screens/counter/counter_screen_desktop.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "app/storage/preferences.h"
#include "locator.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/widgets/counter_cart_panels.h"
#include "screens/counter/widgets/counter_catalog_tiles.h"
#include "screens/counter/widgets/counter_controls.h"
#include "screens/counter/widgets/counter_search_box.h"
#include "screens/counter/widgets/counter_search_suggestions_panel.h"
#include "screens/counter/widgets/counter_screen_parts.h"
#include "screens/counter/widgets/counter_variant_picker.h"
#include "screens/counter/widgets/saved_carts_views.h"
#include "screens/counter/counter_screen_rules.h"
#include "screens/counter/counter_tile_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/buttons/view_toggle_button.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "screens/counter/widgets/product_details_dialog.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"
#include "widgets/shared/fly_to_cart.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"

#include <QApplication>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Read once, in the constructor; `setGridView` writes it only when the choice really changes.
const QString kCounterGridViewKey = QStringLiteral("counter_is_grid_view");

// The theme colour swatch: a 24 px circle of the current primary colour.
class CounterThemeSwatch : public QToolButton {
 public:
  explicit CounterThemeSwatch(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("counter_theme_color"));
    setToolTip(QStringLiteral("Theme color"));
    setAccessibleName(QStringLiteral("Theme color"));
    setCursor(Qt::PointingHandCursor);
    // The button is larger than the circle it paints: 32 px less 24 px leaves 4 px on each side as
    // extra press area.
    setFixedSize(32, 32);
    setAutoRaise(true);
  }

 protected:
  // Replaces the tool button's own painting, so no hover or pressed look is drawn. Both colours
  // are read at paint time, so a repaint is enough to follow a theme change.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    p.setBrush(ColorsConfig::dynamicPrimary());
    QRectF circle(0, 0, 24, 24);
    circle.moveCenter(QRectF(rect()).center());
    p.drawEllipse(circle);
  }
};

// The border colour is put into the style sheet once, when the line is built.
QWidget* counterDeskDivider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorsConfig::dynamicBorder().name()));
  return line;
}

// The refresh action's run; a free coroutine so that nothing it needs dies at a suspension.
QCoro::Task<void> refreshCounterCatalog(QPointer<CounterController> counter) {
  // The pointer comes in by value, so the coroutine frame owns its copy. It is tested before the
  // call, and nothing of the controller is read after the await.
  if (counter) co_await counter->refresh();
}

// A slot's stand-in until the widget that belongs there is set.
QLabel* counterDeskStandIn(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  return label;
}

}  // namespace

// --- catalogue overlay ---

CounterCatalogOverlay::CounterCatalogOverlay(QWidget* column) : QWidget(column) {
  // Two filters are needed: the one on the column reports its resizes, since no layout manages the
  // overlay, and the one on the application sees mouse presses outside the column, which would
  // never reach this widget.
  setObjectName(QStringLiteral("counter_catalog_overlay"));
  setFocusPolicy(Qt::StrongFocus);
  hide();
  column->installEventFilter(this);
  qApp->installEventFilter(this);
}

// Takes over `content` by reparenting it; the next `open` or `close` deletes it, so callers pass a
// new widget each time. Replacing content this way does not emit `closed`. While suspended, the
// content is only stored, and `setSuspended(false)` brings it up later.
void CounterCatalogOverlay::open(QWidget* content) {
  if (_content) _content->deleteLater();
  _content = content;
  content->setParent(this);
  // Reparenting hides a widget, so it must be shown again explicitly; it appears on screen only
  // once the overlay itself is visible.
  content->show();
  if (!_suspended) {
    _place();
    show();
    raise();
    // Focus is taken only when no widget has it, so that Escape reaches `keyPressEvent` without
    // pulling the caret out of a field in use.
    if (!QApplication::focusWidget()) setFocus(Qt::OtherFocusReason);
  }
}

void CounterCatalogOverlay::close() {
  // Without content there is nothing to announce, so repeated calls emit `closed` only once for
  // the content that was open.
  if (!_content) return;
  _content->hide();
  // Deletion is deferred because `close` is also called from the content's own close callback,
  // while that widget's code is still running.
  _content->deleteLater();
  _content = nullptr;
  hide();
  emit closed();
}

void CounterCatalogOverlay::setSuspended(bool suspended) {
  // Suspending hides the content but does not drop it: a picker open in the wide layout is back
  // when the page becomes wide again.
  _suspended = suspended;
  setVisible(!suspended && _content);
  if (isVisible()) _place();
}

// Fills the column with the scrim and centres the content inside the inset. For example, a size
// hint of 500 × 900 in a room of 800 × 600 becomes 500 × 600, with 150 px free on the left and
// right.
void CounterCatalogOverlay::_place() {
  if (!parentWidget()) return;
  setGeometry(parentWidget()->rect());
  if (!_content) return;
  const QRect room = rect().adjusted(inset, inset, -inset, -inset);
  // The last step turns negative sizes into zero; they occur when the widget has no valid size
  // hint or the column is smaller than the two insets.
  QSize size = _content->sizeHint().boundedTo(room.size()).expandedTo(QSize(0, 0));
  // Content with wrapping text needs a height that fits the width it really got, not the one in
  // its hint; it is still capped at the room.
  if (_content->hasHeightForWidth()) size.setHeight(std::min(room.height(), _content->heightForWidth(size.width())));
  QRect placed(QPoint(), size);
  placed.moveCenter(room.center());
  _content->setGeometry(placed);
}

bool CounterCatalogOverlay::eventFilter(QObject* watched, QEvent* event) {
  // A hidden overlay is not placed here; `open` and `setSuspended` place it when it is shown.
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) _place();
  if (!_content || !isVisible()) return false;
  // The application filter also sees events sent to objects that are not widgets, such as the
  // native window, so the type is checked before the cast.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // Presses in other windows, such as a menu or a separate dialog, leave the overlay open.
    if (widget->window() != window()) return false;
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // The test goes by screen position, not by parentage, so a press on a child of the content
    // counts as inside.
    const QRect contentRect(_content->mapToGlobal(QPoint(0, 0)), _content->size());
    // Outside the content: close, and let the press go on to what it hit (the scrim swallows it).
    if (!contentRect.contains(global)) {
      close();
      return widget == this;
    }
  }
  // Everything else passes on unfiltered; only a press on the scrim itself is consumed.
  return false;
}

// Escape arrives here when the overlay has the focus, or when a focused child of it ignores the
// key and Qt passes it up to the parent.
void CounterCatalogOverlay::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CounterCatalogOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // 0.45 × 255 is 114.75, rounded to an alpha of 115: the catalogue stays visible under a dimming
  // layer.
  p.fillRect(rect(), QColor(0, 0, 0, qRound(0.45 * 255)));
}

// --- page ---

CounterScreenDesktop::CounterScreenDesktop(CounterController* controller, std::function<void()> onExit,
                                           QWidget* parent)
    : QWidget(parent), _controller(controller), _onExit(std::move(onExit)) {
  setObjectName(QStringLiteral("counter_screen_desktop"));
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  // Top bar.
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("counter_top_bar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  // `_onExit` is tested at the press, so a page built without an exit callback simply ignores the
  // button.
  row->addWidget(new AppCloseButton([this] { if (_onExit) _onExit(); }, primary, bar));
  counterBarIconsFollowTheme(bar);
  _searchSlot = new QWidget(bar);
  _searchSlot->setObjectName(QStringLiteral("counter_search_slot"));
  // The slot must have this stacked layout before `setSearchBox` runs, because that method casts
  // the slot's layout without checking it.
  auto* searchLayout = new QStackedLayout(_searchSlot);
  searchLayout->addWidget(counterDeskStandIn(QStringLiteral("counter_search_stand_in"),
                                             QStringLiteral("Search box"), _searchSlot));
  _searchSlot->setFixedHeight(40);
  row->addWidget(_searchSlot);
  _searchBox = new CounterSearchBox(controller, _searchSlot);
  _searchBox->setObjectName(QStringLiteral("counter_search_box"));
  _searchBox->setCornerRadius(14);
  // Box and menu are linked both ways: a choice in the menu goes to the box, and a mode change in
  // the box, whatever its cause, comes back to the menu through the signal.
  auto* modeMenu = new CounterInputModeMenu(_searchBox->inputMode(), ColorsConfig::dynamicTextSecondary(),
                                            [this](CounterInputMode mode) { _searchBox->chooseInputMode(mode); });
  connect(_searchBox, &CounterSearchBox::inputModeChanged, modeMenu, &CounterInputModeMenu::setMode);
  _searchBox->setModeControl(modeMenu);
  _searchBox->setTrailingControl(new CounterSourceButtonGroup(controller, false));
  // `flyToCartFrom` takes over the new thumbnail, including when no flight can be made.
  connect(_searchBox, &CounterSearchBox::scannedItemAdded, this, [this](QRect source) {
    flyToCartFrom(source, new ProductThumbnail(std::nullopt, QString(), QVariant(), std::nullopt, 14));
  });
  setSearchBox(_searchBox);
  _cartButton = new CounterCartButton(primary, bar);
  _cartButton->setObjectName(QStringLiteral("counter_cart_button"));
  _cartButton->setToolTip(QStringLiteral("Cart"));
  _cartButton->setAccessibleName(QStringLiteral("Cart"));
  // The drawer callback is assigned further down in this constructor; it is looked up at the
  // press, so the order does not matter.
  connect(_cartButton, &QToolButton::clicked, this, [this] { if (_openCartDrawer) _openCartDrawer(); });
  row->addWidget(_cartButton);
  row->addStretch(1);
  _savedCarts = new CounterBadgeButton(AppIcon::tray, primary, bar);
  _savedCarts->setObjectName(QStringLiteral("counter_saved_carts_button"));
  _savedCarts->setText(QStringLiteral("Saved carts"));
  _savedCarts->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Text, button style and padding are set before the size hint is read below, because the hint
  // has to include them. `_applyLayout` later uses the resulting minimum width to work out the
  // room for the search box.
  _savedCarts->setStyleSheet(QStringLiteral("QToolButton{border:1px solid %1;border-radius:8px;padding:0 12px 0 38px;}")
                                 .arg(ColorsConfig::dynamicBorder().name()));
  _savedCarts->setFixedHeight(40);
  // Its label never gives way to the search box.
  _savedCarts->setMinimumWidth(_savedCarts->sizeHint().width());
  connect(_savedCarts, &QToolButton::clicked, this, &CounterScreenDesktop::_openSavedCarts);
  row->addWidget(_savedCarts);
  _swatch = new CounterThemeSwatch(bar);
  connect(static_cast<QToolButton*>(_swatch), &QToolButton::clicked, this, &CounterScreenDesktop::_openThemeColorPicker);
  row->addWidget(_swatch);
  auto* toggle = new QToolButton(bar);
  toggle->setObjectName(QStringLiteral("counter_theme_toggle"));
  toggle->setAccessibleName(QStringLiteral("Toggle dark mode"));
  toggle->setAutoRaise(true);
  // Icon and tooltip name the theme a press leads to, not the current one: in dark mode the button
  // shows the light icon. With no theme service it counts as light.
  auto syncToggle = [toggle, primary] {
    const bool dark = ThemeService::to() && ThemeService::to()->isDarkMode();
    toggle->setIcon(AppIcons::icon(dark ? AppIcon::lightMode : AppIcon::darkMode, primary));
    toggle->setToolTip(dark ? QStringLiteral("Light theme") : QStringLiteral("Dark theme"));
  };
  syncToggle();
  connect(toggle, &QToolButton::clicked, this, [] {
    if (ThemeService* theme = ThemeService::to()) theme->toggleTheme();
  });
  // The toggle is the connection's context, so the lambda that holds its raw pointer is
  // disconnected when the toggle is destroyed.
  if (ThemeService* theme = ThemeService::to()) connect(theme, &ThemeService::isDarkModeChanged, toggle, syncToggle);
  _themeToggle = toggle;
  row->addWidget(toggle);
  _clock = new CounterClockWidget(primary, bar);
  kit::onThemeChange(_clock, [clock = _clock] { clock->setColor(ColorsConfig::dynamicPrimary()); });
  row->addWidget(_clock);
  _cashier = new CounterCashierBlock(bar);
  row->addWidget(_cashier);
  // Guarded copy for the callbacks below, which may run after the controller is gone.
  QPointer<CounterController> counter(controller);
  row->addWidget(new AppRefreshAction([counter] { return refreshCounterCatalog(counter); }, primary, bar));
  row->addWidget(new AppZelkaButton(primary, bar));
  page->addWidget(bar);
  page->addWidget(counterDeskDivider(this));

  _alert = new BootstrapAlert(QStringLiteral("POS is disabled for this branch. Checkout is unavailable."),
                              BootstrapAlertType::danger, this);
  // Its visibility is decided in `_applyLayout`, from the controller's POS state.
  _alert->setObjectName(QStringLiteral("counter_pos_disabled_alert"));
  page->addWidget(_alert);

  // Body: the catalogue column and the cart panel.
  auto* body = new QHBoxLayout();
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  _column = new QWidget(this);
  _column->setObjectName(QStringLiteral("counter_catalog_column"));
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Runs twice, for the header and for the summary row. Both pairs are added to the same lists, so
  // `setGridView` keeps them in step while `_applyLayout` shows at most one of them. The state
  // given here is provisional: the stored choice is loaded near the end of the constructor.
  auto makeToggles = [this, primary](QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(4);
    const QColor muted = ColorsConfig::dynamicTextSecondary();
    auto* list = new ViewToggleButton(AppIcon::listView, !_isGridView, primary, muted, [this] { setGridView(false); }, box);
    auto* grid = new ViewToggleButton(AppIcon::gridView, _isGridView, primary, muted, [this] { setGridView(true); }, box);
    list->setObjectName(QStringLiteral("counter_list_toggle"));
    grid->setObjectName(QStringLiteral("counter_grid_toggle"));
    _listToggles << list;
    _gridToggles << grid;
    nameViewToggles();
    l->addWidget(list);
    l->addWidget(grid);
    return box;
  };

  auto* header = new QWidget(_column);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  // The two bars share the row with equal stretch, but `_applyLayout` never shows both, so the
  // visible one gets all the width beside the toggles.
  _sourceTabs = new CounterChipBar(CounterChipBar::Kind::source, controller, header);
  _topCategories = new CounterChipBar(CounterChipBar::Kind::topCategory, controller, header);
  headerRow->addWidget(_sourceTabs, 1);
  headerRow->addWidget(_topCategories, 1);
  _headerToggles = makeToggles(header);
  headerRow->addWidget(_headerToggles);
  column->addWidget(header);

  _summaryRow = new QWidget(_column);
  _summaryRow->setFixedHeight(40);
  auto* summaryRow = new QHBoxLayout(_summaryRow);
  summaryRow->setContentsMargins(12, 0, 0, 0);
  _summary = new QLabel(_summaryRow);
  _summary->setObjectName(QStringLiteral("counter_summary"));
  QFont sf = _summary->font();
  sf.setPixelSize(12);
  _summary->setFont(sf);
  summaryRow->addWidget(_summary, 1);
  _summaryToggles = makeToggles(_summaryRow);
  summaryRow->addWidget(_summaryToggles);
  column->addWidget(_summaryRow);

  auto* catalogRow = new QHBoxLayout();
  catalogRow->setContentsMargins(0, 0, 0, 0);
  auto* catalogHolder = new QWidget(_column);
  catalogHolder->setObjectName(QStringLiteral("counter_catalog_slot"));
  _catalogSlot = new QStackedLayout(catalogHolder);
  _catalogStandIn = counterDeskStandIn(QStringLiteral("counter_catalog_stand_in"), QString(), catalogHolder);
  _catalogSlot->addWidget(_catalogStandIn);
  _grid = new CounterCatalogGrid(controller, CounterTileLayout::card, catalogHolder);
  _grid->setObjectName(QStringLiteral("counter_catalog"));
  // The target is asked for at the moment of use, because it changes with the layout: the top bar
  // button when narrow, the panel's icon when wide.
  _grid->setCartTarget([this] { return _cartIconTarget(); });
  _grid->setPickerOpener([this](const Product& product) { _openVariantPicker(product); });
  // The result tells the grid whether the page took care of the details.
  _grid->setDetailsOpener([this](const Product& product) { return _openCatalogProductDetails(product); });
  _catalogSlot->addWidget(_grid);
  _catalogSlot->setCurrentWidget(_grid);
  catalogRow->addWidget(catalogHolder, 1);
  _rail = new AlphabetRail(_column);
  _rail->setObjectName(QStringLiteral("counter_alphabet_rail"));
  counterRailFollowsTheme(_rail);
  // The letter goes only to the controller; the rail's marked letter is updated by the
  // `searchStateChanged` connection below, which also covers changes made elsewhere.
  _rail->setOnSelect([counter](const QString& letter) {
    if (counter) counter->selectLetter(letter);
  });
  catalogRow->addWidget(_rail);
  column->addLayout(catalogRow, 1);

  _bottomCategories = new CounterChipBar(CounterChipBar::Kind::bottomCategory, controller, _column);
  _brands = new CounterChipBar(CounterChipBar::Kind::brand, controller, _column);
  column->addWidget(_bottomCategories);
  column->addWidget(_brands);
  body->addWidget(_column, 1);

  // A child of the column but in no layout, so it can lie over the catalogue. It has to exist
  // before the first `_applyLayout`, which suspends or resumes it.
  _overlay = new CounterCatalogOverlay(_column);
  CounterSearchBoxHooks hooks;
  // Content held by a suspended overlay does not count as open, since the cashier cannot see it.
  hooks.catalogOverlayOpen = [this] { return _overlay->isOpen() && _overlay->isVisible(); };
  hooks.closeCatalogOverlay = [this] { _overlay->close(); };
  _searchBox->setHooks(std::move(hooks));
  _openCartDrawer = [this] {
    if (_controller) CounterCartSheet::open(this, _controller);
  };

  _cartPanelSlot = new QWidget(this);
  _cartPanelSlot->setObjectName(QStringLiteral("counter_cart_panel_slot"));
  auto* cartLayout = new QHBoxLayout(_cartPanelSlot);
  cartLayout->setContentsMargins(0, 0, 0, 0);
  cartLayout->setSpacing(0);
  _cartWidth = new CounterCartPanelWidth(this);
  // The handle gets a function rather than a number, so it can ask for the page's current width
  // after the window is resized.
  cartLayout->addWidget(_cartWidth->buildResizeHandle([this] { return double(width()); }, _cartPanelSlot));
  auto* panel = new CounterInlineCartPanel(controller, _cartPanelSlot);
  panel->setObjectName(QStringLiteral("counter_inline_cart_panel"));
  cartLayout->addWidget(panel, 1);
  // Kept as the second candidate for the cart target; in the wide layout the top bar button is
  // hidden and this icon is used.
  _inlineCartIcon = panel->cartIcon();
  auto applyCartWidth = [this] { _cartPanelSlot->setFixedWidth(qRound(_cartWidth->width())); };
  connect(_cartWidth, &CounterCartPanelWidth::widthChanged, this, applyCartWidth);
  // The width signal is connected before loading, and the width is then applied once directly, so
  // the slot gets its size whether or not loading emits a change.
  _cartWidth->load();
  applyCartWidth();
  body->addWidget(_cartPanelSlot);
  page->addLayout(body, 1);

  // Settings and filters can make whole rows appear or vanish, so they rerun the layout; a
  // catalogue change needs only the summary.
  connect(controller, &CounterController::settingsChanged, this, &CounterScreenDesktop::_refreshSettings);
  connect(controller, &CounterController::catalogFiltersChanged, this, &CounterScreenDesktop::_refreshSettings);
  connect(controller, &CounterController::catalogChanged, this, &CounterScreenDesktop::_refreshSummary);
  connect(controller, &CounterController::searchStateChanged, this, [this, counter] {
    if (counter) _rail->setCurrentLetter(counter->selectedLetter());
  });
  connect(controller, &CounterController::cartCountChanged, this, &CounterScreenDesktop::_refreshCounts);
  connect(controller, &CounterController::savedCartsChanged, this, &CounterScreenDesktop::_refreshCounts);
  connect(controller, &CounterController::cartBumpChanged, _cartButton, &CounterCartButton::bump);

  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    connect(auth, &AuthState::changed, this, &CounterScreenDesktop::_refreshCashier);
  }
  // A stored grid choice; absent means the list.
  _isGridView = Preferences::flag(kCounterGridViewKey);
  // Nothing is stored here, because the value equals the field just set; the call passes the
  // loaded choice to the toggles and the grid. The page is first measured in the refresh below,
  // which repeats the call with the right `_wide`.
  setGridView(_isGridView);
  _refreshCashier();
  _refreshSettings();
  _refreshCounts();
  _applyLayout();
}

// Keeps the cashier's choice apart from what is drawn: grid tiles need both the choice and a wide
// page. With grid chosen on a narrow page the tiles are cards, the toggles still say grid, and
// widening the page brings the grid back.
void CounterScreenDesktop::setGridView(bool grid) {
  const bool changed = grid != _isGridView;
  _isGridView = grid;
  for (auto* b : _listToggles) b->setSelected(!grid);
  for (auto* b : _gridToggles) b->setSelected(grid);
  nameViewToggles();
  // `_applyLayout` calls this method on every resize with the unchanged value; the check keeps
  // those calls from writing preferences.
  if (changed) Preferences::setFlag(kCounterGridViewKey, grid);
  if (_grid) _grid->setTileLayout(grid && _wide ? CounterTileLayout::grid : CounterTileLayout::card);
}

void CounterScreenDesktop::nameViewToggles() {
  // Each says what a press does; the one of the view shown says so instead.
  for (auto* b : _listToggles)
    b->setAccessibleName(_isGridView ? QStringLiteral("Switch to list view") : QStringLiteral("List view, shown"));
  for (auto* b : _gridToggles)
    b->setAccessibleName(_isGridView ? QStringLiteral("Grid view, shown") : QStringLiteral("Switch to grid view"));
}

QString CounterScreenDesktop::summaryText() const { return _summary->text(); }

// The earlier box stays in the stack, hidden. `_searchBox` still points to the built-in one, so
// the focus on first show is skipped when another box covers it.
void CounterScreenDesktop::setSearchBox(QWidget* box) {
  auto* layout = static_cast<QStackedLayout*>(_searchSlot->layout());
  layout->addWidget(box);
  layout->setCurrentWidget(box);
}

// The built-in grid stays alive behind the new view: it still receives tile layouts, and the
// summary still asks it for its error.
void CounterScreenDesktop::setCatalogView(QWidget* view) {
  _catalogSlot->addWidget(view);
  _catalogSlot->setCurrentWidget(view);
}

// Hides whatever the slot holds, the resize handle included, but keeps it in the layout. The
// built-in panel's cart icon is then hidden too, so in the wide layout there is no fly target and
// additions only bump the cart.
void CounterScreenDesktop::setCartPanel(QWidget* panel) {
  auto* layout = static_cast<QBoxLayout*>(_cartPanelSlot->layout());
  for (int i = 0; i < layout->count(); ++i)
    if (QWidget* w = layout->itemAt(i)->widget()) w->hide();
  layout->addWidget(panel, 1);
}

// The overlay holds one widget at a time: details replace an open picker, and the other way round.
void CounterScreenDesktop::showCatalogProductDetails(QWidget* details) { _overlay->open(details); }
void CounterScreenDesktop::showVariantPicker(QWidget* picker) { _overlay->open(picker); }

// Visibility includes the ancestors, so an icon inside a hidden cart panel is passed over. Null
// means that neither candidate is on screen.
QWidget* CounterScreenDesktop::_cartIconTarget() const {
  for (QWidget* icon : {static_cast<QWidget*>(_cartButton), _inlineCartIcon}) {
    if (icon && icon->isVisible() && icon->width() > 0) return icon;
  }
  return nullptr;
}

// Centre of the icon in global coordinates, or nothing when no cart icon is visible.
std::optional<QPoint> CounterScreenDesktop::cartFlyTarget() const {
  if (QWidget* icon = _cartIconTarget()) return icon->mapToGlobal(icon->rect().center());
  return std::nullopt;
}

void CounterScreenDesktop::_openVariantPicker(const Product& product) {
  if (!_controller) return;
  QPointer<CounterController> counter(_controller);
  CounterVariantPickerHooks hooks;
  // If the controller is gone by the time the picker asks, the product's own variants are used
  // unfiltered.
  hooks.selectableVariants = [counter](const Product& p) {
    return counter ? counter->counterSelectableVariants(p) : p.variants;
  };
  hooks.showStock = [counter] { return counter && counter->showProductQuantityInfo(); };
  hooks.cartButton = [this] { return _cartIconTarget(); };
  // In the narrow layout the overlay is suspended and would show nothing, so the picker opens as a
  // dialog of its own.
  if (!_wide) {
    CounterVariantDialog::open(this, _controller, product, hooks);
    return;
  }
  QPointer<CounterCatalogOverlay> overlay(_overlay);
  // The picker closes through the overlay, which hides it, schedules its deletion and emits
  // `closed`.
  auto* picker = new CounterVariantDialog(product, _controller, true, [overlay] {
    if (overlay) overlay->close();
  }, hooks);
  picker->setObjectName(QStringLiteral("counter_overlay_variant_picker"));
  showVariantPicker(picker);
}

bool CounterScreenDesktop::_openCatalogProductDetails(const Product& product) {
  // The narrow layout has no overlay: the tile opens its own details view.
  if (!_wide || !_controller) return false;
  // Stays empty when nobody is signed in or the user has no role; `counterShowsCostPrice` decides
  // from it whether the cost price is shown.
  QString role;
  if (AuthState* auth = Locator::instance().find<AuthState>()) role = auth->roleName().value_or(QString());
  QPointer<CounterCatalogOverlay> overlay(_overlay);
  auto* details = new ProductDetailsDialog(product, _controller->showWholesalePrice(), counterShowsCostPrice(role),
                                           true, [overlay] {
                                             if (overlay) overlay->close();
                                           });
  details->setObjectName(QStringLiteral("counter_overlay_product_details"));
  showCatalogProductDetails(details);
  return true;
}

// Takes ownership of `thumbnail` on every path. The cart bump happens either way: at once when a
// flight is impossible, otherwise from the callback given to the flight.
void CounterScreenDesktop::flyToCartFrom(const std::optional<QRect>& source, QWidget* thumbnail) {
  QPointer<CounterController> counter(_controller);
  const auto target = cartFlyTarget();
  OverlayHost* overlay = OverlayHost::of(this);
  if (!source || !target || !thumbnail || !overlay) {
    // Deleting null is harmless, so a missing thumbnail can share this branch.
    delete thumbnail;
    if (counter) counter->triggerCartBump();
    return;
  }
  flyToCart(*source, thumbnail, overlay, *target, [counter] {
    if (counter) counter->triggerCartBump();
  });
}

// Whether a dialog or sheet over `screen` holds the keyboard focus (its field keeps it). The
// control of the page the cashier came from ("Go To POS") does not: the counter takes the focus.
static bool focusHeldElsewhere(const QWidget* screen) {
  // Focus in another window, on a hidden widget or within this page does not count as held.
  const QWidget* focused = QApplication::focusWidget();
  if (!focused || !focused->isVisible() || focused->window() != screen->window() || focused == screen ||
      screen->isAncestorOf(focused))
    return false;
  // Walks up from the focused widget; only an `OverlayRoute` among it and its ancestors means that
  // a dialog or sheet of this window has the focus.
  for (const QWidget* widget = focused; widget; widget = widget->parentWidget())
    if (qobject_cast<const OverlayRoute*>(widget)) return true;
  return false;
}

void CounterScreenDesktop::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The exchange sets the flag and returns its old value, so only the first show passes. When the
  // page is shown again after a resize, the focus stays where it is.
  if (std::exchange(_focusedOnOpen, true)) return;
  // The caret waits in the search box: typing, or a scanner's code and Enter, go there at once.
  QPointer<CounterScreenDesktop> self(this);
  // The zero timer waits until the current show has been handled; visibility and focus are checked
  // only then, and the page may have been destroyed meanwhile.
  QTimer::singleShot(0, this, [self] {
    if (self && self->_searchBox && self->_searchBox->isVisible() && !focusHeldElsewhere(self))
      self->_searchBox->focusOnOpen();
  });
}

void CounterScreenDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _applyLayout();
}

// Safe to repeat: it derives everything from the page size and the controller, so resizes and
// settings changes both end here. `_wide` is set even without a controller, because the cashier
// block, the pickers and the tile layout read it.
void CounterScreenDesktop::_applyLayout() {
  const bool wide = counter_screen::isWideLandscapeCanvas(size());
  _wide = wide;
  if (!_controller) return;
  const CounterController& c = *_controller;
  // Wide: clock, cashier, theme controls and the inline cart; narrow: the cart button.
  _swatch->setVisible(wide);
  _themeToggle->setVisible(wide);
  _clock->setVisible(wide);
  // An empty name hides the block instead of leaving a gap in the bar.
  _cashier->setVisible(wide && !_cashier->nameText().isEmpty());
  _cartButton->setVisible(!wide);
  _cartPanelSlot->setVisible(wide);
  // Classification tabs and category chips exclude each other, and a bar without tabs is hidden.
  const bool classification = c.showClassificationChips();
  _sourceTabs->setVisible(classification && _sourceTabs->hasTabs());
  _topCategories->setVisible(!classification && c.showCategoryChips() && _topCategories->hasTabs());
  // The toggles sit in the header beside classification tabs, otherwise in the summary row; a
  // narrow page shows neither pair.
  _headerToggles->setVisible(wide && classification);
  _summaryRow->setVisible(wide && !classification);
  _bottomCategories->setVisible(c.showBottomCategoryChips() && _bottomCategories->hasTabs());
  // The bottom category setting takes precedence over brands, even when its own bar is hidden for
  // lack of tabs.
  _brands->setVisible(!c.showBottomCategoryChips() && c.showBrandChips() && _brands->hasTabs());
  _rail->setVisible(c.settings().showAlphabetFilters);
  _alert->setVisible(c.isPosDisabled());
  _savedCarts->setVisible(c.saveCartsEnabled());
  // Narrow: the search takes what the bar's buttons leave, the "Saved carts" label included.
  const int savedCartsRoom = c.saveCartsEnabled() ? _savedCarts->minimumWidth() + 8 : 0;
  // 620 or 220 px are set aside for the rest of the bar. Narrow example: at a page width of 700
  // with a 140 px "Saved carts" button, 148 more are kept (8 is the row spacing), so the search
  // gets 700 − 368 = 332. At 500 only 132 would remain, and the minimum of 220 applies.
  const int room = std::max(0, width() - (wide ? 620 : 220 + savedCartsRoom));
  _searchSlot->setFixedWidth(wide ? counter_screen::searchBoxWidth(c.showSourceButtonGroup(), room)
                                  : std::max(220, room));
  _overlay->setSuspended(!wide);
  // Same choice, perhaps a new width class: this switches the tiles between grid and card.
  setGridView(_isGridView);
}

void CounterScreenDesktop::_refreshSettings() {
  _applyLayout();
  _refreshSummary();
}

void CounterScreenDesktop::_refreshSummary() {
  if (!_controller) return;
  const CounterController& c = *_controller;
  counter_screen::CatalogSummary summary;
  summary.showCategory = c.showCategoryChips();
  // The check for no selection comes first, so an entry whose id is also none cannot match by
  // accident. If the selected id is not in the list, the name stays empty.
  for (const auto& category : c.categories()) {
    if (!c.selectedCategoryId().isNone() && category.id == c.selectedCategoryId())
      summary.categoryName = category.name.value_or(QString()).trimmed();
  }
  summary.showBrand = c.showBrandChips();
  for (const auto& brand : c.brands()) {
    if (!c.selectedBrandId().isNone() && brand.id == c.selectedBrandId())
      summary.brandName = brand.name.value_or(QString()).trimmed();
  }
  summary.plans = c.isPlansSource();
  // Counts the loaded entries of the current source: membership plans or products.
  summary.count = summary.plans ? c.membershipPlans().size() : c.products().size();
  const std::optional<QString> error = _grid->shownError();
  summary.loadFailed = error.has_value();
  _summary->setText(counter_screen::catalogSummaryText(summary));
  // The stand-in tells what the catalogue would show (only seen without the catalogue view).
  if (c.isLoading()) _catalogStandIn->setText(QStringLiteral("Loading…"));
  else if (error) _catalogStandIn->setText(*error);
  else if (summary.count == 0) _catalogStandIn->setText(c.emptyResultsMessage());
  else _catalogStandIn->setText(QStringLiteral("%1 %2").arg(summary.count).arg(summary.plans ? "plans" : "products"));
}

void CounterScreenDesktop::_refreshCounts() {
  if (!_controller) return;
  _cartButton->setCount(_controller->cartCount());
  _savedCarts->setCount(_controller->heldCartCount());
}

// Runs on every auth change, so signing out clears the block and another sign-in replaces it.
void CounterScreenDesktop::_refreshCashier() {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->user()) {
    _cashier->setCashier({}, {}, {});
  } else {
    const User& user = *auth->user();
    _cashier->setCashier(user.getFullName(), user.username.value_or(QString()), auth->roleName().value_or(QString()));
  }
  // Repeats the rule from `_applyLayout`, because the name can change without a resize. In the
  // constructor `_wide` is not yet measured; the layout pass that follows sets the visibility
  // again.
  _cashier->setVisible(_wide && !_cashier->nameText().isEmpty());
}

void CounterScreenDesktop::_openThemeColorPicker() {
  ThemeService* theme = ThemeService::to();
  // Left empty when the user has chosen no colour; `themePickerStartColor` then decides where the
  // picker starts.
  std::optional<QColor> custom;
  if (theme && theme->userPrimaryHex()) custom = QColor(*theme->userPrimaryHex());
  auto* dialog = new QColorDialog(counter_screen::themePickerStartColor(custom), this);
  dialog->setObjectName(QStringLiteral("counter_theme_color_dialog"));
  dialog->setWindowTitle(QStringLiteral("Pick a theme color"));
  // Asks for Qt's own dialog, so the picker is the same on every platform.
  dialog->setOptions(QColorDialog::DontUseNativeDialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<CounterScreenDesktop> self(this);
  // `colorSelected` comes only when the dialog is accepted, so cancelling leaves the theme as it
  // is.
  connect(dialog, &QColorDialog::colorSelected, this, [self](const QColor& color) {
    if (!self) return;
    if (ThemeService* t = ThemeService::to()) t->setPrimaryColor(counter_screen::themeColorText(color));
  });
  // `open` returns at once instead of blocking, which is why the dialog is on the heap and deletes
  // itself on close.
  dialog->open();
}

// A click handler cannot await the sidebar's task, so the task is handed to `runDetached` with a
// label.
void CounterScreenDesktop::_openSavedCarts() { runDetached(SavedCartsSidebar::show(this), QStringLiteral("saved carts")); }

}  // namespace tavoro
