// Runs a callback once, at the first paint of a view or of anything inside it.
#pragma once

#include <functional>

class QWidget;

namespace tavoro {

// `onPaint` runs inside that paint event (a view whose children cover it gets none of its own,
// so its children's paints count too). Nothing runs when `root` goes first.
void onFirstPaint(QWidget* root, std::function<void()> onPaint);

}  // namespace tavoro
