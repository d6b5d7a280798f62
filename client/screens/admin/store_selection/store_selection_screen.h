// The page of "/store-selection": the stores the user may open, entering the chosen one, and
// "Logout". The back gesture does nothing here.
#pragma once

#include <QModelIndex>
#include <QWidget>

#include "screens/admin/store_selection/store_selection_controller.h"

class QLabel;
class QListView;
class QPushButton;
class QSpacerItem;
class QVariantAnimation;
class QVBoxLayout;

namespace tavoro {

class PrimaryButton;
class ProgressRing;
class StoreSelectionListModel;
class StoreTileDelegate;

class StoreSelectionScreen : public QWidget {
  Q_OBJECT

 public:
  explicit StoreSelectionScreen(QWidget* parent = nullptr);

  StoreSelectionController& controller() { return *_controller; }
  // The list of store tiles ("store_selection_list"), painted over `listModel()`.
  QListView* listView() const { return _listView; }
  StoreSelectionListModel* listModel() const { return _listModel; }
  // The list box's height limit on full and mid layouts: 55 % of the height, within 220..420.
  static int listBoxMaxHeight(double availableHeight);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void render();
  void chooseTile(const QModelIndex& index);
  void followPointer(const QModelIndex& index);
  void applyLayoutMode();
  void refreshColours();
  void confirmLogout();

  StoreSelectionController* _controller;
  bool _loadStarted = false;
  bool _listFocused = false;  // the list took the focus once, when its stores first showed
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
  QLabel* _emptyText;
  PrimaryButton* _retry;
  QWidget* _emptyBox;
  QListView* _listView;
  StoreSelectionListModel* _listModel;
  StoreTileDelegate* _tileDelegate;
  // Turns the ring of the tile being entered.
  QVariantAnimation* _spin;
  QPushButton* _logout;
};

}  // namespace tavoro
