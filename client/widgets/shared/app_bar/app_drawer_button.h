// The menu button that opens the shell's drawer. It shows only where the enclosing shell offers a
// drawer opener (phone layouts); elsewhere it takes no room. App bars also take their leading
// width and title spacing from it, so a missing button leaves no gap.
#pragma once

#include "widgets/shared/app_bar/compact_icon_button.h"

#include <QPointer>

#include <optional>

namespace tavoro {

class PosShellScope;

class AppDrawerButton : public ChromeSlot {
  Q_OBJECT
 public:
  explicit AppDrawerButton(QColor iconColor = {}, QWidget* parent = nullptr);

  // 0 without an opener; none (the app bar's default) with one.
  static std::optional<int> leadingWidth(const QWidget* context);
  // 16 without an opener, 0 with one.
  static int titleSpacing(const QWidget* context);

  CompactIconButton* button() const { return _button; }

 protected:
  bool event(QEvent* event) override;

 private:
  void refresh();

  CompactIconButton* _button;
  QPointer<PosShellScope> _scope;
};

}  // namespace tavoro
