// The one error type that handlers let through to the error box.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

// A failure reported to the user: carries the exact message text (UTF-8).
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
  std::string_view message() const noexcept { return what(); }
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
