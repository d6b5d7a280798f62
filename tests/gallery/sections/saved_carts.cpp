// The counter's saved-carts views: the phone sheet and the desktop sidebar over a plain page,
// with a held cart, a named held cart, the active cart and a cart of another status.
#include "../gallery.h"

#include "screens/counter/widgets/saved_carts_views.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Builds the plain page that the three sections below share. The gallery takes it as the build
// step, and the matching open function then receives it and puts a sheet or sidebar over it.
QWidget* savedCartsBackdrop(const Context&) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  for (int i = 0; i < 6; ++i) layout->addWidget(new QLabel(QStringLiteral("Counter — line %1").arg(i + 1), page));
  layout->addStretch(1);
  return page;
}

// Stands in for the real work of both card actions and answers false. The id is taken by value, so
// the coroutine owns its copy.
QCoro::Task<bool> savedCartsGalleryAnswer(QString) { co_return false; }

// Fills the two callbacks by position; both pass the id on to the same answer.
SavedCartsActions savedCartsGalleryActions() {
  return {[](QString id) { return savedCartsGalleryAnswer(std::move(id)); },
          [](QString id) { return savedCartsGalleryAnswer(std::move(id)); }};
}

QList<SavedCartSummary> savedCartsGallerySamples() {
  const auto cart = [](QString id, QString status, std::optional<QString> name, std::optional<QString> cashier,
                       qint64 items, int hour, int minute) {
    SavedCartSummary c;
    c.id = std::move(id);
    c.status = std::move(status);
    c.name = std::move(name);
    c.cashierName = std::move(cashier);
    c.itemCount = items;
    // Date and time are fixed in UTC, so a sample names the same instant on each machine; text
    // converted to local time would still follow the machine's zone.
    c.updatedAt = QDateTime(QDate(2026, 3, 1), QTime(hour, minute), Qt::UTC);
    return c;
  };
  // The samples differ in the optional parts: "Table 4" has a name but no cashier, the others a
  // cashier but no name. The counts 3, 1, 12 and 0 cover singular, plural and none.
  return {cart(QStringLiteral("a1"), QStringLiteral("Active"), std::nullopt, QStringLiteral("Ana Reyes"), 3, 2, 40),
          cart(QStringLiteral("h1"), QStringLiteral("Pending"), std::nullopt, QStringLiteral("Ana Reyes"), 1, 16, 7),
          cart(QStringLiteral("h2"), QStringLiteral("Pending"), QStringLiteral("Table 4"), std::nullopt, 12, 4, 30),
          cart(QStringLiteral("x1"), QStringLiteral("Completed"), std::nullopt, QStringLiteral("Ben Cruz"), 0, 1, 5)};
}

void openSavedCartsSheet(QWidget* page, const Context&) {
  auto* sheet = new SavedCartsSheet(savedCartsGalleryActions());
  // The list gets its carts before the sheet opens, so the first frame already shows them.
  sheet->list()->setState(false, savedCartsGallerySamples());
  SavedCartsSheet::open(page, sheet);
}

void openSavedCartsSidebar(QWidget* page, const Context&) {
  auto* sidebar = new SavedCartsSidebar(savedCartsGalleryActions());
  sidebar->list()->setState(false, savedCartsGallerySamples());
  SavedCartsSidebar::open(page, sidebar);
}

void openSavedCartsEmpty(QWidget* page, const Context&) {
  auto* sheet = new SavedCartsSheet(savedCartsGalleryActions());
  // Same flag as in the filled sheet but no carts, which brings up the list's empty state.
  sheet->list()->setState(false, {});
  SavedCartsSheet::open(page, sheet);
}

// The constant exists for its initializer: registerSection runs during static initialization,
// before main, and adds the section without a central list to edit. Within this file the
// initializers run from top to bottom.
[[maybe_unused]] const int kSavedCartsSheet =
    registerSection({QStringLiteral("Counter: saved carts sheet"), savedCartsBackdrop, openSavedCartsSheet});
[[maybe_unused]] const int kSavedCartsSidebar =
    registerSection({QStringLiteral("Counter: saved carts sidebar"), savedCartsBackdrop, openSavedCartsSidebar});
[[maybe_unused]] const int kSavedCartsEmpty =
    registerSection({QStringLiteral("Counter: saved carts, none"), savedCartsBackdrop, openSavedCartsEmpty});

}  // namespace
