#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "screens/admin/document_scan/scan_step_kit.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "locator.h"
#include "screens/admin/products/products_controller.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/products/scan_document/product_scan_controller.h"
#include "screens/admin/products/scan_document/product_scan_details_screen.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/models/json.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/mobile/lists/swipe_remove_list_view.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/add_name_dialog.h"
#include "widgets/shared/ai_disclaimer.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "screens/admin/document_scan/scan_card_options.h"
#include "screens/admin/document_scan/scan_review_page.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/search_picker_sheet.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/toaster.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <type_traits>

namespace tavoro {

namespace {

const QString kScanReviewNoName = QStringLiteral("Every row needs a product name.");
const QString kScanReviewNothingLeft = QStringLiteral("Nothing left to add.");
const QColor kScanReviewWarningRed{0xD3, 0x2F, 0x2F};

QCoro::Task<void> scanReviewDone() { co_return; }

QString scanReviewTrimmed(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

std::optional<QString> scanReviewNoneIfEmpty(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QString scanReviewPriceText(const std::optional<double>& price) {
  return price ? formatInventoryQty(*price) : QString();
}

QString scanReviewRowKey(const ScannedLine& line) {
  return QString::number(reinterpret_cast<quintptr>(line.get()), 16);
}

// What each kind of picker says.
struct ScanPickTexts {
  QString title;
  QString hint;
  QString createLabel;
  QString dialogTitle;
  QString fieldLabel;
  QString fieldHint;
};

ScanPickTexts scanPickTexts(ProductScanReviewScreen::PickKind kind) {
  switch (kind) {
    case ProductScanReviewScreen::PickKind::brand:
      return {QStringLiteral("Select Brand"), QStringLiteral("Search brands..."), QStringLiteral("New brand"),
              QStringLiteral("New Brand"), QStringLiteral("Brand name"), QStringLiteral("As it should appear in your catalog")};
    case ProductScanReviewScreen::PickKind::category:
      return {QStringLiteral("Select Category"), QStringLiteral("Search categories..."), QStringLiteral("New category"),
              QStringLiteral("New Category"), QStringLiteral("Category name"),
              QStringLiteral("As it should appear in your catalog")};
    case ProductScanReviewScreen::PickKind::unit:
      return {QStringLiteral("Select Unit"), QStringLiteral("Search units..."), QStringLiteral("New unit"),
              QStringLiteral("New Unit"), QStringLiteral("Unit name"), QStringLiteral("Piece, Box, Litre…")};
  }
  return {};
}

std::optional<QString>& scanPickValue(ScannedDocumentItem& line, ProductScanReviewScreen::PickKind kind) {
  switch (kind) {
    case ProductScanReviewScreen::PickKind::brand: return line.brand;
    case ProductScanReviewScreen::PickKind::category: return line.category;
    case ProductScanReviewScreen::PickKind::unit: break;
  }
  return line.unit;
}

// A phone row: the product (or "Tap to name this product" in italics) on up to two lines, the
// variant, brand, category and unit under it, and at the right the price in bold, or "No price" in
// italics in the warning red. A dragged row slides over the red "Remove" background.
class ScanReviewRowDelegate : public QStyledItemDelegate {
 public:
  explicit ScanReviewRowDelegate(SwipeRemoveListView* list) : QStyledItemDelegate(list), _list(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), ProductScanReviewScreen::rowHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect rect = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    _list->paintSwipeBackground(painter, option, index.row());
    if (index.row() > 0) painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), ColorsConfig::dynamicBorder());

    // The price at the right.
    const bool priced = index.data(ProductScanReviewRowModel::pricedRole).toBool();
    QFont priceFont = option.font;
    priceFont.setPixelSize(13);
    priceFont.setBold(priced);
    priceFont.setItalic(!priced);
    const QString price = priced ? index.data(ProductScanReviewRowModel::priceRole).toString() : QStringLiteral("No price");
    const int priceWidth = QFontMetrics(priceFont).horizontalAdvance(price);
    painter->setFont(priceFont);
    painter->setPen(priced ? ColorsConfig::dynamicTextPrimary() : kScanReviewWarningRed);
    painter->drawText(QRect(rect.right() - 16 - priceWidth, rect.top(), priceWidth + 2, rect.height()),
                      Qt::AlignVCenter | Qt::AlignRight, price);

    // The texts.
    const int left = rect.left() + 16;
    const int width = std::max(10, rect.right() - 16 - priceWidth - 12 - left);
    const bool named = index.data(ProductScanReviewRowModel::namedRole).toBool();
    QFont titleFont = option.font;
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::Medium);
    titleFont.setItalic(!named);
    QFont subFont = option.font;
    subFont.setPixelSize(12);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subMetrics(subFont);
    const QString title = index.data(Qt::DisplayRole).toString();
    const QString subtitle = index.data(ProductScanReviewRowModel::subtitleRole).toString();
    const QRect titleRoom(left, 0, width, titleMetrics.height() * 2);
    const QRect titleBox = titleMetrics.boundingRect(titleRoom, Qt::TextWordWrap, title);
    const int titleHeight = std::min(titleBox.height(), titleMetrics.height() * 2);
    const int subHeight = subtitle.isEmpty() ? 0 : std::min(subMetrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, subtitle).height(),
                                                           subMetrics.height() * 2);
    const int block = titleHeight + (subHeight > 0 ? subHeight + 2 : 0);
    int y = rect.center().y() - block / 2;
    painter->setFont(titleFont);
    painter->setPen(named ? ColorsConfig::dynamicTextPrimary() : ColorsConfig::dynamicTextSecondary());
    painter->drawText(QRect(left, y, width, titleHeight), Qt::TextWordWrap | Qt::AlignLeft, title);
    y += titleHeight + 2;
    if (subHeight > 0) {
      painter->setFont(subFont);
      painter->setPen(ColorsConfig::dynamicTextSecondary());
      painter->drawText(QRect(left, y, width, subHeight), Qt::TextWordWrap | Qt::AlignLeft, subtitle);
    }
    painter->restore();
  }

 private:
  SwipeRemoveListView* _list;
};

// The edit sheet's form: product, variant, the three pick boxes, the price and, for a line already
// in the list, "Remove product".
class ScanEditSheetForm : public QWidget {
 public:
  using PickStep = std::function<void(ProductScanReviewScreen::PickKind)>;

  ScanEditSheetForm(ScannedLine line, bool isNew, PickStep onPick) : _line(std::move(line)), _onPick(std::move(onPick)) {
    setObjectName(QStringLiteral("product_scan_edit_form"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    _product = new FormInput(QStringLiteral("Product"));
    _product->setSemanticsIdentifier(QStringLiteral("product_scan_edit_product"));
    _product->setHint(QStringLiteral("As it should appear in your catalog"));
    _product->setText(_line->productGroupName());
    column->addWidget(_product);
    _variant = new FormInput(QStringLiteral("Variant"));
    _variant->setSemanticsIdentifier(QStringLiteral("product_scan_edit_variant"));
    _variant->setHint(QStringLiteral("Size, model… leave empty if there is only one"));
    _variant->setText(_line->variantGroupName());
    column->addWidget(_variant);
    _brand = pickBox(QStringLiteral("Brand"), QStringLiteral("brand"), QStringLiteral("Select a brand"),
                     ProductScanReviewScreen::PickKind::brand);
    column->addWidget(_brand);
    _category = pickBox(QStringLiteral("Category"), QStringLiteral("category"), QStringLiteral("Select a category"),
                        ProductScanReviewScreen::PickKind::category);
    column->addWidget(_category);
    _unit = pickBox(QStringLiteral("Unit"), QStringLiteral("unit"), QStringLiteral("Select a unit"),
                    ProductScanReviewScreen::PickKind::unit);
    column->addWidget(_unit);
    _price = new FormInput(QStringLiteral("Selling Price"));
    _price->setSemanticsIdentifier(QStringLiteral("product_scan_edit_price"));
    _price->setKeyboardType(FormKeyboardType::decimal);
    _price->setHint(QStringLiteral("0.00"));
    _price->setText(scanReviewPriceText(_line->sellingPrice));
    column->addWidget(_price);
    if (!isNew) {
      auto* remove = new PrimaryButton(QStringLiteral("Remove product"), [this] {
        closeRouteOf(this, std::any(ScanItemEdit{{}, {}, {}, true}));
      });
      remove->setObjectName(QStringLiteral("product_scan_edit_remove"));
      remove->setLeadingIcon(AppIcon::deleteBin);
      remove->setColor(QColor(Qt::transparent));
      remove->setTextColor(kit::destructiveRed);
      remove->setElevation(0);
      column->addWidget(remove, 0, Qt::AlignLeft);
    }
    refreshPicks();
  }

  void refreshPicks() {
    _brand->setText(scanReviewTrimmed(_line->brand));
    _category->setText(scanReviewTrimmed(_line->category));
    _unit->setText(scanReviewTrimmed(_line->unit));
  }

  void save() {
    const QString product = _product->text().trimmed();
    if (product.isEmpty()) {
      Toaster::error(kScanReviewNoName);
      return;
    }
    const QString price = _price->text().trimmed();
    if (!price.isEmpty()) {
      const std::optional<double> parsed = parseScanPrice(price);
      if (!parsed || !(*parsed > 0)) {
        Toaster::error(QStringLiteral("Enter a valid price."));
        return;
      }
    }
    closeRouteOf(this, std::any(ScanItemEdit{product, _variant->text().trimmed(), price, false}));
  }

 private:
  FormInput* pickBox(const QString& label, const QString& id, const QString& hint, ProductScanReviewScreen::PickKind kind) {
    auto* box = new FormInput(label);
    box->setSemanticsIdentifier(QStringLiteral("product_scan_edit_") + id);
    box->setHint(hint);
    box->setReadOnly(true);
    box->setOnTap([this, kind] {
      if (_onPick) _onPick(kind);
    });
    return box;
  }

  ScannedLine _line;
  PickStep _onPick;
  FormInput* _product = nullptr;
  FormInput* _variant = nullptr;
  FormInput* _brand = nullptr;
  FormInput* _category = nullptr;
  FormInput* _unit = nullptr;
  FormInput* _price = nullptr;
};

QCoro::Task<void> scanReviewPickInSheet(QPointer<ProductScanReviewScreen> screen, ScannedLine line,
                                        ProductScanReviewScreen::PickKind kind, QPointer<QWidget> form) {
  if (!screen) co_return;
  co_await screen->pick(line, kind);
  if (form) static_cast<ScanEditSheetForm*>(form.data())->refreshPicks();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The phone rows' model

void ProductScanReviewRowModel::setLines(ScannedLines lines) {
  beginResetModel();
  _lines = std::move(lines);
  endResetModel();
}

int ProductScanReviewRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_lines.size());
}

QVariant ProductScanReviewRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _lines.size()) return {};
  const ScannedDocumentItem& line = *_lines.at(index.row());
  switch (role) {
    case Qt::DisplayRole: {
      const QString name = line.productGroupName();
      return name.isEmpty() ? QStringLiteral("Tap to name this product") : name;
    }
    case ListRoles::automationId: return QStringLiteral("product_scan_review_row_%1").arg(index.row());
    case Qt::AccessibleTextRole: {
      QStringList parts{data(index, Qt::DisplayRole).toString()};
      for (const int part : {int(subtitleRole), int(priceRole)}) {
        const QString text = data(index, part).toString();
        if (!text.isEmpty()) parts << text;
      }
      return parts.join(QStringLiteral(", "));
    }
    case namedRole: return !line.productGroupName().isEmpty();
    case subtitleRole: {
      QStringList parts;
      for (const std::optional<QString>* part : {&line.variantName, &line.brand, &line.category, &line.unit}) {
        const QString text = scanReviewTrimmed(*part);
        if (!text.isEmpty()) parts << text;
      }
      return parts.join(QStringLiteral(" · "));
    }
    case pricedRole: return line.sellingPrice && *line.sellingPrice > 0;
    case priceRole: return scanReviewPriceText(line.sellingPrice);
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------------
// The page

ProductScanReviewState::ProductScanReviewState(ScannedDocument document, QWidget* page)
    : ScanReviewController(std::move(document), page, nullptr, &ScannedDocumentItem::sellingPrice) {
  const ScannedLines lines = scannedLinesForNewProducts(_document);
  _lines.assign(lines.begin(), lines.end());
  _referenceCode = scanReviewTrimmed(_document.referenceCode);
  const QString date = scanReviewTrimmed(_document.documentDate);
  if (!date.isEmpty()) _notes = QStringLiteral("Receipt dated ") + date;
}

void ProductScanReviewState::appendLine(ScannedLine line) {
  if (!line || _submitting || _gone) return;
  _lines.push_back(std::move(line));
  _touchLines();
}

QString ProductScanReviewState::noLinesText() const { return QStringLiteral("Keep at least one product to add."); }

QCoro::Task<bool> ProductScanReviewState::prepareCommit() {
  QPointer<ProductScanReviewState> self(this);
  for (const ScannedDocumentLine& line : _lines) {
    if (line->productGroupName().isEmpty()) {
      Toaster::error(kScanReviewNoName);
      co_return false;
    }
  }
  QWidget* page = _page();
  if (!page) co_return false;
  _groups = std::make_shared<ScannedProductGroups>(groupScannedProducts(lineList()));
  std::shared_ptr<ScannedProductGroups> pushed = _groups;
  const bool completed = co_await ProductScanDetailsScreen::pushPage(page, std::move(pushed));
  if (!_alive(self)) co_return false;
  _touchLines();  // the lines carry what the details step changed
  if (!completed) co_return false;
  int lineCount = 0;
  for (const ScannedProductGroup& group : *_groups) lineCount += int(group.lines.size());
  const int productCount = int(_groups->size());
  QString title = scanReviewConfirmTitle(productCount);
  std::optional<QString> message = scanReviewConfirmMessage(productCount, lineCount);
  page = _page();
  if (!page) co_return false;
  const std::optional<bool> confirmed = co_await showWarningDialog(page, std::move(title), std::move(message));
  co_return _alive(self) && confirmed.value_or(false);
}

QCoro::Task<bool> ProductScanReviewState::sendCommit() {
  // The request has shown the server's message when it fails; every line stays.
  co_return co_await ProductScanController::commit(QPointer<QObject>(_page()), *_groups, _notes, _referenceCode);
}

QCoro::Task<void> ProductScanReviewState::afterUnknownOutcome() {
  // The products list under the review is read again before "Add Products" is offered again, so
  // that products the server did add show there.
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<ProductsController>()) co_return;
  if (ProductsController* list = locator.find<ProductsController>())
    co_await list->load(QPointer<QObject>(this), list->apiFilters(), true);
}

ProductScanReviewScreen::ProductScanReviewScreen(ScannedDocument document, QWidget* parent)
    : QWidget(parent), _document(document) {
  setObjectName(QStringLiteral("product_scan_review_screen"));
  _review = new ProductScanReviewState(std::move(document), this);
  connect(_review, &ScanReviewController::changed, this, &ProductScanReviewScreen::refresh);
  followScanReview(this, _review);

  kit::followPageBackground(this);

  AppBar* bar = makeScanAppBar(QStringLiteral("product_scan_review_close"), [this] { closeRouteOf(this); },
                               QStringLiteral("Verify Products"), QStringLiteral("Check what was read before adding"),
                               QStringLiteral("product_scan_review_app_bar"));

  QScrollArea* scroll =
      makeScanCardsScroll(QStringLiteral("product_scan_review_scroll"), {_detailsCard(), _itemsCard(), _resultCard()});

  _submitButton = new PrimaryButton(QStringLiteral("Add Products"), [this] {
    runDetached(_submit(), QStringLiteral("adding the scanned products"));
  });
  kit::setDefaultAction(_submitButton);
  _submitButton->setSemanticsIdentifier(QStringLiteral("product_scan_review_submit"));
  _submitButton->setLeadingIcon(AppIcon::addCircle);
  _submitButton->setButtonHeight(44);
  _bottomBar = std::make_unique<ScanSubmitBar>(_submitButton);
  QWidget* bottomBar = _bottomBar->bar();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(bottomBar);
  _placeBottomButton();
  refresh();
}

ProductScanReviewScreen::~ProductScanReviewScreen() = default;

QCoro::Task<bool> ProductScanReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  co_return co_await pushScanReviewPage(context, new ProductScanReviewScreen(std::move(document)));
}

bool ProductScanReviewScreen::isDesktop() const { return _itemsHost && _itemsHost->isDesktop(); }

void ProductScanReviewScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _placeBottomButton();
  if (_started) return;
  _started = true;
  // The choice lists load after the first frame, each on its own.
  QPointer<ProductScanReviewScreen> self{this};
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    runDetached(self->_loadUnits(), QStringLiteral("loading units for the scan review"));
    runDetached(self->_loadCategories(), QStringLiteral("loading categories for the scan review"));
    runDetached(self->_loadBrands(), QStringLiteral("loading brands for the scan review"));
  });
}

void ProductScanReviewScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeBottomButton();
}

void ProductScanReviewScreen::_placeBottomButton() { _bottomBar->place(this); }

// ---- the choice lists ------------------------------------------------------------------------

template <typename T>
QList<T>& ProductScanReviewScreen::_listOf() {
  if constexpr (std::is_same_v<T, ProductBrandOption>) {
    return _brands;
  } else if constexpr (std::is_same_v<T, ProductCategoryOption>) {
    return _categories;
  } else {
    return _units;
  }
}

template <typename T>
QCoro::Task<void> ProductScanReviewScreen::_loadList() {
  QPointer<ProductScanReviewScreen> self{this};
  QList<T> loaded;
  try {
    if constexpr (std::is_same_v<T, ProductBrandOption>) {
      loaded = co_await ProductScanController::brandOptions(QPointer<QObject>(this));
    } else if constexpr (std::is_same_v<T, ProductCategoryOption>) {
      loaded = co_await ProductScanController::categoryOptions(QPointer<QObject>(this));
    } else {
      loaded = co_await ProductScanController::units(QPointer<QObject>(this));
    }
  } catch (...) {
    logCaught(QStringLiteral("ProductScanReviewScreen::_loadList"));
    loaded.clear();  // the list stays as it was; the request has toasted
  }
  if (!self || loaded.isEmpty()) co_return;
  _listOf<T>() = loaded;
}

QCoro::Task<void> ProductScanReviewScreen::_loadUnits() { co_await _loadList<UnitOption>(); }
QCoro::Task<void> ProductScanReviewScreen::_loadCategories() { co_await _loadList<ProductCategoryOption>(); }
QCoro::Task<void> ProductScanReviewScreen::_loadBrands() { co_await _loadList<ProductBrandOption>(); }

// ---- picking ---------------------------------------------------------------------------------

QCoro::Task<void> ProductScanReviewScreen::pick(ScannedLine line, PickKind kind) {
  switch (kind) {
    case PickKind::brand: co_await _pickFrom<ProductBrandOption>(std::move(line), kind); break;
    case PickKind::category: co_await _pickFrom<ProductCategoryOption>(std::move(line), kind); break;
    case PickKind::unit: co_await _pickFrom<UnitOption>(std::move(line), kind); break;
  }
}

template <typename T>
QCoro::Task<void> ProductScanReviewScreen::_pickFrom(ScannedLine line, PickKind kind) {
  QPointer<ProductScanReviewScreen> self{this};
  if (isBusy() || !line) co_return;
  if (_listOf<T>().isEmpty()) {
    co_await _loadList<T>();
    if (!self) co_return;
  }
  const ScanPickTexts texts = scanPickTexts(kind);
  const QString current = scanReviewTrimmed(scanPickValue(*line, kind));
  SearchPickerOptions<T> options;
  options.items = _listOf<T>();
  options.labelOf = [](const T& option) { return option.displayLabel(); };
  options.title = texts.title;
  options.hint = texts.hint;
  options.showSearch = true;
  options.sidebarInMid = false;
  options.createLabel = texts.createLabel;
  if constexpr (std::is_same_v<T, UnitOption>) {
    options.subLabelOf = [](const T& option) -> std::optional<QString> {
      const QString abbreviation = scanReviewTrimmed(option.abbreviation);
      if (abbreviation.isEmpty()) return std::nullopt;
      return abbreviation;
    };
  }
  for (const T& option : options.items) {
    bool same = option.displayLabel().compare(current, Qt::CaseInsensitive) == 0;
    if constexpr (std::is_same_v<T, UnitOption>) {
      same = same || scanReviewTrimmed(option.abbreviation).compare(current, Qt::CaseInsensitive) == 0;
    }
    if (same && !current.isEmpty()) {
      options.selected = option;
      break;
    }
  }
  options.onCreate = [self, kind, current](QString typed) -> QCoro::Task<std::optional<T>> {
    if (!self) return []() -> QCoro::Task<std::optional<T>> { co_return std::nullopt; }();
    return self->template _createOption<T>(kind, std::move(typed), current);
  };
  const std::optional<T> picked = co_await SearchPickerSheet::show<T>(this, std::move(options));
  if (!self || !picked || isBusy()) co_return;
  const QString label = picked->displayLabel();
  applyToScannedProduct(_review->lineList(), line, kind == PickKind::brand ? std::optional<QString>(label) : std::nullopt,
                        kind == PickKind::category ? std::optional<QString>(label) : std::nullopt,
                        kind == PickKind::unit ? std::optional<QString>(label) : std::nullopt);
  refresh();
}

template <typename T>
QCoro::Task<std::optional<T>> ProductScanReviewScreen::_createOption(PickKind kind, QString typed, QString current) {
  QPointer<ProductScanReviewScreen> self{this};
  const ScanPickTexts texts = scanPickTexts(kind);
  const QString start = typed.trimmed().isEmpty() ? current : typed.trimmed();
  const std::optional<QString> name = co_await AddNameDialog::show(this, texts.fieldLabel, texts.dialogTitle,
                                                                   texts.fieldHint, start);
  if (!self || !name || name->trimmed().isEmpty()) co_return std::nullopt;
  const Json body{{"name", name->trimmed().toStdString()}};
  try {
    T created;
    if constexpr (std::is_same_v<T, ProductBrandOption>) {
      created = co_await ProductsController::createBrand(QPointer<QObject>(this), body);
    } else if constexpr (std::is_same_v<T, ProductCategoryOption>) {
      created = co_await ProductsController::createCategory(QPointer<QObject>(this), body);
    } else {
      created = co_await ProductScanController::createUnit(QPointer<QObject>(this), body);
    }
    if (!self) co_return std::nullopt;
    _listOf<T>().append(created);
    co_return created;
  } catch (...) {
    Debug::dLog(QStringLiteral("Creating an option for the scan review failed — ") + errorText(std::current_exception()));
    co_return std::nullopt;  // the request has shown its error; nothing is picked
  }
}

// ---- lines -----------------------------------------------------------------------------------

void ProductScanReviewScreen::removeLine(const ScannedLine& line) { _review->_removeItem(line); }

void ProductScanReviewScreen::addItem(const QStringList& texts) {
  if (isBusy()) return;
  const QString product = texts.value(0).trimmed();
  if (product.isEmpty()) return;
  auto line = std::make_shared<ScannedDocumentItem>();
  line->name = product;
  line->productName = product;
  line->sourceText = product;
  line->quantity = 1;
  line->variantName = scanReviewNoneIfEmpty(texts.value(1));
  line->brand = scanReviewNoneIfEmpty(texts.value(2));
  line->category = scanReviewNoneIfEmpty(texts.value(3));
  line->unit = scanReviewNoneIfEmpty(texts.value(4));
  line->sellingPrice = parseScanPrice(texts.value(5));
  _review->appendLine(std::move(line));
}

void ProductScanReviewScreen::applyEdit(const ScannedLine& line, const ScanItemEdit& edit, bool isNew) {
  if (!line) return;
  if (edit.remove) {
    removeLine(line);
    return;
  }
  line->name = edit.product.trimmed();
  line->productName = edit.product.trimmed();
  line->variantName = scanReviewNoneIfEmpty(edit.variant);
  line->sellingPrice = edit.price.trimmed().isEmpty() ? std::nullopt : parseScanPrice(edit.price);
  if (isNew) {
    line->sourceText = line->name;
    line->quantity = 1;
    _review->appendLine(line);
    return;
  }
  refresh();
}

QCoro::Task<void> ProductScanReviewScreen::editLine(ScannedLine line) {
  QPointer<ProductScanReviewScreen> self{this};
  if (isBusy()) co_return;
  const bool isNew = !line;
  if (isNew) line = std::make_shared<ScannedDocumentItem>();
  ScannedLine target = line;
  // Named before the wait: a lambda inside a co_await expression is destroyed twice by this compiler.
  std::function<FormSheet*()> builder = [self, target, isNew]() -> FormSheet* {
    auto formHolder = std::make_shared<QPointer<QWidget>>();
    auto* form = new ScanEditSheetForm(target, isNew, [self, target, formHolder](PickKind kind) {
      runDetached(scanReviewPickInSheet(self, target, kind, *formHolder), QStringLiteral("picking for a scanned line"));
    });
    *formHolder = form;
    FormSheetOptions o;
    o.title = isNew ? QStringLiteral("Add Product") : QStringLiteral("Edit Product");
    if (isNew) {
      o.subtitle = QStringLiteral("The document missed it");
    } else if (!target->variantGroupName().isEmpty()) {
      o.subtitle = target->variantGroupName();
    }
    o.child = form;
    o.saveLabel = isNew ? QStringLiteral("Add") : QStringLiteral("Save");
    o.onSave = [form] { form->save(); };
    auto* sheet = new FormSheet(o);
    sheet->setObjectName(QStringLiteral("product_scan_edit_sheet"));
    return sheet;
  };
  const std::optional<ScanItemEdit> edit = co_await FormSheet::show<ScanItemEdit>(this, std::move(builder));
  if (!self) co_return;
  if (edit && !isBusy()) {
    applyEdit(target, *edit, isNew);
  } else {
    refresh();  // picks made in the sheet apply at once
  }
}

// ---- the cards -------------------------------------------------------------------------------

QWidget* ProductScanReviewScreen::_detailsCard() {
  auto* box = new QWidget();
  auto* rows = new QVBoxLayout(box);
  rows->setContentsMargins(0, 0, 0, 8);
  rows->setSpacing(0);
  EditInPlaceDialogFieldParams reference;
  reference.title = QStringLiteral("Edit Reference Code");
  reference.emptyDisplayText = QStringLiteral("From the document");
  _referenceField = new EditInPlaceDialogField(reference);
  _referenceField->setObjectName(QStringLiteral("product_scan_review_reference"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Reference Code"), _referenceField,
                                        ColorsConfig::dynamicTextSecondary(), labelWidth));
  EditInPlaceDialogFieldParams notes;
  notes.title = QStringLiteral("Edit Notes");
  notes.emptyDisplayText = QStringLiteral("No notes");
  notes.minLines = 2;
  notes.maxLines = 5;
  _notesField = new EditInPlaceDialogField(notes);
  _notesField->setObjectName(QStringLiteral("product_scan_review_notes"));
  rows->addWidget(new EditableDetailRow(QStringLiteral("Notes"), _notesField, ColorsConfig::dynamicTextSecondary(),
                                        labelWidth));
  auto* card = new SectionCard(box, scanCardOptions(QStringLiteral("Document Details")));
  card->setObjectName(QStringLiteral("product_scan_review_details"));
  return card;
}

void ProductScanReviewScreen::_refreshDetails() {
  // Only when what the rows show changed: a new value lays the card out and paints it again.
  const bool busy = isBusy();
  const QString shown = referenceCode() + QChar(0) + notes() + QChar(0) + (busy ? QLatin1Char('1') : QLatin1Char('0'));
  if (shown == _detailsShown) return;
  _detailsShown = shown;
  QPointer<ProductScanReviewScreen> self{this};
  EditInPlaceDialogFieldParams reference = _referenceField->params();
  reference.value = _review->referenceCode();
  reference.enabled = !busy;
  reference.onSave = [self](QString text) {
    if (self) self->_review->setReferenceCode(text);
    if (self) QTimer::singleShot(0, self, [self] { if (self) self->refresh(); });
    return scanReviewDone();
  };
  _referenceField->setParams(reference);
  EditInPlaceDialogFieldParams notes = _notesField->params();
  notes.value = _review->notes();
  notes.enabled = !busy;
  notes.onSave = [self](QString text) {
    if (self) self->_review->setNotes(text);
    if (self) QTimer::singleShot(0, self, [self] { if (self) self->refresh(); });
    return scanReviewDone();
  };
  _notesField->setParams(notes);
}

QWidget* ProductScanReviewScreen::_itemsCard() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 4, 16, 12);
  column->setSpacing(8);
  _itemsHost = new ResponsiveHost([this] { return _phoneItems(); }, [this] { return _desktopItems(); });
  _itemsHost->setObjectName(QStringLiteral("product_scan_review_items"));
  connect(_itemsHost, &ResponsiveHost::modeChanged, this, [this] { refresh(); });
  column->addWidget(_itemsHost);
  column->addWidget(makeDividerLine(box, QStringLiteral("product_scan_review_items_divider")));
  auto* summaryRow = new QHBoxLayout();
  summaryRow->addWidget(makeLabel(QStringLiteral("To create"), LabelStyle(13, QFont::Medium).coloured(ColorsConfig::dynamicTextSecondary())));
  summaryRow->addStretch(1);
  _summary = makeLabel(QString(), LabelStyle(13, QFont::DemiBold).coloured(ColorsConfig::dynamicTextPrimary()), box,
                       QStringLiteral("product_scan_review_summary"));
  summaryRow->addWidget(_summary);
  column->addLayout(summaryRow);
  _noPrice = makeLabel(QString(), LabelStyle(12, QFont::Medium).wrapped().coloured(kScanReviewWarningRed), box,
                       QStringLiteral("product_scan_review_no_price"));
  column->addWidget(_noPrice);
  auto* card = new SectionCard(box, scanCardOptions(QStringLiteral("Items")));
  card->setObjectName(QStringLiteral("product_scan_review_items_card"));
  return card;
}

QWidget* ProductScanReviewScreen::_resultCard() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 4, 16, 12);
  column->setSpacing(6);
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  column->addWidget(makeLabel(scanReviewLinesReadText(int(_document.items.size())), LabelStyle(13, QFont::DemiBold).coloured(text),
                              box, QStringLiteral("product_scan_review_lines_read")));
  if (_document.supplier && !_document.supplier->name.trimmed().isEmpty()) {
    column->addWidget(makeLabel(QStringLiteral("Document supplier: ") + _document.supplier->name.trimmed(),
                                LabelStyle(13).wrapped().coloured(text), box, QStringLiteral("product_scan_review_supplier")));
    const QString contact = _document.supplier->contactSummary();
    if (!contact.isEmpty()) column->addWidget(makeLabel(contact, LabelStyle(12).wrapped().coloured(muted), box));
  }
  const QString date = scanReviewTrimmed(_document.documentDate);
  if (!date.isEmpty()) {
    column->addWidget(makeLabel(QStringLiteral("Document date: ") + date, LabelStyle(13).wrapped().coloured(text), box,
                                QStringLiteral("product_scan_review_date")));
  }
  for (const QString& warning : _document.warnings) {
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    auto* icon = new AppIconView(AppIcon::warning, 16, box);
    icon->setColor(QColor(0xF5, 0x7C, 0x00));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(makeLabel(warning, LabelStyle(12).wrapped().coloured(text), box), 1);
    column->addLayout(row);
  }
  column->addWidget(new AiDisclaimer(11, std::nullopt, QMargins(0, 6, 0, 0)));
  auto* card = new SectionCard(box, scanCardOptions(QStringLiteral("Scan Result")));
  card->setObjectName(QStringLiteral("product_scan_review_result"));
  return card;
}

QWidget* ProductScanReviewScreen::_phoneItems() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  _rows = new SwipeRemoveListView();
  _rows->setObjectName(QStringLiteral("product_scan_review_rows"));
  _rowModel = new ProductScanReviewRowModel(_rows);
  _rows->setModel(_rowModel);
  _rows->setItemDelegate(new ScanReviewRowDelegate(_rows));
  connect(_rows, &SwipeRemoveListView::rowTapped, this, [this](int row) {
    if (isBusy() || row < 0 || row >= _rowModel->lines().size()) return;
    runDetached(editLine(_rowModel->lines().at(row)), QStringLiteral("editing a scanned line"));
  });
  connect(_rows, &SwipeRemoveListView::removeRequested, this, [this](int row) {
    if (row < 0 || row >= _rowModel->lines().size()) return;
    const ScannedLine line = _rowModel->lines().at(row);
    // After the event: the list is refilled, not changed under its own handler.
    QTimer::singleShot(0, this, [this, line] { removeLine(line); });
  });
  column->addWidget(_rows);
  _emptyRows = makeLabel(kScanReviewNothingLeft, LabelStyle(13).wrapped().coloured(ColorsConfig::dynamicTextSecondary()), box,
                         QStringLiteral("product_scan_review_empty"));
  column->addWidget(_emptyRows);
  auto* add = new PrimaryButton(QStringLiteral("Add a product"), [this] {
    runDetached(editLine(nullptr), QStringLiteral("adding a scanned line"));
  });
  add->setObjectName(QStringLiteral("product_scan_review_add_row"));
  add->setLeadingIcon(AppIcon::add);
  add->setColor(QColor(Qt::transparent));
  add->setTextColor(ColorsConfig::dynamicPrimary());
  add->setElevation(0);
  _addRow = add;
  column->addWidget(add, 0, Qt::AlignLeft);
  return box;
}

QWidget* ProductScanReviewScreen::_desktopItems() {
  _table = new EditableTable();
  _table->setObjectName(QStringLiteral("product_scan_review_table"));
  return _table;
}

void ProductScanReviewScreen::_rebuildTable() {
  if (!_table) return;
  QPointer<ProductScanReviewScreen> self{this};
  auto later = [self](std::function<void(ProductScanReviewScreen&)> change) {
    // After the grid's own step: the table is set again on the next turn.
    QTimer::singleShot(0, self, [self, change] {
      if (self) change(*self);
    });
  };
  EditableTableConfig<ScannedLine> config;
  config.rows = _review->lineList();
  config.rowKey = scanReviewRowKey;
  config.onDelete = [later](ScannedLine line) {
    later([line](ProductScanReviewScreen& screen) { screen.removeLine(line); });
    return scanReviewDone();
  };
  config.onAddRow = [later](QStringList texts) {
    later([texts](ProductScanReviewScreen& screen) { screen.addItem(texts); });
    return scanReviewDone();
  };

  EditableTableColumn<ScannedLine> product;
  product.header = QStringLiteral("Product");
  product.valueOf = [](const ScannedLine& line) { return line->productGroupName(); };
  product.onCommit = [later](ScannedLine line, QString text) {
    line->name = text.trimmed();
    line->productName = text.trimmed();
    later([](ProductScanReviewScreen& screen) { screen.refresh(); });
    return scanReviewDone();
  };
  product.flex = 3;
  product.minWidth = 150;
  product.hint = QStringLiteral("Enter product");
  product.validator = [](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Product is required");
    return std::nullopt;
  };

  EditableTableColumn<ScannedLine> variant;
  variant.header = QStringLiteral("Variant");
  variant.valueOf = [](const ScannedLine& line) { return line->variantGroupName(); };
  variant.onCommit = [later](ScannedLine line, QString text) {
    line->variantName = scanReviewNoneIfEmpty(text);
    later([](ProductScanReviewScreen& screen) { screen.refresh(); });
    return scanReviewDone();
  };
  variant.flex = 2;
  variant.minWidth = 110;
  variant.hint = QStringLiteral("Only one");
  variant.addHint = QStringLiteral("Size, model…");

  auto pickColumn = [self](const QString& header, PickKind kind, int flex, double minWidth) {
    EditableTableColumn<ScannedLine> column;
    column.header = header;
    column.valueOf = [kind](const ScannedLine& line) { return scanReviewTrimmed(scanPickValue(*line, kind)); };
    column.onTap = [self, kind](ScannedLine line) {
      if (self) runDetached(self->pick(line, kind), QStringLiteral("picking for a scanned line"));
    };
    column.flex = flex;
    column.minWidth = minWidth;
    column.hint = QStringLiteral("Select");
    column.addHint = QStringLiteral("Click to edit");
    return column;
  };
  EditableTableColumn<ScannedLine> unit = pickColumn(QStringLiteral("Unit"), PickKind::unit, 1, 80);
  unit.width = 90;

  EditableTableColumn<ScannedLine> price;
  price.header = QStringLiteral("Price");
  price.valueOf = [](const ScannedLine& line) { return scanReviewPriceText(line->sellingPrice); };
  price.onCommit = [later](ScannedLine line, QString text) {
    line->sellingPrice = parseScanPrice(text);
    later([](ProductScanReviewScreen& screen) { screen.refresh(); });
    return scanReviewDone();
  };
  price.flex = 1;
  price.minWidth = 90;
  price.hint = QStringLiteral("0.00");
  price.validator = [](const QString& text) -> std::optional<QString> {
    const std::optional<double> value = parseScanPrice(text);
    if (!value || !(*value > 0)) return QStringLiteral("Enter a price");
    return std::nullopt;
  };

  config.columns = {product, variant, pickColumn(QStringLiteral("Brand"), PickKind::brand, 2, 110),
                    pickColumn(QStringLiteral("Category"), PickKind::category, 2, 120), unit, price};
  config.editable = !isBusy();
  config.minTableWidth = 780;
  _table->setTable(std::move(config));
}

void ProductScanReviewScreen::refresh() {
  const ScannedLines lines = _review->lineList();
  const bool busy = isBusy();
  _refreshDetails();
  if (isDesktop()) {
    _rebuildTable();
  } else if (_rows) {
    _rowModel->setLines(lines);
    _rows->fitRows(rowHeight);
    _rows->setVisible(!lines.isEmpty());
    _rows->setInteractive(!busy);
    _emptyRows->setVisible(lines.isEmpty());
    _addRow->setEnabled(!busy);
  }
  const ScannedProductGroups groups = groupScannedProducts(lines);
  _summary->setText(scanReviewSummaryText(int(groups.size()), int(lines.size())));
  const std::optional<QString> noPrice = scanReviewNoPriceText(scannedLinesWithoutPrice(lines));
  _noPrice->setText(noPrice.value_or(QString()));
  _noPrice->setVisible(noPrice.has_value());
  _submitButton->setLoading(busy);
  _submitButton->setOnPressed(busy ? std::function<void()>() : std::function<void()>([this] {
    runDetached(_submit(), QStringLiteral("adding the scanned products"));
  }));
}

QCoro::Task<void> ProductScanReviewScreen::_submit() { co_await _review->_submit(); }

}  // namespace tavoro
