/*
 * Creates a supply from one form that sits in either of two frames, a dialog or a full page.
 * `_lookups` is the shared state: the pickers, the quick adds and the submit all read or write it,
 * and `_showLookups` copies it into the pickers. The form loads its lists once the event loop
 * runs, and `_submit` validates, sends and reports back through two callbacks that the frame sets.
 * The form's coroutines hold a guarded pointer and test it after an await, since the frame can
 * close while a request is under way.
 */
#include "screens/admin/products/products_screen.h"
#include "screens/admin/supplies/add_supply/add_supply_form.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/supplies/add_supply/add_supply_quick_forms.h"
#include "screens/admin/supplies/supplies_util.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"
#include "widgets/shared/toaster.h"

namespace tavoro::supplies {

namespace {

// Nothing refers to this constant: constructing it during static initialisation is what ties the
// page name to its factory. The route is ignored because the page takes no parameters.
const PageRegistration kAddSupplyPage(QStringLiteral("AddSupplyScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new AddSupplyScreen(parent);
});

const QString kAddSupplyFailed = QStringLiteral("Failed to create supply");

// Call this only from inside a catch block; elsewhere `std::current_exception()` is null and there
// is no error to describe.
void addSupplyLog(const QString& what) {
  Debug::dLog(QStringLiteral("Add supply: ") + what + QStringLiteral(" — ") + errorText(std::current_exception()));
}

// The page's required pickers carry " *" in their label, and their message says so.
std::optional<QString> addSupplyPickerMessage(bool chosen, AddSupplyForm::Kind kind, const QString& label) {
  if (chosen) return std::nullopt;
  // For "Unit" the page says "Unit * is required" and the dialog "Unit is required".
  return label + (kind == AddSupplyForm::Kind::page ? QStringLiteral(" *") : QString()) + QStringLiteral(" is required");
}

}  // namespace

// ---- The form ---------------------------------------------------------------------------------

AddSupplyForm::AddSupplyForm(Kind kind, QWidget* parent) : QWidget(parent), _kind(kind) {
  setObjectName(QStringLiteral("add_supply_form"));
  const bool page = kind == Kind::page;
  const QColor primary = ColorsConfig::dynamicPrimary();

  _name = new FormInput(QStringLiteral("Name"));
  _name->setSemanticsIdentifier(QStringLiteral("supply_name_field"));
  _name->setHint(QStringLiteral("Supply name"));
  _name->setRequired(true);
  _name->setAutofocus(!page);
  _name->setValidator([](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
    return std::nullopt;
  });

  _description = new FormInput(QStringLiteral("Description"));
  _description->setSemanticsIdentifier(QStringLiteral("supply_description_field"));
  _description->setHint(QStringLiteral("Optional description"));
  _description->setMultiline(true);
  _description->setMaxLines(page ? 3 : 4);

  // For the lambdas that run after the constructor has returned; they find null here once the form
  // is destroyed.
  QPointer<AddSupplyForm> self(this);
  // A generic lambda, because the three pickers are different template instances without a common
  // type to name here.
  const auto setUp = [this, kind](auto* picker, const QString& label, const QString& hint, const QString& id) {
    picker->setSemanticsIdentifier(id);
    picker->setLabel(label);
    picker->setHint(hint);
    picker->setRequired(true);
    picker->setClearable(false);
    // The pickers start out loading; `_loadLookups` ends this through `_showLookups`, whether the
    // lists came or not.
    picker->setLoading(true);
    // `kind` and `label` are captured by value since the validator outlives this constructor.
    picker->setValidator([kind, label](const auto& value) { return addSupplyPickerMessage(value.has_value(), kind, label); });
  };

  _unitPicker = new FormSearchPickerField<UnitOption>();
  setUp(_unitPicker, QStringLiteral("Unit"), QStringLiteral("Select unit"), QStringLiteral("supply_unit_picker"));
  _unitPicker->setLabelOf(&supplyUnitLabel);
  // The choice is written to `_lookups` because `_submit` takes the id from there and not from the
  // picker. The picker then gets the same value, which keeps the two in step. Brand and category
  // work alike.
  _unitPicker->setOnChanged([this](const std::optional<UnitOption>& unit) {
    _lookups.unit = unit;
    _unitPicker->setValue(unit);
  });

  _brandPicker = new FormSearchPickerField<InventoryBrandOption>();
  setUp(_brandPicker, QStringLiteral("Brand"), QStringLiteral("Select brand"), QStringLiteral("supply_brand_picker"));
  _brandPicker->setLabelOf([](const InventoryBrandOption& o) { return o.displayLabel(); });
  _brandPicker->setOnChanged([this](const std::optional<InventoryBrandOption>& brand) {
    _lookups.brand = brand;
    _brandPicker->setValue(brand);
  });

  _categoryPicker = new FormSearchPickerField<InventoryCategoryOption>();
  setUp(_categoryPicker, QStringLiteral("Category"), QStringLiteral("Ingredients category"),
        QStringLiteral("supply_category_picker"));
  // The page shows the bare name, or an empty label when there is none; the dialog uses the
  // option's display label.
  if (page) _categoryPicker->setLabelOf([](const InventoryCategoryOption& o) { return o.name.value_or(QString()); });
  else _categoryPicker->setLabelOf([](const InventoryCategoryOption& o) { return o.displayLabel(); });
  _categoryPicker->setOnChanged([this](const std::optional<InventoryCategoryOption>& category) {
    _lookups.category = category;
    _categoryPicker->setValue(category);
  });

  if (page) {
    // Each list loads once when its picker opens and is filtered there.
    _unitPicker->setLoader([self]() -> QCoro::Task<QList<UnitOption>> {
      // The form serves as the request's context, and `data()` gives null once it is gone. The
      // empty query asks for the list without a filter.
      return SuppliesController::fetchUnits(QPointer<QObject>(self.data()), QString());
    });
    _brandPicker->setLoader([self]() -> QCoro::Task<QList<InventoryBrandOption>> {
      return SuppliesController::fetchBrands(QPointer<QObject>(self.data()), QString());
    });
    // Goes through the method and not straight to the controller, so the list also lands in
    // `_lookups.categories`.
    _categoryPicker->setLoader([this]() { return _fetchCategories(QString()); });
  } else {
    // In the dialog each search calls back with the typed text, and the methods behind it keep the
    // newest result in `_lookups`.
    _unitPicker->setFetch([this](QString query) { return _fetchUnits(std::move(query)); });
    _brandPicker->setFetch([this](QString query) { return _fetchBrands(std::move(query)); });
    _categoryPicker->setFetch([this](QString query) { return _fetchCategories(std::move(query)); });
  }

  // The action is a pointer to a member function, so one builder serves all three quick adds. The
  // click starts the coroutine detached, as a button callback cannot await it.
  const auto addButton = [this, primary](const QString& id, const QString& tip, QCoro::Task<void> (AddSupplyForm::*action)()) {
    auto* button = new PrimaryButton(QString(), [this, action] {
      runDetached((this->*action)(), QStringLiteral("a supply quick add"));
    });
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
  QWidget* unit = _pickerWithAdd(_unitPicker, addButton(QStringLiteral("add_unit_button"), QStringLiteral("Add unit"),
                                                         &AddSupplyForm::_addUnit));
  QWidget* brand = _pickerWithAdd(_brandPicker, addButton(QStringLiteral("add_brand_button"), QStringLiteral("Add brand"),
                                                           &AddSupplyForm::_addBrand));
  QWidget* category = _pickerWithAdd(
      _categoryPicker,
      addButton(QStringLiteral("add_category_button"), QStringLiteral("Add category"), &AddSupplyForm::_addCategory));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(page ? 16 : 12);
  // Name goes with unit and brand with category. The holders are collected in `_pairs` so that
  // `setSideBySide` can turn them later.
  for (const std::pair<QWidget*, QWidget*>& fields : {std::pair<QWidget*, QWidget*>{_name, unit}, {brand, category}}) {
    auto* pair = new QWidget();
    pair->setObjectName(QStringLiteral("add_supply_pair"));
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(fields.first, 1, Qt::AlignTop);
    row->addWidget(fields.second, 1, Qt::AlignTop);
    column->addWidget(pair);
    _pairs << pair;
  }
  column->addWidget(_description);
  // Gives the pairs their first direction and gap; the frame corrects both once it knows its
  // layout.
  setSideBySide(true);

  // The lookups start after the first frame, while the form is still there.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadLookups(), QStringLiteral("loading the supply lookups"));
  });
}

AddSupplyForm::~AddSupplyForm() = default;

// The picker with its 40 × 40 "+" beside it, lined up with the box under an empty label line.
QWidget* AddSupplyForm::_pickerWithAdd(QWidget* picker, PrimaryButton* button) {
  auto* holder = new QWidget();
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(picker, 1, Qt::AlignTop);
  auto* side = new QVBoxLayout();
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(0);
  // The single space gives this label a text line's height, which pushes the button down to the
  // level of the picker's box.
  side->addWidget(new FieldLabel(QStringLiteral(" ")));
  side->addWidget(button);
  // Takes up the spare height, so the button stays at the top when the picker grows taller.
  side->addStretch(1);
  row->addLayout(side);
  return holder;
}

void AddSupplyForm::setSideBySide(bool sideBySide) {
  // Side by side the gap is 16 for both kinds. Stacked it equals the column's own spacing, 16 on
  // the page and 12 in the dialog, so all the fields stand evenly apart.
  const int gap = sideBySide ? 16 : (_kind == Kind::page ? 16 : 12);
  for (QWidget* pair : _pairs) {
    // The cast holds because the constructor gives every widget in `_pairs` a `QBoxLayout`; a pair
    // added with another layout would break it.
    auto* row = static_cast<QBoxLayout*>(pair->layout());
    row->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    row->setSpacing(gap);
  }
}

// The pickers are handed their lists and values here, so a change to `_lookups` or `_loading` made
// in code shows only after this call.
void AddSupplyForm::_showLookups() {
  _unitPicker->setItems(_lookups.units);
  _unitPicker->setValue(_lookups.unit);
  _unitPicker->setLoading(_loading);
  _brandPicker->setItems(_lookups.brands);
  _brandPicker->setValue(_lookups.brand);
  _brandPicker->setLoading(_loading);
  _categoryPicker->setItems(_lookups.categories);
  _categoryPicker->setValue(_lookups.category);
  _categoryPicker->setLoading(_loading);
}

QCoro::Task<void> AddSupplyForm::_loadLookups() {
  QPointer<AddSupplyForm> self{this};
  std::optional<AddSupplyLookups> loaded;
  try {
    loaded = co_await loadAddSupplyLookups(QPointer<QObject>(this), _kind == Kind::dialog);
  } catch (const ApiException& failure) {
    // The failed request has shown its toast (a missing store has none: it says so here); the
    // pickers stay empty and load by themselves.
    addSupplyLog(QStringLiteral("lookups failed"));
    if (SuppliesController::isNoStoreFailure(failure)) Toaster::error(failure.message());
  } catch (...) {
    addSupplyLog(QStringLiteral("lookups failed"));
  }
  // Neither catch block touches a member, so this one test covers success and failure alike.
  if (!self) co_return;
  // `loaded` is still none after either catch block; that is how a failure is told from lists that
  // are merely empty.
  if (loaded) {
    _lookups = std::move(*loaded);
  } else {
    // The lists did not load: each empty picker says so in place of its hint, rather than reading
    // as a store without units, brands or categories.
    _unitPicker->setHint(QStringLiteral("Failed to load units"));
    _brandPicker->setHint(QStringLiteral("Failed to load brands"));
    _categoryPicker->setHint(QStringLiteral("Failed to load categories"));
  }
  // Cleared after a failure too, otherwise the pickers would stay in their loading state.
  _loading = false;
  _showLookups();
}

QCoro::Task<QList<InventoryCategoryOption>> AddSupplyForm::_fetchCategories(QString) {
  QPointer<AddSupplyForm> self{this};
  // Each search takes the next number, and only the newest may store its list. If search 2 answers
  // before search 1, the late answer of 1 still goes back to its caller but does not replace the
  // list of 2.
  const int search = ++_categorySearch;
  // The store's whole list whatever is typed.
  QList<InventoryCategoryOption> found = co_await SuppliesController::fetchCategories(QPointer<QObject>(this));
  // `self` comes first because reading `_categorySearch` needs a living form.
  if (self && search == _categorySearch) _lookups.categories = found;
  co_return found;
}

QCoro::Task<QList<InventoryBrandOption>> AddSupplyForm::_fetchBrands(QString query) {
  QPointer<AddSupplyForm> self{this};
  // Brands count separately from categories and units, so a search in one picker does not outdate
  // one in another.
  const int search = ++_brandSearch;
  QList<InventoryBrandOption> found = co_await SuppliesController::fetchBrands(QPointer<QObject>(this), query);
  if (self && search == _brandSearch) _lookups.brands = found;
  co_return found;
}

QCoro::Task<QList<UnitOption>> AddSupplyForm::_fetchUnits(QString query) {
  QPointer<AddSupplyForm> self{this};
  const int search = ++_unitSearch;
  QList<UnitOption> found = co_await SuppliesController::fetchUnits(QPointer<QObject>(this), query);
  if (self && search == _unitSearch) _lookups.units = found;
  co_return found;
}

QCoro::Task<void> AddSupplyForm::_addCategory() {
  QPointer<AddSupplyForm> self{this};
  const std::optional<InventoryCategoryOption> created = co_await AddSupplyCategoryQuickForm::show(this);
  // A quick form closed without a record leaves the lists and the current choice as they were.
  if (!self || !created) co_return;
  // The new category is added to the list and chosen at once, without loading the list again; the
  // next submit sends its id. `_addBrand` and `_addUnit` follow the same steps.
  _lookups.categories.append(*created);
  _lookups.category = created;
  _showLookups();
}

QCoro::Task<void> AddSupplyForm::_addBrand() {
  QPointer<AddSupplyForm> self{this};
  const std::optional<InventoryBrandOption> created = co_await AddSupplyBrandQuickForm::show(this);
  if (!self || !created) co_return;
  _lookups.brands.append(*created);
  _lookups.brand = created;
  _showLookups();
}

QCoro::Task<void> AddSupplyForm::_addUnit() {
  QPointer<AddSupplyForm> self{this};
  const std::optional<UnitOption> created = co_await AddSupplyUnitQuickForm::show(this);
  if (!self || !created) co_return;
  _lookups.units.append(*created);
  _lookups.unit = created;
  _showLookups();
}

// The flag changes before the callback runs, so a frame that reacts already finds the form in its
// new state. The callback may be unset.
void AddSupplyForm::_setSaving(bool saving) {
  _saving = saving;
  if (_onSavingChanged) _onSavingChanged(saving);
}

QCoro::Task<void> AddSupplyForm::_submit() {
  QPointer<AddSupplyForm> self{this};
  // A second submit during a request ends here, whichever button or key started it.
  if (_saving) co_return;
  if (!validateForm(this)) {
    // The messages just shown can change the form's height. Without an overlay route around the
    // form there is nothing to lay out.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  _setSaving(true);
  // Two flags for three outcomes: created, failed with an exception, or neither when the call
  // simply answers false. Only an exception brings the toast below.
  bool created = false;
  bool failed = false;
  try {
    // The texts and ids are read before the call suspends. A missing choice would go out as a
    // default `Id`, though the pickers' validators stop that case earlier.
    created = co_await SuppliesController::createSupply(
        QPointer<QObject>(this), _name->text(), _description->text(), _lookups.category ? _lookups.category->id : Id(),
        _lookups.brand ? _lookups.brand->id : Id(), _lookups.unit ? _lookups.unit->id : Id());
  } catch (...) {
    failed = true;
    addSupplyLog(QStringLiteral("not created"));
  }
  if (!self) co_return;
  if (created) {
    // Stays busy while the frame closes: the supply is not sent twice.
    if (_onCreated) _onCreated();
    co_return;
  }
  // False (no store, or the session expired): the form stays open without a word of its own.
  if (failed) Toaster::error(kAddSupplyFailed);
  // Reached only when no supply was created; it frees the buttons for another try with the entries
  // kept.
  _setSaving(false);
}

// ---- The dialog -------------------------------------------------------------------------------

namespace {

ResponsiveFormModalScaffoldOptions addSupplyDialogOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::addCircle;
  options.title = QStringLiteral("Add Supply");
  options.submitLabel = QStringLiteral("Save Supply");
  options.cancelLabel = QStringLiteral("Cancel");
  options.contentPadding = QMargins(20, 16, 20, 20);
  options.scrollable = true;
  return options;
}

}  // namespace

AddSupplyDialog::AddSupplyDialog(QWidget* parent) : ResponsiveFormModalScaffold(addSupplyDialogOptions(), parent) {
  setObjectName(QStringLiteral("add_supply_dialog"));
  _form = new AddSupplyForm(AddSupplyForm::Kind::dialog);
  setChild(_form);
  setOnSubmit([this] { runDetached(_form->_submit(), QStringLiteral("saving a supply")); });
  _form->setOnSavingChanged([this](bool saving) { setBusy(saving); });
  // Closing with true is what `show` answers to its caller after a save; a dialog closed without a
  // result answers none.
  _form->setOnCreated([this] { closeRouteOf(this, true); });
}

QCoro::Task<std::optional<bool>> AddSupplyDialog::show(QWidget* context) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = 640;
  return ResponsiveFormModal::show<bool>(context, [] { return new AddSupplyDialog(); }, options);
}

bool AddSupplyDialog::event(QEvent* event) {
  const bool handled = ResponsiveFormModalScaffold::event(event);
  if (_form && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
    // Read again at each show and resize, because the modal can be a dialog at one size and a full
    // page at another.
    const bool dialog = presentation() == ResponsiveFormModalPresentation::dialog;
    _form->setSideBySide(dialog);
    // Four lines in the dialog and six as a full page, in place of the limit set by the form's
    // constructor.
    _form->descriptionField()->setMaxLines(dialog ? 4 : 6);
  }
  if (_form && event->type() == QEvent::Show && !_focused) {
    // Only the first show moves the focus; a later one leaves it where the user put it.
    _focused = true;
    // After the route has placed itself and taken the focus for its frame.
    QPointer<FormInput> name = _form->nameField();
    QTimer::singleShot(0, this, [name] {
      if (name) name->editor()->setFocus(Qt::OtherFocusReason);
    });
  }
  return handled;
}

// ---- The page ---------------------------------------------------------------------------------

AddSupplyScreen::AddSupplyScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("add_supply_screen"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  AuthState* auth = Locator::instance().find<AuthState>();

  _form = new AddSupplyForm(AddSupplyForm::Kind::page);
  _form->setOnSavingChanged([this](bool saving) { _showSaving(saving); });
  // Captures nothing, so it does not depend on the page while the navigation takes it down. The
  // value true goes back to whoever opened the page.
  _form->setOnCreated([] {
    if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant(true));
  });
  // The app bar action and the bottom button share this one handler, so both follow the same path
  // through `_submit`.
  const auto submit = [this] { runDetached(_form->_submit(), QStringLiteral("saving a supply")); };

  auto* back = new AppBackButton({}, primary);
  _appBarSubmit = AppBarPrimaryAction::submit(submit, false);
  _appBarSubmit->setObjectName(QStringLiteral("supply_submit_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(QStringLiteral("Add Supply")), 1);
  auto* bar = new AppBar(titleRow, {_appBarSubmit, zelka}, primary);
  bar->setObjectName(QStringLiteral("add_supply_app_bar"));

  auto* cardBody = new QWidget();
  auto* cardColumn = new QVBoxLayout(cardBody);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->addWidget(_form);
  auto* card = new DetailsSurfaceCard(cardBody);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("add_supply_scroll"));
  // Lets the body follow the viewport's width; without it the card would keep its own size.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* scrollBody = new QWidget();
  auto* scrollColumn = new QVBoxLayout(scrollBody);
  scrollColumn->setContentsMargins(16, 16, 16, 16);
  scrollColumn->addWidget(card);
  // Keeps the card at the top when the page is taller than the form.
  scrollColumn->addStretch(1);
  scroll->setWidget(scrollBody);

  _bottomSubmit = new PrimaryButton(QStringLiteral("Save Supply"), submit);
  kit::setDefaultAction(_bottomSubmit);
  _bottomSubmit->setObjectName(QStringLiteral("form_submit"));
  _bottomBar = safeBottomButtonBar(_bottomSubmit);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_bottomBar);
  // A first arrangement; the show and resize handlers repeat it because the chrome can differ once
  // the page sits in its window.
  _syncLayout();
}

QWidget* AddSupplyScreen::submitAction() const {
  // `isVisibleTo` asks whether the action would show if the page did, so the answer is right even
  // before the page is on screen.
  return _appBarSubmit->isVisibleTo(this) ? static_cast<QWidget*>(_appBarSubmit) : _bottomSubmit;
}

// The app bar action and the bottom bar are switched in opposite ways, which leaves exactly one
// way to submit in either layout.
void AddSupplyScreen::_syncLayout() {
  const bool desktop = kit::hasDesktopChrome(this);
  _appBarSubmit->setVisible(desktop);
  _bottomBar->setVisible(!desktop);
  _form->setSideBySide(desktop);
}

// Both buttons are updated although one is hidden: a resize during a save can swap them, and the
// other must be busy too.
void AddSupplyScreen::_showSaving(bool saving) {
  _appBarSubmit->setLoading(saving);
  _appBarSubmit->setEnabled(!saving);
  _bottomSubmit->setLoading(saving);
  _bottomSubmit->setEnabled(!saving);
}

void AddSupplyScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _syncLayout();
}

void AddSupplyScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _syncLayout();
}

}  // namespace tavoro::supplies
