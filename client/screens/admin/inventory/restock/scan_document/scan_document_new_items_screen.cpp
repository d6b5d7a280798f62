/*
 * Steps through the new products of a scanned document and closes with true once they are
 * complete. pushPage() opens the page and awaits its route; the form is built from the current
 * line, edits are written straight into that line and a refresh then reads it again. The lines are
 * shared pointers, so the side list, the lookup chain, the form and the caller work on the same
 * items, and nothing but the flag is handed back. next() and the side list's complete marks both
 * rest on _validate(), which keeps them in agreement.
 */
#include "screens/admin/inventory/restock/scan_document/scan_document_new_items_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "screens/admin/inventory/restock/scan_document/add_inventory_unit_dialog.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_requests.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/document_scan/scan_add_name_dialog.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/scan_document/scanned_product_group.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <typeindex>

namespace tavoro {

namespace {

// A free coroutine with by-value parameters, because these live in the coroutine's own frame,
// while the captures of a lambda coroutine would go with the lambda. A page that is gone gives an
// empty list.
QCoro::Task<QList<InventoryUnitOption>> newItemsUnitSearch(QPointer<ScanDocumentNewItemsScreen> screen, QString query) {
  if (!screen) co_return QList<InventoryUnitOption>();
  co_return co_await screen->searchUnits(std::move(query));
}

// No price, 0 and a negative price count as unpriced.
bool newItemsPriced(const std::optional<double>& price) { return price && *price > 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The side list's model

void ScanDocumentNewItemsModel::setLines(std::vector<ScannedDocumentLine> lines) {
  // The whole list is swapped within a reset, so views drop their old indexes before the rows
  // change.
  beginResetModel();
  _lines = std::move(lines);
  endResetModel();
}

int ScanDocumentNewItemsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_lines.size());
}

QVariant ScanDocumentNewItemsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(_lines.size())) return {};
  // An entry must not be null here; the page's constructor drops nulls before it fills the model.
  const ScannedDocumentItem& line = *_lines.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
      const QString name = line.name.trimmed();
      return name.isEmpty() ? QStringLiteral("Unnamed product") : name;
    }
    case ListRoles::automationId: return QStringLiteral("restock_new_items_item_%1").arg(index.row());
    // Worked out on each read from the shared item, so an edit in the form shows as soon as the
    // view asks again.
    case scanStepCompleteRole: return ScanDocumentNewItemsScreen::isComplete(line);
    case scanStepCurrentRole: return index.row() == _current;
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------------
// Rules

bool ScanDocumentNewItemsScreen::isComplete(const ScannedDocumentItem& line) { return !_validate(line); }

// The first broken rule is the one reported: a line named Rice with quantity 2, no unit and no
// price asks for the unit, and for the price after that.
std::optional<QString> ScanDocumentNewItemsScreen::_validate(const ScannedDocumentItem& line) {
  if (line.name.trimmed().isEmpty()) return QStringLiteral("This product needs a name.");
  // Negated like this, the comparison refuses NaN as well as 0 and negatives.
  if (!(line.quantity > 0)) return QStringLiteral("Quantity must be greater than zero.");
  if (scanStepBlank(line.unit)) return QStringLiteral("Set the unit this product is counted in.");
  if (!newItemsPriced(line.sellingPrice)) return QStringLiteral("Set a selling price greater than zero.");
  return std::nullopt;
}

ScanLookupRequest ScanDocumentNewItemsScreen::restockLookup() {
  return restock_scan::lineLookup();
}

std::optional<double> ScanDocumentNewItemsScreen::_readAmount(const QString& text) {
  // A cost or price as typed, never taken to cents.
  return parseScanPrice(text);
}

std::optional<QString> ScanDocumentNewItemsScreen::_quantityError(const QString& text) {
  const std::optional<double> quantity = parseScanPrice(text);
  if (!quantity) return QStringLiteral("Enter a number");
  if (!(*quantity > 0)) return QStringLiteral("Must be greater than 0");
  return std::nullopt;
}

std::optional<QString> ScanDocumentNewItemsScreen::_costError(const QString& text) {
  QString bare = text.trimmed();
  bare.remove(QLatin1Char(','));
  // The cost is optional, so a blank text passes, and so does one of commas alone; 0 passes as
  // well, unlike for a selling price.
  if (bare.isEmpty()) return std::nullopt;
  const std::optional<double> cost = parseScanPrice(text);
  if (!cost || *cost < 0) return QStringLiteral("Enter an amount");
  return std::nullopt;
}

std::optional<QString> ScanDocumentNewItemsScreen::_sellingPriceError(const QString& text) {
  const std::optional<double> price = _readAmount(text);
  if (!price) return QStringLiteral("Enter an amount");
  // Under half a cent is no price to sell at (it is kept as typed once it is one).
  if (!(checkout_rules::roundToCents(*price) > 0)) return QStringLiteral("Must be greater than 0");
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The page

ScanDocumentNewItemsScreen::ScanDocumentNewItemsScreen(std::vector<ScannedDocumentLine> lines, QWidget* parent)
    : ScanStepPage(restockLookup(), parent) {
  setObjectName(QStringLiteral("restock_new_items_screen"));
  for (ScannedDocumentLine& line : lines) {
    // Nulls are dropped because other code on the page dereferences its lines directly.
    if (line) _lines.push_back(std::move(line));
  }
  kit::followPageBackground(this);

  // The chain gets the same pointers the page holds, which is what lets the handler below tell the
  // shown line by its address. They are set before _start() asks for the first lookup.
  _lookups->setLeads(ScannedLines(_lines.begin(), _lines.end()), QPointer<QObject>(this));
  // An answer for the line shown fills its rows; any other start or end changes only the chrome.
  connect(_lookups, &ScanLookupChain::changed, this, [this](const ScannedDocumentItem* line) {
    if (_lines.empty()) return;
    _refreshChrome();
    // While the shown line's lookup is still running the rows are left as they are; they are
    // refreshed when it has ended.
    if (line == currentLine().get() && !isLookingUpCurrent()) _scheduleRefresh();
  });

  const QString id = QStringLiteral("restock_new_items");
  AppBar* bar = _makeAppBar(id, QStringLiteral("Complete each before restocking"));

  // The side list.
  auto* items = new ScanDocumentNewItemsModel(this);
  // The model copies the vector but not the items, so later edits reach it without another
  // setLines().
  items->setLines(_lines);
  ScanStepItemDelegate::Metrics metrics;
  metrics.rowHeight = 40;
  metrics.iconSize = 16;
  metrics.gap = 2;
  metrics.emptyIconColor = ColorsConfig::withAlpha(QColor(0x9E, 0x9E, 0x9E), 0.5);
  SectionCard* sideCard = _makeSideCard(id, items, metrics);
  _sideHolder = new QWidget();
  _sideHolder->setObjectName(QStringLiteral("restock_new_items_side_holder"));
  auto* sideHolderColumn = new QVBoxLayout(_sideHolder);
  sideHolderColumn->setContentsMargins(0, 0, 0, 0);
  sideHolderColumn->addWidget(sideCard);

  // The editor column: the progress header, then the cards of the line shown.
  _padded = _makeScroll(id, _progress());

  _body = new QWidget();
  auto* bodyRow = new QHBoxLayout(_body);
  bodyRow->setSpacing(16);
  // Stretch 3 to 7: a desktop body 1064 wide has 1064 - 48 - 16 = 1000 to share, so 300 and 700 if
  // the size limits allow. With the side holder hidden the editor gets the full width.
  bodyRow->addWidget(_sideHolder, 3);
  bodyRow->addWidget(_scroll, 7);

  QWidget* bottomBar = _makeBottomBar(id);
  _backButton->setButtonHeight(40);
  _main->setButtonHeight(40);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_body, 1);
  column->addWidget(bottomBar);

  _placeLayout();
  _rebuildForm(true);
}

QCoro::Task<std::optional<bool>> ScanDocumentNewItemsScreen::pushPage(QWidget* context,
                                                                      std::vector<ScannedDocumentLine> lines) {
  // Nulls go first, so a list of nothing else counts as empty and completes with true without
  // opening a page that has no line.
  std::erase(lines, nullptr);
  if (lines.empty()) co_return true;  // nothing to complete
  // The route is declared with bool, the type next() closes it with; the two have to stay the
  // same. It is held weakly across the await.
  QPointer<OverlayRoute> route =
      openFullPage(context, new ScanDocumentNewItemsScreen(std::move(lines)), std::type_index(typeid(bool)));
  const std::optional<bool> done = co_await awaitOverlayValue<bool>(route);
  co_return done;
}

void ScanDocumentNewItemsScreen::_placeLayout() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  _sideHolder->setVisible(desktop);
  // Desktop: the row has the margins and the column none; otherwise the column alone has them.
  _body->layout()->setContentsMargins(desktop ? QMargins(24, 20, 24, 24) : QMargins());
  // (With desktop chrome a few pixels keep the cards off the scroll bar.)
  _padded->layout()->setContentsMargins(desktop ? QMargins(0, 0, 8, 0) : QMargins(16, 16, 16, 24));
  placeScanStepBottomBar(_bottomRow, _backButton, _main, desktop);
}

void ScanDocumentNewItemsScreen::_start() {
  // A failed units load has toasted; units can still be added.
  runDetached(_loadUnits(_units, &restock_scan::fetchCompanyUnits), QStringLiteral("loading the units of the new restock products"));
  runDetached(_loadBrandsAndCategories(_brands, _categories, &restock_scan::fetchBrands, &restock_scan::fetchCategories),
              QStringLiteral("loading the brands and categories of the new restock products"));
  _lookups->ensureLookup(0);
}

QCoro::Task<QList<InventoryUnitOption>> ScanDocumentNewItemsScreen::searchUnits(QString query) {
  return _searchUnits(_units, &restock_scan::fetchCompanyUnits, std::move(query));
}

std::optional<InventoryUnitOption> ScanDocumentNewItemsScreen::selectedUnit() const {
  // The unit is stored as text, so it is matched against the loaded list; a text without a match
  // still shows in the row but selects nothing.
  return scanStepMatchingUnit(_units, currentLine()->unit);
}

void ScanDocumentNewItemsScreen::addedUnit(const InventoryUnitOption& unit, const ScannedDocumentLine& line) {
  const QString key = unit.id.toText();
  // An entry with the same id is removed first, so adding a known unit moves it to the end and
  // makes no duplicate.
  _units.removeIf([&key](const InventoryUnitOption& option) { return option.id.toText() == key; });
  _units << unit;
  // Writes to the line the dialog was opened for, which need not be the one shown now.
  if (line) line->unit = unit.displayLabel();
  _scheduleRefresh();
}

void ScanDocumentNewItemsScreen::next() {
  // _closing stops a second press from closing the route twice, and a running lookup holds the
  // step until its answer can be checked.
  if (_closing || _lines.empty() || isLookingUpCurrent()) return;
  if (const std::optional<QString> failure = _validate(*currentLine())) {
    Toaster::error(*failure);
    return;
  }
  if (!isLast()) {
    _setCurrent(_index + 1);
    return;
  }
  // The earlier lines are checked again, as one may still be incomplete: with three lines and the
  // second lacking a unit, pressing on the third shows the second with the toast, and the page
  // stays open.
  for (int i = 0; i < int(_lines.size()); ++i) {
    if (isComplete(*_lines.at(i))) continue;
    _setCurrent(i);
    Toaster::error(QStringLiteral("Complete this product first."));
    return;
  }
  _closing = true;
  closeRouteOf(this, std::any(true));
}

void ScanDocumentNewItemsScreen::_refreshChrome() {
  if (_lines.empty()) return;
  const bool looking = isLookingUpCurrent();
  // The shared chrome refresh returns the lookup text; when it is empty there is nothing to tell,
  // and the label is hidden.
  _lookupLabel->setText(_refreshStepChrome(*currentLine(), looking, QStringLiteral("Submit Restock"), AppIcon::inventoryBox));
  // The label elides, so the tooltip carries the full text.
  _lookupLabel->setToolTip(_lookupLabel->text());
  _lookupLabel->setVisible(!_lookupLabel->text().isEmpty());
}

QWidget* ScanDocumentNewItemsScreen::_progress() {
  _lookupLabel = new ElidedLabel(QString());
  _lookupLabel->setObjectName(QStringLiteral("restock_new_items_lookup"));
  QFont lookupFont = _lookupLabel->font();
  lookupFont.setPixelSize(11);
  _lookupLabel->setFont(lookupFont);
  _lookupLabel->setColor(ColorsConfig::dynamicTextSecondary());
  _lookupLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return _makeProgress(QStringLiteral("restock_new_items"), 12, _lookupLabel, 5);
}

QCoro::Task<void> ScanDocumentNewItemsScreen::_addUnit() {
  QPointer<ScanDocumentNewItemsScreen> self{this};
  // The line is held before the await, so the unit goes to it even if the page has moved to
  // another line meanwhile.
  const ScannedDocumentLine line = currentLine();
  const std::optional<QString> start = line->unit;
  const std::optional<InventoryUnitOption> unit = co_await AddInventoryUnitDialog::show(this, start);
  if (!self || !unit) co_return;
  addedUnit(*unit, line);
}

QWidget* ScanDocumentNewItemsScreen::_unitRow() {
  const ScannedDocumentLine line = currentLine();
  QPointer<ScanDocumentNewItemsScreen> self{this};
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  // The handler holds the line by shared pointer and the page weakly: the write is valid without
  // the page, the refresh is not.
  auto p = scanStepUnitPickerParams<InventoryUnitOption>([line, self](const QString& label) {
    line->unit = label;
    if (self) self->_scheduleRefresh();
  });
  p.valueText = scanStepText(line->unit);
  p.placeholder = _unitsLoading ? QStringLiteral("Loading units…") : QStringLiteral("Unit is required");
  // An empty unit is marked as an error only once loading is over, as none can be picked before
  // that.
  p.isError = !_unitsLoading && p.valueText.isEmpty();
  p.enabled = !_unitsLoading;
  p.search = [self](QString query) { return newItemsUnitSearch(self, std::move(query)); };
  p.selected = selectedUnit();
  auto* field = new EditInPlaceSearchPickerField<InventoryUnitOption>(p);
  field->setObjectName(QStringLiteral("restock_new_items_unit"));
  column->addWidget(field);

  const QString addText = _units.isEmpty() ? QStringLiteral("No units yet — add one") : QStringLiteral("Add unit");
  auto* add = makeScanStepAddButton(addText, [self] {
    if (self) runDetached(self->_addUnit(), QStringLiteral("adding a unit for a new restock product"));
  });
  add->setObjectName(QStringLiteral("restock_new_items_add_unit"));
  add->setEnabled(!_unitsLoading);
  column->addWidget(add, 0, Qt::AlignLeft);
  return new EditableDetailRow(QStringLiteral("Unit"), box, ColorsConfig::dynamicTextSecondary(), labelWidth);
}

QWidget* ScanDocumentNewItemsScreen::_buildForm() {
  auto* form = new QWidget();
  form->setObjectName(QStringLiteral("restock_new_items_form"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // currentLine() needs a line, so an empty page gets an empty form.
  if (_lines.empty()) return form;
  // Save handlers capture this line by value, so an edit lands in the line the form was built
  // from, whatever is current by then.
  const ScannedDocumentLine line = currentLine();
  QPointer<ScanDocumentNewItemsScreen> self{this};
  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  // Captures by reference and so is for use during this call; the handlers that outlive it capture
  // by value.
  auto row = [&](const QString& label, QWidget* field) { return new EditableDetailRow(label, field, labelColor, labelWidth); };
  // A text row: its editor hands over the trimmed text.
  auto textField = [&](const QString& id, EditInPlaceDialogFieldParams p, std::function<void(QString)> write) {
    p.onSave = [write, self](QString text) {
      write(text.trimmed());
      if (self) self->_scheduleRefresh();
      return scanStepDone();
    };
    auto* field = new EditInPlaceDialogField(p);
    field->setObjectName(QStringLiteral("restock_new_items_") + id);
    return field;
  };
  auto plain = [](const std::optional<QString>& value, const QString& title, const QString& emptyText) {
    EditInPlaceDialogFieldParams p;
    p.value = scanStepText(value);
    p.title = title;
    p.emptyDisplayText = emptyText;
    return p;
  };
  auto cardBox = [](QVBoxLayout*& rows) {
    auto* box = new QWidget();
    rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 8);
    rows->setSpacing(0);
    return box;
  };

  // Product.
  QVBoxLayout* productRows = nullptr;
  QWidget* productBox = cardBox(productRows);
  {
    EditInPlaceDialogFieldParams p = plain(line->name, QStringLiteral("Edit Name"), QStringLiteral("Name is required"));
    // The row is flagged by the stored name, while the validator checks the typed one; a scan can
    // bring an empty name that was never typed.
    p.isError = p.value.isEmpty();
    p.validator = [](const QString& text) -> std::optional<QString> {
      if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
      return std::nullopt;
    };
    productRows->addWidget(row(QStringLiteral("Name"), textField(QStringLiteral("name"), p, [line](QString text) {
                                 line->name = text;
                               })));
  }
  productRows->addWidget(_lookupRow(QStringLiteral("restock_new_items"), labelWidth, true, _brands, _categories));
  productRows->addWidget(_lookupRow(QStringLiteral("restock_new_items"), labelWidth, false, _brands, _categories));
  {
    EditInPlaceDialogFieldParams p = plain(line->description, QStringLiteral("Edit Description"), QStringLiteral("No description"));
    p.minLines = 2;
    p.maxLines = 5;
    productRows->addWidget(row(QStringLiteral("Description"), textField(QStringLiteral("description"), p, [line](QString text) {
                                 line->description = text;
                               })));
  }
  column->addWidget(new SectionCard(productBox, scanCardOptions(QStringLiteral("Product"))));
  column->addSpacing(16);

  // Codes & Unit.
  QVBoxLayout* codeRows = nullptr;
  QWidget* codesBox = cardBox(codeRows);
  codeRows->addWidget(row(QStringLiteral("SKU"), textField(QStringLiteral("sku"), plain(line->sku, QStringLiteral("Edit SKU"), QStringLiteral("No SKU")),
                                                           [line](QString text) { line->sku = text; })));
  codeRows->addWidget(row(QStringLiteral("Barcode"),
                          textField(QStringLiteral("barcode"), plain(line->barcode, QStringLiteral("Edit Barcode"), QStringLiteral("No barcode")),
                                    [line](QString text) { line->barcode = text; })));
  codeRows->addWidget(_unitRow());
  column->addWidget(new SectionCard(codesBox, scanCardOptions(QStringLiteral("Codes & Unit"))));
  column->addSpacing(16);

  // Quantity & Pricing.
  QVBoxLayout* pricingRows = nullptr;
  QWidget* pricingBox = cardBox(pricingRows);
  {
    EditInPlaceDialogFieldParams p;
    p.value = formatInventoryQty(line->quantity);
    p.title = QStringLiteral("Edit Quantity");
    p.inputType = EditInPlaceKeyboard::number;
    p.validator = _quantityError;
    pricingRows->addWidget(row(QStringLiteral("Quantity"), textField(QStringLiteral("quantity"), p, [line](QString text) {
                                 const std::optional<double> quantity = parseScanPrice(text);
                                 // The validator has refused such texts already; the test keeps
                                 // the old quantity if a text without a positive number gets here.
                                 if (quantity && *quantity > 0) line->quantity = *quantity;
                               })));
  }
  auto amountParams = [](const std::optional<double>& amount, const QString& title, const QString& emptyText) {
    EditInPlaceDialogFieldParams p;
    p.value = amount ? FormatHelper::currency(*amount) : QString();
    // The row shows the amount as currency, but the editor gets the plain number, since the peso
    // sign is already its prefix.
    p.editValue = amount ? formatInventoryQty(*amount) : QString();
    p.title = title;
    p.emptyDisplayText = emptyText;
    p.inputType = EditInPlaceKeyboard::number;
    p.prefixText = QStringLiteral("₱ ");
    return p;
  };
  {
    EditInPlaceDialogFieldParams p = amountParams(line->costPrice, QStringLiteral("Edit Cost Price"), QStringLiteral("Not on the receipt"));
    p.validator = _costError;
    pricingRows->addWidget(row(QStringLiteral("Cost Price"), textField(QStringLiteral("cost"), p, [line](QString text) {
                                 // Stored as read: a text that gives no number sets the cost back
                                 // to none.
                                 line->costPrice = _readAmount(text);
                               })));
  }
  {
    EditInPlaceDialogFieldParams p =
        amountParams(line->sellingPrice, QStringLiteral("Edit Selling Price"), QStringLiteral("Selling price is required"));
    // A price of 0 is shown as an amount and still flagged, in line with _validate().
    p.isError = !newItemsPriced(line->sellingPrice);
    p.validator = _sellingPriceError;
    pricingRows->addWidget(row(QStringLiteral("Selling Price"), textField(QStringLiteral("price"), p, [line](QString text) {
                                 line->sellingPrice = _readAmount(text);
                               })));
  }
  column->addWidget(new SectionCard(pricingBox, scanCardOptions(QStringLiteral("Quantity & Pricing"))));
  column->addSpacing(14);
  column->addWidget(new AiDisclaimer(11, std::nullopt, QMargins(4, 0, 4, 0)));
  return form;
}

}  // namespace tavoro
