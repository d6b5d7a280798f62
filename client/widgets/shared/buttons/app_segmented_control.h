// A segmented toggle: equal-width segments in a bordered track; the selected one tinted in the
// primary. A tap on another segment reports its value; the caller sets the new value. Values are
// compared by equality (QVariant).
#pragma once

#include "widgets/shared/icons/app_icons.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

namespace tavoro {

struct AppSegmentedOption {
  QVariant value;
  QString label;
  AppIcon icon = AppIcon::none;
};

class AppSegmentedControl : public QWidget {
  Q_OBJECT
 public:
  using OnChanged = std::function<void(const QVariant& value)>;

  AppSegmentedControl(std::vector<AppSegmentedOption> options, const QVariant& value, OnChanged onChanged,
                      bool enabled = true, QWidget* parent = nullptr);

  void setValue(const QVariant& value);
  QVariant value() const { return _value; }
  void setControlEnabled(bool enabled);
  bool isControlEnabled() const { return _enabled; }
  // Segment widgets in order (object names "segment_0", "segment_1", ...).
  QWidget* segment(int index) const;
  int count() const { return int(_options.size()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class SegmentView;
  void tap(int index);

  std::vector<AppSegmentedOption> _options;
  QVariant _value;
  OnChanged _onChanged;
  bool _enabled;
  std::vector<QWidget*> _segments;
};

}  // namespace tavoro
