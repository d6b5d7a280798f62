#include "screens/admin/suppliers/suppliers/supplier_form_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/suppliers/suppliers/supplier_form_controller.h"
#include "screens/admin/suppliers/widgets/supplier_form_fields.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

namespace tavoro {

namespace {

// Both routes of the form; the extra of the "edit" one is not read.
const PageRegistration kSupplierFormPage(QStringLiteral("SupplierFormScreen"),
                                         [](const PageRoute&, QWidget* parent) -> QWidget* {
                                           return new SupplierFormScreen(parent);
                                         });

}  // namespace

SupplierFormScreen::SupplierFormScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("supplier_form_screen"));
  setAutoFillBackground(true);
  kit::onThemeChange(this, [this] {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
    setPalette(pal);
  });
  _controller = new SupplierFormController(this);
  connect(_controller, &SupplierFormController::savingChanged, this, [this] { _showBusy(); });
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto save = [this] { runDetached(_save(), QStringLiteral("adding a supplier")); };

  auto* back = new AppBackButton({}, primary);
  back->setObjectName(QStringLiteral("supplier_form_back"));
  _appBarSubmit = AppBarPrimaryAction::submit(save, false);
  _appBarSubmit->setObjectName(QStringLiteral("supplier_form_submit_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(QStringLiteral("Add Supplier")), 1);
  auto* bar = new AppBar(titleRow, {_appBarSubmit, zelka}, primary);
  bar->setObjectName(QStringLiteral("supplier_form_app_bar"));

  _fields = new SupplierFormFields(SupplierFormFields::Kind::page);
  auto* cardBody = new QWidget();
  auto* cardColumn = new QVBoxLayout(cardBody);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->addWidget(_fields);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("supplier_form_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* scrollBody = new QWidget();
  auto* scrollColumn = new QVBoxLayout(scrollBody);
  scrollColumn->setContentsMargins(0, 8, 0, 16);
  scrollColumn->addWidget(new DetailsSurfaceCard(cardBody));
  scrollColumn->addStretch(1);
  scroll->setWidget(scrollBody);

  _bottomSubmit = new PrimaryButton(QStringLiteral("Add Supplier"), save);
  _bottomSubmit->setObjectName(QStringLiteral("form_submit"));
  _bottomSubmit->setButtonHeight(44);
  _bottomBar = safeBottomButtonBar(_bottomSubmit);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_bottomBar);
  _followLayout();
}

bool SupplierFormScreen::isSaving() const { return _controller->isSaving(); }

void SupplierFormScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _followLayout();
  if (!_focused) {
    _focused = true;
    QPointer<SupplierFormScreen> self{this};
    QTimer::singleShot(0, this, [self] {
      if (self) self->_fields->focusName();
    });
  }
}

void SupplierFormScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _followLayout();
}

void SupplierFormScreen::_followLayout() {
  const bool mobile = AppLayout::isMobileView(AppLayout::viewSize(this));
  if (_mobile == mobile) return;
  _mobile = mobile;
  _appBarSubmit->setVisible(!mobile);
  _bottomBar->setVisible(mobile);
  // Enter in a one-line field saves through whichever save control shows.
  kit::setDefaultAction(_bottomSubmit, mobile);
  kit::setDefaultAction(_appBarSubmit, !mobile);
  _fields->setSideBySide(!mobile);
}

void SupplierFormScreen::_showBusy() {
  const bool saving = _controller->isSaving();
  for (PrimaryButton* button : {_appBarSubmit, _bottomSubmit}) {
    button->setLoading(saving);
    button->setEnabled(!saving);
  }
}

QCoro::Task<void> SupplierFormScreen::_save() {
  QPointer<SupplierFormScreen> self{this};
  if (_controller->isSaving() || !_fields->validate()) co_return;
  const NewSupplierEntry entry = _fields->entry();
  QPointer<QObject> context{this};
  const std::optional<SupplierDetail> created = co_await _controller->save(context, entry);
  if (!self || !created) co_return;
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant::fromValue(*created));
}

}  // namespace tavoro
