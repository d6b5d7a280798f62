// The landing page of "/pos" for roles without a dashboard: a greeting, the selected store and,
// for the roles that may sell, a card that opens the counter.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <optional>

#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// A bordered tappable card: an icon tile, a title over a subtitle, and a chevron.
class HubActionCard : public QAbstractButton {
  Q_OBJECT
 public:
  HubActionCard(AppIcon icon, const QString& title, const QString& subtitle, const QColor& accent,
                QWidget* parent = nullptr);
  QSize sizeHint() const override;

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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _openCounter();

  QWidget* _drawerButton = nullptr;
  QWidget* _titleGap = nullptr;
};

}  // namespace tavoro
