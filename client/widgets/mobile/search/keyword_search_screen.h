// The full-screen keyword search page that list screens open from their search button on phones
// and narrow windows: one large field, the store's recent searches and, where the list offers
// them, live suggestions. It gives back the keyword the user settled on (trimmed, never empty),
// or none when the user goes back; the calling screen runs its search with it and stores the
// keyword in the history itself (the page never adds to it).
//
//   const auto keyword = co_await KeywordSearchScreen::open(this, hint, hint, currentKeyword);
//
// Suggestions are asked 280 ms after the last change, only for a trimmed query of 2 characters or
// more. An answer that a newer query overtook is dropped, so the list always belongs to the
// latest query asked. Sources return a task; they must not be capturing coroutine lambdas
// themselves (a lambda may call a coroutine function that takes its arguments by value).
#pragma once

#include "shared/models/product_models.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace tavoro {

class FormInput;
class OverlayRoute;

// The recent searches the page shows: the shared keyword history (`KeywordSearchHistoryStorage`)
// of one store.
struct KeywordSearchHistorySource {
  // The selected store's id (screens pass `StoreBootstrapApi::_storeId()`). None: the history
  // shows empty, and "Clear" and the remove marks only change the page's own list.
  std::optional<QString> storeId;
};

struct KeywordSearchOptions {
  // Suggestion rows for a trimmed query; wins over `fetchSuggestions` when both are given.
  std::function<QCoro::Task<std::vector<SearchSuggestion>>(QString)> fetchSuggestionItems;
  // Plain suggestion texts for a trimmed query.
  std::function<QCoro::Task<QStringList>(QString)> fetchSuggestions;
  std::optional<KeywordSearchHistorySource> historyStorage;
};

class KeywordSearchScreen : public QWidget {
  Q_OBJECT
 public:
  // Opens the page over `context`'s window, sliding in from the right over 300 ms, and completes
  // with the submitted keyword, or none when the page is closed without one. `label` shows on
  // the empty page, `hint` in the field; callers pass the same text for both.
  static QCoro::Task<std::optional<QString>> open(QWidget* context, QString label, QString hint,
                                                  QString initialQuery, KeywordSearchOptions options = {});
  // The same, giving the route (for callers that await it their own way).
  static OverlayRoute* openRoute(QWidget* context, const QString& label, const QString& hint,
                                 const QString& initialQuery, KeywordSearchOptions options = {});

  KeywordSearchScreen(const QString& label, const QString& hint, const QString& initialQuery,
                      KeywordSearchOptions options, QWidget* parent = nullptr);
  ~KeywordSearchScreen() override;

  FormInput* field() const { return _field; }
  QString query() const;
  QStringList history() const { return _history; }
  // The history entries containing the trimmed query, ignoring case (all of them for none).
  QStringList filteredHistory() const;
  const std::vector<SearchSuggestion>& suggestions() const { return _suggestions; }
  bool isLoading() const { return _loading; }
  bool hasHistory() const { return _options.historyStorage.has_value(); }
  bool hasSuggestions() const {
    return bool(_options.fetchSuggestionItems) || bool(_options.fetchSuggestions);
  }

  // Closes the page with the trimmed text (the field's text when none); an empty text does
  // nothing.
  void submit(const std::optional<QString>& text = std::nullopt);

 private:
  QWidget* buildAppBar(const QString& hint);
  void applyTheme();
  void onQueryChanged();
  void updateChrome();
  void dropPendingAnswers();
  QCoro::Task<void> loadSuggestions();
  void loadHistory();
  void clearHistory();
  void removeHistoryEntry(const QString& entry);
  void clearQuery();
  void scheduleRebuild();
  void rebuildBody();
  void pageClosed();

  QString _label;
  KeywordSearchOptions _options;
  FormInput* _field = nullptr;
  QPushButton* _searchAction = nullptr;
  QWidget* _appBar = nullptr;
  QScrollArea* _scroll = nullptr;
  QPointer<QWidget> _body;
  QTimer* _debounce = nullptr;
  QStringList _history;
  std::vector<SearchSuggestion> _suggestions;
  bool _loading = false;
  bool _closed = false;
  bool _rebuildQueued = false;
  bool _clearShown = false;
  // Counts the suggestion queries asked; an answer whose number is not the latest is dropped.
  quint64 _requestSeq = 0;
};

}  // namespace tavoro
