/*
 * Passes each call of a text screen on to the device open at the moment, so that callers keep one
 * object while the device behind it comes and goes. open() fills device_, close() empties it, and
 * the forwarding methods test it anew at every call, so nothing is remembered across a reopening.
 * Without a device, commands are dropped and queries answer zero, false or an empty string; the
 * two blocking waits for input throw instead.
 */
#include "reopenable_screen.h"

#include <signal.h>

#include <utility>

#include "front_end.h"

namespace tarn {

// openFrontEnd() runs before the assignment lets go of a device still held, so call close() first
// where the two must not overlap. A failed opening leaves no device at all, not the earlier one.
bool ReopenableScreen::open() {
  device_ = openFrontEnd();
  return device_ != nullptr;
}

void ReopenableScreen::close() {
  // The device's destructor gives everything back; a second close() finds nothing and does
  // nothing.
  device_.reset();
}

// Without a device each call does nothing and asks for nothing: the program is on its way to
// its end.
void ReopenableScreen::setCursor(int row, int column) {
  if (device_) device_->setCursor(row, column);
}

// Rows and columns count from 1, so 0 cannot be taken for a real place.
int ReopenableScreen::cursorRow() const {
  return device_ ? device_->cursorRow() : 0;
}

int ReopenableScreen::cursorColumn() const {
  return device_ ? device_->cursorColumn() : 0;
}

void ReopenableScreen::setColour(int foreground, int background) {
  if (device_) device_->setColour(foreground, background);
}

void ReopenableScreen::setForeground(int foreground) {
  if (device_) device_->setForeground(foreground);
}

void ReopenableScreen::setBackground(int background) {
  if (device_) device_->setBackground(background);
}

int ReopenableScreen::foreground() const {
  return device_ ? device_->foreground() : 0;
}

int ReopenableScreen::background() const {
  return device_ ? device_->background() : 0;
}

void ReopenableScreen::writeText(std::string_view text) {
  if (device_) device_->writeText(text);
}

void ReopenableScreen::writeLine(std::string_view text) {
  if (device_) device_->writeLine(text);
}

void ReopenableScreen::clearScreen() {
  if (device_) device_->clearScreen();
}

void ReopenableScreen::setPages(int active, int visible) {
  if (device_) device_->setPages(active, visible);
}

void ReopenableScreen::copyPage(int from, int to) {
  if (device_) device_->copyPage(from, to);
}

void ReopenableScreen::copyBlock(int from, int to, int top, int left, int bottom, int right) {
  if (device_) device_->copyBlock(from, to, top, left, bottom, right);
}

// A count remembered from an open device can be larger than the 0 given without one.
uint64_t ReopenableScreen::pageChanges(int page) const {
  return device_ ? device_->pageChanges(page) : 0;
}

int ReopenableScreen::charAt(int row, int column) const {
  return device_ ? device_->charAt(row, column) : 0;
}

void ReopenableScreen::showCursor(bool visible) {
  if (device_) device_->showCursor(visible);
}

void ReopenableScreen::setScanLines(int lines) {
  if (device_) device_->setScanLines(lines);
}

void ReopenableScreen::repaintAll() {
  if (device_) device_->repaintAll();
}

void ReopenableScreen::showFor(Micros length) {
  if (device_) device_->showFor(length);
}

// Unlike waitForKey(), this does not throw without a device: a loop that only polls has to ask
// isOpen().
std::string ReopenableScreen::pollKey() {
  return device_ ? device_->pollKey() : std::string();
}

void ReopenableScreen::setFunctionKeyHandler(FunctionKey key, std::function<void()> handler) {
  if (device_) device_->setFunctionKeyHandler(key, std::move(handler));
}

void ReopenableScreen::enableFunctionKeys(std::initializer_list<FunctionKey> keys, bool on) {
  if (device_) device_->enableFunctionKeys(keys, on);
}

void ReopenableScreen::reportMouse(bool on) {
  if (device_) device_->reportMouse(on);
}

void ReopenableScreen::checkpoint() {
  if (device_) device_->checkpoint();
}

bool ReopenableScreen::keyQueued() const {
  return device_ ? device_->keyQueued() : false;
}

// The clock reads 0 while closed and sleepUntil() returns at once, so a loop must not rely on
// now() reaching a deadline then.
Micros ReopenableScreen::now() const {
  return device_ ? device_->now() : 0;
}

void ReopenableScreen::sleepUntil(Micros deadline) {
  if (device_) device_->sleepUntil(deadline);
}

void ReopenableScreen::waitForInputUntil(Micros deadline) {
  if (device_) device_->waitForInputUntil(deadline);
}

void ReopenableScreen::beep() {
  if (device_) device_->beep();
}

void ReopenableScreen::playTune(std::string_view music) {
  if (device_) device_->playTune(music);
}

void ReopenableScreen::sound(int hertz, int ticks) {
  if (device_) device_->sound(hertz, ticks);
}

// An empty key would send a caller that insists on one round its loop for ever; the exception gets
// it out, carrying the signal of a terminal that hung up.
std::string ReopenableScreen::waitForKey() {
  if (!device_) throw ScreenClosed{SIGHUP};
  return device_->waitForKey();
}

InputEvent ReopenableScreen::waitForEvent() {
  if (!device_) throw ScreenClosed{SIGHUP};
  return device_->waitForEvent();
}

}  // namespace tarn
