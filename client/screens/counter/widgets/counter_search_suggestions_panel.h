// The drop-down under the desktop counter's search field: the store's recent searches, a
// "Search for" row for the typed text and the live suggestions, all read from the
// `CounterController`. It keeps no state of its own: it follows `searchStateChanged`, draws the
// controller's highlighted row and reports the chosen text. Rows are numbered as the controller's
// `searchSuggestionItems`, so the arrow keys and the panel mean the same row.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

#include "screens/counter/counter_search_box_rules.h"

class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class CounterController;
class CounterSuggestionRow;

class CounterSearchSuggestionsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit CounterSearchSuggestionsPanel(CounterController* controller, QWidget* parent = nullptr);

  // Fixed width; the height follows the rows up to 360 (the list scrolls inside).
  void setPanelWidth(int width);
  const std::vector<counter_search_box::PanelRow>& rows() const { return _rows; }
  // The row widget of keyboard stop `number`, or null.
  QWidget* rowWidget(int number) const;

 signals:
  // A history keyword, the query itself or a suggestion's value.
  void selected(const QString& text);
  void clearHistoryRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void rebuild();
  void applyHighlight();

  QPointer<CounterController> _controller;
  QScrollArea* _scroll = nullptr;
  QWidget* _list = nullptr;
  QVBoxLayout* _listLayout = nullptr;
  std::vector<counter_search_box::PanelRow> _rows;
  std::vector<CounterSuggestionRow*> _stops;
  int _width = 440;
};

}  // namespace tavoro
