// The overlays: right sidebar, warning and confirm dialogs, the responsive form modal, the form
// and details sheets, the draggable sheet, the choice sheet and the add-name dialog. Each section
// opens its overlay over a plain page so the screenshot shows it.
#include "../gallery.h"

#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/add_name_dialog.h"
#include "widgets/shared/choice_sheet.h"
#include "widgets/shared/detail/details_meta_sheet.h"
#include "widgets/shared/dialog/responsive_form_modal.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Nine sections share one plain page and differ only in the opener, which puts a single overlay
// over it. The sidebar and the two warning dialogs get widgets that are already built, while the
// form modal, the form sheet and the details sheet get a function that builds theirs. The same
// two-field form fills the sidebar, the modal and both the form and the draggable sheet. Submit
// and save handlers are empty, so pressing those buttons runs no code from here.
QWidget* backdropPage(const QString& text) {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 24, 24, 24);
  for (int i = 0; i < 6; ++i) {
    // The second arg call works on the result of the first, so the text must not itself hold a
    // marker such as %1. The number shown runs from 1 to 6.
    auto* line = new QLabel(QStringLiteral("%1 — page content line %2").arg(text).arg(i + 1), page);
    layout->addWidget(line);
  }
  layout->addStretch(1);
  return page;
}

// The parent is optional: callers that put the form into a layout pass the content widget, while
// those that hand it over as an option's child pass none. Each call makes a new form, since one
// widget cannot sit in two overlays.
QWidget* fieldsForm(QWidget* parent = nullptr) {
  auto* form = new QWidget(parent);
  auto* layout = new QFormLayout(form);
  // Puts each label above its field instead of beside it, so the fields get the full width even in
  // a narrow sheet.
  layout->setRowWrapPolicy(QFormLayout::WrapAllRows);
  // No margins of its own, because the surrounding content or overlay sets the padding.
  layout->setContentsMargins(0, 0, 0, 0);
  auto* name = new QLineEdit(form);
  name->setPlaceholderText(QStringLiteral("Unit name"));
  auto* abbreviation = new QLineEdit(form);
  abbreviation->setPlaceholderText(QStringLiteral("e.g. pcs"));
  layout->addRow(QStringLiteral("Name"), name);
  layout->addRow(QStringLiteral("Abbreviation"), abbreviation);
  return form;
}

QWidget* buildPage(const Context&) {
  return backdropPage(QStringLiteral("Overlay"));
}

// ---- right sidebar

void openSidebar(QWidget* page, const Context&) {
  // Made without a parent and then passed to open together with the options; the page is only the
  // place the sidebar opens from.
  auto* content = new QWidget();
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addWidget(fieldsForm(content));
  // Takes the spare height, so the form stays at the top instead of spreading over the full height
  // of the sidebar.
  layout->addStretch(1);
  AppRightSidebarOptions o;
  o.title = QStringLiteral("Add Unit");
  o.icon = AppIcon::category;
  o.initialWidth = 420;
  AppRightSidebar::open(page, content, o);
}

// ---- dialogs

void openWarning(QWidget* page, const Context&) {
  WarningDialog::open(page, new WarningDialog(QStringLiteral("Delete brand?"),
                                              QStringLiteral("The brand and its pictures will be removed."),
                                              QStringLiteral("Proceed"), AppIcon::warning));
}

void openConfirm(QWidget* page, const Context&) {
  // Unlike the delete warning, this one passes a colour as its last argument, so an approval does
  // not look like a destructive action.
  WarningDialog::open(page, new WarningDialog(QStringLiteral("Approve purchase order"),
                                              QStringLiteral("Approve PO-0042 for ordering?"),
                                              QStringLiteral("Approve"), AppIcon::checkCircle,
                                              ColorsConfig::dynamicPrimary()));
}

void openFormModal(QWidget* page, const Context&) {
  // The scaffold is built inside the function, form included, so each call yields a new set of
  // widgets. It captures nothing and so does not depend on this function's locals.
  ResponsiveFormModal::open(page, [] {
    ResponsiveFormModalScaffoldOptions o;
    o.icon = AppIcon::category;
    o.title = QStringLiteral("Add Unit");
    o.subtitle = QStringLiteral("Units measure how products are sold");
    o.submitLabel = QStringLiteral("Add Unit");
    o.child = fieldsForm();
    // An empty function rather than none: the handler is set, but submitting does nothing in the
    // gallery.
    o.onSubmit = [] {};
    return new ResponsiveFormModalScaffold(o);
  });
}

void openAddName(QWidget* page, const Context&) {
  AddNameDialog::open(page, QStringLiteral("Brand name"), QStringLiteral("New Brand"));
}

// ---- sheets

void openFormSheet(QWidget* page, const Context&) {
  // Same pattern as the form modal: the sheet and its form are created only when the function is
  // called.
  FormSheet::open(page, [] {
    FormSheetOptions o;
    o.title = QStringLiteral("Edit prices");
    o.subtitle = QStringLiteral("Retail and wholesale");
    o.child = fieldsForm();
    o.onSave = [] {};
    o.saveLabel = QStringLiteral("Save Changes");
    return new FormSheet(o);
  });
}

void openDetails(QWidget* page, const Context&) {
  // The flag comes from open and is copied into the options, so the content matches the frame it
  // is shown in, dialog or sheet.
  DetailsMetaSheet::open(page, [](bool asDialog) {
    DetailsMetaSheetOptions o;
    o.title = QStringLiteral("Variant details");
    o.subtitle = QStringLiteral("Cola 1.5 L");
    o.asDialog = asDialog;
    o.icon = AppIcon::inventory2;
    auto* thumb = new QLabel();
    thumb->setStyleSheet(QStringLiteral("background: #F8D7A8; border-radius: 14px;"));
    o.children << new DetailsMetaHeader(thumb, QStringLiteral("Cola 1.5 L bottle, pack of six"));
    // The children are a plain list of widgets, so the space between the header and the card has
    // to be a widget too, here 12 high.
    auto* gap = new QWidget();
    gap->setFixedHeight(12);
    o.children << gap;
    // Mixes short values with one long description, so the card shows both single-line rows and a
    // value that needs several lines.
    o.children << new DetailsMetaCard({new DetailsMetaRow(QStringLiteral("SKU"), QStringLiteral("COLA-15-6"), true),
                                       new DetailsMetaRow(QStringLiteral("Bar code"), QStringLiteral("4800016644290")),
                                       new DetailsMetaRow(QStringLiteral("Base unit"), QStringLiteral("pack"), false, true),
                                       new DetailsMetaRow(QStringLiteral("Description"),
                                                          QStringLiteral("Six bottles of cola in a shrink-wrapped pack, "
                                                                         "sold by the pack or by the bottle at the "
                                                                         "counter; keep out of direct sunlight and "
                                                                         "store below 25 degrees."))},
                                      QStringLiteral("Summary"));
    return new DetailsMetaSheet(o);
  });
}

void openDraggable(QWidget* page, const Context&) {
  AppDraggableSheetOptions o;
  // Opens above its smallest size, 0.62 against 0.4, which leaves room to drag it down as well as
  // up.
  o.initialSize = 0.62;
  o.minSize = 0.4;
  o.borderRadius = 20;
  // Both arguments are ignored: the content is created without a parent and returned to the sheet.
  o.builder = [](QWidget*, QScrollArea*) {
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 8, 20, 20);
    auto* title = new QLabel(QStringLiteral("Payment"), content);
    // A copy of the label's font: the changes below have no effect on the label until setFont
    // hands it back.
    QFont f = title->font();
    f.setPixelSize(17);
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    layout->addWidget(fieldsForm(content));
    layout->addStretch(1);
    return content;
  };
  AppDraggableSheet::open(page, new AppDraggableSheet(o));
}

void openChoiceSection(QWidget* page, const Context&) {
  // Each value is a QString inside std::any, so code that reads the choice must cast to QString; a
  // cast to const char* would fail. The second entry has no last value, which covers the case
  // where that optional is left out.
  QList<ChoiceEntry> entries{
      {std::any(QStringLiteral("manual")), AppIcon::edit, QStringLiteral("Manual Entry"),
       QStringLiteral("Add the received lines one by one"), QStringLiteral("restock_entry_manual")},
      {std::any(QStringLiteral("po")), AppIcon::assignment, QStringLiteral("From Purchase Order"),
       QStringLiteral("Receive the lines of an ordered purchase order"), std::nullopt},
      {std::any(QStringLiteral("scan")), AppIcon::photoCamera, QStringLiteral("Scan Document"),
       QStringLiteral("Read the lines from a supplier invoice picture"), QStringLiteral("restock_entry_scanDocument")},
  };
  // The last argument is worked out from the page, so the caller decides between a dialog and a
  // sheet before opening.
  openChoice(page, entries, QStringLiteral("Choose how to record the stock you received."),
             QStringLiteral("New Restock"), AppIcon::list, choiceUsesDialog(page));
}

// Registration happens while the constants are initialised. The builder is the same in all nine,
// so a change to buildPage shows behind every overlay.
[[maybe_unused]] const int kSidebar = registerSection({QStringLiteral("Overlay: right sidebar"), buildPage, openSidebar});
[[maybe_unused]] const int kWarning = registerSection({QStringLiteral("Overlay: warning dialog"), buildPage, openWarning});
[[maybe_unused]] const int kConfirm = registerSection({QStringLiteral("Overlay: confirm dialog"), buildPage, openConfirm});
[[maybe_unused]] const int kModal = registerSection({QStringLiteral("Overlay: form modal"), buildPage, openFormModal});
[[maybe_unused]] const int kAddName = registerSection({QStringLiteral("Overlay: add-name dialog"), buildPage, openAddName});
[[maybe_unused]] const int kFormSheet = registerSection({QStringLiteral("Overlay: form sheet"), buildPage, openFormSheet});
[[maybe_unused]] const int kDetails = registerSection({QStringLiteral("Overlay: details meta sheet"), buildPage, openDetails});
[[maybe_unused]] const int kDraggable = registerSection({QStringLiteral("Overlay: draggable sheet"), buildPage, openDraggable});
[[maybe_unused]] const int kChoice = registerSection({QStringLiteral("Overlay: choice sheet"), buildPage, openChoiceSection});

}  // namespace
