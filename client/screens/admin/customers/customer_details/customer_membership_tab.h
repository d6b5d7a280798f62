#pragma once
// The "Subscriptions" tab of a customer's details page: the "QR Code" card first, then the
// customer's membership subscriptions page by page (the frame of `CustomerDetailsListTab`).
//
// Desktop: the QR card above the table ("Plan", "Price", "Started", "Expires", "Auto-renew",
// "Status"; the two dates sort newest first on a first click), "Search subscriptions...", the
// empty text the list's error or "No subscriptions yet.". Phone: the QR card as the list's leading
// row, then the subscription cards; the QR card's skeleton and three placeholder cards while the
// first page loads; the error with "Retry" in place of everything (the QR card and loaded cards
// too); "No subscriptions yet" in a 200 px space under the QR card. A subscription opens in the
// memberships' side panel with desktop chrome, else as their page, with no reload afterwards.
#include <QPointer>

#include "screens/admin/customers/customer_details/customer_details_list_tab.h"
#include "shared/models/booking_models.h"

namespace tavoro {

class CustomerMemberQrCard;
class CustomerMemberQrRow;
class CustomerSubscriptionListDelegate;

class CustomerMembershipTab : public CustomerDetailsListTab<MemberSubscription> {
  Q_OBJECT
 public:
  CustomerMembershipTab(CustomerDetailsController* controller, const QColor& primary, const QColor& text,
                        const QColor& secondary, QWidget* parent = nullptr);

  // The shown state again in the new colours.
  void setColors(const QColor& primary, const QColor& text, const QColor& secondary);

  // Null until that presentation was first shown.
  CustomerMemberQrCard* desktopQrCard() const { return _desktopQr; }
  CustomerMemberQrRow* phoneQrRow() const { return _phoneQr; }

  // The table's columns.
  static QList<AppDataTableColumn<MemberSubscription>> columns();

 private:
  static Setup _makeSetup(CustomerMembershipTab* tab);
  QWidget* _makeDesktopQr();
  CustomerDetailsPhoneParts _makePhone(QWidget* parent);
  void _applyCustomer();
  void _open(const MemberSubscription& subscription);

  QPointer<CustomerMemberQrCard> _desktopQr;
  QPointer<CustomerMemberQrRow> _phoneQr;
  QPointer<CustomerSubscriptionListDelegate> _delegate;
};

}  // namespace tavoro
