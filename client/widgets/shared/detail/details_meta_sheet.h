// Read-only facts about one thing (a variant, a product, a stock quantity in all its units, the
// document of a stock movement) as cards of label/value rows: a centred dialog with desktop
// chrome, a draggable bottom sheet otherwise. `DetailsMetaSheet::present` picks the form.
#pragma once

#include "widgets/mobile/sheets/draggable_sheet_base.h"
#include "widgets/shared/icons/app_icons.h"

#include <QFrame>
#include <QList>

#include <functional>
#include <optional>

class QScrollArea;
class QToolButton;

namespace tavoro {

class LineElidedLabel;

struct DetailsMetaSheetOptions {
  QString title;
  std::optional<QString> subtitle;
  QWidget* statusPill = nullptr;  // a StatusPill, shown in the header
  QList<QWidget*> children;       // normally a DetailsMetaHeader and cards, 12 px apart
  double initialSize = 0.7;
  double maxSize = 0.95;          // below `initialSize` it counts as `initialSize`
  bool fullHeight = false;        // dialog form: the full available height
  AppIcon icon = AppIcon::info;
  bool asDialog = false;
};

struct DetailsMetaPresentOptions {
  bool dialogInMid = false;
  int dialogWidth = 560;
  bool fullHeight = false;
};

class DetailsMetaSheet : public DraggableSheetBase {
  Q_OBJECT
 public:
  static constexpr double minimumSize = 0.4;

  explicit DetailsMetaSheet(DetailsMetaSheetOptions options, QWidget* parent = nullptr);

  bool asDialog() const { return _options.asDialog; }
  bool isClosing() const { return _closing; }
  QWidget* header() const { return _header; }
  QToolButton* closeButton() const;

  // For views whose record arrives after they open: a new title, subtitle and status pill (taken
  // over; may be null), and new children in place of the old ones (taken over).
  void setHeading(const QString& title, const std::optional<QString>& subtitle, QWidget* statusPill = nullptr);
  void setChildren(const QList<QWidget*>& children);

  using Builder = std::function<DetailsMetaSheet*(bool asDialog)>;
  // Whether `present` shows the dialog form in `context`'s window.
  static bool usesDialog(const QWidget* context, bool dialogInMid = false);
  template <typename T>
  static QCoro::Task<std::optional<T>> present(QWidget* context, Builder builder, DetailsMetaPresentOptions options = {}) {
    QPointer<OverlayRoute> route = open(context, std::move(builder), options, std::type_index(typeid(T)));
    std::optional<T> result = co_await awaitOverlayValue<T>(route);
    co_return result;
  }
  static OverlayRoute* open(QWidget* context, Builder builder, DetailsMetaPresentOptions options = {},
                            std::optional<std::type_index> resultType = std::nullopt);

 protected:
  double topRadius() const override { return 14; }
  bool isHeaderPoint(QPoint pos) const override;
  void onHeaderDrag(qreal dy) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* _buildHeader();

  DetailsMetaSheetOptions _options;
  QScrollArea* _scroll = nullptr;
  QWidget* _panel = nullptr;
  QWidget* _header = nullptr;
  QToolButton* _close = nullptr;
  bool _closing = false;
};

class DetailsMetaCard : public QFrame {
  Q_OBJECT
 public:
  explicit DetailsMetaCard(QList<QWidget*> rows, const std::optional<QString>& title = std::nullopt,
                           QWidget* parent = nullptr);
};

class DetailsMetaRow : public QWidget {
  Q_OBJECT
 public:
  DetailsMetaRow(const QString& label, const QString& value, bool isFirst = false, bool emphasize = false,
                 QWidget* parent = nullptr);
  bool hasDivider() const { return _divider; }
  LineElidedLabel* valueLabel() const { return _value; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool _divider;
  LineElidedLabel* _value = nullptr;
};

class DetailsMetaHeader : public QWidget {
  Q_OBJECT
 public:
  DetailsMetaHeader(QWidget* thumbnail, const QString& title, QWidget* parent = nullptr);
};

}  // namespace tavoro
