// Get and GetAll answered from a map of the object's properties.
#include "platform/qt/dbus_properties.h"

#include <QDBusError>
#include <QDBusVariant>

namespace platform_qt {

// Answers each call on the properties interface with one reply built from the given map, and
// returns true even after an error reply, since the call is then answered.
bool answer_properties(const QDBusMessage& message, const QDBusConnection& connection,
                       const QVariantMap& properties) {
  if (message.interface() != QLatin1String(kPropertiesInterface)) return false;
  const QVariantList args = message.arguments();
  if (message.member() == QLatin1String("GetAll")) {
    connection.send(message.createReply(QVariantList{properties}));
    return true;
  }
  if (message.member() == QLatin1String("Get") && args.size() == 2 &&
      properties.contains(args[1].toString())) {
    // QDBusVariant gives the reply type v, as the introspection declares; a bare string would go
    // out as s.
    connection.send(message.createReply(
        QVariant::fromValue(QDBusVariant(properties.value(args[1].toString())))));
    return true;
  }
  // A Set, or a Get without exactly two arguments, ends here too; value(1), unlike args[1], allows
  // for a missing argument.
  connection.send(message.createErrorReply(QDBusError::UnknownProperty,
                                           "no property " + args.value(1).toString()));
  return true;
}

}  // namespace platform_qt
