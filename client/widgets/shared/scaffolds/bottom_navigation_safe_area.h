// Who keeps page content clear of the bottom system inset (a phone's home indicator or gesture
// bar; none on a desktop window), and the bottom bar frame that feature screens put their action
// row in.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tavoro {

class PrimaryButton;

class ShellBottomNavScope;

// The window's system insets in logical pixels. Desktop windows report none; a host that knows
// better (or a test) sets them.
class SystemInsets {
 public:
  static int bottom() { return _bottom; }
  static int left() { return _left; }
  static int right() { return _right; }
  static void set(int left, int right, int bottom);

 private:
  static inline int _bottom = 0;
  static inline int _left = 0;
  static inline int _right = 0;
};

// True when something at the bottom of the page already keeps clear of the inset: the override
// when given; else the enclosing shell shows a bottom bar, or the store product set-up is wanted
// (`setupPending`, which the page reads from the sign-in state).
bool isBottomNavigationEnabled(const QWidget* context, std::optional<bool> hasBottomNavigation = std::nullopt,
                               bool setupPending = false);

// Pads its child at the bottom edge only (by the bottom inset).
class BottomNavBodySafeArea : public QWidget {
  Q_OBJECT
 public:
  explicit BottomNavBodySafeArea(QWidget* child, QWidget* parent = nullptr);
  QWidget* child() const { return _child; }

 private:
  QWidget* _child;
};

// A bottom bar frame: filled with `background`, a 1-pixel `border` line along its top edge, the
// child inside an area that pads left, right and bottom by the insets (never the top). It is an
// action bar of the overlay layer (`OverlayHost::registerActionBar`): toasts keep clear of it.
class SafeBottomNavigationBar : public QWidget {
  Q_OBJECT
 public:
  SafeBottomNavigationBar(QColor background, QColor border, QWidget* child, QWidget* parent = nullptr);
  void setColors(QColor background, QColor border);
  QColor background() const { return _background; }
  QColor border() const { return _border; }
  QWidget* child() const { return _child; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor _background;
  QColor _border;
  QWidget* _child;
};

// The frame the screens use, in the surface colour with the theme's border line.
SafeBottomNavigationBar* safeBottomNavigationBar(QColor background, QColor border, QWidget* child,
                                                 QWidget* parent = nullptr);

// A phone form's bottom bar: `button` 44 px high across the width, in that frame.
SafeBottomNavigationBar* safeBottomButtonBar(PrimaryButton* button, QWidget* parent = nullptr);

}  // namespace tavoro
