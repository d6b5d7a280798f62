#pragma once
// The body the stock lists show without desktop chrome (inventory and supplies): the app-bar
// title that turns into the read-only search bar, its search toggle, the filter chips bar and the
// painted card list beside the alphabet rail. The toggle and a tap on the bar open the keyword
// search page (one at a time); its keyword opens the bar and is searched; the bar's clear mark or
// the toggle while it is open closes it and clears the keyword and the letter; a letter of the rail
// opens the bar and is chosen. The page says what differs: names, texts, where its search state
// lives and the search page's suggestions.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace tavoro {

class ActiveFiltersBar;
class AlphabetRail;
class CardListView;
class CompactIconButton;
class ListSearchTitle;
struct KeywordSearchOptions;

struct StockPhoneListTexts {
  // Names "<name>_title", "<name>_search_field", "<name>_search_clear", "<name>_active_filters",
  // "<name>_card_list" and "<name>_alphabet_rail".
  QString name;
  QString searchButtonName;  // the toggle's object name (its accessible name is the hint's words)
  QString title;
  QString subtitle;
  QString searchHint;       // the bar's hint and the search page's
  QString searchPageLabel;  // what the empty search page shows
  QString openingSearch;    // what opening the search page is logged as
};

// Where the page keeps its search state.
struct StockPhoneListSearch {
  std::function<bool()> ready;  // false once the page or its list has gone: nothing opens or changes
  std::function<bool()> isOpen;
  std::function<void(bool)> setOpen;
  std::function<QString()> keyword;
  std::function<std::optional<QString>()> letter;
  std::function<void()> clear;             // keyword and letter go
  std::function<void(QString)> submit;     // the keyword the search page gave
  std::function<void(QString)> selectLetter;
  std::function<KeywordSearchOptions()> pageOptions;
};

// The search state of a page whose screen keeps the bar's open state (`isOpen`, `setOpen`) and
// whose list controller the keyword and the letter (`keyword()`, `selectedLetter()`,
// `clearSearch()`, `submitSearch`, `selectLetter`).
template <class Screen, class Controller>
StockPhoneListSearch stockPhoneListSearch(Screen* screen, bool (Screen::*isOpen)() const, void (Screen::*setOpen)(bool),
                                          Controller* controller,
                                          std::function<KeywordSearchOptions()> pageOptions) {
  QPointer<Screen> page(screen);
  QPointer<Controller> ctrl(controller);
  StockPhoneListSearch search;
  search.ready = [page, ctrl] { return page && ctrl; };
  search.isOpen = [page, isOpen] { return page && (page.data()->*isOpen)(); };
  search.setOpen = [page, setOpen](bool open) {
    if (page) (page.data()->*setOpen)(open);
  };
  search.keyword = [ctrl] { return ctrl ? ctrl->keyword() : QString(); };
  search.letter = [ctrl]() -> std::optional<QString> { return ctrl ? ctrl->selectedLetter() : std::nullopt; };
  search.clear = [ctrl] {
    if (ctrl) ctrl->clearSearch();
  };
  search.submit = [ctrl](QString keyword) {
    if (ctrl) ctrl->submitSearch(keyword);
  };
  search.selectLetter = [ctrl](QString letter) {
    if (ctrl) ctrl->selectLetter(letter);
  };
  search.pageOptions = std::move(pageOptions);
  return search;
}

class StockPhoneListBody : public QObject {
  Q_OBJECT
 public:
  // The parts are made for `view`; `clearFilters` is the chips bar's "Clear".
  StockPhoneListBody(QWidget* view, StockPhoneListTexts texts, StockPhoneListSearch search,
                     std::function<void()> clearFilters);

  ListSearchTitle* titleStack() const { return _titleStack; }
  QLineEdit* searchField() const;
  CompactIconButton* searchButton() const { return _searchButton; }
  ActiveFiltersBar* chips() const { return _chips; }
  CardListView* list() const { return _list; }
  AlphabetRail* rail() const { return _rail; }

  // The view's column: the app bar, the widgets under it, the chips, the list beside the rail.
  void layOut(QWidget* bar, const QList<QWidget*>& underBar);

  void toggleSearch();
  QCoro::Task<void> openSearch();
  void leaveSearch();
  // The toggle's icon and tip, the bar's page and text, and the rail's letter, from the state now.
  void syncSearch();

 private:
  QWidget* _view;
  StockPhoneListTexts _texts;
  StockPhoneListSearch _search;
  ListSearchTitle* _titleStack = nullptr;
  CompactIconButton* _searchButton = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  CardListView* _list = nullptr;
  AlphabetRail* _rail = nullptr;
  bool _searchPageShown = false;
};

}  // namespace tavoro
