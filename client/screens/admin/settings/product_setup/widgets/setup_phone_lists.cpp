#include "screens/admin/settings/product_setup/widgets/setup_phone_lists.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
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
#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"
#include "screens/admin/settings/product_setup/widgets/setup_list_states.h"
#include "screens/admin/settings/settings_util.h"
#include "widgets/shared/detail/confirm_delete_entity.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

namespace {

// A drag down from the top by this much refreshes.
constexpr int kSetupPullThreshold = 80;

QString setupPhoneAbbreviation(const std::optional<Unit>& unit) {
  if (!unit || !unit->abbreviation || unit->abbreviation->isEmpty()) return QStringLiteral("?");
  return *unit->abbreviation;
}

// The record's name as stored, or the kind's fallback when it has none.
QString setupPhoneName(const std::optional<QString>& name, const QString& fallback) {
  return name && !name->isEmpty() ? *name : fallback;
}

QString setupQuoted(const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

// What one kind shows on its cards and which form it opens.
template <typename T> struct SetupPhoneKind;

template <> struct SetupPhoneKind<Brand> {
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
  static bool deleteOffered(const Brand&) { return true; }
  static QString dialogName(const Brand& r) { return setupPhoneName(r.name, QStringLiteral("this brand")); }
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
  static QString title(const UnitConversion& r) { return setupConversionLabel(r); }
  static std::optional<QString> subtitle(const UnitConversion& r) {
    const auto nameOf = [](const std::optional<Unit>& unit) {
      return unit ? unit->name.value_or(QString()) : QString();
    };
    return nameOf(r.unit) + QStringLiteral(" → ") + nameOf(r.conversionUnit);
  }
  static std::optional<QString> badge(const UnitConversion& r) {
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
  if (!tab || !controller) co_return;
  std::optional<T> saved = co_await SetupPhoneKind<T>::edit(tab, controller, std::move(record));
  if (!saved || !controller) co_return;
  controller->template replace<T>(*saved);
}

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
  co_await confirmDeleteEntity(tab, SetupPhoneKind<T>::kindWord(), std::move(archiveIt));
}

template <typename T>
QCoro::Task<> setupPhoneRestore(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id,
                                QString message) {
  if (!tab) co_return;
  const bool confirmed = co_await setupConfirmAction(tab, std::move(message), SetupPhoneKind<T>::restoreTitle());
  if (!confirmed || !tab || !controller) co_return;
  co_await controller->template restore<T>(QPointer<QObject>(tab.data()), std::move(id));
}

template <typename T>
QCoro::Task<> setupPhonePermanentDelete(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id,
                                        QString name) {
  if (!tab) co_return;
  const bool confirmed = co_await setupConfirmPermanentDelete(tab, SetupPhoneKind<T>::kindWord(), std::move(name));
  if (!confirmed || !tab || !controller) co_return;
  co_await controller->template permanentlyDelete<T>(QPointer<QObject>(tab.data()), std::move(id));
}

QCoro::Task<> setupPhoneSetDefault(QPointer<QWidget> tab, QPointer<ProductSetupController> controller, QString id) {
  if (!tab || !controller) co_return;
  co_await controller->setVariantTypeAsDefault(QPointer<QObject>(tab.data()), std::move(id));
}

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
  QPointer<QWidget> host{tab};
  QPointer<ProductSetupController> target{controller};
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
  if constexpr (std::is_same_v<T, UnitConversion>) {
    options.identifier = settingsRowIdentifier(QString::fromLatin1(Kind::prefix), setupConversionLabel(record));
  } else {
    options.identifier = settingsRowIdentifier(QString::fromLatin1(Kind::prefix), record.name);
  }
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
  options.onTap = [host, target, record] { return setupPhoneEdit<T>(host, target, record); };
  if (Kind::deleteOffered(record)) {
    options.onDelete = [host, target, id] { return setupPhoneDelete<T>(host, target, id); };
  }
  if constexpr (std::is_same_v<T, VariantType>) {
    if (!record.isDefault) options.onSetDefault = [host, target, id] { return setupPhoneSetDefault(host, target, id); };
  }
  if constexpr (std::is_same_v<T, UnitConversion>) {
    const QString label = setupConversionLabel(record);
    if (record.appliedToAll) {
      options.onRemoveFromAll = [host, target, id, label] { return setupPhoneApplyToAll(host, target, id, label, false); };
    } else {
      options.onApplyToAll = [host, target, id, label] { return setupPhoneApplyToAll(host, target, id, label, true); };
    }
  }
  return options;
}

// The state of one kind's list as the tab shows it.
struct SetupPhoneSnapshot {
  bool loading = false;
  bool hasMore = false;
  qsizetype count = 0;
  QString emptyText;
  std::optional<QString> errorMessage;
  QList<SetupItemCardOptions> cards;
};

template <typename T>
SetupPhoneSnapshot setupPhoneSnapshotOf(QWidget* tab, ProductSetupController* controller) {
  SetupPaginatedList<T>& list = controller->listOf<T>();
  const bool archived = controller->showArchived();
  SetupPhoneSnapshot snapshot;
  snapshot.loading = list.isLoading();
  snapshot.hasMore = list.hasMore();
  snapshot.count = list.items().size();
  snapshot.emptyText = SetupPhoneKind<T>::emptyText(archived);
  snapshot.errorMessage = list.errorMessage();
  for (const T& record : list.items()) snapshot.cards.append(setupPhoneCardOptions<T>(tab, controller, record, archived));
  return snapshot;
}

SetupPhoneSnapshot setupPhoneSnapshot(QWidget* tab, ProductSetupController* controller, ProductSetupKind kind) {
  switch (kind) {
    case ProductSetupKind::brands: return setupPhoneSnapshotOf<Brand>(tab, controller);
    case ProductSetupKind::categories: return setupPhoneSnapshotOf<Category>(tab, controller);
    case ProductSetupKind::variantTypes: return setupPhoneSnapshotOf<VariantType>(tab, controller);
    case ProductSetupKind::units: return setupPhoneSnapshotOf<Unit>(tab, controller);
    case ProductSetupKind::unitConversions: return setupPhoneSnapshotOf<UnitConversion>(tab, controller);
  }
  return {};
}

int setupTabIndex(ProductSetupKind kind) { return static_cast<int>(kind); }

}  // namespace

QString setupConversionLabel(const UnitConversion& conversion) {
  QString quantity = QStringLiteral("?");
  if (conversion.conversionQuantity && std::isfinite(*conversion.conversionQuantity)) {
    const double value = *conversion.conversionQuantity;
    quantity = value == std::floor(value) ? QString::number(value, 'f', 0) : QString::number(value, 'f', 2);
  }
  return QStringLiteral("1 ") + setupPhoneAbbreviation(conversion.unit) + QStringLiteral(" = ") + quantity +
         QStringLiteral(" ") + setupPhoneAbbreviation(conversion.conversionUnit);
}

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
  _stack = new QStackedLayout(this);
  _stack->setContentsMargins(0, 0, 0, 0);

  _phone = new QWidget(this);
  _phoneColumn = new QVBoxLayout(_phone);
  _phoneColumn->setContentsMargins(0, 0, 0, 0);
  _phoneColumn->setSpacing(0);
  _refreshIndicator = new QWidget(_phone);
  auto* refreshRow = new QHBoxLayout(_refreshIndicator);
  refreshRow->setContentsMargins(0, 8, 0, 8);
  refreshRow->addStretch(1);
  refreshRow->addWidget(new FieldSpinner(24, _refreshIndicator));
  refreshRow->addStretch(1);
  _refreshIndicator->setObjectName(QStringLiteral("setup_refresh_indicator"));
  _refreshIndicator->hide();
  _phoneColumn->addWidget(_refreshIndicator);

  _scroll = new QScrollArea(_phone);
  _scroll->setObjectName(QStringLiteral("setup_phone_list"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _listBody = new QWidget();
  _listColumn = new QVBoxLayout(_listBody);
  _listColumn->setContentsMargins(16, 8, 16, 16);
  _listColumn->setSpacing(8);
  _listColumn->addStretch(1);
  kit::setSeeThroughContent(_scroll, _listBody);
  _scroll->viewport()->installEventFilter(this);
  connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkLoadMore(); });
  _phoneColumn->addWidget(_scroll, 1);
  _stack->addWidget(_phone);

  if (_controller) {
    connect(_controller, &ProductSetupController::listChanged, this, [this](ProductSetupKind changed) {
      if (changed == _kind) _queueRebuild();
    });
    connect(_controller, &ProductSetupController::showArchivedChanged, this, [this] { _queueRebuild(); });
  }
  new kit::WindowWatch(this, [this] { _placeBody(); });
  _rebuild();
  _placeBody();
}

void SetupKindTab::setDesktopFactory(DesktopFactory factory) {
  _desktopFactory = std::move(factory);
  _placeBody();
}

bool SetupKindTab::_desktopChrome() const { return kit::hasDesktopChrome(this); }

void SetupKindTab::_placeBody() {
  if (_desktopChrome() && _desktopFactory) {
    if (!_desktop) {
      _desktop = _desktopFactory(_controller, this);
      _stack->addWidget(_desktop);
    }
    if (_stack->currentWidget() != _desktop) {
      _stack->setCurrentWidget(_desktop);
      _rebuild();  // empties the phone list
    }
    return;
  }
  _stack->setCurrentWidget(_phone);
  // The cards were left as they were while the table was shown: bring them up to date.
  if (_phoneStale) _rebuild();
}

bool SetupKindTab::_showsDesktop() const { return _desktop && _stack->currentWidget() == _desktop; }

void SetupKindTab::_queueRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QTimer::singleShot(0, this, [this] {
    _rebuildQueued = false;
    _rebuild();
  });
}

void SetupKindTab::_clearPhone() {
  if (_stateWidget) {
    _stateWidget->hide();
    _stateWidget->deleteLater();
    _stateWidget = nullptr;
  }
  for (SetupItemCard* card : std::as_const(_cards)) {
    card->hide();
    card->deleteLater();
  }
  _cards.clear();
  if (_loadMoreRow) {
    _loadMoreRow->hide();
    _loadMoreRow->deleteLater();
    _loadMoreRow = nullptr;
  }
}

void SetupKindTab::_rebuild() {
  if (!_controller) return;
  _clearPhone();
  // While the desktop table stands in for the cards, no card is built (a page of cards is many
  // live widgets) and the hidden list holds nothing that could size the tab; the cards are
  // built when the phone list shows again.
  if (_showsDesktop()) {
    _phoneStale = true;
    return;
  }
  _phoneStale = false;
  const SetupPhoneSnapshot snapshot = setupPhoneSnapshot(this, _controller, _kind);
  _emptyText = snapshot.emptyText;
  if (snapshot.count == 0) {
    _scroll->hide();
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
    emit rebuilt();
    return;
  }
  int at = 0;
  for (const SetupItemCardOptions& options : snapshot.cards) {
    auto* card = new SetupItemCard(options, _listBody);
    _listColumn->insertWidget(at++, card);
    _cards.append(card);
  }
  if (snapshot.hasMore) {
    _loadMoreRow = new SetupLoadMoreIndicator(_listBody);
    _listColumn->insertWidget(at, _loadMoreRow);
  }
  _scroll->show();
  emit rebuilt();
}

QList<SetupItemCard*> SetupKindTab::cards() const { return _cards; }
SetupItemCard* SetupKindTab::cardAt(int index) const { return _cards.value(index); }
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
bool SetupKindTab::showsLoadMore() const { return _loadMoreRow != nullptr; }

QCoro::Task<> SetupKindTab::refresh() {
  QPointer<SetupKindTab> self{this};
  if (!_controller || _refreshing) co_return;
  _refreshing = true;
  _refreshIndicator->show();
  QPointer<ProductSetupController> controller = _controller;
  co_await controller->reloadTab(QPointer<QObject>(this), setupTabIndex(_kind));
  if (!self) co_return;
  _refreshing = false;
  _refreshIndicator->hide();
}

void SetupKindTab::checkLoadMore() {
  if (!_controller || !_scroll->isVisible()) return;
  QScrollBar* bar = _scroll->verticalScrollBar();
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
  if (event->type() == QEvent::Show) _placeBody();
  return handled;
}

bool SetupKindTab::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _scroll->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        _pullStart = _scroll->verticalScrollBar()->value() == 0 ? press->position().y() : -1;
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* release = static_cast<QMouseEvent*>(event);
        if (_pullStart >= 0 && release->position().y() - _pullStart > kSetupPullThreshold) {
          runDetached(refresh(), QStringLiteral("refreshing a set-up list"));
        }
        _pullStart = -1;
        break;
      }
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
