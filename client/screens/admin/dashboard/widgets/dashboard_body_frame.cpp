#include "screens/admin/dashboard/widgets/dashboard_body_frame.h"

#include "app/config/colors_config.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

DashboardBodyFrame::DashboardBodyFrame(DashboardController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  _layout = new QVBoxLayout(this);
  _layout->setContentsMargins(0, 0, 0, 0);
  if (!controller) return;
  connect(controller, &DashboardController::figuresChanged, this, &DashboardBodyFrame::rebuild);
  connect(controller, &DashboardController::isLoadingChanged, this, &DashboardBodyFrame::rebuild);
}

void DashboardBodyFrame::rebuild() {
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("dashboard_body_content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (_controller) build(column, *_controller);
  // Called from the controller's signals, never from inside the old content: deleting it now
  // leaves no stale widgets behind for a reader of the body.
  delete _content;
  _content = content;
  _layout->addWidget(_content);
}

namespace dashboard {

namespace {

// Keeps an overview's card names across its relayouts: a relayout replaces the row widgets,
// which posts a layout request to the overview once the new cards are in place.
class OverviewCardNames : public QObject {
 public:
  OverviewCardNames(DashboardStatOverview* overview, QStringList keys)
      : QObject(overview), _overview(overview), _keys(std::move(keys)) {
    overview->installEventFilter(this);
    apply();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == _overview && event->type() == QEvent::LayoutRequest) apply();
    return false;
  }

 private:
  void apply() {
    int index = 0;
    for (const auto& row : _overview->rows()) {
      for (DashboardStatCard* card : row) {
        if (index < _keys.size()) card->setObjectName(QStringLiteral("dashboard_card_") + _keys[index]);
        ++index;
      }
    }
  }

  DashboardStatOverview* _overview;
  QStringList _keys;
};

}  // namespace

DashboardStatCardFields staffStatCard(const QString& label, const QString& value, const QString& subtitle,
                                      AppIcon icon, const QColor& accent) {
  return {.label = label,
          .value = value,
          .subtitle = subtitle,
          .icon = icon,
          .accentColor = accent,
          .tileColor = ColorsConfig::withAlpha(accent, 0.12),
          .onTap = {},
          .valueColor = std::nullopt};
}

std::vector<DashboardStatCardFields> placeholderStatCards(int count) {
  return std::vector<DashboardStatCardFields>(size_t(std::max(0, count)), _placeholderStatCard());
}

void nameOverviewCards(DashboardStatOverview* overview, const QStringList& keys) {
  new OverviewCardNames(overview, keys);
}

QStringList placeholderCardKeys(int count) {
  QStringList keys;
  for (int i = 0; i < count; ++i) keys << QStringLiteral("placeholder_%1").arg(i);
  return keys;
}

}  // namespace dashboard

}  // namespace tavoro
