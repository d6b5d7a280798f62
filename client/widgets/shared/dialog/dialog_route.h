// Centred dialogs on the overlay layer: a surface with corners of radius 14 over a dimmed
// barrier that closes the dialog when pressed.
#pragma once

#include "widgets/shared/overlay_route.h"

#include <QFrame>

#include <optional>

namespace tavoro {

// The dialog's surface: the theme's surface colour with corners of radius 14.
class DialogSurface : public QFrame {
  Q_OBJECT
 public:
  explicit DialogSurface(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

struct DialogSize {
  int width = 520;
  int maxHeight = 660;
  // Exactly this high instead of fitting the content.
  std::optional<int> exactHeight;
  // Kept clear on every side: the dialog is at most the window less twice this wide and high.
  int windowMargin = 40;
  // Off: a press on the barrier leaves the dialog open (it closes through its own controls).
  bool barrierDismissible = true;
};

// Opens `content` (taken over; normally a DialogSurface) centred: width min(width, W − 2·margin),
// height fitting the content up to min(maxHeight, H − 2·margin), or the exact height.
OverlayRoute* openCenteredDialog(QWidget* context, QWidget* content, DialogSize size,
                                 std::optional<std::type_index> resultType = std::nullopt);

// Opens `content` (taken over) as a page covering the whole window, sliding in from the right
// over the page transition (none with desktop chrome). Escape closes it with none.
OverlayRoute* openFullPage(QWidget* context, QWidget* content,
                           std::optional<std::type_index> resultType = std::nullopt);

// The dialog's size in a window of `area`, for content asking `contentHeight` at that width.
QSize centeredDialogSize(const DialogSize& size, QSize area, int contentHeight);

}  // namespace tavoro
