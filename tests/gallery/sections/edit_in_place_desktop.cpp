// The desktop edit-in-place editors: text fields (one line, an area, empty, disabled) and choice
// fields, then each popover open: the single-line editor, the text area and the dropdown list.
#include "../gallery.h"

#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"

#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Registers four gallery sections that share one page builder and differ in the step run
// afterwards. The builder gives the fields object names, and the open functions look a field up by
// that name and call its openPopover(), so a name must be changed in both places together. The
// save callbacks return the finished coroutine below, so an edit made in the gallery is stored
// nowhere by this page.
QCoro::Task<void> galleryDesktopEipNoSave() { co_return; }

QWidget* buildEipDesktopPage(const Context&) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);
  auto text = [](QString value, int maxLines, bool enabled, QString name) {
    EditInPlaceDialogFieldParams p;
    p.value = std::move(value);
    p.title = QStringLiteral("Edit Notes");
    p.placeholder = QStringLiteral("Add notes");
    p.maxLines = maxLines;
    p.enabled = enabled;
    p.onSave = [](QString) { return galleryDesktopEipNoSave(); };
    auto* f = new DesktopEditInPlaceDialogField(p);
    // The name is how the open functions tell these fields apart, since all four have the same
    // type.
    f->setObjectName(name);
    return f;
  };
  column->addWidget(sampleGroup(QStringLiteral("Text fields: value, empty, disabled, several lines"),
                                {text(QStringLiteral("Deliver before noon"), 1, true, QStringLiteral("gallery_eip_line")),
                                 text(QString(), 1, true, QStringLiteral("gallery_eip_empty")),
                                 text(QStringLiteral("Locked"), 1, false, QStringLiteral("gallery_eip_disabled")),
                                 text(QStringLiteral("First line\nSecond line"), 4, true, QStringLiteral("gallery_eip_area"))}));
  DesktopEditInPlaceDropdownParams<QString> d;
  d.displayText = QStringLiteral("Beverages");
  d.title = QStringLiteral("Category");
  d.labelOf = [](const QString& s) { return s; };
  // Nullopt means no second line: "Snacks" gives "Chips, nuts and bars", while "Dairy" gives
  // nullopt.
  d.subLabelOf = [](const QString& s) -> std::optional<QString> {
    if (s == QLatin1String("Snacks")) return QStringLiteral("Chips, nuts and bars");
    return std::nullopt;
  };
  d.isDisabled = [](const QString& s) { return s == QLatin1String("Frozen"); };
  d.options = QList<QString>{"Bakery", "Beverages", "Dairy", "Frozen", "Produce", "Snacks", "Household"};
  // The shown text and the selected option are set separately, so displayText above has to be kept
  // equal to the label of this option.
  d.selected = QStringLiteral("Beverages");
  d.onSelected = [](QString) { return galleryDesktopEipNoSave(); };
  auto* dropdown = new DesktopEditInPlaceDropdownField<QString>(d);
  dropdown->setObjectName(QStringLiteral("gallery_eip_dropdown"));
  EditInPlacePickerFieldParams<QString> pp;
  pp.title = QStringLiteral("Unit");
  pp.labelOf = [](const QString& s) { return s; };
  pp.options = {"kg", "g", "piece"};
  pp.onSave = [](QString) { return galleryDesktopEipNoSave(); };
  column->addWidget(sampleGroup(QStringLiteral("Choice fields: dropdown, picker without a value"),
                                {dropdown, new DesktopEditInPlacePickerField<QString>(pp)}));
  column->addStretch(1);
  return page;
}

void openEipLine(QWidget* page, const Context&) {
  // findChild returns null when the name does not match, and the section then shows the page with
  // its popover closed instead of failing.
  if (auto* f = page->findChild<DesktopEditInPlaceDialogField*>(QStringLiteral("gallery_eip_line"))) f->openPopover();
}
void openEipArea(QWidget* page, const Context&) {
  if (auto* f = page->findChild<DesktopEditInPlaceDialogField*>(QStringLiteral("gallery_eip_area"))) f->openPopover();
}
void openEipDropdown(QWidget* page, const Context&) {
  // Qt's moc does not support class templates, so the dropdown has no class of its own for
  // findChild to match. It is found by name as a plain QWidget, and the unchecked cast is valid as
  // long as this name stays on a QString dropdown.
  if (auto* f = page->findChild<QWidget*>(QStringLiteral("gallery_eip_dropdown"))) {
    static_cast<DesktopEditInPlaceDropdownField<QString>*>(f)->openPopover();
  }
}

// The constant exists for its initializer, which registers the section during static
// initialization. Empty braces as the last member mean there is no open step.
[[maybe_unused]] const int kEipDesktopFields =
    registerSection({QStringLiteral("Edit in place (desktop)"), buildEipDesktopPage, {}});
[[maybe_unused]] const int kEipDesktopLine =
    registerSection({QStringLiteral("Edit in place: text popover"), buildEipDesktopPage, openEipLine});
[[maybe_unused]] const int kEipDesktopArea =
    registerSection({QStringLiteral("Edit in place: text area popover"), buildEipDesktopPage, openEipArea});
[[maybe_unused]] const int kEipDesktopDropdown =
    registerSection({QStringLiteral("Edit in place: dropdown popover"), buildEipDesktopPage, openEipDropdown});

}  // namespace
