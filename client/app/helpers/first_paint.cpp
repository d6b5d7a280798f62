#include "app/helpers/first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace tavoro {

namespace {

// Watches every paint of the application from its filter until one lands inside the root, then
// goes. A child of the root, so it goes with it.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* root, std::function<void()> onPaint)
      : QObject(root), _root(root), _onPaint(std::move(onPaint)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget == _root || _root->isAncestorOf(widget)) {
        qApp->removeEventFilter(this);
        auto onPaint = std::move(_onPaint);
        deleteLater();
        if (onPaint) onPaint();
      }
    }
    return false;
  }

 private:
  QWidget* _root;
  std::function<void()> _onPaint;
};

}  // namespace

void onFirstPaint(QWidget* root, std::function<void()> onPaint) {
  if (root && onPaint) new FirstPaintWatch(root, std::move(onPaint));
}

}  // namespace tavoro
