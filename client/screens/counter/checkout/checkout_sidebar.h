// The one entry into checkout from the counter. Without desktop chrome it pushes the page
// "/pos/checkout" and completes when that page is popped (any result ignored). With desktop chrome
// it opens the desktop checkout (sidebar presentation, owning its controller) in a right sidebar
// without the sidebar's header, 520 wide (at least 320; a dragged width is remembered under
// "counter_checkout_sidebar_width_full"), with nested routes; it completes when the sidebar closes.
#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

class CheckoutSidebar {
 public:
  static inline const QString widthPrefsKey = QStringLiteral("counter_checkout_sidebar_width_full");

  static AppRightSidebarOptions sidebarOptions();
  static QCoro::Task<void> show(QWidget* context);
};

}  // namespace tavoro
