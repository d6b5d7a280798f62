// The two ready-made yes/no questions: `showWarningDialog` for destructive or risky actions and
// `showConfirmDialog` for positive confirmations. Both answer true when the confirm button was
// pressed and none otherwise (Cancel, the close mark, Escape, a press outside).
#pragma once

#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/icons/app_icons.h"

#include <optional>

namespace tavoro {

class DialogFooter;

class WarningDialog : public DialogSurface {
  Q_OBJECT
 public:
  static constexpr int width = 500;
  static constexpr int maxHeight = 700;

  // Without a message it asks "Are you sure you want to proceed?"; without an accent it is red
  // 0xFFE95554.
  WarningDialog(const QString& title, const std::optional<QString>& message, const QString& confirmLabel, AppIcon icon,
                std::optional<QColor> accentColor = std::nullopt, QWidget* parent = nullptr);

  DialogFooter* footer() const { return _footer; }
  QColor accentColor() const { return _accent; }

  // Opens the dialog now; the route closes with true or none.
  static OverlayRoute* open(QWidget* context, WarningDialog* dialog);

 private:
  DialogFooter* _footer = nullptr;
  QColor _accent;
};

QCoro::Task<std::optional<bool>> showWarningDialog(QWidget* context, QString title,
                                                   std::optional<QString> message = std::nullopt);
QCoro::Task<std::optional<bool>> showConfirmDialog(QWidget* context, QString confirmLabel, QString message,
                                                   QString title);

}  // namespace tavoro
