#pragma once
// The page that creates a purchase order by hand, pushed over the window by the list without
// transition. It closes with true once an order was created; back closes it with none. For now
// the page holds its app bar and a note that the form is not available yet, so it always closes
// with none.
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class OverlayRoute;

class CreatePurchaseOrderScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString unavailableText = QStringLiteral("The purchase order form is not available yet.");

  // Pushes the page over `context`'s window; completes when it goes, with true after a create.
  static QCoro::Task<std::optional<bool>> open(QWidget* context);
  // The same, giving the route.
  static OverlayRoute* openRoute(QWidget* context);

  explicit CreatePurchaseOrderScreen(QWidget* parent = nullptr);

  // `newModuleItemLabel` of the store's "purchase_orders" label ("New Purchase Order").
  static QString title();
};

}  // namespace tavoro
