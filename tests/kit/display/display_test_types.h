// Data-table column types that more than one display test declares to the meta-type system.
#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
