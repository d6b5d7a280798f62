// The page of "/store-selection": the stores the user may open, entering the chosen one, and
// "Logout". The back gesture does nothing here.
#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

#include "screens/admin/store_selection/store_selection_controller.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class QSpacerItem;

namespace tavoro {

class PrimaryButton;
class ProgressRing;

class StoreSelectionTile : public QFrame {
  Q_OBJECT

 public:
  StoreSelectionTile(const AuthStoreOption& option, QWidget* parent = nullptr);
  const AuthStoreOption& option() const { return _option; }
  void setState(bool entering, bool inert);

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  AuthStoreOption _option;
  QLabel* _chevron;
  ProgressRing* _spinner;
  bool _inert = false;
};

class StoreSelectionScreen : public QWidget {
  Q_OBJECT

 public:
  explicit StoreSelectionScreen(QWidget* parent = nullptr);

  StoreSelectionController& controller() { return *_controller; }
  QList<StoreSelectionTile*> tiles() const { return _tiles; }
  // The list box's height limit on full and mid layouts: 55 % of the height, within 220..420.
  static int listBoxMaxHeight(double availableHeight);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void render();
  void rebuildTiles();
  void applyLayoutMode();
  void refreshColours();
  void confirmLogout();

  StoreSelectionController* _controller;
  bool _loadStarted = false;
  bool _fullLayout = true;
  QWidget* _column;
  QVBoxLayout* _columnLayout;
  QSpacerItem* _topSpace = nullptr;     // full layout: the column is centred in the page
  QSpacerItem* _headerGap = nullptr;    // below the header texts
  QSpacerItem* _bottomSpace = nullptr;
  QLabel* _title;
  QLabel* _subtitle;
  QWidget* _body;
  ProgressRing* _loading;
  QWidget* _errorBox;
  QLabel* _errorText;
  PrimaryButton* _retry;
  QWidget* _emptyBox;
  QScrollArea* _listScroll;
  QWidget* _list;
  QVBoxLayout* _listLayout;
  QPushButton* _logout;
  QList<StoreSelectionTile*> _tiles;
  QList<QString> _shownIds;
};

}  // namespace tavoro
