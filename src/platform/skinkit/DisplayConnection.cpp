#include "platform/skinkit/DisplayConnection.h"

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

namespace vantrel {

void WidenDisplaySendBuffer() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  const int fd = xcb_get_file_descriptor(x11->connection());
  constexpr int kWanted = 1 << 20;
  int current = 0;
  socklen_t length = sizeof current;
  // The kernel reports twice what was set (its bookkeeping); a buffer that is already larger stays.
  if (getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &current, &length) == 0 && current >= 2 * kWanted) return;
  // Best effort: a smaller buffer only costs wake-ups.
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kWanted, sizeof kWanted);
}

}  // namespace vantrel
