// The app's root text-selection area, when one is attached: the widget whose selectable texts
// count as the page's selection. `clearSelection` drops any text selected there (the desktop
// checkout calls it before it places an order).
#pragma once

class QWidget;

namespace tavoro {

class SelectionAreaRoot {
 public:
  // Attaches the root area (null detaches); forgotten when the widget is destroyed.
  static void attach(QWidget* area);
  static QWidget* area();
  // Clears the selection of every selectable label and read-only text view under the root, except
  // inside isolated regions. Without a root it does nothing; it never throws.
  static void clearSelection();
};

}  // namespace tavoro
