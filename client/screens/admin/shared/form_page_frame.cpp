/*
 * Lays out a form page as an app bar over a scrolling card, with a save button both in the bar and
 * in a strip at the bottom. Both run the same callback, but only one is offered at a time: the
 * bottom one in the mobile view, the bar's otherwise. That choice is made at construction and
 * checked again on every show and resize, and a switch is announced through `mobileChanged`. While
 * a save runs, `setSaving` locks both buttons.
 */
#include "screens/admin/shared/form_page_frame.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "locator.h"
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

FormPageFrame::FormPageFrame(Options options, QWidget* form, std::function<void()> save, QWidget* parent)
    : QWidget(parent) {
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QString& prefix = options.namePrefix;

  auto* back = new AppBackButton({}, primary);
  back->setObjectName(prefix + QStringLiteral("_back"));
  // `save` is copied here, not moved, because the bottom button below needs it too.
  _appBarSubmit = AppBarPrimaryAction::submit(save, false);
  _appBarSubmit->setObjectName(prefix + QStringLiteral("_submit_action"));
  auto* assistant = new AppZelkaButton(primary);
  SessionChrome::follow(assistant, Locator::instance().find<AuthState>());
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(options.title), 1);
  auto* bar = new AppBar(titleRow, {_appBarSubmit, assistant}, primary);
  bar->setObjectName(prefix + QStringLiteral("_app_bar"));

  auto* cardBody = new QWidget();
  auto* cardColumn = new QVBoxLayout(cardBody);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->addWidget(form);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(prefix + QStringLiteral("_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* scrollBody = new QWidget();
  auto* scrollColumn = new QVBoxLayout(scrollBody);
  scrollColumn->setContentsMargins(0, 8, 0, 16);
  scrollColumn->addWidget(new DetailsSurfaceCard(cardBody));
  // Takes up the height left under a short form, so the card stays at the top instead of
  // stretching.
  scrollColumn->addStretch(1);
  scroll->setWidget(scrollBody);

  _bottomSave = new PrimaryButton(options.bottomLabel, save);
  _bottomSave->setObjectName(options.bottomName);
  _bottomSave->setButtonHeight(44);
  _bottomBar = safeBottomButtonBar(_bottomSave);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(scroll, 1);
  column->addWidget(_bottomBar);
  // Needs both buttons and the bottom bar to exist, so it comes last. The signal it may emit here
  // comes before an owner can connect; an owner hears only of later switches.
  _followLayout();
}

void FormPageFrame::setSaving(bool saving) {
  // The hidden button is locked too: a resize during a save can bring it into view, and it must
  // not start a second one.
  for (PrimaryButton* button : {_appBarSubmit, _bottomSave}) {
    button->setLoading(saving);
    button->setEnabled(!saving);
  }
}

void FormPageFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The view may have changed between construction and showing, so the choice is made again.
  _followLayout();
}

void FormPageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _followLayout();
}

void FormPageFrame::_followLayout() {
  const bool mobile = AppLayout::isMobileView(AppLayout::viewSize(this));
  // Resizes within the same view stop here, so visibility, default action and signal are touched
  // only when the view switches.
  if (_mobile == mobile) return;
  _mobile = mobile;
  _appBarSubmit->setVisible(!mobile);
  _bottomBar->setVisible(mobile);
  // Enter in a one-line field saves through whichever save control shows.
  kit::setDefaultAction(_bottomSave, mobile);
  kit::setDefaultAction(_appBarSubmit, !mobile);
  // Emitted last, so listeners find the buttons and the default action already switched.
  emit mobileChanged(mobile);
}

}  // namespace tavoro
