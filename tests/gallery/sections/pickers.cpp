// The search pickers, open over a plain page: the static list (with a create row and, on
// phones, the confirm step), the same list with an unmatched search text, the server search
// (subtitle, trailing prices, a disabled row, the paging spinner row) and the multi-select
// picker. Desktop sizes show them in a right sidebar, phone sizes as sheets.
#include "../gallery.h"

#include "app/helpers/detached_task.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/search_picker_sheet.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Registers four gallery sections, each pairing galleryPickerPage as the backdrop with an opener
// that fills an options struct and starts a SearchPickerSheet coroutine through runDetached. The
// openers don't wait for the picker's result. Rows, search answers and the created item come from
// the functions here, so the pickers need no server. The static and create sections share
// galleryStaticOptions, and all four use the same name and detail functions.
struct GalleryPickerItem {
  std::optional<qint64> id;
  QString name;
  QString detail;
};

QList<GalleryPickerItem> galleryPickerUnits() {
  return {{1, "Piece", "pcs"}, {2, "Box", "12 pieces"}, {3, "Carton", "24 boxes"}, {4, "Kilogram", "kg"},
          {5, "Gram", "g"},    {6, "Litre", "L"},       {7, "Pack", "6 pieces"},  {8, "Dozen", "12 pieces"}};
}

// Pages count from 1 and hold 20 rows, numbered on across pages so that ids stay unique. Page 2
// starts with n = 1 * 20 + 0 + 1 = 21, which gives id 21, the name "Jasmine Green Tea 500 ml #21"
// and "SKU TEA-0021". No page is empty, so paging can go on without end.
QList<GalleryPickerItem> galleryPickerVariants(int page) {
  QList<GalleryPickerItem> list;
  const QStringList names{"Jasmine Green Tea 500 ml", "Oolong Tea 1 L", "Black Tea Bags (25)", "Chamomile Tea Bags",
                          "Matcha Powder 100 g"};
  for (int i = 0; i < 20; ++i) {
    const int n = (page - 1) * 20 + i + 1;
    list.append({n, QStringLiteral("%1 #%2").arg(names.at(i % names.size())).arg(n),
                 QStringLiteral("SKU TEA-%1").arg(n, 4, 10, QLatin1Char('0'))});
  }
  return list;
}

// The query is taken by value, so the coroutine holds its own copy. The filter runs after the page
// is made and compares just the name, ignoring case, so a page can come back short: "oolong" keeps
// 4 of the 20 rows, those where i % 5 is 1.
QCoro::Task<QList<GalleryPickerItem>> galleryPickerSearch(QString query, int page) {
  QList<GalleryPickerItem> found;
  for (const GalleryPickerItem& item : galleryPickerVariants(page)) {
    if (item.name.contains(query, Qt::CaseInsensitive)) found.append(item);
  }
  co_return found;
}

QCoro::Task<std::optional<GalleryPickerItem>> galleryPickerCreate(QString name) {
  // The id 99 lies outside the 1 to 8 of galleryPickerUnits, so a created unit can't share an id
  // with a listed one.
  co_return GalleryPickerItem{99, name, {}};
}

QString galleryPickerName(const GalleryPickerItem& item) { return item.name; }
// The optional holds a value even when the detail is empty, as it is for a created item.
std::optional<QString> galleryPickerDetail(const GalleryPickerItem& item) { return item.detail; }

QWidget* galleryPickerPage(const Context&) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  for (int i = 0; i < 6; ++i) layout->addWidget(new QLabel(QStringLiteral("Product form — field %1").arg(i + 1), page));
  // Takes the spare height, so the six labels stay together at the top.
  layout->addStretch(1);
  return page;
}

SearchPickerOptions<GalleryPickerItem> galleryStaticOptions(const Context& ctx) {
  SearchPickerOptions<GalleryPickerItem> o;
  o.items = galleryPickerUnits();
  o.labelOf = galleryPickerName;
  o.subLabelOf = galleryPickerDetail;
  o.title = QStringLiteral("Select Unit");
  // Has the id and name of the third unit but not its "24 boxes" detail, so it is not a full copy
  // of the listed row.
  o.selected = GalleryPickerItem{3, "Carton", {}};
  o.onCreate = galleryPickerCreate;
  o.createLabel = QStringLiteral("Add unit");
  // Stays unset at desktop sizes, which leaves out the confirm step there.
  if (ctx.phone) o.confirmText = QStringLiteral("Save");
  return o;
}

void openGalleryStatic(QWidget* page, const Context& ctx) {
  runDetached(SearchPickerSheet::show<GalleryPickerItem>(page, galleryStaticOptions(ctx)), QStringLiteral("gallery"));
}

void openGalleryCreate(QWidget* page, const Context& ctx) {
  SearchPickerOptions<GalleryPickerItem> o = galleryStaticOptions(ctx);
  // Undoes the phone setting of galleryStaticOptions, so this section has no confirm step at any
  // size.
  o.confirmText.reset();
  runDetached(SearchPickerSheet::show<GalleryPickerItem>(page, o), QStringLiteral("gallery"));
  QPointer<QWidget> window = page->window();
  // The delay lets the event loop run before the field is looked up. With the window as context
  // object, Qt drops the call if the window is destroyed first.
  QTimer::singleShot(30, window, [window] {
    // Searches from the window, not the page, by object name. If there is no such field, no text
    // is entered and the picker stays as it opened.
    if (auto* field = window->findChild<FormInput*>(QStringLiteral("picker_search_field"))) {
      field->setText(QStringLiteral("Sack "));
    }
  });
}

void openGalleryAsync(QWidget* page, const Context&) {
  AsyncSearchPickerOptions<GalleryPickerItem> o;
  o.hint = QStringLiteral("Search by name or SKU...");
  o.labelOf = galleryPickerName;
  o.subLabelOf = galleryPickerDetail;
  o.title = QStringLiteral("Match Variant");
  o.pagedSearchFunction = galleryPickerSearch;
  // An empty id compares unequal to 2, so this test needs no check for a missing id.
  o.isDisabled = [](const GalleryPickerItem& item) { return item.id == 2; };
  // Dereferences the id, so each row must have one, as those of galleryPickerVariants do. Id 4
  // gives 80 + 4 * 5 = "₱100.00" and 4 * 3 = "12 in stock".
  o.trailingOf = [](const GalleryPickerItem& item) {
    return std::optional<PickerTrailing>(PickerTrailing{QStringLiteral("₱%1.00").arg(80 + *item.id * 5),
                                                        QStringLiteral("%1 in stock").arg(*item.id * 3), {}});
  };
  o.subtitleBuilder = [] { return std::optional<QString>(QStringLiteral("Scanned line 2 of 6: \"JASMINE GRN TEA 500ML\"")); };
  // Just the id is filled in; it belongs to the fourth row of page 1.
  o.selected = GalleryPickerItem{4, {}, {}};
  runDetached(SearchPickerSheet::showAsync<GalleryPickerItem>(page, o), QStringLiteral("gallery"));
}

void openGalleryMulti(QWidget* page, const Context&) {
  const QList<GalleryPickerItem> units = galleryPickerUnits();
  MultiSearchPickerOptions<GalleryPickerItem> o;
  o.items = units;
  o.labelOf = galleryPickerName;
  o.subLabelOf = galleryPickerDetail;
  // Indexes count from 0, so these are Kilogram and Box, given in the reverse of their list order.
  o.selected = {units.at(3), units.at(1)};
  o.title = QStringLiteral("Coverage Policies");
  runDetached(SearchPickerSheet::showMulti<GalleryPickerItem>(page, o), QStringLiteral("gallery"));
}

// The constants exist for the side effect of their initialisers, which register the sections in
// the order written here.
[[maybe_unused]] const int kGalleryPickerStatic =
    registerSection({QStringLiteral("Picker: static list"), galleryPickerPage, openGalleryStatic});
[[maybe_unused]] const int kGalleryPickerCreate =
    registerSection({QStringLiteral("Picker: create row"), galleryPickerPage, openGalleryCreate});
[[maybe_unused]] const int kGalleryPickerAsync =
    registerSection({QStringLiteral("Picker: server search"), galleryPickerPage, openGalleryAsync});
[[maybe_unused]] const int kGalleryPickerMulti =
    registerSection({QStringLiteral("Picker: multi-select"), galleryPickerPage, openGalleryMulti});

}  // namespace
