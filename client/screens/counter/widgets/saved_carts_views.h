// The two views of the saved-carts list: `SavedCartsSheet`, the phone's bottom sheet (header with
// a tray icon, "Saved carts" and a close button, a divider, the list; at most 75 % of the window's
// height), and `SavedCartsSidebar`, the desktop's right sidebar titled "Saved carts" (420 wide,
// at least 360, not resizable). Both close when a resume succeeds and stay open otherwise.
#pragma once

#include "screens/counter/widgets/saved_carts_list_area.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

class QToolButton;

namespace tavoro {

class OverlayRoute;

class SavedCartsSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr double maxHeightFraction = 0.75;

  explicit SavedCartsSheet(SavedCartsActions actions, QWidget* parent = nullptr);

  SavedCartsListArea* list() const { return _list; }
  QToolButton* closeButton() const { return _close; }

  // Opens the sheet over `context`'s window; it is taken over.
  static OverlayRoute* open(QWidget* context, SavedCartsSheet* sheet);
  // Finds the registered counter controller, starts a refresh of its cart list and opens the
  // sheet over its state; completes when the sheet closes.
  static QCoro::Task<void> show(QWidget* context);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 private:
  QWidget* _header = nullptr;
  QToolButton* _close = nullptr;
  SavedCartsListArea* _list = nullptr;
};

class SavedCartsSidebar : public QWidget {
  Q_OBJECT
 public:
  explicit SavedCartsSidebar(SavedCartsActions actions, QWidget* parent = nullptr);

  SavedCartsListArea* list() const { return _list; }

  static AppRightSidebarOptions sidebarOptions();
  // Opens the sidebar over `context`'s window; it is taken over.
  static OverlayRoute* open(QWidget* context, SavedCartsSidebar* sidebar);
  // As `SavedCartsSheet::show`, in the right sidebar.
  static QCoro::Task<void> show(QWidget* context);

 private:
  SavedCartsListArea* _list = nullptr;
};

}  // namespace tavoro
