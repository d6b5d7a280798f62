// The desktop side panel for details, edit forms, pickers, filters and the counter's checkout: it
// slides in from the window's right edge over a dimmed backdrop, hands back a result when it
// closes, can remember its width under a preferences key and is resized by dragging its left edge.
#pragma once

#include "app/config/timings.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_route.h"

#include <QFrame>
#include <QPointer>
#include <QStackedWidget>

#include <any>
#include <optional>
#include <typeindex>

namespace tavoro {

class AppRightSidebarHeader;
class PanelResizeHandle;

struct AppRightSidebarOptions {
  AppIcon icon = AppIcon::none;
  bool includeHeader = true;
  double initialWidth = 480;
  double maxWidthFraction = 0.5;
  double minWidth = 360;
  bool nestedRoutes = false;
  bool resizable = true;
  std::optional<QString> title;
  // None: the table's right-sidebar transition (220 ms).
  std::optional<Milliseconds> transitionDuration;
  std::optional<QString> widthPrefsKey;
};

// Pages pushed from inside a panel opened with `nestedRoutes` stay inside it; pages show without
// a transition.
class AppRightSidebarNavigator : public QStackedWidget {
  Q_OBJECT
 public:
  explicit AppRightSidebarNavigator(QWidget* first, QWidget* parent = nullptr);
  // The navigator `widget` sits in, or null.
  static AppRightSidebarNavigator* of(const QWidget* widget);
  void push(QWidget* page);
  // Pops the top page when there is more than one; false otherwise.
  bool pop();
  int depth() const { return count(); }
};

// The panel itself: its width rules, the grip and the persisted width.
class AppRightSidebarPanel : public QWidget {
  Q_OBJECT
 public:
  // Room left of the panel's surface for its shadow and the outer half of the grip.
  static constexpr int shadowMargin = 16;

  AppRightSidebarPanel(QWidget* content, AppRightSidebarOptions options, QWidget* parent = nullptr);

  // The width rules for a window `windowWidth` wide.
  static double minAllowed(const AppRightSidebarOptions& options, double windowWidth);
  static double maxAllowed(const AppRightSidebarOptions& options, double windowWidth);
  static double clampWidth(const AppRightSidebarOptions& options, double width, double windowWidth);

  double panelWidth() const { return _width; }
  const AppRightSidebarOptions& options() const { return _options; }
  QWidget* surface() const { return _surface; }
  QWidget* body() const { return _body; }
  AppRightSidebarHeader* header() const { return _header; }
  PanelResizeHandle* resizeHandle() const { return _handle; }
  AppRightSidebarNavigator* navigator() const { return _navigator; }

  // Takes the window's width (on creation and whenever the window resizes).
  void applyWindowWidth(double windowWidth);
  // One horizontal drag update on the grip: a drag to the left widens the panel.
  void onResizeDrag(qreal dx);
  // The end of a drag: stores the width when a key is given and the panel is resizable.
  void persistWidth();

  // The pending result and dismissal, as the panel's content sees them.
  void setResult(std::any value);
  void dismiss();

 signals:
  void widthChanged(double width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restoreWidth();
  void setPanelWidth(double width);

  AppRightSidebarOptions _options;
  double _windowWidth = 0;
  double _width = 0;
  QFrame* _surface = nullptr;
  QWidget* _body = nullptr;
  AppRightSidebarHeader* _header = nullptr;
  PanelResizeHandle* _handle = nullptr;
  AppRightSidebarNavigator* _navigator = nullptr;
};

// The set-result and dismiss actions of the enclosing panel.
class AppRightSidebarScope {
 public:
  static AppRightSidebarPanel* maybeOf(const QWidget* widget);
};

class AppRightSidebar {
 public:
  // Opens the panel after one turn of the event loop and completes with the route's result when
  // it closes: the value the content closed it with, else the pending result. None at once, and
  // nothing opens, when `context` is gone after that turn. `content` is taken over.
  template <typename T>
  static QCoro::Task<std::optional<T>> show(QWidget* context, QWidget* content, AppRightSidebarOptions options = {}) {
    QPointer<OverlayRoute> route = co_await openAfterTurn(QPointer<QWidget>(context), QPointer<QWidget>(content),
                                                          std::move(options), std::type_index(typeid(T)));
    std::optional<T> result = co_await awaitOverlayValue<T>(route);
    co_return result;
  }

  // Opens the panel now (no turn waited); the route reports its result through `onFinished`.
  static OverlayRoute* open(QWidget* context, QWidget* content, AppRightSidebarOptions options = {},
                            std::optional<std::type_index> resultType = std::nullopt);

  // Inside a panel: sets the pending result (a value of another type than the awaited one is
  // stored as none). Outside a panel: nothing.
  static void setResult(QWidget* inside, std::any value);
  // Inside a panel: closes it if it may, with the pending result. Outside: closes the view's
  // current route (or page) if it may, with no value.
  static void dismiss(QWidget* inside);

  static QCoro::Task<QPointer<OverlayRoute>> openAfterTurn(QPointer<QWidget> context, QPointer<QWidget> content,
                                                            AppRightSidebarOptions options,
                                                            std::type_index resultType);
};

}  // namespace tavoro
