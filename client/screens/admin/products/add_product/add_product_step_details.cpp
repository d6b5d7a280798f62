/*
 * Shows the first step of the product wizard, a form for the basic fields, and turns it into one
 * or two server requests. A spinner page stands in front of the form until the category and brand
 * lists have been answered; then a given product is copied into the fields and saving becomes
 * possible. User edits to the texts, picks and tags end in a full snapshot pushed to the summary
 * model. The chosen options live in members, with the pickers kept in step by the choose methods,
 * and validation and saving read those members. Code that resumes after a wait checks a QPointer
 * before it touches the widget again.
 */
#include "screens/admin/products/add_product/add_product_step_details.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/products/add_product/add_product_controller.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "screens/admin/products/widgets/product_quick_add_forms.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_tags_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// From this width of the pairs widget itself, not of the window, the fields stand two to a row.
constexpr int kDetailsPairsWidth = 820;
constexpr int kDetailsFormMaxWidth = 1100;

// Two ids name the same option when both are set and their text forms are equal.
bool detailsSameId(const Id& a, const Id& b) { return !a.isNone() && !b.isNone() && a.toText() == b.toText(); }

// Treats missing, empty and blank text alike: "  Tea " gives "Tea", while "   " gives none.
std::optional<QString> detailsTrimmedOrNone(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// The embedded category and brand hold a whole number where an option holds an Id. Text "42" gives
// 42; empty text, text with letters or a number beyond 64 bits gives none instead of a misleading
// 0.
std::optional<qint64> detailsWholeId(const Id& id) {
  bool whole = false;
  const qint64 value = id.toText().toLongLong(&whole);
  if (!whole) return std::nullopt;
  return value;
}

// Returns a copy of the first match, so the result stays valid when the list is replaced later. An
// id that is none matches nothing, because detailsSameId refuses it.
template <typename T, typename List>
std::optional<T> detailsOptionWithId(const List& options, const Id& id) {
  for (const T& option : options)
    if (detailsSameId(option.id, id)) return option;
  return std::nullopt;
}

}  // namespace

// The three field pairs (Name | Code, Category | Brand, Shelf | Tags): side by side, 16 px apart,
// when there are 820 px or more, else each pair stacked.
class AddProductDetailsPairs : public QWidget {
 public:
  // The order of the list is the layout: fields 0 and 1 form the first pair, 2 and 3 the second,
  // and so on. The fields become children of this widget when the grid takes them.
  explicit AddProductDetailsPairs(QList<QWidget*> fields, QWidget* parent = nullptr)
      : QWidget(parent), _fields(std::move(fields)) {
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(16);
    _grid->setVerticalSpacing(16);
    // The width is not known yet, so the fields start stacked and the first resize event decides.
    _arrange(false);
  }
  bool sideBySide() const { return _sideBySide; }

 protected:
  // Rearranges only when the threshold is crossed, so dragging the window does not rebuild the
  // grid at each pixel. At 819 px the fields are stacked, at 820 px they are paired.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= kDetailsPairsWidth;
    if (wide != _sideBySide) _arrange(wide);
  }

 private:
  void _arrange(bool wide) {
    _sideBySide = wide;
    // Each field leaves the grid before it is added again, otherwise it would hold two cells. The
    // widgets themselves are kept, so typed text and picks survive a change of layout. On the
    // first call there is nothing to remove, which is harmless.
    for (QWidget* field : _fields) _grid->removeWidget(field);
    for (int i = 0; i < _fields.size(); ++i) {
      // Paired, field 3 lands in row 3 / 2 = 1, column 3 % 2 = 1, beside field 2. Stacked, it gets
      // row 3 to itself and spans both columns.
      if (wide) _grid->addWidget(_fields[i], i / 2, i % 2, Qt::AlignTop);
      else _grid->addWidget(_fields[i], i, 0, 1, 2, Qt::AlignTop);
    }
    _grid->setColumnStretch(0, 1);
    // Equal stretch shares the width between the two columns; stacked, the second column must not
    // claim a share of its own.
    _grid->setColumnStretch(1, wide ? 1 : 0);
  }

  QList<QWidget*> _fields;
  QGridLayout* _grid;
  bool _sideBySide = false;
};

// A controller passed in is shared and stays the caller's; without one, the step creates its own
// as a child. The model may be null, in which case no summary is sent. The form is built here,
// although hidden, so the field pointers are set before any lookup answer arrives.
AddProductStepDetails::AddProductStepDetails(AddProductSummaryModel* model, std::optional<Product> product,
                                             AddProductController* controller, QWidget* parent)
    : QWidget(parent),
      _model(model),
      _ctrl(controller ? controller : new AddProductController(this)),
      _product(std::move(product)) {
  setObjectName(QStringLiteral("add_product_step_details"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Page 0 is the spinner and page 1 the form. _loadLookups switches by index, so the order of the
  // two addWidget calls matters.
  _stack = new QStackedWidget(this);
  auto* spinnerPage = new QWidget();
  auto* spinnerColumn = new QVBoxLayout(spinnerPage);
  auto* spinner = new QuickViewSpinner();
  spinner->setObjectName(QStringLiteral("details_lookups_spinner"));
  spinnerColumn->addWidget(spinner, 0, Qt::AlignCenter);
  _stack->addWidget(spinnerPage);
  _stack->addWidget(_buildForm());
  column->addWidget(_stack);

  QPointer<AddProductStepDetails> self{this};
  // Loading starts from the event loop, after the constructor has returned and its caller has
  // finished setting up the step. With this object as context, the timer does not fire once the
  // step is destroyed.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadLookups(), QStringLiteral("loading the product lookups"));
  });
}

AddProductStepDetails::~AddProductStepDetails() = default;

// False as well while the form has not been built.
bool AddProductStepDetails::showsPairs() const { return _pairs && _pairs->sideBySide(); }

// Creates the fields and wires them to the members. The returned scroll area is also kept as
// _form, the root that submit hands to the validation.
QWidget* AddProductStepDetails::_buildForm() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("details_scroll"));
  // The page follows the width of the viewport, which is what lets the pairs widget receive its
  // resize events and choose its layout.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget();
  auto* pageRow = new QHBoxLayout(page);
  pageRow->setContentsMargins(16, 16, 16, 16);

  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("details_card_body"));
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(16, 16, 16, 16);
  bodyColumn->setSpacing(16);

  _name = new FormInput(QStringLiteral("Name"));
  _name->setHint(QStringLiteral("Product name"));
  _name->setRequired(true);
  _name->setAutofocus(true);
  _name->setSemanticsIdentifier(QStringLiteral("product_name_field"));
  // Checks the trimmed text, so a name of spaces alone is refused.
  _name->setValidator([](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
    return std::nullopt;
  });
  // Has no validator: a blank code is allowed, and _optionalPayload then leaves its key out of the
  // request.
  _code = new FormInput(QStringLiteral("Code"));
  _code->setHint(QStringLiteral("Leave blank to auto-generate"));
  _code->setSemanticsIdentifier(QStringLiteral("product_code_field"));
  _description = new FormInput(QStringLiteral("Description"));
  _description->setHint(QStringLiteral("Optional product description"));
  _description->setMultiline(true);
  _description->setMaxLines(3);
  _description->setSemanticsIdentifier(QStringLiteral("product_description_field"));
  for (FormInput* field : {_name, _code, _description})
    connect(field, &FormInput::changed, this, [this](const QString&) { _emitSummary(); });

  _categoryPicker = new FormSearchPickerField<ProductCategoryOption>();
  _categoryPicker->setSemanticsIdentifier(QStringLiteral("category_picker"));
  _categoryPicker->setLabel(QStringLiteral("Category"));
  _categoryPicker->setHint(QStringLiteral("Select category"));
  _categoryPicker->setPickerTitle(QStringLiteral("Select Category"));
  _categoryPicker->setSearchHint(QStringLiteral("Search category..."));
  _categoryPicker->setRequired(true);
  _categoryPicker->setLabelOf([](const ProductCategoryOption& o) { return o.displayLabel(); });
  // Ignores the value it is given and looks at _category, the member that the save will read.
  // chooseCategory sets both, so they agree.
  _categoryPicker->setValidator([this](const std::optional<ProductCategoryOption>&) -> std::optional<QString> {
    if (!_category) return QStringLiteral("Category is required");
    return std::nullopt;
  });
  _categoryPicker->setFetch([this](QString keyword) { return _fetchCategories(std::move(keyword)); });
  // A pick goes through the same method that quick add uses, so member, picker, error and summary
  // change together.
  _categoryPicker->setOnChanged([this](const std::optional<ProductCategoryOption>& o) { chooseCategory(o); });

  _brandPicker = new FormSearchPickerField<ProductBrandOption>();
  _brandPicker->setSemanticsIdentifier(QStringLiteral("brand_picker"));
  _brandPicker->setLabel(QStringLiteral("Brand"));
  _brandPicker->setHint(QStringLiteral("Select brand"));
  _brandPicker->setPickerTitle(QStringLiteral("Select Brand"));
  _brandPicker->setSearchHint(QStringLiteral("Search brand..."));
  _brandPicker->setRequired(true);
  _brandPicker->setLabelOf([](const ProductBrandOption& o) { return o.displayLabel(); });
  _brandPicker->setValidator([this](const std::optional<ProductBrandOption>&) -> std::optional<QString> {
    if (!_brand) return QStringLiteral("Brand is required");
    return std::nullopt;
  });
  // The keyword is moved into the coroutine, which needs its own copy while it waits for the
  // server.
  _brandPicker->setFetch([this](QString keyword) { return _fetchBrands(std::move(keyword)); });
  _brandPicker->setOnChanged([this](const std::optional<ProductBrandOption>& o) { chooseBrand(o); });

  _shelfPicker = new FormSearchPickerField<ProductStockLocationOption>();
  _shelfPicker->setSemanticsIdentifier(QStringLiteral("shelf_picker"));
  _shelfPicker->setLabel(QStringLiteral("Shelf"));
  _shelfPicker->setHint(QStringLiteral("Select shelf"));
  _shelfPicker->setPickerTitle(QStringLiteral("Select Shelf"));
  _shelfPicker->setSearchHint(QStringLiteral("Search shelf..."));
  // The shelf is optional: it has no validator, and clearing it reaches chooseShelf as none.
  _shelfPicker->setClearable(true);
  _shelfPicker->setLabelOf([](const ProductStockLocationOption& o) { return o.displayLabel(); });
  _shelfPicker->setFetch([this](QString keyword) { return _fetchShelves(std::move(keyword)); });
  _shelfPicker->setOnChanged([this](const std::optional<ProductStockLocationOption>& o) { chooseShelf(o); });

  // Takes the quick add as a pointer to a member coroutine. The inner lambda copies that pointer
  // because the button outlives this call, and the task runs detached because a click handler
  // cannot wait for it.
  const auto addButton = [this, primary](const QString& id, const QString& tip, auto action) {
    auto* button = new PrimaryButton(QString(), [this, action] { runDetached((this->*action)(), QStringLiteral("a quick add")); });
    button->setLeadingIcon(AppIcon::add);
    button->setButtonWidth(40);
    button->setButtonHeight(40);
    button->setBorderRadius(10);
    button->setElevation(0);
    button->setColor(primary);
    button->setSemanticsIdentifier(id);
    button->setToolTip(tip);
    return button;
  };
  PrimaryButton* addCategoryButton =
      addButton(QStringLiteral("add_category_button"), QStringLiteral("Add category"), &AddProductStepDetails::addCategory);
  PrimaryButton* addBrandButton =
      addButton(QStringLiteral("add_brand_button"), QStringLiteral("Add brand"), &AddProductStepDetails::addBrand);
  PrimaryButton* addShelfButton =
      addButton(QStringLiteral("add_shelf_button"), QStringLiteral("Add shelf"), &AddProductStepDetails::addShelf);

  _tagsField = new FormTagsField();
  _tagsField->setObjectName(QStringLiteral("product_tags_field"));
  _tagsField->setLabel(QStringLiteral("Tags"));
  _tagsField->setHint(QStringLiteral("Type and press enter"));
  _tagsField->setHelperText(QStringLiteral("Used for search and grouping"));
  _tagsField->setOnChanged([this](const QStringList& tags) { _setTags(tags); });

  // The order gives the pairs Name and Code, Category and Brand, Shelf and Tags. A picker and its
  // button share one holder, so they count as a single field.
  _pairs = new AddProductDetailsPairs({_name, _code, _pickerWithAdd(_categoryPicker, addCategoryButton),
                                       _pickerWithAdd(_brandPicker, addBrandButton),
                                       _pickerWithAdd(_shelfPicker, addShelfButton), _tagsField});
  _pairs->setObjectName(QStringLiteral("details_pairs"));
  bodyColumn->addWidget(_pairs);
  bodyColumn->addWidget(_description);

  // Made to order: title and explanation at the left, a small switch at the right.
  auto* madeToOrder = new QWidget();
  madeToOrder->setObjectName(QStringLiteral("made_to_order_field"));
  auto* madeRow = new QHBoxLayout(madeToOrder);
  madeRow->setContentsMargins(0, 0, 0, 0);
  auto* madeText = new QVBoxLayout();
  madeText->setSpacing(2);
  auto* madeTitle = new QLabel(QStringLiteral("Made to order"));
  QFont titleFont = madeTitle->font();
  titleFont.setPixelSize(14);
  titleFont.setWeight(QFont::DemiBold);
  madeTitle->setFont(titleFont);
  QPalette titlePalette = madeTitle->palette();
  titlePalette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextPrimary());
  madeTitle->setPalette(titlePalette);
  auto* madeNote =
      new QLabel(QStringLiteral("Made when somebody orders it, so Zelka will not watch its stock or suggest reordering it."));
  madeNote->setWordWrap(true);
  QFont noteFont = madeNote->font();
  noteFont.setPixelSize(12);
  madeNote->setFont(noteFont);
  QPalette notePalette = madeNote->palette();
  notePalette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  madeNote->setPalette(notePalette);
  madeText->addWidget(madeTitle);
  madeText->addWidget(madeNote);
  madeRow->addLayout(madeText, 1);
  _madeToOrderSwitch = new AppSwitch(false, [this](bool value) { _setMadeToOrder(value); }, primary);
  _madeToOrderSwitch->setObjectName(QStringLiteral("made_to_order_switch"));
  // The title is a separate label, so the switch needs the text as its own name for screen
  // readers.
  _madeToOrderSwitch->setAccessibleName(madeTitle->text());
  madeRow->addWidget(_madeToOrderSwitch, 0, Qt::AlignVCenter);
  bodyColumn->addWidget(madeToOrder);

  SectionCardOptions cardOptions;
  cardOptions.title = QStringLiteral("Basic Information");
  auto* card = new SectionCard(body, cardOptions);
  card->setObjectName(QStringLiteral("details_card"));
  card->setMaximumWidth(kDetailsFormMaxWidth);
  // The card has the only stretch factor and takes the width first; what exceeds its maximum goes
  // to the two sides and centres it. With 1400 px between the margins, the card gets 1100 and each
  // side 150.
  pageRow->addStretch(0);
  pageRow->addWidget(card, 1, Qt::AlignTop);
  pageRow->addStretch(0);
  scroll->setWidget(page);
  _form = scroll;
  return scroll;
}

// The picker with its 40 × 40 "+" beside it, aligned with the box under an empty label line.
QWidget* AddProductStepDetails::_pickerWithAdd(QWidget* picker, PrimaryButton* button) {
  auto* holder = new QWidget();
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(picker, 1, Qt::AlignTop);
  auto* side = new QVBoxLayout();
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(0);
  auto* emptyLabel = new FieldLabel(QStringLiteral(" "));
  side->addWidget(emptyLabel);
  side->addWidget(button);
  // Takes up the height the row has beyond label and button, so the button stays level with the
  // top of the box.
  side->addStretch(1);
  row->addLayout(side);
  return holder;
}

// Fetches both lists, then fills the form and reveals it. Whether or not the requests succeed, the
// step ends with the form visible and submit unlocked, so a failed lookup does not block the
// wizard.
QCoro::Task<void> AddProductStepDetails::_loadLookups() {
  QPointer<AddProductStepDetails> self{this};
  QPointer<QObject> context{this};
  QList<ProductCategoryOption> categories;
  QList<ProductBrandOption> brands;
  bool failed = false;
  // Both requests go out before either answer is awaited; each failure is caught on its own so
  // the other is still awaited.
  const auto settleCategories = [](AddProductController* ctrl, QPointer<QObject> ctx,
                                   QList<ProductCategoryOption>* into, bool* failedFlag) -> QCoro::Task<void> {
    // The error is logged and recorded in the flag rather than rethrown, so the awaiting code
    // below runs on to the second task.
    try {
      *into = co_await ctrl->storeCategories(ctx, QString());
    } catch (...) {
      qWarning().noquote() << "add product: categories lookup failed:" << errorText(std::current_exception());
      *failedFlag = true;
    }
  };
  const auto settleBrands = [](AddProductController* ctrl, QPointer<QObject> ctx, QList<ProductBrandOption>* into,
                               bool* failedFlag) -> QCoro::Task<void> {
    try {
      *into = co_await ctrl->brands(ctx, QString());
    } catch (...) {
      qWarning().noquote() << "add product: brands lookup failed:" << errorText(std::current_exception());
      *failedFlag = true;
    }
  };
  // The tasks write through pointers to locals of this coroutine. That holds because both are
  // awaited before it returns, so its frame outlives them.
  QCoro::Task<void> categoriesTask = settleCategories(_ctrl, context, &categories, &failed);
  QCoro::Task<void> brandsTask = settleBrands(_ctrl, context, &brands, &failed);
  co_await std::move(categoriesTask);
  co_await std::move(brandsTask);
  // The step may have been destroyed during the waits; from here on members are used, so this
  // check has to come first.
  if (!self) co_return;
  if (failed) {
    // The lists stay empty; the pickers can still search.
    _lookupsLoading = false;
    // Prefilling works without the lists, since it can build the category and brand options from
    // the product itself.
    _stack->setCurrentIndex(1);
    _prefillFromExisting();
    _emitSummary();
    co_return;
  }
  _categoryOptions = categories;
  _brandOptions = brands;
  _categoryPicker->setItems(_categoryOptions);
  _brandPicker->setItems(_brandOptions);
  // Has to follow the assignment of the lists, because the prefill searches them for the product's
  // category and brand.
  _prefillFromExisting();
  _lookupsLoading = false;
  _stack->setCurrentIndex(1);
  _emitSummary();
}

// Copies a given product into the fields, once: the flag keeps a later call from overwriting what
// the user typed. Without a product it does nothing, and the form starts blank.
void AddProductStepDetails::_prefillFromExisting() {
  if (_prefilled || !_product) return;
  const Product& product = *_product;
  _name->setText(product.name.value_or(QString()).trimmed());
  _code->setText(product.code.value_or(QString()).trimmed());
  _description->setText(product.description.value_or(QString()).trimmed());
  // Sends a summary while the picks below are still unset; _loadLookups sends another after the
  // prefill, and that one is complete.
  _setTags(product.tags.value_or(QStringList()));
  _setMadeToOrder(product.isMadeToOrder);

  // The product's own id wins, and the embedded location is asked only when that id is none. The
  // name can come only from the embedded location and may stay missing.
  Id shelfId = product.defaultStockLocationId;
  if (shelfId.isNone() && product.defaultStockLocation) shelfId = product.defaultStockLocation->id;
  if (!shelfId.isNone()) {
    ProductStockLocationOption shelf;
    shelf.id = shelfId;
    shelf.name = product.defaultStockLocation ? product.defaultStockLocation->name : std::nullopt;
    _shelf = shelf;
    _shelfPicker->setValue(_shelf);
  }

  Id categoryId = product.categoryId;
  if (categoryId.isNone() && product.category && product.category->id) categoryId = Id::ofInteger(*product.category->id);
  if (!categoryId.isNone()) {
    // A loaded option is preferred. If the list does not hold the id, because it failed to load or
    // lacks that category, an option is built from the product, so the pick is kept and the
    // required check passes.
    _category = detailsOptionWithId<ProductCategoryOption>(_categoryOptions, categoryId);
    if (!_category) {
      ProductCategoryOption embedded;
      embedded.id = categoryId;
      embedded.name = product.category ? detailsTrimmedOrNone(product.category->name) : std::nullopt;
      _category = embedded;
    }
    _categoryPicker->setValue(_category);
  }

  Id brandId = product.brandId;
  // Same order as for the category: with no brandId but an embedded brand whose id is 7, the pick
  // becomes the Id of 7.
  if (brandId.isNone() && product.brand && product.brand->id) brandId = Id::ofInteger(*product.brand->id);
  if (!brandId.isNone()) {
    _brand = detailsOptionWithId<ProductBrandOption>(_brandOptions, brandId);
    if (!_brand) {
      ProductBrandOption embedded;
      embedded.id = brandId;
      embedded.name = product.brand ? detailsTrimmedOrNone(product.brand->name) : std::nullopt;
      _brand = embedded;
    }
    _brandPicker->setValue(_brand);
  }
  _prefilled = true;
}

// Sends the whole state each time instead of a single change, so callers need not say what
// changed. Texts go out as typed, untrimmed, and a label without a pick keeps its default.
void AddProductStepDetails::_emitSummary() {
  if (!_model) return;
  ProductDetailsDraft draft;
  draft.name = _name->text();
  draft.code = _code->text();
  draft.description = _description->text();
  if (_category) draft.categoryLabel = _category->displayLabel();
  if (_brand) draft.brandLabel = _brand->displayLabel();
  if (_shelf) draft.shelfLabel = _shelf->displayLabel();
  draft.tags = _tags;
  _model->setDetails(std::move(draft));
}

// The one place that changes the category, used by the picker and by quick add. Clearing the error
// removes a "Category is required" left by an earlier submit.
void AddProductStepDetails::chooseCategory(const std::optional<ProductCategoryOption>& option) {
  _category = option;
  _categoryPicker->setValue(option);
  _categoryPicker->clearError();
  _emitSummary();
}

void AddProductStepDetails::chooseBrand(const std::optional<ProductBrandOption>& option) {
  _brand = option;
  _brandPicker->setValue(option);
  _brandPicker->clearError();
  _emitSummary();
}

// Unlike the category and the brand, the shelf is never required, so there is no error to clear.
void AddProductStepDetails::chooseShelf(const std::optional<ProductStockLocationOption>& option) {
  _shelf = option;
  _shelfPicker->setValue(option);
  _emitSummary();
}

// Serves the field's callback and the prefill. The prefill is why the tags are also written to the
// field.
void AddProductStepDetails::_setTags(const QStringList& tags) {
  _tags = tags;
  _tagsField->setTags(tags);
  _emitSummary();
}

// Called by the switch and by the prefill; the latter needs the value written back to the switch.
void AddProductStepDetails::_setMadeToOrder(bool value) {
  // The summary does not show the flag.
  _madeToOrder = value;
  _madeToOrderSwitch->setValue(value);
}

// Answers the picker's search. A failure is logged and becomes an empty result, so the picker does
// not have to handle exceptions. The keyword is taken by value because a reference could dangle
// during the wait.
QCoro::Task<QList<ProductCategoryOption>> AddProductStepDetails::_fetchCategories(QString keyword) {
  QPointer<AddProductStepDetails> self{this};
  const QString trimmed = keyword.trimmed();
  QList<ProductCategoryOption> found;
  try {
    found = co_await _ctrl->storeCategories(QPointer<QObject>(this), trimmed);
  } catch (...) {
    qWarning().noquote() << "add product: category search failed:" << errorText(std::current_exception());
    co_return {};
  }
  if (!self) co_return {};
  // Only an unfiltered answer replaces the kept list. Storing the hits for "tea" would leave
  // addCategory with just those to fall back on when its reload fails.
  if (trimmed.isEmpty()) _categoryOptions = found;
  co_return found;
}

QCoro::Task<QList<ProductBrandOption>> AddProductStepDetails::_fetchBrands(QString keyword) {
  QPointer<AddProductStepDetails> self{this};
  const QString trimmed = keyword.trimmed();
  QList<ProductBrandOption> found;
  try {
    found = co_await _ctrl->brands(QPointer<QObject>(this), trimmed);
  } catch (...) {
    qWarning().noquote() << "add product: brand search failed:" << errorText(std::current_exception());
    co_return {};
  }
  if (!self) co_return {};
  // As with categories, hits for a keyword are not kept as the full list.
  if (trimmed.isEmpty()) _brandOptions = found;
  co_return found;
}

// Needs no check that the step is still there: nothing of it is touched after the wait, and
// shelves are not kept in a member.
QCoro::Task<QList<ProductStockLocationOption>> AddProductStepDetails::_fetchShelves(QString keyword) {
  try {
    co_return co_await _ctrl->shelves(QPointer<QObject>(this), keyword.trimmed());
  } catch (...) {
    qWarning().noquote() << "add product: shelf search failed:" << errorText(std::current_exception());
    co_return {};
  }
}

// Runs the quick form, links the new category to the store if needed, reloads the list and selects
// the result. Failures after the creation are logged and passed over, so the new category is still
// selected.
QCoro::Task<void> AddProductStepDetails::addCategory() {
  QPointer<AddProductStepDetails> self{this};
  const std::optional<ProductCategoryOption> created = co_await AddCategoryQuickForm::show(this);
  if (!self || !created) co_return;
  // A store that keeps its own categories gets the new one linked to its storage first, so the
  // reload lists it.
  QList<ProductCategoryOption> storeCategories;
  try {
    // If this request fails, the list stays empty and the linking below is skipped.
    storeCategories = co_await _ctrl->storageCategories(QPointer<QObject>(this));
  } catch (...) {
    qWarning().noquote() << "add product: storage categories failed:" << errorText(std::current_exception());
  }
  if (!self) co_return;
  if (!storeCategories.isEmpty() && !created->id.isNone()) {
    try {
      (void)co_await _ctrl->linkCategoryToStore(QPointer<QObject>(this), created->id);
    } catch (...) {
      qWarning().noquote() << "add product: linking the category failed:" << errorText(std::current_exception());
    }
    if (!self) co_return;
  }
  // Starts from the present list, so a failed reload leaves the picker with what it had.
  QList<ProductCategoryOption> reloaded = _categoryOptions;
  try {
    reloaded = co_await _ctrl->storeCategories(QPointer<QObject>(this), QString());
  } catch (...) {
    qWarning().noquote() << "add product: categories reload failed:" << errorText(std::current_exception());
  }
  if (!self) co_return;
  _categoryOptions = reloaded;
  _categoryPicker->setItems(_categoryOptions);
  // Prefers the reloaded entry, which is the server's current form of it, and falls back on the
  // created option when the reload failed or did not list it.
  chooseCategory(detailsOptionWithId<ProductCategoryOption>(_categoryOptions, created->id).value_or(*created));
}

// Same course as addCategory without the storage link: create, reload, select.
QCoro::Task<void> AddProductStepDetails::addBrand() {
  QPointer<AddProductStepDetails> self{this};
  const std::optional<ProductBrandOption> created = co_await AddBrandQuickForm::show(this);
  if (!self || !created) co_return;
  QList<ProductBrandOption> reloaded = _brandOptions;
  try {
    reloaded = co_await _ctrl->brands(QPointer<QObject>(this), QString());
  } catch (...) {
    qWarning().noquote() << "add product: brands reload failed:" << errorText(std::current_exception());
  }
  if (!self) co_return;
  _brandOptions = reloaded;
  _brandPicker->setItems(_brandOptions);
  chooseBrand(detailsOptionWithId<ProductBrandOption>(_brandOptions, created->id).value_or(*created));
}

QCoro::Task<void> AddProductStepDetails::addShelf() {
  QPointer<AddProductStepDetails> self{this};
  const std::optional<ProductStockLocationOption> created = co_await AddShelfQuickForm::show(this);
  if (!self || !created) co_return;
  // No list is kept for shelves, so the created one is selected directly without a reload.
  chooseShelf(created);
}

// Gathers the fields that createProduct is not given. An update merges them into its body; a
// creation sends them in a second request. The made-to-order flag is always included, so the
// payload is never empty.
Json AddProductStepDetails::_optionalPayload(const QString& code) const {
  Json payload = Json::object();
  if (!code.isEmpty()) payload["code"] = code.toStdString();
  if (_shelf && !_shelf->id.isNone()) payload["default_stock_location_id"] = _shelf->id.toJson();
  if (!_tags.isEmpty()) {
    Json tags = Json::array();
    for (const QString& tag : _tags) tags.push_back(tag.toStdString());
    payload["tags"] = tags;
  }
  payload["is_made_to_order"] = _madeToOrder;
  return payload;
}

// Puts the chosen category and brand into a copy of the server's product, so the caller gets their
// names whatever the answer contained. An id that is not a whole number stays in categoryId or
// brandId, while the embedded object's id becomes none.
Product AddProductStepDetails::_withSelectedLookups(const Product& saved) const {
  Product product = saved;
  if (_category) {
    product.categoryId = _category->id;
    Category category;
    category.id = detailsWholeId(_category->id);
    category.name = _category->name;
    product.category = category;
  }
  if (_brand) {
    product.brandId = _brand->id;
    Brand brand;
    brand.id = detailsWholeId(_brand->id);
    brand.name = _brand->name;
    brand.isDeleted = false;
    product.brand = brand;
  }
  return product;
}

// Validates and saves the form. None means that the caller has no saved product to go on with:
// busy, still loading, invalid, refused or the step gone. An exception from the creation passes
// through to the caller once the flag is reset.
QCoro::Task<std::optional<Product>> AddProductStepDetails::submit() {
  // One save at a time, and none before the lookups are in.
  if (_saving || _lookupsLoading) co_return std::nullopt;
  // Runs the field validators first. The extra test of both picks protects _save, which
  // dereferences them unchecked.
  const bool valid = validateForm(_form);
  if (!valid || !_category || !_brand) co_return std::nullopt;
  // Set before the first wait, so a second click during the requests returns at the top instead of
  // creating another product.
  _saving = true;
  QPointer<AddProductStepDetails> self{this};
  std::optional<Product> result;
  try {
    result = co_await _save();
  } catch (...) {
    // The flag must be released on this path too, or no later submit would get past the first
    // check; the step may already be gone, though.
    if (self) _saving = false;
    throw;
  }
  if (!self) co_return std::nullopt;
  _saving = false;
  co_return result;
}

// The requests of one submit; the saving flag is the caller's.
QCoro::Task<std::optional<Product>> AddProductStepDetails::_save() {
  QPointer<AddProductStepDetails> self{this};
  QPointer<QObject> context{this};
  const QString code = _code->text().trimmed();
  // Built before any wait, so the second request of a creation carries the values as they were at
  // submit, even if the user edits the form meanwhile.
  const Json payload = _optionalPayload(code);
  // A product without an id cannot be patched, so it takes the creation path like no product at
  // all.
  const bool existing = _product && !_product->id.isNone();
  std::optional<Product> saved;
  if (existing) {
    Json body = Json::object();
    body["name"] = _name->text().trimmed().toStdString();
    body["category_id"] = _category->id.toJson();
    body["brand_id"] = _brand->id.toJson();
    // Sent even when empty, so that deleting the text of an existing product reaches the server.
    // The creation passes none for a blank description instead.
    body["description"] = _description->text().trimmed().toStdString();
    for (auto it = payload.begin(); it != payload.end(); ++it) body[it.key()] = it.value();
    try {
      saved = co_await _ctrl->patchProduct(context, _product->id, body);
    } catch (...) {
      // The server's message has shown; the wizard stays on the step.
      qWarning().noquote() << "add product: update failed:" << errorText(std::current_exception());
      co_return std::nullopt;
    }
    if (!self) co_return std::nullopt;
    // An update may succeed without returning a product; the one the step already holds then
    // stands for the result, so this is not reported as a failure.
    if (!saved) saved = _product;
  } else {
    // Every argument is a named value made before the wait: a temporary of a non-trivial type in
    // the awaited call is destroyed twice by this compiler (the description's text was freed
    // while still held, and the heap broke a moment later).
    const QString trimmed = _description->text().trimmed();
    const std::optional<QString> description = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    const QString name = _name->text();
    const Id brandId = _brand->id;
    const Id categoryId = _category->id;
    saved = co_await _ctrl->createProduct(context, brandId, categoryId, description, name);
    if (!self) co_return std::nullopt;
    // Without an id there is nothing to patch, and the code falls through to the error message at
    // the end.
    if (saved && !saved->id.isNone()) {
      // The fields the create does not take; a refusal leaves the created product standing.
      try {
        std::optional<Product> patched = co_await _ctrl->patchProduct(context, saved->id, payload);
        if (!self) co_return std::nullopt;
        // An empty answer to the second request keeps the product returned by the creation.
        if (patched) saved = patched;
      } catch (...) {
        qWarning().noquote() << "add product: follow-up update failed:" << errorText(std::current_exception());
        if (!self) co_return std::nullopt;
      }
    }
  }
  // Success needs a product with an id. A refused update has already returned above and does not
  // show the message below a second time.
  if (saved && !saved->id.isNone()) co_return _withSelectedLookups(*saved);
  Toaster::error(existing ? QStringLiteral("Failed to update product") : QStringLiteral("Failed to create product"));
  co_return std::nullopt;
}

}  // namespace tavoro
