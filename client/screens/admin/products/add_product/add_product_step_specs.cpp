/*
 * Loads a product's specifications into an editable table and sends each add, edit and delete to
 * the server as its own request. _specs is the single source for both the table and the summary: a
 * change is applied there only after the server has answered, then _emitSummary copies the list to
 * the model and _rebuild gives the table a fresh configuration. _saving is the shared lock; the
 * public actions check it and throw SaveInProgress, and _setSaving both flips it and redraws.
 * After each wait the code checks a weak pointer to the step before it touches a member.
 */
#include "screens/admin/products/add_product/add_product_step_specs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "screens/admin/products/add_product/add_product_controller.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/forms/field_spinner.h"

namespace tavoro {

namespace {

// Returns the message when the text is empty or only spaces, and nothing when the text is
// accepted.
std::optional<QString> stepSpecRequired(const QString& text, const QString& message) {
  if (text.trimmed().isEmpty()) return message;
  return std::nullopt;
}

// A task that is already finished. The table's callbacks must return a task even when the step is
// gone, and this is the one they return then.
QCoro::Task<void> stepSpecsNothing() { co_return; }

}  // namespace

AddProductStepSpecs::AddProductStepSpecs(AddProductSummaryModel* model, Id productId, AddProductController* controller, QWidget* parent)
    : QWidget(parent),
      _model(model),
      _ctrl(controller ? controller : new AddProductController(this)),
      _productId(std::move(productId)) {
  setObjectName(QStringLiteral("add_product_step_specs"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* holder = new QWidget(this);
  _stack = new QStackedLayout(holder);
  outer->addWidget(holder);

  _spinner = new QWidget();
  _spinner->setObjectName(QStringLiteral("step_specs_loading"));
  auto* spinnerLayout = new QVBoxLayout(_spinner);
  spinnerLayout->addWidget(new FieldSpinner(32, _spinner), 0, Qt::AlignCenter);
  _stack->addWidget(_spinner);

  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  scroll->setWidget(content);

  _savingStatus = new QWidget();
  _savingStatus->setObjectName(QStringLiteral("step_specs_saving"));
  auto* savingRow = new QHBoxLayout(_savingStatus);
  savingRow->setContentsMargins(0, 0, 0, 0);
  savingRow->setSpacing(6);
  savingRow->addWidget(new FieldSpinner(14, _savingStatus));
  auto* savingText = new QLabel(QStringLiteral("Saving..."), _savingStatus);
  QFont font = savingText->font();
  font.setPixelSize(12);
  savingText->setFont(font);
  QPalette palette = savingText->palette();
  palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  savingText->setPalette(palette);
  savingRow->addWidget(savingText);
  _savingStatus->hide();

  _grid = new EditableTable();
  _grid->setObjectName(QStringLiteral("step_specs_grid"));
  SectionCardOptions options;
  options.title = QStringLiteral("Product Specs");
  options.trailing = _savingStatus;
  auto* card = new SectionCard(_grid, options, content);
  card->setObjectName(QStringLiteral("step_specs_card"));
  // _card is the whole scroll area, not the section card inside it, because the stack switches
  // between its own pages.
  _card = scroll;
  column->addWidget(card);
  column->addStretch(1);
  _stack->addWidget(scroll);
  _stack->setCurrentWidget(_spinner);

  // Gives the table its columns and callbacks with an empty list. It has to come after _grid
  // exists, and the spinner covers the table until the load ends.
  _rebuild();
  QPointer<AddProductStepSpecs> self(this);
  // The load starts from the event loop, after the constructor has returned, and not at all if the
  // step is destroyed before that.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_load(), QStringLiteral("loading the product's specifications"));
  });
}

// Success and failure both leave the spinner and show the table, so specifications can still be
// added after a failed read.
QCoro::Task<void> AddProductStepSpecs::_load() {
  QPointer<AddProductStepSpecs> self{this};
  _loading = true;
  QList<ProductMetadata> loaded;
  bool ok = false;
  try {
    loaded = co_await _ctrl->specs(QPointer<QObject>(this), _productId);
    ok = true;
  } catch (...) {
    // The REST client has shown the server's message; the grid starts empty.
    Debug::dLog(QStringLiteral("Loading the specifications failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  if (ok) _specs = loaded;
  _loading = false;
  _stack->setCurrentWidget(_card);
  _rebuild();
  // Skipped after a failed read, so an empty list that only means "not known" does not replace
  // what the summary holds.
  if (ok) _emitSummary();
}

// Sends the full list each time, not a difference. A missing name or value becomes an empty
// string.
void AddProductStepSpecs::_emitSummary() {
  if (!_model) return;
  QList<ProductSpecDraft> drafts;
  for (const ProductMetadata& spec : _specs)
    drafts.append(ProductSpecDraft{spec.name.value_or(QString()), spec.value.value_or(QString())});
  _model->setSpecs(std::move(drafts));
}

// The flag is set before the rebuild because _rebuild reads it to decide whether the table is
// editable. Callers change _specs first and call this last, so the same rebuild also shows the new
// rows.
void AddProductStepSpecs::_setSaving(bool saving) {
  _saving = saving;
  _savingStatus->setVisible(saving);
  _rebuild();
}

// Builds the whole table configuration again from _specs and _saving. The callbacks capture a weak
// pointer, since the table may call them when the step is already being torn down.
void AddProductStepSpecs::_rebuild() {
  QPointer<AddProductStepSpecs> self(this);
  EditableTableConfig<ProductMetadata> config;
  config.rows = _specs;
  config.rowKey = [](const ProductMetadata& spec) {
    // Rows with an id are keyed by it, so a renamed row keeps its key. Only a row without an id
    // falls back to its name.
    if (!spec.id.isNone()) return spec.id.toText();
    return spec.name.value_or(QString());
  };
  EditableTableColumn<ProductMetadata> name;
  name.header = QStringLiteral("Name");
  name.valueOf = [](const ProductMetadata& spec) { return spec.name.value_or(QString()); };
  name.validator = [](const QString& text) { return stepSpecRequired(text, QStringLiteral("Name is required")); };
  name.hint = QStringLiteral("Enter name");
  name.addHint = QStringLiteral("Add name");
  name.minWidth = 80;
  name.onCommit = [self](ProductMetadata row, QString text) {
    // Not a coroutine: hands back the step's task.
    if (!self) return stepSpecsNothing();
    // Taken out before the row is moved into the call. An update carries both texts, so renaming
    // "Colour" to "Color" on a row with the value "Red" sends "Color" and "Red".
    const QString value = row.value.value_or(QString());
    return self->updateSpec(std::move(row), std::move(text), value);
  };
  EditableTableColumn<ProductMetadata> value;
  value.header = QStringLiteral("Value");
  value.valueOf = [](const ProductMetadata& spec) { return spec.value.value_or(QString()); };
  value.validator = [](const QString& text) { return stepSpecRequired(text, QStringLiteral("Value is required")); };
  value.hint = QStringLiteral("Enter value");
  value.addHint = QStringLiteral("Add value");
  value.minWidth = 80;
  value.onCommit = [self](ProductMetadata row, QString text) {
    if (!self) return stepSpecsNothing();
    const QString name = row.name.value_or(QString());
    return self->updateSpec(std::move(row), name, std::move(text));
  };
  // The order of the columns is a contract with addFromRow, which reads text 0 as the name and
  // text 1 as the value.
  config.columns.push_back(std::move(name));
  config.columns.push_back(std::move(value));
  config.onDelete = [self](ProductMetadata row) {
    if (!self) return stepSpecsNothing();
    return self->deleteSpec(std::move(row));
  };
  config.onAddRow = [self](QStringList texts) {
    if (!self) return stepSpecsNothing();
    return self->addFromRow(std::move(texts));
  };
  config.editable = !_saving;
  config.resizableColumns = AppLayout::isFullView(AppLayout::viewSize(this));
  _grid->setTable(std::move(config));
}

QCoro::Task<void> AddProductStepSpecs::addFromRow(QStringList texts) {
  // Refused (the add row keeps its texts) while another save runs.
  if (_saving) throw SaveInProgress();
  // value() gives an empty string for a missing position, so a short list does not read out of
  // range.
  co_await _createSpec(texts.value(0), texts.value(1));
}

// Does not check _saving itself; addFromRow does that before calling. A reply without a
// specification leaves the list as it was and yields false.
QCoro::Task<bool> AddProductStepSpecs::_createSpec(QString name, QString value) {
  QPointer<AddProductStepSpecs> self{this};
  _setSaving(true);
  std::optional<ProductMetadata> created;
  try {
    created = co_await _ctrl->createSpec(QPointer<QObject>(this), _productId, name, value);
  } catch (...) {
    if (self) _setSaving(false);
    // Passed on after the lock is released, so the caller learns that the add failed.
    throw;
  }
  if (!self) co_return false;
  if (created) {
    _specs.append(*created);
    _emitSummary();
  }
  _setSaving(false);
  co_return created.has_value();
}

QCoro::Task<void> AddProductStepSpecs::updateSpec(ProductMetadata spec, QString name, QString value) {
  QPointer<AddProductStepSpecs> self{this};
  // A row the server gave no id is read-only.
  if (spec.id.isNone()) co_return;
  if (_saving) throw SaveInProgress();
  _setSaving(true);
  std::optional<ProductMetadata> updated;
  try {
    updated = co_await _ctrl->updateSpec(QPointer<QObject>(this), _productId, spec.id, name, value);
  } catch (...) {
    if (self) _setSaving(false);
    throw;
  }
  if (!self) co_return;
  if (updated) {
    for (ProductMetadata& entry : _specs) {
      // The server's version replaces the entry, not the typed texts, so any change the server
      // made shows in the table. The match is by the id the row had when the edit began.
      if (entry.id == spec.id) entry = *updated;
    }
    _emitSummary();
  }
  _setSaving(false);
}

QCoro::Task<void> AddProductStepSpecs::deleteSpec(ProductMetadata spec) {
  QPointer<AddProductStepSpecs> self{this};
  if (spec.id.isNone()) co_return;
  const std::optional<bool> confirmed =
      co_await showWarningDialog(this, QStringLiteral("Delete specification?"),
                                 QStringLiteral("This will permanently remove this product specification."));
  // A dialog closed without an answer counts as "no". The step may also have been destroyed while
  // the question was open.
  if (!self || !confirmed.value_or(false)) co_return;
  // A save that started while the question was open goes first.
  if (_saving) throw SaveInProgress();
  // The lock is taken only after the answer, so an open question does not block other edits.
  _setSaving(true);
  bool deleted = false;
  try {
    deleted = co_await _ctrl->deleteSpec(QPointer<QObject>(this), _productId, spec.id);
  } catch (...) {
    if (self) _setSaving(false);
    throw;
  }
  if (!self) co_return;
  if (deleted) {
    // Removes by id and not by position, because the list may have changed while the dialog was
    // open.
    _specs.removeIf([&spec](const ProductMetadata& entry) { return entry.id == spec.id; });
    _emitSummary();
  }
  _setSaving(false);
}

}  // namespace tavoro
