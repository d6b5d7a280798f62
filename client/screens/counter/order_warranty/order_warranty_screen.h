#pragma once
// Warranty registration right after a sale: the placed order and, for every line that can carry
// a warranty, the store's active policies to choose from, the defaults already chosen. "Register
// Warranties" sends one record per line and chosen policy in a single request and closes;
// "Skip" closes without sending. Desktop: the order summary beside the warranty items (4 : 6);
// phone: the items alone.
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/counter/order_warranty/order_warranty_models.h"
#include "widgets/shared/buttons/primary_button.h"

class QLabel;
class QVBoxLayout;

namespace tavoro {

class BusyFlag;
class EditInPlaceMultiSelectField;
class OrderWarrantyController;
class OrderWarrantyItemList;
class OutlineButton;
class OverlayRoute;

class OrderWarrantyScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kLoadFailed = QStringLiteral("Failed to load warranty policies");
  static inline const QString kRegisterFailed =
      QStringLiteral("Could not register warranties. You can retry from Warranties.");

  // `autoPrinting` (the caller's, may be null) is true while the sale's receipt prints.
  OrderWarrantyScreen(Order order, BusyFlag* autoPrinting, QWidget* parent = nullptr);
  ~OrderWarrantyScreen() override;

  using QWidget::show;
  // Opens the screen as a full page over `context`'s window; completes when it closes.
  static QCoro::Task<void> show(QWidget* context, Order order, BusyFlag* autoPrinting = nullptr);
  static OverlayRoute* open(QWidget* context, Order order, BusyFlag* autoPrinting = nullptr);

  bool isLoading() const { return _loading; }
  bool isSubmitting() const { return _submitting; }
  bool isPrinting() const { return _printing; }
  const std::optional<QString>& loadError() const { return _error; }
  const QList<OrderWarrantyPolicy>& policies() const { return _policies; }
  const std::vector<OrderItem>& items() const { return _items; }
  // The chosen policies of eligible line `index`.
  QList<OrderWarrantyPolicy> coverageFor(int index) const;
  // Their shown names, blank ones left out.
  QStringList coverageLines(int index) const;
  void setCoverage(int index, QList<OrderWarrantyPolicy> policies);
  bool isMobileLayout() const { return _mobile; }
  // The painted warranty items (table rows or cards); null while loading, failed or empty.
  OrderWarrantyItemList* itemList() const { return _itemList; }

  void retry();
  void submit();
  void skip();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> loadPolicies();
  QCoro::Task<void> runSubmit();
  QCoro::Task<void> pickCoverage(int index);
  QCoro::Task<void> applyCoverage(int index, QVariantList chosen);
  void close();
  void onAutoPrintingChanged(bool value);
  void rebuild();
  void refreshControls();
  void refreshCoverage(int index);
  QWidget* buildHeader(bool mobile);
  QWidget* buildSummary();
  QWidget* buildItemsArea(bool mobile);
  // Sets up the live coverage field for eligible line `index`.
  void configureField(EditInPlaceMultiSelectField* field, int index);
  QWidget* buildFooter(bool mobile);

  OrderWarrantyController* _controller = nullptr;
  Order _order;
  std::vector<OrderItem> _items;
  QPointer<BusyFlag> _autoPrinting;
  bool _loading = true;
  bool _submitting = false;
  bool _printing = false;
  bool _started = false;
  bool _mobile = false;
  bool _built = false;
  QList<OrderWarrantyPolicy> _policies;
  std::optional<QString> _error;
  QList<QList<OrderWarrantyPolicy>> _coverage;  // one list per eligible line

  QVBoxLayout* _root = nullptr;
  QWidget* _content = nullptr;
  QWidget* _printingNotice = nullptr;
  QList<QPointer<QWidget>> _closers;
  QPointer<PrimaryButton> _registerButton;
  OrderWarrantyItemList* _itemList = nullptr;  // in `_content`, replaced with it
};

}  // namespace tavoro
