// The empty state of hub pages whose data Orvel has not shared yet: hub icon, title, line and an
// outlined "Try again" that runs the page's reload.
#pragma once

#include <QWidget>

#include <functional>

namespace tavoro {

class OutlineButton;

class OrvelNotSharedState : public QWidget {
  Q_OBJECT
 public:
  explicit OrvelNotSharedState(std::function<void()> onRetry, QWidget* parent = nullptr);

  OutlineButton* retryButton() const { return _retry; }

 private:
  OutlineButton* _retry = nullptr;
};

}  // namespace tavoro
