/*
 * Asks a yes/no question in a dialog and hands the answer to a waiting coroutine. The constructor
 * stacks title, message and footer; its buttons keep no state but close the dialog's route with a
 * bool. showQuickLoginSaveDialog opens that route through openSaveDialog, which sizes and centres
 * the dialog, then suspends until the route has a result. The buttons, the route's result type and
 * the awaited value must all agree on bool.
 */
#include "screens/quick_login/quick_login_save_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/sign_in_colors.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_route.h"

namespace tavoro {

QuickLoginSaveDialog::QuickLoginSaveDialog(QWidget* parent) : DialogSurface(parent) {
  setObjectName(QStringLiteral("quick_login_save_dialog"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new DialogHeader(AppIcon::howToReg, QStringLiteral("Save for Quick Login?"), std::nullopt,
                                  std::nullopt, {}, {}, this);
  // The question is read whole: on a narrow window the title wraps instead of being cut.
  LineElidedLabel* title = header->titleLabel();
  // The height limits are lifted and the width hint is ignored, so the layout sets the width and
  // the label can grow with its wrapped lines, up to titleMaxLines.
  title->setMinimumHeight(0);
  title->setMaximumHeight(QWIDGETSIZE_MAX);
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title->setMaxLines(titleMaxLines);
  column->addWidget(header);

  // The body has the padding of the kit's message dialogs: 24 at the sides, 40 above and below.
  auto* text = makeLabel(QStringLiteral("Save this account on this device so you can sign in faster next time?"),
                         LabelStyle(15).aligned(Qt::AlignCenter).wrapped().coloured(overlay::text()),
                         nullptr, QStringLiteral("quick_login_save_message"));
  text->setContentsMargins(24, 40, 24, 40);
  // The stretch factor gives the message the height that header and footer leave over.
  column->addWidget(new FitScrollArea(text, this), 1);

  // The footer band pads its row itself.
  auto* buttons = new QWidget();
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  // The std::any must hold a plain bool, the type that openSaveDialog declares for the route.
  auto* no = new OutlineButton(QStringLiteral("No"), [this] { closeRouteOf(this, std::any(false)); });
  no->setSemanticsIdentifier(QStringLiteral("quick_login_save_no"));
  no->setButtonWidth(AppButtonMetrics::fillWidth);
  no->setButtonHeight(44);
  auto* yes = new PrimaryButton(QStringLiteral("Yes"), [this] { closeRouteOf(this, std::any(true)); });
  kit::setDefaultAction(yes);
  yes->setSemanticsIdentifier(QStringLiteral("quick_login_save_yes"));
  yes->setButtonWidth(AppButtonMetrics::fillWidth);
  yes->setButtonHeight(44);
  yes->setColor(SignInColors::mainButtonFill());
  row->addWidget(no, 1);
  row->addWidget(yes, 1);
  column->addWidget(new DialogFooterShell(buttons, kit::radius, this));
}

namespace {

// Centred like every dialog, but a press outside it does not close it.
OverlayRoute* openSaveDialog(QWidget* context, QWidget* dialog) {
  DialogSize size;
  size.width = QuickLoginSaveDialog::width;
  size.maxHeight = QuickLoginSaveDialog::maxHeight;
  // `size` is captured by value, so the placement does not depend on this function's local after
  // it returns. The outer max keeps the width at 0 or more when the area is narrower than both
  // margins.
  auto placement = [size](QWidget* w, QSize area, qreal) {
    const int width = std::max(0, std::min(size.width, area.width() - 2 * size.windowMargin));
    int wanted = w->sizeHint().height();
    // Title and message wrap, so a narrower dialog needs more height; sizeHint() alone does not
    // take the final width into account.
    if (QLayout* layout = w->layout(); layout && layout->hasHeightForWidth())
      wanted = layout->totalHeightForWidth(width);
    const QSize s = centeredDialogSize(size, area, wanted);
    w->setGeometry((area.width() - s.width()) / 2, (area.height() - s.height()) / 2, s.width(), s.height());
  };
  OverlayRoute::Options options;
  options.barrierDismissible = false;
  OverlayRoute* route = OverlayRoute::open(context, dialog, placement, options);
  route->setResultType(std::type_index(typeid(bool)));
  return route;
}

}  // namespace

QCoro::Task<std::optional<bool>> showQuickLoginSaveDialog(QWidget* context) {
  QPointer<QWidget> screen{context};
  // Without a context no dialog is built and the caller gets no answer.
  if (!screen) co_return std::nullopt;
  auto* dialog = new QuickLoginSaveDialog();
  // The QPointer turns null if the route is destroyed while the coroutine is suspended.
  QPointer<OverlayRoute> route = openSaveDialog(screen, dialog);
  const std::optional<bool> answer = co_await awaitOverlayValue<bool>(route);
  co_return answer;
}

}  // namespace tavoro
