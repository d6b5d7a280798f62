/*
 * Builds the frame that the stock forms share and leaves the lines to the subclass. A
 * ResponsiveHost asks for either the phone rows or the desktop grid, and a mode change calls the
 * subclass's rebuild to fill the new presentation. Controller changes arrive through
 * scheduleRebuild, and rebuild has to call _rebuildStarted so that the next change can be queued.
 * User actions on the phone rows go back to the subclass through removeLine, openSheet and
 * pickItem.
 */
#include "screens/admin/inventory/stock_items_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/responsive_host.h"

namespace tavoro {

// Binds the settings shared by a grid's cells to one line by capturing that line's key. The
// callbacks are copied out of cells, which is only a reference here, so the returned params do not
// depend on its lifetime. Empty callbacks are allowed and do nothing.
StockOperationItemCellParams stockLineItemCell(const StockLineItemCells& cells, const Variant& variant,
                                               const QString& productName) {
  StockOperationItemCellParams params;
  params.variant = variant;
  params.fallbackName = productName;
  const QString own = stockOperationVariantKey(variant.id);
  params.objectName = cells.namePrefix + QStringLiteral("_item_") + own;
  params.enabled = cells.enabled;
  params.showWholesalePrice = cells.showWholesalePrice;
  params.searchContext = cells.searchContext;
  params.popoverTitle = cells.popoverTitle;
  const auto taken = cells.taken;
  params.isDisabled = [taken, own](const Variant& other) {
    return taken && taken(other) && stockOperationVariantKey(other.id) != own;
  };
  const auto replace = cells.replace;
  params.onSelected = [replace, own](Variant chosen) {
    if (replace) replace(own, std::move(chosen));
  };
  const auto remove = cells.remove;
  params.onRemove = [remove, own] {
    if (remove) remove(own);
  };
  return params;
}

StockItemsForm::StockItemsForm(StockItemsFormTexts texts, QWidget* parent) : QWidget(parent), _texts(std::move(texts)) {}

// Has to run in the subclass's constructor body, not in this class's constructor: the mode change
// handler calls rebuild, which is pure virtual here.
void StockItemsForm::buildLayout(QWidget* detailsCard) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  column->addWidget(detailsCard);

  auto* body = new QWidget();
  auto* itemsColumn = new QVBoxLayout(body);
  itemsColumn->setContentsMargins(16, 8, 16, 12);
  itemsColumn->setSpacing(8);
  _host = new ResponsiveHost([this] { return _phoneLines(); }, [this] { return _desktopLines(); });
  connect(_host, &ResponsiveHost::modeChanged, this, [this] { rebuild(); });
  itemsColumn->addWidget(_host);
  auto* divider = new QWidget();
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(ColorsConfig::dynamicBorder().name()));
  itemsColumn->addWidget(divider);
  auto* footer = new QHBoxLayout();
  _footerCount = makeLabel(QString(), LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), body,
                           _texts.namePrefix + QStringLiteral("_footer_count"));
  _footerEnd = makeLabel(QString(), LabelStyle(13, QFont::Bold).coloured(ColorsConfig::dynamicTextPrimary()), body,
                         _texts.namePrefix + _texts.footerEndName);
  footer->addWidget(_footerCount);
  footer->addStretch(1);
  footer->addWidget(_footerEnd);
  itemsColumn->addLayout(footer);
  SectionCardOptions options;
  options.title = _texts.cardTitle;
  auto* card = new SectionCard(body, options);
  card->setObjectName(_texts.namePrefix + QStringLiteral("_items_card"));
  card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  column->addWidget(card);
  column->addStretch(1);
}

// False as well until buildLayout has created the host.
bool StockItemsForm::isDesktop() const { return _host && _host->isDesktop(); }

// Three changes in one turn of the event loop give one rebuild: the first sets the flag and starts
// the zero timer, the other two return at once. The timer fires only after the running callback
// has returned to the event loop.
void StockItemsForm::scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QPointer<StockItemsForm> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->rebuild();
  });
}

// Stores the new signature when it answers true, so the caller must then fill the grid; asking
// twice with the same text gives false the second time. Without a grid the answer is false and
// nothing is stored.
bool StockItemsForm::tableNeedsBuild(const QString& signature) {
  if (!_table || signature == _tableSignature) return false;
  _tableSignature = signature;
  return true;
}

// The key set here is what comes back to openSheet and removeLine, so it must have the form that
// the subclass finds its lines by.
StockOperationRow StockItemsForm::lineRow(const Variant& variant, const QString& productName) {
  StockOperationRow row;
  row.key = stockOperationVariantKey(variant.id);
  row.title = variantDisplayName(&variant, productName);
  row.sku = variant.sku.value_or(QString()).trimmed();
  row.thumbnailUrl = variant.completeThumbnailUrl();
  return row;
}

void StockItemsForm::showRows(QList<StockOperationRow> rows) {
  if (!_rows) return;
  // Read before the list is moved into the model, since a moved-from list no longer tells whether
  // there were rows.
  const bool empty = rows.isEmpty();
  _rows->rowModel()->setRows(std::move(rows));
  _rows->fitRows();
  _rows->setVisible(!empty);
  _emptyRows->setVisible(empty);
}

// Creates the rows, the empty text and the add button without any lines; they appear with the next
// rebuild. The sheet and the picker are coroutines, so they run detached and the signal handlers
// return at once.
QWidget* StockItemsForm::_phoneLines() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  _rows = new StockOperationRowList(_texts.rowPrefix);
  _rows->setObjectName(_texts.namePrefix + QStringLiteral("_rows"));
  QPointer<StockItemsForm> self(this);
  connect(_rows, &StockOperationRowList::removeRequested, this, [self](const QString& key) {
    if (self) self->removeLine(key);
  });
  connect(_rows, &StockOperationRowList::tapped, this, [self](const QString& key) {
    if (self) runDetached(self->openSheet(key), QStringLiteral("editing a stock line"));
  });
  column->addWidget(_rows);
  _emptyRows = makeLabel(_texts.emptyText, LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), box,
                         _texts.namePrefix + QStringLiteral("_empty"));
  column->addWidget(_emptyRows);
  auto* add = new PrimaryButton(_texts.addLabel, [self] {
    if (self) runDetached(self->pickItem(), QStringLiteral("picking a stock line"));
  });
  add->setObjectName(_texts.namePrefix + QStringLiteral("_add_row"));
  add->setLeadingIcon(AppIcon::addCircle);
  add->setColor(QColor(Qt::transparent));
  add->setTextColor(ColorsConfig::dynamicPrimary());
  add->setElevation(0);
  _addRow = add;
  column->addWidget(add, 0, Qt::AlignLeft);
  return box;
}

QWidget* StockItemsForm::_desktopLines() {
  _table = new EditableTable();
  _table->setObjectName(_texts.namePrefix + QStringLiteral("_table"));
  // A new grid is empty, so the signature of an earlier one must go. Otherwise unchanged lines
  // would match it, tableNeedsBuild would answer false and the grid would stay blank.
  _tableSignature.clear();
  return _table;
}

}  // namespace tavoro
