// The page every screen builds on: app bar on top, the body, an optional bottom bar, a floating
// action button and a panel that slides in from the right. Its one decision is whether the body
// keeps clear of the bottom system inset itself or something at the bottom of the page does.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tavoro {

class ShellBottomNavScope;

// The body inside a safe area that pads only the bottom, and only when nothing else at the
// bottom of the page does (`isBottomNavigationEnabled` false). It follows the enclosing shell's
// bottom bar, and the set-up flag its page gives it.
class AppBodySafeArea : public QWidget {
  Q_OBJECT
 public:
  explicit AppBodySafeArea(QWidget* body, std::optional<bool> hasBottomNavigation = std::nullopt,
                           QWidget* parent = nullptr);

  bool padsBottom() const { return _padsBottom; }
  std::optional<bool> hasBottomNavigation() const { return _hasBottomNavigation; }
  QWidget* body() const { return _body; }
  // Whether the store product set-up is pending (`StoreProductsSetupGate::shouldShowSetup`).
  void setSetupPending(bool pending);
  bool isSetupPending() const { return _setupPending; }
  // Re-reads the decision (called on shell and parent changes).
  void reevaluate();

 protected:
  bool event(QEvent* event) override;

 private:
  void followScope();

  QWidget* _body;
  std::optional<bool> _hasBottomNavigation;
  bool _setupPending = false;
  bool _padsBottom = true;
  QPointer<ShellBottomNavScope> _scope;
};

class AppScaffold : public QWidget {
  Q_OBJECT
 public:
  struct Config {
    QWidget* appBar = nullptr;
    QWidget* body = nullptr;
    QWidget* floatingActionButton = nullptr;
    QWidget* bottomNavigationBar = nullptr;
    QWidget* endDrawer = nullptr;
    std::optional<QColor> backgroundColor;  // none: the theme's page background
    bool resizeToAvoidBottomInset = true;
    std::optional<bool> hasBottomNavigation;
  };

  explicit AppScaffold(Config config, QWidget* parent = nullptr);

  QWidget* appBar() const { return _config.appBar; }
  QWidget* body() const { return _config.body; }
  QWidget* floatingActionButton() const { return _config.floatingActionButton; }
  QWidget* bottomNavigationBar() const { return _config.bottomNavigationBar; }
  QWidget* endDrawer() const { return _config.endDrawer; }
  AppBodySafeArea* bodySafeArea() const { return _safeArea; }
  bool resizeToAvoidBottomInset() const { return _config.resizeToAvoidBottomInset; }
  QColor backgroundColor() const;
  // The page passes the sign-in state's set-up flag on to the body's safe area.
  void setSetupPending(bool pending);

  // The end drawer over the page, with a dim backdrop that closes it on a press; Escape closes it.
  void openEndDrawer();
  void closeEndDrawer();
  bool isEndDrawerOpen() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void placeOverlays();

  Config _config;
  AppBodySafeArea* _safeArea = nullptr;
  QWidget* _backdrop = nullptr;
};

}  // namespace tavoro
