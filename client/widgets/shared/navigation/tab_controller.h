// The selected tab of a strip of `count` tabs. Changes jump (no animation), so every change is a
// settled one; `indexChanged` fires only when the index really changes.
#pragma once

#include <QObject>

namespace tavoro {

class TabController : public QObject {
  Q_OBJECT
 public:
  explicit TabController(int count, int initialIndex = 0, QObject* parent = nullptr);

  int count() const { return _count; }
  int index() const { return _index; }
  // Clamped to 0 .. count - 1.
  void setIndex(int index);

 signals:
  void indexChanged(int index);

 private:
  int _count;
  int _index;
};

}  // namespace tavoro
