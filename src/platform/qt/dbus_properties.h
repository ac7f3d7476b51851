// The Properties interface of the tray's own D-Bus objects: its introspection and its answers.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace platform_qt {

inline constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";

// The interface as an object's introspection lists it, after its own.
inline constexpr char kPropertiesIntrospection[] =
    R"xml(<interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
</interface>
)xml";

// Answers a Get or GetAll from the object's properties, whatever interface
// name the caller gives (hosts differ in it); an unknown property gets an
// error. False when the message is not a properties call at all.
bool answer_properties(const QDBusMessage& message, const QDBusConnection& connection,
                       const QVariantMap& properties);

}  // namespace platform_qt
