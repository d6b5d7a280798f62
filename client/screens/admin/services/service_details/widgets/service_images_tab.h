#pragma once
// The "Images" tab of a service: its pictures as square tiles in a painted icon view; editors get
// the add tile first, which uploads a picked image as the service's thumbnail.
#include <QListView>
#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedLayout;

namespace tavoro {

class PullToRefresh;
class ServiceDetailsController;
class ServiceImagesDelegate;
class ServiceImagesModel;

// The grid: square tiles at most `maxTile` px, `gap` px apart, `inset` px from the edges.
class ServiceImagesView : public QListView {
  Q_OBJECT
 public:
  static constexpr int maxTile = 120;
  static constexpr int gap = 12;
  static constexpr int inset = 16;

  explicit ServiceImagesView(QWidget* parent = nullptr);
  void setTileDelegate(ServiceImagesDelegate* delegate);
  // The tile side for a viewport `width` px wide.
  static int tileSideFor(int width);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyTileSide();
  ServiceImagesDelegate* _delegate = nullptr;
};

class ServiceImagesTab : public QWidget {
  Q_OBJECT
 public:
  ServiceImagesTab(ServiceDetailsController* controller, bool editor, QWidget* parent = nullptr);
  ~ServiceImagesTab() override;

  ServiceImagesView* view() const { return _view; }
  ServiceImagesModel* model() const { return _model; }
  ServiceImagesDelegate* delegate() const { return _delegate; }
  // What the tab shows: "skeleton", "error", "empty" or "grid".
  QString shownState() const { return _shown; }
  // The error block, or null while none shows.
  QWidget* errorBlock() const { return _errorBlock; }
  PullToRefresh* gridPull() const { return _gridPull; }
  PullToRefresh* emptyPull() const { return _emptyPull; }

  // What a tap (or Enter/Space) on the tile does.
  void activate(const QModelIndex& index);

 private:
  void rebuild();
  void updateCursor(const QModelIndex& index);

  QPointer<ServiceDetailsController> _controller;
  bool _editor = false;
  QStackedLayout* _stack = nullptr;
  ServiceImagesView* _view = nullptr;
  ServiceImagesModel* _model = nullptr;
  ServiceImagesDelegate* _delegate = nullptr;
  QWidget* _errorPage = nullptr;
  QPointer<QWidget> _errorBlock;
  QString _errorText;
  QScrollArea* _emptyPage = nullptr;
  PullToRefresh* _gridPull = nullptr;
  PullToRefresh* _emptyPull = nullptr;
  QString _shown;
};

}  // namespace tavoro
