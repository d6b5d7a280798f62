// The tappable label-and-value row of the phone checkout's settings card: the label at the left,
// the value (semibold, at most two lines, then an ellipsis) with an optional one-line subtitle
// under it at the right, and a chevron. A thin inset divider stands above every row but the
// first; the pressed highlight is rounded at the top of the first row and the bottom of the last.
// The row is a button: its automation identifier is its objectName and accessible name.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

namespace tavoro {

class LineElidedLabel;
class ElidedLabel;
class AppIconView;

struct CheckoutReceiptRowOptions {
  QString label;
  QString value;
  std::optional<QString> subtitle;
  std::function<void()> onTap;
  QColor valueColor;    // invalid: the primary text colour
  QColor labelColor;    // invalid: the secondary text colour
  QColor dividerColor;  // invalid: the dynamic border colour
  bool isFirst = false;
  bool isLast = false;
  QString semanticsIdentifier;
};

class CheckoutReceiptRow : public QAbstractButton {
  Q_OBJECT
 public:
  using Options = CheckoutReceiptRowOptions;

  explicit CheckoutReceiptRow(Options options, QWidget* parent = nullptr);

  // Views refresh the row in place as the checkout changes.
  void setLabel(const QString& label);
  void setValue(const QString& value);
  void setSubtitle(const std::optional<QString>& subtitle);
  void setOnTap(std::function<void()> onTap);

  const Options& options() const { return _options; }
  LineElidedLabel* valueLabel() const { return _value; }
  // Null while the row has no subtitle.
  ElidedLabel* subtitleLabel() const;
  bool hasDivider() const { return !_options.isFirst; }
  // Which corners the pressed highlight rounds.
  bool roundsTop() const { return _options.isFirst; }
  bool roundsBottom() const { return _options.isLast; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void _applyColors();
  QRect _rowRect() const;

  Options _options;
  ElidedLabel* _label = nullptr;
  LineElidedLabel* _value = nullptr;
  ElidedLabel* _subtitle = nullptr;
  AppIconView* _chevron = nullptr;
  bool _hovered = false;
};

}  // namespace tavoro
