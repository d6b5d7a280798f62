// The assistant chat's controller. The shell's assistant panel shares one, registered under
// `shellPanelTag`; the shell removes it when it goes.
#pragma once

#include <QObject>
#include <QString>

namespace tavoro {

class ZelkaChatController : public QObject {
  Q_OBJECT
 public:
  static QString shellPanelTag() { return QStringLiteral("zelka-shell-panel"); }
  using QObject::QObject;
};

}  // namespace tavoro
