// The assistant panel beside the pages (380 px, shown by the shell and by the assistant panel
// host). It closes itself through the nearest shell scope.
#pragma once

#include <QFrame>

namespace tavoro {

class ZelkaSidePanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int panelWidth = 380;
  explicit ZelkaSidePanel(QWidget* parent = nullptr);
};

}  // namespace tavoro
