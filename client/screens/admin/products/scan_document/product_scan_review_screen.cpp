/*
 * Runs the review of a scanned document, from the editable list of lines to the commit.
 * ProductScanReviewState owns the lines, the reference code and the notes; the page builds cards
 * over them and reads them back in refreshCards(). Edits come from the grid, the edit sheet or a
 * picker, change the shared line objects, and are followed by a refresh. To submit,
 * prepareCommit() groups the lines, runs the details step and asks for confirmation, and
 * sendCommit() then sends those groups. Code that resumes after a wait first checks that its page
 * or state still exists.
 */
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
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <type_traits>

namespace tavoro {

namespace {

const QString kScanReviewNoName = QStringLiteral("Every row needs a product name.");
const QString kScanReviewNothingLeft = QStringLiteral("Nothing left to add.");
const QColor kScanReviewWarningRed{0xD3, 0x2F, 0x2F};

// What each kind of picker says.
struct ScanPickTexts {
  QString title;
  QString hint;
  QString createLabel;
  QString dialogTitle;
  QString fieldLabel;
  QString fieldHint;
};

// The enum's three kinds all return inside the switch; the empty texts at the end only give the
// function a result on every path.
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

// The edit sheet's form: product, variant, the three pick boxes, the price and, for a line already
// in the list, "Remove product".
class ScanEditSheetForm : public QWidget {
 public:
  using PickStep = std::function<void(ProductScanReviewScreen::PickKind)>;

  // The typed fields keep their text in the form until save(), while a pick writes to the line at
  // once. Leaving the sheet without saving therefore drops the typed texts but keeps the picks.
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
    _price->setText(productScanPriceText(_line->sellingPrice));
    column->addWidget(_price);
    // A new line is not in the list yet, so there is nothing to remove. The button closes the
    // sheet with empty texts and the remove flag set, and applyEdit() looks at that flag first.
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
    // The pick boxes must all exist before this fills them from the line.
    refreshPicks();
  }

  void refreshPicks() {
    _brand->setText(productScanTrimmed(_line->brand));
    _category->setText(productScanTrimmed(_line->category));
    _unit->setText(productScanTrimmed(_line->unit));
  }

  // Checks the typed texts and closes the sheet with them; the line itself is written later by
  // applyEdit(). On a failed check the sheet stays open with the texts as typed.
  void save() {
    const QString product = _product->text().trimmed();
    if (product.isEmpty()) {
      Toaster::error(kScanReviewNoName);
      return;
    }
    const QString price = _price->text().trimmed();
    // A blank price is accepted here because the details step asks for one before the import.
    // Something typed must be a price above 0: "0" is refused, "" passes.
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
    // Read-only, since the value can only come from the picker that a tap opens.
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

// Both pointers are guarded because the sheet or the page may close while the picker is open. The
// line is held by its shared pointer.
QCoro::Task<void> scanReviewPickInSheet(QPointer<ProductScanReviewScreen> screen, ScannedLine line,
                                        ProductScanReviewScreen::PickKind kind, QPointer<QWidget> form) {
  if (!screen) co_return;
  co_await screen->pick(line, kind);
  // The cast relies on editLine() passing a ScanEditSheetForm and nothing else. The null check
  // comes after the wait, when the sheet may be gone.
  if (form) static_cast<ScanEditSheetForm*>(form.data())->refreshPicks();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The phone rows' model

namespace {

ScanReviewRowParts productScanRowParts(const ScannedDocumentItem& line) {
  ScanReviewRowParts parts;
  const QString name = line.productGroupName();
  parts.title = name.isEmpty() ? QStringLiteral("Tap to name this product") : name;
  parts.titleMuted = name.isEmpty();
  QStringList subtitle;
  // Goes over pointers so the optionals aren't copied. Blank parts are skipped, so no separator is
  // left hanging: variant "Large", no brand, category "Drinks" and unit "Box" give "Large · Drinks
  // · Box".
  for (const std::optional<QString>* part : {&line.variantName, &line.brand, &line.category, &line.unit}) {
    const QString text = productScanTrimmed(*part);
    if (!text.isEmpty()) subtitle << text;
  }
  parts.detail = subtitle.join(QStringLiteral(" · "));
  parts.detailWraps = true;
  // A price of 0 is treated like none: the row says "No price" in red, the same limit the details
  // step uses.
  const bool priced = line.sellingPrice && *line.sellingPrice > 0;
  parts.amount = priced ? productScanPriceText(line.sellingPrice) : QStringLiteral("No price");
  parts.amountMark = !priced;
  if (!priced) parts.amountColor = kScanReviewWarningRed;
  return parts;
}

}  // namespace

ProductScanReviewRowModel::ProductScanReviewRowModel(QObject* parent)
    : ScanReviewRowModel(QStringLiteral("product_scan_review_row_"), productScanRowParts, parent) {
  setKeysByPosition(true);
}

QVariant ProductScanReviewRowModel::data(const QModelIndex& index, int role) const {
  // The row is checked before the line is read, as a view may ask for one that has just been
  // removed.
  if (!index.isValid() || index.row() >= int(lines().size())) return {};
  const ScannedDocumentItem& line = *lines()[size_t(index.row())];
  switch (role) {
    case priceRole: return productScanPriceText(line.sellingPrice);
    case pricedRole: return line.sellingPrice && *line.sellingPrice > 0;
    case namedRole: return !line.productGroupName().isEmpty();
    // Only the three roles of this model are answered here; texts, names and colours come from the
    // base through productScanRowParts.
    default: return ScanReviewRowModel::data(index, role);
  }
}

// ---------------------------------------------------------------------------------------------
// The page

ProductScanReviewState::ProductScanReviewState(ScannedDocument document, QWidget* page)
    : ScanReviewController(std::move(document), page, nullptr, &ScannedDocumentItem::sellingPrice) {
  // Reads the base's _document, because the constructor's parameter has been moved from by now.
  const ScannedLines lines = scannedLinesForNewProducts(_document);
  _lines.assign(lines.begin(), lines.end());
  _referenceCode = productScanTrimmed(_document.referenceCode);
  const QString date = productScanTrimmed(_document.documentDate);
  // Only a starting text: the user can change it in the notes row, and without a date the notes
  // are left as they are.
  if (!date.isEmpty()) _notes = QStringLiteral("Receipt dated ") + date;
}

void ProductScanReviewState::setReferenceCode(const QString& text) {
  _referenceCode = text.trimmed();
  _touchDetails();
}

void ProductScanReviewState::setNotes(const QString& text) {
  _notes = text.trimmed();
  _touchDetails();
}

void ProductScanReviewState::appendLine(ScannedLine line) {
  // While a commit is being sent the list must not grow, or the page would show lines that were
  // not part of it. A null line and a state that is going away are refused as well.
  if (!line || _submitting || _gone) return;
  _lines.push_back(std::move(line));
  _touchLines();
}

// The texts come in the grid's column order. {"Cola", "Large", "", "Drinks", "Box", "25"} gives
// variant "Large", no brand, category "Drinks", unit "Box" and the price parsed from "25".
// QStringList::value returns an empty string past the end, so a shorter list is fine. A blank
// product gives no line at all.
ScannedLine ProductScanReviewState::lineFromAddRow(const QStringList& texts) const {
  const QString product = texts.value(0).trimmed();
  if (product.isEmpty()) return nullptr;
  auto line = std::make_shared<ScannedDocumentItem>();
  line->name = product;
  line->productName = product;
  // No text was read from the document for this line, so the typed name stands in as its source,
  // with a quantity of 1.
  line->sourceText = product;
  line->quantity = 1;
  line->variantName = productScanNoneIfEmpty(texts.value(1));
  line->brand = productScanNoneIfEmpty(texts.value(2));
  line->category = productScanNoneIfEmpty(texts.value(3));
  line->unit = productScanNoneIfEmpty(texts.value(4));
  line->sellingPrice = parseScanPrice(texts.value(5));
  return line;
}

QString ProductScanReviewState::noLinesText() const { return QStringLiteral("Keep at least one product to add."); }

// Resolves to true only after four steps in this order: every line has a name, the groups are
// made, the details step is completed, and the user confirms. Any other way out resolves to false,
// and the lines stay in the review.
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
  // Grouped anew on every try, since names may have changed since the last one. The groups share
  // the review's line objects, so edits in the details step are edits of _lines. The member keeps
  // the groups for sendCommit().
  _groups = std::make_shared<ScannedProductGroups>(groupScannedProducts(lineList()));
  std::shared_ptr<ScannedProductGroups> pushed = _groups;
  const bool completed = co_await ProductScanDetailsScreen::pushPage(page, std::move(pushed));
  // The state may have gone while the details page was open, so no member may be touched before
  // this check.
  if (!_alive(self)) co_return false;
  _touchLines();  // the lines carry what the details step changed
  // Tested after _touchLines() on purpose: a user who goes back has still changed lines, and the
  // review has to show them.
  if (!completed) co_return false;
  int lineCount = 0;
  // Counts what will be sent: one product with three variants and one with a single line make 2
  // products and 4 lines.
  for (const ScannedProductGroup& group : *_groups) lineCount += int(group.lines.size());
  const int productCount = int(_groups->size());
  QString title = scanReviewConfirmTitle(productCount);
  std::optional<QString> message = scanReviewConfirmMessage(productCount, lineCount);
  // Fetched again, as the page found before the wait may have closed in the meantime.
  page = _page();
  if (!page) co_return false;
  const std::optional<bool> confirmed = co_await showWarningDialog(page, std::move(title), std::move(message));
  // A dialog closed without an answer counts as no.
  co_return _alive(self) && confirmed.value_or(false);
}

// Needs the groups that prepareCommit() made and the user confirmed; it dereferences _groups
// without a check and doesn't group again.
QCoro::Task<bool> ProductScanReviewState::sendCommit() {
  // The request has shown the server's message when it fails; every line stays.
  co_return co_await ProductScanController::commit(QPointer<QObject>(_page()), *_groups, _notes, _referenceCode);
}

QCoro::Task<void> ProductScanReviewState::afterUnknownOutcome() {
  // The products list under the review is read again before "Add Products" is offered again, so
  // that products the server did add show there.
  Locator& locator = Locator::instance();
  // Without a registered products list there is nothing to read again, so the task simply ends.
  if (!locator.isRegistered<ProductsController>()) co_return;
  // Loads with the list's own current filters, so the user returns to the same selection of
  // products.
  if (ProductsController* list = locator.find<ProductsController>())
    co_await list->load(QPointer<QObject>(this), list->apiFilters(), true);
}

ProductScanReviewScreen::ProductScanReviewScreen(ScannedDocument document, QWidget* parent)
    : ScanReviewPage(parent), _document(document) {
  // Created before the cards, because the grid is built on it and the phone rows are filled from
  // it.
  _review = new ProductScanReviewState(std::move(document), this);
  QWidget* details = _detailsCard();
  QWidget* items = _itemsCard();
  QWidget* result = _resultCard();
  ScanReviewPageOptions page;
  page.prefix = QStringLiteral("product_scan_review");
  page.backName = QStringLiteral("product_scan_review_close");
  page.title = QStringLiteral("Verify Products");
  page.subtitle = QStringLiteral("Check what was read before adding");
  page.submitText = QStringLiteral("Add Products");
  page.submitName = QStringLiteral("product_scan_review_submit");
  page.submitIcon = AppIcon::addCircle;
  page.submitHeight = 44;
  page.submitTask = QStringLiteral("adding the scanned products");
  // The cards are passed once everything exists; the array gives them as details, items, result.
  setUpPage(_review, page, {details, items, result});
}

ProductScanReviewScreen::~ProductScanReviewScreen() = default;

QCoro::Task<bool> ProductScanReviewScreen::pushPage(QWidget* context, ScannedDocument document) {
  co_return co_await pushScanReviewPage(context, new ProductScanReviewScreen(std::move(document)));
}

void ProductScanReviewScreen::showEvent(QShowEvent* event) {
  ScanReviewPage::showEvent(event);
  // A widget gets a show event each time it becomes visible again; the flag makes the lists load
  // only on the first.
  if (_started) return;
  _started = true;
  // The choice lists load after the first frame, each on its own.
  QPointer<ProductScanReviewScreen> self{this};
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    // Three detached tasks, so a slow or failed list doesn't hold up the other two.
    runDetached(self->_loadUnits(), QStringLiteral("loading units for the scan review"));
    runDetached(self->_loadCategories(), QStringLiteral("loading categories for the scan review"));
    runDetached(self->_loadBrands(), QStringLiteral("loading brands for the scan review"));
  });
}

// ---- the choice lists ------------------------------------------------------------------------

template <typename T>
QList<T>& ProductScanReviewScreen::_listOf() {
  // Chosen at compile time, so the loading, picking and creating code is written once for all
  // three types. Everything that is not a brand or a category falls to the units; a fourth option
  // type needs its own branch here, in _loadList and in _createOption.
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
  // Taken before the wait: afterwards `this` may be gone, and only the guarded pointer can tell.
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
  // A failed request and an empty answer end alike, with the list left as it was. If that list is
  // still empty, the next pick asks the server again.
  if (!self || loaded.isEmpty()) co_return;
  _listOf<T>() = loaded;
}

QCoro::Task<void> ProductScanReviewScreen::_loadUnits() { co_await _loadList<UnitOption>(); }
QCoro::Task<void> ProductScanReviewScreen::_loadCategories() { co_await _loadList<ProductCategoryOption>(); }
QCoro::Task<void> ProductScanReviewScreen::_loadBrands() { co_await _loadList<ProductBrandOption>(); }

// ---- picking ---------------------------------------------------------------------------------

QCoro::Task<void> ProductScanReviewScreen::pick(ScannedLine line, PickKind kind) {
  // Turns the kind known at run time into the option type that the templates need. Kind and type
  // must match, as _pickFrom uses the kind to choose the field and the type to choose the list.
  switch (kind) {
    case PickKind::brand: co_await _pickFrom<ProductBrandOption>(std::move(line), kind); break;
    case PickKind::category: co_await _pickFrom<ProductCategoryOption>(std::move(line), kind); break;
    case PickKind::unit: co_await _pickFrom<UnitOption>(std::move(line), kind); break;
  }
}

template <typename T>
QCoro::Task<void> ProductScanReviewScreen::_pickFrom(ScannedLine line, PickKind kind) {
  QPointer<ProductScanReviewScreen> self{this};
  // A line can't be changed while the review is busy, so the picker doesn't open at all.
  if (isBusy() || !line) co_return;
  // Covers a tap before the first load has finished and one after it failed. If the list is still
  // empty after this, the picker opens anyway and the user can create an option.
  if (_listOf<T>().isEmpty()) {
    co_await _loadList<T>();
    if (!self) co_return;
  }
  const ScanPickTexts texts = scanPickTexts(kind);
  const QString current = productScanTrimmed(ProductScanReviewGrid::pickValue(*line, kind));
  SearchPickerOptions<T> options;
  options.items = _listOf<T>();
  options.labelOf = [](const T& option) { return option.displayLabel(); };
  options.title = texts.title;
  options.hint = texts.hint;
  options.showSearch = true;
  options.sidebarInMid = false;
  options.createLabel = texts.createLabel;
  if constexpr (std::is_same_v<T, UnitOption>) {
    // Units alone have an abbreviation to show under the name; a blank one is left out instead of
    // showing an empty second line.
    options.subLabelOf = [](const T& option) -> std::optional<QString> {
      const QString abbreviation = productScanTrimmed(option.abbreviation);
      if (abbreviation.isEmpty()) return std::nullopt;
      return abbreviation;
    };
  }
  for (const T& option : options.items) {
    bool same = option.displayLabel().compare(current, Qt::CaseInsensitive) == 0;
    if constexpr (std::is_same_v<T, UnitOption>) {
      // A document often holds the short form, so a unit also matches by abbreviation: "pc" on the
      // line selects the option "Piece" whose abbreviation is "PC".
      same = same || productScanTrimmed(option.abbreviation).compare(current, Qt::CaseInsensitive) == 0;
    }
    // Without the test for an empty value, a line with no unit would match the first unit that has
    // no abbreviation.
    if (same && !current.isEmpty()) {
      options.selected = option;
      break;
    }
  }
  // The lambda only returns a task and is not a coroutine itself, so nothing waits on its captures
  // after it returns; _createOption takes its arguments by value. The inner lambda captures
  // nothing and gives a finished task with no option when the page has closed.
  options.onCreate = [self, kind, current](QString typed) -> QCoro::Task<std::optional<T>> {
    if (!self) return []() -> QCoro::Task<std::optional<T>> { co_return std::nullopt; }();
    return self->template _createOption<T>(kind, std::move(typed), current);
  };
  const std::optional<T> picked = co_await SearchPickerSheet::show<T>(this, std::move(options));
  // Busy is tested again, because a commit may have started while the picker was open. Closing the
  // picker without a choice leaves the line as it was.
  if (!self || !picked || isBusy()) co_return;
  const QString label = picked->displayLabel();
  // Exactly one of the three values is set, the one `kind` names; the other two are passed as
  // none.
  applyToScannedProduct(_review->lineList(), line, kind == PickKind::brand ? std::optional<QString>(label) : std::nullopt,
                        kind == PickKind::category ? std::optional<QString>(label) : std::nullopt,
                        kind == PickKind::unit ? std::optional<QString>(label) : std::nullopt);
  refresh();
}

template <typename T>
QCoro::Task<std::optional<T>> ProductScanReviewScreen::_createOption(PickKind kind, QString typed, QString current) {
  QPointer<ProductScanReviewScreen> self{this};
  const ScanPickTexts texts = scanPickTexts(kind);
  // Opens the dialog with what was typed in the search, else with the line's current value. A
  // search of "  " on a line with unit "Box" starts with "Box", handy when the scanned unit isn't
  // in the list yet.
  const QString start = typed.trimmed().isEmpty() ? current : typed.trimmed();
  const std::optional<QString> name = co_await AddNameDialog::show(this, texts.fieldLabel, texts.dialogTitle,
                                                                   texts.fieldHint, start);
  // Cancelling, a blank name and a closed page all mean that nothing is created and no request is
  // sent.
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
    // Added to the page's own list, so the next picker offers the new option without loading
    // again. It touches a member and so has to follow the check above.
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
  // Adding is a task of the review state; it runs detached because this caller doesn't wait for
  // the result.
  runDetached(_review->_addItem(texts), QStringLiteral("adding a scanned line"));
}

void ProductScanReviewScreen::applyEdit(const ScannedLine& line, const ScanItemEdit& edit, bool isNew) {
  if (!line) return;
  // Comes before the writes, because a remove edit carries empty texts that would otherwise blank
  // the line.
  if (edit.remove) {
    removeLine(line);
    return;
  }
  line->name = edit.product.trimmed();
  line->productName = edit.product.trimmed();
  line->variantName = productScanNoneIfEmpty(edit.variant);
  // A cleared price field takes the price away. Other text passed the sheet's check in save() and
  // is parsed again here, since the edit carries it as text.
  line->sellingPrice = edit.price.trimmed().isEmpty() ? std::nullopt : parseScanPrice(edit.price);
  // A new line enters the list only here, through appendLine(), which also reports the change. A
  // line already in the list needs just the refresh below.
  if (isNew) {
    line->sourceText = line->name;
    line->quantity = 1;
    _review->appendLine(line);
    return;
  }
  refresh();
}

// Opens the sheet for an existing line, or for a new one when `line` is null.
QCoro::Task<void> ProductScanReviewScreen::editLine(ScannedLine line) {
  QPointer<ProductScanReviewScreen> self{this};
  if (isBusy()) co_return;
  const bool isNew = !line;
  // The blank line gives the pickers something to write to. It belongs to the sheet alone until
  // applyEdit() appends it, so cancelling leaves nothing behind in the review.
  if (isNew) line = std::make_shared<ScannedDocumentItem>();
  ScannedLine target = line;
  // Named before the wait: a lambda inside a co_await expression is destroyed twice by this compiler.
  std::function<FormSheet*()> builder = [self, target, isNew]() -> FormSheet* {
    // The form's constructor needs the pick callback, and the callback needs the form. The shared
    // holder breaks the circle: it is captured empty, filled once the form exists, and turns null
    // when the form is destroyed.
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
    // A plain pointer is enough, as the form is the child shown in the very sheet whose button
    // calls this.
    o.onSave = [form] { form->save(); };
    auto* sheet = new FormSheet(o);
    sheet->setObjectName(QStringLiteral("product_scan_edit_sheet"));
    return sheet;
  };
  const std::optional<ScanItemEdit> edit = co_await FormSheet::show<ScanItemEdit>(this, std::move(builder));
  if (!self) co_return;
  // If a commit began while the sheet was open, the typed texts are not applied. The null test
  // covers a sheet closed without saving.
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
  _notesRows = addScanReferenceNotesRows(rows, QStringLiteral("product_scan_review"), labelWidth);
  auto* card = new SectionCard(box, scanCardOptions(QStringLiteral("Document Details")));
  card->setObjectName(QStringLiteral("product_scan_review_details"));
  return card;
}

void ProductScanReviewScreen::_refreshDetails() {
  // Only when what the rows show changed: a new value lays the card out and paints it again.
  const bool busy = isBusy();
  // Joins the values with a zero character so that moving text between them changes the result:
  // code "AB" with notes "C" differs from "A" with "BC". The busy flag is part of it because it
  // decides whether the rows can be edited.
  const QString shown = referenceCode() + QChar(0) + notes() + QChar(0) + (busy ? QLatin1Char('1') : QLatin1Char('0'));
  if (shown == _detailsShown) return;
  _detailsShown = shown;
  // The rows keep these callbacks, so they hold a guarded pointer and do nothing once the state is
  // gone.
  QPointer<ProductScanReviewState> review = _review;
  setScanReferenceNotes(
      _notesRows, _review, referenceCode(), notes(), !busy,
      [review](QString text) {
        if (review) review->setReferenceCode(text);
      },
      [review](QString text) {
        if (review) review->setNotes(text);
      });
}

QWidget* ProductScanReviewScreen::_itemsCard() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 4, 16, 12);
  column->setSpacing(8);
  // The host is given a builder for each layout, not finished widgets, so the grid and the phone
  // rows need not both exist. The summary and the price warning below are outside it and serve
  // both layouts.
  auto* host = new ResponsiveHost([this] { return _phoneItems(); }, [this] { return _desktopItems(); });
  host->setObjectName(QStringLiteral("product_scan_review_items"));
  followItemsHost(host);
  column->addWidget(host);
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
  // Counts the items of the page's own copy of the document. It tells what the scan read, so it
  // stays at 12 when the user removes two of 12 lines.
  column->addWidget(makeLabel(scanReviewLinesReadText(int(_document.items.size())), LabelStyle(13, QFont::DemiBold).coloured(text),
                              box, QStringLiteral("product_scan_review_lines_read")));
  // The contact is shown only beneath a supplier name; without a name the whole block is left out.
  if (_document.supplier && !_document.supplier->name.trimmed().isEmpty()) {
    column->addWidget(makeLabel(QStringLiteral("Document supplier: ") + _document.supplier->name.trimmed(),
                                LabelStyle(13).wrapped().coloured(text), box, QStringLiteral("product_scan_review_supplier")));
    const QString contact = _document.supplier->contactSummary();
    if (!contact.isEmpty()) column->addWidget(makeLabel(contact, LabelStyle(12).wrapped().coloured(muted), box));
  }
  const QString date = productScanTrimmed(_document.documentDate);
  if (!date.isEmpty()) {
    column->addWidget(makeLabel(QStringLiteral("Document date: ") + date, LabelStyle(13).wrapped().coloured(text), box,
                                QStringLiteral("product_scan_review_date")));
  }
  // One row for each warning, in the document's order; without warnings nothing is added.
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
  _rowModel = new ProductScanReviewRowModel();
  _rows = new ScanReviewRowList(QStringLiteral("product_scan_review_rows"), _rowModel);
  connect(_rows, &SwipeRemoveListView::rowTapped, this, [this](int row) {
    // The row number comes from the view and may be out of date, so it is checked against the
    // model before it is used.
    if (isBusy() || row < 0 || row >= int(_rowModel->lines().size())) return;
    runDetached(editLine(_rowModel->lines().at(size_t(row))), QStringLiteral("editing a scanned line"));
  });
  connect(_rows, &SwipeRemoveListView::removeRequested, this, [this](int row) {
    if (row < 0 || row >= int(_rowModel->lines().size())) return;
    // Holds on to the line instead of the row number, which could point to another line by the
    // time the timer fires.
    const ScannedLine line = _rowModel->lines().at(size_t(row));
    // After the event: the list is refilled, not changed under its own handler.
    QTimer::singleShot(0, this, [this, line] { removeLine(line); });
  });
  column->addWidget(_rows);
  _emptyRows = makeLabel(kScanReviewNothingLeft, LabelStyle(13).wrapped().coloured(ColorsConfig::dynamicTextSecondary()), box,
                         QStringLiteral("product_scan_review_empty"));
  column->addWidget(_emptyRows);
  auto* add = new PrimaryButton(QStringLiteral("Add a product"), [this] {
    // A null line tells editLine() to start a new product.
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
  QPointer<ProductScanReviewScreen> self{this};
  _grid = new ProductScanReviewGrid(_review, [self](const ScannedLine& line, PickKind kind) {
    // The grid keeps this callback, so it checks the page before it starts a pick.
    if (self) runDetached(self->pick(line, kind), QStringLiteral("picking for a scanned line"));
  });
  return _grid;
}

// Brings every card in line with the review state. It reads the lines once, so the list, the
// counts and the warning all describe the same moment.
void ProductScanReviewScreen::refreshCards() {
  const ScannedLines lines = _review->lineList();
  const bool busy = isBusy();
  _refreshDetails();
  // Only the layout in use is filled. The null checks cover a refresh that arrives before the host
  // has built that layout.
  if (isDesktop()) {
    if (_grid) _grid->refresh();
  } else if (_rows) {
    _rowModel->setLines({lines.begin(), lines.end()});
    // Has to follow setLines(), since the height depends on the rows now in the model.
    _rows->fitAllRows();
    _rows->setVisible(!lines.isEmpty());
    _rows->setInteractive(!busy);
    // The notice and the list take turns: exactly one of them is visible.
    _emptyRows->setVisible(lines.isEmpty());
    _addRow->setEnabled(!busy);
  }
  // Grouped here just to count. Three lines that fall into two groups are summed up as 2 products
  // and 3 lines, while the groups to send are made in prepareCommit().
  const ScannedProductGroups groups = groupScannedProducts(lines);
  _summary->setText(scanReviewSummaryText(int(groups.size()), int(lines.size())));
  const std::optional<QString> noPrice = scanReviewNoPriceText(scannedLinesWithoutPrice(lines));
  _noPrice->setText(noPrice.value_or(QString()));
  // With a price on every line there is no text, and the label is hidden so that it takes no room
  // in the card.
  _noPrice->setVisible(noPrice.has_value());
}

QCoro::Task<void> ProductScanReviewScreen::_submit() { co_await _review->_submit(); }

}  // namespace tavoro
