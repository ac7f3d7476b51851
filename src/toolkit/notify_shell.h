// NotifyShell service: the notification-area (tray) icon requests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

class PopupMenu;

// The 88-byte notify record, little-endian, as the shell takes it.
struct NotifyRecord {
  static constexpr std::size_t kSize = 88;
  static constexpr std::size_t kTipOffset = 24;
  static constexpr std::size_t kTipBytes = 64;
  std::array<std::uint8_t, kSize> bytes{};

  std::uint32_t u32(std::size_t offset) const {
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
  }
  void set_u32(std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  // Field offsets.
  static constexpr std::size_t kCbSize = 0, kWnd = 4, kId = 8, kFlags = 12, kCallback = 16,
                               kIcon = 20;
  // The tip, in the shell's encoding (see NotifyShell::tip_bytes): at most
  // 63 bytes, then a zero byte.
  std::string_view tip() const {
    const char* p = reinterpret_cast<const char*>(bytes.data() + kTipOffset);
    std::size_t n = 0;
    while (n < kTipBytes && p[n] != 0) ++n;
    return {p, n};
  }
  void set_tip(std::string_view text) {
    std::size_t n = text.size() < kTipBytes - 1 ? text.size() : kTipBytes - 1;
    for (std::size_t i = 0; i < kTipBytes; ++i)
      bytes[kTipOffset + i] = i < n ? static_cast<std::uint8_t>(text[i]) : 0;
  }
};

// Which of the record's fields a request carries (its flags field).
struct NotifyFlag {
  static constexpr std::uint32_t kMessage = 1, kIcon = 2, kTip = 4;
};

// The mouse events a callback carries, as the shell names them (its window
// messages' numbers).
struct NotifyMouse {
  static constexpr std::uint32_t kLeftDown = 513, kLeftUp = 514, kLeftDouble = 515;
  static constexpr std::uint32_t kRightDown = 516, kRightUp = 517, kRightDouble = 518;
  static constexpr std::uint32_t kMiddleDown = 519, kMiddleUp = 520, kMiddleDouble = 521;
};

enum class NotifyRequest : std::uint32_t { Add = 0, Modify = 1, Delete = 2 };

class NotifyShell {
 public:
  virtual ~NotifyShell() = default;
  // True when the shell accepted the request (an add of an icon that exists,
  // or a modify/delete of one that does not, is refused).
  virtual bool notify(NotifyRequest request, const NotifyRecord& record) = 0;
  // Mouse callbacks: (callback message, mouse event message).
  virtual void set_callback(std::function<void(std::uint32_t, std::uint32_t)> callback) = 0;
  // Called when a new shell starts (one that comes up after the program at
  // log-on, or replaces one that ended): it knows no icons. A shell that
  // brings its icons back by itself never calls it.
  virtual void set_restart_callback(std::function<void()> callback) { (void)callback; }
  // The menu a panel lists for the icon and lets the user pick from, on a
  // desktop whose panels show the menus they are handed; null for none. A
  // shell without such menus ignores it. The shell lets go of a menu that
  // goes away.
  virtual void set_menu(PopupMenu* menu) { (void)menu; }
  // A tip as the record carries it to this shell: in the shell's encoding,
  // at most `max_bytes` bytes, never ending inside a character. UTF-8 unless
  // the shell says otherwise.
  virtual std::string tip_bytes(std::string_view utf8, std::size_t max_bytes) const;
};

}  // namespace toolkit
