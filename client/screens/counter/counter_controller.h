// The counter screen's controller, as far as the sign-in state deals with it: registered while
// the counter is open, it holds the store-change slot and leaves when the store changes so that
// the next visit starts with an empty cart and fresh settings.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/models/product_models.h"

namespace tavoro {

class CounterController : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void onInit();
  void onClose();

  // Removes the registered counter controller from the registry.
  static QCoro::Task<void> _clearOnStoreChanged();

  // ---- search: submitting and clearing, the store's history, live suggestions and the keyboard
  // list of the desktop search field ----
  // The typed text of the search field.
  const QString& searchText() const { return _searchText; }
  void setSearchText(const QString& text);
  const std::optional<QString>& selectedLetter() const { return _selectedLetter; }
  const QStringList& searchHistory() const { return _searchHistory; }
  const std::vector<SearchSuggestion>& searchSuggestions() const { return _searchSuggestions; }
  bool isLoadingSuggestions() const { return _isLoadingSuggestions; }
  int highlightedSuggestionIndex() const { return _highlightedSuggestionIndex; }
  // Every request of the controller runs with this context (the screen that called init).
  QPointer<QObject> viewContext() const { return _viewContext; }
  void setViewContext(QObject* context) { _viewContext = context; }
  // Suggestions come from the plan search while the plans tab is the source.
  bool isPlansSource() const { return _isPlansSource; }
  void setPlansSource(bool plans) { _isPlansSource = plans; }

  void submitSearch(const QString& text);
  void clearSearch();
  // As clearSearch without reloading the catalogue: the screens call it when the cashier leaves.
  void resetSearchOnExit();
  // The search screens call it on each text change.
  void onSearchQueryChangedForSuggestions();
  void moveSearchSuggestionHighlight(int step);
  void resetSearchSuggestionHighlight();
  QStringList filteredSearchHistory() const;
  QStringList searchSuggestionItems() const;
  std::optional<QString> highlightedSearchSuggestion() const;
  void removeHistoryTerm(const QString& term);
  void clearSearchHistory();
  void _loadSearchHistory();
  // The catalogue reset and reload every search change ends in.
  void _resetAndReload();

 signals:
  // The search text, letter, history, suggestions or highlight changed.
  void searchStateChanged();
  // A search change asked for the catalogue's first page again.
  void catalogReloadRequested();

 private:
  static std::optional<QString> _searchStoreId();
  void _persistSearchTerm(const QString& term);
  void _cancelSuggestionTimer();
  QCoro::Task<void> _loadSearchSuggestions();

  QString _searchText;
  std::optional<QString> _selectedLetter;
  QStringList _searchHistory;
  std::vector<SearchSuggestion> _searchSuggestions;
  bool _isLoadingSuggestions = false;
  int _highlightedSuggestionIndex = -1;
  QPointer<QObject> _viewContext;
  bool _isPlansSource = false;
  QTimer* _suggestionTimer = nullptr;
  // Each suggestion request takes the next number; an answer whose number is no longer the
  // newest has been overtaken and is dropped.
  quint64 _suggestionGeneration = 0;
};

}  // namespace tavoro
