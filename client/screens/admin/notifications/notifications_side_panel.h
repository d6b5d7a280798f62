// The notifications panel beside the pages (380 px, shown by the shell). It closes itself through
// the nearest shell scope.
#pragma once

#include <QFrame>

namespace tavoro {

class NotificationsSidePanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int panelWidth = 380;
  explicit NotificationsSidePanel(QWidget* parent = nullptr);
};

}  // namespace tavoro
