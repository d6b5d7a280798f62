// A region cut off from the page's text selection. Text selection here is per label, so a drag
// never crosses into or out of the region by itself; the region also keeps the page-wide
// `SelectionAreaRoot::clearSelection` from touching the texts inside it, which select on their own.
#pragma once

#include <QWidget>

namespace tavoro {

class IsolatedSelectionArea : public QWidget {
  Q_OBJECT
 public:
  explicit IsolatedSelectionArea(QWidget* child, QWidget* parent = nullptr);

  // Whether `widget` lies inside an isolated region below `root` (`root` itself excluded).
  static bool isIsolatedBelow(const QWidget* widget, const QWidget* root);

  QWidget* child() const { return _child; }

 private:
  QWidget* _child;
};

}  // namespace tavoro
