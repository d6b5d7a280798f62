/*
 * Builds the desktop tables of the product set-up records, one per kind, from the lists held by
 * ProductSetupController. SetupDesktopTableBase owns what the kinds share: the filter values, the
 * search delay, the add button and the merging of rebuilds. The SetupDesktopTable template
 * supplies the typed parts, namely the columns, row actions, loads and dialogs. User input goes to
 * the controller as a detached task; its listChanged signal then queues a rebuild, which hands the
 * table a fresh set of props. The status filter decides between active and archived mode, and so
 * the columns, the actions and the add button. Since tasks can outlive the widget, coroutines
 * check it again after waiting.
 */
#include "screens/admin/settings/product_setup/widgets/setup_desktop_tables.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/setup_form_launcher.h"
#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"
#include "screens/admin/settings/product_setup/widgets/setup_phone_lists.h"
#include "screens/admin/settings/settings_models.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <type_traits>

namespace tavoro {

namespace {

const QString kSetupStatusKey = QStringLiteral("status");
const QString kSetupActive = QStringLiteral("Active");
const QString kSetupArchived = QStringLiteral("Archived");
const QString kSetupDash = QStringLiteral("\u2014");

// The starting filter, which is also what clearing the filters and returnToActive go back to.
AppFilterValues setupActiveFilterValues() { return AppFilterValues{{kSetupStatusKey, kSetupActive}}; }

AppFilterField setupStatusFilterField() {
  AppFilterField field;
  field.key = kSetupStatusKey;
  field.label = QStringLiteral("Status");
  field.type = AppFilterFieldType::select;
  field.options = {kSetupActive, kSetupArchived};
  field.allLabel = QStringLiteral("All");
  field.anyDateLabel = QStringLiteral("Any date");
  field.showSearch = false;
  return field;
}

// Blank text counts as absent: "  " gives nullopt, so a name cell gets no second line instead of
// an empty one.
std::optional<QString> setupTrimmedOrNone(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// The isDefault member is read only for the two kinds named here. if constexpr drops that branch
// for the others, so they compile without such a member.
template <class T>
bool setupRecordIsDefault(const T& record) {
  if constexpr (std::is_same_v<T, Unit> || std::is_same_v<T, VariantType>) return record.isDefault;
  else return false;
}

// Same pattern as setupRecordIsDefault: false for kinds other than UnitConversion, which lets
// rowActions ask one question for all of them.
template <class T>
bool setupRecordAppliedToAll(const T& record) {
  if constexpr (std::is_same_v<T, UnitConversion>) return record.appliedToAll;
  else return false;
}

template <class T>
AppDataTableColumn<T> setupColumn(QString label, std::function<DatatableCell(const T&)> cell, double width,
                                  std::optional<QString> sortKey = std::nullopt) {
  AppDataTableColumn<T> column;
  column.label = std::move(label);
  column.cellBuilder = std::move(cell);
  column.width = width;
  column.sortKey = std::move(sortKey);
  return column;
}

DatatableCell setupOneLine(const std::optional<QString>& text) {
  return DatatableCell::twoLine(setupTrimmedOr(text, kSetupDash), std::nullopt, 1, 1, false, 400);
}

std::optional<QString> setupDefaultLine(bool isDefault) {
  if (!isDefault) return std::nullopt;
  return QStringLiteral("Default");
}

}  // namespace

// The columns of the kind come first, then the status and the row actions that all kinds share.
// The cell builders run after this function has returned, so they capture copies of the texts they
// need, not references to locals.
template <class T>
QList<AppDataTableColumn<T>> setupDesktopColumns(std::function<QList<DatatableRowAction>(const T&)> actions,
                                                 bool archived) {
  const SetupKindTexts& texts = setupKindTexts(ProductSetupKindOf<T>::kind);
  QList<AppDataTableColumn<T>> columns;
  if constexpr (std::is_same_v<T, Brand>) {
    columns << setupColumn<T>(QStringLiteral("Name"), [unnamed = texts.unnamed](const Brand& b) {
      return DatatableCell::name(setupTrimmedOr(b.name, unnamed), setupTrimmedOrNone(b.tagline));
    }, 280, QStringLiteral("name"));
  } else if constexpr (std::is_same_v<T, Category>) {
    columns << setupColumn<T>(QStringLiteral("Name"), [unnamed = texts.unnamed](const Category& c) {
      return DatatableCell::name(setupTrimmedOr(c.name, unnamed));
    }, 280, QStringLiteral("name"));
  } else if constexpr (std::is_same_v<T, Unit>) {
    columns << setupColumn<T>(QStringLiteral("Name"), [unnamed = texts.unnamed](const Unit& u) {
      return DatatableCell::name(setupTrimmedOr(u.name, unnamed), setupDefaultLine(u.isDefault));
    }, 220, QStringLiteral("name"));
    columns << setupColumn<T>(QStringLiteral("Abbreviation"), [](const Unit& u) { return setupOneLine(u.abbreviation); },
                              140, QStringLiteral("abbreviation"));
  } else if constexpr (std::is_same_v<T, VariantType>) {
    columns << setupColumn<T>(QStringLiteral("Name"), [unnamed = texts.unnamed](const VariantType& v) {
      return DatatableCell::name(setupTrimmedOr(v.name, unnamed), setupDefaultLine(v.isDefault));
    }, 200, QStringLiteral("name"));
    columns << setupColumn<T>(QStringLiteral("Default Value"),
                              [](const VariantType& v) { return setupOneLine(v.defaultValue); }, 160);
    columns << setupColumn<T>(QStringLiteral("Description"),
                              [](const VariantType& v) { return setupOneLine(v.description); }, 240);
  } else {
    // The last branch serves UnitConversion; a further record type without a branch of its own
    // would end up here and fail to compile, because the cell builders take a UnitConversion.
    columns << setupColumn<T>(QStringLiteral("Conversion"), [](const UnitConversion& c) {
      return DatatableCell::name(setupConversionLabel(c), setupConversionUnitsLine(c));
    }, 240);
    columns << setupColumn<T>(QStringLiteral("Applied"), [](const UnitConversion& c) {
      return DatatableCell::statusPill(c.appliedToAll ? QStringLiteral("All Variants") : QStringLiteral("Not applied"));
    }, 140);
  }
  // The label comes from the table's mode, not from the record, so every row shows the same
  // status. That holds only while the list contains records of that one mode.
  const QString status = SettingsArchiveStatusInfo::fromArchived(archived).label;
  columns << setupColumn<T>(QStringLiteral("Status"), [status](const T&) { return DatatableCell::statusPill(status); },
                            120, QStringLiteral("status"));
  AppDataTableColumn<T> last = setupColumn<T>(QString(), [actions](const T& record) {
    // An empty actions function is allowed and gives rows without actions.
    return DatatableCell::rowActions(actions ? actions(record) : QList<DatatableRowAction>{});
  }, 56);
  last.alignRight = true;
  columns << last;
  return columns;
}

// ---------------------------------------------------------------------------------------------
// Shared by the kinds

SetupDesktopTableBase::SetupDesktopTableBase(ProductSetupController* controller, ProductSetupKind kind, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _kind(kind), _filterValues(setupActiveFilterValues()) {
  _table = new AppDataTable(this);
  _table->setObjectName(QStringLiteral("setup_desktop_table"));
  _table->setTitle(setupKindTexts(kind).tabLabel);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->addWidget(_table);
  _searchTimer = new QTimer(this);
  _searchTimer->setSingleShot(true);
  // The text to search travels as a property of the timer. Each keystroke overwrites it and
  // restarts the timer, so only the last text typed within the delay is searched.
  connect(_searchTimer, &QTimer::timeout, this, [this] { searchNow(_searchTimer->property("text").toString()); });
  if (_ctrl) {
    connect(_ctrl, &ProductSetupController::listChanged, this, [this](ProductSetupKind changed) {
      // The controller reports changes for every kind through one signal, so changes to other
      // kinds are skipped here.
      if (changed == _kind) scheduleRebuild();
    });
  }
}

bool SetupDesktopTableBase::isArchived() const { return ProductSetupController::showArchivedFor(_filterValues.toJson()); }

// Unlike applyFilters this starts no load: the table is redrawn from whatever the controller's
// list holds. Nothing happens when the filter is already at its default.
void SetupDesktopTableBase::returnToActive() {
  if (_filterValues == setupActiveFilterValues()) return;
  _filterValues = setupActiveFilterValues();
  rebuild();
}

void SetupDesktopTableBase::applyFilters(const AppFilterValues& values) {
  // The values are stored first because both rebuild and isArchived read them. Rebuilding before
  // the load switches the columns and the toolbar at once, without waiting for the records.
  _filterValues = values;
  rebuild();
  runLoad(isArchived());
}

// Merges several requests into one: three listChanged signals in a row queue a single rebuild.
// Queuing also means the table is not rebuilt in the middle of one of its own callbacks, such as
// onSearchChanged.
void SetupDesktopTableBase::scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void SetupDesktopTableBase::searchNow(const QString& text) { runSearch(text.trimmed()); }

// Creates the button on first use and returns the same one on later rebuilds. It has no parent
// here; the toolbar takes it over through toolbarActions and deletes it once it is no longer
// listed.
PrimaryButton* SetupDesktopTableBase::toolbarAddButton() {
  if (!_addButton) {
    _addButton = new PrimaryButton(setupKindTexts(_kind).tableAddLabel, [this] { openAdd(); });
    _addButton->setObjectName(QStringLiteral("setup_table_add_button"));
    _addButton->setLeadingIcon(AppIcon::add);
    _addButton->setButtonHeight(40);
    _addButton->setBorderRadius(14);
  }
  return _addButton;
}

// Fills the props that do not depend on the record type beyond the template argument. Called from
// each rebuild, so the values are snapshots: a change to the filter or the search text shows only
// after another rebuild.
template <class T>
void SetupDesktopTableBase::fillCommonProps(AppDataTableProps<T>& props) {
  const SetupKindTexts& texts = setupKindTexts(_kind);
  const bool archived = isArchived();
  props.searchHint = texts.tableSearchHint;
  // Read from the input itself, which is why onSearchChanged and onSearchCleared schedule a
  // rebuild: this flag would otherwise stay as it was.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.showSearch = true;
  props.showFooter = true;
  props.searchDebounce = Milliseconds(400);
  props.onSearchChanged = [this](const QString& text) {
    scheduleRebuild();
    _searchTimer->setProperty("text", text);
    _searchTimer->start(timings().setupDesktopSearchDebounce);
  };
  // Submitting searches at once, so the waiting timer is stopped; it would otherwise run the same
  // search a second time.
  props.onSearchSubmitted = [this](const QString& text) {
    _searchTimer->stop();
    searchNow(text);
  };
  props.onSearchCleared = [this] {
    _searchTimer->stop();
    _table->searchInput()->clear();
    searchNow(QString());
    scheduleRebuild();
  };
  props.filterFields = {setupStatusFilterField()};
  props.filterValues = _filterValues;
  props.onFilterValuesChanged = [this](const AppFilterValues& values) { applyFilters(values); };
  // Clearing means back to Active, not to All, and it also loads the list again.
  props.onClearFilters = [this] { applyFilters(setupActiveFilterValues()); };
  // Records are added in active mode only. Forgetting the pointer matters because the toolbar
  // deletes the button; a later return to active mode then creates a new one instead of reusing a
  // dead one.
  if (archived) {
    // The toolbar lets go of (and deletes) an action it is no longer given.
    _addButton = nullptr;
  } else {
    props.toolbarActions = {toolbarAddButton()};
  }
  props.emptyText = archived ? texts.archivedEmptyText : texts.emptyText;
}

// ---------------------------------------------------------------------------------------------
// One kind

template <class T>
SetupDesktopTable<T>::SetupDesktopTable(ProductSetupController* controller, QWidget* parent)
    : SetupDesktopTableBase(controller, ProductSetupKindOf<T>::kind, parent) {
  // Indexed by the numeric value of the kind, so the names must stay in the order of the
  // ProductSetupKind enumerators; reordering or extending the enum means changing this array too.
  static const char* const names[] = {"brands_tab_desktop", "categories_tab_desktop", "variant_types_tab_desktop",
                                      "units_tab_desktop", "unit_conversions_tab_desktop"};
  setObjectName(QString::fromLatin1(names[static_cast<int>(ProductSetupKindOf<T>::kind)]));
  rebuild();
}

// Makes the complete props anew from the controller's list and the current mode and hands them to
// the table. It changes no records and starts no load by itself; the loads happen in the callbacks
// it installs.
template <class T>
void SetupDesktopTable<T>::rebuild() {
  // Reset first, so a change that arrives from here on can queue another rebuild, even when the
  // missing controller ends this one early.
  _rebuildQueued = false;
  if (!_ctrl) return;
  SetupPaginatedList<T>& list = _ctrl->template listOf<T>();
  QPointer<SetupDesktopTable<T>> self(this);
  AppDataTableProps<T> props;
  props.columns = setupDesktopColumns<T>(
      [self](const T& record) { return self ? self->rowActions(record) : QList<DatatableRowAction>{}; }, isArchived());
  fillDatatableListProps(props, list);
  // The status cells and the row actions follow the archived mode.
  props.cellContext = isArchived() ? QStringLiteral("archived") : QStringLiteral("active");
  fillCommonProps(props);
  // The callbacks below keep guarded pointers and look the list up again when they run. Capturing
  // the list reference from above would leave it dangling if the controller were deleted first.
  const QPointer<QObject> context(this);
  QPointer<ProductSetupController> ctrl = _ctrl;
  props.onLoadMore = [ctrl, context] {
    if (ctrl) runDetached(ctrl->template listOf<T>().loadMore(context), QStringLiteral("loading more set-up records"));
  };
  props.onLimitChanged = [ctrl, context](qint64 limit) {
    if (ctrl) runDetached(ctrl->template listOf<T>().changeLimit(context, limit), QStringLiteral("changing the set-up page size"));
  };
  props.onPageChanged = [ctrl, context](qint64 page) {
    if (ctrl) runDetached(ctrl->template listOf<T>().goToPage(context, page), QStringLiteral("paging the set-up records"));
  };
  // A failed load shows in place of the empty text; "Retry" asks for page 1 of the same list again.
  props.onRetry = [ctrl, context] {
    if (ctrl) runDetached(ctrl->template listOf<T>().reload(context), QStringLiteral("reloading set-up records"));
  };
  props.onSort = [ctrl, context](const QString& key, bool ascending) {
    if (ctrl) runDetached(ctrl->template listOf<T>().applySort(context, key, ascending), QStringLiteral("sorting the set-up records"));
  };
  _table->build(props);
}

// Which actions a row offers depends on the kind, the mode and the record's default and applied
// flags. Each action only starts a coroutine, and the dialogs and controller calls happen there.
template <class T>
QList<DatatableRowAction> SetupDesktopTable<T>::rowActions(const T& record) {
  QPointer<SetupDesktopTable<T>> self(this);
  // The actions can be tapped long after the table's own record has been replaced, so they hold a
  // copy. All actions of a row share this one.
  const auto row = std::make_shared<const T>(record);
  QList<DatatableRowAction> actions;
  for (const SetupRowAction kind :
       setupRowActions(_kind, isArchived(), setupRecordIsDefault(record), setupRecordAppliedToAll(record))) {
    DatatableRowAction action;
    action.label = setupRowActionLabel(kind);
    action.tone = setupRowActionIsDanger(kind) ? DatatableRowActionTone::danger : DatatableRowActionTone::normal;
    action.onTap = [self, row, kind] {
      if (!self) return;
      // This lambda is an ordinary function, not a coroutine: it returns the task made by the
      // chosen method and ends before the reference captures could dangle. The methods take the
      // record by value, so a suspended task owns its data.
      QCoro::Task<void> task = [&]() -> QCoro::Task<void> {
        switch (kind) {
          case SetupRowAction::edit: return self->_openForm(*row);
          case SetupRowAction::setDefault: return self->_setAsDefault(*row);
          case SetupRowAction::applyToAll: return self->_confirmApplyToAll(*row);
          case SetupRowAction::removeFromAll: return self->_confirmRemoveFromAll(*row);
          case SetupRowAction::remove: return self->_confirmDelete(*row);
          case SetupRowAction::restore: return self->_confirmRestore(*row);
          // Leaves the switch for the return below it, so every path of the lambda returns a task.
          case SetupRowAction::permanentDelete: break;
        }
        return self->_confirmPermanentDelete(*row);
      }();
      runDetached(std::move(task), QStringLiteral("a set-up row action"));
    };
    actions << action;
  }
  return actions;
}

template <class T>
void SetupDesktopTable<T>::runSearch(const QString& trimmed) {
  if (_ctrl) runDetached(_ctrl->template search<T>(QPointer<QObject>(this), trimmed), QStringLiteral("searching set-up records"));
}

template <class T>
void SetupDesktopTable<T>::runLoad(bool archived) {
  if (_ctrl) runDetached(_ctrl->template load<T>(QPointer<QObject>(this), archived), QStringLiteral("loading set-up records"));
}

template <class T>
void SetupDesktopTable<T>::openAdd() {
  runDetached(_openForm(std::nullopt), QStringLiteral("adding a set-up record"));
}

// Without an initial record the form adds a new one; with one it edits that record. The argument
// is taken by value because the caller's record may be gone while the form is open.
template <class T>
QCoro::Task<void> SetupDesktopTable<T>::_openForm(std::optional<T> initial) {
  QPointer<SetupDesktopTable<T>> self{this};
  QPointer<ProductSetupController> ctrl = _ctrl;
  if (!ctrl) co_return;
  if constexpr (std::is_same_v<T, UnitConversion>) {
    // The conversion form picks among the company's units: load them first when none are held.
    if (ctrl->unitsList().items().isEmpty()) {
      co_await ctrl->loadUnits(QPointer<QObject>(this));
      if (!self || !ctrl) co_return;
    }
  }
  (void)co_await setupShowForm<T>(this, ctrl, std::move(initial));
}

// Asks first, then archives the record; removal for good goes through _confirmPermanentDelete. The
// name is put in the question so the user can see which row was meant.
template <class T>
QCoro::Task<void> SetupDesktopTable<T>::_confirmDelete(T record) {
  QPointer<SetupDesktopTable<T>> self{this};
  const std::optional<bool> answer = co_await showWarningDialog(
      this, setupKindTexts(_kind).deleteTitle,
      QStringLiteral("Are you sure you want to delete \"") + setupDialogName(record) +
          QStringLiteral("\"? This action cannot be undone."));
  // self is tested first because _ctrl is a member and must not be read once the widget is gone.
  // Only an explicit true goes on; a dialog closed without an answer counts as no.
  if (!self || answer != std::optional<bool>(true) || !_ctrl) co_return;
  (void)co_await _ctrl->template archive<T>(QPointer<QObject>(this), productSetupIdText(record));
}

template <class T>
QCoro::Task<void> SetupDesktopTable<T>::_confirmRestore(T record) {
  QPointer<SetupDesktopTable<T>> self{this};
  const std::optional<bool> answer = co_await showWarningDialog(
      this, setupKindTexts(_kind).restoreTitle, QStringLiteral("Restore \"") + setupDialogName(record) + QStringLiteral("\"?"));
  // The same guard as for deleting, in the same order: widget, answer, controller.
  if (!self || answer != std::optional<bool>(true) || !_ctrl) co_return;
  (void)co_await _ctrl->template restore<T>(QPointer<QObject>(this), productSetupIdText(record));
}

template <class T>
QCoro::Task<void> SetupDesktopTable<T>::_confirmPermanentDelete(T record) {
  QPointer<SetupDesktopTable<T>> self{this};
  // Uses its own confirmation, given the kind's word and the record's name, which answers with a
  // plain bool, so there is no missing answer to handle.
  const bool confirmed = co_await setupConfirmPermanentDelete(this, setupKindTexts(_kind).kindWord, setupDialogName(record));
  if (!self || !confirmed || !_ctrl) co_return;
  (void)co_await _ctrl->template permanentlyDelete<T>(QPointer<QObject>(this), productSetupIdText(record));
}

// Takes effect for variant types only and asks no question first; for the other kinds the task
// ends without doing anything.
template <class T>
QCoro::Task<void> SetupDesktopTable<T>::_setAsDefault(T record) {
  QPointer<SetupDesktopTable<T>> self{this};
  if constexpr (std::is_same_v<T, VariantType>) {
    if (_ctrl) (void)co_await _ctrl->setVariantTypeAsDefault(QPointer<QObject>(this), productSetupIdText(record));
  }
  // Needed for the kinds whose branch above is dropped: without a co_ keyword left in the body the
  // function would not be a coroutine and would end without returning a task.
  co_return;
}

// Does its work for unit conversions only, after a yes. The other kinds compile to an empty task,
// which lets rowActions name this method for every kind.
template <class T>
QCoro::Task<void> SetupDesktopTable<T>::_confirmApplyToAll(T record) {
  QPointer<SetupDesktopTable<T>> self{this};
  if constexpr (std::is_same_v<T, UnitConversion>) {
    const std::optional<bool> answer = co_await showWarningDialog(
        this, QStringLiteral("Apply to All Variants"),
        QStringLiteral("Apply \"") + setupConversionLabel(record) +
            QStringLiteral("\" to all product variants? Existing assignments will be skipped."));
    if (!self || answer != std::optional<bool>(true) || !_ctrl) co_return;
    (void)co_await _ctrl->applyUnitConversionToAll(QPointer<QObject>(this), productSetupIdText(record));
  }
  co_return;
}

// Counterpart of _confirmApplyToAll, with the same restriction to unit conversions and the same
// check after the dialog.
template <class T>
QCoro::Task<void> SetupDesktopTable<T>::_confirmRemoveFromAll(T record) {
  QPointer<SetupDesktopTable<T>> self{this};
  if constexpr (std::is_same_v<T, UnitConversion>) {
    const std::optional<bool> answer = co_await showWarningDialog(
        this, QStringLiteral("Remove from All Variants"),
        QStringLiteral("Remove \"") + setupConversionLabel(record) +
            QStringLiteral("\" from all product variants? This clears the All Variants assignment."));
    if (!self || answer != std::optional<bool>(true) || !_ctrl) co_return;
    (void)co_await _ctrl->removeUnitConversionFromAll(QPointer<QObject>(this), productSetupIdText(record));
  }
  co_return;
}

// Picks the typed table for a kind known only at run time. The new widget belongs to parent, as
// usual in Qt; with a null parent the caller has to delete it.
SetupDesktopTableBase* makeSetupDesktopTable(ProductSetupController* controller, ProductSetupKind kind, QWidget* parent) {
  switch (kind) {
    case ProductSetupKind::brands: return new BrandsTabDesktop(controller, parent);
    case ProductSetupKind::categories: return new CategoriesTabDesktop(controller, parent);
    case ProductSetupKind::variantTypes: return new VariantTypesTabDesktop(controller, parent);
    case ProductSetupKind::units: return new UnitsTabDesktop(controller, parent);
    // Handled after the switch, so the function returns a table on every path, also for a value
    // outside the enumerators.
    case ProductSetupKind::unitConversions: break;
  }
  return new UnitConversionsTabDesktop(controller, parent);
}

// The template's members are defined in this source file, so other files can link against them
// only for the types instantiated here. A new kind needs a line here and one in the list below.
template class SetupDesktopTable<Brand>;
template class SetupDesktopTable<Category>;
template class SetupDesktopTable<VariantType>;
template class SetupDesktopTable<Unit>;
template class SetupDesktopTable<UnitConversion>;

// setupDesktopColumns needs instantiations of its own: its use inside rebuild does not guarantee a
// symbol that other source files can link to.
#define TAVORO_SETUP_COLUMNS(T)                                                                           \
  template QList<AppDataTableColumn<T>> setupDesktopColumns<T>(std::function<QList<DatatableRowAction>(const T&)>, \
                                                               bool);
TAVORO_SETUP_COLUMNS(Brand)
TAVORO_SETUP_COLUMNS(Category)
TAVORO_SETUP_COLUMNS(VariantType)
TAVORO_SETUP_COLUMNS(Unit)
TAVORO_SETUP_COLUMNS(UnitConversion)
#undef TAVORO_SETUP_COLUMNS

}  // namespace tavoro
