// The one error type that handlers let through to the error box.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

// A failure reported to the user: carries the exact message text (UTF-8).
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message)
      : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}
  // The whole text: what() stops at a zero byte, which a stored or typed
  // text named in the message may hold.
  std::string_view message() const noexcept { return *message_; }

 private:
  // Shared, so copying the error cannot throw.
  std::shared_ptr<const std::string> message_;
};

// The platform's message texts; "%s" stands for a value name or a text.
inline constexpr std::string_view kNotInteger = "'%s' は整数ではありません";
inline constexpr std::string_view kBadDate = "日付に変換できない値が渡されました";
inline constexpr std::string_view kReadFailed = "'%s' の取得に失敗しました";
inline constexpr std::string_view kWrongType = "'%s' のﾃﾞｰﾀ型が不正です";
inline constexpr std::string_view kWriteFailed = "'%s' の設定に失敗しました";

// The pattern with its first "%s" replaced by `name`.
std::string fill_message(std::string_view pattern, std::string_view name);

// The text the error box shows: the message plus "." unless it already ends
// with "." or a character that sorts before it.
std::string error_box_text(std::string_view message);

}  // namespace runtime
