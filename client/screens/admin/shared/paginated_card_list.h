// A paged list of cards placed inside a screen that has its own header (warranties, purchase
// orders, returns): the shared skeleton cards while the first page loads, the empty message,
// pull-to-refresh, a spinner row while a later page exists, 88 px free below the last card, and
// the next page asked for within 240 px of the end. It loads nothing by itself: the screen that
// places it loads the first page.
//
//   auto* list = PaginatedCardList::create<Order>(controller, [](const Order& o) { ... },
//                                                 tr("No orders found"), this);
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/helpers/detached_task.h"
#include "screens/admin/shared/card_list_model.h"
#include "screens/admin/shared/card_list_view.h"

namespace tavoro {

class PaginatedCardList : public QWidget {
  Q_OBJECT
 public:
  static constexpr int loadMoreDistance = 240;
  static constexpr int bottomPadding = 88;

  template <typename T>
  static PaginatedCardList* create(PaginatedListController<T>* controller, CardItemBuilder<T> itemBuilder,
                                   const QString& emptyMessage, QWidget* parent = nullptr) {
    auto* list = new PaginatedCardList(parent);
    auto* model = new CardListModel<T>(controller, list, std::move(itemBuilder), list->view(), list);
    list->_attach(model, emptyMessage, [controller](QPointer<QObject> context) {
      if (controller) runDetached(controller->load(context, std::nullopt, true), QStringLiteral("refreshing a list"));
    });
    return list;
  }

  // What the list is called ("Purchase orders"): a screen reader names the cards' view by it.
  void setTitle(const QString& title) { _view->setAccessibleName(title); }

  CardListView* view() const { return _view; }
  PaginatedListModelBase* model() const { return _model; }

 signals:
  void rowTapped(int row);
  void zoneTapped(int row, const QString& zone);

 private:
  explicit PaginatedCardList(QWidget* parent);
  void _attach(PaginatedListModelBase* model, const QString& emptyMessage,
               std::function<void(QPointer<QObject>)> refresh);

  CardListView* _view;
  PaginatedListModelBase* _model = nullptr;
  std::function<void(QPointer<QObject>)> _refresh;
};

}  // namespace tavoro
