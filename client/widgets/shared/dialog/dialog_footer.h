// The button row at the bottom of dialogs (and, with square corners, of some side panels): the
// outlined secondary button, an optional extra element and the primary button, right-aligned on
// a tinted shell.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;

namespace tavoro {

// Paints the footer's fill, its top border and its bottom corners around `child`. An action bar of
// the overlay layer: toasts keep clear of it.
class DialogFooterShell : public QWidget {
  Q_OBJECT
 public:
  // `bottomRadius`: 14 under a centred dialog, 0 inside side panels.
  explicit DialogFooterShell(QWidget* child, int bottomRadius = 0, QWidget* parent = nullptr);
  int bottomRadius() const { return _radius; }

  static QColor fill();
  static QColor topBorder();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int _radius;
};

struct DialogFooterOptions {
  bool busy = false;
  QString primaryLabel;
  QString secondaryLabel;
  // Fill and border of the primary button, outline of the secondary; none: the theme's primary
  // colour and no border on the primary.
  std::optional<QColor> color;
  int buttonHeight = 40;
  std::function<void()> onPrimary;
  // None: the secondary button closes the route the footer sits in, with no value.
  std::function<void()> onSecondary;
  int bottomRadius = 0;
  QWidget* extraAction = nullptr;
};

class DialogFooter : public DialogFooterShell {
  Q_OBJECT
 public:
  explicit DialogFooter(DialogFooterOptions options, QWidget* parent = nullptr);

  // While busy both buttons are disabled and the primary shows its spinner.
  void setBusy(bool busy);
  bool isBusy() const { return _options.busy; }
  QAbstractButton* primaryButton() const { return _primary; }
  QAbstractButton* secondaryButton() const { return _secondary; }

 private:
  static QWidget* buildRow(DialogFooter* self);
  void applyBusy();

  DialogFooterOptions _options;
  QAbstractButton* _primary = nullptr;
  QAbstractButton* _secondary = nullptr;
};

}  // namespace tavoro
