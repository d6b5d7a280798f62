// The edit-in-place value display in its styles, the members in detail rows, and the inline text
// field in display and edit mode.
#include "../gallery.h"

#include "app/config/colors_config.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_dropdown.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

#include <QVBoxLayout>

using namespace tavoro;

namespace {

// Builds a single page from four groups: value displays and detail rows in one column, inline text
// and inline choice in the other. The fields are created first with designated initializers and
// then handed to their groups. Two of them are switched to edit mode before that, so both modes
// can be seen side by side. Where a save callback is given it finishes at once without keeping the
// text.
QCoro::Task<void> galleryEipNoSave(QString) { co_return; }

// The flags are independent of the text: for an empty sample the caller passes the prompt itself,
// such as "Add notes", together with empty = true. Empty and error can also be combined with
// enabled = false, as in "Required (read-only)".
QWidget* galleryEipDisplay(const QString& text, bool enabled, bool empty, bool error, bool multi = false) {
  EditInPlaceValueDisplayParams p;
  p.text = text;
  p.enabled = enabled;
  p.isEmpty = empty;
  p.isError = error;
  p.multiLine = multi;
  return new EditInPlaceValueDisplay(p);
}

}  // namespace

TAVORO_GALLERY_SECTION(edit_in_place_fields, QStringLiteral("Edit in place")) {
  auto* page = new QWidget();
  // Two columns on the desktop so every group fits the screenshot; one on the phone.
  auto* columns = new QBoxLayout(ctx.phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, page);
  columns->setContentsMargins(16, 16, 16, 16);
  columns->setSpacing(16);
  auto* column = new QVBoxLayout();
  column->setSpacing(16);
  auto* second = new QVBoxLayout();
  second->setSpacing(16);
  // Equal stretch factors give both columns the same share. On the phone the second column follows
  // the whole first one, so the order there is value display, detail rows, inline text, inline
  // choice, whatever the order of the addWidget calls below.
  columns->addLayout(column, 1);
  columns->addLayout(second, 1);

  column->addWidget(gallery::sampleGroup(
      QStringLiteral("Value display"),
      {galleryEipDisplay(QStringLiteral("Editable value"), true, false, false),
       galleryEipDisplay(QStringLiteral("Read-only value"), false, false, false),
       galleryEipDisplay(QStringLiteral("Add notes"), true, true, false),
       galleryEipDisplay(QStringLiteral("Add reason"), true, true, true),
       galleryEipDisplay(QStringLiteral("Required (read-only)"), false, true, true),
       galleryEipDisplay(QStringLiteral("A longer value that takes several lines when the row is narrow,\n"
                                        "with the pencil beside its first line"),
                         true, false, false, true)}));

  const QColor label = ColorsConfig::dynamicTextSecondary();
  // Designated initializers have to follow the order in which the struct declares its members, so
  // a new one must be inserted at its place and not simply appended.
  auto* notes = new EditInPlaceDialogField({.value = "", .title = "Edit Notes", .emptyDisplayText = "Add notes",
                                            .minLines = 2, .maxLines = 4, .onSave = galleryEipNoSave});
  // The display text and the text to edit differ on purpose: "1,250.50" has a grouping comma and a
  // padded decimal, "1250.5" has neither. The currency sign is in neither of them, as it is passed
  // as the prefix.
  auto* price = new EditInPlaceDialogField({.value = "1,250.50", .editValue = "1250.5", .title = "Edit Price",
                                            .onSave = galleryEipNoSave, .prefixText = "₱ "});
  auto* method = new EditInPlacePickerField<QString>(
      {.value = QStringLiteral("Cash"), .options = {"Cash", "GCash", "Maya"},
       .labelOf = [](const QString& s) { return s; }, .title = "Select Payment Method"});
  // An empty value together with isError gives the required-but-missing state. No options are
  // supplied, because the sample is about the value line.
  auto* reason = new EditInPlaceSearchPickerField<QString>(
      {.valueText = "", .title = "Select Reason", .placeholder = "Required", .isError = true});
  auto* opens = new EditInPlaceTimePickerField({.value = "13:05", .onSave = galleryEipNoSave, .title = "Opens at"});
  auto* fixed = new EditInPlaceDialogField({.value = "TAV-0042", .title = "Reference", .enabled = false});
  auto* name = new EditInPlaceText({.value = "Tavoro Trading", .hint = "Enter company name",
                                    .onSave = galleryEipNoSave, .identifier = "company_name"});
  auto* email = new EditInPlaceText({.value = "", .hint = "Enter email address", .onSave = galleryEipNoSave});
  auto* editing = new EditInPlaceText({.value = "12 Rizal Ave", .hint = "Enter address", .onSave = galleryEipNoSave,
                                       .minLines = 1, .maxLines = 3});
  // Called while the page is being built, so this field is in edit mode from the start, next to
  // two that stay in display mode.
  editing->startEditing();
  second->addWidget(gallery::sampleGroup(QStringLiteral("Inline text"), {name, email, editing}));

  const QList<DSearchItem> units{{"pc", "Piece"}, {"box", "Box"}};
  auto* unit = new EditInPlaceDropdown({.value = DSearchItem{"pc", "Piece"}, .placeholder = "Select default unit",
                                        .label = "Unit", .options = units});
  auto* barcode = new EditInPlaceDropdown({.placeholder = "Select barcode type", .label = "Barcode Type",
                                           .options = units});
  // The id "-1" is in none of the options, which are "pc" and "box", so this sample starts editing
  // from a value that the list does not contain.
  auto* choosing = new EditInPlaceDropdown({.value = DSearchItem{"-1", "None"}, .placeholder = "Select default unit",
                                            .label = "Unit", .options = units});
  choosing->startEditing();
  second->addWidget(gallery::sampleGroup(QStringLiteral("Inline choice"), {unit, barcode, choosing}));
  column->addWidget(gallery::sampleGroup(
        QStringLiteral("Detail rows"),
        {new EditableDetailRow(QStringLiteral("Notes"), notes, label, 130),
         new EditableDetailRow(QStringLiteral("Price"), price, label, 130),
         new EditableDetailRow(QStringLiteral("Payment method"), method, label, 130),
         new EditableDetailRow(QStringLiteral("Return Reason"), reason, label, 130),
         new EditableDetailRow(QStringLiteral("Opens"), opens, label, 130),
         new EditableDetailRow(QStringLiteral("Reference code"), fixed, label, 130)}));
  // Each column needs its own stretch: it takes the spare height, so the shorter column keeps its
  // groups at the top instead of spreading them out.
  column->addStretch();
  second->addStretch();
  return page;
}
