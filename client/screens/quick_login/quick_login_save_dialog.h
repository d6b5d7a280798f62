// The question after a password sign-in: save this account for one-tap sign-in?
#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "widgets/shared/dialog/dialog_route.h"

namespace tavoro {

class QuickLoginSaveDialog : public DialogSurface {
  Q_OBJECT

 public:
  static constexpr int width = 420;
  static constexpr int maxHeight = 520;
  static constexpr int titleMaxLines = 3;
  explicit QuickLoginSaveDialog(QWidget* parent = nullptr);
};

// Opens the dialog over `context`'s window: true for "Yes", false for "No", none when closed by
// its close mark (a press outside does not close it).
QCoro::Task<std::optional<bool>> showQuickLoginSaveDialog(QWidget* context);

}  // namespace tavoro
