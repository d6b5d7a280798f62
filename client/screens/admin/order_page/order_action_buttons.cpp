/*
 * Turns a list of order actions into buttons appended to the caller's layout, one per action and
 * in list order. The action's flags pick each button's style, and a press goes back through one
 * shared callback with the action's key.
 */
#include "screens/admin/order_page/order_action_buttons.h"

#include "app/config/status_palette.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QLayout>

namespace tavoro {

void addOrderActionButtons(QLayout* layout, const QList<OrderAction>& actions, const QString& namePrefix,
                           const std::function<void(const QString& key)>& onAction) {
  for (const OrderAction& action : actions) {
    const QString key = action.key;
    // Holds its own copies of the callback and the key, because the loop variable and the
    // reference parameter are gone by the time a press comes.
    auto press = [onAction, key] {
      if (onAction) onAction(key);
    };
    AppButtonBase* button = nullptr;
    if (action.primary) {
      button = new PrimaryButton(action.label, press);
    } else {
      auto* outlined = new OutlineButton(action.label, press);
      // Read only for outlined buttons, so an action that is both primary and destructive stays
      // filled without the red.
      if (action.destructive) {
        const QColor danger = StatusPalette::foreground(StatusTone::danger);
        outlined->setTextColor(danger);
        outlined->setBorderColor(danger);
      }
      button = outlined;
    }
    button->setObjectName(namePrefix + key);
    button->setAccessibleName(action.label);
    button->setLeadingIcon(action.icon);
    button->setButtonWidth(AppButtonMetrics::fillWidth);
    button->setButtonHeight(46);
    button->setLoading(action.busy);
    layout->addWidget(button);
  }
}

}  // namespace tavoro
