// The reference-data phone cards (active with badge and remove, archived with its chip and menu,
// a bare one), the loading, empty and load-more states of their lists.
#include "../gallery.h"

#include "screens/admin/settings/product_setup/setup_forms.h"
#include "screens/admin/settings/product_setup/unit_conversion_form_dialog.h"
#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"
#include "screens/admin/settings/product_setup/widgets/setup_list_states.h"

#include <QLabel>
#include <QVBoxLayout>

#include "shared/models/json.h"

using namespace tavoro;

namespace {

// A coroutine that completes at once, for card actions that must return a task but have nothing to
// do.
QCoro::Task<> gallerySetupNoop() { co_return; }

// Takes the options by value: callers keep their own copy and this one is moved into the card. The
// 420 limit keeps a phone card near phone width on the desktop page.
SetupItemCard* gallerySetupCard(SetupItemCardOptions options) {
  auto* card = new SetupItemCard(std::move(options));
  card->setMaximumWidth(420);
  return card;
}

QWidget* gallerySetupFormBackdrop(const gallery::Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->addWidget(new QLabel(QStringLiteral("Product Setup")));
  column->addStretch(1);
  return page;
}

// Opens the form in its edit state, filled from a record, over the plain backdrop.
void gallerySetupOpenConversion(QWidget* page, const gallery::Context&) {
  // Built through fromJson, so the sample takes the same parsing path as a record in JSON form. It
  // reads as 1 Kilogram = 1000 Gram, with both units nested as objects.
  const UnitConversion edited = UnitConversion::fromJson(
      Json{{"id", 4}, {"conversion_quantity", 1000}, {"unit", Json{{"id", 1}, {"name", "Kilogram"}, {"abbreviation", "kg"}}},
           {"conversion_unit", Json{{"id", 2}, {"name", "Gram"}, {"abbreviation", "g"}}}});
  ResponsiveFormModalOptions options;
  options.dialogWidth = 680;
  // The modal takes a factory instead of a finished form. The lambda holds its own copy of the
  // record, so it does not depend on this function's local still existing when the form is made.
  ResponsiveFormModal::open(page, [edited] { return new UnitConversionFormDialog(nullptr, edited); }, options);
}

// Passes no record, so this form shows its blank state, unlike the conversion form above.
void gallerySetupOpenVariantType(QWidget* page, const gallery::Context&) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = 600;
  ResponsiveFormModal::open(page, [] { return new VariantTypeFormDialog(nullptr, std::nullopt); }, options);
}

// Both forms share one backdrop and differ in the open function, which runs once the backdrop
// exists.
[[maybe_unused]] const int kGallerySetupConversionForm = gallery::registerSection(
    {QStringLiteral("Reference-data form: unit conversion"), gallerySetupFormBackdrop, gallerySetupOpenConversion});
[[maybe_unused]] const int kGallerySetupVariantTypeForm = gallery::registerSection(
    {QStringLiteral("Reference-data form: variant type"), gallerySetupFormBackdrop, gallerySetupOpenVariantType});

}  // namespace

TAVORO_GALLERY_SECTION(setup_cards, QStringLiteral("Reference-data cards")) {
  // One handler shared by the cards below. Which handlers a card gets matters more than what they
  // do, since the cards differ in the actions they are given.
  const SetupCardAction noop = [] { return gallerySetupNoop(); };
  // No zone is given, so these are local wall-clock times and a card prints the same date and hour
  // in whatever zone the gallery runs.
  const QDateTime created(QDate(2026, 3, 2), QTime(9, 30));
  const QDateTime updated(QDate(2026, 3, 12), QTime(14, 5));

  SetupItemCardOptions active;
  active.title = QStringLiteral("Size");
  active.subtitle = QStringLiteral("Default value: Medium · Clothing sizes");
  active.badge = QStringLiteral("Default");
  active.icon = AppIcon::tune;
  // This card has a creation date but no update date; the conversion card below has both.
  active.createdAt = created;
  active.showStatus = true;
  active.onTap = noop;
  active.identifier = QStringLiteral("variant_type_row_size");

  SetupItemCardOptions conversion;
  conversion.title = QStringLiteral("1 box = 12 pc");
  conversion.subtitle = QStringLiteral("Box → Piece");
  conversion.badge = QStringLiteral("All Variants");
  conversion.icon = AppIcon::swapHorizontal;
  conversion.createdAt = created;
  conversion.updatedAt = updated;
  conversion.showStatus = true;
  // Assigns from right to left, so the three handlers end up as copies of noop. Together they give
  // this card a tap, a delete and a remove-from-all action.
  conversion.onTap = conversion.onDelete = conversion.onRemoveFromAll = noop;
  conversion.identifier = QStringLiteral("conversion_row_1_box_12_pc");

  SetupItemCardOptions archived;
  archived.title = QStringLiteral("Acme Trading Co.");
  archived.subtitle = QStringLiteral("Quality you can count on");
  archived.icon = AppIcon::label;
  archived.isArchived = true;
  archived.showStatus = true;
  archived.updatedAt = updated;
  // An archived card gets restore and permanent delete in place of the tap and delete handlers the
  // other cards use.
  archived.onRestore = archived.onPermanentDelete = noop;
  archived.identifier = QStringLiteral("brand_row_acme_trading_co");

  // The smallest card: title, icon and delete. Subtitle, badge, dates and status keep their
  // defaults, which shows how the layout closes up without them.
  SetupItemCardOptions bare;
  bare.title = QStringLiteral("Rice");
  bare.icon = AppIcon::category;
  bare.onDelete = noop;
  bare.identifier = QStringLiteral("category_row_rice");

  auto* empty = new SetupEmptyState(QStringLiteral("No archived brands found"));
  empty->setMinimumHeight(160);
  auto* loading = new SetupLoadingState();
  loading->setMaximumWidth(420);
  // The height is pinned to 360, so the loading state takes the same room whatever the rest of the
  // column needs.
  loading->setFixedHeight(360);

  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  // A phone gets narrower side margins to leave width for the cards: a 360 wide page keeps 344 for
  // them instead of 312.
  const int inset = ctx.phone ? 8 : 24;
  column->setContentsMargins(inset, 24, inset, 24);
  column->setSpacing(24);
  column->addWidget(gallery::sampleGroup(QStringLiteral("Cards"),
                                         {gallerySetupCard(active), gallerySetupCard(conversion),
                                          gallerySetupCard(archived), gallerySetupCard(bare)}));
  column->addWidget(gallery::sampleGroup(QStringLiteral("States"), {empty, new SetupLoadMoreIndicator(), loading}));
  column->addStretch(1);
  return page;
}
