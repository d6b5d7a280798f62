// The signed-in company's logo as a small round picture: fetched from its address through the
// app's image cache (without the session's token), a small white spinner while it loads, and a
// white store icon when there is no address or the picture cannot be had.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace tavoro {

class PosCompanyLogo : public QWidget {
  Q_OBJECT
 public:
  enum class State { icon, loading, loaded };

  // `version` is appended as "v=" so that a changed company fetches its logo anew.
  PosCompanyLogo(const std::optional<QString>& logoUrl, const std::optional<QString>& version, int size = 28,
                 QWidget* parent = nullptr);

  // The address fetched: the URL as given with "?v=" + version ("&v=" when it has a query
  // already), or unchanged without a version; none when the URL is missing or blank.
  static std::optional<QString> address(const std::optional<QString>& logoUrl, const std::optional<QString>& version);

  State state() const { return _state; }
  std::optional<QString> resolvedAddress() const { return _address; }
  int logoSize() const { return _size; }
  // The spinner's side: 54 % of the size.
  qreal spinnerSize() const { return _size * 0.54; }

  QSize sizeHint() const override { return {_size, _size}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void _request();
  void _setState(State state);

  std::optional<QString> _address;
  int _size;
  State _state = State::icon;
  QImage _image;
  QVariantAnimation* _spin = nullptr;
};

}  // namespace tavoro
