#include "screens/admin/warranties/registration_details/registration_details_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/warranties/registration_details/registration_details_cards.h"
#include "screens/admin/warranties/registration_details/registration_details_controller.h"
#include "screens/admin/warranties/widgets/warranty_delete_action.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

namespace {

const PageRegistration kRegistrationDetailsPage(
    QStringLiteral("RegistrationDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      return new RegistrationDetailsScreen(route.params.value(QStringLiteral("registrationId")),
                                           route.queryValue(QStringLiteral("name")), parent);
    });

}  // namespace

QCoro::Task<bool> confirmRegistrationDelete(QWidget* context) {
  const QString title = QStringLiteral("Delete Warranty Item");
  const QString question = QStringLiteral("Are you sure you want to delete this warranty item?");
  const std::optional<bool> confirmed = co_await showWarningDialog(context, title, question);
  co_return confirmed == true;
}

RegistrationDetailsScreen::RegistrationDetailsScreen(QString registrationId, std::optional<QString> name,
                                                     QWidget* parent)
    : QWidget(parent), _registrationId(std::move(registrationId)), _routeName(std::move(name)) {
  setObjectName(QStringLiteral("registration_details_screen"));
  setFocusPolicy(Qt::StrongFocus);
  kit::followPageBackground(this);
  _tag = RegistrationDetailsController::tagFor(RegistrationDetailsController::kPagePrefix, _registrationId, this);
  _ctrl = Locator::instance().lease(
      std::make_unique<RegistrationDetailsController>(RegistrationDetailsController::View::page,
                                                      Id::ofText(_registrationId)),
      _tag);
  _ctrl->bind(this);
  connect(_ctrl.get(), &RegistrationDetailsController::stateChanged, this, &RegistrationDetailsScreen::sync);
  QPointer<RegistrationDetailsScreen> self{this};
  onDetailsBackRequest(this, [self] {
    if (self) self->_popWithResult();
  });
}

QString RegistrationDetailsScreen::_title() const {
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  const QString product = item ? item->productName.value_or(QString()).trimmed() : QString();
  if (!product.isEmpty()) return product;
  const QString passed = _routeName.value_or(QString()).trimmed();
  return passed.isEmpty() ? QStringLiteral("Warranty Item Details") : passed;
}

bool RegistrationDetailsScreen::result() const { return _deleted || _ctrl->hasChanged(); }

void RegistrationDetailsScreen::_popWithResult() { popDetailsWithResult(this, QVariant(result()), listPath); }

void RegistrationDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_built) return;
  build();
  QPointer<RegistrationDetailsScreen> self{this};
  // The first load after the first frame.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a warranty item"));
  });
  kit::onThemeChange(this, [self] {
    if (!self) return;
    self->_actionsKey.clear();
    setLabelColor(self->_notFound, ColorsConfig::dynamicTextSecondary());
    self->sync();
  });
}

void RegistrationDetailsScreen::build() {
  _built = true;
  _desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<RegistrationDetailsScreen> self{this};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const DetailsBarLead lead = detailsBarLead(
      [self] {
        if (self) self->_popWithResult();
      },
      _title(), QStringLiteral("registration_details_back"), QStringLiteral("registration_details_title"), primary);
  _titleBlock = lead.title;
  auto* actions = new QWidget();
  actions->setObjectName(QStringLiteral("registration_details_actions"));
  _actionsRow = new QHBoxLayout(actions);
  _actionsRow->setContentsMargins(0, 0, 0, 0);
  _actionsRow->setSpacing(4);
  auto* end = new QWidget();
  auto* endRow = new QHBoxLayout(end);
  endRow->setContentsMargins(0, 0, 0, 0);
  endRow->setSpacing(4);
  addDetailsBarEnd(
      endRow,
      [self]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the load.
        if (!self) return []() -> QCoro::Task<void> { co_return; }();
        return self->_ctrl->load();
      },
      QStringLiteral("registration_details_refresh"), primary);
  auto* bar = new AppBar(lead.widget, {actions, end}, primary);
  bar->setObjectName(QStringLiteral("registration_details_app_bar"));
  column->addWidget(bar);

  _body = new QStackedWidget();
  _body->setObjectName(QStringLiteral("registration_details_body"));
  _skeleton = new QuickViewSidebarSkeleton({4, 3, 3});
  _skeleton->setObjectName(QStringLiteral("registration_details_skeleton"));
  _body->addWidget(_skeleton);
  _notFound = makeLabel(kNotFound, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                        QStringLiteral("registration_details_not_found"));
  _notFound->setAlignment(Qt::AlignCenter);
  _body->addWidget(_notFound);
  _cards = new RegistrationDetailsCards(_ctrl.get(), false);
  _body->addWidget(_cards);
  column->addWidget(_body, 1);

  if (_desktop) {
    _breadcrumb = new DetailsBreadcrumbSlot(
        [self]() -> QList<BreadcrumbItem> {
          if (!self) return {};
          const auto toList = [self] {
            // Leaves without a result: the list does not reload.
            if (self) popOrGoPos(self.data(), listPath);
          };
          return {BreadcrumbItem{QStringLiteral("Warranties"), toList}, BreadcrumbItem{self->_title(), {}}};
        },
        QStringLiteral("registration_details_breadcrumb"));
    column->addWidget(_breadcrumb);
  }
  sync();
}

void RegistrationDetailsScreen::sync() {
  if (!_built) return;
  const std::optional<WarrantyRegistration>& item = _ctrl->registration();
  _titleBlock->setTexts(_title(), item ? registrationCodeDisplay(item) : QString());
  if (_breadcrumb) _breadcrumb->sync();
  if (_ctrl->isLoading()) _body->setCurrentWidget(_skeleton);
  else if (!item) _body->setCurrentWidget(_notFound);
  else _body->setCurrentWidget(_cards);
  _cards->sync();

  const QString key = QString::number(item.has_value()) + QString::number(_ctrl->isDeleting());
  if (key == _actionsKey) return;
  _actionsKey = key;
  while (QLayoutItem* entry = _actionsRow->takeAt(0)) {
    if (QWidget* w = entry->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete entry;
  }
  _deleteAction = nullptr;
  if (!item) return;
  QPointer<RegistrationDetailsScreen> self{this};
  QWidget* remove = warrantyDeleteAction(_ctrl->isDeleting(), QStringLiteral("registration_details_delete"),
                                         QStringLiteral("registration_details_deleting"), [self] {
                                           if (self) runDetached(self->_delete(), QStringLiteral("deleting a warranty item"));
                                         });
  _actionsRow->addWidget(remove);
  _deleteAction = qobject_cast<CompactIconButton*>(remove);
}

QCoro::Task<void> RegistrationDetailsScreen::_delete() {
  QPointer<RegistrationDetailsScreen> self{this};
  if (_ctrl->isDeleting()) co_return;
  const bool confirmed = co_await confirmRegistrationDelete(this);
  if (!self || !confirmed) co_return;
  const bool deleted = co_await _ctrl->deleteRegistration();
  if (!self || !deleted) co_return;
  _deleted = true;
  popDetailsWithResult(this, QVariant(true), listPath);
}

}  // namespace tavoro
