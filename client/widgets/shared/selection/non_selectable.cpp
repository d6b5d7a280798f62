/*
 * Marks a widget tree through dynamic properties, strips text selection from its labels and sets
 * the hand cursor where asked. markOne walks the existing children, and one shared event filter
 * marks those that come later with their parent's hand setting.
 */
#include "widgets/shared/selection/non_selectable.h"

#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const char* const markProperty = "tavoroNonSelectable";
const char* const handProperty = "tavoroNonSelectableHand";

void markOne(QWidget* widget, bool hand);

// Follows the subtree: children added or polished later get the same treatment.
class SubtreeWatcher : public QObject {
 public:
  explicit SubtreeWatcher(QObject* parent) : QObject(parent) {}

  static SubtreeWatcher* shared() {
    static auto* watcher = new SubtreeWatcher(nullptr);
    return watcher;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // ChildAdded can arrive while the child's constructor is still running, when qobject_cast does
    // not yet see a QLabel. ChildPolished comes once the child is built, so its selection flags
    // are removed then.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
      auto* child = static_cast<QChildEvent*>(event)->child();
      auto* parent = qobject_cast<QWidget*>(watched);
      if (child->isWidgetType() && parent) {
        markOne(static_cast<QWidget*>(child), parent->property(handProperty).toBool());
      }
    }
    return false;
  }
};

void markOne(QWidget* widget, bool hand) {
  // Read before the mark is set: a repeated call applies the cursor and flags again but installs
  // the filter once.
  const bool already = widget->property(markProperty).toBool();
  widget->setProperty(markProperty, true);
  widget->setProperty(handProperty, hand);
  if (hand) widget->setCursor(Qt::PointingHandCursor);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Only the two selection flags go; a label's clickable links keep working.
    label->setTextInteractionFlags(label->textInteractionFlags() &
                                   ~(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
  }
  if (!already) widget->installEventFilter(SubtreeWatcher::shared());
  for (QObject* child : widget->children()) {
    if (child->isWidgetType()) markOne(static_cast<QWidget*>(child), hand);
  }
}

}  // namespace

NonSelectable::NonSelectable(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  apply(this);
}

void NonSelectable::apply(QWidget* root, bool handCursor) {
  if (root) markOne(root, handCursor);
}

bool NonSelectable::isMarked(const QWidget* widget) {
  return widget && widget->property(markProperty).toBool();
}

}  // namespace tavoro
