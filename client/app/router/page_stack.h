// A navigator: a stack of pages filling the widget, the top one shown. A page can enter with a
// slide from the right (only the entering page moves; it leaves the same way) or at once.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace tavoro {

class PageStack : public QWidget {
  Q_OBJECT

 public:
  explicit PageStack(QWidget* parent = nullptr);
  ~PageStack() override;

  int count() const { return static_cast<int>(_pages.size()); }
  QWidget* page(int index) const;
  QWidget* top() const;
  QList<QWidget*> pages() const;

  // Puts `page` on top (the stack takes it); `slide` makes it enter from the right, and leave
  // the same way when popped.
  void push(QWidget* page, bool slide);
  // Removes the top page (deleted once it has left).
  void pop();
  struct Item {
    QWidget* widget = nullptr;
    bool slides = false;
  };
  // Replaces the pages, bottom first. Pages already here stay as they are, the others here are
  // deleted. A new top page that slides enters as by `push`; a sliding top page that is dropped
  // while the page below it stays leaves as by `pop`.
  void setPages(const QList<Item>& pages);

  // Whether a page is sliding now, and the length of that slide (0 when none).
  bool isAnimating() const;
  int runningTransitionMs() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Entry {
    QPointer<QWidget> widget;
    bool slides = false;
  };
  void _finishAnimation();
  void _showTop();
  void _slideIn(QWidget* page);
  void _slideOut(QWidget* page);
  void _adopt(QWidget* page);

  QList<Entry> _pages;
  QPointer<QVariantAnimation> _animation;
  QPointer<QWidget> _leaving;  // a popped page still sliding out
};

}  // namespace tavoro
