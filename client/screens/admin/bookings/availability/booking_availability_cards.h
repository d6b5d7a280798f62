#pragma once
// The phone cards of the availability page, painted over a model (no widget per card):
// `BookingAvailabilityCardSource` presents the controller's sorted windows as a one-page list that
// reports no rows while a load runs (so the list shows its placeholders), and
// `BookingAvailabilityCardModel` gives each row its card; rows are "availability_row_<i>".
#include <QPointer>

#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class BookingAvailabilityController;
struct BookingAvailability;

// Title, subtitle, "N min slots"/"No slot length" · "Capacity N"/"No cap", the status pill and
// the event-available icon.
CatalogListItemCardData availabilityCardData(const BookingAvailability& window);
// The six placeholder cards shown while loading.
QList<CatalogListItemCardData> availabilitySkeletonCards();

class BookingAvailabilityCardSource : public PaginatedListControllerBase {
  Q_OBJECT
 public:
  explicit BookingAvailabilityCardSource(BookingAvailabilityController* controller, QObject* parent = nullptr);

  BookingAvailabilityController* controller() const { return _ctrl; }
  qsizetype itemCount() const override { return _count; }
  void startLoadMore(QPointer<QObject>) override {}

 private:
  void _sync();

  QPointer<BookingAvailabilityController> _ctrl;
  qsizetype _count = 0;
};

class BookingAvailabilityCardModel : public PaginatedListModelBase {
  Q_OBJECT
 public:
  BookingAvailabilityCardModel(BookingAvailabilityCardSource* source, QObject* context, QObject* parent = nullptr);

  static QString rowId(int row) { return QStringLiteral("availability_row_%1").arg(row); }
  // The window of a shown row (sorted order); null outside.
  const BookingAvailability* windowAt(int row) const;

  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QHash<int, QByteArray> listRoleNames() const override;

 private:
  QPointer<BookingAvailabilityCardSource> _source;
};

}  // namespace tavoro
