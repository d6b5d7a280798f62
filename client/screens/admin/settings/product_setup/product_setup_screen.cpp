/*
 * Builds the five-tab product setup page and connects its widgets to one leased
 * ProductSetupController. The tab bar reports a change through a callback that defers to
 * _onTabSettled, which moves _tabIndex, resets the filters and starts the load. Search, refresh
 * and add take the tab to act on from _tabIndex. After a state change, _syncSearch redraws the app
 * bar from the search fields, while _syncChrome picks phone or desktop widgets and places the
 * floating add button. Slow work runs in coroutines that hold QPointers, since the page can be
 * destroyed while one is suspended.
 */
#include "screens/admin/settings/product_setup/product_setup_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "screens/admin/settings/product_setup/setup_form_launcher.h"
#include "screens/admin/settings/product_setup/widgets/setup_desktop_tables.h"
#include "screens/admin/settings/product_setup/widgets/setup_phone_lists.h"
#include "screens/admin/settings/product_setup/widgets/setup_table_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Constructing this namespace-scope object registers the factory under the page's name during
// static initialization. The route argument goes unused, as the page takes no parameters from it.
const PageRegistration kProductSetupPage(QStringLiteral("ProductSetupScreen"),
                                         [](const PageRoute&, QWidget* parent) -> QWidget* {
                                           return new ProductSetupScreen(parent);
                                         });

QStringList productSetupTabLabels() {
  QStringList labels;
  for (int i = 0; i < ProductSetupScreen::tabCount; ++i) labels << setupKindTexts(setupKindForTab(i)).tabLabel;
  return labels;
}

// The kind's phone list, which hosts the kind's desktop table while desktop chrome holds.
SetupKindTab* productSetupTabBody(ProductSetupController* controller, ProductSetupKind kind, QWidget* parent) {
  // The pointer starts null and is used right after the switch, so a new kind needs its own case
  // here.
  SetupKindTab* tab = nullptr;
  switch (kind) {
    case ProductSetupKind::brands: tab = new BrandsTab(controller, parent); break;
    case ProductSetupKind::categories: tab = new CategoriesTab(controller, parent); break;
    case ProductSetupKind::variantTypes: tab = new VariantTypesTab(controller, parent); break;
    case ProductSetupKind::units: tab = new UnitsTab(controller, parent); break;
    case ProductSetupKind::unitConversions: tab = new UnitConversionsTab(controller, parent); break;
  }
  tab->setDesktopFactory([kind](ProductSetupController* c, QWidget* host) -> QWidget* {
    return makeSetupDesktopTable(c, kind, host);
  });
  return tab;
}

SetupDesktopTableBase* productSetupDesktopTableIn(QWidget* body) {
  auto* tab = qobject_cast<SetupKindTab*>(body);
  return tab ? qobject_cast<SetupDesktopTableBase*>(tab->desktopBody()) : nullptr;
}

// Shows the add form for T and reloads the tab once a record has been saved; the result is true
// only when both happened. The screen is held by QPointer and tested again after the form, since
// it can be destroyed while the form is open.
template <class T>
QCoro::Task<bool> productSetupAddAndReload(QPointer<ProductSetupScreen> screen, int index) {
  if (!screen || !screen->controller()) co_return false;
  const std::optional<T> saved = co_await setupShowForm<T>(screen.data(), screen->controller(), std::nullopt);
  if (!saved || !screen || !screen->controller()) co_return false;
  // The index is the one the add began with, so the reload goes to the saved record's tab even if
  // another tab has been selected meanwhile.
  co_await screen->controller()->reloadTab(QPointer<QObject>(screen.data()), index);
  co_return true;
}

}  // namespace

// The controller is leased in the initializer list because the body below already calls
// controller() for the tab bodies and signals.
ProductSetupScreen::ProductSetupScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<ProductSetupController>())) {
  setObjectName(QStringLiteral("product_setup_screen"));
  const QColor primary = ColorsConfig::dynamicPrimary();
  AuthState* auth = Locator::instance().find<AuthState>();

  _titleStack = new QStackedWidget();
  auto* title = new AppBarTitle(QStringLiteral("Product Setup"), QStringLiteral("Brands, categories, units, and variants"));
  title->setObjectName(QStringLiteral("setup_title"));
  // Page 0 of the stack is the title and page 1 the search field; _syncSearch selects them by
  // these numbers.
  _titleStack->addWidget(title);
  _searchField = new QLineEdit();
  _searchField->setObjectName(QStringLiteral("setup_search_field"));
  _searchField->setReadOnly(true);
  _searchField->setFixedHeight(40);
  _searchField->setCursor(Qt::PointingHandCursor);
  _searchField->addAction(AppIcons::icon(AppIcon::search, ColorsConfig::dynamicTextSecondary()), QLineEdit::LeadingPosition);
  _clearAction = _searchField->addAction(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()),
                                         QLineEdit::TrailingPosition);
  _clearAction->setObjectName(QStringLiteral("setup_search_clear"));
  _clearAction->setToolTip(QStringLiteral("Clear"));
  connect(_clearAction, &QAction::triggered, this, [this] { _closeSearch(); });
  _searchField->installEventFilter(this);
  _titleStack->addWidget(_searchField);

  _archivedButton = new QPushButton();
  _archivedButton->setObjectName(QStringLiteral("setup_archived_button"));
  _archivedButton->setFlat(true);
  _archivedButton->setCursor(Qt::PointingHandCursor);
  connect(_archivedButton, &QPushButton::clicked, this, [this] {
    if (controller()) controller()->toggleShowArchived(QPointer<QObject>(this), _tabIndex);
  });

  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("setup_search_button"));
  _searchButton->setAccessibleName(QStringLiteral("Search"));
  connect(_searchButton, &QToolButton::clicked, this, [this] { toggleSearch(); });

  _refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the page's refresh.
        return _refreshTab();
      },
      primary);
  _refresh->setObjectName(QStringLiteral("setup_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* bar = new AppBar(_titleStack, {_archivedButton, _searchButton, _refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("setup_app_bar"));

  _tabDivider = new QWidget();
  _tabDivider->setObjectName(QStringLiteral("setup_tab_divider"));
  _tabDivider->setFixedHeight(1);
  // A plain child QWidget fills itself with its palette's Window colour only when this flag is
  // set; without it the line would show just the background behind it.
  _tabDivider->setAutoFillBackground(true);
  {
    QPalette pal = _tabDivider->palette();
    pal.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
    _tabDivider->setPalette(pal);
  }

  CategoryTabBarOptions tabOptions;
  tabOptions.indicatorColor = primary;
  tabOptions.selectedColor = primary;
  tabOptions.unselectedColor = ColorsConfig::dynamicTextSecondary();
  tabOptions.dividerColor = ColorsConfig::dynamicBorder();
  // Scrolling: always with desktop chrome, else when the labels need more than the width.
  _tabs = new CategoryTabBar(productSetupTabLabels(), 0, tabOptions, [this](int index) {
    // A settled change: the strip jumps, so run after the change has been delivered.
    QPointer<ProductSetupScreen> self(this);
    QTimer::singleShot(0, this, [self, index] {
      if (self) self->_onTabSettled(index);
    });
  });
  _tabs->setObjectName(QStringLiteral("setup_tab_bar"));

  _bodies = new QStackedWidget();
  _bodies->setObjectName(QStringLiteral("setup_tab_bodies"));
  // Bodies are added in tab order, so a tab index doubles as a stack index in tabBody and
  // _onTabSettled.
  for (int i = 0; i < tabCount; ++i) _bodies->addWidget(productSetupTabBody(controller(), setupKindForTab(i), _bodies));

  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Settings"),
                                                  [this] { popOrGoPos(this, QStringLiteral("/settings")); }},
                                   BreadcrumbItem{QStringLiteral("Product Setup"), {}}});
  _breadcrumb->setObjectName(QStringLiteral("setup_breadcrumb"));
  SessionChrome::follow(_breadcrumb, auth);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_tabDivider);
  column->addWidget(_tabs);
  column->addWidget(_bodies, 1);
  column->addWidget(_breadcrumb);

  // The button is a direct child of the page and in no layout, so _placeAddButton has to set its
  // geometry. Its label stays empty until _syncChrome fills it.
  _addButton = new PrimaryButton(QString(), [this] { runDetached(_openAdd(), QStringLiteral("adding a set-up record")); },
                                 this);
  _addButton->setObjectName(QStringLiteral("setup_add_button"));
  _addButton->setLeadingIcon(AppIcon::add);
  _addButton->setBorderRadius(16);
  _addButton->setButtonHeight(48);
  _addButton->setElevation(3);

  if (controller()) {
    connect(controller(), &ProductSetupController::showArchivedChanged, this, [this] { _syncChrome(); });
  }
  new kit::WindowWatch(this, [this] { _syncChrome(); });
  _syncSearch();
  _syncChrome();

  // Only the brands load, after the first frame, while the page is still there.
  QPointer<ProductSetupScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->controller()) return;
    runDetached(self->controller()->loadBrands(QPointer<QObject>(self.data()), false),
                QStringLiteral("loading the brands"));
  });
}

ProductSetupScreen::~ProductSetupScreen() = default;

// An index outside 0 to 4 yields null, as QStackedWidget::widget does, and desktopTable then
// returns null too.
QWidget* ProductSetupScreen::tabBody(int index) const { return _bodies->widget(index); }

SetupDesktopTableBase* ProductSetupScreen::desktopTable(int index) const {
  return productSetupDesktopTableIn(tabBody(index));
}

// Moves only the tab bar. _tabIndex follows later through the deferred callback, so currentTab()
// still gives the old tab right after this call.
void ProductSetupScreen::selectTab(int index) {
  if (_tabs->controller()) _tabs->controller()->setIndex(index);
}

// A repeat of the current tab stops here, so it causes no second load. Moving from tab 0 to 2 with
// the keyword "red" sets left to 0, empties the keyword of brands and variant types, clears the
// field and loads variant types.
void ProductSetupScreen::_onTabSettled(int index) {
  if (index == _tabIndex || index < 0 || index >= tabCount || !controller()) return;
  const int left = _tabIndex;
  // Set before resetShowArchived, whose signal can run _syncChrome, which labels the add button
  // from _tabIndex.
  _tabIndex = index;
  _bodies->setCurrentIndex(index);
  controller()->resetShowArchived();
  // A keyword the field shows belongs to the page: once the field empties, neither the tab left
  // nor the tab shown keeps filtering by it.
  if (_searchMode && !_searchText.trimmed().isEmpty()) {
    const auto dropKeyword = [this](int tab) {
      ProductSetupController* c = controller();
      switch (tab) {
        case 0: c->brandsList().setKeyword(QString()); break;
        case 1: c->categoriesList().setKeyword(QString()); break;
        case 2: c->variantTypesList().setKeyword(QString()); break;
        case 3: c->unitsList().setKeyword(QString()); break;
        default: c->unitConversionsList().setKeyword(QString()); break;
      }
    };
    dropKeyword(left);
    dropKeyword(index);
    // _searchMode stays on, so the field remains in the app bar, now empty and with the new tab's
    // hint.
    _searchText.clear();
  }
  _syncSearch();
  _syncChrome();
  runDetached(_loadActive(index), QStringLiteral("loading a product setup tab"));
}

// The case numbers must agree with setupKindForTab, which decides the tab bodies. The desktop
// table is put back first so that it and the load agree on active records. The page is not touched
// after the await; code added there has to test self first.
QCoro::Task<void> ProductSetupScreen::_loadActive(int index) {
  QPointer<ProductSetupScreen> self{this};
  if (SetupDesktopTableBase* table = desktopTable(index)) table->returnToActive();
  ProductSetupController* c = controller();
  if (!c) co_return;
  const QPointer<QObject> context(this);
  switch (index) {
    case 0: co_await c->loadBrands(context, false); break;
    case 1: co_await c->loadCategories(context, false); break;
    case 2: co_await c->loadVariantTypes(context, false); break;
    case 3: co_await c->loadUnits(context, false); break;
    default: co_await c->loadUnitConversions(context, false); break;
  }
}

// The keyword is taken by value so that the coroutine owns it while it is suspended. An empty one
// clears the filter, which is how _closeSearch uses it.
QCoro::Task<void> ProductSetupScreen::_searchTab(int index, QString keyword) {
  QPointer<ProductSetupScreen> self{this};
  ProductSetupController* c = controller();
  if (!c) co_return;
  const QPointer<QObject> context(this);
  switch (index) {
    case 0: co_await c->searchBrands(context, std::move(keyword)); break;
    case 1: co_await c->searchCategories(context, std::move(keyword)); break;
    case 2: co_await c->searchVariantTypes(context, std::move(keyword)); break;
    case 3: co_await c->searchUnits(context, std::move(keyword)); break;
    default: co_await c->searchUnitConversions(context, std::move(keyword)); break;
  }
}

QCoro::Task<void> ProductSetupScreen::_refreshTab() {
  QPointer<ProductSetupScreen> self{this};
  if (controller()) controller()->resetShowArchived();
  co_await _loadActive(_tabIndex);
}

// While search mode is on, the button only closes it; a new keyword is entered by tapping the
// field.
void ProductSetupScreen::toggleSearch() {
  if (_searchMode) {
    _closeSearch();
    return;
  }
  runDetached(_openSearch(), QStringLiteral("opening the product setup search"));
}

QCoro::Task<void> ProductSetupScreen::_openSearch() {
  QPointer<ProductSetupScreen> self{this};
  // The toggle button and the field both lead here, so the flag keeps a second search page from
  // opening over the first.
  if (_searchPageShown) co_return;
  _searchPageShown = true;
  const QString hint = setupPageSearchHint(_tabIndex);
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(this, hint, hint, _searchText);
  if (!self) co_return;
  // Reset ahead of the keyword test, so leaving without a keyword also lets the search be opened
  // again.
  _searchPageShown = false;
  if (!keyword) co_return;
  // An empty but present keyword still turns search mode on; only a missing one leaves mode and
  // text unchanged.
  _searchMode = true;
  _searchText = *keyword;
  _syncSearch();
  co_await _searchTab(_tabIndex, *keyword);
}

void ProductSetupScreen::_closeSearch() {
  _searchMode = false;
  _searchText.clear();
  _syncSearch();
  // The empty keyword makes the active tab's list drop its filter; the app bar has already gone
  // back to the title.
  runDetached(_searchTab(_tabIndex, QString()), QStringLiteral("clearing the product setup search"));
}

QCoro::Task<void> ProductSetupScreen::_openAdd() {
  QPointer<ProductSetupScreen> self{this};
  const int index = _tabIndex;
  switch (index) {
    case 0: co_await productSetupAddAndReload<Brand>(self, index); break;
    case 1: co_await productSetupAddAndReload<Category>(self, index); break;
    case 2: co_await productSetupAddAndReload<VariantType>(self, index); break;
    case 3: co_await productSetupAddAndReload<Unit>(self, index); break;
    default: co_await productSetupAddAndReload<UnitConversion>(self, index); break;
  }
}

void ProductSetupScreen::_syncSearch() {
  _titleStack->setCurrentIndex(_searchMode ? 1 : 0);
  _searchButton->setIconKind(_searchMode ? AppIcon::close : AppIcon::search);
  _searchButton->setToolTip(_searchMode ? QStringLiteral("Close search") : QStringLiteral("Search"));
  _searchField->setPlaceholderText(setupPageSearchHint(_tabIndex));
  _searchField->setText(_searchText);
  // Blank text counts as empty, so a keyword of two spaces offers no clear icon.
  _clearAction->setVisible(!_searchText.trimmed().isEmpty());
}

void ProductSetupScreen::_syncChrome() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  const bool archived = controller() && controller()->showArchived();
  _archivedButton->setVisible(!desktop);
  _archivedButton->setText(archived ? QStringLiteral("Showing Archived") : QStringLiteral("Show Archived"));
  const QColor tone = archived ? QColor(0xFF, 0x98, 0x00) : ColorsConfig::dynamicPrimary();
  _archivedButton->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:0 8px;font-weight:600;}")
                                     .arg(tone.name()));
  _tabDivider->setVisible(desktop);
  _breadcrumb->setVisible(desktop);
  _addButton->setLabel(QStringLiteral("Add ") + setupKindTexts(setupKindForTab(_tabIndex)).pageAddLabel);
  _addButton->setVisible(!desktop && !archived);
  // Comes last because the position depends on the label's width and on which widgets are visible.
  _placeAddButton();
}

// Pins the button 16 pixels from the right and bottom edges. On a 400 by 800 page with a 140 by 48
// hint and no breadcrumb, it lands at x 244 and y 736.
void ProductSetupScreen::_placeAddButton() {
  // isVisibleTo ignores whether the page itself is shown, so placement also works before the first
  // show.
  if (!_addButton->isVisibleTo(this)) return;
  const QSize hint = _addButton->sizeHint();
  const int bottom = _breadcrumb->isVisibleTo(this) ? _breadcrumb->height() : 0;
  _addButton->setGeometry(width() - 16 - hint.width(), height() - bottom - 16 - hint.height(), hint.width(),
                          hint.height());
  _addButton->raise();
}

void ProductSetupScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeAddButton();
}

bool ProductSetupScreen::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the read-only field opens the keyword search again.
  if (watched == _searchField && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    runDetached(_openSearch(), QStringLiteral("opening the product setup search"));
    // Returning true keeps the release from the line edit; other events go on to it through the
    // base class.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
