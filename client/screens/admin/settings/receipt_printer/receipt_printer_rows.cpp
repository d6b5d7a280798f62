/*
 * Builds the rows of the receipt settings page and keeps them in step with one controller. A row
 * builder makes its field once, then gives follow() a closure that pushes the controller's current
 * values into it; the closure runs at once and again when settings or paper sizes change. An edit
 * travels the other way: the field's save callback builds a one-key JSON object and hands it to
 * the controller's patch, awaited for pickers and text, detached for switches. The closures
 * outlive the calls that made them, so they hold QPointers and check them before use.
 */
#include "screens/admin/settings/receipt_printer/receipt_printer_rows.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/settings/receipt_printer/receipt_setting_controller.h"
#include "screens/admin/settings/receipt_printer/receipt_preview_rules.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/rich_text/rich_text_editor.h"
#include "widgets/shared/rich_text/wysiwyg_editor_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <stdexcept>

namespace tavoro {

namespace {

constexpr int kReceiptRowLabelWidth = 150;

// The awaited save of a picker, editor or rich-text panel (never a capturing coroutine).
QCoro::Task<void> receiptRowsPatch(QPointer<ReceiptSettingController> controller, QPointer<QWidget> view,
                                   Json changes) {
  // The parameters are taken by value because a coroutine copies them into its frame; references
  // could dangle once it suspends. A controller that is already gone ends the save quietly.
  if (!controller) co_return;
  co_await controller->patch(QPointer<QObject>(view.data()), std::move(changes));
}

// The rich-text panel's save: a refused save throws, so the panel keeps the edits unsaved.
QCoro::Task<void> receiptRowsPatchOrThrow(QPointer<ReceiptSettingController> controller, QPointer<QWidget> view,
                                          Json changes) {
  // A missing controller completes normally here and does not throw, so the panel sees it as a
  // finished save. The exception below is kept for a patch that answers false.
  if (!controller) co_return;
  const bool saved = co_await controller->patch(QPointer<QObject>(view.data()), std::move(changes));
  if (!saved) throw std::runtime_error("The receipt settings were not saved");
}

Json receiptNullableText(const QString& key, const QString& trimmed) {
  Json changes = Json::object();
  if (trimmed.isEmpty()) changes[key.toStdString()] = nullptr;
  else changes[key.toStdString()] = trimmed.toStdString();
  return changes;
}

EditableDetailRow* receiptDetailRow(const QString& label, QWidget* field, QWidget* parent) {
  auto* row = new EditableDetailRow(label, field, ColorsConfig::dynamicTextSecondary(), kReceiptRowLabelWidth, parent);
  // The object name is made from the visible label, as in "receipt_row_Paper Size", so rewording a
  // label also changes the name by which the row can be found.
  row->setObjectName(QStringLiteral("receipt_row_") + label);
  return row;
}

}  // namespace

ReceiptPrinterRows::ReceiptPrinterRows(ReceiptSettingController* controller, QWidget* view)
    : QObject(view), _controller(controller), _view(view) {
  // Both signals lead to the same full refresh, because the paper size row depends on the stored
  // code as well as on the list of options, and the two can change separately.
  connect(controller, &ReceiptSettingController::settingsChanged, this, &ReceiptPrinterRows::refreshAll);
  connect(controller, &ReceiptSettingController::paperSizesChanged, this, &ReceiptPrinterRows::refreshAll);
}

// Puts n rows into one column with n - 1 dividers: three rows get two lines, above the second and
// the third. Adding a row to the layout also moves it from the page to this body as its parent.
QWidget* ReceiptPrinterRows::rowsBody(const QList<QWidget*>& rows, QWidget* parent) {
  auto* body = new QWidget(parent);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (int i = 0; i < rows.size(); ++i) {
    // The first row gets no divider. A row that may be hidden should therefore not come first, or
    // the divider of the next row would be left at the top of the card.
    if (i > 0) {
      QFrame* line = makeDividerLine(body, QStringLiteral("receipt_row_divider"));
      column->addWidget(line);
      // The divider above a row goes with it when the row is hidden.
      rows[i]->setProperty("receiptDivider", QVariant::fromValue<QObject*>(line));
    }
    column->addWidget(rows[i]);
  }
  return body;
}

void ReceiptPrinterRows::setRowShown(QWidget* row, bool shown) {
  if (!row) return;
  row->setVisible(shown);
  // The first row has no such property, so the value converts to a null pointer, the cast gives
  // null and just the row itself is changed. The same holds for a row that never went through
  // rowsBody.
  if (auto* line = qobject_cast<QWidget*>(row->property("receiptDivider").value<QObject*>())) line->setVisible(shown);
}

void ReceiptPrinterRows::follow(std::function<void()> refresh) {
  // Running the closure before storing it fills the field straight away, so a builder returns a
  // row that already shows the current values. Whatever the closure uses must exist before
  // follow() is called.
  refresh();
  // Closures are not removed from this list, so each must cope with a field that has been deleted
  // since.
  _refreshers << std::move(refresh);
}

void ReceiptPrinterRows::refreshAll() {
  // Closures run in the order they were registered. One that depends on the rows being up to date
  // has to be registered after them.
  for (const auto& refresh : std::as_const(_refreshers)) refresh();
}

void ReceiptPrinterRows::patchDetached(Json changes) {
  if (!_controller) return;
  // Nobody awaits the result here. The text names the task for runDetached, and the view goes
  // along as the context of the save.
  runDetached(_controller->patch(QPointer<QObject>(_view.data()), std::move(changes)),
              QStringLiteral("saving a receipt setting"));
}

QWidget* ReceiptPrinterRows::paperSizeRow() {
  EditInPlacePickerFieldParams<QString> params;
  // The field starts with empty parameters; the follow() call below supplies the real ones before
  // the row is returned.
  auto* field = new EditInPlacePickerField<QString>(params, _view);
  field->setObjectName(QStringLiteral("receipt_paper_size_field"));
  QPointer<ReceiptSettingController> controller = _controller;
  QPointer<QWidget> view = _view;
  QPointer<EditInPlacePickerField<QString>> guard(field);
  follow([controller, view, guard] {
    if (!controller || !guard) return;
    EditInPlacePickerFieldParams<QString> p;
    p.value = controller->values().paperSize;
    p.options = controller->paperSizeOptions();
    // This closure stays with the field after the refresh has ended, so it checks the controller
    // again and falls back to the bare code when there is no controller to ask for a label.
    p.labelOf = [controller](const QString& code) { return controller ? controller->paperSizeLabel(code) : code; };
    p.title = QStringLiteral("Select Paper Size");
    p.placeholder = QStringLiteral("Select paper size");
    p.onSave = [controller, view](QString code) {
      return receiptRowsPatch(controller, view, Json{{"paper_size", code.toStdString()}});
    };
    guard->setParams(std::move(p));
  });
  return receiptDetailRow(QStringLiteral("Paper Size"), field, _view);
}

// The key does two jobs: it is the JSON key sent on a change and the tail of the switch's object
// name. The value closure is called on each refresh, so it must give an answer even when the
// controller is gone; the callers in this class return false then.
QWidget* ReceiptPrinterRows::switchRow(const QString& label, const QString& key, std::function<bool()> value) {
  auto* holder = new QWidget(_view);
  auto* line = new QHBoxLayout(holder);
  line->setContentsMargins(0, 0, 0, 0);
  auto* control = new AppSwitch(value(), {}, ColorsConfig::dynamicPrimary(), AppSwitch::defaultScale, holder);
  control->setObjectName(QStringLiteral("receipt_switch_") + key);
  control->setAccessibleName(label);
  line->addWidget(control);
  line->addStretch(1);
  QPointer<AppSwitch> guard(control);
  // Sends just the switch that was touched, for example {"auto_print_on_sale": true}, so the other
  // settings stay out of the request.
  control->setOnChanged([this, key, guard](bool next) {
    Json changes = Json::object();
    changes[key.toStdString()] = next;
    patchDetached(std::move(changes));
  });
  follow([guard, value] {
    if (guard) guard->setValue(value());
  });
  return receiptDetailRow(label, holder, _view);
}

QWidget* ReceiptPrinterRows::printCopiesRow() {
  auto* field = new EditInPlacePickerField<int>(EditInPlacePickerFieldParams<int>{}, _view);
  field->setObjectName(QStringLiteral("receipt_print_copies_field"));
  QPointer<ReceiptSettingController> controller = _controller;
  QPointer<QWidget> view = _view;
  QPointer<EditInPlacePickerField<int>> guard(field);
  follow([controller, view, guard] {
    if (!controller || !guard) return;
    EditInPlacePickerFieldParams<int> p;
    // The stored count is passed on without being limited to the choices below, which run from 1
    // to 5.
    p.value = int(controller->values().printCopies);
    p.options = {1, 2, 3, 4, 5};
    p.labelOf = [](const int& n) { return QString::number(n); };
    p.title = QStringLiteral("Select Print Copies");
    p.placeholder = QStringLiteral("Select copies");
    p.onSave = [controller, view](int copies) {
      return receiptRowsPatch(controller, view, Json{{"print_copies", copies}});
    };
    guard->setParams(std::move(p));
  });
  return receiptDetailRow(QStringLiteral("Print Copies"), field, _view);
}

QList<QWidget*> ReceiptPrinterRows::paperAndPrintingRows() {
  QPointer<ReceiptSettingController> c = _controller;
  // The order of this list is the order on the card. The closures test the controller first, so a
  // missing one reads as switched off.
  return {paperSizeRow(),
          switchRow(QStringLiteral("Enable Printing"), QStringLiteral("enable_receipt_printing"),
                    [c] { return c && c->values().enableReceiptPrinting; }),
          switchRow(QStringLiteral("Auto Print on Sale"), QStringLiteral("auto_print_on_sale"),
                    [c] { return c && c->values().autoPrintOnSale; }),
          printCopiesRow()};
}

QList<QWidget*> ReceiptPrinterRows::contentSwitchRows() {
  QList<QWidget*> rows;
  QPointer<ReceiptSettingController> c = _controller;
  for (const ReceiptContentSwitch& entry : receiptContentSwitches()) {
    // The member pointer is copied out of the entry so that the closure does not depend on the
    // loop variable. Reading through it lets one closure shape serve all the content switches.
    const auto flag = entry.flag;
    rows << switchRow(entry.label, entry.key, [c, flag] { return c && c->values().*flag; });
  }
  return rows;
}

QWidget* ReceiptPrinterRows::richTextEditor(const QString& key, const QString& placeholder) {
  QPointer<ReceiptSettingController> controller = _controller;
  QPointer<QWidget> view = _view;
  // Any key other than "header_text" reads the footer, while the save below writes to the key as
  // given. Passing something else than the two known keys would show one setting and store
  // another.
  const bool header = key == QLatin1String("header_text");
  // Reads the stored text anew at each call; it serves both as the panel's first value and as its
  // refresh.
  auto stored = [controller, header] {
    if (!controller) return QString();
    return header ? controller->values().headerText : controller->values().footerText;
  };
  auto* panel = new WysiwygEditorPanel(
      stored(),
      [controller, view, key](std::optional<QString> text) {
        Json changes = Json::object();
        // A panel without text passes an empty optional, which is sent as null and not as an empty
        // string.
        if (text) changes[key.toStdString()] = text->toStdString();
        else changes[key.toStdString()] = nullptr;
        // Uses the throwing variant because the panel learns of a refused save from the exception;
        // the plain one would drop the false result.
        return receiptRowsPatchOrThrow(controller, view, std::move(changes));
      },
      placeholder, 160, _view);
  panel->setObjectName(QStringLiteral("receipt_editor_") + key);
  panel->editor()->setAccessibleName(header ? QStringLiteral("Receipt header") : QStringLiteral("Receipt footer"));
  QPointer<WysiwygEditorPanel> guard(panel);
  follow([guard, stored] {
    if (guard) guard->setValue(stored());
  });
  return panel;
}

QWidget* ReceiptPrinterRows::connectionTypeRow(const QStringList& options) {
  auto* field = new EditInPlacePickerField<QString>(EditInPlacePickerFieldParams<QString>{}, _view);
  field->setObjectName(QStringLiteral("receipt_connection_type_field"));
  QPointer<ReceiptSettingController> controller = _controller;
  QPointer<QWidget> view = _view;
  QPointer<EditInPlacePickerField<QString>> guard(field);
  // The options are copied into the closure and stay the same for the life of the row; a refresh
  // renews just the selected type.
  follow([controller, view, guard, options] {
    if (!controller || !guard) return;
    EditInPlacePickerFieldParams<QString> p;
    p.value = controller->values().connectionType;
    p.options = options;
    p.labelOf = [](const QString& type) { return type; };
    p.title = QStringLiteral("Select Connection Type");
    p.placeholder = QStringLiteral("Select connection type");
    p.onSave = [controller, view](QString type) {
      return receiptRowsPatch(controller, view, Json{{"connection_type", type.toStdString()}});
    };
    guard->setParams(std::move(p));
  });
  return receiptDetailRow(QStringLiteral("Connection Type"), field, _view);
}

namespace {

// Makes an unfilled dialog field. The caller has to register a follow() closure that sets its
// title, value and save callback.
EditInPlaceDialogField* receiptTextEditor(QWidget* view, const QString& objectName) {
  auto* field = new EditInPlaceDialogField(EditInPlaceDialogFieldParams{}, view);
  field->setObjectName(objectName);
  return field;
}

}  // namespace

// A text setting that saves null when cleared: the printer's name or IP.
struct ReceiptNullableTextRow {
  // Both users fill this struct by position, so changing the order of these fields would silently
  // swap texts of the same type.
  QString objectName, key, label, title, placeholder, emptyText;
  // Selects the setting that is read, while the key selects the one that is written. The two have
  // to name the same setting, or a saved text would not come back on the next refresh.
  QString ReceiptPrintSettings::*member;
};

QWidget* ReceiptPrinterRows::nullableTextRow(const ReceiptNullableTextRow& row) {
  EditInPlaceDialogField* field = receiptTextEditor(_view, row.objectName);
  QPointer<ReceiptSettingController> controller = _controller;
  QPointer<QWidget> view = _view;
  QPointer<EditInPlaceDialogField> guard(field);
  // The row description is captured by value because the callers pass a temporary that is gone
  // once this method returns.
  follow([controller, view, guard, row] {
    if (!controller || !guard) return;
    EditInPlaceDialogFieldParams p;
    p.value = controller->values().*row.member;
    p.title = row.title;
    p.placeholder = row.placeholder;
    p.emptyDisplayText = row.emptyText;
    p.onSave = [controller, view, key = row.key](QString text) {
      // Trimming comes before the empty check, so a text of blanks is saved as null and " Bar " is
      // saved as "Bar".
      return receiptRowsPatch(controller, view, receiptNullableText(key, text.trimmed()));
    };
    guard->setParams(std::move(p));
  });
  return receiptDetailRow(row.label, field, _view);
}

QWidget* ReceiptPrinterRows::printerNameEditorRow(const QString& placeholder) {
  return nullableTextRow({QStringLiteral("receipt_printer_name_field"), QStringLiteral("printer_name"),
                          QStringLiteral("Printer Name"), QStringLiteral("Edit Printer Name"), placeholder,
                          QStringLiteral("Add printer name"), &ReceiptPrintSettings::printerName});
}

QWidget* ReceiptPrinterRows::printerIpRow() {
  return nullableTextRow({QStringLiteral("receipt_printer_ip_field"), QStringLiteral("printer_ip"),
                          QStringLiteral("Printer IP"), QStringLiteral("Edit Printer IP"),
                          QStringLiteral("e.g. 192.168.1.100"), QStringLiteral("Add printer IP"),
                          &ReceiptPrintSettings::printerIp});
}

QWidget* ReceiptPrinterRows::printerPortRow() {
  EditInPlaceDialogField* field = receiptTextEditor(_view, QStringLiteral("receipt_printer_port_field"));
  QPointer<ReceiptSettingController> controller = _controller;
  QPointer<QWidget> view = _view;
  QPointer<EditInPlaceDialogField> guard(field);
  follow([controller, view, guard] {
    if (!controller || !guard) return;
    EditInPlaceDialogFieldParams p;
    // The dialog edits text, so the number is turned into a string here and back into a JSON
    // number on save: 9100 is shown as "9100" and sent as 9100.
    p.value = QString::number(controller->values().printerPort);
    p.title = QStringLiteral("Edit Printer Port");
    p.placeholder = QStringLiteral("9100");
    p.inputType = EditInPlaceKeyboard::number;
    p.validator = [](const QString& text) { return receiptPortValidationMessage(text); };
    p.onSave = [controller, view](QString text) {
      // The validator has passed: the text is a port from 1 to 65535.
      return receiptRowsPatch(controller, view, Json{{"printer_port", text.trimmed().toLongLong()}});
    };
    guard->setParams(std::move(p));
  });
  return receiptDetailRow(QStringLiteral("Printer Port"), field, _view);
}

// The text closure is read again at each refresh, so the label follows values that are set
// elsewhere, such as by a printer scan. The label can be selected for copying but not edited.
QWidget* ReceiptPrinterRows::plainRow(const QString& label, std::function<QString()> text, const QString& placeholder) {
  auto* value = new QLabel(_view);
  value->setWordWrap(true);
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  value->setObjectName(QStringLiteral("receipt_plain_") + label);
  QPointer<QLabel> guard(value);
  follow([guard, text, placeholder] {
    if (!guard) return;
    // Text made of blanks counts as empty after trimming, and then the placeholder, the italics
    // and the muted colour are applied together. All three are set on each refresh, so a label
    // returns to its normal look once a value arrives.
    const QString shown = text().trimmed();
    QFont font = guard->font();
    font.setItalic(shown.isEmpty());
    guard->setFont(font);
    guard->setText(shown.isEmpty() ? placeholder : shown);
    guard->setStyleSheet(QStringLiteral("color:%1;").arg(
        (shown.isEmpty() ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicTextPrimary()).name()));
  });
  return receiptDetailRow(label, value, _view);
}

}  // namespace tavoro
