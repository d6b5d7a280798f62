// What every role body shares: the content is built afresh from the controller whenever a load
// starts, ends or stores figures (a few dozen widgets, so a rebuild rather than per-field updates;
// a load's figures and its end make one rebuild), and when the company's module labels change
// (the cards and sections that name a module follow its label as soon as it arrives). After a
// failed load the failure and "Retry" stand above the figures that did load, or alone in place of
// "No dashboard data available." when none did: a failure never reads as an empty dashboard.
#pragma once

#include "screens/admin/dashboard/widgets/dashboard_cards.h"

#include <QMap>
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
  // What a body without figures shows when it is not loading: "No dashboard data available.", or
  // nothing after a failed load (the failure stands above it).
  static void addNoFigures(QVBoxLayout* column, const DashboardController& controller);

 private:
  void _scheduleRebuild();

  QPointer<DashboardController> _controller;
  QVBoxLayout* _layout;
  QWidget* _content = nullptr;
  bool _figuresPending = false;  // stored figures not drawn yet
  QMap<QString, QString> _moduleLabels;  // the labels the content was built with
};

namespace dashboard {

// Shown by a body that is not loading and has no figures.
inline constexpr const char* kNoDashboardData = "No dashboard data available.";

}  // namespace dashboard

}  // namespace tavoro
