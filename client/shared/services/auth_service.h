// The permanent service the sign-in looks up; it carries no state of its own.
#pragma once

#include <QObject>

namespace tavoro {

class AuthService : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
};

}  // namespace tavoro
