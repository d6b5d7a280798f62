#include "screens/admin/shared/catalog_list_screen.h"

#include "app/config/colors_config.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/icons/app_icons.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

CatalogListScreen::SearchPageOpener& defaultOpener() {
  static CatalogListScreen::SearchPageOpener opener;
  return opener;
}

}  // namespace

void CatalogListScreen::setDefaultSearchPageOpener(SearchPageOpener opener) { defaultOpener() = std::move(opener); }

CatalogListScreen::CatalogListScreen(CatalogListScreenOptions options, PaginatedListControllerBase* controller,
                                     QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _controller(controller), _opener(defaultOpener()) {
  setObjectName(QStringLiteral("catalog_list_screen"));

  // Title: the title over the subtitle, or (searching) the read-only search field.
  _titleStack = new QStackedWidget();
  _titleStack->addWidget(new AppBarTitle(_options.title, _options.subtitle));
  _searchField = new QLineEdit();
  _searchField->setObjectName(QStringLiteral("list_search_field"));
  _searchField->setReadOnly(true);
  _searchField->setFixedHeight(40);
  _searchField->setPlaceholderText(_options.searchHint);
  _searchField->setCursor(Qt::PointingHandCursor);
  _searchField->addAction(AppIcons::icon(AppIcon::search, ColorsConfig::dynamicTextSecondary()),
                          QLineEdit::LeadingPosition);
  _clearAction = _searchField->addAction(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()),
                                         QLineEdit::TrailingPosition);
  _clearAction->setObjectName(QStringLiteral("list_search_clear"));
  _clearAction->setToolTip(tr("Clear"));
  _clearAction->setVisible(false);
  connect(_clearAction, &QAction::triggered, this, &CatalogListScreen::closeSearch);
  _searchField->installEventFilter(this);
  _titleStack->addWidget(_searchField);

  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("list_search_button"));
  _searchButton->setAccessibleName(QStringLiteral("list_search_button"));
  _searchButton->setToolTip(tr("Search"));
  connect(_searchButton, &QToolButton::clicked, this, &CatalogListScreen::toggleSearch);

  auto* filterHolder = new QWidget();
  _filterSlot = new QHBoxLayout(filterHolder);
  _filterSlot->setContentsMargins(0, 0, 0, 0);

  auto* refresh = new AppRefreshAction([this]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the controller's load.
    if (!_controller || !_ops.refresh) return []() -> QCoro::Task<void> { co_return; }();
    return _ops.refresh(QPointer<QObject>(this));
  });
  refresh->setObjectName(QStringLiteral("list_refresh_action"));
  _refreshAction = refresh;

  _appBar = new AppBar(_titleStack, {_searchButton, filterHolder, refresh, new AppZelkaButton()});

  auto* barHolder = new QWidget();
  _barSlot = new QVBoxLayout(barHolder);
  _barSlot->setContentsMargins(0, 0, 0, 0);

  _view = new CardListView();
  _view->setObjectName(QStringLiteral("catalog_list"));
  _view->setLoadMoreDistance(loadMoreDistance);
  _view->setBottomPadding(_options.floatingButton ? 88 : 8);
  _view->setEmptyMessage(_options.emptyMessage);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_appBar);
  column->addWidget(barHolder);
  column->addWidget(_view, 1);

  if (_options.floatingButton) {
    _options.floatingButton->setParent(this);
    _options.floatingButton->show();
    _options.floatingButton->raise();
  }

  connect(_view, &CardListView::refreshRequested, this, [this] {
    if (_controller && _ops.refresh) runDetached(_ops.refresh(this), QStringLiteral("refreshing a list"));
  });
  connect(_view, &CardListView::rowTapped, this, [this](int row) {
    if (_ops.tap) _ops.tap(row);
  });
  // The first page is asked for once the list has been painted.
  connect(_view, &CardListView::firstPainted, this, [this] {
    if (_firstLoadStarted) return;
    _firstLoadStarted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (_controller && _ops.refresh) runDetached(_ops.refresh(this), QStringLiteral("loading a list"));
        },
        Qt::QueuedConnection);
  });
}

void CatalogListScreen::_attach(PaginatedListModelBase* model, Ops ops, QList<CatalogListItemCardData> skeletons) {
  _model = model;
  _ops = std::move(ops);
  _view->setSkeletonCards(std::move(skeletons));
  _view->setListModel(model);
}

void CatalogListScreen::setFilterControls(QWidget* filterButton, QWidget* activeFiltersBar) {
  while (QLayoutItem* item = _filterSlot->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  while (QLayoutItem* item = _barSlot->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  if (filterButton) {
    filterButton->setObjectName(QStringLiteral("list_filter_button"));
    filterButton->setAccessibleName(QStringLiteral("list_filter_button"));
    _filterSlot->addWidget(filterButton);
  }
  if (activeFiltersBar) _barSlot->addWidget(activeFiltersBar);
}

void CatalogListScreen::applySortChoice(const std::optional<QString>& field, bool ascending) {
  if (!_controller) return;
  if (field && !field->isEmpty()) {
    runDetached(_ops.applySort(this, *field, ascending), QStringLiteral("sorting a list"));
  } else {
    runDetached(_ops.clearSort(this), QStringLiteral("clearing a list's sort"));
  }
}

void CatalogListScreen::clearFiltersAndSort() {
  if (_controller) runDetached(_ops.clearSort(this), QStringLiteral("clearing a list's sort"));
  if (_options.onClearFilters) _options.onClearFilters();
}

void CatalogListScreen::toggleSearch() {
  if (_searchOpen) {
    closeSearch();
    return;
  }
  runDetached(_openSearchPage(), QStringLiteral("opening the list's search"));
}

QCoro::Task<void> CatalogListScreen::_openSearchPage() {
  QPointer<CatalogListScreen> self{this};
  if (_searchPageShown || !_opener) co_return;
  _searchPageShown = true;
  const SearchPageOpener opener = _opener;
  const std::optional<QString> result = co_await opener(this, _options.searchHint, _options.searchHint, _keyword);
  if (!self) co_return;
  _searchPageShown = false;
  if (!result) co_return;
  _searchOpen = true;
  _keyword = *result;
  _showSearchState();
  _runSearch(_keyword);
}

void CatalogListScreen::closeSearch() {
  _searchOpen = false;
  _keyword.clear();
  _showSearchState();
  _runSearch(QString());
}

void CatalogListScreen::_runSearch(const QString& keyword) {
  if (_controller && _ops.search) runDetached(_ops.search(this, keyword), QStringLiteral("searching a list"));
  emit searched(keyword);
}

void CatalogListScreen::_showSearchState() {
  _searchField->setText(_keyword);
  _clearAction->setVisible(!_keyword.isEmpty());
  _titleStack->setCurrentIndex(_searchOpen ? 1 : 0);
  _searchButton->setIconKind(_searchOpen ? AppIcon::close : AppIcon::search);
  _searchButton->setToolTip(_searchOpen ? tr("Close search") : tr("Search"));
}

bool CatalogListScreen::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the read-only field opens the search page again.
  if (watched == _searchField && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      runDetached(_openSearchPage(), QStringLiteral("opening the list's search"));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CatalogListScreen::_placeFloatingButton() {
  QWidget* button = _options.floatingButton;
  if (!button) return;
  const QSize hint = button->sizeHint();
  button->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  button->raise();
}

void CatalogListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeFloatingButton();
}

}  // namespace tavoro
