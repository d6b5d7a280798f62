/*
 * Holds a selected index within a fixed number of tabs, raising a count below one to one and
 * clamping the initial index as well.
 */
#include "widgets/shared/navigation/tab_controller.h"

#include <algorithm>

namespace tavoro {

TabController::TabController(int count, int initialIndex, QObject* parent)
    : QObject(parent), _count(std::max(1, count)), _index(std::clamp(initialIndex, 0, std::max(1, count) - 1)) {}

void TabController::setIndex(int index) {
  const int clamped = std::clamp(index, 0, _count - 1);
  if (clamped == _index) return;
  _index = clamped;
  emit indexChanged(_index);
}

}  // namespace tavoro
