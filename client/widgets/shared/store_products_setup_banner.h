// The reminder bar for an admin or manager whose selected store has not finished its product
// set-up; a tap (or Enter / Space when focused) opens the set-up page. It shows while its builder
// says the set-up is pending (`setSetupPending`, fed from the sign-in state) and never on the
// set-up page itself.
#pragma once

#include "widgets/shared/app_bar/compact_icon_button.h"

class QAbstractButton;

namespace tavoro {

class SafeBottomNavigationBar;
class AppIconView;
class ElidedLabel;

class StoreProductsSetupBanner : public ChromeSlot {
  Q_OBJECT
 public:
  static inline const QString setupPath = QStringLiteral("/store-products-setup");

  explicit StoreProductsSetupBanner(QWidget* parent = nullptr);

  // Whether the selected store's product set-up is pending (`StoreProductsSetupGate::shouldShowSetup`).
  void setSetupPending(bool pending);
  bool isSetupPending() const { return _setupPending; }
  // Whether the banner would show now: pending, and the set-up page is not on top.
  bool shouldShow() const;
  // Lifts the store's put-off and pushes the set-up page unless it is on top already.
  static void openSetup();

  SafeBottomNavigationBar* bar() const { return _bar; }
  QAbstractButton* row() const { return _row; }
  // Re-reads the page on top (the router has no change signal).
  void refresh();

 protected:
  bool event(QEvent* event) override;

 private:
  void applyTheme();

  bool _setupPending = false;
  SafeBottomNavigationBar* _bar;
  QAbstractButton* _row;
  QWidget* _tile;
  AppIconView* _tileIcon;
  AppIconView* _chevron;
  ElidedLabel* _title;
  ElidedLabel* _subtitle;
};

}  // namespace tavoro
