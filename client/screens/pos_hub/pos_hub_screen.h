// The landing page of "/pos" for roles without a dashboard: a greeting, the selected store and,
// for the roles that may sell, a card that opens the counter.
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

#include "widgets/shared/buttons/press_area.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// A bordered tappable card (click, Space, Enter): an icon tile, a title over a subtitle, and a
// chevron.
class HubActionCard : public PressArea {
  Q_OBJECT
 public:
  HubActionCard(AppIcon icon, const QString& title, const QString& subtitle, const QColor& accent,
                QWidget* parent = nullptr);
 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _accent;
};

class PosHubScreen : public QWidget {
  Q_OBJECT
 public:
  explicit PosHubScreen(QWidget* parent = nullptr);

  static QString greeting(const std::optional<QString>& firstName);
  static QString hint(const QString& role);

 private:
  void _openCounter();
};

}  // namespace tavoro
