/*
 * Wraps one CardListView edge to edge, passes its row and zone taps on as this widget's own
 * signals, and answers a refresh request through the function `_attach` stored.
 */
#include "screens/admin/shared/paginated_card_list.h"

#include <QVBoxLayout>

namespace tavoro {

PaginatedCardList::PaginatedCardList(QWidget* parent) : QWidget(parent), _view(new CardListView(this)) {
  setObjectName(QStringLiteral("paginated_card_list"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);
  _view->setLoadMoreDistance(loadMoreDistance);
  _view->setBottomPadding(bottomPadding);
  connect(_view, &CardListView::rowTapped, this, &PaginatedCardList::rowTapped);
  connect(_view, &CardListView::zoneTapped, this, &PaginatedCardList::zoneTapped);
  connect(_view, &CardListView::refreshRequested, this, [this] {
    // Empty until `_attach` has run; calling an empty std::function would throw.
    if (_refresh) _refresh(this);
  });
}

void PaginatedCardList::_attach(PaginatedListModelBase* model, const QString& emptyMessage,
                                std::function<void(QPointer<QObject>)> refresh) {
  // The view gets the model last, after the refresh function and the empty message are in place.
  _model = model;
  _refresh = std::move(refresh);
  _view->setEmptyMessage(emptyMessage);
  _view->setListModel(model);
}

}  // namespace tavoro
