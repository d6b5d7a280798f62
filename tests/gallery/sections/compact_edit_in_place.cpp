// The compact edit-in-place fields: text values (present, empty, required, multi-line, read-only)
// beside their labels, choice and search lines, and the multi-choice line. A tap opens the
// compact dialog or the sheet; the samples keep what is saved, as a screen would.
#include "../gallery.h"

#include "widgets/shared/edit_in_place/compact_edit_in_place_dialog_field.h"
#include "widgets/shared/edit_in_place/compact_edit_in_place_pickers.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"

#include <QVBoxLayout>

using namespace tavoro;

namespace {

// The three savers finish at once, so a save in the gallery succeeds without delay. They take
// their argument by value: a coroutine keeps its own copy in its frame, whereas a reference could
// outlive what it points to if the body ever waited.
QCoro::Task<void> galleryCompactSaved(QString) { co_return; }
QCoro::Task<void> galleryCompactPicked(QString) { co_return; }
QCoro::Task<void> galleryCompactPickedList(QList<QString>) { co_return; }
// Stands in for a search on a server. It matches anywhere in the name and ignores case: "b" finds
// Beverages and Bakery, "ACK" finds Snacks, and an empty query finds all four because every string
// contains the empty one.
QCoro::Task<QList<QString>> galleryCompactSearch(QString query) {
  QList<QString> all{"Beverages", "Bakery", "Frozen", "Snacks"};
  QList<QString> found;
  for (const QString& s : all)
    if (s.contains(query, Qt::CaseInsensitive)) found << s;
  co_return found;
}

// Puts the label and the field in one row. All samples go through here, so they share the label
// colour and the last argument, and a change to either shows in the whole section.
QWidget* galleryCompactRow(const QString& label, QWidget* field) {
  return new EditableDetailRow(label, field, QColor(0xFF6B7280), 130);
}

}  // namespace

TAVORO_GALLERY_SECTION(compact_edit_in_place, QStringLiteral("Compact edit-in-place")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);

  // Adds the saver to whatever options a sample passes, so the samples list just what sets them
  // apart. The options come in by value because they are changed here and then moved into the
  // field.
  auto text = [](CompactDialogFieldOptions o) {
    o.onSave = galleryCompactSaved;
    return new CompactEditInPlaceDialogField(std::move(o));
  };
  // Five states in turn: a plain value, an empty one with its hint, an empty one marked as an
  // error, a long address limited to five lines, and a disabled field. Designated initialisers
  // must follow the order in which the struct declares its members, so a new option has to go in
  // at its proper place.
  QList<QWidget*> texts{
      galleryCompactRow("Name", text({.value = "Main Street Store", .title = "Edit Store Name"})),
      galleryCompactRow("Notes", text({.value = "", .title = "Edit Notes", .emptyDisplayText = "Add notes",
                                       .minLines = 2, .maxLines = 4})),
      galleryCompactRow("Reason", text({.value = "", .title = "Return Reason", .emptyDisplayText = "Add reason",
                                        .isError = true})),
      galleryCompactRow("Address", text({.value = "Unit 4, 12 Rizal Avenue, Barangay San Isidro, Makati City, "
                                                  "Metro Manila 1234",
                                         .title = "Edit Address", .minLines = 2, .maxLines = 5})),
      galleryCompactRow("Code", text({.value = "RC-2041", .title = "Reference Code", .enabled = false})),
  };
  column->addWidget(gallery::sampleGroup(QStringLiteral("Text values"), texts));

  auto* choice = new CompactEditInPlacePickerField();
  // The type is spelled out because the compiler can't deduce it from a braced list. `labelOf`
  // returns the string itself, as here the option is its own label.
  choice->setOptions<QString>({.value = QString("Cash"), .options = {"Cash", "GCash", "Maya", "Credit Card"},
                               .labelOf = [](const QString& s) { return s; }, .title = "Select Payment Method",
                               .onSave = galleryCompactPicked});
  auto* noChoice = new CompactEditInPlacePickerField();
  // No `value` is given, so this field starts with nothing chosen.
  noChoice->setOptions<QString>({.options = {"1", "2", "3"}, .labelOf = [](const QString& s) { return s; },
                                 .title = "Select Print Copies", .onSave = galleryCompactPicked});
  auto* search = new CompactEditInPlaceSearchPickerField();
  // There is no option list here: the choices come from `galleryCompactSearch` by query. The empty
  // text together with `isError` shows the placeholder in its error state.
  search->setOptions<QString>({.valueText = "", .title = "Select Category", .placeholder = "Select category",
                               .search = galleryCompactSearch, .labelOf = [](const QString& s) { return s; },
                               .onSave = galleryCompactPicked, .isError = true});
  auto* multi = new EditInPlaceMultiPickerView();
  // `valueText` is a finished string, not built from the options: it names four destinations while
  // the list offers two. Its length gives the two-line limit something to work on.
  multi->setOptions<QString>({.valueText = "Branch North, Branch South, Warehouse East, Warehouse West",
                              .title = "Select Destinations", .options = {"Branch North", "Branch South"},
                              .labelOf = [](const QString& s) { return s; }, .onSave = galleryCompactPickedList,
                              .placeholder = "Select destinations", .maxLines = 2});
  column->addWidget(gallery::sampleGroup(
      QStringLiteral("Choices"),
      {galleryCompactRow("Payment", choice), galleryCompactRow("Copies", noChoice),
       galleryCompactRow("Category", search), galleryCompactRow("Destinations", multi)}));
  // Keeps the two groups at the top when the page is taller than they are.
  column->addStretch(1);
  return page;
}
