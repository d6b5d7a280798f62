/*
 * Builds the pieces of a phone list page and connects its search, while the search state itself
 * stays behind the callbacks in _search. Taps on the search button, the search bar or the alphabet
 * rail change that state through the callbacks, and syncSearch reads it back into the widgets. The
 * keyword is typed on a separate page, which openSearch opens and waits for. layOut places the
 * list, the rail and the filter chips in the view, around a bar made by the caller.
 */
#include "screens/admin/inventory/widgets/stock_phone_list_body.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/shared/card_list_view.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/icons/app_icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavoro {

// Being a child of the view, this object is destroyed with it. The widgets made here have no
// parent yet: layOut places the chips, list and rail, while the title stack and search button are
// left for the caller to put in its bar.
StockPhoneListBody::StockPhoneListBody(QWidget* view, StockPhoneListTexts texts, StockPhoneListSearch search,
                                       std::function<void()> clearFilters)
    : QObject(view), _view(view), _texts(std::move(texts)), _search(std::move(search)) {
  auto* title = new AppBarTitle(_texts.title, _texts.subtitle);
  title->setObjectName(_texts.name + QStringLiteral("_title"));
  _titleStack = new ListSearchTitle(title, _texts.name + QStringLiteral("_search_field"),
                                    _texts.name + QStringLiteral("_search_clear"));
  connect(_titleStack, &ListSearchTitle::clearTriggered, this, [this] { leaveSearch(); });
  // A tap on the read-only bar opens the search page again.
  connect(_titleStack, &ListSearchTitle::fieldTapped, this, [this] { runDetached(openSearch(), _texts.openingSearch); });

  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(_texts.searchButtonName);
  // Named as the hint words it ("Search inventory"), without its trailing dots.
  QString spoken = _texts.searchHint.trimmed();
  while (spoken.endsWith(QLatin1Char('.')) || spoken.endsWith(QChar(0x2026))) spoken.chop(1);
  _searchButton->setAccessibleName(spoken);
  _titleStack->field()->setAccessibleName(spoken);
  connect(_searchButton, &QToolButton::clicked, this, [this] { toggleSearch(); });

  _chips = new ActiveFiltersBar({}, std::move(clearFilters));
  _chips->setObjectName(_texts.name + QStringLiteral("_active_filters"));
  _chips->setAutoFillBackground(true);
  QPalette chipsPalette = _chips->palette();
  chipsPalette.setColor(QPalette::Window, ColorsConfig::dynamicSurface());
  _chips->setPalette(chipsPalette);

  _list = new CardListView();
  _list->setObjectName(_texts.name + QStringLiteral("_card_list"));
  _list->setAccessibleName(_texts.title);
  _list->setLoadMoreDistance(200);
  _list->setEmptyIcon(AppIcon::inventory2);

  _rail = new AlphabetRail();
  _rail->setObjectName(_texts.name + QStringLiteral("_alphabet_rail"));
  _rail->setOnSelect([this](const QString& letter) {
    // A letter tapped before the search is ready is dropped, not kept for later.
    if (!_search.ready()) return;
    // The bar opens so that the "Letter: " hint shows.
    _search.setOpen(true);
    _search.selectLetter(letter);
  });
}

QLineEdit* StockPhoneListBody::searchField() const { return _titleStack->field(); }

// To be called once, as a widget takes only one layout. From top to bottom come the bar, the
// widgets of underBar in their order, the chips, then the list with the rail at its right, which
// takes the remaining height.
void StockPhoneListBody::layOut(QWidget* bar, const QList<QWidget*>& underBar) {
  auto* listRow = new QHBoxLayout();
  listRow->setContentsMargins(0, 0, 0, 0);
  listRow->setSpacing(0);
  listRow->addWidget(_list, 1);
  listRow->addWidget(_rail);

  auto* column = new QVBoxLayout(_view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  for (QWidget* widget : underBar) column->addWidget(widget);
  column->addWidget(_chips);
  column->addLayout(listRow, 1);
}

void StockPhoneListBody::toggleSearch() {
  if (_search.isOpen()) {
    leaveSearch();
    return;
  }
  runDetached(openSearch(), _texts.openingSearch);
}

// Changes only the search state; the button, title and rail follow when syncSearch runs.
void StockPhoneListBody::leaveSearch() {
  if (!_search.ready()) return;
  _search.setOpen(false);
  _search.clear();
}

QCoro::Task<void> StockPhoneListBody::openSearch() {
  // Taken before the wait, because the view, and this object with it, may be destroyed while the
  // search page is open.
  QPointer<StockPhoneListBody> self{this};
  // The flag stops a second tap from opening another page on top of the first.
  if (_searchPageShown || !_search.ready()) co_return;
  _searchPageShown = true;
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(
      _view, _texts.searchPageLabel, _texts.searchHint, _search.keyword(), _search.pageOptions());
  // Must come before any member is touched after the wait.
  if (!self) co_return;
  // Lowered before the keyword is looked at, so that a page closed without a result can be opened
  // again.
  _searchPageShown = false;
  // No keyword leaves the current search as it was, while an empty one is still submitted.
  // Readiness is asked again since it may have changed during the wait.
  if (!keyword || !_search.ready()) co_return;
  _search.setOpen(true);
  _search.submit(*keyword);
}

void StockPhoneListBody::syncSearch() {
  const bool open = _search.isOpen();
  _searchButton->setIconKind(open ? AppIcon::close : AppIcon::search);
  _searchButton->setToolTip(open ? QStringLiteral("Close search") : QStringLiteral("Search"));
  // Read once and given to both the title and the rail, so they show the same letter; none clears
  // the rail's mark.
  const std::optional<QString> letter = _search.letter();
  _titleStack->showSearch(open, _search.keyword(), letter, _texts.searchHint);
  _rail->setCurrentLetter(letter);
}

}  // namespace tavoro
