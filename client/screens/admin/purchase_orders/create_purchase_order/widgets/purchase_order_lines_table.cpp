/*
 * Shows a purchase order's lines as an inline-edit table whose data stays in the form controller.
 * Each `refresh` builds a new configuration of rows, columns and callbacks from the controller and
 * hands it to the `EditableTable`. Edits, picks and removals go back to the controller, and its
 * `changed` signal queues the next `refresh`. The callbacks hold guarded pointers, because a
 * click, search or timer can end after the form or table is gone. While the form saves, the table
 * is set as not editable, the dropdowns don't open and their late picks are dropped.
 */
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_table.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/config/colors_config.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_option_display.h"
#include "shared/models/json_rules.h"
#include "widgets/desktop/datatable/datatable_cell.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/fonts/app_fonts.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

namespace {

using PoVariantDropdown = DesktopEditInPlaceDropdownField<PurchaseOrderOption>;

constexpr int kPoLinesInset = 8;
constexpr int kPoLinesIcon = 18;

// Finished tasks for callbacks that must return a coroutine type but have nothing to wait for.
QCoro::Task<void> poLinesDone() { co_return; }
QCoro::Task<QList<PurchaseOrderOption>> poLinesNoVariants() { co_return QList<PurchaseOrderOption>(); }

// The variant search for a line's dropdown. The row of the line's own variant takes the id as the
// line holds it: the dropdown marks its selected row by the id as sent, while a line's variant
// counts as the same one when only the id's form differs (15 and "15").
QCoro::Task<QList<PurchaseOrderOption>> poLinesSearchFor(QPointer<PurchaseOrderFormController> form,
                                                         QPointer<QObject> context, QString keyword, Id own) {
  // The parameters are taken by value because the coroutine outlives its caller's arguments once
  // it suspends in the search.
  if (!form) co_return QList<PurchaseOrderOption>();
  QList<PurchaseOrderOption> rows = co_await form->searchVariants(std::move(context), std::move(keyword));
  const QString ownText = own.toText();
  for (PurchaseOrderOption& row : rows) {
    // If the line holds "15" as text and the search returns 15 as a number, both read "15", so the
    // row takes the line's form and can be marked as selected. A line without an id leaves the
    // rows as they came.
    if (!own.isNone() && row.id.toText() == ownText) row.id = own;
  }
  co_return rows;
}

// The key comes from the line object's address, so it stays the same when the line's texts or
// variant change, and two lines with equal content still get different keys.
QString poLinesKey(const DraftLinePtr& line) { return QStringLiteral("line_") + QString::number(quintptr(line.get())); }

// A missing sku and a blank one both become an empty string, so callers need only one test.
QString poLinesSku(const PurchaseOrderOption& variant) { return variant.sku.value_or(QString()).trimmed(); }

// The "Remove item" mark at the item cell's right edge, the expand icon before it.
QRect poLinesRemoveMark(const QRect& cell) {
  // Used for both painting and hit testing, so the icon and its click area can't drift apart. In a
  // cell at 0,0 of 200 by 48 pixels, `right()` is 199 and the mark starts at x = 199 - 8 - 18 =
  // 173 and y = 23 - 9 = 14.
  return QRect(cell.right() - kPoLinesInset - kPoLinesIcon, cell.center().y() - kPoLinesIcon / 2, kPoLinesIcon,
               kPoLinesIcon);
}

// The variant's name (13 px semi-bold, two lines where the row leaves room for them beside the
// sku), the sku under it (11 px, secondary), the expand icon and the remove mark.
void poLinesPaintItem(QPainter* painter, const QStyleOptionViewItem& option, const DraftLine& line, bool enabled) {
  const QRect cell = option.rect;
  const qreal ratio = painter->device()->devicePixelRatioF();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const QRect remove = poLinesRemoveMark(cell);
  // One icon width and a 4 px gap to the left of the remove mark: with that mark at x = 173, this
  // one starts at 151.
  const QRect expand = remove.translated(-kPoLinesIcon - 4, 0);
  const int left = cell.left() + kPoLinesInset;
  // The text ends 6 px before the expand icon. The floor of 1 keeps the width positive when the
  // column is narrower than its icons.
  const int width = std::max(1, expand.left() - 6 - left);
  const QString sku = poLinesSku(line.variant);
  const QFont nameFont = AppFonts::ui(13, QFont::DemiBold);
  const QFont skuFont = AppFonts::ui(11);
  const int nameHeight = QFontMetrics(nameFont).height();
  const int skuHeight = sku.isEmpty() ? 0 : QFontMetrics(skuFont).height();
  // With a 17 px name line and a 14 px sku, a 56 px cell gives (56 - 4 - 14) / 17 = 2 lines, and a
  // 48 px cell gives 30 / 17 = 1. The clamp keeps one line even in a row too low for it.
  const int maxLines = std::clamp((cell.height() - 4 - skuHeight) / std::max(1, nameHeight), 1, 2);
  const QStringList name = datatableTextLines(line.variant.name, nameFont, width, maxLines);
  // Centres the block by the lines the name really takes, not by `maxLines`. In the 56 px cell,
  // two name lines and the sku start at (56 - 34 - 14) / 2 = 4 px, while a one-line name starts at
  // 12 px.
  int y = cell.top() + (cell.height() - int(name.size()) * nameHeight - skuHeight) / 2;
  painter->setFont(nameFont);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  for (const QString& text : name) {
    painter->drawText(QRect(left, y, width, nameHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += nameHeight;
  }
  if (!sku.isEmpty()) {
    painter->setFont(skuFont);
    painter->setPen(muted);
    painter->drawText(QRect(left, y, width, skuHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(skuFont).elidedText(sku, Qt::ElideRight, width));
  }
  // Set after the texts are drawn, so only the two icons fade while the name and sku stay
  // readable. It multiplies the painter's current opacity rather than replacing it.
  if (!enabled) painter->setOpacity(painter->opacity() * 0.4);
  painter->drawPixmap(expand, AppIcons::pixmap(AppIcon::chevronDown, kPoLinesIcon, muted, ratio));
  painter->drawPixmap(remove, AppIcons::pixmap(AppIcon::cancel, kPoLinesIcon, muted, ratio));
}

// The add row's visible part: "Add an item" in italics with the expand icon; a click, Enter or
// Space opens.
class PoLinesAddTrigger : public QWidget {
 public:
  // `enabled` is fixed when the widget is built; nothing here follows the form's saving state
  // later, so a change needs a new trigger.
  PoLinesAddTrigger(std::function<void()> open, bool enabled) : _open(std::move(open)) {
    setObjectName(QStringLiteral("purchase_order_add_item"));
    setAccessibleName(QStringLiteral("Add an item"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(4);
    auto* label = new QLabel(QStringLiteral("Add an item"));
    QFont font = AppFonts::ui(13);
    font.setItalic(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
    label->setPalette(palette);
    auto* icon = new AppIconView(AppIcon::chevronDown, 16);
    icon->setColor(ColorsConfig::dynamicTextSecondary());
    row->addWidget(label);
    row->addWidget(icon);
    row->addStretch(1);
    setEnabled(enabled);
    setFocusPolicy(Qt::StrongFocus);
    if (enabled) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    // A handled key returns without the base call, which would ignore the event and pass it on to
    // the parent widget.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && isEnabled() && _open) {
      _open();
      return;
    }
    QWidget::keyPressEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release has to land inside the widget, so a press that is dragged off it opens nothing.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()) && _open) {
      _open();
    }
    QWidget::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> _open;
};

// What both dropdowns share: the title, the search, the rows' label, sku, thumbnail and stock,
// and a popover as wide as its anchor but at least 320 px.
DesktopEditInPlaceDropdownParams<PurchaseOrderOption> poLinesDropdown(QPointer<PurchaseOrderFormController> form,
                                                                      QPointer<QObject> context) {
  // Holds only what doesn't depend on a line. Each caller adds its own `isDisabled`, `onSelected`
  // and `displayBuilder`, and the item dropdown also replaces `search`.
  DesktopEditInPlaceDropdownParams<PurchaseOrderOption> params;
  params.title = QStringLiteral("Select Product");
  params.searchHint = QStringLiteral("Search by name or SKU...");
  params.showSearch = true;
  params.autofocusSearch = true;
  params.matchFieldWidth = true;
  params.popoverWidth = 320;
  params.labelOf = [](const PurchaseOrderOption& variant) { return variant.name; };
  params.subLabelOf = [](const PurchaseOrderOption& variant) -> std::optional<QString> {
    const QString sku = poLinesSku(variant);
    if (sku.isEmpty()) return std::nullopt;
    return sku;
  };
  params.leadingOf = [](const PurchaseOrderOption& variant) { return _optionThumbnail(variant); };
  params.trailingOf = [](const PurchaseOrderOption& variant) { return purchaseOrderOptionStockWidget(variant); };
  params.search = [form, context](QString keyword) {
    // Both branches have to return the same task type, so a form that is gone answers with a
    // finished, empty search.
    if (!form) return poLinesNoVariants();
    return form->searchVariants(context, std::move(keyword));
  };
  // A snapshot from the time the dropdown is built. Saving can start afterwards, which is why the
  // `onSelected` callbacks ask the form again.
  params.enabled = form && !form->isSaving();
  return params;
}

// A whole number above 0.
std::optional<QString> poLinesQuantityCheck(const QString& text) {
  // The returned text is the error to show, and no value means the input is accepted: "3" passes,
  // while "0" and "-2" give "Must be > 0".
  const std::optional<qint64> value = integerParse(text);
  if (!value) return QStringLiteral("Enter a number");
  if (*value <= 0) return QStringLiteral("Must be > 0");
  return std::nullopt;
}

// A number, 0 or more.
std::optional<QString> poLinesCostCheck(const QString& text) {
  // Unlike the quantity, a cost of 0 passes; "-1" gives "Cannot be negative".
  const std::optional<JsonNumber> value = numberParse(text);
  if (!value) return QStringLiteral("Enter a number");
  if (value->toDouble() < 0) return QStringLiteral("Cannot be negative");
  return std::nullopt;
}

using PoLinesSetText = void (PurchaseOrderFormController::*)(const DraftLinePtr&, const QString&);

// A typed cell of a line's text (shown trimmed, blank showing `hint` in italics), checked by
// `check` and committed trimmed through `set`.
EditableTableColumn<DraftLinePtr> poLinesTextColumn(QPointer<PurchaseOrderFormController> form, const QString& header,
                                                    const QString& hint, double minWidth, QString DraftLine::*text,
                                                    PoLinesSetText set, EditableTableValidator check) {
  EditableTableColumn<DraftLinePtr> column;
  column.header = header;
  // `text` is a pointer to a member of `DraftLine`, so one builder serves both the quantity and
  // the cost.
  column.valueOf = [text](const DraftLinePtr& line) { return ((*line).*text).trimmed(); };
  column.hint = hint;
  column.validator = std::move(check);
  column.onCommit = [form, set](DraftLinePtr line, QString value) {
    // `QPointer` has no `->*` operator, so the raw pointer is taken to call the setter. The value
    // goes to the controller only; the table keeps no copy of it.
    if (form) (form.data()->*set)(line, value.trimmed());
    return poLinesDone();
  };
  column.flex = 1;
  column.minWidth = minWidth;
  return column;
}

}  // namespace

PurchaseOrderLinesTable::PurchaseOrderLinesTable(PurchaseOrderFormController* form, QWidget* parent)
    : QWidget(parent), _form(form) {
  setObjectName(QStringLiteral("purchase_order_lines_table"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _table = new EditableTable();
  _table->setObjectName(QStringLiteral("purchase_order_items_table"));
  column->addWidget(_table);
  // Without a form nothing is connected and `refresh` returns early, which leaves the table unset.
  if (_form) {
    connect(_form, &PurchaseOrderFormController::changed, this, &PurchaseOrderLinesTable::_refreshSoon);
    // Saving is shown at once instead of through the queue. The item dropdown is closed first,
    // because it floats over a cell that the refresh is about to set again.
    connect(_form, &PurchaseOrderFormController::savingChanged, this, [this](bool saving) {
      if (saving) _closeItemDropdown();
      refresh();
    });
  }
  refresh();
}

int PurchaseOrderLinesTable::rowOf(const DraftLinePtr& line) const {
  // Lines are compared by pointer, so two lines with the same variant keep separate rows. A null
  // line, or one already removed from the order, gives -1.
  return _form && line ? int(_form->lines().indexOf(line)) : -1;
}

DesktopEditInPlaceDropdownField<PurchaseOrderOption>* PurchaseOrderLinesTable::itemDropdown() const {
  // The field is stored as a plain `QWidget`, so the cast holds only while nothing but a
  // `PoVariantDropdown` is assigned to `_itemField`. The same goes for `_addField`.
  return static_cast<PoVariantDropdown*>(_itemField.data());
}

DesktopEditInPlaceDropdownField<PurchaseOrderOption>* PurchaseOrderLinesTable::addDropdown() const {
  return static_cast<PoVariantDropdown*>(_addField.data());
}

void PurchaseOrderLinesTable::_refreshSoon() {
  // A change made under one of the table's own callbacks must not replace the table there.
  if (_refreshQueued) return;
  // Several changes in one turn lead to a single refresh. The flag is cleared in `refresh`, so a
  // change reported after that queues a new one.
  _refreshQueued = true;
  QTimer::singleShot(0, this, [this] { refresh(); });
}

void PurchaseOrderLinesTable::refresh() {
  _refreshQueued = false;
  if (!_form) return;
  // The closures below are kept by the table widget, so they capture guarded pointers and not
  // `this`.
  QPointer<PurchaseOrderLinesTable> self{this};
  QPointer<PurchaseOrderFormController> form = _form;
  const bool editable = !_form->isSaving();

  EditableTableConfig<DraftLinePtr> config;
  config.rows = _form->lines();
  config.rowKey = &poLinesKey;
  config.onDelete = [form](DraftLinePtr line) {
    // Asks the form for its current state instead of using the `editable` snapshot, which can be
    // out of date by the time the callback runs.
    if (form && !form->isSaving()) form->_removeLineOf(line);
    return poLinesDone();
  };
  config.onTapAdd = [self] {
    if (self) self->openAddDropdown();
  };
  config.addLabel = QStringLiteral("Add an item");
  config.addRowContent = [self]() -> QWidget* { return self ? self->_addRowCell() : nullptr; };
  // Takes one of two values, so it differs only when saving starts or ends and not when lines
  // change. The add row's enabled look depends on just that state.
  config.addRowSignature = [editable] { return editable ? QStringLiteral("editable") : QStringLiteral("saving"); };
  config.editable = editable;
  config.emptyText = QStringLiteral("Nothing on this ") + PurchaseOrderFormController::_recordLabel().toLower() +
                     QStringLiteral(" yet.");
  config.resizableColumns = true;
  config.minTableWidth = minTableWidth;

  EditableTableColumn<DraftLinePtr> item;
  item.header = QStringLiteral("Item");
  item.valueOf = [](const DraftLinePtr& line) { return line->variant.name + u'\n' + poLinesSku(line->variant); };
  item.paint = [editable](QPainter* painter, const QStyleOptionViewItem& option, const DraftLinePtr& line) {
    poLinesPaintItem(painter, option, *line, editable);
  };
  item.toolTipOf = [](const DraftLinePtr& line) { return line->variant.name; };
  // Acted on after the click: a popover opened inside the viewport's event filter would add a
  // filter to the very list being walked.
  item.onTapAt = [self](DraftLinePtr line, QRect cell, QPoint at) {
    // Decided from the clicked cell before the delay, while its rectangle still matches the click.
    // The margins widen the 18 px mark to 26 by 34 px; the 4 px on the left stop just short of the
    // expand icon. A click elsewhere in the cell opens the dropdown.
    const bool remove = poLinesRemoveMark(cell).adjusted(-4, -8, 4, 8).contains(at);
    QTimer::singleShot(0, self, [self, line, remove] {
      // Checked when the timer fires, since saving may have begun after the click. With `self` as
      // the timer's context, the call is dropped if the table is destroyed first.
      if (!self || !self->_form || self->_form->isSaving()) return;
      if (remove) {
        self->_form->_removeLineOf(line);
      } else {
        self->openItemDropdown(line);
      }
    });
  };
  item.flex = 4;
  // The four column minimums add up to 180 + 70 + 90 + 100 = 440, below the table's own minimum of
  // 560.
  item.minWidth = 180;

  EditableTableColumn<DraftLinePtr> qty = poLinesTextColumn(form, QStringLiteral("Qty"), QStringLiteral("0"), 70,
                                                          &DraftLine::quantityText,
                                                          &PurchaseOrderFormController::setLineQuantity, &poLinesQuantityCheck);
  EditableTableColumn<DraftLinePtr> cost = poLinesTextColumn(form, QStringLiteral("Cost"), QStringLiteral("0.00"), 90,
                                                           &DraftLine::costText,
                                                           &PurchaseOrderFormController::setLineCost, &poLinesCostCheck);

  EditableTableColumn<DraftLinePtr> amount;
  amount.header = QStringLiteral("Amount");
  // Computed from the line at display time, so no stored amount has to be kept in step with
  // quantity and cost.
  amount.valueOf = [](const DraftLinePtr& line) { return formatPurchaseOrderAmount(line->total()); };
  amount.editable = false;
  amount.alignEnd = true;
  amount.flex = 1;
  amount.minWidth = 100;

  // The order must match the `Column` enum, because `openItemDropdown` finds its cell through
  // `itemColumn`.
  config.columns = {item, qty, cost, amount};
  _table->setTable(std::move(config));
}

QWidget* PurchaseOrderLinesTable::_addRowCell() {
  if (!_form) return nullptr;
  QPointer<PurchaseOrderFormController> form = _form;
  auto params = poLinesDropdown(form, QPointer<QObject>(this));
  // Called without a line, so a variant that any line already uses can't be added again; the item
  // dropdown passes its own line.
  params.isDisabled = [form](const PurchaseOrderOption& variant) { return form && form->_alreadyOnOrder(variant); };
  params.onSelected = [form](PurchaseOrderOption variant) {
    if (form && !form->isSaving()) form->_appendLine(std::move(variant));
    return poLinesDone();
  };
  // Copied out before `params` is moved into the field, since the display builder needs it.
  const bool enabled = params.enabled;
  params.displayBuilder = [enabled](std::function<void()> open) -> QWidget* {
    return new PoLinesAddTrigger(std::move(open), enabled);
  };
  auto* field = new PoVariantDropdown(std::move(params));
  field->setObjectName(QStringLiteral("purchase_order_add_dropdown"));
  // Each newly built cell replaces the last one here, and the guarded pointer turns null when the
  // field is destroyed.
  _addField = field;
  return field;
}

void PurchaseOrderLinesTable::openAddDropdown() {
  if (!_form || _form->isSaving()) return;
  if (auto* field = addDropdown()) field->openPopover();
}

void PurchaseOrderLinesTable::_closeItemDropdown() {
  if (!_itemField) return;
  QWidget* field = _itemField;
  // Cleared before hiding, so a `closed` signal raised by the hide finds no current field and
  // doesn't enter this method again. `deleteLater` keeps the object alive for callers still inside
  // one of its signals.
  _itemField = nullptr;
  field->hide();
  field->deleteLater();
}

void PurchaseOrderLinesTable::openItemDropdown(const DraftLinePtr& line) {
  // Runs before the checks, so at most one item dropdown exists, and even a call that is then
  // ignored closes the open one.
  _closeItemDropdown();
  if (!_form || _form->isSaving()) return;
  const int row = rowOf(line);
  // The line may have been removed between the click and this delayed call.
  if (row < 0) return;
  QTableView* view = _table->view();
  const QRect cell = view->visualRect(view->model()->index(row, _table->viewColumn(itemColumn)));
  // Qt returns an invalid rectangle for a hidden cell, which leaves nothing to anchor the popover
  // to.
  if (!cell.isValid()) return;
  QPointer<PurchaseOrderFormController> form = _form;
  auto params = poLinesDropdown(form, QPointer<QObject>(this));
  params.selected = line->variant;
  // Replaces the shared search so that the row of the line's own variant carries the id in the
  // line's form and is marked as selected.
  params.search = [form, context = QPointer<QObject>(this), own = line->variant.id](QString keyword) {
    return poLinesSearchFor(form, context, std::move(keyword), own);
  };
  params.isDisabled = [form, line](const PurchaseOrderOption& variant) {
    return form && form->_alreadyOnOrder(variant, line);
  };
  params.onSelected = [form, line](PurchaseOrderOption variant) {
    if (form && !form->isSaving()) form->_applyVariant(line, std::move(variant));
    return poLinesDone();
  };
  // An anchor over the painted cell that paints nothing itself: the popover opens at the cell.
  params.displayBuilder = [](std::function<void()>) { return new QWidget(); };
  // The viewport is the parent because `visualRect` gives the cell in viewport coordinates.
  auto* field = new PoVariantDropdown(std::move(params), view->viewport());
  field->setObjectName(QStringLiteral("purchase_order_item_dropdown"));
  field->setGeometry(cell);
  field->show();
  _itemField = field;
  QPointer<QWidget> guard(field);
  connect(field->popover(), &EditInPlacePopover::closed, this, [this, guard] {
    // The comparison stops a late signal from an older dropdown from closing a newer one.
    if (guard && _itemField == guard) _closeItemDropdown();
  });
  field->openPopover();
  // Removes the invisible anchor if the popover didn't open. `field` is still valid here even if
  // `closed` has already fired, because its deletion is deferred.
  if (!field->popover()->isOpen()) _closeItemDropdown();
}

}  // namespace tavoro
