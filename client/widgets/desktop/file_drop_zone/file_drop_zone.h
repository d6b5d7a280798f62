// Makes a panel accept files dragged in from the file manager. It draws nothing: the caller's
// panel (the child) is the drop area and changes its own look on `dragEntered` / `dragExited`.
// One pass over the area reports one enter and one exit; a drop hands over all its local files in
// one call. While drops are off nothing is reported, and turning them off mid-hover reports the
// exit at once.
#pragma once

#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QWidget>

namespace tavoro {

// One dropped file: its name, and a read of its bytes off the UI thread (empty on failure).
struct DroppedFile {
  QString name;
  QString path;
  QFuture<QByteArray> readBytes() const;
};

class FileDropZone : public QWidget {
  Q_OBJECT
 public:
  // Wraps `child` (it becomes the zone's only content and fills it).
  explicit FileDropZone(QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return _child; }
  bool dropEnabled() const { return _dropEnabled; }
  void setDropEnabled(bool enabled);
  bool isHovered() const { return _hovered; }

 signals:
  void dragEntered();
  void dragExited();
  // The files in the order the drag carried them.
  void dropped(const QList<tavoro::DroppedFile>& files);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void exit();

  QWidget* _child;
  bool _dropEnabled = true;
  bool _hovered = false;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::DroppedFile)
