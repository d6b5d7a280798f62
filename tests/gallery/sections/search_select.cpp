// The desktop search select (closed states and an open menu) and the search picker fields.
#include "../gallery.h"

#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/search_picker_field.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Derives the id from the name by lowering it, so "Kilogram" becomes the pair "kilogram",
// "Kilogram". The order matters to callers that pick by index: units[0] is Piece and units[2] is
// Kilogram.
QList<DSearchItem> gallerySelectUnits() {
  QList<DSearchItem> units;
  for (const char* name : {"Piece", "Box", "Kilogram", "Gram", "Litre", "Millilitre", "Pack",
                           "Dozen", "Bottle", "Sack", "Tray", "Carton"})
    units.append({QString::fromLatin1(name).toLower(), QString::fromLatin1(name)});
  return units;
}

// Makes a select with the wiring the samples share; callers then add the state they want to show,
// such as a value, required or loading.
FormSearchSelect<DSearchItem>* gallerySelect(const QString& label, const QString& hint,
                                             const QList<DSearchItem>& items) {
  auto* s = new FormSearchSelect<DSearchItem>();
  s->setLabel(label);
  s->setHint(hint);
  s->setItems(items);
  s->setLabelOf([](const DSearchItem& i) { return i.label; });
  // A select that gains focus while the page is being shown must not open its menu, or the closed
  // samples would not stay closed.
  s->setOpenOnFocus(false);
  // The owner of the field is expected to write a picked value back. Here the select does it to
  // itself, so picking an item, or clearing with an empty optional, shows in the field.
  s->setOnChanged([s](const std::optional<DSearchItem>& v) { s->setValue(v); });
  return s;
}

QWidget* buildSelects(const gallery::Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);
  const auto units = gallerySelectUnits();

  auto* open = gallerySelect(QStringLiteral("Unit (menu open)"), QStringLiteral("Select unit"), units);
  // openSelectMenu finds the select by this name, so the two strings must stay equal.
  open->setObjectName(QStringLiteral("gallery_open_select"));
  open->setValue(units[2]);
  // Only the first four units, Piece to Gram, and no value, so the hint shows.
  auto* empty = gallerySelect(QStringLiteral("Unit"), QStringLiteral("Select unit"), units.mid(0, 4));
  empty->setRequired(true);
  auto* chosen = gallerySelect(QStringLiteral("Payment method"), QStringLiteral("Select method"),
                               {{QStringLiteral("cash"), QStringLiteral("Cash")}});
  chosen->setValue(DSearchItem{QStringLiteral("cash"), QStringLiteral("Cash")});
  chosen->setClearable(true);
  auto* loading = gallerySelect(QStringLiteral("Branch"), QStringLiteral("Select branch"), {});
  loading->setLoading(true);
  // The item list is empty, yet the value is set directly, so the field shows a label that is not
  // among its items. The long name shows how text wider than the field is handled.
  auto* longValue = gallerySelect(QStringLiteral("Supplier"), QStringLiteral("Select supplier"), {});
  longValue->setValue(DSearchItem{QStringLiteral("s"),
                                  QStringLiteral("North Luzon Agricultural Trading and Wholesale Cooperative")});

  column->addWidget(gallery::sampleGroup(QStringLiteral("FormSearchSelect"),
                                         {new FormFieldRow({open, empty}), new FormFieldRow({chosen, loading}),
                                          longValue}));
  column->addStretch(1);
  return page;
}

// Runs after the page is built and opens the menu of the one named select; if no child has that
// name, nothing happens.
void openSelectMenu(QWidget* page, const gallery::Context&) {
  auto* select = page->findChild<FormSearchSelectBase*>(QStringLiteral("gallery_open_select"));
  // The zero timer defers the call to the next turn of the event loop, after the current call has
  // returned. Passing the select as context drops the call if the select is destroyed first.
  if (select) QTimer::singleShot(0, select, [select] { select->openMenu(); });
}

QWidget* buildPickerFields(const gallery::Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);
  const auto units = gallerySelectUnits();

  // Counterpart of gallerySelect for the picker field. The outer lambda may use units by reference
  // because it is called only within this function; the callbacks left on the field capture just
  // the field pointer.
  auto pickerField = [&](const QString& label, const QString& hint) {
    auto* f = new FormSearchPickerField<DSearchItem>();
    f->setLabel(label);
    f->setHint(hint);
    f->setItems(units);
    f->setLabelOf([](const DSearchItem& i) { return i.label; });
    f->setOpenOnFocus(false);
    f->setOnChanged([f](const std::optional<DSearchItem>& v) { f->setValue(v); });
    return f;
  };
  auto* category = pickerField(QStringLiteral("Category"), QStringLiteral("Select category"));
  // Must come before validate(): with no value chosen, the required rule is what makes validation
  // fail and the message appear.
  category->setRequired(true);
  category->validate();  // shows "Category is required"
  auto* unit = pickerField(QStringLiteral("Unit"), QStringLiteral("Select unit"));
  unit->setValue(units[0]);
  unit->setClearable(true);
  column->addWidget(gallery::sampleGroup(QStringLiteral("FormSearchPickerField"),
                                         {new FormFieldRow({category, unit})}));

  // Builds the bare field, which has no item list, just a text and callbacks. The placeholder
  // comes from the label, so "Brand" gives "Select brand", and it shows when value is nullopt.
  auto box = [](const QString& label, std::optional<QString> value) {
    auto* b = new SearchPickerField();
    b->setLabel(label);
    b->setPlaceholder(QStringLiteral("Select ") + label.toLower());
    b->setValueText(value);
    b->setOnTap([] {});
    return b;
  };
  auto* placeholder = box(QStringLiteral("Brand"), std::nullopt);
  auto* withValue = box(QStringLiteral("Brand"), QStringLiteral("Nestlé"));
  // The handler does nothing; it is set so that the field has a clear action to offer.
  withValue->setOnClear([] {});
  auto* loading = box(QStringLiteral("Customer"), std::nullopt);
  loading->setLoading(true);
  auto* disabled = box(QStringLiteral("Store"), QStringLiteral("Main branch"));
  disabled->setFieldEnabled(false);
  column->addWidget(gallery::sampleGroup(QStringLiteral("SearchPickerField"),
                                         {new FormFieldRow({placeholder, withValue}),
                                          new FormFieldRow({loading, disabled})}));
  column->addStretch(1);
  return page;
}

[[maybe_unused]] const int kSearchSelectSection =
    gallery::registerSection({QStringLiteral("Search select"), buildSelects, openSelectMenu});
// The empty last member means this section has no step to run after its page is built.
[[maybe_unused]] const int kSearchPickerFieldSection =
    gallery::registerSection({QStringLiteral("Search picker fields"), buildPickerFields, {}});

}  // namespace
