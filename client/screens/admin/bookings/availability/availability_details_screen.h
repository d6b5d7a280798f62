#pragma once
// One availability window as a full-screen page (phones): back, the window's title and subtitle,
// its status pill, a red delete icon and the assistant button over the details body. The app bar
// follows each save. Back (button, Escape, the system back) closes it with its changed flag; a
// delete, after its confirmation, closes it with true.
#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

class QHBoxLayout;

namespace tavoro {

class AvailabilityDetailsBody;
class CompactIconButton;
class QuickViewDetailsScreen;

class AvailabilityDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit AvailabilityDetailsScreen(BookingAvailability window, QWidget* parent = nullptr);

  // The page's changed flag when it closes: true after a save or a delete.
  static QCoro::Task<bool> push(QWidget* context, BookingAvailability window);

  const BookingAvailability& availability() const { return _window; }
  bool hasChanged() const { return *_changed; }
  AvailabilityDetailsBody* body() const { return _body; }
  QuickViewDetailsScreen* page() const { return _page; }
  CompactIconButton* deleteButton() const { return _deleteButton; }

  // Asks, then deletes and closes with true; anything but a confirmation ends it.
  QCoro::Task<void> _delete();
  // Closes the page with the changed flag.
  void _popWithResult();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void showWindow();

  BookingAvailability _window;
  // Shared with `push`, which answers it however the page closes.
  std::shared_ptr<bool> _changed = std::make_shared<bool>(false);
  bool _deleteRunning = false;
  QuickViewDetailsScreen* _page = nullptr;
  AvailabilityDetailsBody* _body = nullptr;
  QHBoxLayout* _statusRow = nullptr;
  CompactIconButton* _deleteButton = nullptr;
};

}  // namespace tavoro
