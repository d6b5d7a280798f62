/*
 * Presents one kind of product set-up record as a painted list of cards, and steps aside for a
 * desktop widget when the window has desktop chrome and a factory was given. Controller signals
 * queue a rebuild, which takes a snapshot of the kind's list and shows either the cards or a
 * loading, error or empty state. The model builds a card's options, look and callbacks together,
 * from the live record whenever the view asks. Clicks, keys and menu entries look those options up
 * again and run the matching coroutine, which holds guarded pointers because the tab or controller
 * may go while a dialog is open.
 */
#include "screens/admin/settings/product_setup/widgets/setup_phone_lists.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "app/helpers/detached_task.h"
#include "screens/admin/settings/product_setup/product_setup_controller.h"
#include "screens/admin/settings/product_setup/setup_forms.h"
#include "screens/admin/settings/product_setup/unit_conversion_form_dialog.h"
#include "screens/admin/settings/product_setup/widgets/setup_card_delegate.h"
#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"
#include "screens/admin/settings/product_setup/widgets/setup_list_states.h"
#include "screens/admin/settings/product_setup/widgets/setup_table_rules.h"
#include "screens/admin/settings/settings_util.h"
#include "widgets/shared/detail/confirm_delete_entity.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"

namespace tavoro {

namespace {

// A drag down from the top by this much refreshes.
constexpr int kSetupPullThreshold = 80;

// A missing unit, a missing abbreviation and an empty one all read as "?", so a conversion label
// keeps its shape, as in "1 ? = 12 g".
QString setupPhoneAbbreviation(const std::optional<Unit>& unit) {
  if (!unit || !unit->abbreviation || unit->abbreviation->isEmpty()) return QStringLiteral("?");
  return *unit->abbreviation;
}

// The record's name as stored, or the kind's fallback when it has none.
QString setupPhoneName(const std::optional<QString>& name, const QString& fallback) {
  // Used for dialog texts; card titles take the stored name directly and stay empty when there is
  // none.
  return name && !name->isEmpty() ? *name : fallback;
}

QString setupQuoted(const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

// What one kind shows on its cards and which form it opens.
template <typename T> struct SetupPhoneKind;

// The primary template is declared without a body, so a kind lacking its own specialization fails
// to compile where the card, snapshot or action templates use it. A new kind needs the same set of
// static members as this one.
template <> struct SetupPhoneKind<Brand> {
  // Joined with the record's name, or the label for a conversion, to make the card's identifier,
  // which also keys the set of running menu actions.
  static constexpr const char* prefix = "brand_row";
  static QString kindWord() { return QStringLiteral("brand"); }
  static QString restoreTitle() { return QStringLiteral("Restore Brand"); }
  static QString emptyText(bool archived) {
    return archived ? QStringLiteral("No archived brands found") : QStringLiteral("No brands found");
  }
  static AppIcon icon() { return AppIcon::label; }
  static QString title(const Brand& r) { return r.name.value_or(QString()); }
  static std::optional<QString> subtitle(const Brand& r) { return r.tagline; }
  static std::optional<QString> badge(const Brand&) { return std::nullopt; }
  // Asked for active cards alone; an archived card gets restore and permanent delete without
  // consulting it.
  static bool deleteOffered(const Brand&) { return true; }
  static QString dialogName(const Brand& r) { return setupPhoneName(r.name, QStringLiteral("this brand")); }
  // The record is taken by value because the coroutine outlives the call that started it. An empty
  // result means nothing was saved, and the list is then left as it is.
  static QCoro::Task<std::optional<Brand>> edit(QWidget* c, ProductSetupController* s, Brand r) {
    return BrandFormDialog::show(c, s, std::move(r));
  }
};

template <> struct SetupPhoneKind<Category> {
  static constexpr const char* prefix = "category_row";
  static QString kindWord() { return QStringLiteral("category"); }
  static QString restoreTitle() { return QStringLiteral("Restore Category"); }
  static QString emptyText(bool archived) {
    return archived ? QStringLiteral("No archived categories found") : QStringLiteral("No categories found");
  }
  static AppIcon icon() { return AppIcon::category; }
  static QString title(const Category& r) { return r.name.value_or(QString()); }
  static std::optional<QString> subtitle(const Category&) { return std::nullopt; }
  static std::optional<QString> badge(const Category&) { return std::nullopt; }
  static bool deleteOffered(const Category&) { return true; }
  static QString dialogName(const Category& r) { return setupPhoneName(r.name, QStringLiteral("this category")); }
  static QCoro::Task<std::optional<Category>> edit(QWidget* c, ProductSetupController* s, Category r) {
    return CategoryFormDialog::show(c, s, std::move(r));
  }
};

template <> struct SetupPhoneKind<VariantType> {
  static constexpr const char* prefix = "variant_type_row";
  static QString kindWord() { return QStringLiteral("variant type"); }
  static QString restoreTitle() { return QStringLiteral("Restore Variant Type"); }
  static QString emptyText(bool archived) {
    return archived ? QStringLiteral("No archived variant types found") : QStringLiteral("No variant types found");
  }
  static AppIcon icon() { return AppIcon::tune; }
  static QString title(const VariantType& r) { return r.name.value_or(QString()); }
  static std::optional<QString> subtitle(const VariantType& r) { return setupVariantTypeSubtitle(r); }
  static std::optional<QString> badge(const VariantType& r) {
    // The badge follows the same flag that withholds "delete" and "set default", so a default type
    // shows "Default" and offers neither.
    return r.isDefault ? std::optional<QString>(QStringLiteral("Default")) : std::nullopt;
  }
  static bool deleteOffered(const VariantType& r) { return !r.isDefault; }
  static QString dialogName(const VariantType& r) {
    return setupPhoneName(r.name, QStringLiteral("this variant type"));
  }
  static QCoro::Task<std::optional<VariantType>> edit(QWidget* c, ProductSetupController* s, VariantType r) {
    return VariantTypeFormDialog::show(c, s, std::move(r));
  }
};

template <> struct SetupPhoneKind<Unit> {
  static constexpr const char* prefix = "unit_row";
  static QString kindWord() { return QStringLiteral("unit"); }
  static QString restoreTitle() { return QStringLiteral("Restore Unit"); }
  static QString emptyText(bool archived) {
    return archived ? QStringLiteral("No archived units found") : QStringLiteral("No units found");
  }
  static AppIcon icon() { return AppIcon::layers; }
  static QString title(const Unit& r) { return r.name.value_or(QString()); }
  static std::optional<QString> subtitle(const Unit&) { return std::nullopt; }
  static std::optional<QString> badge(const Unit& r) { return r.abbreviation; }
  // A default unit keeps its edit form but gets no delete callback.
  static bool deleteOffered(const Unit& r) { return !r.isDefault; }
  static QString dialogName(const Unit& r) { return setupPhoneName(r.name, QStringLiteral("this unit")); }
  static QCoro::Task<std::optional<Unit>> edit(QWidget* c, ProductSetupController* s, Unit r) {
    return UnitFormDialog::show(c, s, std::move(r));
  }
};

template <> struct SetupPhoneKind<UnitConversion> {
  static constexpr const char* prefix = "conversion_row";
  static QString kindWord() { return QStringLiteral("unit conversion"); }
  static QString restoreTitle() { return QStringLiteral("Restore Unit Conversion"); }
  static QString emptyText(bool archived) {
    return archived ? QStringLiteral("No archived unit conversions found") : QStringLiteral("No unit conversions found");
  }
  static AppIcon icon() { return AppIcon::swapHorizontal; }
  // A conversion is titled by a label computed from its units and quantity, and the same label
  // serves its identifier and its dialogs.
  static QString title(const UnitConversion& r) { return setupConversionLabel(r); }
  static std::optional<QString> subtitle(const UnitConversion& r) {
    // A missing unit or name becomes empty text, so the arrow stays: with no first unit and a
    // second named Gram the subtitle is " → Gram".
    const auto nameOf = [](const std::optional<Unit>& unit) {
      return unit ? unit->name.value_or(QString()) : QString();
    };
    return nameOf(r.unit) + QStringLiteral(" → ") + nameOf(r.conversionUnit);
  }
  static std::optional<QString> badge(const UnitConversion& r) {
    // The flag also decides which of the two bulk actions the card offers, so badge and menu
    // agree.
    return r.appliedToAll ? std::optional<QString>(QStringLiteral("All Variants")) : std::nullopt;
  }
  static bool deleteOffered(const UnitConversion&) { return true; }
  static QString dialogName(const UnitConversion& r) { return setupConversionLabel(r); }
  static QCoro::Task<std::optional<UnitConversion>> edit(QWidget* c, ProductSetupController* s, UnitConversion r) {
    return UnitConversionFormDialog::show(c, s, std::move(r));
  }
};

// ---- Card actions (free coroutines: the card's callbacks are plain lambdas returning these) ----

template <typename T>
QCoro::Task<> setupPhoneEdit(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, T record) {
  // Both pointers are checked before the dialog opens. Afterwards the controller alone matters,
  // since the saved record goes to it and the tab is no longer touched.
  if (!tab || !controller) co_return;
  std::optional<T> saved = co_await SetupPhoneKind<T>::edit(tab, controller, std::move(record));
  if (!saved || !controller) co_return;
  controller->template replace<T>(*saved);
}

// This is what "delete" on an active card comes down to: the record is archived, and permanent
// deletion is offered from the archived card instead.
template <typename T>
QCoro::Task<> setupPhoneArchiveNow(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id) {
  if (!tab || !controller) co_return;
  co_await controller->template archive<T>(QPointer<QObject>(tab.data()), std::move(id));
}

template <typename T>
QCoro::Task<> setupPhoneDelete(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id) {
  if (!tab) co_return;
  // A named action: a closure made inside the co_await expression would be destroyed twice by
  // this compiler, taking its QPointers' shared counts down with it.
  DeleteAction archiveIt = [tab, controller, id]() { return setupPhoneArchiveNow<T>(tab, controller, id); };
  // The confirmation gets the archiving as an action to run. That action tests the tab and
  // controller again when it starts, so either may disappear while the question is open.
  co_await confirmDeleteEntity(tab, SetupPhoneKind<T>::kindWord(), std::move(archiveIt));
}

template <typename T>
QCoro::Task<> setupPhoneRestore(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id,
                                QString message) {
  if (!tab) co_return;
  const bool confirmed = co_await setupConfirmAction(tab, std::move(message), SetupPhoneKind<T>::restoreTitle());
  // The answer can arrive much later than the question, so both pointers are tested again before
  // the controller is called.
  if (!confirmed || !tab || !controller) co_return;
  co_await controller->template restore<T>(QPointer<QObject>(tab.data()), std::move(id));
}

// Follows the same steps as restoring: ask, test the pointers again, then call the controller. The
// id and name are owned copies, so they stay valid across the wait.
template <typename T>
QCoro::Task<> setupPhonePermanentDelete(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id,
                                        QString name) {
  if (!tab) co_return;
  const bool confirmed = co_await setupConfirmPermanentDelete(tab, SetupPhoneKind<T>::kindWord(), std::move(name));
  if (!confirmed || !tab || !controller) co_return;
  co_await controller->template permanentlyDelete<T>(QPointer<QObject>(tab.data()), std::move(id));
}

// Runs at once without a question, unlike the restore, delete and bulk-apply actions.
QCoro::Task<> setupPhoneSetDefault(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id) {
  if (!tab || !controller) co_return;
  co_await controller->setVariantTypeAsDefault(QPointer<QObject>(tab.data()), std::move(id));
}

// Serves both directions: the flag picks the question, the title and the controller call, so these
// three must change together.
QCoro::Task<> setupPhoneApplyToAll(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id,
                                   QString label, bool apply) {
  if (!tab) co_return;
  const QString message =
      apply ? QStringLiteral("Apply ") + setupQuoted(label) +
                  QStringLiteral(" to all product variants? Existing assignments will be skipped.")
            : QStringLiteral("Remove ") + setupQuoted(label) +
                  QStringLiteral(" from all product variants? This clears the All Variants assignment.");
  const QString title = apply ? QStringLiteral("Apply to All Variants") : QStringLiteral("Remove from All Variants");
  const bool confirmed = co_await setupConfirmAction(tab, message, title);
  if (!confirmed || !tab || !controller) co_return;
  if (apply) co_await controller->applyUnitConversionToAll(QPointer<QObject>(tab.data()), std::move(id));
  else co_await controller->removeUnitConversionFromAll(QPointer<QObject>(tab.data()), std::move(id));
}

template <typename T>
SetupItemCardOptions setupPhoneCardOptions(QWidget* tab, ProductSetupController* controller, const T& record,
                                           bool archived) {
  using Kind = SetupPhoneKind<T>;
  // The callbacks outlive this call and can run after the tab or controller is destroyed, so they
  // capture guarded pointers rather than the raw ones passed in.
  QPointer<QWidget> host{tab};
  QPointer<ProductSetupController> target{controller};
  // Taken as a copy because the record is a reference into the controller's list, which may change
  // before a callback runs.
  const QString id = productSetupIdText(record);
  SetupItemCardOptions options;
  options.title = Kind::title(record);
  options.subtitle = Kind::subtitle(record);
  options.badge = Kind::badge(record);
  options.isArchived = archived;
  options.icon = Kind::icon();
  options.createdAt = record.createdAt;
  options.updatedAt = record.updatedAt;
  options.showStatus = true;
  // A compile-time branch, since the other side reads a name field and is not instantiated for
  // conversions.
  if constexpr (std::is_same_v<T, UnitConversion>) {
    options.identifier = settingsRowIdentifier(QString::fromLatin1(Kind::prefix), setupConversionLabel(record));
  } else {
    options.identifier = settingsRowIdentifier(QString::fromLatin1(Kind::prefix), record.name);
  }
  // An archived card returns from inside this block, so it has no tap, archive, set-default or
  // bulk action. Clicking its body therefore finds an empty callback and does nothing.
  if (archived) {
    QString message;
    if constexpr (std::is_same_v<T, UnitConversion>) {
      message = QStringLiteral("Restore the conversion ") + setupQuoted(setupConversionLabel(record)) + QStringLiteral("?");
    } else {
      message = QStringLiteral("Restore ") + setupQuoted(Kind::dialogName(record)) + QStringLiteral("?");
    }
    const QString name = Kind::dialogName(record);
    options.onRestore = [host, target, id, message] { return setupPhoneRestore<T>(host, target, id, message); };
    options.onPermanentDelete = [host, target, id, name] {
      return setupPhonePermanentDelete<T>(host, target, id, name);
    };
    return options;
  }
  // The whole record is copied into the callback, so the form opens with the values the card had
  // when these options were built.
  options.onTap = [host, target, record] { return setupPhoneEdit<T>(host, target, record); };
  if (Kind::deleteOffered(record)) {
    options.onDelete = [host, target, id] { return setupPhoneDelete<T>(host, target, id); };
  }
  if constexpr (std::is_same_v<T, VariantType>) {
    if (!record.isDefault) options.onSetDefault = [host, target, id] { return setupPhoneSetDefault(host, target, id); };
  }
  if constexpr (std::is_same_v<T, UnitConversion>) {
    const QString label = setupConversionLabel(record);
    // Just one of the two callbacks is set, so a conversion is offered either "apply" or "remove",
    // never both.
    if (record.appliedToAll) {
      options.onRemoveFromAll = [host, target, id, label] { return setupPhoneApplyToAll(host, target, id, label, false); };
    } else {
      options.onApplyToAll = [host, target, id, label] { return setupPhoneApplyToAll(host, target, id, label, true); };
    }
  }
  return options;
}

// The state of one kind's list as the tab shows it beside its rows.
struct SetupPhoneSnapshot {
  // Loading and the error text matter when the count is zero; with rows present the cards stay up
  // and neither is shown.
  bool loading = false;
  // Drives the spinner row under the last card, not the loading state.
  bool hasMore = false;
  qsizetype count = 0;
  QString emptyText;
  std::optional<QString> errorMessage;
};

template <typename T>
SetupPhoneSnapshot setupPhoneSnapshotOf(ProductSetupController* controller) {
  // The list belongs to the controller and is read by reference, while the snapshot holds copies
  // and so stays valid if the list changes afterwards.
  SetupPaginatedList<T>& list = controller->listOf<T>();
  SetupPhoneSnapshot snapshot;
  snapshot.loading = list.isLoading();
  snapshot.hasMore = list.hasMore();
  snapshot.count = list.items().size();
  snapshot.emptyText = SetupPhoneKind<T>::emptyText(controller->showArchived());
  snapshot.errorMessage = list.errorMessage();
  return snapshot;
}

// Turns the run-time kind into the record type the templates need. With no default case, compilers
// that check enum coverage can point out an unhandled kind.
SetupPhoneSnapshot setupPhoneSnapshot(ProductSetupController* controller, ProductSetupKind kind) {
  switch (kind) {
    case ProductSetupKind::brands: return setupPhoneSnapshotOf<Brand>(controller);
    case ProductSetupKind::categories: return setupPhoneSnapshotOf<Category>(controller);
    case ProductSetupKind::variantTypes: return setupPhoneSnapshotOf<VariantType>(controller);
    case ProductSetupKind::units: return setupPhoneSnapshotOf<Unit>(controller);
    case ProductSetupKind::unitConversions: return setupPhoneSnapshotOf<UnitConversion>(controller);
  }
  // Reached for a value outside the enumerators; the blank snapshot has no rows, error or empty
  // text.
  return {};
}

namespace {

// What a screen reader speaks for a card: its title, subtitle, badge and archived state.
QString setupCardAccessibleText(const SetupItemCardOptions& options) {
  // Absent and empty parts are skipped so no stray commas are spoken: an archived default type
  // "Size" without a subtitle reads "Size, Default, Archived".
  QStringList parts{options.title};
  if (options.subtitle && !options.subtitle->isEmpty()) parts << *options.subtitle;
  if (options.badge && !options.badge->isEmpty()) parts << *options.badge;
  if (options.isArchived) parts << QStringLiteral("Archived");
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// The cards of one kind's list: a row's options (its look and actions) are made from its record
// and the show-archived flag when asked for.
class SetupPhoneListModel : public PaginatedListModelBase {
 public:
  using OptionsAt = std::function<std::optional<SetupItemCardOptions>(int row)>;

  SetupPhoneListModel(PaginatedListControllerBase* list, QObject* context, OptionsAt optionsAt, QListView* view)
      : PaginatedListModelBase(list, context, view), _optionsAt(std::move(optionsAt)), _view(view) {}

  // The show-archived flag changed: every card offers other actions now.
  void looksChanged() { rowsLookChanged(); }

  QVariant data(const QModelIndex& index, int role) const override {
    // Rows past the current count give an invalid value, as does a row for which the callback
    // finds no record.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // Options are rebuilt for each role asked and not cached, so the view cannot read stale text
    // or actions. The work done per card should therefore stay small.
    const std::optional<SetupItemCardOptions> options = _optionsAt(index.row());
    if (!options) return {};
    if (role == ListRoles::automationId) return options->identifier;
    if (role == Qt::DisplayRole) return options->title;
    if (role == Qt::AccessibleTextRole) return setupCardAccessibleText(*options);
    if (role == SetupCardDelegate::cardRole) return QVariant::fromValue(*options);
    if (role == ListRoles::clickZones) {
      // Click zones depend on the card's real width and font, so they come from the view; the
      // fixed width stands in once the view is gone.
      const int width = _view ? _view->viewport()->width() : 390;
      const QVariantMap zones = SetupCardLayout::of(*options, width, _view ? _view->font() : QFont()).zones();
      // A card without zones answers with an invalid value rather than an empty map.
      return zones.isEmpty() ? QVariant() : QVariant(zones);
    }
    return {};
  }

 protected:
  QHash<int, QByteArray> listRoleNames() const override {
    // "zones": the name the end-to-end driver reads a row's click zones by.
    return {{SetupCardDelegate::cardRole, QByteArrayLiteral("card")}, {ListRoles::clickZones, QByteArrayLiteral("zones")}};
  }

 private:
  OptionsAt _optionsAt;
  QPointer<QListView> _view;
};

template <typename T>
SetupPhoneListModel* setupPhoneModelOf(QWidget* tab, ProductSetupController* controller, QListView* view) {
  QPointer<ProductSetupController> target{controller};
  QPointer<QWidget> host{tab};
  // The model reaches the records through this closure, which looks in the controller's list at
  // call time. The row is checked against that list itself, and a destroyed tab or controller
  // gives no options instead of a dangling access.
  auto optionsAt = [host, target](int row) -> std::optional<SetupItemCardOptions> {
    if (!host || !target) return std::nullopt;
    const QList<T>& items = target->template listOf<T>().items();
    if (row < 0 || row >= items.size()) return std::nullopt;
    return setupPhoneCardOptions<T>(host, target, items.at(row), target->showArchived());
  };
  return new SetupPhoneListModel(&controller->listOf<T>(), tab, std::move(optionsAt), view);
}

SetupPhoneListModel* setupPhoneModel(QWidget* tab, ProductSetupController* controller, ProductSetupKind kind,
                                     QListView* view) {
  switch (kind) {
    case ProductSetupKind::brands: return setupPhoneModelOf<Brand>(tab, controller, view);
    case ProductSetupKind::categories: return setupPhoneModelOf<Category>(tab, controller, view);
    case ProductSetupKind::variantTypes: return setupPhoneModelOf<VariantType>(tab, controller, view);
    case ProductSetupKind::units: return setupPhoneModelOf<Unit>(tab, controller, view);
    case ProductSetupKind::unitConversions: return setupPhoneModelOf<UnitConversion>(tab, controller, view);
  }
  // Reached for a value outside the enumerators; the caller then has no model to attach.
  return nullptr;
}

// "tap" and "delete" are buttons or the card body and map straight to their callbacks. Other
// values must be among the entries the options offer now, so a value no longer on offer gives an
// empty action, which the caller drops.
SetupCardAction setupCardActionFor(const SetupItemCardOptions& options, const QString& value) {
  if (value == QLatin1String("tap")) return options.onTap;
  if (value == QLatin1String("delete")) return options.onDelete;
  for (const SetupCardMenuEntry& entry : setupCardMenuEntries(options)) {
    if (entry.value != value) continue;
    if (value == QLatin1String("restore")) return options.onRestore;
    if (value == QLatin1String("permanent_delete")) return options.onPermanentDelete;
    if (value == QLatin1String("apply")) return options.onApplyToAll;
    if (value == QLatin1String("remove")) return options.onRemoveFromAll;
    if (value == QLatin1String("set_default")) return options.onSetDefault;
  }
  return {};
}

// The enumerator's number doubles as the tab index, in the tab's object name and in the reload
// call, so reordering the enum changes both.
int setupTabIndex(ProductSetupKind kind) { return static_cast<int>(kind); }

}  // namespace

// The list view of the cards: the load-more spinner row below the last card while another page
// exists, and 16 px of free room under the list.
class SetupCardListView : public QListView {
 public:
  static constexpr int bottomPadding = 16;

  explicit SetupCardListView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("setup_phone_list"));
    kit::setUpPaintedList(this, {.tracksMouse = true, .hover = true});
    setResizeMode(QListView::Adjust);
    verticalScrollBar()->setSingleStep(24);
    _delegate = new SetupCardDelegate(this);
    setItemDelegate(_delegate);
    // A child of the viewport, so it is positioned in viewport coordinates and has to be moved by
    // hand as the rows scroll.
    _footer = new SetupLoadMoreIndicator(viewport());
    _footer->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _placeFooter(); });
  }

  SetupCardDelegate* cardDelegate() const { return _delegate; }
  bool footerShown() const { return _footerShown; }
  // The scroll range depends on whether the spinner row counts, so it is worked out again before
  // the row is placed. An unchanged flag costs nothing.
  void setFooterShown(bool shown) {
    if (_footerShown == shown) return;
    _footerShown = shown;
    updateGeometries();
    _placeFooter();
  }
  // The rows' layout again (a card's height follows its texts).
  void relayout() { scheduleDelayedItemsLayout(); }

  void setModel(QAbstractItemModel* model) override {
    // Must come before the base call, after which model() already names the new model and the old
    // one's connections could no longer be found here.
    if (this->model()) disconnect(this->model(), nullptr, this, nullptr);
    QListView::setModel(model);
    if (model) {
      connect(model, &QAbstractItemModel::dataChanged, this, [this] { relayout(); });
      // A reset or new rows move the end of the content, and the spinner row has to follow it.
      connect(model, &QAbstractItemModel::modelReset, this, [this] { _placeFooter(); });
      connect(model, &QAbstractItemModel::rowsInserted, this, [this] { _placeFooter(); });
    }
    _placeFooter();
  }

 protected:
  void updateGeometries() override {
    QListView::updateGeometries();
    // The spinner row and the free room below the last card are the view's, not the model's rows.
    if (_footer && _contentHeight() > 0) {
      // The base class sizes the range for the rows alone, so it is replaced here. With 1000 px of
      // cards, a 40 px spinner and a 600 px viewport, extra is 56 and the maximum 456; without the
      // spinner it is 416. Content that fits gives a negative figure, held at 0.
      const int extra = (_footerShown ? _footer->sizeHint().height() : 0) + bottomPadding;
      verticalScrollBar()->setRange(0, std::max(0, _contentHeight() + extra - viewport()->height()));
      verticalScrollBar()->setPageStep(viewport()->height());
    }
    _placeFooter();
  }

 private:
  // visualRect is relative to the viewport and bottom() is the last pixel inside, hence the offset
  // and the 1. A last card 100 px high at y 300, scrolled by 500, has bottom 399 and gives 399 + 1
  // + 500 = 900.
  int _contentHeight() const {
    if (!model() || model()->rowCount() == 0) return 0;
    const QRect last = visualRect(model()->index(model()->rowCount() - 1, 0));
    return last.bottom() + 1 + verticalOffset();
  }

  void _placeFooter() {
    if (!_footer) return;  // a layout while the view is being made
    // An empty list shows no spinner row even when the flag is set, since there is no last card to
    // sit under.
    const bool shown = _footerShown && _contentHeight() > 0;
    _footer->setVisible(shown);
    if (!shown) return;
    // Subtracting the offset turns the content height back into a viewport position: 900 px of
    // content scrolled by 500 puts the row at y 400, right below the last card.
    _footer->setGeometry(0, _contentHeight() - verticalOffset(), viewport()->width(), _footer->sizeHint().height());
  }

  SetupCardDelegate* _delegate = nullptr;
  QWidget* _footer = nullptr;
  bool _footerShown = false;
};

// Whole quantities lose their decimals and others keep two: 12.0 gives "12" and 2.5 gives "2.50".
// A missing, infinite or NaN quantity shows "?". The fixed format keeps large numbers out of
// exponent notation.
QString setupConversionLabel(const UnitConversion& conversion) {
  QString quantity = QStringLiteral("?");
  if (conversion.conversionQuantity && std::isfinite(*conversion.conversionQuantity)) {
    const double value = *conversion.conversionQuantity;
    quantity = value == std::floor(value) ? QString::number(value, 'f', 0) : QString::number(value, 'f', 2);
  }
  return QStringLiteral("1 ") + setupPhoneAbbreviation(conversion.unit) + QStringLiteral(" = ") + quantity +
         QStringLiteral(" ") + setupPhoneAbbreviation(conversion.conversionUnit);
}

// Both parts are trimmed first, so blank text counts as absent. A value " M " and a description
// "Sizes" give "Default value: M · Sizes"; with neither there is no subtitle at all, rather than
// an empty one.
std::optional<QString> setupVariantTypeSubtitle(const VariantType& type) {
  QStringList parts;
  const QString value = type.defaultValue.value_or(QString()).trimmed();
  const QString description = type.description.value_or(QString()).trimmed();
  if (!value.isEmpty()) parts.append(QStringLiteral("Default value: ") + value);
  if (!description.isEmpty()) parts.append(description);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

SetupKindTab::SetupKindTab(ProductSetupController* controller, ProductSetupKind kind, QWidget* parent)
    : QWidget(parent), _controller(controller), _kind(kind) {
  setObjectName(QStringLiteral("setup_tab_%1").arg(setupTabIndex(kind)));
  // Holds the phone page from the start; the desktop page is added the first time it is needed.
  _stack = new QStackedLayout(this);
  _stack->setContentsMargins(0, 0, 0, 0);

  _phone = new QWidget(this);
  _phoneColumn = new QVBoxLayout(_phone);
  _phoneColumn->setContentsMargins(0, 0, 0, 0);
  _phoneColumn->setSpacing(0);
  // Sits above the list in the same column, so showing it pushes the cards down instead of
  // covering them.
  _refreshIndicator = new QWidget(_phone);
  auto* refreshRow = new QHBoxLayout(_refreshIndicator);
  refreshRow->setContentsMargins(0, 8, 0, 8);
  refreshRow->addStretch(1);
  refreshRow->addWidget(new FieldSpinner(24, _refreshIndicator));
  refreshRow->addStretch(1);
  _refreshIndicator->setObjectName(QStringLiteral("setup_refresh_indicator"));
  _refreshIndicator->hide();
  _phoneColumn->addWidget(_refreshIndicator);

  _list = new SetupCardListView(_phone);
  _list->setAccessibleName(setupKindTexts(kind).tabLabel);
  // Mouse events of an item view arrive at its viewport, so the pull gesture and the hand cursor
  // are handled from there.
  _list->viewport()->installEventFilter(this);
  connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkLoadMore(); });
  connect(_list->cardDelegate(), &SetupCardDelegate::zoneClicked, this, &SetupKindTab::_cardClicked);
  // Enter and Space open the current card as a click on its body does.
  kit::setUpPaintedListKeys(
      _list, {.activate = [this](const QModelIndex& index) { _cardClicked(index.row(), QString()); },
              .radius = SetupCardLayout::radius,
              .inset = QMargins(SetupCardLayout::insetX, SetupCardLayout::insetTop, SetupCardLayout::insetX, 0)});
  _phoneColumn->addWidget(_list, 1);
  _stack->addWidget(_phone);

  // Without a controller there is no model and no signal to follow, and rebuilding returns at
  // once, so the tab stays bare.
  if (_controller) {
    _model = setupPhoneModel(this, _controller, _kind, _list);
    // The signal is shared by the kinds, so changes to other lists are filtered out here.
    connect(_controller, &ProductSetupController::listChanged, this, [this](ProductSetupKind changed) {
      if (changed == _kind) _queueRebuild();
    });
    connect(_controller, &ProductSetupController::showArchivedChanged, this, [this] {
      // The flag alters each card's actions even where the rows stay the same, so they are
      // announced as changed; the queued rebuild then brings the state widget and its empty text
      // up to date. The cast holds because the model was made by setupPhoneModel above.
      static_cast<SetupPhoneListModel*>(_model)->looksChanged();
      _queueRebuild();
    });
  }
  // Whether there is desktop chrome depends on the window, which can change after construction, so
  // the choice of page is made again from here and on each show event.
  new kit::WindowWatch(this, [this] { _placeBody(); });
  _rebuild();
  _placeBody();
}

// The factory arrives after the constructor has already chosen a page, so the choice is repeated
// now that a desktop page is possible.
void SetupKindTab::setDesktopFactory(DesktopFactory factory) {
  _desktopFactory = std::move(factory);
  _placeBody();
}

bool SetupKindTab::_desktopChrome() const { return kit::hasDesktopChrome(this); }

void SetupKindTab::_placeBody() {
  // Both are needed: without a factory the cards are shown even under desktop chrome.
  if (_desktopChrome() && _desktopFactory) {
    // Built on first use and then kept, so moving between the two layouts reuses the same desktop
    // widget.
    if (!_desktop) {
      _desktop = _desktopFactory(_controller, this);
      _stack->addWidget(_desktop);
    }
    if (_stack->currentWidget() != _desktop) {
      // The page must be switched before rebuilding, because the rebuild looks at the current page
      // to decide whether the phone list keeps its model.
      _stack->setCurrentWidget(_desktop);
      _rebuild();  // takes the rows off the phone list
    }
    return;
  }
  _stack->setCurrentWidget(_phone);
  // The phone list was left as it was while the table was shown: bring it up to date.
  if (_phoneStale) _rebuild();
}

bool SetupKindTab::_showsDesktop() const { return _desktop && _stack->currentWidget() == _desktop; }

// Gathers a burst of signals into one rebuild on the next pass of the event loop. With the tab as
// its context, the timer does not fire once the tab is destroyed.
void SetupKindTab::_queueRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the rebuild, so a change signalled while it runs can queue another one.
    _rebuildQueued = false;
    _rebuild();
  });
}

// The state widget is hidden at once but deleted later, which lets a handler of its own that is
// still running finish. Clearing the pointer makes the shows… queries answer false.
void SetupKindTab::_clearPhone() {
  if (_stateWidget) {
    _stateWidget->hide();
    _stateWidget->deleteLater();
    _stateWidget = nullptr;
  }
}

void SetupKindTab::_rebuild() {
  if (!_controller) return;
  _clearPhone();
  // While the desktop table stands in for the cards, the phone list has no model (no row is laid
  // out) and the hidden list holds nothing that could size the tab; it takes its model again
  // when it shows.
  if (_showsDesktop()) {
    _phoneStale = true;
    if (_list->model()) _list->setModel(nullptr);
    _list->setFooterShown(false);
    return;
  }
  _phoneStale = false;
  // Skipped when the model is already in place, since setModel begins by dropping the view's
  // connections to it.
  if (_list->model() != _model) _list->setModel(_model);
  const SetupPhoneSnapshot snapshot = setupPhoneSnapshot(_controller, _kind);
  _emptyText = snapshot.emptyText;
  // With no rows, loading comes before an error and an error before the empty text, so a retry
  // shows progress rather than the old failure. An error that arrives while rows exist leaves the
  // cards up.
  if (snapshot.count == 0) {
    _list->hide();
    _list->setFooterShown(false);
    if (snapshot.loading) {
      _stateWidget = new SetupLoadingState(_phone);
    } else if (snapshot.errorMessage) {
      // A failed load is no empty list: its text with "Retry" (a refresh, as a pull does).
      QPointer<SetupKindTab> self(this);
      _stateWidget = new SetupErrorState(*snapshot.errorMessage, [self] {
        if (self) runDetached(self->refresh(), QStringLiteral("reloading a set-up list"));
      }, _phone);
    } else {
      _stateWidget = new SetupEmptyState(snapshot.emptyText, _phone);
    }
    _phoneColumn->addWidget(_stateWidget, 1);
    // Sent on both phone paths, with or without cards; the desktop path above returns without it.
    emit rebuilt();
    return;
  }
  _list->setFooterShown(snapshot.hasMore);
  _list->show();
  emit rebuilt();
}

QListView* SetupKindTab::listView() const { return _list; }

// Zero while the desktop page is up, because the list has no model then; cardAt then answers with
// blank options that carry no actions.
int SetupKindTab::cardCount() const { return _list->model() ? _list->model()->rowCount() : 0; }

SetupItemCardOptions SetupKindTab::cardAt(int row) const {
  if (row < 0 || row >= cardCount()) return {};
  // Read back through the model's card role, so callers act on the same options the delegate
  // paints.
  return SetupCardDelegate::optionsOf(_list->model()->index(row, 0));
}

// The state is told by the type of the current state widget. With cards showing the pointer is
// null, the cast gives null and these queries answer false.
bool SetupKindTab::showsLoading() const { return qobject_cast<SetupLoadingState*>(_stateWidget) != nullptr; }
bool SetupKindTab::showsEmpty() const { return qobject_cast<SetupEmptyState*>(_stateWidget) != nullptr; }
bool SetupKindTab::showsError() const { return qobject_cast<SetupErrorState*>(_stateWidget) != nullptr; }
QString SetupKindTab::errorText() const {
  auto* error = qobject_cast<SetupErrorState*>(_stateWidget);
  return error ? error->message() : QString();
}
QString SetupKindTab::emptyText() const {
  auto* empty = qobject_cast<SetupEmptyState*>(_stateWidget);
  return empty ? empty->message() : QString();
}
// isVisible also covers the parents, so a tab that is not on screen reports false even if its
// spinner row is switched on.
bool SetupKindTab::showsLoadMore() const { return _list->isVisible() && _list->footerShown(); }

QCoro::Task<> SetupKindTab::runCardAction(int row, QString value) {
  QPointer<SetupKindTab> self{this};
  const SetupItemCardOptions options = cardAt(row);
  // The callback is copied into the coroutine's frame and so stays alive until the awaited work
  // ends, whatever happens to the model's rows meanwhile.
  const SetupCardAction action = setupCardActionFor(options, value);
  if (!action) co_return;
  // Menu actions run one at a time per card; tap and delete skip that bookkeeping.
  const bool fromMenu = value != QLatin1String("tap") && value != QLatin1String("delete");
  if (!fromMenu) {
    co_await action();
    co_return;
  }
  // The identifier is the key rather than the row, because rows can shift while the action is
  // waiting.
  const QString card = options.identifier;
  if (_running.contains(card)) co_return;
  _running.insert(card);
  try {
    co_await action();
  } catch (...) {
    if (self) self->_running.remove(card);
    throw;
  }
  if (self) _running.remove(card);
}

void SetupKindTab::_cardClicked(int row, const QString& zone) {
  if (zone == QLatin1String("menu")) return _openMenu(row);
  // The delegate's "remove" zone is the card's delete button; any zone other than "menu" and
  // "remove", including the empty one, counts as a tap.
  const QString value = zone == QLatin1String("remove") ? QStringLiteral("delete") : QStringLiteral("tap");
  runDetached(runCardAction(row, value),
              value == QLatin1String("delete") ? QStringLiteral("removing a record") : QStringLiteral("opening a record"));
}

void SetupKindTab::_openMenu(int row) {
  const SetupItemCardOptions options = cardAt(row);
  const QList<SetupCardMenuEntry> entries = setupCardMenuEntries(options);
  // A card whose menu action is still running does not open its menu, matching the check made when
  // an action starts.
  if (entries.isEmpty() || _running.contains(options.identifier)) return;
  const QModelIndex index = _list->model()->index(row, 0);
  const QRect item = _list->visualRect(index);
  const QRect button =
      SetupCardLayout::of(options, item.width(), _list->font()).menu.value_or(QRect(item.right(), item.top(), 0, 0));
  auto* menu = new QMenu(this);
  menu->setObjectName(options.identifier + QStringLiteral("_menu_list"));
  // Nobody keeps the menu, so it deletes itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<SetupKindTab> self{this};
  for (const SetupCardMenuEntry& entry : entries) {
    QAction* action = menu->addAction(entry.text);
    action->setData(entry.value);
    if (entry.destructive) action->setIcon(AppIcons::icon(AppIcon::deleteBin, QColor(0xFFE53935)));
    const QString value = entry.value;
    connect(action, &QAction::triggered, this,
            [this, row, value] { runDetached(runCardAction(row, value), QStringLiteral("a set-up card action")); });
  }
  // Sent before the popup, so listeners get the complete menu before it appears.
  emit menuOpened(menu);
  // The button's rectangle is measured from the card's corner, so the card's position is added
  // before mapping to the screen. A card at (0, 200) with the button's bottom left at (340, 50)
  // opens the menu at viewport point (340, 250).
  menu->popup(_list->viewport()->mapToGlobal(item.topLeft() + button.bottomLeft()));
}

QCoro::Task<> SetupKindTab::refresh() {
  QPointer<SetupKindTab> self{this};
  // A second pull or a Retry during a running reload returns here, so reloads of this tab do not
  // overlap.
  if (!_controller || _refreshing) co_return;
  _refreshing = true;
  _refreshIndicator->show();
  QPointer<ProductSetupController> controller = _controller;
  co_await controller->reloadTab(QPointer<QObject>(this), setupTabIndex(_kind));
  // The tab may have been destroyed during the reload, and no member may be touched in that case.
  if (!self) co_return;
  _refreshing = false;
  _refreshIndicator->hide();
}

void SetupKindTab::checkLoadMore() {
  // A hidden list means a state widget or the desktop page is showing, where scroll changes say
  // nothing about reaching the end of the cards.
  if (!_controller || !_list->isVisible()) return;
  QScrollBar* bar = _list->verticalScrollBar();
  // With a maximum of 1000 and a distance of 200, for example, 799 returns and 800 loads. No flag
  // is kept here, so each scroll change inside that distance calls the loader again.
  if (bar->value() < bar->maximum() - loadMoreDistance) return;
  QPointer<ProductSetupController> controller = _controller;
  QPointer<QObject> context{this};
  switch (_kind) {
    case ProductSetupKind::brands: runDetached(controller->loadMoreBrands(context), QStringLiteral("more brands")); break;
    case ProductSetupKind::categories:
      runDetached(controller->loadMoreCategories(context), QStringLiteral("more categories"));
      break;
    case ProductSetupKind::variantTypes:
      runDetached(controller->loadMoreVariantTypes(context), QStringLiteral("more variant types"));
      break;
    case ProductSetupKind::units: runDetached(controller->loadMoreUnits(context), QStringLiteral("more units")); break;
    case ProductSetupKind::unitConversions:
      runDetached(controller->loadMoreUnitConversions(context), QStringLiteral("more unit conversions"));
      break;
  }
}

bool SetupKindTab::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The base class handles the event first; on show the tab's window is known, so the choice
  // between cards and desktop page is checked again.
  if (event->type() == QEvent::Show) _placeBody();
  return handled;
}

bool SetupKindTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _list->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        // A pull counts only if it starts with the list scrolled to the top; -1 marks a press that
        // cannot become one.
        _pullStart = _list->verticalScrollBar()->value() == 0 ? press->position().y() : -1;
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* release = static_cast<QMouseEvent*>(event);
        // The distance is judged on release and must exceed the threshold: pressed at y 20, a
        // release at 100 does nothing and one at 101 refreshes.
        if (_pullStart >= 0 && release->position().y() - _pullStart > kSetupPullThreshold) {
          runDetached(refresh(), QStringLiteral("refreshing a set-up list"));
        }
        _pullStart = -1;
        break;
      }
      case QEvent::MouseMove: {
        // A hand over what a click would act on: a button, or a card that opens.
        auto* move = static_cast<QMouseEvent*>(event);
        const QModelIndex index = _list->indexAt(move->position().toPoint());
        bool acts = false;
        if (index.isValid()) {
          const SetupItemCardOptions options = SetupCardDelegate::optionsOf(index);
          const QRect item = _list->visualRect(index);
          // Zones are measured from the card's corner, so the pointer's position is shifted first.
          // No value means nothing is hit, an empty one the body, and a named one a button.
          const std::optional<QString> zone =
              SetupCardLayout::of(options, item.width(), _list->font()).zoneAt(move->position().toPoint() - item.topLeft());
          // The body counts only if the card can be opened, so an archived card shows the hand
          // over its buttons but not elsewhere.
          acts = zone && (!zone->isEmpty() || options.onTap);
        }
        if (acts) _list->viewport()->setCursor(Qt::PointingHandCursor);
        else _list->viewport()->unsetCursor();
        // The hovered button's fill follows the pointer inside a row.
        if (index.isValid()) _list->viewport()->update(_list->visualRect(index));
        break;
      }
      default: break;
    }
  }
  // The viewport's events are watched but not consumed, so the list still gets its own presses,
  // moves and releases.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
