// Stand-in until the add-service form lands: the dialog closes at once without a service.
#include "screens/admin/services/add_service/add_service_dialog.h"

namespace tavoro {

QCoro::Task<std::optional<Product>> AddServiceDialog::show(QWidget*) { co_return std::nullopt; }

}  // namespace tavoro
