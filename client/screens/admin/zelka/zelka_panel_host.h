// Gives a page outside the shell (the desktop counter) the shell's assistant panel: the page and,
// with desktop chrome for a role offered the assistant, the 380 px panel at its right. The page's
// assistant button finds the panel's toggle through the scope this host puts above it.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tavoro {

class AuthState;
class PosShellScope;

class ZelkaPanelHost : public QWidget {
  Q_OBJECT
 public:
  static constexpr int panelWidth = 380;

  explicit ZelkaPanelHost(QWidget* page, QWidget* parent = nullptr);

  bool canShowPanel() const;
  bool isPanelOpen() const { return _open; }
  QWidget* panel() const { return _panel; }
  QWidget* page() const { return _page; }

  void openPanel();
  void togglePanel();
  void closePanel();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _refresh();

  QPointer<AuthState> _auth;
  QPointer<QWidget> _page;
  QWidget* _slot = nullptr;
  QWidget* _panel = nullptr;
  PosShellScope* _scope = nullptr;
  QPointer<QWidget> _watchedWindow;
  QMetaObject::Connection _windowResizes;
  bool _open = false;
};

}  // namespace tavoro
