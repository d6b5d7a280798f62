// The edit-in-place multi-select and date field: their value lines (empty, set, several lines,
// read-only), the multi-select's popover with a draft and the hover preview, and the date field's
// calendar popover (the date sheet without desktop chrome).
#include "../gallery.h"

#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"

#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Shows multi-select and date fields whose callbacks write the accepted value back into the field,
// so the samples react as they would on a real screen. The policies are variant maps, read back by
// the same string keys they are built with here. Two helpers configure the fields, two builders
// lay them out, and the open functions find the field to open by its object name.
QVariant galleryPolicy(int id, const QString& name, const QString& term) {
  return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("term"), term}};
}

// The function-local static is built on the first call, so the list is ready whenever a page asks
// for it. Callers pick policies by index, so reordering the list changes what the samples show.
const QVariantList& galleryPolicies() {
  static const QVariantList list = {
      galleryPolicy(1, QStringLiteral("Screen care"), QStringLiteral("12 months")),
      galleryPolicy(2, QStringLiteral("Battery replacement"), QStringLiteral("6 months")),
      galleryPolicy(3, QStringLiteral("Water damage"), QString()),
      galleryPolicy(4, QStringLiteral("Accidental drop"), QStringLiteral("24 months"))};
  return list;
}

// A variant that is not a map, or a map without the key, gives an empty string rather than an
// error.
QString galleryPolicyName(const QVariant& v) { return v.toMap().value(QStringLiteral("name")).toString(); }

// A coverage field that keeps what "Apply" sends, as its screen would.
EditInPlaceMultiSelectField* coverageField(const QVariantList& selected, bool enabled) {
  auto* field = new EditInPlaceMultiSelectField();
  field->setTitle(QStringLiteral("Coverage"));
  field->setEmptyText(QStringLiteral("None"));
  field->setSearchHint(QStringLiteral("Search policies..."));
  field->setMaxLines(2);
  field->setLabelOf(&galleryPolicyName);
  // An empty term becomes nullopt, so "Water damage" has no second line while "Screen care" gets
  // "12 months".
  field->setSubLabelOf([](const QVariant& v) -> std::optional<QString> {
    const QString t = v.toMap().value(QStringLiteral("term")).toString();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
  });
  field->setOptions(galleryPolicies());
  // Selection and display lines are separate properties of the field. Setting both here, for the
  // first value and again on Apply, keeps them in step.
  auto show = [field](const QVariantList& list) {
    QStringList lines;
    for (const QVariant& v : list) lines << galleryPolicyName(v);
    field->setSelected(list);
    field->setDisplayLines(lines);
  };
  show(selected);
  field->setEditable(enabled);
  // This lambda is not itself a coroutine: show() runs during the call, and a finished task is
  // returned. The inner coroutine captures nothing, so it does not matter that its closure is a
  // temporary.
  field->setOnApply([show](QVariantList list) -> QCoro::Task<void> {
    show(list);
    return []() -> QCoro::Task<void> { co_return; }();
  });
  return field;
}

EditInPlaceDatePickerField* dateField(std::optional<QDate> value, bool enabled) {
  auto* field = new EditInPlaceDatePickerField();
  field->setPlaceholder(QStringLiteral("Add date"));
  field->setValue(value);
  field->setEditable(enabled);
  field->setOnSave([field](QDate day) -> QCoro::Task<void> {
    // The field does not get the picked day from anywhere else in this code, so without this call
    // the sample would have no new value to show.
    field->setValue(std::optional<QDate>(day));
    return []() -> QCoro::Task<void> { co_return; }();
  });
  return field;
}

QWidget* buildEditInPlacePopoversPage(const Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  auto* opened = coverageField({galleryPolicies()[0]}, true);
  opened->setObjectName(QStringLiteral("gallery_eip_multi_open"));
  // mid(0, 3) selects policies 1 to 3, one more than the two lines set by setMaxLines, which is
  // what calls for the preview. mid(1, 2) selects policies 2 and 3 for the read-only field.
  column->addWidget(sampleGroup(QStringLiteral("Multi-select: empty, one, three (preview), read-only"),
                                {coverageField({}, true), opened,
                                 coverageField(galleryPolicies().mid(0, 3), true),
                                 coverageField(galleryPolicies().mid(1, 2), false)}));
  column->addWidget(sampleGroup(QStringLiteral("Date: empty, set, read-only"),
                                {dateField(std::nullopt, true), dateField(QDate(2025, 3, 5), true),
                                 dateField(QDate(2025, 3, 5), false)}));
  column->addStretch(1);
  return page;
}

void openEditInPlaceMultiSelect(QWidget* page, const Context&) {
  if (auto* field = page->findChild<EditInPlaceMultiSelectField*>(QStringLiteral("gallery_eip_multi_open"))) {
    field->openPopover();
    // The popover is asked for after openPopover() and checked for null. The field starts with the
    // first policy selected, so toggling the fourth makes a draft that differs from the applied
    // value.
    if (auto* popover = field->popover()) popover->toggle(galleryPolicies()[3]);
  }
}

QWidget* buildEditInPlaceDatePage(const Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  auto* field = dateField(QDate(2025, 3, 5), true);
  field->setObjectName(QStringLiteral("gallery_eip_date"));
  column->addWidget(sampleGroup(QStringLiteral("Expense date"), {field}));
  column->addStretch(1);
  return page;
}

void openEditInPlaceDate(QWidget* page, const Context&) {
  // toggle() serves as "open" here, which relies on the calendar being closed, as it is on a
  // freshly built page.
  if (auto* field = page->findChild<EditInPlaceDatePickerField*>(QStringLiteral("gallery_eip_date"))) field->toggle();
}

[[maybe_unused]] const int kEditInPlacePopovers =
    registerSection({QStringLiteral("Edit in place: multi-select and date"), buildEditInPlacePopoversPage,
                     openEditInPlaceMultiSelect});
[[maybe_unused]] const int kEditInPlaceDate =
    registerSection({QStringLiteral("Edit in place: date calendar"), buildEditInPlaceDatePage, openEditInPlaceDate});

}  // namespace
