/*
 * Puts WindowDevice behind a table of plain functions, which take the window as an opaque pointer
 * and exchange pages and events as flat structs. The pointer from openWindow owns the device until
 * closeWindow deletes it.
 */
#include "window_functions.h"

#include <signal.h>

#include "window_device.h"

namespace tarn {

namespace {

WindowDevice& deviceOf(void* window) {
  return *static_cast<WindowDevice*>(window);
}

// The cells are reinterpreted in place, not copied: they must be laid out as a Page and outlive
// the source.
PictureSource sourceOf(const TarnwickShownPage& shown) {
  return {reinterpret_cast<const Page*>(shown.cells),
          shown.scanLines,
          shown.cursorVisible != 0,
          shown.cursorRow,
          shown.cursorColumn,
          shown.cursorColour};
}

TarnwickEvent plainEvent(const InputEvent& event) {
  return {static_cast<uint8_t>(event.kind),        event.character,
          static_cast<uint8_t>(event.editing),     event.function,
          static_cast<uint8_t>(event.alt ? 1 : 0), static_cast<uint8_t>(event.pointer.action),
          static_cast<int16_t>(event.pointer.row), static_cast<int16_t>(event.pointer.column)};
}

// Null when the window could not be opened; closeWindow accepts that too, since deleting null does
// nothing.
void* openWindow(int wake) {
  return withoutThrowing([wake] { return static_cast<void*>(openWindowDevice(wake).release()); },
                         static_cast<void*>(nullptr));
}

void closeWindow(void* window) {
  delete static_cast<WindowDevice*>(window);
}

// Events beyond `room` wait in the device for the next call.
int32_t takeEvents(void* window, int64_t now, TarnwickEvent* events, int32_t room,
                   int32_t* closedBy) {
  return withoutThrowing(
      [&] {
        WindowDevice& device = deviceOf(window);
        // Written only once the window has been closed, so the caller sets it beforehand; events
        // already gathered are still handed over.
        if (device.gatherEvents(now)) *closedBy = SIGHUP;
        int32_t count = 0;
        // With 5 events queued and room for 2, the oldest 2 go out and 3 stay.
        for (; count < room && !device.events().empty(); ++count) {
          events[count] = plainEvent(device.events().front());
          device.events().pop_front();
        }
        return count;
      },
      int32_t{-1});
}

void wait(void* window, const TarnwickShownPage* shown, int64_t now, int64_t deadline) {
  withoutThrowing(
      [&] {
        deviceOf(window).wait(sourceOf(*shown), now, deadline);
        // Only gives withoutThrowing a value to return; the caller learns of no failure here.
        return 0;
      },
      0);
}

void present(void* window, const TarnwickShownPage* shown, int64_t now) {
  withoutThrowing(
      [&] {
        deviceOf(window).present(sourceOf(*shown), now);
        return 0;
      },
      0);
}

void forget(void* window) {
  deviceOf(window).forget();
}

// Filled by position, so the order must follow the struct's members.
constexpr TarnwickWindowFunctions functions{openWindow, closeWindow, takeEvents,
                                            wait,       present,     forget};

}  // namespace

const TarnwickWindowFunctions& windowDeviceFunctions() {
  return functions;
}

}  // namespace tarn
