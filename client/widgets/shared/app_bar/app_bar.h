// The standard app bar of a page, 56 high: the drawer button where the enclosing shell offers a
// drawer (phone layouts), the title right after it (16 from the edge without it), and the actions
// at the end. The gap follows the drawer button, so a page that changes layout keeps it right.
// A page that leads with its own back button (a page pushed over a list) has no drawer button:
// the back button is its leading element.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace tavoro {

class AppDrawerButton;

class AppBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int barHeight = 56;

  // Takes `title` and `actions` into the bar; `iconColor` is the drawer button's.
  explicit AppBar(QWidget* title, QList<QWidget*> actions = {}, QColor iconColor = {}, QWidget* parent = nullptr);

  // Null when the title leads with a back button.
  AppDrawerButton* drawerButton() const { return _drawerButton; }
  QWidget* title() const { return _title; }
  // The room between the drawer button (or the edge) and the title.
  int titleSpacing() const;

 private:
  void _applySpacing();

  AppDrawerButton* _drawerButton = nullptr;
  QWidget* _gap;
  QWidget* _title;
};

}  // namespace tavoro
