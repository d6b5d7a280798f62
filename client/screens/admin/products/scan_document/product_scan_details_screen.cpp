#include "screens/admin/products/scan_document/product_scan_details_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "screens/admin/products/products_api.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/products/scan_document/scan_add_name_dialog.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "screens/admin/products/scan_document/scan_card_options.h"
#include "screens/admin/products/scan_document/scan_step_kit.h"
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
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <typeindex>

namespace tavoro {

namespace {

const QString kScanDetailsUnnamed = QStringLiteral("Unnamed product");

QCoro::Task<QList<ProductUnitOption>> scanDetailsUnitSearch(QPointer<ProductScanDetailsScreen> screen, QString query) {
  if (!screen) co_return QList<ProductUnitOption>();
  co_return co_await screen->searchUnits(std::move(query));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The side list's model

void ProductScanDetailsItemsModel::setCurrent(int index) {
  _current = index;
  refresh();
}

void ProductScanDetailsItemsModel::refresh() {
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

int ProductScanDetailsItemsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !_groups ? 0 : int(_groups->size());
}

QVariant ProductScanDetailsItemsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !_groups || index.row() >= _groups->size()) return {};
  const ScannedDocumentItem& lead = *_groups->at(index.row()).lead();
  switch (role) {
    case Qt::DisplayRole: {
      const QString name = lead.name.trimmed();
      return name.isEmpty() ? kScanDetailsUnnamed : name;
    }
    case Qt::AccessibleTextRole: return QStringLiteral("product_scan_details_item_%1").arg(index.row());
    case completeRole: return ProductScanDetailsScreen::isComplete(lead);
    case currentRole: return index.row() == _current;
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------------
// The page

bool ProductScanDetailsScreen::isComplete(const ScannedDocumentItem& lead) {
  return !lead.name.trimmed().isEmpty() && lead.sellingPrice && *lead.sellingPrice > 0;
}

void ProductScanDetailsScreen::applyGroupAnswers(const ScannedProductGroups& groups) {
  for (const ScannedProductGroup& group : groups) {
    const ScannedDocumentItem& lead = *group.lead();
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
    : QWidget(parent), _groups(std::move(groups)), _lookups(new ScanLookupChain(ScanLookupChain::productLookup(), this)) {
  setObjectName(QStringLiteral("product_scan_details_screen"));
  if (!_groups) _groups = std::make_shared<ScannedProductGroups>();
  followProductsPageBackground(this);

  ScannedLines leads;
  for (const ScannedProductGroup& group : *_groups) leads << group.lead();
  _lookups->setLeads(leads, QPointer<QObject>(this));
  // An answer for the product shown fills its rows; any other start or end changes only the chrome.
  connect(_lookups, &ScanLookupChain::changed, this, [this](const ScannedDocumentItem* lead) {
    if (_groups->isEmpty()) return;
    _refreshChrome();
    if (lead == currentLead().get() && !_lookups->isLookingUp(currentLead())) _scheduleRefresh();
  });

  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* backArrow = new AppBackButton([this] { back(); }, primary);
  backArrow->setObjectName(QStringLiteral("product_scan_details_close"));
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(backArrow);
  titleLayout->addWidget(new AppBarTitle(QStringLiteral("New Products"), QStringLiteral("Complete each before adding")), 1);
  auto* bar = new AppBar(titleRow, {}, primary);
  bar->setObjectName(QStringLiteral("product_scan_details_app_bar"));

  // The side list.
  _items = new ProductScanDetailsItemsModel(this);
  _items->setGroups(_groups);
  _sideList = new QListView();
  _sideList->setObjectName(QStringLiteral("product_scan_details_items"));
  setUpScanStepSideList(_sideList, _items, {});
  connect(_sideList, &QListView::clicked, this, [this](const QModelIndex& index) { goTo(index.row()); });
  auto* sideBox = new QWidget();
  auto* sideColumn = new QVBoxLayout(sideBox);
  sideColumn->setContentsMargins(4, 0, 4, 8);
  sideColumn->addWidget(_sideList);
  _sideCard = new SectionCard(sideBox, SectionCardOptions{.title = QStringLiteral("Items"), .expand = true});
  _sideCard->setObjectName(QStringLiteral("product_scan_details_side"));

  // The form side: the progress header, then the rows of the current product.
  auto* formSide = new QWidget();
  auto* formColumn = new QVBoxLayout(formSide);
  formColumn->setContentsMargins(0, 0, 0, 0);
  formColumn->setSpacing(16);
  formColumn->addWidget(_progress());
  _form = new QWidget();
  formColumn->addWidget(_form);
  formColumn->addStretch(1);
  _scroll = new QScrollArea();
  _scroll->setObjectName(QStringLiteral("product_scan_details_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* padded = new QWidget();
  auto* paddedColumn = new QVBoxLayout(padded);
  paddedColumn->setContentsMargins(16, 16, 16, 16);
  paddedColumn->addWidget(formSide);
  kit::setSeeThroughContent(_scroll, padded);

  auto* body = new QWidget();
  auto* bodyRow = new QHBoxLayout(body);
  bodyRow->setContentsMargins(0, 0, 0, 0);
  bodyRow->setSpacing(0);
  auto* sideHolder = new QWidget();
  auto* sideHolderColumn = new QVBoxLayout(sideHolder);
  sideHolderColumn->setContentsMargins(16, 16, 0, 16);
  sideHolderColumn->addWidget(_sideCard);
  bodyRow->addWidget(sideHolder, 3);
  bodyRow->addWidget(_scroll, 7);
  sideHolder->setObjectName(QStringLiteral("product_scan_details_side_holder"));

  // The bottom bar.
  _backButton = new OutlineButton(QStringLiteral("Back"), [this] { back(); });
  _backButton->setSemanticsIdentifier(QStringLiteral("product_scan_details_back"));
  _main = new PrimaryButton(QStringLiteral("Next"), [this] { next(); });
  _main->setSemanticsIdentifier(QStringLiteral("product_scan_details_next"));
  _bottomRow = new QWidget();
  auto* bottomLayout = new QHBoxLayout(_bottomRow);
  bottomLayout->setContentsMargins(16, 12, 16, 12);
  bottomLayout->setSpacing(12);
  auto* bottomBar = safeBottomNavigationBar(ColorsConfig::dynamicSurface(), ColorsConfig::dynamicBorder(), _bottomRow);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(body, 1);
  column->addWidget(bottomBar);

  _placeLayout();
  _rebuildForm(true);
}

QCoro::Task<bool> ProductScanDetailsScreen::pushPage(QWidget* context, std::shared_ptr<ScannedProductGroups> groups) {
  if (!groups || groups->isEmpty()) co_return false;
  QPointer<OverlayRoute> route =
      openFullPage(context, new ProductScanDetailsScreen(std::move(groups)), std::type_index(typeid(bool)));
  const std::optional<bool> done = co_await awaitOverlayValue<bool>(route);
  co_return done.value_or(false);
}

void ProductScanDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _placeLayout();
  if (_started) return;
  _started = true;
  QPointer<ProductScanDetailsScreen> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) self->_start();
  });
}

void ProductScanDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeLayout();
}

void ProductScanDetailsScreen::_placeLayout() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  if (QWidget* holder = _sideCard ? _sideCard->parentWidget() : nullptr) holder->setVisible(desktop);
  placeScanStepBottomBar(_bottomRow, _backButton, _main, desktop);
}

void ProductScanDetailsScreen::_start() {
  runDetached(_loadUnits(), QStringLiteral("loading the units of the scanned products"));
  runDetached(_loadBrandsAndCategories(), QStringLiteral("loading the brands and categories of the scanned products"));
  _ensureLookup(0);
}

QCoro::Task<void> ProductScanDetailsScreen::_loadUnits() {
  QPointer<ProductScanDetailsScreen> self{this};
  QList<ProductUnitOption> units;
  try {
    units = co_await ProductsApi::searchUnitsLookup(QPointer<QObject>(this));
  } catch (...) {
    units.clear();  // the picker stays empty; the request has toasted
  }
  if (!self) co_return;
  _units = units;
  _unitsLoading = false;
  _scheduleRefresh();
}

QCoro::Task<void> ProductScanDetailsScreen::_loadBrandsAndCategories() {
  QPointer<ProductScanDetailsScreen> self{this};
  try {
    const QList<ProductBrandOption> brands = co_await ProductsApi::getBrands(QPointer<QObject>(this));
    if (!self) co_return;
    const QList<ProductCategoryOption> categories = co_await ProductsApi::getCategories(QPointer<QObject>(this));
    if (!self) co_return;
    _brands = brands;
    _categories = categories;
    _scheduleRefresh();
  } catch (...) {
    // Both lists stay empty: the rows offer free text only.
  }
}

QCoro::Task<QList<ProductUnitOption>> ProductScanDetailsScreen::searchUnits(QString query) {
  QPointer<ProductScanDetailsScreen> self{this};
  if (_units.isEmpty()) {
    QList<ProductUnitOption> fetched;
    try {
      fetched = co_await ProductsApi::searchUnitsLookup(QPointer<QObject>(this));
    } catch (...) {
      fetched.clear();
    }
    if (!self) co_return QList<ProductUnitOption>();
    if (!fetched.isEmpty()) _units = fetched;
  }
  co_return scanStepFilter(_units, query);
}

std::optional<ProductUnitOption> ProductScanDetailsScreen::selectedUnit() const {
  return scanStepMatchingUnit(_units, currentLead()->unit);
}

void ProductScanDetailsScreen::_setCurrent(int index) {
  _index = index;
  _items->setCurrent(index);
  _rebuildForm(true);
  _ensureLookup(index);
}

void ProductScanDetailsScreen::goTo(int index) {
  if (_closing || index == _index || index < 0 || index >= _groups->size()) return;
  _setCurrent(index);
}

void ProductScanDetailsScreen::back() {
  if (_closing) return;
  if (_index > 0) {
    _setCurrent(_index - 1);
    return;
  }
  _closing = true;
  closeRouteOf(this);
}

void ProductScanDetailsScreen::next() {
  if (_closing || isLookingUpCurrent()) return;
  const ScannedDocumentItem& lead = *currentLead();
  if (lead.name.trimmed().isEmpty()) {
    Toaster::error(QStringLiteral("This product needs a name."));
    return;
  }
  if (!lead.sellingPrice || !(*lead.sellingPrice > 0)) {
    Toaster::error(QStringLiteral("Set a selling price greater than zero."));
    return;
  }
  if (!isLast()) {
    _setCurrent(_index + 1);
    return;
  }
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
  _closing = true;
  closeRouteOf(this, std::any(true));
}

void ProductScanDetailsScreen::rename(const QString& name) {
  const QString trimmed = name.trimmed();
  ScannedProductGroup& group = (*_groups)[_index];
  for (const ScannedLine& line : group.lines) {
    line->name = trimmed;
    line->productName = trimmed;
  }
  group.productName = trimmed;
}

void ProductScanDetailsScreen::_scheduleRefresh() {
  if (_refreshQueued) return;
  _refreshQueued = true;
  QPointer<ProductScanDetailsScreen> self{this};
  // On the next turn: an editor that saved is never deleted inside its own callback.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->_refreshQueued = false;
    self->_rebuildForm(false);
  });
}

void ProductScanDetailsScreen::_refreshChrome() {
  const int count = int(_groups->size());
  _progressLabel->setText(QStringLiteral("Item %1 of %2").arg(_index + 1).arg(count));
  static_cast<ScanStepProgressBar*>(_progressBar)->setShare(count > 0 ? double(_index + 1) / count : 0.0);
  const bool looking = isLookingUpCurrent();
  _lookupSpinner->setVisible(looking);
  const QString source = currentLead()->suggestion ? scanStepText(currentLead()->suggestion->source) : QString();
  if (looking) {
    _lookupLabel->setText(QStringLiteral("Looking it up…"));
  } else if (!source.isEmpty()) {
    _lookupLabel->setText(QStringLiteral("Looked up · ") + source);
  } else {
    _lookupLabel->clear();
  }
  _lookupLabel->setVisible(!_lookupLabel->text().isEmpty());
  _backButton->setVisible(_index > 0);
  if (isLast()) {
    _main->setLabel(QStringLiteral("Add Products"));
    _main->setLeadingIcon(AppIcon::addCircle);
  } else {
    _main->setLabel(QStringLiteral("Next"));
    _main->setLeadingIcon(AppIcon::arrowForward);
  }
  _main->setLoading(looking);
  _main->setOnPressed(looking ? std::function<void()>() : std::function<void()>([this] { next(); }));
  _items->refresh();
}

QWidget* ProductScanDetailsScreen::_progress() {
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("product_scan_details_progress"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  _progressLabel = makeLabel(QString(), LabelStyle(14, QFont::DemiBold).coloured(ColorsConfig::dynamicTextPrimary()), box,
                             QStringLiteral("product_scan_details_progress_text"));
  row->addWidget(_progressLabel);
  row->addStretch(1);
  _lookupSpinner = new FieldSpinner(14, box);
  row->addWidget(_lookupSpinner);
  _lookupLabel = makeLabel(QString(), LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()), box,
                           QStringLiteral("product_scan_details_lookup"));
  _lookupLabel->setWordWrap(false);
  _lookupLabel->setTextFormat(Qt::PlainText);
  row->addWidget(_lookupLabel);
  column->addLayout(row);
  _progressBar = new ScanStepProgressBar(6, box);
  _progressBar->setObjectName(QStringLiteral("product_scan_details_progress_bar"));
  column->addWidget(_progressBar);
  return box;
}

void ProductScanDetailsScreen::_rebuildForm(bool toTop) {
  QWidget* old = _form;
  QWidget* fresh = _buildForm();
  replaceScanStepForm(old, fresh, _scroll, toTop);
  _form = fresh;
  _refreshChrome();
}

QWidget* ProductScanDetailsScreen::_lookupRow(const QString& label, bool brand) {
  const ScannedLine lead = currentLead();
  std::optional<QString>& value = brand ? lead->brand : lead->category;
  const QString editorTitle = QStringLiteral("Edit ") + label;
  const QString emptyText = brand ? QStringLiteral("No brand") : QStringLiteral("No category");
  const QString id = brand ? QStringLiteral("brand") : QStringLiteral("category");
  QPointer<ProductScanDetailsScreen> self{this};
  const bool hasOptions = brand ? !_brands.isEmpty() : !_categories.isEmpty();

  if (scanStepBlank(value) && hasOptions) {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto pick = [lead, self, brand](const QString& label) {
      (brand ? lead->brand : lead->category) = label;
      if (self) self->_scheduleRefresh();
    };
    QWidget* picker = nullptr;
    if (brand) {
      picker = makeScanStepOptionPicker(QStringLiteral("Select Brand"), emptyText, _brands, pick);
    } else {
      picker = makeScanStepOptionPicker(QStringLiteral("Select Category"), emptyText, _categories, pick);
    }
    picker->setObjectName(QStringLiteral("product_scan_details_") + id);
    column->addWidget(picker);
    auto* add = makeScanStepAddButton(QStringLiteral("New ") + label.toLower(), [self, label, editorTitle, brand] {
      if (self) runDetached(self->_addName(label, editorTitle, brand), QStringLiteral("naming a new brand or category"));
    });
    add->setObjectName(QStringLiteral("product_scan_details_new_") + id);
    column->addWidget(add, 0, Qt::AlignLeft);
    return new EditableDetailRow(label, box, ColorsConfig::dynamicTextSecondary(), labelWidth);
  }

  EditInPlaceDialogFieldParams p;
  p.value = scanStepText(value);
  p.title = editorTitle;
  p.emptyDisplayText = emptyText;
  p.onSave = [lead, self, brand](QString text) {
    (brand ? lead->brand : lead->category) = text.trimmed();
    if (self) self->_scheduleRefresh();
    return scanStepDone();
  };
  auto* field = new EditInPlaceDialogField(p);
  field->setObjectName(QStringLiteral("product_scan_details_") + id);
  return new EditableDetailRow(label, field, ColorsConfig::dynamicTextSecondary(), labelWidth);
}

QCoro::Task<void> ProductScanDetailsScreen::_addName(QString label, QString title, bool brand) {
  QPointer<ProductScanDetailsScreen> self{this};
  const ScannedLine lead = currentLead();
  const std::optional<QString> name = co_await ProductScanAddNameDialog::show(this, label, title);
  if (!self || !name || name->isEmpty()) co_return;
  // Nothing is created on the server: the name travels with the commit.
  (brand ? lead->brand : lead->category) = *name;
  _scheduleRefresh();
}

QWidget* ProductScanDetailsScreen::_buildForm() {
  auto* form = new QWidget();
  form->setObjectName(QStringLiteral("product_scan_details_form"));
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (_groups->isEmpty()) return form;
  const ScannedLine lead = currentLead();
  const ScannedProductGroup& group = _groups->at(_index);
  QPointer<ProductScanDetailsScreen> self{this};
  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  auto row = [&](const QString& label, QWidget* field) { return new EditableDetailRow(label, field, labelColor, labelWidth); };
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
  productRows->addWidget(_lookupRow(QStringLiteral("Brand"), true));
  productRows->addWidget(_lookupRow(QStringLiteral("Category"), false));
  productRows->addWidget(row(QStringLiteral("Description"),
                             textField(QStringLiteral("description"), QStringLiteral("Edit Description"),
                                       QStringLiteral("No description"), lead->description,
                                       [lead](QString text) { lead->description = text; }, 2, 5)));
  const QString variants = scanVariantSummaryText(group);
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
    auto p = scanStepUnitPickerParams<ProductUnitOption>([lead, self](const QString& label) {
      lead->unit = label;
      if (self) self->_scheduleRefresh();
    });
    p.valueText = scanStepText(lead->unit);
    p.placeholder = _unitsLoading ? QStringLiteral("Loading units…") : QStringLiteral("No unit");
    p.enabled = !_unitsLoading;
    p.search = [self](QString query) { return scanDetailsUnitSearch(self, std::move(query)); };
    p.selected = selectedUnit();
    auto* field = new EditInPlaceSearchPickerField<ProductUnitOption>(p);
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
    p.value = lead->sellingPrice ? FormatHelper::currency(*lead->sellingPrice) : QString();
    p.editValue = lead->sellingPrice ? formatInventoryQty(*lead->sellingPrice) : QString();
    p.title = QStringLiteral("Edit Selling Price");
    p.emptyDisplayText = QStringLiteral("Selling price is required");
    p.isError = !lead->sellingPrice;
    p.inputType = EditInPlaceKeyboard::number;
    p.prefixText = QStringLiteral("₱ ");
    p.validator = [](const QString& text) -> std::optional<QString> {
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
