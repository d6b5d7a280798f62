/*
 * Keeps a list of pages that fill the widget and slides at most one of them at a time. Calls to
 * push, pop and setPages force a running slide to its end before they change _pages, then finish
 * either in a new slide or in _showTop, which settles visibility and stacking order. A page
 * sliding out is no longer in _pages; _leaving tracks it until it is deleted. Page pointers are
 * guarded, so a page destroyed elsewhere reads as null and is skipped.
 */
#include "app/router/page_stack.h"

#include <QEasingCurve>
#include <QResizeEvent>
#include <QVariantAnimation>

#include "app/config/timings.h"

namespace tavoro {

namespace {

// Ease-in-out: the cubic from (0.42, 0) to (0.58, 1).
QEasingCurve easeInOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // The curve starts at (0, 0) by itself and has to end at (1, 1), which the last point gives.
  curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
  return curve;
}

}  // namespace

PageStack::PageStack(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("page_stack"));
}

PageStack::~PageStack() {
  // Ends the slide while the members its handlers use still exist.
  if (_animation) _animation->stop();
}

QWidget* PageStack::page(int index) const {
  return index >= 0 && index < _pages.size() ? _pages.at(index).widget.data() : nullptr;
}

QWidget* PageStack::top() const { return _pages.isEmpty() ? nullptr : _pages.last().widget.data(); }

// Positions match page(), so a page destroyed elsewhere leaves a null in the list.
QList<QWidget*> PageStack::pages() const {
  QList<QWidget*> out;
  for (const Entry& entry : _pages) out.append(entry.widget.data());
  return out;
}

// Reparenting hides a widget, so a new page stays invisible until _showTop or _slideIn shows it.
// The geometry is set even for a page already here, which also returns it to x = 0.
void PageStack::_adopt(QWidget* page) {
  if (page->parentWidget() != this) page->setParent(this);
  page->setGeometry(rect());
}

void PageStack::push(QWidget* page, bool slide) {
  if (!page) return;
  // The slide in progress must end before the list changes, because its end handler acts on
  // whichever page is on top at that moment.
  _finishAnimation();
  _adopt(page);
  _pages.append({page, slide});
  if (slide && width() > 0) _slideIn(page);
  else _showTop();
}

void PageStack::pop() {
  if (_pages.isEmpty()) return;
  _finishAnimation();
  const Entry leaving = _pages.takeLast();
  // A slide needs a page to uncover and a width to cross; otherwise the page goes at once.
  if (leaving.widget && leaving.slides && !_pages.isEmpty() && width() > 0) {
    _slideOut(leaving.widget);
  } else {
    if (leaving.widget) leaving.widget->deleteLater();
    _showTop();
  }
}

void PageStack::setPages(const QList<Item>& pages) {
  _finishAnimation();
  QWidget* oldTop = top();
  bool oldTopSlides = !_pages.isEmpty() && _pages.last().slides;
  // Taken before _pages is replaced: the new top counts as new only if it was nowhere in this
  // list.
  QList<QWidget*> before = this->pages();
  QList<Entry> next;
  for (const Item& item : pages) {
    if (!item.widget) continue;
    _adopt(item.widget);
    bool slides = item.slides;
    for (const Entry& entry : _pages) {
      if (entry.widget == item.widget) slides = entry.slides;  // a kept page keeps how it came
    }
    next.append({item.widget, slides});
  }
  QWidget* oldTopLeaving = nullptr;
  for (const Entry& entry : _pages) {
    bool kept = false;
    for (const Entry& n : next) kept = kept || n.widget == entry.widget;
    if (kept || !entry.widget) continue;
    // The old top is held back because it may still have to slide out; other dropped pages were
    // hidden beneath it.
    if (entry.widget == oldTop) oldTopLeaving = entry.widget;
    else entry.widget->deleteLater();
  }
  _pages = next;
  QWidget* newTop = top();
  const bool newTopIsNew = newTop && !before.contains(newTop);
  // With B sliding, [A] to [A, B] slides B in and [A, B] to [A] slides B out, while [A] to [C, A]
  // moves nothing because A was already here.
  if (newTopIsNew && _pages.last().slides && width() > 0) {
    if (oldTopLeaving) oldTopLeaving->deleteLater();
    _slideIn(newTop);
  } else if (oldTopLeaving && oldTopSlides && !newTopIsNew && newTop && width() > 0) {
    _slideOut(oldTopLeaving);
  } else {
    if (oldTopLeaving) oldTopLeaving->deleteLater();
    _showTop();
  }
}

bool PageStack::isAnimating() const {
  return _animation && _animation->state() == QAbstractAnimation::Running;
}

int PageStack::runningTransitionMs() const { return isAnimating() ? _animation->duration() : 0; }

void PageStack::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const Entry& entry : _pages) {
    if (entry.widget) entry.widget->resize(size());
  }
  // During a slide the horizontal position belongs to the animation, so the pages are only
  // resized.
  if (!isAnimating()) {
    for (const Entry& entry : _pages) {
      if (entry.widget) entry.widget->move(0, 0);
    }
  }
  if (_leaving) _leaving->resize(size());
}

void PageStack::_showTop() {
  QWidget* shown = top();
  for (const Entry& entry : _pages) {
    if (!entry.widget) continue;
    if (entry.widget == shown) {
      entry.widget->move(0, 0);
      entry.widget->show();
      entry.widget->raise();
    } else {
      entry.widget->hide();
    }
  }
}

void PageStack::_slideIn(QWidget* page) {
  // The page below stays still and visible until the new one covers it.
  for (int i = 0; i < _pages.size(); ++i) {
    QWidget* widget = _pages.at(i).widget;
    if (!widget) continue;
    // The entering page is already the last entry, so the one below sits at size() - 2; with a
    // single page no index matches.
    const bool isBelow = i == _pages.size() - 2;
    if (widget == page || isBelow) widget->show();
    else widget->hide();
  }
  // Placed past the right edge before it is shown, so it does not flash at its final position.
  page->move(width(), 0);
  page->show();
  page->raise();
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(static_cast<int>(timings().pageSlide.count()));
  animation->setEasingCurve(easeInOut());
  animation->setStartValue(width());
  animation->setEndValue(0);
  QPointer<QWidget> moving(page);
  connect(animation, &QVariantAnimation::valueChanged, this, [moving](const QVariant& x) {
    if (moving) moving->move(x.toInt(), 0);
  });
  connect(animation, &QVariantAnimation::finished, this, [this] { _showTop(); });
  _animation = animation;
  // The animation deletes itself after stopping, and the guarded _animation then turns null.
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PageStack::_slideOut(QWidget* page) {
  // The leaving page is already out of _pages, so this prepares the page beneath. It also raises
  // that page, which is why the leaving one has to be raised again afterwards.
  _showTop();
  _leaving = page;
  page->show();
  page->raise();
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(static_cast<int>(timings().pageSlide.count()));
  animation->setEasingCurve(easeInOut());
  animation->setStartValue(page->x());
  animation->setEndValue(width());
  QPointer<QWidget> moving(page);
  connect(animation, &QVariantAnimation::valueChanged, this, [moving](const QVariant& x) {
    if (moving) moving->move(x.toInt(), 0);
  });
  connect(animation, &QVariantAnimation::finished, this, [this] {
    if (_leaving) _leaving->deleteLater();
    _leaving = nullptr;
  });
  _animation = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PageStack::_finishAnimation() {
  if (!isAnimating()) return;
  // Jump to the end: the finished handlers put the pages in their final places.
  _animation->setCurrentTime(_animation->duration());
  if (_animation) _animation->stop();
  if (_leaving) {
    _leaving->deleteLater();
    _leaving = nullptr;
  }
  _showTop();
}

}  // namespace tavoro
