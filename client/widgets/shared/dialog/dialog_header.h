// The title bar of every centred dialog (and of the desktop form modal and the details dialog):
// icon, one-line title with an optional subtitle, the caller's actions and the close mark.
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QToolButton;

namespace tavoro {

class ElidedLabel;

class DialogHeader : public QWidget {
  Q_OBJECT
 public:
  // Without `onClose` the close mark closes the route the header sits in, with no value.
  DialogHeader(AppIcon icon, const QString& title, const std::optional<QString>& subtitle = std::nullopt,
               std::optional<QColor> foregroundColor = std::nullopt, std::function<void()> onClose = {},
               QList<QWidget*> actions = {}, QWidget* parent = nullptr);

  ElidedLabel* titleLabel() const { return _title; }
  // Null when the subtitle is absent or blank.
  ElidedLabel* subtitleLabel() const { return _subtitle; }
  QToolButton* closeButton() const { return _close; }

  // 0xFFE0E0E0 on a dark theme, black at 54 % on a light one.
  static QColor defaultForeground();

 private:
  ElidedLabel* _title = nullptr;
  ElidedLabel* _subtitle = nullptr;
  QToolButton* _close = nullptr;
};

}  // namespace tavoro
