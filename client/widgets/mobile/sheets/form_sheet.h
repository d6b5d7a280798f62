// The ready-made form sheet of phones and narrow windows: a drag header (handle, title, optional
// subtitle, close mark), the form in a scrolling list and a full-width save button. It opens at
// 95 % of the height left under the top bar, expands to the full height when a field takes the
// focus, and closes when its header is dragged below 45 %.
#pragma once

#include "widgets/mobile/sheets/draggable_sheet_base.h"

#include <QPointer>

#include <functional>
#include <optional>

class QAbstractButton;
class QToolButton;

namespace tavoro {

struct FormSheetOptions {
  QString title;
  std::optional<QString> subtitle;
  QWidget* child = nullptr;
  std::function<void()> onSave;
  QString saveLabel = QStringLiteral("Save");
  bool busy = false;
};

class FormSheet : public DraggableSheetBase {
  Q_OBJECT
 public:
  static constexpr double initialSize = 0.95;
  static constexpr double minimumSize = 0.45;
  // Kept clear at the top of the window: the top inset (0 here) + 56 + 8.
  static constexpr int topSpace = 56 + 8;

  explicit FormSheet(FormSheetOptions options, QWidget* parent = nullptr);

  void setBusy(bool busy);
  bool isBusy() const { return _options.busy; }
  bool isClosing() const { return _closing; }
  QWidget* header() const { return _header; }
  QToolButton* closeButton() const { return _close; }
  QAbstractButton* saveButton() const { return _save; }

  // Opens the sheet built by `builder` and completes with the value it is closed with (through
  // `closeRouteOf`), none when dismissed.
  template <typename T>
  static QCoro::Task<std::optional<T>> show(QWidget* context, std::function<FormSheet*()> builder) {
    QPointer<OverlayRoute> route = open(context, std::move(builder), std::type_index(typeid(T)));
    std::optional<T> result = co_await awaitOverlayValue<T>(route);
    co_return result;
  }
  static OverlayRoute* open(QWidget* context, std::function<FormSheet*()> builder,
                            std::optional<std::type_index> resultType = std::nullopt);

  // Animates to the full height when below it; retries once after the next frame when the
  // controller is not attached yet.
  void expand(bool retry = true);

 protected:
  bool isHeaderPoint(QPoint pos) const override;
  void onHeaderDrag(qreal dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  FormSheetOptions _options;
  QWidget* _panel = nullptr;
  QWidget* _header = nullptr;
  QToolButton* _close = nullptr;
  QAbstractButton* _save = nullptr;
  bool _closing = false;
};

}  // namespace tavoro
