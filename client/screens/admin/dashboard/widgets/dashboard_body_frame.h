// What the cashier's, the inventory clerk's and the operator's bodies share: the content is built
// afresh from the controller whenever a load stores figures, starts or ends (a few dozen widgets,
// so a rebuild rather than per-field updates), and the cards carry stable object names.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_cards.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace tavoro {

class DashboardController;
class DashboardStatOverview;

class DashboardBodyFrame : public QWidget {
  Q_OBJECT
 public:
  DashboardController* controller() const { return _controller; }
  // The current content (replaced on every rebuild).
  QWidget* content() const { return _content; }

 protected:
  DashboardBodyFrame(DashboardController* controller, QWidget* parent);
  // Fills `column` from the controller's current values.
  virtual void build(QVBoxLayout* column, const DashboardController& controller) = 0;
  // Builds the content anew; the derived body calls it once it is constructed.
  void rebuild();

 private:
  QPointer<DashboardController> _controller;
  QVBoxLayout* _layout;
  QWidget* _content = nullptr;
};

namespace dashboard {

// Shown by a body that is not loading and has no figures.
inline constexpr const char* kNoDashboardData = "No dashboard data available.";

// A stat card with its icon in `accent` on a tile of the same colour at low opacity; no action.
DashboardStatCardFields staffStatCard(const QString& label, const QString& value, const QString& subtitle,
                                      AppIcon icon, const QColor& accent);
// `count` stand-by cards.
std::vector<DashboardStatCardFields> placeholderStatCards(int count);

// Names the overview's cards "dashboard_card_" + key in reading order, and again after the
// overview has laid its cards out anew (a change of the window's width class builds new cards).
void nameOverviewCards(DashboardStatOverview* overview, const QStringList& keys);
// The keys of `count` stand-by cards: "placeholder_0", "placeholder_1", ….
QStringList placeholderCardKeys(int count);

}  // namespace dashboard

}  // namespace tavoro
