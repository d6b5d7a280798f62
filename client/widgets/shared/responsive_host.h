// Keeps a page's phone and desktop presentations over one controller. Each presentation is built
// the first time its mode is needed and kept afterwards; the host switches only when the mode of
// the top-level window changes (resizing within a mode leaves the shown presentation alone). All
// state lives in the controller the factories capture, never in a presentation. Only the shown
// presentation is a page of the stack (the other stays a child), so the hidden one takes no part
// in the host's size.
#pragma once

#include <QPointer>
#include <QSizeF>
#include <QStackedWidget>

#include <functional>

namespace tavoro {

class ResponsiveHost : public QStackedWidget {
  Q_OBJECT
 public:
  using Factory = std::function<QWidget*()>;
  // Which presentation a window size asks for: true for the desktop one. By default desktop
  // chrome (AppLayout::useDesktopChrome).
  using ModeRule = std::function<bool(QSizeF)>;

  ResponsiveHost(Factory phone, Factory desktop, QWidget* parent = nullptr, ModeRule rule = {});

  bool isDesktop() const { return _desktopShown; }
  // The presentation built so far for a mode, or null.
  QWidget* phoneView() const { return _phone; }
  QWidget* desktopView() const { return _desktop; }
  // Re-reads the window size now (also done on every resize of the window).
  void refresh();

 signals:
  void modeChanged(bool desktop);

 protected:
  bool event(QEvent* event) override;

 private:
  void watchWindow();
  void show(bool desktop);

  Factory _phoneFactory;
  Factory _desktopFactory;
  ModeRule _rule;
  QPointer<QWidget> _phone;
  QPointer<QWidget> _desktop;
  QPointer<QWidget> _window;
  QMetaObject::Connection _windowResizes;
  bool _desktopShown = false;
  bool _decided = false;
};

}  // namespace tavoro
