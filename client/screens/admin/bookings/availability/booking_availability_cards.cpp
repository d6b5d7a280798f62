/*
 * Feeds the phone list from the availability controller without keeping a copy of the windows. The
 * source listens to the controller's window and loading signals and publishes a row count with a
 * reset; the model then reads the window of a row from the controller's sorted list and builds its
 * card on request. Because rows are read live, the count has to follow each controller change,
 * which is the job of `_sync`.
 */
#include "screens/admin/bookings/availability/booking_availability_cards.h"

#include "app/config/status_palette.h"
#include "screens/admin/bookings/availability/availability_rules.h"
#include "screens/admin/bookings/availability/booking_availability_controller.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"

namespace tavoro {

CatalogListItemCardData availabilityCardData(const BookingAvailability& window) {
  CatalogListItemCardData card;
  card.title = window.titleLabel();
  card.titleMaxLines = 1;
  card.subtitle = availabilitySubtitle(window);
  // With 60 minutes and a capacity of 5 the second line reads "60 min slots · Capacity 5"; with
  // neither it reads "No slot length · No cap".
  const QString slotText = window.slotDurationMinutes
                            ? QString::number(*window.slotDurationMinutes) + QStringLiteral(" min slots")
                            : QStringLiteral("No slot length");
  const QString capacity =
      window.capacity ? QStringLiteral("Capacity ") + QString::number(*window.capacity) : QStringLiteral("No cap");
  card.secondSubtitle = slotText + QStringLiteral(" \u00b7 ") + capacity;
  const QString status = window.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive");
  // The pill's colours are looked up by the text it shows, so changing the text also changes the
  // lookup.
  card.titleChip = CatalogListItemCardChip{status, StatusPalette::fromLabel(status)};
  card.leadingIcon = AppIcon::bookOnline;
  return card;
}

QList<CatalogListItemCardData> availabilitySkeletonCards() {
  CatalogListItemSkeletonOptions options;
  // The flags mirror the real card above, which has a chip and a second line but sets no amount or
  // meta, so placeholders and cards have the same parts.
  options.showAmount = false;
  options.showMeta = false;
  options.showTitleChip = true;
  options.showSecondSubtitle = true;
  CatalogListItemCardData card = catalogListItemSkeletonCardData(options);
  card.leadingIcon = AppIcon::bookOnline;
  return QList<CatalogListItemCardData>(6, card);
}

BookingAvailabilityCardSource::BookingAvailabilityCardSource(BookingAvailabilityController* controller,
                                                             QObject* parent)
    : PaginatedListControllerBase(parent), _ctrl(controller) {
  if (!controller) return;
  connect(controller, &BookingAvailabilityController::windowsChanged, this, &BookingAvailabilityCardSource::_sync);
  connect(controller, &BookingAvailabilityController::loadingChanged, this, &BookingAvailabilityCardSource::_sync);
  // The controller may already hold windows from an earlier load, and no signal would announce
  // those.
  _sync();
}

void BookingAvailabilityCardSource::_sync() {
  if (!_ctrl) return;
  // While a load runs the list shows its placeholders, whatever it held before.
  const bool loading = _ctrl->isLoading();
  // Loading goes on before the rows vanish and off after they are back, so the list is never told
  // of zero rows while it still counts as loaded. In a reload of 3 windows the count drops to 0;
  // `windowsChanged` arrives with the load still running and leaves it at 0; `loadingChanged` then
  // sets 3.
  if (loading) _setLoading(true, false);
  _count = loading ? 0 : _ctrl->sortedWindows().size();
  _total = _count;
  _announceReset();
  if (!loading) _setLoading(false, false);
}

BookingAvailabilityCardModel::BookingAvailabilityCardModel(BookingAvailabilityCardSource* source, QObject* context,
                                                           QObject* parent)
    : PaginatedListModelBase(source, context, parent), _source(source) {}

const BookingAvailability* BookingAvailabilityCardModel::windowAt(int row) const {
  if (!_source || !_source->controller() || row < 0 || row >= rowCount()) return nullptr;
  const QList<BookingAvailability>& windows = _source->controller()->sortedWindows();
  // The pointer leads into the controller's own list and is good only until the next load replaces
  // it, so callers copy the window before they wait for anything.
  return row < windows.size() ? &windows.at(row) : nullptr;
}

QVariant BookingAvailabilityCardModel::data(const QModelIndex& index, int role) const {
  const BookingAvailability* window = index.isValid() ? windowAt(index.row()) : nullptr;
  if (!window) return {};
  if (role == ListRoles::automationId) return rowId(index.row());
  // The card is built anew on each request, so there is no cached card to invalidate when the
  // windows change.
  if (role == CatalogListItemDelegate::cardRole) return QVariant::fromValue(availabilityCardData(*window));
  if (role == Qt::DisplayRole) return window->titleLabel();
  if (role == Qt::AccessibleTextRole) return catalogCardAccessibleText(availabilityCardData(*window));
  return {};
}

QHash<int, QByteArray> BookingAvailabilityCardModel::listRoleNames() const {
  return {{CatalogListItemDelegate::cardRole, QByteArrayLiteral("card")}};
}

}  // namespace tavoro
