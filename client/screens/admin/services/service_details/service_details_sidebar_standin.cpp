// Stand-in until the quick view lands: the panel closes at once.
#include "screens/admin/services/service_details/service_details_sidebar.h"

namespace tavoro {

QCoro::Task<void> ServiceDetailsSidebar::show(QWidget*, QString, QString) { co_return; }

QCoro::Task<void> ServiceDetailsSidebar::showForService(QWidget*, Product) { co_return; }

}  // namespace tavoro
