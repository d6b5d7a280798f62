#pragma once
// A refusal raised by printing: a printer that cannot be reached, a missing address, nothing to
// print. Its text form for the user is "Bad state: " followed by the message; `what()` and
// `errorText()` give the message alone.
#include <QString>

#include <stdexcept>

namespace tavoro {

class PrintingStateError : public std::runtime_error {
public:
  explicit PrintingStateError(const QString& message)
      : std::runtime_error(message.toStdString()), _message(message) {}
  const QString& message() const { return _message; }
  QString textForm() const { return QStringLiteral("Bad state: ") + _message; }

private:
  QString _message;
};

}  // namespace tavoro
