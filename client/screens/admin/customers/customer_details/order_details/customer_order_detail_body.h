#pragma once
// The Details tab of a customer order (`CustomerOrderDetailBody`): the skeleton of a sample order
// while the first load runs, the load's error with "Retry" while there is no order, the empty
// compact layout without an order, else the order. The order is the "Sales Receipt" document with
// desktop chrome from 560 px of the tab's width, else the compact cards (`CustomerOrderCompactView`)
// followed by the action controls; it switches as the tab is resized across 560 px. It only shows
// what it is given (`setState`); an order already shown stays while it reloads.
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

#include "shared/models/order_models.h"

class QStackedWidget;

namespace tavoro {

class OrderLinesView;

// The three cards (information, items, totals), 12 px apart, then `actions` when given, in a
// scrolling column.
class CustomerOrderCompactView : public QScrollArea {
  Q_OBJECT
 public:
  // `actions` (may be null) is not taken over: it is placed under the cards while the view lives.
  explicit CustomerOrderCompactView(const Order& order, QWidget* actions = nullptr, QWidget* parent = nullptr);
  ~CustomerOrderCompactView() override;

  OrderLinesView* linesView() const { return _lines; }

 private:
  QWidget* _informationCard(const Order& order);
  QWidget* _itemsCard(const Order& order);
  QWidget* _totalsCard(const Order& order);

  QPointer<QWidget> _actions;
  OrderLinesView* _lines = nullptr;
};

class CustomerOrderDetailBody : public QWidget {
  Q_OBJECT
 public:
  enum class Shown { skeleton, error, empty, compact, document };
  // The width of the tab from which the document is shown (with desktop chrome).
  static constexpr int documentMinWidth = 560;

  // `actions` (may be null; taken over) sits under the compact cards; its owner hides it where
  // the header carries the actions.
  CustomerOrderDetailBody(std::function<void()> onRetry, QWidget* actions = nullptr, QWidget* parent = nullptr);

  ~CustomerOrderDetailBody() override;

  // `orderChanged` false: the same order as before (a loading flag or an error changed), which
  // leaves an order on show as it is.
  void setState(std::optional<Order> order, bool loading, std::optional<QString> error, bool orderChanged = true);

  Shown shown() const { return _shown; }
  CustomerOrderCompactView* compactView() const;
  QWidget* shownPage() const { return _page; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool _documentFits() const;
  Shown _wanted() const;
  void _rebuild();

  std::function<void()> _onRetry;
  QPointer<QWidget> _actions;
  std::optional<Order> _order;
  bool _loading = false;
  std::optional<QString> _error;
  Shown _shown = Shown::empty;
  bool _built = false;
  bool _builtDocumentFits = false;
  QWidget* _page = nullptr;
};

}  // namespace tavoro
