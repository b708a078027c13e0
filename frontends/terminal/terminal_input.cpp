/*
 * Turns the bytes a terminal sends into key, pointer, cursor position and background events. feed
 * appends to pending_, and next decodes from decoded_ onwards, one event a call, until it returns
 * nullopt. parse and its helpers change nothing: they report how many bytes to consume, so
 * deadline can ask them too. A length of 0 means that more bytes are needed, and timed that
 * waiting alone can settle the matter. skipping_ carries an overlong sequence across feeds.
 * pointerEvent then makes mouse events of the reports, with the button's state kept by its caller.
 */
#include "terminal_input.h"

#include <algorithm>
#include <map>
#include <utility>

#include "screen/cp437.h"
#include "screen/key_table.h"
#include "screen/text_screen.h"

namespace tarn {

namespace {

constexpr char esc = '\x1b';
// Longer ones are no report or key of any terminal: dropped, so that a flood cannot pile up.
constexpr size_t longestControlSequence = 64;
constexpr size_t longestOperatingSystemCommand = 512;

// Besides the digits this takes in ';' and '<', so the whole of an SGR mouse report's parameters
// is one run.
bool isParameter(char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool isIntermediate(char c) {
  return c >= 0x20 && c <= 0x2F;
}
bool isFinal(char c) {
  return c >= 0x40 && c <= 0x7E;
}

TerminalEvent keyEvent(const InputEvent& key) {
  TerminalEvent event;
  event.key = key;
  return event;
}

TerminalEvent keyEvent(uint8_t character) {
  return keyEvent(InputEvent::ofCharacter(character));
}

TerminalEvent pointerReportEvent(const PointerReport& report) {
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::Pointer;
  event.pointer = report;
  return event;
}

// count numbers parted by ";", each of decimal digits only.
std::optional<std::vector<int>> numbers(std::string_view text, size_t count) {
  // Starts with one zero and adds another at each ';', so an empty field reads as 0: "5;" gives 5
  // and 0, and "" gives a single 0.
  std::vector<int> values(1, 0);
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9' && values.back() < 100000) {
      // The bound is tested before the digit goes in, so a value can reach 999999 but never
      // overflow an int.
      values.back() = values.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

PointerReport buttonReport(int code, int column, int row) {
  PointerReport report;
  // The low two bits are the button, 32 marks motion and 64 the wheel: code 32 is a move with
  // button 0 down, 65 a wheel report with button 1. The other bits are ignored.
  report.button = code & 3;
  report.motion = (code & 32) != 0;
  report.wheel = (code & 64) != 0;
  report.column = column;
  report.row = row;
  return report;
}

// The older form: Esc [ M and three bytes, the button code, the column and the row, each + 32.
PointerReport olderFormReport(std::string_view bytes) {
  // The bytes are made unsigned first: column 200 arrives as 232, which a signed char would hold
  // as a negative number.
  PointerReport report =
      buttonReport(static_cast<uint8_t>(bytes[0]) - 32, static_cast<uint8_t>(bytes[1]) - 32,
                   static_cast<uint8_t>(bytes[2]) - 32);
  // Button 3 means a release only by itself; with the motion bit (code 35) it is a move with no
  // button down.
  report.release = report.button == 3 && !report.motion && !report.wheel;
  return report;
}

// SGR's form: Esc [ < code ; column ; row, then M for a press or a move, m for a release.
std::optional<TerminalEvent> sgrReport(std::string_view parameters, char final) {
  const auto values = numbers(parameters, 3);
  if (!values) return std::nullopt;
  PointerReport report = buttonReport((*values)[0], (*values)[1], (*values)[2]);
  report.release = final == 'm';
  return pointerReportEvent(report);
}

std::optional<TerminalEvent> cursorPosition(std::string_view parameters) {
  const auto values = numbers(parameters, 2);
  if (!values) return std::nullopt;
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::CursorPosition;
  // This answer gives the row first, where the mouse reports give the column first.
  event.row = (*values)[0];
  event.column = (*values)[1];
  return event;
}

// One colour channel of 1 to 4 hexadecimal digits, scaled to 0..255.
std::optional<uint32_t> channel(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  // The largest value of that many digits, 15 for one and 65535 for four. Adding half of it rounds
  // to nearest: "8" gives (2040 + 7) / 15 = 136.
  const uint32_t largest = (1u << (4 * digits.size())) - 1;
  return (value * 255 + largest / 2) / largest;
}

// The answer to "which background?": "11;rgb:RRRR/GGGG/BBBB".
std::optional<TerminalEvent> backgroundColour(std::string_view text) {
  constexpr std::string_view prefix = "11;rgb:";
  if (!text.starts_with(prefix)) return std::nullopt;
  text.remove_prefix(prefix.size());
  uint32_t rgb = 0;
  for (int i = 0; i < 3; ++i) {
    // The last channel takes all that is left, so a fourth part fails in channel, where '/' is no
    // digit.
    const size_t end = i < 2 ? text.find('/') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const auto value = channel(text.substr(0, end));
    if (!value) return std::nullopt;
    rgb = rgb << 8 | *value;
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::Background;
  event.rgb = rgb;
  return event;
}

size_t utf8Length(uint8_t lead) {
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF; they
  // get 0, as do stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

TerminalInput::TerminalInput(const std::vector<KeySequence>& sequences, bool utf8,
                             std::function<char32_t(uint8_t)> singleByte)
    : utf8_(utf8), singleByte_(std::move(singleByte)) {
  // The caller's sequences go in after the common ones and so replace them where the bytes are
  // equal. The map's order also leaves sequences_ sorted by bytes, which both binary searches
  // below depend on.
  std::map<std::string, InputEvent> known;
  for (const KeySequence& entry : commonKeySequences()) known[entry.bytes] = entry.key;
  for (const KeySequence& entry : sequences) known[entry.bytes] = entry.key;
  for (auto& [bytes, key] : known) {
    longest_ = std::max(longest_, bytes.size());
    sequences_.push_back({bytes, key});
  }
}

void TerminalInput::feed(std::string_view bytes, Micros now) {
  // An empty feed must not touch lastBytesAt_, or it would put off the moment a lone Esc is taken
  // as a key.
  if (bytes.empty()) return;
  pending_.erase(0, decoded_);
  decoded_ = 0;
  pending_ += bytes;
  lastBytesAt_ = now;
}

std::string_view TerminalInput::undecoded() const {
  return std::string_view(pending_).substr(decoded_);
}

// Through the rest of a sequence too long to keep: a control sequence to its final byte, a
// command to its terminator; any other byte ends it unread.
void TerminalInput::skipOverlongSequence() {
  while (skipping_ != Skipping::None && decoded_ < pending_.size()) {
    const char c = pending_[decoded_];
    if (skipping_ == Skipping::ControlSequence) {
      if (isFinal(c)) ++decoded_;
      // Runs for a final byte too, which the line above has already consumed; any other byte that
      // ends the sequence stays to be decoded.
      if (!isParameter(c) && !isIntermediate(c)) skipping_ = Skipping::None;
    } else if (c == esc) {
      // This Esc may be the first half of the terminator, so skipping stays on until the next byte
      // shows which it is.
      if (decoded_ + 1 == pending_.size()) return;
      if (pending_[decoded_ + 1] == '\\') decoded_ += 2;
      skipping_ = Skipping::None;
    } else if (static_cast<uint8_t>(c) < 0x20) {
      if (c == '\x07') ++decoded_;
      skipping_ = Skipping::None;
    }
    if (skipping_ != Skipping::None) ++decoded_;
  }
}

std::optional<TerminalEvent> TerminalInput::next(Micros now) {
  while (decoded_ < pending_.size()) {
    skipOverlongSequence();
    if (skipping_ != Skipping::None || decoded_ == pending_.size()) break;
    const Parsed parsed = parse(undecoded());
    if (parsed.length == 0) {
      // An incomplete sequence stays in pending_ for the next feed. Only a timed one is given up
      // after loneEscWait, and then just its Esc is consumed: the bytes behind it are decoded as
      // input of their own.
      if (!parsed.timed || now - lastBytesAt_ < loneEscWait) return std::nullopt;
      ++decoded_;
      return keyEvent(escKey);
    }
    decoded_ += parsed.length;
    skipping_ = parsed.skipsRest;
    // A piece without an event, such as an unknown sequence, sends the loop round again, so
    // nullopt means that nothing more can be decoded yet.
    if (parsed.event) return parsed.event;
  }
  return std::nullopt;
}

// To be asked once next has returned nullopt: a complete sequence still waiting is not timed, and
// gives no deadline either.
std::optional<Micros> TerminalInput::deadline() const {
  if (skipping_ != Skipping::None || decoded_ >= pending_.size()) return std::nullopt;
  if (!parse(undecoded()).timed) return std::nullopt;
  return lastBytesAt_ + loneEscWait;
}

TerminalInput::Parsed TerminalInput::parse(std::string_view bytes) const {
  return bytes[0] == esc ? parseEscape(bytes) : parseCharacter(bytes);
}

TerminalInput::Parsed TerminalInput::parseEscape(std::string_view bytes) const {
  if (bytes.size() == 1) return {0, std::nullopt, true};
  if (Parsed known = parseKnown(bytes); known.length > 0) return known;
  const char introducer = bytes[1];
  // After one of these three the rest is awaited without a time limit. Any other start of a known
  // sequence is timed, so that Esc and a key typed by hand still get through.
  const bool hasGrammar = introducer == '[' || introducer == 'O' || introducer == ']';
  // The Linux console's F1 (Esc [ [ A) ends early by the grammar: the table is asked first.
  if (startsKnownSequence(bytes)) return {0, std::nullopt, !hasGrammar};
  switch (introducer) {
    case '[':
      return parseControlSequence(bytes);
    case 'O':
      if (bytes.size() < 3) return {};
      // An unknown sequence of this form is swallowed whole; a third byte that cannot end it is
      // left to be read on its own.
      return {isFinal(bytes[2]) ? size_t{3} : size_t{2}, std::nullopt};
    case ']':
      return parseOperatingSystemCommand(bytes);
    default:
      // Esc before a key that starts no sequence is Esc, then that key.
      return {1, keyEvent(escKey)};
  }
}

TerminalInput::Parsed TerminalInput::parseKnown(std::string_view bytes) const {
  // Longest first, so that a known sequence is not cut short by another that it begins with. It
  // stops at 2 because a single Esc is parseEscape's to settle.
  for (size_t length = std::min(longest_, bytes.size()); length >= 2; --length) {
    const std::string_view head = bytes.substr(0, length);
    const auto at = std::lower_bound(
        sequences_.begin(), sequences_.end(), head,
        [](const KeySequence& entry, std::string_view wanted) { return entry.bytes < wanted; });
    if (at != sequences_.end() && at->bytes == head) return {length, keyEvent(at->key)};
  }
  return {};
}

// Whether the bytes are the start of a longer known sequence.
bool TerminalInput::startsKnownSequence(std::string_view bytes) const {
  // Entries that begin with these bytes sort from here on, so looking at the first one is enough.
  // An exact match was already taken by parseKnown.
  const auto at = std::lower_bound(
      sequences_.begin(), sequences_.end(), bytes,
      [](const KeySequence& entry, std::string_view wanted) { return entry.bytes < wanted; });
  return at != sequences_.end() && at->bytes.size() > bytes.size() &&
         std::string_view(at->bytes).starts_with(bytes);
}

// Esc [, parameters, intermediates, one final byte; the older mouse form has three bytes more.
// A byte that cannot stand in a sequence ends it unread, and is read on its own.
TerminalInput::Parsed TerminalInput::parseControlSequence(std::string_view bytes) const {
  size_t end = 2;
  while (end < bytes.size() && isParameter(bytes[end])) ++end;
  while (end < bytes.size() && isIntermediate(bytes[end])) ++end;
  // Tested before the wait for more bytes, since an endless run of parameters would otherwise keep
  // pending_ growing.
  if (end >= longestControlSequence) {
    return {end, std::nullopt, false, Skipping::ControlSequence};
  }
  if (end == bytes.size()) return {};
  const char final = bytes[end];
  if (!isFinal(final)) return {end, std::nullopt};
  const std::string_view parameters = bytes.substr(2, end - 2);
  ++end;
  if (final == 'M' && parameters.empty()) {
    for (size_t i = end; i < end + 3; ++i) {
      if (i == bytes.size()) return {};
      // No code or coordinate is sent below 32; the byte, perhaps the Esc of a new sequence, is
      // left unread.
      if (static_cast<uint8_t>(bytes[i]) < 32) return {i, std::nullopt};
    }
    return {end + 3, pointerReportEvent(olderFormReport(bytes.substr(end, 3)))};
  }
  if ((final == 'M' || final == 'm') && parameters.starts_with('<')) {
    // A malformed report yields no event but is still consumed, so its digits do not turn up as
    // typed keys.
    return {end, sgrReport(parameters.substr(1), final)};
  }
  if (final == 'R') return {end, cursorPosition(parameters)};
  return {end, std::nullopt};
}

// Esc ], text, then BEL or Esc \ (the string terminator).
TerminalInput::Parsed TerminalInput::parseOperatingSystemCommand(std::string_view bytes) const {
  for (size_t i = 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (i >= longestOperatingSystemCommand) return {i, std::nullopt, false, Skipping::Command};
    if (c == '\x07') return {i + 1, backgroundColour(bytes.substr(2, i - 2))};
    if (c == esc) {
      if (i + 1 == bytes.size()) return {};
      // An Esc without the backslash breaks the command off and is left to start a sequence of its
      // own.
      if (bytes[i + 1] != '\\') return {i, std::nullopt};
      return {i + 2, backgroundColour(bytes.substr(2, i - 2))};
    }
    if (static_cast<uint8_t>(c) < 0x20) return {i, std::nullopt};
  }
  return {};
}

TerminalInput::Parsed TerminalInput::parseCharacter(std::string_view bytes) const {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  if (lead == 0) return {1, std::nullopt};
  if (lead == '\r' || lead == '\n') return {1, keyEvent(enterKey)};
  if (lead == 8 || lead == 127) return {1, keyEvent(backspaceKey)};
  if (lead < 0x80) return {1, keyEvent(lead)};
  char32_t codePoint = 0;
  size_t length = 1;
  if (utf8_) {
    length = utf8Length(lead);
    if (length == 0) return {1, std::nullopt};
    for (size_t i = 1; i < std::min(length, bytes.size()); ++i) {
      // Checked before the length, so a broken character does not wait for more bytes: of 0xC3 and
      // "a" the lead is dropped at once and "a" is read as a key.
      if ((static_cast<uint8_t>(bytes[i]) & 0xC0) != 0x80) return {1, std::nullopt};
    }
    if (bytes.size() < length) return {};
    codePoint = decodeUtf8(bytes.substr(0, length)).codePoint;
  } else if (singleByte_) {
    codePoint = singleByte_(lead);
  }
  const int code = unicodeToCp437(codePoint);
  // A character without a usable code consumes its full length, or its continuation bytes would be
  // parsed again as leads.
  if (code <= 0) return {length, std::nullopt};
  return {length, keyEvent(static_cast<uint8_t>(code))};
}

// Follows the left button through held, which must be the same variable from call to call. It
// changes before the position is tested, so a release outside the picture gives no event but still
// ends the drag. Reports count from 1 on the terminal: with top 5, terminal row 6 is the picture's
// row 1.
std::optional<MouseEvent> pointerEvent(const PointerReport& report, bool& held, int top, int left) {
  if (report.wheel) return std::nullopt;
  std::optional<MouseAction> action;
  if (report.release) {
    // The older form does not say which button was let go: the left one, when it was held.
    if (report.button == 0 || (report.button == 3 && held)) action = MouseAction::Release;
    if (action) held = false;
  } else if (report.motion) {
    if (report.button == 0 && held) action = MouseAction::Drag;
  } else if (report.button == 0) {
    held = true;
    action = MouseAction::Press;
  } else if (report.button == 2) {
    action = MouseAction::PickUp;
  }
  const int row = report.row - top;
  const int column = report.column - left;
  if (!action || row < 1 || column < 1 || row > screenRows || column > screenColumns) {
    return std::nullopt;
  }
  return MouseEvent{*action, row, column};
}

}  // namespace tarn
