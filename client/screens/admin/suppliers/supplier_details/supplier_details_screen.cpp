#include "screens/admin/suppliers/supplier_details/supplier_details_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/suppliers/supplier_details/supplier_details_controller.h"
#include "screens/admin/suppliers/supplier_details/supplier_details_rules.h"
#include "screens/admin/suppliers/supplier_details/supplier_goods_receipts_tab.h"
#include "shared/helpers/format_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/confirm_delete_entity.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_field_updater.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

const PageRegistration kSupplierDetailsPage(QStringLiteral("SupplierDetailsScreen"),
                                            [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                              return new SupplierDetailsScreen(
                                                  route.params.value(QStringLiteral("supplierId")),
                                                  route.queryValue(QStringLiteral("name")), parent);
                                            });

constexpr int kSupplierDetailsLabelWidth = 130;
const QString kSupplierDetailsDash = QStringLiteral("\u2014");
const QString kSupplierDetailsCardTitle = QStringLiteral("Supplier Information");

QString supplierDetailsRole() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName().value_or(QString()) : QString();
}

// One editable row's setup.
struct SupplierDetailsField {
  const char* key;
  QString label;
  QString title;
  std::optional<QString> emptyText;
  EditInPlaceKeyboard keyboard;
  int maxLines;
  std::optional<QString> SupplierDetail::*member;
};

const QList<SupplierDetailsField>& supplierDetailsFields() {
  static const QList<SupplierDetailsField> fields{
      {"name", QStringLiteral("Name"), QStringLiteral("Edit Name"), std::nullopt, EditInPlaceKeyboard::text, 1,
       &SupplierDetail::name},
      {"email", QStringLiteral("Email"), QStringLiteral("Edit Email"), QStringLiteral("Add email"),
       EditInPlaceKeyboard::email, 1, &SupplierDetail::email},
      {"phone", QStringLiteral("Phone"), QStringLiteral("Edit Phone"), QStringLiteral("Add phone"),
       EditInPlaceKeyboard::phone, 1, &SupplierDetail::phone},
      {"address", QStringLiteral("Address"), QStringLiteral("Edit Address"), QStringLiteral("Add address"),
       EditInPlaceKeyboard::text, 3, &SupplierDetail::address},
  };
  return fields;
}

std::optional<QString> supplierDetailsNameError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
  return std::nullopt;
}

QFont supplierDetailsItalic() {
  QFont font = kitFont(13, QFont::Normal);
  font.setItalic(true);
  return font;
}

QString supplierDetailsStore(const SupplierDetail& supplier) {
  const QString store = supplier.storeName.value_or(QString()).trimmed();
  return store.isEmpty() ? kSupplierDetailsDash : store;
}

}  // namespace

SupplierDetailsScreen::SupplierDetailsScreen(QString supplierId, std::optional<QString> name, QWidget* parent)
    : QWidget(parent), _routeName(std::move(name)) {
  setObjectName(QStringLiteral("supplier_details_screen"));
  kit::followPageBackground(this);
  _ctrl = new SupplierDetailsController(std::move(supplierId), this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<SupplierDetailsScreen> self(this);

  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("supplier_details_app_bar"));
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(4, 0, 8, 0);
  barRow->setSpacing(4);
  auto* back = new AppBackButton(
      [self] {
        if (self) self->_popWithResult();
      },
      primary);
  back->setObjectName(QStringLiteral("supplier_details_back"));
  barRow->addWidget(back);
  _titleBlock = new AppBarTitle(_title());
  _titleBlock->setObjectName(QStringLiteral("supplier_details_title"));
  _titleBlock->titleLabel()->setFont(kitFont(16, QFont::Bold));
  _titleBlock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  barRow->addWidget(_titleBlock, 1);
  _actionsSlot = new QWidget();
  _actionsSlot->setObjectName(QStringLiteral("supplier_details_actions"));
  (new QHBoxLayout(_actionsSlot))->setContentsMargins(0, 0, 0, 0);
  barRow->addWidget(_actionsSlot);
  addDetailsBarEnd(
      barRow,
      [self]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the page's load.
        if (!self) return []() -> QCoro::Task<void> { co_return; }();
        return self->_load();
      },
      QStringLiteral("supplier_details_refresh"), primary);
  _refresh = bar->findChild<AppRefreshAction*>(QStringLiteral("supplier_details_refresh"));

  _tabs = new TabController(2, 0, this);
  AppTabBarOptions tabOptions;
  tabOptions.height = 48;
  tabOptions.showBottomBorder = true;
  _tabBar = new AppTabBar(_tabs, {QStringLiteral("Details"), QStringLiteral("Purchases")}, tabOptions);
  _tabBar->setObjectName(QStringLiteral("supplier_details_tabs"));

  _body = new QStackedWidget();
  _body->setObjectName(QStringLiteral("supplier_details_body"));
  _notFound = makeLabel(notFoundText, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                        QStringLiteral("supplier_details_not_found"));
  _notFound->setAlignment(Qt::AlignCenter);
  _body->addWidget(_notFound);

  _breadcrumbSlot = new DetailsBreadcrumbSlot(
      [self]() -> QList<BreadcrumbItem> {
        if (!self) return {};
        // "Suppliers" leaves without a result.
        return {BreadcrumbItem{QStringLiteral("Suppliers"),
                               [self] {
                                 if (self) popOrGoPos(self, listPath);
                               }},
                BreadcrumbItem{self->_title(), {}}};
      },
      QStringLiteral("supplier_details_breadcrumb"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_tabBar);
  column->addWidget(_body, 1);
  column->addWidget(_breadcrumbSlot);

  connect(_ctrl, &SupplierDetailsController::stateChanged, this, &SupplierDetailsScreen::_sync);
  connect(_tabs, &TabController::indexChanged, this, [this](int index) {
    if (_tabPages) _tabPages->setCurrentIndex(index);
  });
  kit::onThemeChange(this, [this] {
    _shownActions.clear();
    _shownPill.clear();
    _sync();
  });
  _sync();
  _followChrome();
  // After the first frame.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_load(), QStringLiteral("loading a supplier"));
  });
}

// The tabs go before the controller they show.
SupplierDetailsScreen::~SupplierDetailsScreen() { delete _body; }

QString SupplierDetailsScreen::_title() const { return supplierDetailsTitle(_ctrl->supplier(), _routeName); }

bool SupplierDetailsScreen::result() const { return _deleted || _ctrl->hasChanged(); }

// Arguments are built before the awaits: temporaries inside them are not safe with this compiler.
QCoro::Task<void> SupplierDetailsScreen::_load() {
  QPointer<QObject> context{this};
  co_await _ctrl->load(context);
}

QCoro::Task<void> SupplierDetailsScreen::_patch(QString key, QString text) {
  QPointer<QObject> context{this};
  co_await _ctrl->patch(context, key, text);
}

QCoro::Task<void> SupplierDetailsScreen::_delete() {
  QPointer<SupplierDetailsScreen> self{this};
  if (_ctrl->isDeleting() || !_ctrl->supplier()) co_return;
  const QString entity = QStringLiteral("supplier");
  const DeleteAction action = [self]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the page's delete.
    if (!self) return []() -> QCoro::Task<void> { co_return; }();
    return self->_deleteConfirmed();
  };
  co_await confirmDeleteEntity(this, entity, action);
}

QCoro::Task<void> SupplierDetailsScreen::_deleteConfirmed() {
  QPointer<SupplierDetailsScreen> self{this};
  QPointer<QObject> context{this};
  const bool deleted = co_await _ctrl->remove(context);
  if (!self || !deleted) co_return;
  _deleted = true;
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(QVariant(true));
  else if (navigation) navigation->go(listPath);
}

void SupplierDetailsScreen::_popWithResult() {
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(QVariant(result()));
}

void SupplierDetailsScreen::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Back) || event->key() == Qt::Key_Back) {
    _popWithResult();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SupplierDetailsScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton) {
    _popWithResult();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void SupplierDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _followChrome();
}

void SupplierDetailsScreen::_followChrome() {
  const bool desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
  if (_refresh) _refresh->setVisible(desktop);
  _breadcrumbSlot->setVisible(desktop);
  if (_ctrl->isLoading() && _loadingFaceDesktop != desktop) _syncBody();
}

void SupplierDetailsScreen::_sync() {
  _titleBlock->titleLabel()->setText(_title());
  _breadcrumbSlot->sync();
  _syncActions();
  _syncBody();
}

void SupplierDetailsScreen::_syncActions() {
  const bool allowed = supplierDetailsCanDelete(supplierDetailsRole(), _ctrl->supplier()) && !_ctrl->isLoading();
  const QString key = !allowed ? QStringLiteral("none") : _ctrl->isDeleting() ? QStringLiteral("busy") : QStringLiteral("icon");
  if (key == _shownActions) return;
  _shownActions = key;
  QLayout* row = _actionsSlot->layout();
  while (QLayoutItem* item = row->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  _deleteButton = nullptr;
  _deletingIndicator = nullptr;
  if (!allowed) return;
  if (_ctrl->isDeleting()) {
    auto* ring = new ProgressRing(20);
    ring->setObjectName(QStringLiteral("supplier_details_deleting"));
    ring->setAccessibleName(QStringLiteral("Deleting supplier"));
    row->addWidget(ring);
    _deletingIndicator = ring;
    return;
  }
  auto* remove = new CompactIconButton(AppIcon::deleteBin, 20, 40);
  remove->setObjectName(QStringLiteral("supplier_details_delete"));
  remove->setToolTip(QStringLiteral("Delete supplier"));
  remove->setAccessibleName(QStringLiteral("Delete supplier"));
  remove->setIconColor(QColor(0xFFE53935));
  QPointer<SupplierDetailsScreen> self{this};
  connect(remove, &CompactIconButton::clicked, this, [self] {
    if (self) runDetached(self->_delete(), QStringLiteral("deleting a supplier"));
  });
  row->addWidget(remove);
  _deleteButton = remove;
}

QWidget* SupplierDetailsScreen::_buildLoading(bool desktop) {
  if (desktop) {
    auto* holder = new QWidget();
    auto* centre = new QVBoxLayout(holder);
    auto* ring = new ProgressRing(28);
    centre->addWidget(ring, 0, Qt::AlignCenter);
    holder->setObjectName(QStringLiteral("supplier_details_loading"));
    return holder;
  }
  // The card's shape with its seven rows, under bones.
  std::vector<QWidget*> rows;
  for (const QString& label : {QStringLiteral("Name"), QStringLiteral("Email"), QStringLiteral("Phone"),
                               QStringLiteral("Address"), QStringLiteral("Store"), QStringLiteral("Created"),
                               QStringLiteral("Updated")})
    rows.push_back(new LabeledDetailRow(label, QStringLiteral("Loading supplier value"),
                                        ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary()));
  SectionCardOptions options;
  options.title = kSupplierDetailsCardTitle;
  auto* card = new SectionCard(new LabeledDetailRows(rows), options);
  auto* skeleton = new SkeletonPlaceholder(card);
  auto* holder = new QWidget();
  holder->setObjectName(QStringLiteral("supplier_details_skeleton"));
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(16, 16, 16, 16);
  column->addWidget(skeleton);
  column->addStretch(1);
  return holder;
}

void SupplierDetailsScreen::_syncBody() {
  const bool loading = _ctrl->isLoading();
  const bool held = _ctrl->supplier().has_value();
  _tabBar->setVisible(!loading && held);
  if (loading) {
    const bool desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
    if (!_loadingFace || _loadingFaceDesktop != desktop) {
      if (_loadingFace) {
        _body->removeWidget(_loadingFace);
        _loadingFace->deleteLater();
      }
      _loadingFace = _buildLoading(desktop);
      _loadingFaceDesktop = desktop;
      _body->addWidget(_loadingFace);
    }
    _body->setCurrentWidget(_loadingFace);
    return;
  }
  if (_loadingFace) {
    _body->removeWidget(_loadingFace);
    _loadingFace->deleteLater();
    _loadingFace = nullptr;
    _loadingFaceDesktop.reset();
  }
  if (!held) {
    _body->setCurrentWidget(_notFound);
    return;
  }
  if (!_tabsView) _body->addWidget(_tabsView = _buildTabs());
  _syncDetails();
  _body->setCurrentWidget(_tabsView);
}

QWidget* SupplierDetailsScreen::_buildTabs() {
  _tabPages = new QStackedWidget();
  _tabPages->setObjectName(QStringLiteral("supplier_details_tab_pages"));

  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("supplier_details_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);

  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  std::vector<QWidget*> rows;
  EditInPlaceDialogField** editors[] = {&_name, &_email, &_phone, &_address};
  const QList<SupplierDetailsField>& fields = supplierDetailsFields();
  for (int i = 0; i < fields.size(); ++i) {
    auto* field = new EditInPlaceDialogField({});
    field->setObjectName(QStringLiteral("supplier_details_") + QString::fromLatin1(fields.at(i).key));
    *editors[i] = field;
    rows.push_back(new EditableDetailRow(fields.at(i).label, field, labelColor, kSupplierDetailsLabelWidth));
  }
  const QColor valueColor = ColorsConfig::dynamicTextPrimary();
  _storeRow = new LabeledDetailRow(QStringLiteral("Store"), QString(), valueColor, labelColor);
  _storeRow->setObjectName(QStringLiteral("supplier_details_store"));
  _createdRow = new LabeledDetailRow(QStringLiteral("Created"), QString(), valueColor, labelColor);
  _createdRow->setObjectName(QStringLiteral("supplier_details_created"));
  _updatedRow = new LabeledDetailRow(QStringLiteral("Updated"), QString(), valueColor, labelColor);
  _updatedRow->setObjectName(QStringLiteral("supplier_details_updated"));
  rows.push_back(_storeRow);
  rows.push_back(_createdRow);
  rows.push_back(_updatedRow);

  _pillSlot = new QWidget();
  (new QHBoxLayout(_pillSlot))->setContentsMargins(0, 0, 0, 0);
  SectionCardOptions options;
  options.title = kSupplierDetailsCardTitle;
  options.trailing = _pillSlot;
  auto* card = new SectionCard(new LabeledDetailRows(rows), options);
  card->setObjectName(QStringLiteral("supplier_details_card"));
  column->addWidget(card);
  column->addStretch(1);
  scroll->setWidget(content);
  _tabPages->addWidget(scroll);

  _purchases = new SupplierGoodsReceiptsTab(_ctrl->supplierId());
  _tabPages->addWidget(_purchases);
  _tabPages->setCurrentIndex(_tabs->index());
  return _tabPages;
}

void SupplierDetailsScreen::_syncDetails() {
  if (!_ctrl->supplier() || !_name) return;
  const SupplierDetail& supplier = *_ctrl->supplier();
  const QString pill = supplier.isDeleted ? QStringLiteral("Archived") : QStringLiteral("Active");
  if (pill != _shownPill) {
    _shownPill = pill;
    if (_pill) _pill->deleteLater();
    const InventoryChip chip = inventoryStatusChip(pill);
    _pill = StatusPill::forLabel(chip.text, {QStringLiteral("Unknown"), false, StatusPillSize::compact});
    _pill->setObjectName(QStringLiteral("supplier_details_status_pill"));
    _pillSlot->layout()->addWidget(_pill);
  }
  _storeRow->setValue(supplierDetailsStore(supplier));
  _createdRow->setValue(FormatHelper::dateTimeDetail(supplier.createdAt));
  _updatedRow->setValue(FormatHelper::dateTimeDetail(supplier.updatedAt));

  const bool enabled = supplierDetailsCanEdit(supplierDetailsRole(), _ctrl->supplier());
  EditInPlaceDialogField* editors[] = {_name, _email, _phone, _address};
  const QList<SupplierDetailsField>& fields = supplierDetailsFields();
  QPointer<SupplierDetailsScreen> self{this};
  for (int i = 0; i < fields.size(); ++i) {
    const SupplierDetailsField& setup = fields.at(i);
    EditInPlaceDialogFieldParams params;
    params.value = (supplier.*setup.member).value_or(QString());
    params.title = setup.title;
    params.emptyDisplayText = setup.emptyText;
    params.inputType = setup.keyboard;
    params.minLines = 1;
    params.maxLines = setup.maxLines;
    if (i == 0) params.validator = &supplierDetailsNameError;
    params.enabled = enabled;
    params.valueStyle = EditInPlaceTextStyle{kitFont(13, QFont::DemiBold), ColorsConfig::dynamicTextPrimary()};
    params.emptyValueStyle = EditInPlaceTextStyle{supplierDetailsItalic(), ColorsConfig::dynamicTextSecondary()};
    // Only what the field shows decides whether it is set again, so an open editor stays open.
    const QString shown = editInPlaceShownKey(params);
    if (editors[i]->property("shownKey").toString() == shown && editors[i]->property("shownKey").isValid()) continue;
    editors[i]->setProperty("shownKey", shown);
    const QString key = QString::fromLatin1(setup.key);
    params.onSave = [self, key](QString text) -> QCoro::Task<void> {
      // Not a coroutine: hands back the page's save.
      if (!self) return SaveInProgress::task();
      return self->_patch(key, std::move(text));
    };
    editors[i]->setParams(std::move(params));
  }
}

}  // namespace tavoro
