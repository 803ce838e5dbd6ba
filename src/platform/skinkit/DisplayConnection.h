// The program's connection to the display server.
#pragma once

namespace vantrel {

// On X11 the animated displays send each frame as one picture request over
// a local socket. Linux reports such a socket writable only while less than
// a quarter of its send buffer is in flight, so with the default buffer the
// request after a frame's picture waited for the server to read the
// picture: one sleep and wake-up of the main thread per frame. A buffer of
// 1 MiB (the kernel keeps it within its own maximum) lets the program go on
// at once. Does nothing elsewhere; call once after the application object
// exists.
void WidenDisplaySendBuffer();

}  // namespace vantrel
