// The reminder bar for an admin or manager whose selected store has not finished its product
// set-up; a tap (or Enter / Space when focused) opens the set-up page. It shows and hides with the
// sign-in state and never shows on the set-up page itself.
#pragma once

#include "widgets/shared/app_bar/compact_icon_button.h"

namespace tavoro {

class SafeBottomNavigationBar;
class AppIconView;
class ElidedLabel;

class StoreProductsSetupBanner : public ChromeSlot {
  Q_OBJECT
 public:
  static inline const QString setupPath = QStringLiteral("/store-products-setup");

  explicit StoreProductsSetupBanner(QWidget* parent = nullptr);

  // Whether the banner would show now.
  static bool shouldShow();
  // Lifts the store's put-off and pushes the set-up page unless it is on top already.
  static void openSetup();

  SafeBottomNavigationBar* bar() const { return _bar; }
  QWidget* row() const { return _row; }
  void refresh();

 protected:
  bool event(QEvent* event) override;

 private:
  void applyTheme();

  SafeBottomNavigationBar* _bar;
  QWidget* _row;
  QWidget* _tile;
  AppIconView* _tileIcon;
  AppIconView* _chevron;
  ElidedLabel* _title;
  ElidedLabel* _subtitle;
};

}  // namespace tavoro
