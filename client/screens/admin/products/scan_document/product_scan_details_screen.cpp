/*
 * Walks the user through the scanned products one at a time and writes each answer straight into
 * the shared lines. The constructor gives one lead per group to the lookup chain, whose changed
 * signal refreshes the header and, for the product on screen, the form. The form's rows are made
 * from the current lead, and their save handlers write to the line and schedule a refresh. The
 * main button checks the product shown and moves on; on the last one it copies the group answers,
 * checks every lead again and closes the route with true.
 */
#include "screens/admin/products/scan_document/product_scan_details_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/products/scan_document/product_scan_controller.h"
#include "screens/admin/document_scan/scan_add_name_dialog.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "screens/admin/document_scan/scan_step_kit.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <typeindex>

namespace tavoro {

namespace {

const QString kScanDetailsUnnamed = QStringLiteral("Unnamed product");

// A free coroutine keeps its own copies of the page pointer and the query in its frame, so it
// doesn't depend on the picker's callback staying alive. With the page gone the search ends with
// an empty list.
QCoro::Task<QList<UnitOption>> scanDetailsUnitSearch(QPointer<ProductScanDetailsScreen> screen, QString query) {
  if (!screen) co_return QList<UnitOption>();
  co_return co_await screen->searchUnits(std::move(query));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The side list's model

int ProductScanDetailsItemsModel::rowCount(const QModelIndex& parent) const {
  // Rows hang off the root alone, so a valid parent has none. A model that has not been given its
  // groups yet reports zero rows too.
  return parent.isValid() || !_groups ? 0 : int(_groups->size());
}

QVariant ProductScanDetailsItemsModel::data(const QModelIndex& index, int role) const {
  // A view can still ask for a row that no longer exists; the bounds check must come before the
  // lead is read.
  if (!index.isValid() || !_groups || index.row() >= _groups->size()) return {};
  const ScannedDocumentItem& lead = *_groups->at(index.row()).lead();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
      // The display and the accessible text share one name, so a blank name reads "Unnamed
      // product" in both.
      const QString name = lead.name.trimmed();
      return name.isEmpty() ? kScanDetailsUnnamed : name;
    }
    case ListRoles::automationId: return QStringLiteral("product_scan_details_item_%1").arg(index.row());
    case completeRole: return ProductScanDetailsScreen::isComplete(lead);
    case currentRole: return index.row() == _current;
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------------
// The page

bool ProductScanDetailsScreen::isComplete(const ScannedDocumentItem& lead) {
  // The price is tested for presence before it is read. A price of 0 counts as missing: a name
  // with 0 is incomplete, a name with 0.50 is complete.
  return !lead.name.trimmed().isEmpty() && lead.sellingPrice && *lead.sellingPrice > 0;
}

void ProductScanDetailsScreen::applyGroupAnswers(const ScannedProductGroups& groups) {
  for (const ScannedProductGroup& group : groups) {
    const ScannedDocumentItem& lead = *group.lead();
    // Starts at 1 because the lead gives the answers and needs no copy. Brand, category and
    // description are overwritten even when the lead has none, which clears them on the variants.
    // A unit is only filled in: with "Box" on the lead, a variant without a unit gets "Box" and
    // one with "Piece" keeps it.
    for (qsizetype i = 1; i < group.lines.size(); ++i) {
      ScannedDocumentItem& line = *group.lines.at(i);
      line.brand = lead.brand;
      line.category = lead.category;
      line.description = lead.description;
      if (!line.unit) line.unit = lead.unit;
    }
  }
}

ProductScanDetailsScreen::ProductScanDetailsScreen(std::shared_ptr<ScannedProductGroups> groups, QWidget* parent)
    : ScanStepPage(ProductScanController::lookup(), parent), _groups(std::move(groups)) {
  setObjectName(QStringLiteral("product_scan_details_screen"));
  // A null pointer becomes an empty list, so the rest of the page can dereference _groups without
  // a check. Code that needs a current lead must still test for an empty list.
  if (!_groups) _groups = std::make_shared<ScannedProductGroups>();
  kit::followPageBackground(this);

  // One lead per group, in group order, so a position in the lookup chain is also the position of
  // the product in _groups.
  ScannedLines leads;
  for (const ScannedProductGroup& group : *_groups) leads << group.lead();
  _lookups->setLeads(leads, QPointer<QObject>(this));
  // An answer for the product shown fills its rows; any other start or end changes only the chrome.
  connect(_lookups, &ScanLookupChain::changed, this, [this](const ScannedDocumentItem* lead) {
    // currentLead() indexes the list, so an empty one has to leave before the comparison below.
    if (_groups->isEmpty()) return;
    _refreshChrome();
    // The lead is compared by address, since two products may carry equal texts. The form is
    // refreshed only once the lookup of this product has ended; while it runs, only the chrome
    // changes.
    if (lead == currentLead().get() && !_lookups->isLookingUp(currentLead())) _scheduleRefresh();
  });

  const QString id = QStringLiteral("product_scan_details");
  AppBar* bar = _makeAppBar(id, QStringLiteral("Complete each before adding"));

  // The side list.
  auto* items = new ProductScanDetailsItemsModel(this);
  items->setGroups(_groups);
  _sideCard = _makeSideCard(id, items, {});

  // The form side: the progress header, then the rows of the current product.
  QWidget* padded = _makeScroll(id, _progress());
  padded->layout()->setContentsMargins(16, 16, 16, 16);

  auto* body = new QWidget();
  auto* bodyRow = new QHBoxLayout(body);
  bodyRow->setContentsMargins(0, 0, 0, 0);
  bodyRow->setSpacing(0);
  auto* sideHolder = new QWidget();
  auto* sideHolderColumn = new QVBoxLayout(sideHolder);
  sideHolderColumn->setContentsMargins(16, 16, 0, 16);
  sideHolderColumn->addWidget(_sideCard);
  // Side list and form share the width 3 to 7: about 300 and 700 of 1000 pixels. When the holder
  // is hidden the layout gives its share to the form.
  bodyRow->addWidget(sideHolder, 3);
  bodyRow->addWidget(_scroll, 7);
  sideHolder->setObjectName(QStringLiteral("product_scan_details_side_holder"));

  QWidget* bottomBar = _makeBottomBar(id);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(body, 1);
  column->addWidget(bottomBar);

  _placeLayout();
  // Comes last because the form and the chrome work on widgets made above.
  _rebuildForm(true);
}

QCoro::Task<bool> ProductScanDetailsScreen::pushPage(QWidget* context, std::shared_ptr<ScannedProductGroups> groups) {
  // An empty import has nothing to complete, so it answers false without opening a page.
  if (!groups || groups->isEmpty()) co_return false;
  // The route is opened for a bool, the type next() puts in its std::any when it closes. Change
  // both together.
  QPointer<OverlayRoute> route =
      openFullPage(context, new ProductScanDetailsScreen(std::move(groups)), std::type_index(typeid(bool)));
  const std::optional<bool> done = co_await awaitOverlayValue<bool>(route);
  // A page closed without a value, as by the back button on the first product, counts as not
  // completed.
  co_return done.value_or(false);
}

void ProductScanDetailsScreen::_placeLayout() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  // The holder is hidden, not just the card inside it, so that its margins of 16 don't leave a gap
  // beside the form.
  if (QWidget* holder = _sideCard ? _sideCard->parentWidget() : nullptr) holder->setVisible(desktop);
  placeScanStepBottomBar(_bottomRow, _backButton, _main, desktop);
}

void ProductScanDetailsScreen::_start() {
  runDetached(_loadUnits(_units, &ProductScanController::units),
              QStringLiteral("loading the units of the scanned products"));
  runDetached(_loadBrandsAndCategories(_brands, _categories, &ProductScanController::storeBrands,
                                       &ProductScanController::storeCategories),
              QStringLiteral("loading the brands and categories of the scanned products"));
  // Begins with the first product, the one the page opens on. The lists above load as detached
  // tasks, so this doesn't wait for them.
  _lookups->ensureLookup(0);
}

QCoro::Task<QList<UnitOption>> ProductScanDetailsScreen::searchUnits(QString query) {
  return _searchUnits(_units, &ProductScanController::units, std::move(query));
}

std::optional<UnitOption> ProductScanDetailsScreen::selectedUnit() const {
  return scanStepMatchingUnit(_units, currentLead()->unit);
}

void ProductScanDetailsScreen::next() {
  // _closing stops a second press from closing the route twice. While the current product is being
  // looked up the press does nothing, so an answer still on its way can't land on a product
  // already left.
  if (_closing || isLookingUpCurrent()) return;
  const ScannedDocumentItem& lead = *currentLead();
  if (lead.name.trimmed().isEmpty()) {
    Toaster::error(QStringLiteral("This product needs a name."));
    return;
  }
  // The comparison is written as "not above 0" so that a value that is not a number is refused
  // along with 0 and negative ones.
  if (!lead.sellingPrice || !(*lead.sellingPrice > 0)) {
    Toaster::error(QStringLiteral("Set a selling price greater than zero."));
    return;
  }
  if (!isLast()) {
    _setCurrent(_index + 1);
    return;
  }
  // The test above covers only the product shown, so at the end every lead is checked from the
  // first on. With three products and no price on the second, the loop stops at i = 1, shows that
  // product and stays open. The copying happens before this check and is repeated on the next
  // press, so later changes to a lead still reach its variants.
  applyGroupAnswers(*_groups);
  for (int i = 0; i < _groups->size(); ++i) {
    if (isComplete(*_groups->at(i).lead())) continue;
    if (i != _index) {
      _setCurrent(i);
    } else {
      _rebuildForm(false);
    }
    Toaster::error(QStringLiteral("Complete this product first."));
    return;
  }
  // Set before the route closes, so a press that arrives while it is closing is ignored.
  _closing = true;
  closeRouteOf(this, std::any(true));
}

void ProductScanDetailsScreen::rename(const QString& name) {
  const QString trimmed = name.trimmed();
  ScannedProductGroup& group = (*_groups)[_index];
  // The review shows each line as a row of its own, so every line of the group takes the new name
  // and not only the lead. Both name fields are written to keep them equal.
  for (const ScannedLine& line : group.lines) {
    line->name = trimmed;
    line->productName = trimmed;
  }
  group.productName = trimmed;
}

void ProductScanDetailsScreen::_refreshChrome() {
  const bool looking = isLookingUpCurrent();
  const QString status =
      _refreshStepChrome(*currentLead(), looking, QStringLiteral("Add Products"), AppIcon::addCircle);
  // An empty status hides the label, so the header doesn't keep room for a line without text.
  if (status.isEmpty()) {
    _lookupLabel->clear();
  } else {
    _lookupLabel->setText(status);
  }
  _lookupLabel->setVisible(!_lookupLabel->text().isEmpty());
}

QWidget* ProductScanDetailsScreen::_progress() {
  _lookupLabel = makeLabel(QString(), LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                           QStringLiteral("product_scan_details_lookup"));
  _lookupLabel->setWordWrap(false);
  _lookupLabel->setTextFormat(Qt::PlainText);
  return _makeProgress(QStringLiteral("product_scan_details"), 14, _lookupLabel, 6);
}

QWidget* ProductScanDetailsScreen::_buildForm() {
  auto* form = new QWidget();
  form->setObjectName(QStringLiteral("product_scan_details_form"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  // Without a product there is no current lead to read; the bare form is returned and the fields
  // are left out.
  if (_groups->isEmpty()) return form;
  // A copy of the shared pointer. The save handlers below capture it, which keeps the line alive
  // and ties their writes to the product the field was made for, whichever product is current by
  // then.
  const ScannedLine lead = currentLead();
  const ScannedProductGroup& group = _groups->at(_index);
  QPointer<ProductScanDetailsScreen> self{this};
  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  auto row = [&](const QString& label, QWidget* field) { return new EditableDetailRow(label, field, labelColor, labelWidth); };
  // Makes a row that edits one optional text of the lead; `write` receives the text already
  // trimmed. Clearing a field stores an empty string rather than none, which productScanTrimmed
  // reads the same way.
  auto textField = [&](const QString& id, const QString& title, const QString& emptyText, const std::optional<QString>& value,
                       std::function<void(QString)> write, int minLines = 1, int maxLines = 1) {
    EditInPlaceDialogFieldParams p;
    p.value = scanStepText(value);
    p.title = title;
    p.emptyDisplayText = emptyText;
    p.minLines = minLines;
    p.maxLines = maxLines;
    p.onSave = [write, self](QString text) {
      write(text.trimmed());
      // The refresh is scheduled, not run here, because the field whose handler is running belongs
      // to the form that the refresh replaces.
      if (self) self->_scheduleRefresh();
      return scanStepDone();
    };
    auto* field = new EditInPlaceDialogField(p);
    field->setObjectName(QStringLiteral("product_scan_details_") + id);
    return field;
  };

  // Product.
  auto* productBox = new QWidget();
  auto* productRows = new QVBoxLayout(productBox);
  productRows->setContentsMargins(0, 0, 0, 8);
  productRows->setSpacing(0);
  {
    EditInPlaceDialogFieldParams p;
    p.value = lead->name.trimmed();
    p.title = QStringLiteral("Edit Product");
    p.emptyDisplayText = QStringLiteral("Name is required");
    p.isError = lead->name.trimmed().isEmpty();
    p.validator = [](const QString& text) -> std::optional<QString> {
      if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
      return std::nullopt;
    };
    // The name goes through rename() because it belongs to all lines of the product, unlike the
    // other rows, which write to the lead alone.
    p.onSave = [self](QString text) {
      if (self) {
        self->rename(text);
        self->_scheduleRefresh();
      }
      return scanStepDone();
    };
    auto* field = new EditInPlaceDialogField(p);
    field->setObjectName(QStringLiteral("product_scan_details_name"));
    productRows->addWidget(row(QStringLiteral("Product"), field));
  }
  productRows->addWidget(_lookupRow(QStringLiteral("product_scan_details"), labelWidth, true, _brands, _categories));
  productRows->addWidget(_lookupRow(QStringLiteral("product_scan_details"), labelWidth, false, _brands, _categories));
  productRows->addWidget(row(QStringLiteral("Description"),
                             textField(QStringLiteral("description"), QStringLiteral("Edit Description"),
                                       QStringLiteral("No description"), lead->description,
                                       [lead](QString text) { lead->description = text; }, 2, 5)));
  const QString variants = scanVariantSummaryText(group);
  // A product without a variant summary gets no row here.
  if (!variants.isEmpty()) {
    auto* summary = new QWidget();
    summary->setObjectName(QStringLiteral("product_scan_details_variants"));
    auto* summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(16, 6, 16, 4);
    summaryRow->setSpacing(8);
    auto* icon = new AppIconView(AppIcon::layers, 18, summary);
    icon->setColor(labelColor);
    summaryRow->addWidget(icon, 0, Qt::AlignTop);
    summaryRow->addWidget(makeLabel(variants, LabelStyle(12).wrapped().coloured(labelColor), summary,
                                    QStringLiteral("product_scan_details_variants_text")),
                          1);
    productRows->addWidget(summary);
  }
  column->addWidget(new SectionCard(productBox, scanCardOptions(QStringLiteral("Product"))));

  // Codes & Unit.
  auto* codesBox = new QWidget();
  auto* codeRows = new QVBoxLayout(codesBox);
  codeRows->setContentsMargins(0, 0, 0, 8);
  codeRows->setSpacing(0);
  codeRows->addWidget(row(QStringLiteral("SKU"), textField(QStringLiteral("sku"), QStringLiteral("Edit SKU"),
                                                           QStringLiteral("No SKU"), lead->sku,
                                                           [lead](QString text) { lead->sku = text; })));
  codeRows->addWidget(row(QStringLiteral("Barcode"),
                          textField(QStringLiteral("barcode"), QStringLiteral("Edit Barcode"), QStringLiteral("No barcode"),
                                    lead->barcode, [lead](QString text) { lead->barcode = text; })));
  {
    // The handler stores the unit's label as plain text on the lead; selectedUnit() later finds
    // the matching option again from that text.
    auto p = scanStepUnitPickerParams<UnitOption>([lead, self](const QString& label) {
      lead->unit = label;
      if (self) self->_scheduleRefresh();
    });
    p.valueText = scanStepText(lead->unit);
    p.placeholder = _unitsLoading ? QStringLiteral("Loading units…") : QStringLiteral("No unit");
    // While the units load the field is disabled and says so. The refresh after a change builds it
    // anew from _unitsLoading.
    p.enabled = !_unitsLoading;
    p.search = [self](QString query) { return scanDetailsUnitSearch(self, std::move(query)); };
    p.selected = selectedUnit();
    auto* field = new EditInPlaceSearchPickerField<UnitOption>(p);
    field->setObjectName(QStringLiteral("product_scan_details_unit"));
    codeRows->addWidget(row(QStringLiteral("Unit"), field));
  }
  column->addWidget(new SectionCard(codesBox, scanCardOptions(QStringLiteral("Codes & Unit"))));

  // Pricing.
  auto* pricingBox = new QWidget();
  auto* pricingRows = new QVBoxLayout(pricingBox);
  pricingRows->setContentsMargins(0, 0, 0, 8);
  {
    EditInPlaceDialogFieldParams p;
    // Two texts for one price: the row shows it as currency, while the editor opens with the plain
    // number that parseScanPrice is meant to read back.
    p.value = lead->sellingPrice ? FormatHelper::currency(*lead->sellingPrice) : QString();
    p.editValue = lead->sellingPrice ? formatInventoryQty(*lead->sellingPrice) : QString();
    p.title = QStringLiteral("Edit Selling Price");
    p.emptyDisplayText = QStringLiteral("Selling price is required");
    p.isError = !lead->sellingPrice;
    p.inputType = EditInPlaceKeyboard::number;
    p.prefixText = QStringLiteral("₱ ");
    p.validator = [](const QString& text) -> std::optional<QString> {
      // Text that can't be read as a price and a price of 0 or less get different messages. onSave
      // parses the text again, so both must use the same parser.
      const std::optional<double> price = parseScanPrice(text);
      if (!price) return QStringLiteral("Enter an amount");
      if (!(*price > 0)) return QStringLiteral("Must be greater than 0");
      return std::nullopt;
    };
    p.onSave = [lead, self](QString text) {
      lead->sellingPrice = parseScanPrice(text);
      if (self) self->_scheduleRefresh();
      return scanStepDone();
    };
    auto* field = new EditInPlaceDialogField(p);
    field->setObjectName(QStringLiteral("product_scan_details_price"));
    pricingRows->addWidget(row(QStringLiteral("Selling Price"), field));
  }
  column->addWidget(new SectionCard(pricingBox, scanCardOptions(QStringLiteral("Pricing"))));
  column->addWidget(new AiDisclaimer(11, std::nullopt, QMargins(4, 0, 4, 0)));
  return form;
}

}  // namespace tavoro
