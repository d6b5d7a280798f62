// The outcome of one REST call.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

#include "shared/models/json.h"

namespace tavoro {

struct ApiResponse {
  bool success = false;
  // The HTTP status; 500 for a transport failure or a time-out.
  int statusCode = 500;
  QString message;
  // The envelope's "result" or "data" (an empty object when neither is there). Null for a
  // download, whose body is in `bytes`.
  Json data = Json::object();
  // The raw body of a successful download; empty otherwise.
  QByteArray bytes;
};

// What `ApiRequest::execute` throws: the user-readable message of the failure.
class ApiException : public std::runtime_error {
 public:
  explicit ApiException(const QString& message)
      : std::runtime_error(message.toStdString()), _message(message) {}
  const QString& message() const { return _message; }

 private:
  QString _message;
};

}  // namespace tavoro
