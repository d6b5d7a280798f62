// The saved-account picker inside the sign-in card, and its account tile.
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "screens/quick_login/quick_login_source.h"
#include "shared/models/auth_models.h"

class QLabel;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class BootstrapAlert;
class OutlineButton;
class ProgressRing;

// One saved account: avatar, name and company; a spinner while it signs in, else remove and
// chevron. Pressing it (a click, or Space while it has the focus) asks for the one-tap sign-in
// with `tapped`, unless it is inert.
class QuickLoginAccountTile : public QAbstractButton {
  Q_OBJECT

 public:
  QuickLoginAccountTile(const QuickLoginAccount& account, QWidget* parent = nullptr);

  const QuickLoginAccount& account() const { return _account; }
  // The avatar's letter: the first character of the name in upper case, "?" without a name.
  static QString initialOf(const QString& displayName);
  QString avatarText() const;
  // The colour the initial is drawn in.
  QColor initialColor() const { return _initialColor; }
  bool showsPicture() const { return _showsPicture; }
  // Signing in: spinner instead of the remove button and chevron. Inert: no one-tap may start
  // and the remove button is disabled (the tile keeps its look).
  void setState(bool signingIn, bool inert);
  bool isInert() const { return _inert; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void tapped();
  void removeRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QuickLoginAccount _account;
  QLabel* _avatar;
  QToolButton* _remove;
  QLabel* _chevron;
  ProgressRing* _spinner;
  QColor _initialColor;
  bool _inert = false;
  bool _showsPicture = false;
};

class QuickLoginPicker : public QWidget {
  Q_OBJECT

 public:
  // `screen` is the sign-in page: the one-tap sign-in and the removal belong to it.
  QuickLoginPicker(QuickLoginSource& source, QWidget* screen, QWidget* parent = nullptr);

  QList<QuickLoginAccountTile*> tiles() const { return _tiles; }

 private:
  void render();
  void rebuildTiles();
  void onRemove(QuickLoginAccount account);

  QuickLoginSource& _c;
  QPointer<QWidget> _screen;
  BootstrapAlert* _alert;
  ProgressRing* _loading;
  QScrollArea* _scroll;
  QWidget* _list;
  QVBoxLayout* _listLayout;
  QLabel* _empty;
  OutlineButton* _useAnother;
  QList<QuickLoginAccountTile*> _tiles;
  QList<QString> _shownIds;
};

}  // namespace tavoro
